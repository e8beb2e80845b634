#pragma once
// What the use form is opened with: the mall item it shows and whether it offers to use an owned
// chariot or to get a new one. Passed as the form's open user data.

#include "game/data/Enums.h"

#include <cstdint>

namespace Trevo {

class UseFormOpenParams {
 public:
  UseFormOpenParams(int _mallID, EUseFormType _type) : MallID(_mallID), Type(_type) {}

  // Id of the Shop row (1..UserData::ChariotCnt).
  int32_t MallID;
  EUseFormType Type;
};

}  // namespace Trevo
