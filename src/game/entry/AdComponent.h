#pragma once
// Marks the launch-scene object that carries the ad bridge (AdController). It has no fields or
// operations of its own beyond telling GameEntry which controller it carries.

#include "framework/FrameworkComponent.h"

namespace Trevo {

class AdController;

class AdComponent : public framework::FrameworkComponent {
 public:
  std::string_view TypeName() const override { return "AdComponent"; }

  // The ad bridge on the same object, or nullptr while none is attached.
  AdController* Controller() const { return _controller; }
  void AttachController(AdController* controller) { _controller = controller; }

 private:
  AdController* _controller = nullptr;
};

}  // namespace Trevo
