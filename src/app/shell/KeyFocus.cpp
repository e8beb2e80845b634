#include "app/shell/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace app {
namespace {

const FormButton* Find(const std::vector<FormButton>& buttons, const std::string& path) {
  auto it = std::find_if(buttons.begin(), buttons.end(), [&](const FormButton& b) { return b.path == path; });
  return it != buttons.end() ? &*it : nullptr;
}

bool IsPlay(const std::string& path) {
  constexpr std::string_view kPlay = "/StartBtn";
  return path.size() >= kPlay.size() && path.compare(path.size() - kPlay.size(), kPlay.size(), kPlay) == 0;
}

}  // namespace

void KeyFocus::Follow(const std::vector<FormButton>& buttons) {
  if (buttons.empty()) {
    _path.clear();
    return;
  }
  if (Find(buttons, _path) != nullptr) return;
  auto play = std::find_if(buttons.begin(), buttons.end(), [](const FormButton& b) { return IsPlay(b.path); });
  _path = play != buttons.end() ? play->path : buttons.front().path;
}

void KeyFocus::Move(FocusMove move, const std::vector<FormButton>& buttons) {
  Follow(buttons);
  const FormButton* from = Find(buttons, _path);
  if (from == nullptr) return;
  // The way in reference units (y up).
  const engine::Vec2 way = move == FocusMove::Up     ? engine::Vec2{0.0f, 1.0f}
                           : move == FocusMove::Down ? engine::Vec2{0.0f, -1.0f}
                           : move == FocusMove::Left ? engine::Vec2{-1.0f, 0.0f}
                                                     : engine::Vec2{1.0f, 0.0f};
  const engine::Vec2 c = from->rect.Center();
  const bool vertical = way.x == 0.0f;
  // A button level with this one (the rectangles overlap across the way) beats one off to the
  // side however near: Right from a card goes to the card beside it, not to Play below them.
  auto level = [&](const engine::ui::Rect& r) {
    return vertical ? r.x < from->rect.x + from->rect.width && from->rect.x < r.x + r.width
                    : r.y < from->rect.y + from->rect.height && from->rect.y < r.y + r.height;
  };
  bool bestLevel = false;
  float best = std::numeric_limits<float>::max();
  const FormButton* next = nullptr;
  for (const FormButton& b : buttons) {
    if (&b == from) continue;
    const engine::Vec2 d = b.rect.Center() - c;
    const float along = d.x * way.x + d.y * way.y;
    if (along < 1.0f) continue;  // not that way
    const float across = std::fabs(d.x * way.y - d.y * way.x);
    const float score = along + 2.0f * across;
    const bool isLevel = level(b.rect);
    if ((isLevel && !bestLevel) || (isLevel == bestLevel && score < best)) {
      best = score;
      bestLevel = isLevel;
      next = &b;
    }
  }
  if (next != nullptr) _path = next->path;
}

}  // namespace app
