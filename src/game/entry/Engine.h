#pragma once
// The engine services the game reaches from anywhere (the random source, time, timers,
// routines, input, loaded scenes) live in one engine::Runtime per run. The application hands it
// over before the first frame; game code reaches it here. Main thread only.

#include <cassert>

namespace engine {
class Runtime;
}

namespace Trevo {

class Engine {
 public:
  Engine() = delete;
  static void Attach(engine::Runtime* runtime) { s_Runtime = runtime; }
  static bool IsAttached() { return s_Runtime != nullptr; }
  // The run's engine runtime. Attach must have been called (the application and test fixtures do).
  static engine::Runtime& Runtime() {
    assert(s_Runtime != nullptr && "Trevo::Engine::Runtime() used before Engine::Attach(runtime)");
    return *s_Runtime;
  }

 private:
  static inline engine::Runtime* s_Runtime = nullptr;
};

}  // namespace Trevo
