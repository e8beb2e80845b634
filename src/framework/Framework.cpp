/*
 * Steps the registered components in two passes per frame and takes them down once, whether
 * through Shutdown or the destructor.
 */
#include "framework/Framework.h"

namespace framework {

Framework::~Framework() { Shutdown(); }

FrameworkComponent* Framework::GetByTypeName(std::string_view typeName) const {
  for (const auto& c : _components)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

void Framework::Update(float elapseSeconds, float realElapseSeconds) {
  // Index loops: a step may register further components.
  for (auto phase : {FrameworkComponent::UpdatePhase::Early, FrameworkComponent::UpdatePhase::Late})
    for (size_t i = 0; i < _components.size(); ++i)
      if (_components[i]->Phase() == phase) _components[i]->Update(elapseSeconds, realElapseSeconds);
}

void Framework::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  // Every component is shut down before the first is destroyed, so one may still find another
  // through the registry meanwhile.
  for (auto it = _components.rbegin(); it != _components.rend(); ++it) (*it)->Shutdown();
  while (!_components.empty()) _components.pop_back();
}

}  // namespace framework
