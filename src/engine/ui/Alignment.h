#pragma once
// The nine places a text or a layout group's children can take inside a rect.

#include "engine/ui/EnumNames.h"

namespace engine::ui {

enum class Alignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 (left), 0.5 (centre) or 1 (right).
constexpr float HorizontalFactor(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 (upper), 0.5 (middle) or 1 (lower): measured from the top, as layout and text lines run.
constexpr float FactorFromTop(Alignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Names in data files: "upperLeft" ... "lowerRight".
inline constexpr EnumName<Alignment> kAlignmentNames[] = {
    {"upperLeft", Alignment::UpperLeft},       {"upperCenter", Alignment::UpperCenter},
    {"upperRight", Alignment::UpperRight},     {"middleLeft", Alignment::MiddleLeft},
    {"middleCenter", Alignment::MiddleCenter}, {"middleRight", Alignment::MiddleRight},
    {"lowerLeft", Alignment::LowerLeft},       {"lowerCenter", Alignment::LowerCenter},
    {"lowerRight", Alignment::LowerRight},
};

}  // namespace engine::ui
