#pragma once
// The settlement, form 106: ends every level, won or lost. It shows the title, the level's base
// coin reward and a pointer sweeping to and fro over a bar of multipliers. Collect stops the
// pointer, reads the multiplier under it and asks for a rewarded ad (watched: that multiplier;
// no ad: 1); cancel takes the plain reward after a paced hall interstitial. Then SettleDone
// pays, advances a won level, starts the switch form and, 0.5 s later, sends the game home.
//
// Opened with the win flag as user data (std::any holding a bool), by the main form when a
// level ends and by the use form after a chariot offer. The player's level is still the level
// just played while the form is open: it advances in SettleDone.
//
// One settlement pays once: after the first press both buttons do nothing until the form is
// opened again, except that a rewarded ad closed without its reward (which answers neither
// callback) lets them be pressed again.
//
// Layout (Assets/GM/UI/UIForms/SettleForm.prefab), the paths the form and the bot use:
//   Panel/TitleWin, Panel/TitleLose      the title ribbons (the one that fits is shown)
//   Panel/Title                          m_TitleText
//   Panel/Reward/Coin                    m_CoinText
//   Panel/RateBar/Track/RatePoint        m_RatePoint; its rect is anchored at the centre of
//                                        Track (pivot at the centre), so its anchored x is its
//                                        local x: 0 is the bar's middle, +-293.5 its ends
//   Panel/CollectBtn, Panel/CancelBtn    bound to OnCollectBtnClick / OnCancelBtnClick
// Tween id "CoinRateTween" names the sweep. Main thread only.

#include "game/ui/UIFormBase.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Trevo {

class SettleForm final : public engine::Cloneable<SettleForm, UIFormBase> {
 public:
  // Multipliers, and the pointer x (inclusive upper bounds) that separate them: x <= -292
  // gives 2, up to -194 gives 3, ... up to 194 gives 2, anything beyond also 2.
  static constexpr std::array<int32_t, 7> m_CoinRateArray = {2, 3, 4, 5, 4, 3, 2};
  static constexpr std::array<float, 7> m_LocalXArray = {-292.0f, -194.0f, -107.0f, -32.0f, 32.0f, 107.0f, 194.0f};
  // Width of the multiplier bar in the pointer's units; the sweep covers it end to end.
  static constexpr int32_t m_RateBgWidth = 587;
  // Seconds of one sweep: middle, right end, left end, middle.
  static constexpr float SweepSeconds = 1.5f;
  // Seconds between the payment and the way home.
  static constexpr float BackHomeDelay = 0.5f;

  explicit SettleForm(engine::Node& node) : Cloneable(node) {}
  // A copy made from the layout starts fresh (its own widgets are found in OnInit).
  SettleForm(const SettleForm& other) : Cloneable(other) {}
  UIFormId FormId() const override { return UIFormId::SettleForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  void OnCollectBtnClick();
  void OnCancelBtnClick();

  // The sweep from the middle, looping without end (restarts any sweep running).
  void StartCoinRateAnimation();
  // Stops the sweep where it is and sets m_CoinRate from the pointer's x.
  void StopCoinRateAnimation();

  // What the form shows and will pay, for the dump and tests.
  bool IsWin() const { return m_isWin; }
  int32_t BaseCoin() const { return m_baseCoin; }
  int32_t CoinRate() const { return m_CoinRate; }
  // The pointer's local x (0 when the layout has no pointer).
  float PointerX() const;
  // A button was pressed and its answer (an ad) is still awaited or has been settled.
  bool IsAnswerPending() const { return _pressed && !_settled; }
  // SettleDone has run for this opening.
  bool IsSettled() const { return _settled; }

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  // Pays, advances a won level, starts the switch form; the way home 0.5 s later.
  void SettleDone();
  // The first press of this opening; false for every later one.
  bool TakePress();

  engine::ui::Text* m_TitleText = nullptr;
  engine::Node* m_TitleWin = nullptr;
  engine::Node* m_TitleLose = nullptr;
  engine::ui::RectTransform* m_RatePoint = nullptr;
  engine::ui::Text* m_CoinText = nullptr;
  int32_t m_baseCoin = 0;
  int32_t m_CoinRate = 1;
  bool m_isWin = false;

  bool _pressed = false;
  bool _settled = false;
  // A rewarded ad for the collect button is on screen.
  bool _awaitingReward = false;
  // Ad answers may come after the form is gone: they hold this weakly.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Trevo
