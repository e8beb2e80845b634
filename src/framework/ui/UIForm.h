#pragma once
// The UI form manager's record of one form instance: its serial id (new at every opening), the
// layout asset it was made from, the group it is open in, its place there and its logic. Owned by
// the manager; valid while the form is open. Main thread only.

#include <string>

namespace engine {
class Node;
}

namespace framework {

class UIFormLogic;
class UIGroup;

class UIForm {
 public:
  int SerialId() const { return _serialId; }
  const std::string& UIFormAssetName() const { return _assetName; }
  // The root node of the instance, under its group's node.
  engine::Node& Handle() const { return *_handle; }
  UIGroup& Group() const { return *_group; }
  // 1 for the bottom form of its group, the form count of the group for the top one.
  int DepthInUIGroup() const { return _depthInUIGroup; }
  // While open, the forms below this one in its group get no updates and are hidden.
  bool PauseCoveredUIForm() const { return _pauseCoveredUIForm; }
  UIFormLogic& Logic() const { return *_logic; }

 private:
  friend class UIManager;
  friend class UIGroup;
  int _serialId = 0;
  std::string _assetName;
  engine::Node* _handle = nullptr;
  UIGroup* _group = nullptr;
  int _depthInUIGroup = 0;
  bool _pauseCoveredUIForm = false;
  UIFormLogic* _logic = nullptr;
};

}  // namespace framework
