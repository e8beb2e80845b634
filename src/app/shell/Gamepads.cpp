/*
 * Keeps SDL's game controllers open while they are plugged in and simulates one for scripts.
 * OnEvent opens and closes controllers as SDL reports them, and PumpHeadless collects the same
 * events when no window loop polls them. SetVirtual plugs in the simulated controller at its first
 * use and then sets its inputs, which SDL reports through the controller opened for it. Start must
 * have succeeded before events arrive; the virtual path calls it by itself.
 */
#include "app/shell/Gamepads.h"

#include "app/automation/Automation.h"
#include "framework/Log.h"

#include <algorithm>
#include <cmath>

namespace app {

// Releases in the reverse order of use: the controllers, then the virtual joystick and its device,
// and the subsystem last, since the calls before it need SDL's joystick support running.
Gamepads::~Gamepads() {
  for (SDL_GameController* c : _open) SDL_GameControllerClose(c);
  _open.clear();
  if (_virtual != nullptr) {
    // The id is read while the handle is still valid. Detaching needs a device index, and indexes
    // shift as devices come and go, so the loop below finds the current one by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(_virtual);
    SDL_JoystickClose(_virtual);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  // Balances the one successful SDL_InitSubSystem in Start; SDL counts these calls, so an
  // unmatched quit could take the subsystem from another user.
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  if (_started) return true;
  // A failure is not remembered, so a later call tries again.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    framework::Log::Warning("Game controllers can not be used: {0}", SDL_GetError());
    return false;
  }
  _started = true;
  return true;
}

void Gamepads::Open(int deviceIndex) {
  // The device index is valid only for the moment, while the instance id stays with the device as
  // long as it is plugged in, so open controllers are compared by id. The virtual controller needs
  // this check: AttachVirtual opens it directly, and SDL's added event for it may follow.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const bool open = std::any_of(_open.begin(), _open.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
  if (open) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    _open.push_back(c);
    const char* name = SDL_GameControllerName(c);
    framework::Log::Info("Game controller '{0}' plugged in.", name != nullptr ? name : "?");
  } else {
    framework::Log::Warning("A game controller was plugged in but can not be opened: {0}", SDL_GetError());
  }
}

bool Gamepads::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // SDL puts a device index in this field for an added controller but an instance id for a
    // removed one, hence the different look-ups here and below.
    Open(event.cdevice.which);
    return false;
  }
  if (event.type != SDL_CONTROLLERDEVICEREMOVED) return false;
  auto it = std::find_if(_open.begin(), _open.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
  });
  // A controller that could not be opened is not in the list, and its removal is not reported to
  // the caller.
  if (it == _open.end()) return false;
  SDL_GameControllerClose(*it);
  _open.erase(it);
  framework::Log::Warning("The game controller was unplugged.");
  return true;
}

std::vector<SDL_Event> Gamepads::PumpHeadless() {
  std::vector<SDL_Event> events;
  if (!_started) return events;
  SDL_PumpEvents();
  SDL_Event event;
  // The range takes in axis, button, added, removed and remapped events, in queue order. They are
  // returned as they are; OnEvent is not called here.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0)
    events.push_back(event);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return events;
}

bool Gamepads::IsButton(const std::string& name) {
  return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool Gamepads::IsAxis(const std::string& name) {
  return SDL_GameControllerGetAxisFromString(name.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

bool Gamepads::AttachVirtual(std::string* error) {
  if (!Start()) {
    *error = "game controllers can not be used";
    return false;
  }
  // As many axes and buttons as SDL's controller layout has names for, and no hats. The result is
  // a device index, negative on failure.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) {
    *error = std::string("can not plug in a virtual controller: ") + SDL_GetError();
    return false;
  }
  // Its buttons and axes in the order of SDL's names, so that a name reaches its own input.
  char guid[33];
  // A GUID is written as 32 hexadecimal digits and a terminating zero, which fills the buffer's 33
  // characters.
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  std::string mapping = std::string(guid) + ",Trevo virtual controller,";
  // Each name is bound to the input with its own enum number, for example "a:b0" and "leftx:a0".
  // SetVirtual passes the same numbers to the joystick, so both sides must keep to this numbering.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
      mapping += std::string(n) + ":b" + std::to_string(b) + ",";
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
      mapping += std::string(n) + ":a" + std::to_string(a) + ",";
  // Added before Open below, so that the controller is opened with this mapping.
  SDL_GameControllerAddMapping(mapping.c_str());
  _virtual = SDL_JoystickOpen(index);
  if (_virtual == nullptr) {
    *error = std::string("can not open the virtual controller: ") + SDL_GetError();
    // Unplugged again, and the handle stays null, so the next SetVirtual starts afresh.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  // Opened now, before its first input, so that the press this command gives is an event.
  Open(index);
  return true;
}

bool Gamepads::SetVirtual(const std::string& name, float value, std::string* error) {
  if (_virtual == nullptr && !AttachVirtual(error)) return false;
  int rc = 0;
  // Any name that is not a button is taken for an axis, so the caller has to check it first, as
  // the gamepad command does.
  if (IsButton(name)) {
    rc = SDL_JoystickSetVirtualButton(_virtual, SDL_GameControllerGetButtonFromString(name.c_str()), value != 0.0f ? 1 : 0);
  } else {
    const float v = std::clamp(value, -1.0f, 1.0f);
    // Scales to SDL's signed 16 bit range, evenly on both sides: 1 gives 32767, 0.5 gives 16384
    // and -1 gives -32767.
    rc = SDL_JoystickSetVirtualAxis(_virtual, SDL_GameControllerGetAxisFromString(name.c_str()),
                                    static_cast<Sint16>(std::lround(v * 32767.0f)));
  }
  if (rc != 0) *error = SDL_GetError();
  return rc == 0;
}

// Registers two functions: the first checks the arguments and returns an empty string when they
// are fine or the usage text when not, the second carries the command out. The second keeps a
// reference to the gamepads, which must therefore outlive the command.
void AddGamepadCommand(Automation& automation, Gamepads& gamepads) {
  automation.AddCommand(
      "gamepad",
      [](const std::vector<std::string>& args) -> std::string {
        const char* usage = "expects a button name (a, b, dpup, start, ...) and 1 or 0, or an axis name (leftx, lefty, ...) and -1..1";
        if (args.size() != 2) return usage;
        // A button's value is compared as text, so "1.0" is refused here although an axis may take
        // it.
        if (Gamepads::IsButton(args[0])) return args[1] == "1" || args[1] == "0" ? "" : usage;
        const auto v = ParseFloat(args[1]);
        // "leftx 0.5" passes and "leftx 2" does not; a value that is not a number fails the
        // comparison too.
        return Gamepads::IsAxis(args[0]) && v && std::fabs(*v) <= 1.0f ? "" : usage;
      },
      [&gamepads](const std::vector<std::string>& args) {
        std::string error;
        // The parsed value is used without a test, which relies on the check above having accepted
        // the arguments.
        if (!gamepads.SetVirtual(args[0], *ParseFloat(args[1]), &error))
          return CommandResult::Failed("gamepad " + args[0] + ": " + error);
        return CommandResult::Continue();
      });
}

}  // namespace app
