/*
 * Builds tweens for UI widgets by handing the current tween engine a way to read a property, a way
 * to write it, an end value and a duration, so callers never pass a start value.
 */
#include "game/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tween/TweenEngine.h"

namespace Trevo::UITweens {
namespace {
// Looked up at each call and not kept, so a tween goes to whichever engine is current when it is
// made.
tween::TweenEngine& Tweens() { return tween::TweenEngine::Current(); }
}  // namespace

tween::Tween Fade(engine::ui::CanvasGroup& group, float alpha, float seconds) {
  return Tweens().To(group, &engine::ui::CanvasGroup::Alpha, &engine::ui::CanvasGroup::SetAlpha, alpha, seconds);
}

tween::Tween Size(engine::ui::RectTransform& rect, engine::Vec2 size, float seconds) {
  return Tweens().To(rect, &engine::ui::RectTransform::SizeDelta, &engine::ui::RectTransform::SetSizeDelta, size, seconds);
}

tween::Tween AnchorPosX(engine::ui::RectTransform& rect, float x, float seconds) {
  engine::ui::RectTransform* r = &rect;
  // The setter reads y afresh at every step, so an x tween and a y tween can run on one rect
  // without undoing each other. The lambdas do not tell the engine which node they work on, so the
  // link is set by hand.
  return Tweens()
      .To([r] { return r->AnchoredPosition().x; }, [r](float v) { r->SetAnchoredPosition({v, r->AnchoredPosition().y}); }, x,
          seconds)
      .SetLink(rect.GetNode());
}

tween::Tween AnchorPosY(engine::ui::RectTransform& rect, float y, float seconds) {
  engine::ui::RectTransform* r = &rect;
  return Tweens()
      .To([r] { return r->AnchoredPosition().y; }, [r](float v) { r->SetAnchoredPosition({r->AnchoredPosition().x, v}); }, y,
          seconds)
      .SetLink(rect.GetNode());
}

tween::Tween Value(engine::ui::Slider& slider, float value, float seconds) {
  return Tweens().To(slider, &engine::ui::Slider::Value, &engine::ui::Slider::SetValue, value, seconds);
}

tween::Tween Fill(engine::ui::Image& image, float amount, float seconds) {
  return Tweens().To(image, &engine::ui::Image::FillAmount, &engine::ui::Image::SetFillAmount, amount, seconds);
}

tween::Sequence NewSequence() { return Tweens().CreateSequence(); }

}  // namespace Trevo::UITweens
