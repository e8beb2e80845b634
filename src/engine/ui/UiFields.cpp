/*
 * Reads numbers into a local first and copies them out once their checks pass, so a failed read
 * leaves the caller's variable as it was. A node reference is only read as text here. Finding the
 * node waits for a callback that runs after the load, when nodes that come later in the data exist
 * too.
 */
#include "engine/ui/UiFields.h"

#include "engine/NodePath.h"
#include "engine/Scene.h"

#include <cmath>

namespace engine::ui {
namespace {

// std::to_string writes six decimals, so 0.5 starts as 0.500000 and is cut to 0.5. Trimming stops
// at the point, so 100.000000 ends as 100 and keeps its own zeros.
std::string Number(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

bool OutOfRange(std::string_view key, float lo, float hi, std::string& error) {
  error = "key '" + std::string(key) + "': expected values within [" + Number(lo) + ", " + Number(hi) + "]";
  return false;
}

}  // namespace

bool ReadFloatIn(const nlohmann::json& fields, std::string_view key, float lo, float hi, float& out, std::string& error) {
  // An absent key leaves this default in place and it still goes through the check below, so the
  // caller's default must itself lie in range.
  float v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  // Written as a negated test so that NaN, which fails both comparisons, is refused.
  if (!(v >= lo && v <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

bool ReadIntIn(const nlohmann::json& fields, std::string_view key, int lo, int hi, int& out, std::string& error) {
  int v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  if (v < lo || v > hi) {
    error = "key '" + std::string(key) + "': expected a whole number within [" + std::to_string(lo) + ", " +
            std::to_string(hi) + "]";
    return false;
  }
  out = v;
  return true;
}

bool ReadVec2In(const nlohmann::json& fields, std::string_view key, float lo, float hi, Vec2& out, std::string& error) {
  Vec2 v = out;
  if (!engine::fields::Read(fields, key, v, error)) return false;
  if (!(v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

bool ReadFloat4In(const nlohmann::json& fields, std::string_view key, float lo, float hi, std::array<float, 4>& out,
                  std::string& error) {
  auto it = fields.find(key);
  if (it == fields.end()) return true;
  std::array<float, 4> v{};
  bool shape = it->is_array() && it->size() == 4;
  for (std::size_t i = 0; shape && i < 4; ++i) {
    const auto& item = (*it)[i];
    shape = item.is_number() && std::isfinite(item.get<double>());
    if (shape) v[i] = item.get<float>();
  }
  if (!shape) {
    error = "key '" + std::string(key) + "': expected four finite numbers, got " +
            std::string(engine::fields::TypeName(*it));
    return false;
  }
  for (float f : v)
    if (!(f >= lo && f <= hi)) return OutOfRange(key, lo, hi, error);
  out = v;
  return true;
}

bool ReadNodeRef(const nlohmann::json& fields, std::string_view key, LoadContext& context, Node& self,
                 std::function<void(Node&)> assign, std::string& error) {
  if (!fields.contains(key)) return true;
  std::string path;
  if (!engine::fields::Read(fields, key, path, error)) return false;
  if (path.empty()) {
    error = "key '" + std::string(key) + "': the node path is empty";
    return false;
  }
  Node* from = &self;
  LoadContext* ctx = &context;
  const std::string keyName(key);
  // Path and key are captured by value because the arguments are gone when this runs. The node and
  // the context are held by pointer and must live until then. An empty string returned means
  // success.
  context.AfterLoad([from, ctx, path, keyName, assign = std::move(assign)]() -> std::string {
    Node* target = ResolveNodePath(path, *from, *ctx->scene);
    if (target == nullptr) return "key '" + keyName + "': no node at '" + path + "' (seen from '" + from->Path() + "')";
    assign(*target);
    return {};
  });
  return true;
}

}  // namespace engine::ui
