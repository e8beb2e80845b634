#pragma once
// Shared helpers of the tween tests: a value that counts its writes, a clock driver and a
// catcher for the engine's error reports.

#include "tween/TweenEngine.h"

#include "engine/core/Diagnostics.h"

#include <string>
#include <string_view>
#include <vector>

namespace tweentest {

// A tweened value: the tests read it and count how often a tween wrote it.
struct Value {
  float v = 0.0f;
  int writes = 0;
  float Get() const { return v; }
  void Set(float x) {
    v = x;
    ++writes;
  }
};

inline tween::Tween ToValue(tween::TweenEngine& tweens, Value& value, float end, float seconds) {
  return tweens.To(value, &Value::Get, &Value::Set, end, seconds);
}

// Runs the engine for `seconds` of game and real time in frames of `frame` seconds.
inline void Advance(tween::TweenEngine& tweens, float seconds, float frame = 1.0f / 60.0f) {
  for (float done = 0.0f; done + frame * 0.5f < seconds; done += frame) tweens.Update(frame, frame);
}

// Collects engine::ReportError messages while alive.
class ErrorLog {
 public:
  ErrorLog() {
    engine::SetErrorSink([this](std::string_view m) { lines.emplace_back(m); });
  }
  ~ErrorLog() { engine::SetErrorSink(nullptr); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  bool Has(std::string_view part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace tweentest
