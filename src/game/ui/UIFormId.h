#pragma once
// Ids of the game's forms: the keys of the UIForm table, whose rows give each form's layout, UI
// group and flags.

#include <cstdint>

namespace Trevo {

enum class UIFormId : std::uint8_t {
  Undefined = 0,
  ToastForm = 100,
  StartForm = 101,
  MainForm = 102,
  RankForm = 103,
  MallForm = 104,
  OnlineForm = 105,
  SettleForm = 106,
  UseForm = 107,
  SwitchForm = 108,
};

}  // namespace Trevo
