#pragma once
// The argument classes of the nine game events. Each has a static EventId, the read-only Id,
// a static Create(...) that makes a fresh object holding the payload, Clear() (does nothing)
// and its payload as a read-only property. Fire them with FireGameEvent (GameEventFiring.h);
// the event pool owns them from then on (and frees them into the event's own free list).

#include "framework/events/EventArgs.h"
#include "game/data/Enums.h"
#include "game/events/EventIDs.h"

#include <cstddef>
#include <memory>
#include <new>

namespace Trevo {

// Shared shape of a game event's arguments; `Self::EventId` names the event.
// Argument objects are recycled: a freed one (up to kKeptFree per event) is kept and reused by
// the next firing of that event, so events fired every frame (the online countdown, oil ticks)
// allocate nothing once each has fired. Main thread only, as the event pool.
template <typename Self>
class GameEventArgsOf : public framework::GameEventArgs {
 public:
  static constexpr int kKeptFree = 16;

  int Id() const override { return Self::EventId; }
  void Clear() override {}

  static void* operator new(std::size_t size) {
    if (size == sizeof(Self) && s_free != nullptr) {
      FreeBlock* block = s_free;
      s_free = block->next;
      --s_freeCount;
      return block;
    }
    return ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    if (size == sizeof(Self) && s_freeCount < kKeptFree) {
      s_free = ::new (p) FreeBlock{s_free};
      ++s_freeCount;
      return;
    }
    ::operator delete(p);
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static inline FreeBlock* s_free = nullptr;
  static inline int s_freeCount = 0;
};

// A level ended: won when the last brick broke, lost when the oil ran out.
class OnSettleEventArgs : public GameEventArgsOf<OnSettleEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnSettleEventArgs_EventId;
  static std::unique_ptr<OnSettleEventArgs> Create(bool _isWin) {
    auto e = std::unique_ptr<OnSettleEventArgs>(new OnSettleEventArgs());
    e->_isWin = _isWin;
    return e;
  }
  bool IsWin() const { return _isWin; }

 private:
  OnSettleEventArgs() = default;
  bool _isWin = false;
};

// The hall asks to go into battle.
class OnIntoBattleEventArgs : public GameEventArgsOf<OnIntoBattleEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnIntoBattleEventArgs_EventId;
  static std::unique_ptr<OnIntoBattleEventArgs> Create() {
    return std::unique_ptr<OnIntoBattleEventArgs>(new OnIntoBattleEventArgs());
  }

 private:
  OnIntoBattleEventArgs() = default;
};

// Back to the hall.
class OnBackHomeEventArgs : public GameEventArgsOf<OnBackHomeEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnBackHomeEventArgs_EventId;
  static std::unique_ptr<OnBackHomeEventArgs> Create() {
    return std::unique_ptr<OnBackHomeEventArgs>(new OnBackHomeEventArgs());
  }

 private:
  OnBackHomeEventArgs() = default;
};

// Oil left, as a share 0..1 of the battle's oil.
class OnUpdateOilPercentEventArgs : public GameEventArgsOf<OnUpdateOilPercentEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnUpdateOilPercentEventArgs_EventId;
  static std::unique_ptr<OnUpdateOilPercentEventArgs> Create(float _percent) {
    auto e = std::unique_ptr<OnUpdateOilPercentEventArgs>(new OnUpdateOilPercentEventArgs());
    e->_percent = _percent;
    return e;
  }
  float Percent() const { return _percent; }

 private:
  OnUpdateOilPercentEventArgs() = default;
  float _percent = 0.0f;
};

// Share 0..1 of the level's bricks broken.
class OnUpdateLevelPercentEventArgs : public GameEventArgsOf<OnUpdateLevelPercentEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnUpdateLevelPercentEventArgs_EventId;
  static std::unique_ptr<OnUpdateLevelPercentEventArgs> Create(float _percent) {
    auto e = std::unique_ptr<OnUpdateLevelPercentEventArgs>(new OnUpdateLevelPercentEventArgs());
    e->_percent = _percent;
    return e;
  }
  float Percent() const { return _percent; }

 private:
  OnUpdateLevelPercentEventArgs() = default;
  float _percent = 0.0f;
};

// A coin or gem balance changed; listeners read the balances from the player data.
class OnUpdateMoneyEventArgs : public GameEventArgsOf<OnUpdateMoneyEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnUpdateMoneyEventArgs_EventId;
  static std::unique_ptr<OnUpdateMoneyEventArgs> Create() {
    return std::unique_ptr<OnUpdateMoneyEventArgs>(new OnUpdateMoneyEventArgs());
  }

 private:
  OnUpdateMoneyEventArgs() = default;
};

// An attribute of the arm was upgraded.
class OnUpgrateAttributeEventArgs : public GameEventArgsOf<OnUpgrateAttributeEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnUpgrateAttributeEventArgs_EventId;
  static std::unique_ptr<OnUpgrateAttributeEventArgs> Create(EAttributeType _type) {
    auto e = std::unique_ptr<OnUpgrateAttributeEventArgs>(new OnUpgrateAttributeEventArgs());
    e->_type = _type;
    return e;
  }
  EAttributeType Type() const { return _type; }

 private:
  OnUpgrateAttributeEventArgs() = default;
  EAttributeType _type = EAttributeType::OIL;
};

// A mall item (shop row id) was unlocked or chosen.
class OnMallItemStateChangeEventArgs : public GameEventArgsOf<OnMallItemStateChangeEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnMallItemStateChangeEventArgs_EventId;
  static std::unique_ptr<OnMallItemStateChangeEventArgs> Create(int _mallID) {
    auto e = std::unique_ptr<OnMallItemStateChangeEventArgs>(new OnMallItemStateChangeEventArgs());
    e->_mallID = _mallID;
    return e;
  }
  int MallID() const { return _mallID; }

 private:
  OnMallItemStateChangeEventArgs() = default;
  int _mallID = 0;
};

// One tick of the online-reward countdown.
class OnOnlineDrawTimeEventArgs : public GameEventArgsOf<OnOnlineDrawTimeEventArgs> {
 public:
  static constexpr int EventId = EventIDs::OnOnlineDrawTimeEventArgs_EventId;
  static std::unique_ptr<OnOnlineDrawTimeEventArgs> Create() {
    return std::unique_ptr<OnOnlineDrawTimeEventArgs>(new OnOnlineDrawTimeEventArgs());
  }

 private:
  OnOnlineDrawTimeEventArgs() = default;
};

}  // namespace Trevo
