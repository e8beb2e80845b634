#pragma once
// What a UI group's node carries: its drawing layer sorts on its own at 10000 x the group's
// depth (so every form of a higher group draws over every form of a lower one), its rectangle
// covers the screen, and its widgets can be hit by the pointer. Made by the UI form manager for
// each group (Make is the factory the app installs). Main thread only.

#include "framework/ui/UIGroup.h"

#include <memory>

namespace engine {
class Node;
}
namespace engine::ui {
class Canvas;
}

namespace Trevo {

class UIGroupHelper final : public framework::UIGroupHelper {
 public:
  static constexpr int DepthFactor = 10000;

  explicit UIGroupHelper(engine::Node& groupRoot);
  static std::unique_ptr<framework::UIGroupHelper> Make(engine::Node& groupRoot);

  void SetDepth(int depth) override;
  int Depth() const { return m_Depth; }

 private:
  int m_Depth = 0;
  engine::ui::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace Trevo
