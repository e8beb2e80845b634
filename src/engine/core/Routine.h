#pragma once
// Stepped routines: C++20 coroutines that return engine::Routine and run under Routines.
//
//   engine::Routine FadeOut(Panel* panel, float duration) {
//     for (float t = 0; t < duration; t += 0.02f) { panel->SetAlpha(1 - t / duration); co_await engine::NextFrame{}; }
//     co_await engine::WaitSeconds{0.5f};       // game time: pauses at game speed 0
//     co_await OtherRoutine(panel);              // runs a sub-routine to its end
//   }
//   runtime.GetRoutines().Start(this, FadeOut(panel, 0.3f));
//
// Pass what a routine needs as parameters, never through lambda captures: a lambda coroutine's
// captures live in the closure, which is gone by the time the routine resumes.
// A Routine owns its coroutine frame until it is handed to Routines::Start or co_awaited.
//
// No awaiter here resumes another coroutine itself (no symmetric transfer, which needs tail
// calls on some targets): entering a sub-routine or returning from one only names the next
// coroutine to run (WaitKind::Transfer), and the scheduler resumes it in its own loop.

#include "engine/compat/Coroutine.h"
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  // Transfer: not a wait; the scheduler resumes `resumePoint` at once (a sub-routine's start or
  // its return to the caller).
  enum class WaitKind { None, NextFrame, Seconds, UnscaledSeconds, Transfer };

  struct promise_type {
    promise_type* root = this;                 // the routine the scheduler runs
    std::coroutine_handle<> continuation;      // who co_awaits this one (sub-routines)
    // Scheduler state, kept in the root only.
    WaitKind wait = WaitKind::None;
    double remaining = 0.0;
    std::coroutine_handle<> resumePoint;       // innermost suspended routine
    std::exception_ptr error;

    Routine get_return_object() {
      auto h = std::coroutine_handle<promise_type>::from_promise(*this);
      resumePoint = h;
      return Routine(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        // After a failure the whole routine ends: do not go back to the caller.
        if (p.continuation && !p.root->error) {
          p.root->resumePoint = p.continuation;
          p.root->wait = WaitKind::Transfer;
        }
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { root->error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _h = std::exchange(other._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_h); }
  // Gives up the frame (to the scheduler).
  Handle Release() { return std::exchange(_h, {}); }

  // `co_await SubRoutine(...)`: runs it now, within the calling routine, to its end.
  struct SubAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      promise_type& root = *parent.promise().root;
      child.promise().continuation = parent;
      child.promise().root = &root;
      root.resumePoint = child;
      root.wait = WaitKind::Transfer;
    }
    void await_resume() const noexcept {}
  };
  SubAwaiter operator co_await() && noexcept { return SubAwaiter{_h}; }

 private:
  explicit Routine(Handle h) : _h(h) {}
  void Reset() {
    if (_h) std::exchange(_h, {}).destroy();
  }
  Handle _h;
};

namespace detail {
inline void Suspend(Routine::Handle h, Routine::WaitKind kind, double seconds) {
  Routine::promise_type& root = *h.promise().root;
  root.wait = kind;
  root.remaining = seconds > 0.0 ? seconds : 0.0;
  root.resumePoint = h;
}
}  // namespace detail

// Resumes on the next frame's routine tick.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, Routine::WaitKind::NextFrame, 0.0);
  }
  void await_resume() const noexcept {}
};

// Resumes on the first tick at which `seconds` of game time have passed since the wait began
// (0 or less: the next tick). Paused while the game speed is 0.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, Routine::WaitKind::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

// As WaitSeconds, on real time (runs on while the game is paused).
struct WaitUnscaledSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, Routine::WaitKind::UnscaledSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
