// GameEntry's registry over a framework built by hand, and the nine game events fired the way
// the game fires them (FireGameEvent through GameEntry's event pool).

#include "framework/BaseService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/config/TableComponent.h"
#include "game/entry/AdComponent.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Trevo::GameEntry;

// The registry is reached through static calls, so its slots outlive any one test. Clearing it
// both before and after keeps a test from seeing components that an earlier one attached.
class GameEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEntry::Reset();
    _framework = std::make_unique<framework::Framework>();
  }
  void TearDown() override {
    // The slots point at services the framework owns, so they are emptied before the framework is
    // destroyed; the other way round they would dangle for a moment.
    GameEntry::Reset();
    _framework.reset();
  }

  // The services the game's launch configuration always creates first.
  void RegisterCore() {
    _framework->Register(std::make_unique<framework::BaseService>());
    _framework->Register(std::make_unique<framework::EventPool>());
    // Register takes ownership and returns a reference, so this pointer stays good until TearDown
    // drops the framework.
    _loader = &_framework->Register(std::make_unique<framework::ResourceLoader>(std::filesystem::temp_directory_path()));
  }

  std::unique_ptr<framework::Framework> _framework;
  // Not owned, and null until RegisterCore has run; a test that dereferences it must call that
  // first.
  framework::ResourceLoader* _loader = nullptr;
};

TEST_F(GameEntryTest, SlotsHoldTheRegisteredComponentsAndMissingOnesStayEmpty) {
  RegisterCore();
  auto& table = _framework->Register(std::make_unique<Trevo::TableComponent>(*_loader, nullptr, nullptr));
  GameEntry::AttachFramework(_framework.get());

  // Capturing starts after the setup, so the single entry expected below can come only from the
  // two Init calls.
  framework::LogCapture log;
  GameEntry::InitBuiltinComponents();
  GameEntry::InitCustomComponents();

  EXPECT_EQ(GameEntry::Base(), _framework->Get<framework::BaseService>());
  EXPECT_EQ(GameEntry::Event(), _framework->Get<framework::EventPool>());
  EXPECT_EQ(GameEntry::Resource(), _loader);
  EXPECT_EQ(GameEntry::Table(), &table);
  // Not created by this launch: empty, and only the missing ad carrier is worth a message.
  EXPECT_EQ(GameEntry::Setting(), nullptr);
  EXPECT_EQ(GameEntry::Scene(), nullptr);
  EXPECT_EQ(GameEntry::Sound(), nullptr);
  EXPECT_EQ(GameEntry::AD(), nullptr);
  EXPECT_EQ(GameEntry::ConfigTables(), nullptr);
  // Exactly one entry also means that the absent setting, scene, sound and config table slots were
  // passed over in silence.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, framework::LogLevel::Error);
  EXPECT_NE(log.Entries()[0].message.find("AdComponent"), std::string::npos) << log.Entries()[0].message;
}

TEST_F(GameEntryTest, AdSlotIsTheControllerOnTheAdComponent) {
  RegisterCore();
  // The slot does not hold the registered component itself but the object its Controller()
  // returns, and InitAdComponents alone is enough to fill it.
  auto& carrier = _framework->Register(std::make_unique<Trevo::AdComponent>());
  GameEntry::AttachFramework(_framework.get());
  GameEntry::InitAdComponents();
  ASSERT_NE(GameEntry::AD(), nullptr);
  EXPECT_EQ(GameEntry::AD(), carrier.Controller());
}

// One row per game event: the id it must carry, a factory and a check of its payload.
struct EventCase {
  const char* name;
  int id;
  // Builds its event arguments only when called, so they come into being after the handlers of
  // that case are subscribed.
  std::function<bool()> fire;
  std::function<bool(const framework::GameEventArgs&)> payloadMatches;
};

// Casting a pointer gives null for another event type instead of throwing, which lets the cases
// test the type and read the payload in one && chain.
template <typename Args>
const Args* As(const framework::GameEventArgs& e) {
  return dynamic_cast<const Args*>(&e);
}

TEST_F(GameEntryTest, EveryGameEventReachesItsHandlersWithItsIdAsSenderAndItsPayload) {
  using namespace Trevo;
  RegisterCore();
  GameEntry::AttachFramework(_framework.get());
  GameEntry::InitBuiltinComponents();
  framework::EventPool& pool = *GameEntry::Event();

  const std::vector<EventCase> cases = {
      {"Settle", 60001, [] { return FireGameEvent(OnSettleEventArgs::Create(true)); },
       [](const auto& e) { return As<OnSettleEventArgs>(e) && As<OnSettleEventArgs>(e)->IsWin(); }},
      {"IntoBattle", 60002, [] { return FireGameEvent(OnIntoBattleEventArgs::Create()); },
       [](const auto& e) { return As<OnIntoBattleEventArgs>(e) != nullptr; }},
      {"BackHome", 60003, [] { return FireGameEvent(OnBackHomeEventArgs::Create()); },
       [](const auto& e) { return As<OnBackHomeEventArgs>(e) != nullptr; }},
      {"OilPercent", 60004, [] { return FireGameEvent(OnUpdateOilPercentEventArgs::Create(0.25f)); },
       [](const auto& e) {
         // Exact comparison is fine here: 0.25 and 0.75 have exact float representations.
         return As<OnUpdateOilPercentEventArgs>(e) && As<OnUpdateOilPercentEventArgs>(e)->Percent() == 0.25f;
       }},
      {"LevelPercent", 60005, [] { return FireGameEvent(OnUpdateLevelPercentEventArgs::Create(0.75f)); },
       [](const auto& e) {
         return As<OnUpdateLevelPercentEventArgs>(e) && As<OnUpdateLevelPercentEventArgs>(e)->Percent() == 0.75f;
       }},
      {"Money", 60006, [] { return FireGameEvent(OnUpdateMoneyEventArgs::Create()); },
       [](const auto& e) { return As<OnUpdateMoneyEventArgs>(e) != nullptr; }},
      {"Upgrade", 60007, [] { return FireGameEvent(OnUpgrateAttributeEventArgs::Create(EAttributeType::SIZE)); },
       [](const auto& e) {
         return As<OnUpgrateAttributeEventArgs>(e) && As<OnUpgrateAttributeEventArgs>(e)->Type() == EAttributeType::SIZE;
       }},
      {"MallItem", 60008, [] { return FireGameEvent(OnMallItemStateChangeEventArgs::Create(7)); },
       [](const auto& e) {
         return As<OnMallItemStateChangeEventArgs>(e) && As<OnMallItemStateChangeEventArgs>(e)->MallID() == 7;
       }},
      {"OnlineDraw", 60009, [] { return FireGameEvent(OnOnlineDrawTimeEventArgs::Create()); },
       [](const auto& e) { return As<OnOnlineDrawTimeEventArgs>(e) != nullptr; }},
  };

  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    int sender = 0;
    bool payloadOk = false;
    const auto record = [&](const char* who) {
      // The tag is captured by value because it is a parameter of record and is gone once record
      // returns. The rest refers to variables of the current loop pass.
      return [&, who](const std::any& s, const framework::GameEventArgs& e) {
        heard.emplace_back(who);
        // The pointer form of any_cast gives null when the sender is not an int. Then sender stays
        // 0, which is no case's id, and the comparison below fails.
        if (const int* id = std::any_cast<int>(&s)) sender = *id;
        // Each handler overwrites this, so the final value is that of the last one to run; the
        // heard list is what shows that both ran.
        payloadOk = c.payloadMatches(e) && e.Id() == c.id;
      };
    };
    ASSERT_TRUE(pool.Subscribe(c.id, this, "first", record("first")));
    ASSERT_TRUE(pool.Subscribe(c.id, this, "second", record("second")));

    ASSERT_TRUE(c.fire());
    EXPECT_TRUE(heard.empty()) << "delivery waits for the pool's next update";
    // The pool is updated through the framework that owns it, and both handlers must run in the
    // order they subscribed.
    _framework->Update(0.0f, 0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(sender, c.id);
    EXPECT_TRUE(payloadOk);

    // The handlers hold references to heard, sender and payloadOk, which end with this pass, so
    // they must be gone before the next one.
    pool.Unsubscribe(c.id, this, "first");
    pool.Unsubscribe(c.id, this, "second");
  }
}

// RegisterCore is left out on purpose, so the event slot stays empty after the init. The refusal
// must return false and log one error that carries the id of the lost event, 60003.
TEST_F(GameEntryTest, FiringWithoutAnEventPoolIsRefusedWithAMessage) {
  GameEntry::AttachFramework(_framework.get());
  GameEntry::InitBuiltinComponents();
  framework::LogCapture log;
  EXPECT_FALSE(Trevo::FireGameEvent(Trevo::OnBackHomeEventArgs::Create()));
  EXPECT_EQ(log.Count(framework::LogLevel::Error, "60003"), 1);
}

}  // namespace
