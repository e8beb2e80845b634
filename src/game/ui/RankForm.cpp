/*
 * Shows the leaderboard as two overlaid columns of rows and plays the player's climb between them.
 * Opening builds the rows once; each resume then either places the finished view directly or
 * refills the rows and starts the climb. The final column contributes just the player's row and
 * the scrolling column everyone else, so moving one container makes the others pass a still
 * player. The container's anchored y is the shared state: the tween writes it, and the player's
 * number is worked out from it. m_IsAnimating spans the climb, blocks closing and gates that
 * number.
 */
#include "game/ui/RankForm.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "game/data/RankData.h"
#include "game/ui/RankItem.h"
#include "game/ui/UITweens.h"
#include "tween/NodeTweens.h"
#include "tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace Trevo {

void RankForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_RealContent = Widget<engine::ui::RectTransform>("Panel/List/RealContent");
  m_AniContent = Widget<engine::ui::RectTransform>("Panel/List/Viewport/AniContent");
  m_RankItem = Widget("Templates/RankItem");
  // A template without the component is dropped here because MakeRows dereferences the RankItem of
  // each copy unchecked; with m_RankItem null, InitData makes no rows.
  if (m_RankItem != nullptr && m_RankItem->GetComponent<RankItem>() == nullptr) {
    ReportLayoutFault("has a row template 'Templates/RankItem' without a RankItem");
    m_RankItem = nullptr;
  }
  NeedButtons({"OnCloseClick"});
}

std::function<void()> RankForm::FindButtonHandler(std::string_view name) {
  if (name == "OnCloseClick") return [this] { OnCloseClick(); };
  return {};
}

void RankForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  InitData();
}

void RankForm::OnResume() {
  UIFormBase::OnResume();
  OpenRank();
}

void RankForm::OnCloseClick() {
  if (!m_IsAnimating) Close();
}

float RankForm::AniContentEndY() const {
  if (m_RealContent == nullptr || m_AniContent == nullptr) return 0.0f;
  return m_RealContent->Size().y - m_AniContent->Size().y;
}

// Needs m_RankItem to be set, which InitData checks first. items[i] always belongs to rows[i],
// whatever the order of creation, so later code can use data indices on the rows.
template <typename Rows>
void RankForm::MakeRows(const Rows& rows, engine::ui::RectTransform& content, std::vector<RankItem*>& items) {
  // A vertical layout stacks its children from the top down, so the rows are made last entry
  // first: entry 0 ends up at the bottom.
  items.assign(rows.size(), nullptr);
  // The test runs before the decrement, so the unsigned index cannot wrap: 7 rows visit 6 down to
  // 0, and an empty list visits none.
  for (std::size_t i = rows.size(); i-- > 0;) {
    engine::Node& copy = GetNode().GetScene().Instantiate(*m_RankItem, &content.GetNode());
    copy.SetActive(true);
    auto* item = copy.GetComponent<RankItem>();
    item->Init(&rows[i]);
    items[i] = item;
  }
}

void RankForm::InitData() {
  // Rows from an earlier opening are kept; running on would stack a second set of copies in the
  // containers.
  if (!m_RealItems.empty() || !m_AniItems.empty()) return;
  RankData& data = RankData::Instance();
  data.UpdateRankData();
  if (m_RankItem == nullptr || m_RealContent == nullptr || m_AniContent == nullptr) return;
  MakeRows(data.GetRankDataNew(), *m_RealContent, m_RealItems);
  MakeRows(data.GetRankDataOld(), *m_AniContent, m_AniItems);
  // AniContentEndY subtracts the two heights, and the resume step may need it before a regular
  // layout pass has run.
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_RealContent);
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_AniContent);
}

RankItem* RankForm::MeItem() const {
  return m_RealItems.size() > static_cast<std::size_t>(RankData::_meIdx) ? m_RealItems[RankData::_meIdx] : nullptr;
}

void RankForm::FadeRealItemExceptMe() {
  for (std::size_t i = 0; i < m_RealItems.size(); ++i)
    m_RealItems[i]->SetRowAlpha(i == static_cast<std::size_t>(RankData::_meIdx) ? 1.0f : 0.0f);
}

void RankForm::FadeAniItemJustMe() {
  const RankData& data = RankData::Instance();
  const auto& rows = data.GetRankDataOld();
  for (std::size_t i = 0; i < m_AniItems.size(); ++i) {
    // Two rows are hidden for the player: the one at the old place, under the player's row at the
    // start, and the one at _meNewIdx, under it at the end. Otherwise a second row would show
    // through.
    const bool me = i == static_cast<std::size_t>(data.MeOldIndex()) || i == static_cast<std::size_t>(RankData::_meNewIdx);
    const bool place = i < rows.size() && rows[i].Shown;
    m_AniItems[i]->SetRowAlpha(me || !place ? 0.0f : 1.0f);
  }
}

// Maps the old index linearly onto the slide. With an end of -2100 and an old index of 10, the
// start is -2100 * (10 - 3) / 21 = -700. The cast to float comes before the division, so no
// fraction is lost.
float RankForm::AniContentStartY() const {
  constexpr int kSpan = RankData::_meNewIdx - RankData::_meIdx;
  return AniContentEndY() * static_cast<float>(RankData::Instance().MeOldIndex() - RankData::_meIdx) / kSpan;
}

// The inverse of AniContentStartY: at y = -700 with an end of -2100, slid is 1/3 and the row is 3
// + 7 = 10. Rounding switches rows halfway between two places. An end of 0 would divide by zero,
// so it counts as fully slid.
int RankForm::RowAtThePlayer() const {
  constexpr int kSpan = RankData::_meNewIdx - RankData::_meIdx;
  const float end = AniContentEndY();
  const float slid = end != 0.0f && m_AniContent != nullptr ? m_AniContent->AnchoredPosition().y / end : 1.0f;
  const int row = RankData::_meIdx + static_cast<int>(std::lround(slid * kSpan));
  // std::clamp requires MeOldIndex to be no greater than _meNewIdx.
  return std::clamp(row, RankData::Instance().MeOldIndex(), static_cast<int>(RankData::_meNewIdx));
}

void RankForm::FollowTheSlide() {
  // Once FinishClimb has written the final rank, a slide step that still runs must not overwrite
  // it.
  if (!m_IsAnimating) return;
  const auto& rows = RankData::Instance().GetRankDataOld();
  const auto row = static_cast<std::size_t>(RowAtThePlayer());
  if (RankItem* me = MeItem(); me != nullptr && row < rows.size()) me->UpdateRank(rows[row].Rank());
}

void RankForm::OpenRank() {
  if (!RankData::Instance().WaitRankAnimation()) {
    OpenRankDirectly();
    return;
  }
  SyncRankData();
  RankAnimation();
}

void RankForm::OpenRankDirectly() {
  // A running sequence would go on moving the list and scaling the row after they are placed
  // below.
  _climb.Kill();
  FadeRealItemExceptMe();
  FadeAniItemJustMe();
  if (m_AniContent != nullptr) m_AniContent->SetAnchoredPosition({0.0f, AniContentEndY()});
  if (RankItem* me = MeItem()) me->GetNode().SetLocalScale({1.0f, 1.0f});
}

void RankForm::SyncRankData() {
  RankData& data = RankData::Instance();
  data.UpdateRankData();
  const auto& newRows = data.GetRankDataNew();
  const auto& oldRows = data.GetRankDataOld();
  for (std::size_t i = 0; i < m_RealItems.size() && i < newRows.size(); ++i) m_RealItems[i]->Init(&newRows[i]);
  for (std::size_t i = 0; i < m_AniItems.size() && i < oldRows.size(); ++i) m_AniItems[i]->Init(&oldRows[i]);
  // The old place, as the list shows it (never above the first).
  const auto meOld = static_cast<std::size_t>(data.MeOldIndex());
  // Has to follow the refill, since Init has just written the new rank into the player's row.
  if (RankItem* me = MeItem(); me != nullptr && meOld < oldRows.size()) me->UpdateRank(oldRows[meOld].Rank());
}

void RankForm::RankAnimation() {
  m_IsAnimating = true;
  FadeRealItemExceptMe();
  FadeAniItemJustMe();
  // The earlier sequence goes before the list and scale are reset, or its next step would undo the
  // reset.
  _climb.Kill();
  RankItem* me = MeItem();
  // The list starts with the player's old place under the player's row.
  if (m_AniContent != nullptr) m_AniContent->SetAnchoredPosition({0.0f, AniContentStartY()});
  if (me != nullptr) me->GetNode().SetLocalScale({1.0f, 1.0f});
  if (me != nullptr && m_AniContent != nullptr) {
    tween::TweenEngine& tweens = tween::TweenEngine::Current();
    _climb = UITweens::NewSequence()
                 .Append(tween::Scale(tweens, me->GetNode(), ClimbScale, ClimbScaleSeconds))
                 .Append(SlideTween())
                 .Append(tween::Scale(tweens, me->GetNode(), 1.0f, ClimbScaleSeconds))
                 .SetEase(tween::Ease::OutSine)
                 .SetLink(GetNode());
  }
  // Started even when the row or the list is missing, so that FinishClimb still runs and the close
  // button works again.
  StartRoutine(ClimbCounter(this));
}

// Dereferences m_AniContent, so the caller checks it first. The link ties the tween to the list's
// node, because the lambdas hold a raw pointer to it.
tween::Tween RankForm::SlideTween() {
  // The player's row reads the place the list has slid to under it, in the same step, so the
  // rows above and below it always bracket its number.
  engine::ui::RectTransform* list = m_AniContent;
  return tween::TweenEngine::Current()
      .To([list] { return list->AnchoredPosition().y; },
          [this, list](float y) {
            // The position is written before FollowTheSlide, which reads it back through
            // RowAtThePlayer.
            list->SetAnchoredPosition({list->AnchoredPosition().x, y});
            FollowTheSlide();
          },
          AniContentEndY(), ClimbSlideSeconds)
      .SetLink(list->GetNode());
}

engine::Routine RankForm::ClimbCounter(RankForm* form) {
  co_await WaitFixedSteps(ClimbCounterSeconds);
  form->FinishClimb();
}

// Shows the real rank before the old one is synced and the pending flag is cleared; with the flag
// down, the next resume takes OpenRankDirectly instead of playing the climb again.
void RankForm::FinishClimb() {
  RankData& data = RankData::Instance();
  if (RankItem* me = MeItem()) me->UpdateRank(data.Rank());
  data.SyncOldRank();
  data.SetWaitRankAnimation(false);
  m_IsAnimating = false;
}

}  // namespace Trevo
