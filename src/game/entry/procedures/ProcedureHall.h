#pragma once
// The hall: opens the main form (form 102) the first time it is entered (it then stays open for
// the whole run, through every battle) and answers the start of a battle (OnIntoBattleEventArgs
// or StartGame()) with a scene change to the battle on its next update.

#include "framework/events/Subscription.h"
#include "game/entry/ProcedureBase.h"

#include <cstdint>

namespace framework {
class GameEventArgs;
}

namespace Trevo {

class UIFormBase;

class ProcedureHall final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureHall"; }
  bool UseNativeDialog() const override { return false; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  // Same effect as OnIntoBattleEventArgs: the battle starts on the next update.
  void StartGame() { m_StartGame = true; }
  // The open main form, or nullptr before it has opened.
  UIFormBase* MainForm() const { return m_MainForm; }
  int32_t MainFormSerialId() const { return m_mainFormID; }

 private:
  void OnOpenUIFormSuccess(const framework::GameEventArgs& e);
  bool MainFormIsLive() const;

  bool m_StartGame = false;
  UIFormBase* m_MainForm = nullptr;
  int32_t m_mainFormID = 0;
  // While in the hall.
  framework::Subscription _formOpened, _intoBattle;
};

}  // namespace Trevo
