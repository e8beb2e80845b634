#pragma once
// The names the game and the phone's ad service talk by over engine::JavaBridge: the service's
// class, the calls the game makes on it, and the answers the service sends back to the game's
// delegate. The game's AdController calls and listens by them; SimulatedAdService (the desktop's
// and the tests' stand-in for the phone's service) answers by them.

#include <string_view>

namespace adservice::bridge {

inline constexpr std::string_view kClassName = "com.quarn.advertisement.GameClientApi";

// Calls, the game to the service.
inline constexpr std::string_view kIsInterReady = "isInterReady";
inline constexpr std::string_view kIsRewardReady = "isRewardReady";
inline constexpr std::string_view kShowInter = "showInter";
inline constexpr std::string_view kShowReward = "showReward";
inline constexpr std::string_view kShowBanner1 = "showBanner1";  // args: isTop
inline constexpr std::string_view kHideBanner1 = "hideBanner1";
inline constexpr std::string_view kShowBanner2 = "showBanner2";  // args: isTop
inline constexpr std::string_view kHideBanner2 = "hideBanner2";
inline constexpr std::string_view kShowNative = "showNative";    // args: the request's JSON
inline constexpr std::string_view kHideNative = "hideNative";

// Answers, the service to the game's delegate.
inline constexpr std::string_view kOnInterClosed = "OnInterClosed";
inline constexpr std::string_view kOnReward = "OnReward";
inline constexpr std::string_view kOnRewardClosed = "OnRewardClosed";
inline constexpr std::string_view kOnNativeShowed = "OnNativeShowed";  // arg: the native ad's JSON
inline constexpr std::string_view kOnNativeClose = "OnNativeClose";    // arg: the native ad's JSON

}  // namespace adservice::bridge
