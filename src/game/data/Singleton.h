#pragma once
// Base of the game's data managers (player data, battle data, ad pacing, ...): one instance of
// T, created on first use of Instance(), with Init() run right after creation. Nobody disposes
// the instance while the game runs; Release() forgets it (tests use it to start fresh).
// Main thread only.

#include <memory>

namespace Trevo {

template <typename T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    if (!instance) {
      instance = std::make_unique<T>();
      instance->Init();
    }
    return *instance;
  }
  // True once Instance() has created the manager (and until Release()).
  static bool HasInstance() { return instance != nullptr; }
  // Forgets the instance without calling Dispose(); the next Instance() makes a new one.
  static void Release() { instance.reset(); }

  virtual void Init() = 0;
  virtual void Dispose() = 0;

 private:
  static inline std::unique_ptr<T> instance;
};

}  // namespace Trevo
