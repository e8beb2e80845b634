/*
 * Passes save events to the page's Module object in an Emscripten build; any other build gets
 * fixed answers.
 */
#include "engine/platform/HostPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::host {

#ifdef __EMSCRIPTEN__
void SaveCompleted() {
  EM_ASM({
    if (Module.trevoSaveCompleted) Module.trevoSaveCompleted();
  });
}
bool SaveLockHeld() {
  // Only an explicit false denies the lock; a property the page never set counts as held.
  return EM_ASM_INT({ return Module.trevoSaveLockHeld === false ? 0 : 1; }) != 0;
}
bool InBrowser() { return true; }
#else
void SaveCompleted() {}
bool SaveLockHeld() { return true; }
bool InBrowser() { return false; }
#endif

}  // namespace engine::host
