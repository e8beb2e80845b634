#pragma once
// The game controllers, through SDL's game controller API: every controller plugged in (also
// while the game runs) is opened, and closed when it is pulled out; their buttons and sticks
// reach engine::Input through the events SDL then sends. The automation's `gamepad NAME VALUE`
// feeds a virtual controller that SDL itself simulates, so a script goes through the same path
// as a real controller. Main thread only.

#include <SDL.h>

#include <string>
#include <vector>

namespace app {

class Automation;

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Starts SDL's game controller support (once); false, with a warning logged, when it can not.
  bool Start();
  bool Started() const { return _started; }
  // Opens a controller plugged in, closes one pulled out. True when a controller was pulled out.
  bool OnEvent(const SDL_Event& event);
  // The controllers' events only, for a run without a window (which polls no events); the
  // rest of SDL's queue is dropped.
  std::vector<SDL_Event> PumpHeadless();

  // Sets the virtual controller's button (1 or 0) or axis (-1..1) of SDL's name ("a", "dpup",
  // "leftx", ...), plugging it in at the first call. False with a reason when it can not.
  bool SetVirtual(const std::string& name, float value, std::string* error);
  // True for the names SetVirtual takes: SDL's button and axis names.
  static bool IsButton(const std::string& name);
  static bool IsAxis(const std::string& name);

 private:
  bool AttachVirtual(std::string* error);
  // Opens the controller at SDL's device index unless it is open already.
  void Open(int deviceIndex);

  bool _started = false;
  std::vector<SDL_GameController*> _open;
  SDL_Joystick* _virtual = nullptr;
};

// `gamepad NAME VALUE`: a button's NAME with 1 (down) or 0 (up), or an axis's with -1..1.
void AddGamepadCommand(Automation& automation, Gamepads& gamepads);

}  // namespace app
