#include "engine/core/Time.h"

#include <cmath>

namespace engine {

namespace {
// Frame times come in as floats (0.02f is slightly below 0.02): a step is due when the
// accumulator is within this much of a full step, so 50 frames of 0.02f make 50 steps.
constexpr double kStepTolerance = 1e-6;
}  // namespace

void Time::SetTimeScale(float scale) { _timeScale = (scale > 0.0f) ? scale : 0.0f; }

void Time::BeginFrame(float unscaledDelta) {
  if (!(unscaledDelta > 0.0f) || std::isinf(unscaledDelta)) unscaledDelta = 0.0f;
  ++_frameCount;
  _unscaledDelta = unscaledDelta;
  _delta = unscaledDelta * _timeScale;
  _unscaledTime += unscaledDelta;
  _time += _delta;

  _accumulator += _delta;
  const double step = kFixedDeltaTime;
  int steps = 0;
  while (_accumulator + kStepTolerance >= step && steps < kMaxFixedStepsPerFrame) {
    _accumulator -= step;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame && _accumulator + kStepTolerance >= step) _accumulator = 0.0;
  if (_accumulator < 0.0) _accumulator = 0.0;
  _fixedSteps = steps;
}

float Time::FixedStepFraction() const {
  const double fraction = _accumulator / kFixedDeltaTime;
  return fraction >= 1.0 ? 1.0f : static_cast<float>(fraction);
}

void Time::BeginFixedStep() { _fixedTime += kFixedDeltaTime; }

}  // namespace engine
