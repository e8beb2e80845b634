#pragma once
// The registry of framework components. It owns them, steps them each frame in registration
// order, and finds them by type for GameEntry. One per process run; main thread only.

#include "framework/FrameworkComponent.h"

#include <memory>
#include <string_view>
#include <vector>

namespace framework {

class Framework {
 public:
  Framework() = default;
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;
  ~Framework();

  // Takes ownership; returns the component for further set-up.
  template <typename T>
  T& Register(std::unique_ptr<T> component) {
    T& ref = *component;
    _components.push_back(std::move(component));
    return ref;
  }

  // The first registered component of type T (or derived from it), or nullptr.
  template <typename T>
  T* Get() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  FrameworkComponent* GetByTypeName(std::string_view typeName) const;

  // Per-frame steps of every component: the Early phase, then the Late one, each in
  // registration order.
  void Update(float elapseSeconds, float realElapseSeconds);
  // Shuts every component down in reverse registration order and releases them.
  void Shutdown();

 private:
  std::vector<std::unique_ptr<FrameworkComponent>> _components;
  bool _shutDown = false;
};

}  // namespace framework
