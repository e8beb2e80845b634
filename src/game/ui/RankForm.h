#pragma once
// The leaderboard, form 103: seven rows with the player in the middle (RankData's final view).
// When a climb waits to be shown (RankData::WaitRankAnimation), each resume first plays it: the
// player's row stays in place and grows a little while the long list of other players slides
// down past it, then its rank turns from the old place to the new one.
//
// Rows are made once per instance (at the first opening) from the row template and reused while
// the form is cached; later openings without a climb show them as they were left. With a climb
// pending the rows are filled again first (RankData::UpdateRankData), the list is put with the
// player's old place under the player's row, then:
//   the player's row scales to 1.1 over 0.4 s, the scrolling list slides to its end over 1 s,
//   the row scales back to 1 over 0.4 s: one 1.8 s sequence eased OutSine as a whole;
//   a counter adds the engine's fixed step once a frame up to 2 (about 1.7 s at 60 frames a
//   second); then the player's row shows the new rank, RankData's old rank catches up and the
//   climb is no longer pending. Until then the player's row reads the place of the list's row
//   under it, so the numbers shown are distinct and in order at every moment.
// While the climb plays the close button does nothing. A resume during the climb (a pausing form
// above it closed) starts it over. The player's row never shows a rank below 1.
//
// Layout (Assets/GM/UI/UIForms/RankForm.prefab):
//   "Panel/List/Viewport"        the clipped window of seven rows (RectMask2D)
//   "Panel/List/Viewport/AniContent"  the scrolling list (28 rows)
//   "Panel/List/RealContent"     the final view (7 rows), over the window and not clipped, so the
//                                player's row can grow past the window's edges
//   "Templates/RankItem"         the row template (inactive; see RankItem.h)
//   a button bound to "OnCloseClick".
// Both containers stack their rows from the bottom up (index 0 lowest: the best places at the
// top) and sit at the bottom of the window: at anchored position (0, 0) the final view's rows
// and the scrolling list's rows 0..6 coincide; at the end position, (0, height of the final view
// - height of the scrolling list), the scrolling list's rows 21..27 do.
// Main thread only.

#include "game/ui/UIFormBase.h"
#include "tween/Tween.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Trevo {

class RankItem;

class RankForm final : public engine::Cloneable<RankForm, UIFormBase> {
 public:
  static constexpr float ClimbScale = 1.1f;
  static constexpr float ClimbScaleSeconds = 0.4f;
  static constexpr float ClimbSlideSeconds = 1.0f;
  // The counter that ends the climb, in fixed steps added once a frame.
  static constexpr float ClimbCounterSeconds = 2.0f;

  explicit RankForm(engine::Node& node) : Cloneable(node) {}
  UIFormId FormId() const override { return UIFormId::RankForm; }

  void OnInit(const std::any& userData) override;
  // The base's open step, then InitData.
  void OnOpen(const std::any& userData) override;
  // The base's resume step, then OpenRank.
  void OnResume() override;

  // The close button: closes the form (with its fade) unless the climb is playing.
  void OnCloseClick();

  // The climb plays (from its start until the counter ends it).
  bool IsAnimating() const { return m_IsAnimating; }
  // The final view's 7 rows and the scrolling list's 28, in list order (index 0 lowest); empty
  // before the first opening.
  const std::vector<RankItem*>& RealItems() const { return m_RealItems; }
  const std::vector<RankItem*>& AniItems() const { return m_AniItems; }
  // The two containers (nullptr when the layout lacks them).
  engine::ui::RectTransform* RealContent() const { return m_RealContent; }
  engine::ui::RectTransform* AniContent() const { return m_AniContent; }
  // The scrolling list's anchored y at its end: height of the final view - height of the list.
  float AniContentEndY() const;
  // Its anchored y at the start of a climb: the player's old place (RankData::MeOldIndex) under
  // the player's row; 0 when that place is row 3.
  float AniContentStartY() const;
  // The scrolling list's row that stands under the player's row now (MeOldIndex .. 24).
  int RowAtThePlayer() const;

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  // Makes the rows at the first opening: RankData::UpdateRankData, then one row per entry of each
  // list, and lays both containers out at once so that their heights are known.
  void InitData();
  // Copies the row template under `content` once per entry of `rows` into `items`, stacked from
  // the bottom up.
  template <typename Rows>
  void MakeRows(const Rows& rows, engine::ui::RectTransform& content, std::vector<RankItem*>& items);
  // The climb when one is pending, else the final view as it stands.
  void OpenRank();
  void OpenRankDirectly();
  // Fills every row again from a fresh UpdateRankData; the player's row shows the old rank.
  void SyncRankData();
  void RankAnimation();
  // The list's slide to its end; each step also sets the player's number (FollowTheSlide).
  tween::Tween SlideTween();
  // While the climb plays, the player's row shows the place of the list's row under it.
  void FollowTheSlide();
  static engine::Routine ClimbCounter(RankForm* form);
  void FinishClimb();
  // The final view shows only the player's row; the scrolling list every row but the player's
  // two places (MeOldIndex and 24) and the empty places above the first.
  void FadeRealItemExceptMe();
  void FadeAniItemJustMe();
  // The player's row of the final view (index 3), or nullptr before the rows exist.
  RankItem* MeItem() const;

  engine::ui::RectTransform* m_RealContent = nullptr;
  engine::ui::RectTransform* m_AniContent = nullptr;
  engine::Node* m_RankItem = nullptr;
  std::vector<RankItem*> m_RealItems;
  std::vector<RankItem*> m_AniItems;
  bool m_IsAnimating = false;
  // The climb's sequence, killed before a new climb starts or the final view is shown directly
  // (it may run a little past the counter).
  tween::Sequence _climb;
};

}  // namespace Trevo
