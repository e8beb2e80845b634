/*
 * Writes the level and oil state it is handed into the battle widgets, and runs the blinking
 * low-oil icon. Bind comes first: it looks up the widgets and keeps the oil bar's normal colour,
 * and a widget left null is skipped by the later calls. ShowOil decides on each call whether the
 * warning runs, with m_PlayingOilLackAnimation keeping repeated calls from restarting it.
 */
#include "game/ui/BattleHud.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/data/BattleData.h"
#include "game/debug/Test.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Trevo {
namespace {

// Clamped to [0, 1]; not a number counts as 0.
float Share(float percent) { return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f); }

}  // namespace

void BattleHud::Bind(UIFormBase& form) {
  m_BattleRoot = form.Widget<engine::ui::CanvasGroup>("BattleRoot");
  m_LevelBar = form.Widget<engine::ui::Image>("BattleRoot/Hud/LevelBar");
  m_LevelPercentText = form.Widget<engine::ui::Text>("BattleRoot/Hud/LevelPercent");
  m_LevelText = form.Widget<engine::ui::Text>("BattleRoot/Hud/LevelText");
  m_OilBar = form.Widget<engine::ui::Image>("BattleRoot/Hud/OilBar");
  // Read before ShowOil can tint the bar, because this is the colour it returns to once the oil is
  // above the edge.
  if (m_OilBar != nullptr) _oilBarColor = m_OilBar->Color();
  m_OilLackIcon = form.Widget<engine::ui::CanvasGroup>("BattleRoot/Hud/OilLackIcon");
  _dragHint.Bind(form.Widget("BattleRoot/DragHint"));
  m_Test = Test::RemoveUnlessShown(form.Widget<Test>("BattleRoot/Test"));
}

void BattleHud::UpdateLevel() {
  framework::LocalizationManager* localization = GameEntry::Localization();
  // Without a localization manager the key itself stands in for the title, so the level number
  // still shows.
  const std::string title = localization != nullptr ? localization->GetString("Common.Level") : "Common.Level";
  if (m_LevelText != nullptr) m_LevelText->SetText(fmt::format("{0} {1}", title, BattleData::Instance().CurrentLevel()));
}

void BattleHud::ShowLevelProgress(float percent) {
  const float share = Share(percent);
  if (m_LevelBar != nullptr) m_LevelBar->SetFillAmount(share);
  // Whole percents, rounded down: 100 % only once every brick is cut.
  if (m_LevelPercentText != nullptr)
    m_LevelPercentText->SetText(fmt::format("{0}%", static_cast<int>(std::floor(share * 100.0f))));
}

void BattleHud::ShowOil(float percent) {
  // The cleaned share drives the fill, the tint and the warning alike, so an input that is not a
  // number shows an empty bar with the warning on.
  const float p = Share(percent);
  if (m_OilBar != nullptr) {
    m_OilBar->SetFillAmount(p);
    m_OilBar->SetColor(p <= OilLackEdge ? OilLackColor() : _oilBarColor);
  }
  if (p <= OilLackEdge)
    StartOilLackAnimation();
  else
    StopOilLackAnimation();
}

void BattleHud::StartOilLackAnimation() {
  // Low oil can be reported many times in a row; without this return each report would set the
  // icon back to transparent and restart the blink.
  if (m_PlayingOilLackAnimation) return;
  // Clears any tween left under the shared id. It also hides the icon, so it has to come before
  // the activation below.
  StopOilLackAnimation();
  if (m_OilLackIcon == nullptr) return;
  m_OilLackIcon->GetNode().SetActive(true);
  m_PlayingOilLackAnimation = true;
  m_OilLackIcon->SetAlpha(0.0f);
  engine::ui::CanvasGroup& icon = *m_OilLackIcon;
  // One blink lasts 1.1 s: 0.2 fading in, 0.6 held visible, 0.2 fading out, 0.1 hidden. The fades
  // to a value the icon already has act as pauses. The loop has no end of its own, so
  // StopOilLackAnimation ends it by id.
  UITweens::NewSequence()
      .Append(UITweens::Fade(icon, 1.0f, 0.2f))
      .Append(UITweens::Fade(icon, 1.0f, 0.6f))
      .Append(UITweens::Fade(icon, 0.0f, 0.2f))
      .Append(UITweens::Fade(icon, 0.0f, 0.1f))
      .SetLoops(-1)
      .SetId(OilLackAnimationId)
      .SetLink(icon.GetNode());
}

// Works when nothing is blinking too, as ShowOil calls it on every report above the edge. Clearing
// the flag lets the next low report start the blink again.
void BattleHud::StopOilLackAnimation() {
  m_PlayingOilLackAnimation = false;
  if (m_OilLackIcon != nullptr) {
    m_OilLackIcon->SetAlpha(0.0f);
    m_OilLackIcon->GetNode().SetActive(false);
  }
  if (tween::TweenEngine::IsAttached()) tween::TweenEngine::Current().Kill(OilLackAnimationId);
}

// This and the readers below ask the widgets themselves, not stored copies; a missing widget reads
// as empty text, a default colour or 0.
std::string BattleHud::LevelPercentShown() const {
  return m_LevelPercentText != nullptr ? m_LevelPercentText->GetText() : std::string();
}
std::string BattleHud::LevelTextShown() const { return m_LevelText != nullptr ? m_LevelText->GetText() : std::string(); }
engine::Color BattleHud::OilBarColor() const { return m_OilBar != nullptr ? m_OilBar->Color() : engine::Color{}; }
float BattleHud::LevelBarFill() const { return m_LevelBar != nullptr ? m_LevelBar->FillAmount() : 0.0f; }
float BattleHud::OilBarFill() const { return m_OilBar != nullptr ? m_OilBar->FillAmount() : 0.0f; }

}  // namespace Trevo
