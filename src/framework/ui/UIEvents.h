#pragma once
// Events the UI form manager fires through the event pool (delivered on the next update). Each
// carries the user data given to OpenUIForm / CloseUIForm, so a listener acts only on the
// openings it asked for.

#include "framework/events/EventArgs.h"
#include "framework/events/FrameworkEvents.h"

#include <any>
#include <string>

namespace framework {

class UIForm;
class UIFormLogic;

struct OpenUIFormSuccessEventArgs : GameEventArgs {
  static constexpr int EventId = FrameworkEventIds::OpenUIFormSuccess;
  int Id() const override { return EventId; }
  void Clear() override { UserData.reset(); }
  int SerialId = 0;
  // The opened form's logic; it may have been closed again by the time the event arrives:
  // check that the manager still has the serial id before relying on it.
  UIFormLogic* Logic = nullptr;
  float Duration = 0.0f;  // seconds from the request to the opening (0 for a cached instance)
  std::any UserData;
};

struct OpenUIFormFailureEventArgs : GameEventArgs {
  static constexpr int EventId = FrameworkEventIds::OpenUIFormFailure;
  int Id() const override { return EventId; }
  void Clear() override { UserData.reset(); }
  int SerialId = 0;
  std::string UIFormAssetName;
  std::string UIGroupName;
  std::string ErrorMessage;
  std::any UserData;
};

struct CloseUIFormCompleteEventArgs : GameEventArgs {
  static constexpr int EventId = FrameworkEventIds::CloseUIFormComplete;
  int Id() const override { return EventId; }
  void Clear() override { UserData.reset(); }
  int SerialId = 0;
  std::string UIFormAssetName;
  std::string UIGroupName;
  std::any UserData;
};

}  // namespace framework
