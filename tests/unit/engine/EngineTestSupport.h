#pragma once
// Shared helpers of the engine tests: a behaviour that records its hooks into a log and can run
// an action from each hook.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace enginetest {

struct HookLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
};

class Probe : public engine::Cloneable<Probe, engine::Behaviour> {
 public:
  Probe(engine::Node& node, HookLog* log) : Cloneable(node), _log(log) {}

  std::function<void(Probe&)> onStart, onUpdate, onFixedUpdate, onDestroy;
  int value = 0;                       // a plain field, copied with templates
  engine::Node* target = nullptr;      // a node reference, remapped into template copies

  void Start() override { Hook("Start", onStart); }
  void Update() override { Hook("Update", onUpdate); }
  void FixedUpdate() override { Hook("FixedUpdate", onFixedUpdate); }
  void OnDestroy() override { Hook("OnDestroy", onDestroy); }
  void OnCollisionEnter(const engine::Collision& c) override {
    if (_log) _log->Add(GetNode().Name() + ":Collision:" + (c.other ? c.other->Name() : "?"));
  }
  void OnCloned(const engine::CloneMap& map) override { target = map.Map(target); }

 private:
  void Hook(const char* name, std::function<void(Probe&)>& action) {
    if (_log) _log->Add(GetNode().Name() + ":" + name);
    if (action) action(*this);
  }
  HookLog* _log;
};

}  // namespace enginetest
