#pragma once
// The phone's ad service on the desktop: the simulated service (readiness from --ads) behind the
// ad bridge's Java class, advanced by the frame's input step on real time (it delivers the
// engine messages the game waits for; while an ad is on screen it takes every press, so nothing
// under it is pressed, dragged or steered) and drawn by the frame's drawing step: the banners
// under the "Top" group's forms, a native ad and the full-screen panels over everything. The
// automation's ad commands and dump find the service through the bridge (AdFeature.h).
// Main thread only; `game` must outlive the object.

#include <memory>

struct SDL_Renderer;

namespace adservice {
class AdOverlay;
class SimulatedAdService;
}  // namespace adservice
namespace engine {
class Input;
}

namespace app {

class Game;

class PhoneAds {
 public:
  // Registers the service on the bridge; it is taken off when `game` shuts down.
  PhoneAds(Game& game, bool interactive);
  // One frame of real time: the service's clock and answers, then the block of the pointer.
  void Tick(float realDeltaSeconds, engine::Input& input);
  void DrawBanners(SDL_Renderer* renderer) const;
  void DrawOverBanners(SDL_Renderer* renderer) const;

 private:
  std::shared_ptr<adservice::SimulatedAdService> _service;
  std::shared_ptr<adservice::AdOverlay> _overlay;
};

}  // namespace app
