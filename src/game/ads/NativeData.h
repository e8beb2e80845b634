#pragma once
// The placement of a native ad over a panel of the user interface, as the phone's ad service
// receives it: a rectangle in screen pixels (origin bottom-left) and the ad's kind.

#include "engine/platform/ReferenceScreen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Trevo {

enum class NativeType : int32_t { NativeTemplate = 0, NativeFeed = 1 };

struct NativeData {
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t type = 0;  // 1 template, 2 feed
  int32_t index = 0;

  // Compact JSON, keys in field order: {"width":300,"height":200,"x":10,"y":20,"type":1,"index":0}.
  std::string ToJson() const;
  bool operator==(const NativeData&) const = default;
};

// The canvas scaler of a panel's parent canvas.
struct CanvasScaler {
  float referenceWidth = engine::kReferenceSize.x;  // reference resolution, canvas units
  float referenceHeight = engine::kReferenceSize.y;
  float matchWidthOrHeight = 0.0f;  // exactly 0 scales by height, anything else by width
};

// What ShowNative needs to know about the panel it lays the ad over.
struct NativePanel {
  float rectWidth = 0.0f;   // the panel's rectangle, canvas units
  float rectHeight = 0.0f;
  float screenX = 0.0f;     // the panel's centre on screen, pixels, origin bottom-left
  float screenY = 0.0f;
  std::optional<CanvasScaler> parentScaler;  // none when the panel is not under a canvas
  float screenWidth = 0.0f;  // the screen, pixels
  float screenHeight = 0.0f;
};

// The placement for `panel`, or nullopt with the reason in `error`: "error! panel must be
// canvas child" without a scaler, or a message naming the value that can not give a placement
// (a zero or non-finite size or scale, or a result beyond 32 bits).
std::optional<NativeData> MakeNativeData(const NativePanel& panel, NativeType type, std::string& error);

}  // namespace Trevo
