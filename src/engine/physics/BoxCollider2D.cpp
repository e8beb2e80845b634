/*
 * Gives a collider its rectangular shape. The size comes from scene data through ReadFields, which
 * fails with a message, or from SetSize, which reports a bad value and keeps the old one.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/physics/PhysicsLimits.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ReadFields(const nlohmann::json& f, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(f, {"size", "offset", "isTrigger", "friction", "restitution", "density", "enabled",
                            "category", "mask", "group"},
                        error))
    return false;
  // Read into a copy, so a size refused here leaves _size untouched.
  Vec2 size = _size;
  if (!fields::ReadInRange(f, "size", physics::kMaxLength, size, error)) return false;
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
    error = "key 'size': both sides must be > 0, got " + f.at("size").dump();
    return false;
  }
  _size = size;
  return ReadCommonFields(f, error);
}

void BoxCollider2D::SetSize(Vec2 size) {
  // Written as negated tests so that NaN, which fails every comparison, is refused too.
  if (!(size.x > 0.0f && size.x <= physics::kMaxLength) || !(size.y > 0.0f && size.y <= physics::kMaxLength)) {
    ReportError("BoxCollider2D::SetSize on '" + GetNode().Path() + "': both sides must be > 0 and <= " +
                std::to_string(physics::kMaxLength) + "; ignored.");
    return;
  }
  _size = size;
  RebuildFixture();
}

void BoxCollider2D::DescribeShape(LocalShape& out) const {
  const float hx = 0.5f * _size.x, hy = 0.5f * _size.y;
  out.circle = false;
  // Corners run counter-clockwise about the local origin: a 4 x 2 box gives (-2, -1), (2, -1), (2,
  // 1), (-2, 1).
  out.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

}  // namespace engine
