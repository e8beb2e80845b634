#pragma once
// The ids of the nine game events. Fixed numbers: saved scripts and logs refer to them.

#include <cstdint>

namespace Trevo {

struct EventIDs {
  static constexpr int32_t OnSettleEventArgs_EventId = 60001;
  static constexpr int32_t OnIntoBattleEventArgs_EventId = 60002;
  static constexpr int32_t OnBackHomeEventArgs_EventId = 60003;
  static constexpr int32_t OnUpdateOilPercentEventArgs_EventId = 60004;
  static constexpr int32_t OnUpdateLevelPercentEventArgs_EventId = 60005;
  static constexpr int32_t OnUpdateMoneyEventArgs_EventId = 60006;
  static constexpr int32_t OnUpgrateAttributeEventArgs_EventId = 60007;
  static constexpr int32_t OnMallItemStateChangeEventArgs_EventId = 60008;
  static constexpr int32_t OnOnlineDrawTimeEventArgs_EventId = 60009;
};

}  // namespace Trevo
