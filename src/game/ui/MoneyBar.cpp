/*
 * Shows the coin and gem balances and fits the bar's background to them, short with coins only or
 * long with the gems. New balances go from UserData into counting amounts, then into texts; a text
 * that changes marks its group stale, and only stale groups are laid out again before the widths
 * are measured. Expand and Collapse move between the two widths with tweens. Bind must come first,
 * and a width is only meaningful once the layout has been rebuilt.
 */
#include "game/ui/MoneyBar.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UITweens.h"
#include "tween/TweenEngine.h"

namespace Trevo {
namespace {

std::string TextOf(const engine::ui::Text* text) { return text != nullptr ? text->GetText() : std::string(); }

// True when the text changed.
bool SetText(engine::ui::Text* text, std::string value) {
  // The result decides whether a layout rebuild is due, so writing the same text again must report
  // false.
  if (text == nullptr || text->GetText() == value) return false;
  text->SetText(std::move(value));
  return true;
}

// A missing group counts as 0 wide, so it adds nothing to the bar beyond its spacing.
float WidthOf(const engine::ui::RectTransform* rect) { return rect != nullptr ? rect->Size().x : 0.0f; }

}  // namespace

void MoneyBar::Bind(UIFormBase& form) {
  // Kept as a plain pointer, because Collapse later starts its routine on the form.
  _form = &form;
  m_MoneyRoot = form.Widget("MoneyRoot");
  m_MoneyBg = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyBg");
  m_MoneyContainer = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer");
  m_CoinRoot = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/CoinRoot");
  m_DiamondBlueRoot = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondBlueRoot");
  m_DiamondGreenRoot = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondGreenRoot");
  m_DiamondPurpleRoot = form.Widget<engine::ui::RectTransform>("MoneyRoot/MoneyContainer/DiamondPurpleRoot");
  m_CoinText = form.Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/CoinRoot/Text");
  m_DiamondBlueText = form.Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondBlueRoot/Text");
  m_DiamondGreenText = form.Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondGreenRoot/Text");
  m_DiamondPurpleText = form.Widget<engine::ui::Text>("MoneyRoot/MoneyContainer/DiamondPurpleRoot/Text");
}

void MoneyBar::UpdateMoney() {
  const UserData& user = UserData::Instance();
  // The order coin, blue, green, purple is shared by _amounts, _staleGroups and the arrays in
  // ShowAmounts and UpdateStaleSizes. A change in one place must be made in all.
  const int64_t balances[] = {user.AssetCoinCurrent(), user.AssetDiamondBlueCnt(), user.AssetDiamondGreenCnt(),
                              user.AssetDiamondPurpleCnt()};
  for (std::size_t i = 0; i < std::size(balances); ++i) {
    // The first balances of a run show at once; later changes count up or down to them.
    if (_amountsShown)
      _amounts[i].CountTo(balances[i]);
    else
      _amounts[i].Snap(balances[i]);
  }
  // Set after the loop, so that all four amounts snap on the first call.
  _amountsShown = true;
  ShowAmounts();
}

// Marks a group stale only when its visible text differs; a count that still abbreviates to the
// same text costs no rebuild.
void MoneyBar::ShowAmounts() {
  engine::ui::Text* texts[] = {m_CoinText, m_DiamondBlueText, m_DiamondGreenText, m_DiamondPurpleText};
  for (std::size_t i = 0; i < std::size(texts); ++i)
    if (SetText(texts[i], AbbreviatedAmount(_amounts[i].Shown()))) _staleGroups[i] = true;
}

void MoneyBar::UpdateStaleSizes() {
  // Before the first full sizing no width has been measured, so everything is rebuilt whatever the
  // stale marks say.
  if (!_sized) {
    ForceUpdateSize();
    return;
  }
  engine::ui::RectTransform* groups[] = {m_CoinRoot, m_DiamondBlueRoot, m_DiamondGreenRoot, m_DiamondPurpleRoot};
  bool any = false;
  for (std::size_t i = 0; i < std::size(groups); ++i) {
    if (!_staleGroups[i]) continue;
    _staleGroups[i] = false;
    any = true;
    if (groups[i] != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*groups[i]);
  }
  if (!any) return;
  // The groups come first and the container second, since the container arranges them by their
  // sizes.
  if (m_MoneyContainer != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_MoneyContainer);
  MeasureWidths();
}

void MoneyBar::Step(float seconds, bool inBattle) {
  bool changed = false;
  // The call to Step stands left of the || on purpose: the other way round, the first amount that
  // changed would keep the later ones from stepping in this call.
  for (CountingAmount& amount : _amounts) changed = amount.Step(seconds) || changed;
  if (!changed) return;
  ShowAmounts();
  UpdateStaleSizes();
  // The bar follows the number as it counts, unless a view change is tweening its width.
  if (!tween::TweenEngine::Current().IsTweening(SizeTweenId)) SetBgWidth(inBattle ? _collapsedWidth : _expandedWidth);
}

// Brings texts, layout and background width up to date in one call. The width is set directly,
// which ends a size tween that is still running.
void MoneyBar::ShowBalances(bool inBattle) {
  UpdateMoney();
  UpdateStaleSizes();
  SetBgWidth(inBattle ? _collapsedWidth : _expandedWidth);
}

void MoneyBar::ForceUpdateSize() {
  for (engine::ui::RectTransform* group : {m_DiamondBlueRoot, m_DiamondGreenRoot, m_DiamondPurpleRoot, m_CoinRoot})
    if (group != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
  if (m_MoneyContainer != nullptr) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_MoneyContainer);
  // Every group has just been rebuilt, so older stale marks no longer mean anything.
  _staleGroups = {};
  _sized = true;
  MeasureWidths();
}

void MoneyBar::MeasureWidths() {
  _collapsedWidth = WidthOf(m_CoinRoot) + m_LeftPadding + m_RightPadding;
  // Four groups in a row have three gaps, hence three spacings. If the coins take 100, each
  // padding 10, each gem 80 and the spacing 5, the short bar is 120 and the long one 120 + 240 +
  // 15 = 375.
  _expandedWidth = _collapsedWidth + WidthOf(m_DiamondBlueRoot) + WidthOf(m_DiamondGreenRoot) +
                   WidthOf(m_DiamondPurpleRoot) + 3.0f * m_Spacing;
}

void MoneyBar::SetBgWidth(float width) {
  if (m_MoneyBg == nullptr) return;
  // A size tween still running would undo the new width at its end.
  tween::TweenEngine::Current().Kill(SizeTweenId);
  m_MoneyBg->SetSizeDelta({width, m_MoneyBgHeight});
}

// Does not stop an earlier size tween itself. Callers use SetBgWidth first, which does that and
// also sets the width the tween starts from.
void MoneyBar::TweenBgWidth(float width, float duration) {
  if (m_MoneyBg == nullptr) return;
  UITweens::Size(*m_MoneyBg, {width, m_MoneyBgHeight}, duration).SetEase(tween::Ease::InOutSine).SetId(SizeTweenId);
}

float MoneyBar::BgWidth() const { return m_MoneyBg != nullptr ? m_MoneyBg->SizeDelta().x : 0.0f; }

// A gem root without a CanvasGroup is left out, so Expand and Collapse neither fade nor switch it.
std::vector<engine::ui::CanvasGroup*> MoneyBar::GemGroups() const {
  std::vector<engine::ui::CanvasGroup*> out;
  for (engine::ui::RectTransform* root : {m_DiamondBlueRoot, m_DiamondGreenRoot, m_DiamondPurpleRoot})
    if (root != nullptr)
      if (auto* group = root->GetNode().GetComponent<engine::ui::CanvasGroup>()) out.push_back(group);
  return out;
}

void MoneyBar::StopGemHide() {
  if (Engine::IsAttached()) Engine::Runtime().GetRoutines().Stop(_gemHide);
}

void MoneyBar::Expand(float duration, const char* fadeId) {
  // Gems hidden by a collapse that is still waiting would vanish from the expanded bar.
  StopGemHide();
  if (m_MoneyRoot != nullptr) m_MoneyRoot->SetActive(true);
  // The gems are made transparent at once and fade in only after half the duration, when the bar
  // has had time to widen: with 0.4 seconds the fade begins at 0.2.
  for (engine::ui::CanvasGroup* gem : GemGroups()) {
    gem->GetNode().SetActive(true);
    gem->SetAlpha(0.0f);
    UITweens::Fade(*gem, 1.0f, duration).SetDelay(duration * 0.5f).SetId(fadeId);
  }
  // Comes after the gems are active again, so the long width is measured with them in the layout.
  ForceUpdateSize();
  SetBgWidth(_collapsedWidth);
  TweenBgWidth(_expandedWidth, duration);
}

void MoneyBar::Collapse(float duration, const char* fadeId) {
  if (m_MoneyRoot != nullptr) m_MoneyRoot->SetActive(true);
  StopGemHide();
  // Measured before this call hides any gem, because the animated path starts from the long width.
  ForceUpdateSize();
  // Written as a negation so that zero, negative and not-a-number durations all take the immediate
  // path.
  if (!(duration > 0.0f)) {
    // At once: the gems go and the bar is short from this frame on.
    for (engine::ui::CanvasGroup* gem : GemGroups()) gem->GetNode().SetActive(false);
    tween::TweenEngine::Current().Kill(SizeTweenId);
    SetBgWidth(_collapsedWidth);
    return;
  }
  for (engine::ui::CanvasGroup* gem : GemGroups()) {
    gem->SetAlpha(1.0f);
    UITweens::Fade(*gem, 0.0f, duration).SetDelay(duration * 0.5f).SetId(fadeId);
  }
  // The handle is kept so that a later Expand or Collapse can stop the wait before it hides the
  // gems.
  if (_form != nullptr) _gemHide = _form->StartRoutine(HideGemsCo(this, duration));
  SetBgWidth(_expandedWidth);
  TweenBgWidth(_collapsedWidth, duration);
}

engine::Routine MoneyBar::HideGemsCo(MoneyBar* bar, float wait) {
  co_await UIFormBase::WaitFixedSteps(wait);
  // The gems are looked up after the wait, so no list of them is held across it.
  for (engine::ui::CanvasGroup* gem : bar->GemGroups()) gem->GetNode().SetActive(false);
}

// These return the text on screen, which can lag behind the balance in UserData while an amount is
// still counting.
std::string MoneyBar::CoinTextShown() const { return TextOf(m_CoinText); }
std::string MoneyBar::DiamondBlueTextShown() const { return TextOf(m_DiamondBlueText); }
std::string MoneyBar::DiamondGreenTextShown() const { return TextOf(m_DiamondGreenText); }
std::string MoneyBar::DiamondPurpleTextShown() const { return TextOf(m_DiamondPurpleText); }

}  // namespace Trevo
