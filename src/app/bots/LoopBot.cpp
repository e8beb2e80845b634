/*
 * Plays through the menus with single button presses. Each Step first updates the level's record,
 * then releases the last press, waits out the cooldown, or acts on the first screen it finds
 * showing, with the hall tested last. Press sets _releasePending and _cooldown, so a press, its
 * release and the waiting frames fall in separate steps. TrackLevel queues a line per finished
 * level, and TakeLevelLines hands the queue over.
 */
#include "app/bots/LoopBot.h"

#include "engine/input/Input.h"
#include "game/GameApi.h"

#include <fmt/format.h>

#include <utility>

namespace app {
namespace {

namespace view = Trevo::BotView;
using view::Screen;

}  // namespace

bool LoopBot::Press(engine::Input& input, std::optional<engine::Vec2> button) {
  // Without a button the input and the cooldown stay untouched, and the false result lets callers
  // go on to their next choice.
  if (!button) return false;
  input.SetPointer(*button, true);
  _releasePending = true;
  _cooldown = kSettleFrames;
  return true;
}

void LoopBot::TrackLevel(long frame, double gameSeconds) {
  const bool inBattle = view::Procedure() == "ProcedureBattle";
  // True only on the first step inside a battle, so the start frame and time are taken once.
  if (inBattle && !_wasInBattle) {
    _battleStartFrame = frame;
    _battleStartSeconds = gameSeconds;
    _level = Trevo::GameApi::CurrentLevel();
  }
  _wasInBattle = inBattle;
  const bool settleShown = view::Shown(Screen::Settle);
  // Taken once, as the settlement appears: the battle's length leaves out the time spent on this
  // form, and the coins noted here are the base for the payment worked out when it closes.
  if (settleShown && !_settling) {
    _settling = true;
    _battleFrames = frame - _battleStartFrame;
    _battleSeconds = gameSeconds - _battleStartSeconds;
    _coinsBeforeSettle = view::Coins();
    const std::optional<view::Settlement> settlement = view::CurrentSettlement();
    _won = settlement && settlement->won;
  } else if (!settleShown && _settling && !view::Open(Screen::Settle)) {
    // Reached only when the form is no longer open, not merely hidden. Clearing _rankSeen allows
    // one visit to the rank form before the next level.
    _settling = false;
    _rankSeen = false;
    ++_levelsPlayed;
    const long long paid = view::Coins() - _coinsBeforeSettle;
    _lines.push_back(fmt::format("level={} result={} coins={} seconds={:.2f} frames={}", _level, _won ? "won" : "lost",
                                 paid, _battleSeconds, _battleFrames));
  }
}

void LoopBot::DecideInHall(engine::Input& input) {
  if (!view::Shown(Screen::Main)) return;
  // Each successful press returns, so a step presses one button at most, in this order: gift,
  // rank, chariot, upgrade, start. A button that is not there passes the turn to the next choice.
  if (view::OnlineGiftReady() && Press(input, view::Button(Screen::Main, "OnOnlineBtnClick"))) return;
  if (!_rankSeen && Press(input, view::Button(Screen::Main, "OnRankBtnClick"))) {
    _rankSeen = true;
    return;
  }
  if (view::AffordableChariot() > 0 && Press(input, view::Button(Screen::Main, "OnMallBtnClick"))) return;
  // The cheapest upgrade the coins pay for (the item shows its coin button then).
  if (Press(input, view::CheapestUpgradeButton())) return;
  Press(input, view::Button(Screen::Main, "OnStartBtnClick"));
}

void LoopBot::Step(engine::Input& input, long frame, double gameSeconds) {
  // Must come before the early returns below, or a battle or settlement that begins during a
  // release or a cooldown would be noted late.
  TrackLevel(frame, gameSeconds);
  if (_releasePending) {
    // Releases where the press was made, one step later, and does nothing else in that step.
    input.SetPointer(input.PointerPosition(), false);
    _releasePending = false;
    return;
  }
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  if (view::AdShowing()) return;
  if (view::Shown(Screen::Settle)) {
    const std::optional<view::Settlement> settlement = view::CurrentSettlement();
    // Collects only while no answer is pending and nothing has been paid. The step ends here
    // either way, so no other screen's button is pressed while the settlement shows.
    if (settlement && !settlement->answerPending && !settlement->settled)
      Press(input, view::Button(Screen::Settle, "OnCollectBtnClick"));
    return;
  }
  if (view::Shown(Screen::Use)) {
    // A chariot offered after a level is taken; one just bought is put to use.
    if (!Press(input, view::Button(Screen::Use, "OnGetBtnClick")) && !Press(input, view::Button(Screen::Use, "OnUseBtnClick")))
      Press(input, view::Button(Screen::Use, "OnCancelBtnClick"));
    return;
  }
  if (view::Shown(Screen::Rank)) {
    // The rank form is left alone until its animation has ended; closing is tried on the steps
    // after that.
    if (!view::RankAnimating()) Press(input, view::Button(Screen::Rank, "OnCloseClick"));
    return;
  }
  if (view::Shown(Screen::Online)) {
    if (!Press(input, view::Button(Screen::Online, "OnGetADBtnClick"))) Press(input, view::Button(Screen::Online, "OnCloseClick"));
    return;
  }
  if (view::Shown(Screen::Mall)) {
    // The cheapest chariot the coins buy: its row; then close the mall.
    if (const int id = view::AffordableChariot(); id > 0 && Press(input, view::MallItemButton(id))) return;
    // Reached when no chariot is affordable or its row has no button to press.
    Press(input, view::Button(Screen::Mall, "OnMallFormCloseClick"));
    return;
  }
  if (view::InHall()) DecideInHall(input);
}

// Leaves an empty list behind, so each line is handed over once.
std::vector<std::string> LoopBot::TakeLevelLines() { return std::exchange(_lines, {}); }

}  // namespace app
