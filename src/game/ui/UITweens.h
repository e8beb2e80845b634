#pragma once
// Tween shortcuts for the widgets the forms animate, on the current tween engine
// (tween::TweenEngine::Current()). Each is linked to the widget's node, so a destroyed widget
// stops its tween. Chain the settings of tween/Tween.h onto the result.

#include "engine/math/Vec2.h"
#include "tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace Trevo::UITweens {

// The group alpha to `alpha`.
tween::Tween Fade(engine::ui::CanvasGroup& group, float alpha, float seconds);
// The size delta (the size of a rect with coinciding anchors) to `size`.
tween::Tween Size(engine::ui::RectTransform& rect, engine::Vec2 size, float seconds);
// One coordinate of the anchored position.
tween::Tween AnchorPosX(engine::ui::RectTransform& rect, float x, float seconds);
tween::Tween AnchorPosY(engine::ui::RectTransform& rect, float y, float seconds);
// A slider's value (its value-changed listeners hear every step).
tween::Tween Value(engine::ui::Slider& slider, float value, float seconds);
// The fill amount of a filled image.
tween::Tween Fill(engine::ui::Image& image, float amount, float seconds);
// A new sequence on the current engine.
tween::Sequence NewSequence();

}  // namespace Trevo::UITweens
