#include "app/shell/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include "app/shell/Application.h"
#include "app/shell/Session.h"
#include "framework/Log.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace app {
namespace {

// The one run of this page; it lives until the page is closed or the game quits.
std::unique_ptr<Session> g_session;

// JavaScript names EM_ASM's arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

void Exited(int status, const std::string& message) {
  EM_ASM(
      {
        if (Module.trevoExited) Module.trevoExited($0, UTF8ToString($1));
      },
      status, message.c_str());
}

void OnAnimationFrame() {
  if (!g_session) return;
  if (g_session->Frame() != Session::Step::Over) return;
  const int status = g_session->Finish();
  const std::string message = g_session->ErrorMessage();
  g_session.reset();
  emscripten_cancel_main_loop();
  Exited(status, message);
}

}  // namespace

int RunInBrowser(const LaunchOptions& options) {
  if (!StartLogging(options)) return 2;
  g_session = std::make_unique<Session>(options);
  if (!g_session->Start()) {
    const int status = g_session->Finish();
    const std::string message = g_session->ErrorMessage();
    g_session.reset();
    Exited(status, message);
    return status;
  }
  // 0: at the display's own rate (requestAnimationFrame); false: main returns, the page keeps
  // the run going.
  emscripten_set_main_loop(OnAnimationFrame, 0, false);
  return 0;
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void trevo_command(const char* line) {
  if (app::g_session && line != nullptr) app::g_session->QueueCommand(line);
}

EMSCRIPTEN_KEEPALIVE void trevo_set_away(int away) {
  if (app::g_session) app::g_session->SetHostAway(away != 0);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
