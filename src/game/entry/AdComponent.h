#pragma once
// Marks the launch-scene object that carries the ad bridge. It owns the AdController, made with
// the component, so the launch configuration's "AdComponent" gives GameEntry a working AD; the
// controller lives exactly as long as the component.

#include "framework/FrameworkComponent.h"
#include "game/ads/AdController.h"

#include <memory>

namespace Trevo {

class AdComponent : public framework::FrameworkComponent {
 public:
  AdComponent() : _controller(std::make_unique<AdController>()) {}

  std::string_view TypeName() const override { return "AdComponent"; }

  // The ad bridge on the same object; never null.
  AdController* Controller() const { return _controller.get(); }

 private:
  std::unique_ptr<AdController> _controller;
};

}  // namespace Trevo
