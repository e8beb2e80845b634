/*
 * Converts a panel's size and centre into the integer pixel rectangle of a native ad, and writes
 * that rectangle as JSON. MakeNativeData works in stages: find the canvas scale, truncate the
 * floats, move from centre to corner, then narrow to 32 bits. The first stage that fails sets the
 * error text and ends with nullopt, so no partly filled placement gets out.
 */
#include "game/ads/NativeData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Trevo {
namespace {

// Truncates toward zero; nullopt when the value is not finite or does not fit 32 bits.
std::optional<int64_t> Truncate(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double t = std::trunc(static_cast<double>(value));
  // Compared as double, which holds both 32-bit limits exactly; a float would round the upper one
  // up to 2147483648 and let that value through.
  if (t < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
      t > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int64_t>(t);
}

bool Fits(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::string NativeData::ToJson() const {
  nlohmann::ordered_json j;
  j["width"] = width;
  j["height"] = height;
  j["x"] = x;
  j["y"] = y;
  j["type"] = type;
  j["index"] = index;
  return j.dump();
}

std::optional<NativeData> MakeNativeData(const NativePanel& panel, NativeType type, std::string& error) {
  if (!panel.parentScaler) {
    error = "error! panel must be canvas child";
    return std::nullopt;
  }
  const CanvasScaler& scaler = *panel.parentScaler;
  // 32-bit float arithmetic throughout, as the placement is specified.
  const float ratio = scaler.matchWidthOrHeight == 0.0f ? scaler.referenceHeight / panel.screenHeight
                                                        : scaler.referenceWidth / panel.screenWidth;
  // The negated test also turns away zero and negative ratios, which would divide by zero or flip
  // the size.
  if (!std::isfinite(ratio) || !(ratio > 0.0f)) {
    error = fmt::format("Native ad: the canvas reference {0} x {1} and the screen {2} x {3} give no scale; nothing shown.",
                        scaler.referenceWidth, scaler.referenceHeight, panel.screenWidth, panel.screenHeight);
    return std::nullopt;
  }
  // With a reference height of 1920 on a 960 pixel screen the ratio is 2, so a 600 x 400 panel
  // becomes 300 x 200 pixels.
  const auto width = Truncate(panel.rectWidth / ratio);
  const auto height = Truncate(panel.rectHeight / ratio);
  const auto sx = Truncate(panel.screenX);
  const auto sy = Truncate(panel.screenY);
  if (!width || !height || !sx || !sy) {
    error = fmt::format("Native ad: the panel {0} x {1} at ({2}, {3}) does not give a placement; nothing shown.",
                        panel.rectWidth, panel.rectHeight, panel.screenX, panel.screenY);
    return std::nullopt;
  }
  // Integer division truncates toward zero, as the placement asks.
  const int64_t x = *sx - *width / 2;
  // A centre at 100 with height 201 gives 100 - 100 = 0. The subtraction is done in 64 bits, so it
  // can't overflow before Fits checks it.
  const int64_t y = *sy - *height / 2;
  if (!Fits(x) || !Fits(y)) {
    error = fmt::format("Native ad: the placement at ({0}, {1}) is out of range; nothing shown.", x, y);
    return std::nullopt;
  }
  NativeData data;
  data.width = static_cast<int32_t>(*width);
  data.height = static_cast<int32_t>(*height);
  data.x = static_cast<int32_t>(x);
  data.y = static_cast<int32_t>(y);
  data.type = type == NativeType::NativeFeed ? 2 : 1;
  data.index = 0;
  return data;
}

}  // namespace Trevo
