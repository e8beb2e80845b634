#include "engine/physics/BoxCollider2D.h"

#include "engine/Diagnostics.h"
#include "engine/JsonFields.h"
#include "engine/Node.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ReadFields(const nlohmann::json& f, LoadContext& /*context*/, std::string& error) {
  if (!fields::OnlyKeys(f, {"size", "offset", "isTrigger", "friction", "restitution", "density", "enabled",
                            "category", "mask", "group"},
                        error))
    return false;
  Vec2 size = _size;
  if (!fields::Read(f, "size", size, error)) return false;
  if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    error = "key 'size': both sides must be > 0, got " + f.at("size").dump();
    return false;
  }
  _size = size;
  return ReadCommonFields(f, error);
}

void BoxCollider2D::SetSize(Vec2 size) {
  if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
    ReportError("BoxCollider2D::SetSize on '" + GetNode().Path() + "': both sides must be > 0; ignored.");
    return;
  }
  _size = size;
  RebuildFixture();
}

void BoxCollider2D::DescribeShape(LocalShape& out) const {
  const float hx = 0.5f * _size.x, hy = 0.5f * _size.y;
  out.circle = false;
  out.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

}  // namespace engine
