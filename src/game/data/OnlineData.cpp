#include "game/data/OnlineData.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Trevo {
namespace {

// Below 10 with a leading "0", else plain decimal.
std::string TwoDigits(int64_t part) { return part < 10 ? fmt::format("0{0}", part) : fmt::format("{0}", part); }

}  // namespace

std::string OnlineData::GetOnlineSecondString() const {
  if (_onlinetime <= 0.0f) return {};
  // A huge value (set by a caller, never by the countdown) must not overflow the cast.
  const double up = std::ceil(static_cast<double>(_onlinetime));
  const int64_t t = up >= static_cast<double>(std::numeric_limits<int32_t>::max())
                        ? std::numeric_limits<int32_t>::max()
                        : static_cast<int64_t>(up);
  const int64_t minutes = t / 60;
  const int64_t seconds = t - 60 * minutes;
  return fmt::format("{0}:{1}", TwoDigits(minutes), TwoDigits(seconds));
}

}  // namespace Trevo
