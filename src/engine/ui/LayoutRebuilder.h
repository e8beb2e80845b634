#pragma once
// The layout pass of the UI.
//
// Laying out a subtree: first widths, then heights (a wrapping text's height follows its width):
// per axis, from the leaves up, layout groups gather their children's sizes and size fitters
// size their own rects (so a group of fitted "icon + number" groups sees their widths), then,
// from the top down, groups place and size their children; at the end every rect of the subtree
// writes its pivot position into its node and its dirty marks are cleared.
// Inactive nodes are skipped (they are laid out again when activated).
//
// ForceRebuildLayoutImmediate lays a subtree out at once, so that sizes driven by groups and
// fitters can be read in the same frame (the width of an "icon + number" group right after the
// number changed). LayoutDirty is what the UI runs once a frame: it walks down only to the
// rects marked dirty (RectTransform::MarkLayoutDirty) and lays out those subtrees.
// Main thread only.

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& rect);
  // The dirty subtrees under `root` (itself included), or under every root of `scene`.
  static void LayoutDirty(Node& root);
  static void LayoutDirty(Scene& scene);
  // True while a layout pass runs: the values it writes mark nothing dirty.
  static bool InLayout();
};

}  // namespace engine::ui
