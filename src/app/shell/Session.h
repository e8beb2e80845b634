#pragma once
// One launched run of the game in a window or headless, advanced one frame at a time by
// whoever owns the loop: the native loop (RunApplication) calls Frame() until it answers
// Over, a browser's animation-frame callback calls it once per displayed frame. Nothing in a
// frame waits: the native loop alone sleeps while the window is put away.
//
// Lifecycle: Start() once (SDL, the display, the boot, the frame's steps, the features, the
// script), then Frame() any number of times, then Finish() (also run by the destructor), which
// saves, shuts the game down, closes the display and gives the process exit status.

#include "app/shell/Application.h"
#include "app/shell/LaunchOptions.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace engine {
class Display;
}

namespace app {

class Automation;
class Game;
class Gamepads;
class WindowMode;
class WindowPause;

class Session {
 public:
  enum class Step {
    Running,  // the frame ran; call again
    Away,     // the window is put away: the pause screen was drawn and nothing ran
    Over,     // the run has ended: call Finish()
  };

  Session(LaunchOptions options, FrameObserver observer = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Opens SDL and the display, boots the game and opens the script. False when the game can
  // not start; ExitStatus() then says how (1, or 2 for a script that can not be opened).
  bool Start();
  // Runs one frame: events (in a window), the script's commands, the game's frame and its
  // drawing. In a window the frame lasts the real time since the last one (at most 0.1 s, so a
  // hitch does not fling the arm; the time spent away is not given to the game); headless
  // frames last the fixed frame time.
  Step Frame();
  // Saves, shuts everything down and returns the exit status. Safe to call twice.
  int Finish();
  int ExitStatus() const { return _exitStatus; }
  // Why the run could not start or had to stop (empty after a normal quit).
  const std::string& ErrorMessage() const { return _error; }

  // Another line of the automation script language, run as the frames allow after what was
  // given before (a browser page's test hook). A line that is wrong is logged and skipped; the
  // game plays on.
  void QueueCommand(const std::string& line);
  // The host's own word that the game is out of sight (a browser tab hidden, the page left) or
  // back; away pauses and saves at once, as a window put away does, without waiting for a
  // frame; back shows the pause screen until the player taps, as after a window put away.
  void SetHostAway(bool away);

  Game* GetGame() { return _game.get(); }
  engine::Display* GetDisplay() { return _display.get(); }

 private:
  void RunQueuedCommands();

  LaunchOptions _options;
  FrameObserver _observer;
  std::unique_ptr<engine::Display> _display;
  std::unique_ptr<Game> _game;
  std::unique_ptr<Automation> _automation;
  std::unique_ptr<WindowPause> _pause;
  std::unique_ptr<WindowMode> _windowMode;
  std::unique_ptr<Gamepads> _gamepads;
  std::deque<std::string> _queued;
  bool _runningQueued = false;  // the automation runs a queued line, not the script
  uint64_t _last = 0;           // performance counter at the last frame; 0: none yet
  bool _sdlStarted = false;
  bool _started = false;  // Start() succeeded
  bool _scripted = false;
  bool _presented = false;
  bool _hostAway = false;
  bool _finished = false;
  int _exitStatus = 0;
  std::string _error;
};

}  // namespace app
