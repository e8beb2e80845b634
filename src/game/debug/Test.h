#pragma once
// The debug panel for testers: two buttons on the battle HUD that end the running level at once,
// as won (OnSucceedClick) or lost (OnFailedClick), by firing the settlement event the level
// controller fires at a real end. Everything after it (settlement, rewards, rank climb, ads) runs
// as after a real end; in the hall the main form ignores the event. Fire and forget: the event
// is delivered on the event pool's next update.
//
// Whether a run shows the panel is decided once, before the main form opens (the command line's
// --debug): a form whose layout carries a Test panel removes it in a run without it
// (RemoveUnlessShown). Its buttons name "OnSucceedClick" and "OnFailedClick", which the owning
// form finds through FindButtonHandler.
//
// Data ("type": "Test"): no fields. Main thread only.

#include "engine/core/Behaviour.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
struct LoadContext;
}

namespace Trevo {

class Test final : public engine::Cloneable<Test, engine::Behaviour> {
 public:
  explicit Test(engine::Node& node) : Cloneable(node) { SetFrameHooks(false, false); }

  // The process-wide choice: false (the default) leaves the panel out.
  static void SetShown(bool shown) { s_Shown = shown; }
  static bool Shown() { return s_Shown; }
  // In a run that does not show the panel: hides and destroys `panel`'s node and returns
  // nullptr; otherwise returns `panel`. A null panel gives nullptr.
  static Test* RemoveUnlessShown(Test* panel);

  void OnSucceedClick();
  void OnFailedClick();
  // The handler of a layout's button name, or empty.
  std::function<void()> FindButtonHandler(std::string_view name);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  static inline bool s_Shown = false;
};

}  // namespace Trevo
