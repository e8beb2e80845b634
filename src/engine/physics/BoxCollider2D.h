#pragma once
// An axis-aligned box in its node's local space (it turns and scales with the node).
// Scene data ("type": "BoxCollider2D"): "size": [w, h] (> 0, default [1, 1]), "offset": [x, y]
// (the box centre, default [0, 0]), plus the common fields of Collider2D.h.
// Note: Box2D keeps a 0.01 skin around polygons, so boxes 0.18 wide set 0.2 apart touch.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  explicit BoxCollider2D(Node& node) : Cloneable(node) {}

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  Vec2 Size() const { return _size; }
  // Both sides must be > 0 (refused otherwise, with an error report).
  void SetSize(Vec2 size);

 protected:
  void DescribeShape(LocalShape& out) const override;

 private:
  Vec2 _size{1.0f, 1.0f};
};

}  // namespace engine
