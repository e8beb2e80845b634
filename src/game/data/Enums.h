#pragma once
// The game's enumerations of kinds and states. Their numbers are stored in saves and tables.

#include <cstdint>

namespace Trevo {

// The four upgradable attributes of the arm.
enum class EAttributeType : int32_t { OIL = 0, LENGTH = 1, SIZE = 2, POWER = 3, COUNT = 4 };

// Whether the player owns a mall item.
enum class EMallState : int32_t { LOCKED = 0, UNLOCKED = 1 };

// How a mall item is unlocked: with coins, a rewarded ad, or gems of one colour.
enum class EMallUnlockType : int32_t { COIN = 1, AD = 2, DiaBlue = 3, DiaGreen = 4, DiaPurple = 5 };

// What the use form offers.
enum class EUseFormType : int32_t { USE = 0, GET = 1 };

// Country of a leaderboard row (its flag).
enum class EContryType : int32_t { DEFAULT = 0, COUNT = 19 };

}  // namespace Trevo
