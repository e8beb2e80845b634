/*
 * Reads where a tweened value starts and writes the eased values between that start and the end,
 * for a single value or for a path of points. The three factories at the bottom are the way in;
 * the classes stay private to this unit. Begin must run before Apply, since it captures the start
 * that Apply works from, and it may run again at later loops.
 */
#include "tween/detail/Animation.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tween::detail {

namespace {

using engine::Vec2;

template <typename T>
class ValueTrack final : public Track {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T end)
      : _get(std::move(getter)), _set(std::move(setter)), _end(end) {}

  void Begin() override {
    // Later loops of an absolute track replay from the first start; a relative one reads again, so
    // each loop builds on the value found there.
    if (_hasStart && !relative) return;
    _start = _get ? _get() : T{};
    // With a start of 5 and an end of 3, a relative track goes to 8 and an absolute one to 3.
    _to = relative ? _start + _end : _end;
    _hasStart = true;
  }

  void Apply(Ease ease, float t) override {
    if (_set) _set(Interpolate(ease, t, _start, _to));
  }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _end;
  T _start{};
  T _to{};
  bool _hasStart = false;
};

class PathTrack final : public Track {
 public:
  PathTrack(std::function<Vec2()> getter, std::function<void(Vec2)> setter, std::vector<Vec2> points)
      : _get(std::move(getter)), _set(std::move(setter)), _points(std::move(points)) {
    // Filled at the start, which happens inside an update: no allocation there.
    _path.reserve(_points.size() + 1);
    // One more than the points, for the start value that Begin puts in front.
    _lengths.reserve(_points.size() + 1);
  }

  void Begin() override {
    if (_hasStart && !relative) return;
    const Vec2 start = _get ? _get() : Vec2{};
    _path.clear();
    _lengths.clear();
    _path.push_back(start);
    _lengths.push_back(0.0f);
    for (const Vec2& p : _points) {
      // Offsets count from the start, not from the previous point: start (1,1) with points (2,0)
      // and (2,2) passes through (3,1) and (3,3).
      const Vec2 next = relative ? start + p : p;
      _lengths.push_back(_lengths.back() + engine::Distance(_path.back(), next));
      _path.push_back(next);
    }
    _hasStart = true;
  }

  void Apply(Ease ease, float t) override {
    if (!_set || _path.empty()) return;
    const float total = _lengths.back();
    // Writing the stored last point gives the exact end, free of rounding.
    if (t >= 1.0f || !(total > 0.0f)) {  // a path of length 0 is all one point
      _set(_path.back());
      return;
    }
    const float distance = Evaluate(ease, t) * total;
    // The first point farther along than `distance` ends the segment we are on; segments of
    // length 0 are stepped over.
    const auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    // With lengths 0, 3, 7 and a distance of 5, end is 2, the segment is 4 long and share is 0.5.
    // A distance equal to the total finds no farther point, so the index is held at the last one.
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(it - _lengths.begin()),
                                                  _lengths.size() - 1);
    const std::size_t begin = end - 1;
    const float segment = _lengths[end] - _lengths[begin];
    const float share = segment > 0.0f ? (distance - _lengths[begin]) / segment : 1.0f;
    // The ease already shaped the distance, so applying it here again would distort the motion.
    _set(Interpolate(Ease::Linear, share, _path[begin], _path[end]));
  }

 private:
  std::function<Vec2()> _get;
  std::function<void(Vec2)> _set;
  std::vector<Vec2> _points;
  std::vector<Vec2> _path;       // the start value, then the points
  std::vector<float> _lengths;   // distance along the path to each of _path
  bool _hasStart = false;
};

}  // namespace

std::unique_ptr<Track> MakeValueTrack(std::function<float()> getter, std::function<void(float)> setter,
                                      float end) {
  return std::make_unique<ValueTrack<float>>(std::move(getter), std::move(setter), end);
}

std::unique_ptr<Track> MakeValueTrack(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                      Vec2 end) {
  return std::make_unique<ValueTrack<Vec2>>(std::move(getter), std::move(setter), end);
}

std::unique_ptr<Track> MakePathTrack(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                     std::vector<Vec2> points) {
  return std::make_unique<PathTrack>(std::move(getter), std::move(setter), std::move(points));
}

}  // namespace tween::detail
