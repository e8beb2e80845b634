#pragma once
// How the money bar writes a balance, and the number it shows while a balance counts toward its
// new value.
//
// AbbreviatedAmount: below 1,000 the plain number; above, thousands, millions or billions with
// one decimal while the leading part is below 100 ("1.2K", "98.7M", "999K", "999M"; "2K", not
// "2.0K"), always
// rounded down so the bar never shows more than the player has. At most five characters for
// any balance up to 999,999,999, which keeps the bar inside the screen.
//
// CountingAmount: Snap shows a value at once; CountTo starts counting from the number shown now
// to the new value over CountSeconds (easing out, so it slows as it arrives); Step advances it
// by a frame's seconds. Up or down alike; a new CountTo while counting starts from where it is.

#include <cstdint>
#include <string>

namespace Trevo {

std::string AbbreviatedAmount(int64_t amount);

class CountingAmount {
 public:
  static constexpr float CountSeconds = 0.45f;

  void Snap(int64_t value);
  void CountTo(int64_t value);
  // Advances the count; true when the shown number changed.
  bool Step(float seconds);
  int64_t Shown() const { return _shown; }
  int64_t Target() const { return _target; }
  bool Counting() const { return _shown != _target; }

 private:
  int64_t _from = 0;
  int64_t _shown = 0;
  int64_t _target = 0;
  float _elapsed = 0.0f;
};

}  // namespace Trevo
