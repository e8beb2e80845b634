/*
 * Shortens a balance to a label by integer division, and separately eases a shown number toward a
 * target as time is fed in; the two parts share no state.
 */
#include "game/ui/AmountText.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Trevo {

std::string AbbreviatedAmount(int64_t amount) {
  // INT64_MIN has no positive counterpart, so INT64_MAX stands in for it; the difference of one is
  // far below the printed digits.
  if (amount < 0) return "-" + AbbreviatedAmount(amount == INT64_MIN ? INT64_MAX : -amount);
  if (amount < 1000) return std::to_string(amount);
  struct Unit {
    int64_t size;
    const char* suffix;
  };
  constexpr Unit kUnits[] = {{1000000000000LL, "T"}, {1000000000LL, "B"}, {1000000LL, "M"}, {1000LL, "K"}};
  for (const Unit& unit : kUnits) {
    if (amount < unit.size) continue;
    const int64_t whole = amount / unit.size;
    if (whole >= 100) return fmt::format("{0}{1}", whole, unit.suffix);
    // Integer division cuts instead of rounding: 98,765,432 gives whole 98 and tenth 765,432 /
    // 100,000 = 7, so "98.7M".
    const int64_t tenth = (amount % unit.size) / (unit.size / 10);
    if (tenth == 0) return fmt::format("{0}{1}", whole, unit.suffix);
    return fmt::format("{0}.{1}{2}", whole, tenth, unit.suffix);
  }
  return std::to_string(amount);
}

void CountingAmount::Snap(int64_t value) {
  _from = _shown = _target = value;
  _elapsed = 0.0f;
}

void CountingAmount::CountTo(int64_t value) {
  // Repeating the current target must not restart the clock, or a count asked for every frame
  // would hardly advance.
  if (value == _target) return;
  _from = _shown;
  _target = value;
  _elapsed = 0.0f;
}

bool CountingAmount::Step(float seconds) {
  if (!Counting()) return false;
  _elapsed += std::max(seconds, 0.0f);
  const float t = std::min(_elapsed / CountSeconds, 1.0f);
  const double eased = 1.0 - (1.0 - t) * (1.0 - t);
  const int64_t before = _shown;
  // The last step assigns the target itself, so Counting() ends without depending on rounding.
  // Halfway in time from 100 to 200, eased is 0.75 and 175 shows.
  _shown = t >= 1.0f ? _target
                     : _from + static_cast<int64_t>(std::llround(static_cast<double>(_target - _from) * eased));
  return _shown != before;
}

}  // namespace Trevo
