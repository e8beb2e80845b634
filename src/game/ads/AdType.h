#pragma once
// The kinds of advertisement the game asks AdUtility for.

#include <cstdint>

namespace Trevo {

enum class AdType : int32_t { AdInterstitial = 0, AdRewarded = 1, AdBanners = 2 };

}  // namespace Trevo
