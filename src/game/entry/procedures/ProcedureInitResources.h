#pragma once
// Package mode's resource set-up: the resource loader checks that the asset tree is there and
// complete, then the flow goes on to the preload. A tree that is missing or incomplete stops the
// game with a message naming what is missing (the loader reports it).

#include "game/entry/ProcedureBase.h"

namespace Trevo {

class ProcedureInitResources final : public ProcedureBase {
 public:
  std::string_view Name() const override { return "ProcedureInitResources"; }
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

 private:
  void OnInitResourcesComplete();
  bool m_InitResourcesComplete = false;
};

}  // namespace Trevo
