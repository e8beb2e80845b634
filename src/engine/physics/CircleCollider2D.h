#pragma once
// A circle in its node's local space; the radius scales with the larger absolute axis of the
// node's lossy scale.
// Scene data ("type": "CircleCollider2D"): "radius": > 0 (default 0.5), "offset": [x, y] (the
// centre, default [0, 0]), plus the common fields of Collider2D.h.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  explicit CircleCollider2D(Node& node) : Cloneable(node) {}

  bool ReadFields(const nlohmann::json& fields, LoadContext& context, std::string& error);

  float Radius() const { return _radius; }
  // Must be > 0 (refused otherwise, with an error report).
  void SetRadius(float radius);

 protected:
  void DescribeShape(LocalShape& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
