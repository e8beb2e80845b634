#pragma once
// Frame and fixed-step clock. The Runtime advances it once per frame (BeginFrame) and once per
// fixed step (BeginFixedStep). Game ("scaled") time runs at TimeScale() times real time; a scale
// of 0 pauses it, and with it timers, WaitSeconds routines and fixed steps. Times are seconds.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // Most fixed steps one frame may run; the rest of a long frame's time is dropped so that a
  // hitch cannot make the next frame longer still.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Starts a frame that covers `unscaledDelta` seconds of real time (negative or NaN counts as
  // 0). Adds the scaled time to the fixed-step accumulator and decides FixedStepsThisFrame().
  void BeginFrame(float unscaledDelta);
  // Counts one fixed step (FixedTime advances by FixedDeltaTime).
  void BeginFixedStep();

  float DeltaTime() const { return _delta; }
  float UnscaledDeltaTime() const { return _unscaledDelta; }
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  float TimeScale() const { return _timeScale; }
  // Negative or NaN scales are taken as 0.
  void SetTimeScale(float scale);
  // Scaled seconds since start, counted at the frame's start.
  double GameTime() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  double FixedTime() const { return _fixedTime; }
  // Frames begun so far (the first frame is 1).
  std::uint64_t FrameCount() const { return _frameCount; }
  int FixedStepsThisFrame() const { return _fixedSteps; }
  // How far the frame's time has run past the last fixed step, as a fraction of a step (0 to
  // 1): what the drawing uses to show bodies between their last two physics poses.
  float FixedStepFraction() const;

 private:
  float _delta = 0.0f;
  float _unscaledDelta = 0.0f;
  float _timeScale = 1.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _fixedTime = 0.0;
  double _accumulator = 0.0;
  std::uint64_t _frameCount = 0;
  int _fixedSteps = 0;
};

}  // namespace engine
