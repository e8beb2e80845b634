/*
 * Checks a state machine of procedures by the order in which its hooks run, not just by the state
 * it ends in. Scripted procedures append "name.hook" entries to a journal owned by the test, then
 * run an optional callback, which lets a test act from inside a hook. The fixture hands a Launch
 * and a Hall to the manager and fetches raw pointers back for scripting. Tests then start a
 * procedure, drive updates, and compare the journal, the current procedure and the captured log. A
 * journal has to outlive the procedures that write to it.
 */
#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureFactory.h"
#include "framework/procedures/ProcedureManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using framework::LogCapture;
using framework::LogLevel;
using framework::Procedure;
using framework::ProcedureManager;
using framework::ProcedureOwner;

// A procedure that records its hooks into a shared journal and runs optional scripted actions.
class Scripted : public Procedure {
 public:
  // The journal is borrowed and must not be null, since Note() dereferences it in every hook,
  // OnDestroy included.
  Scripted(std::string name, std::vector<std::string>* journal) : _name(std::move(name)), _journal(journal) {}
  std::string_view Name() const override { return _name; }

  void OnInit(ProcedureOwner&) override { Note("init"); }
  // The entry is written before the callback runs, so whatever the callback adds to the journal
  // comes after "enter".
  void OnEnter(ProcedureOwner& owner) override {
    Note("enter");
    if (onEnter) onEnter(owner);
  }
  void OnUpdate(ProcedureOwner& owner, float, float) override {
    Note("update");
    if (onUpdate) onUpdate(owner);
  }
  // The flag changes the text, so a journal tells a leave caused by a state change from one caused
  // by Shutdown().
  void OnLeave(ProcedureOwner&, bool isShutdown) override { Note(isShutdown ? "leave(shutdown)" : "leave"); }
  void OnDestroy(ProcedureOwner&) override { Note("destroy"); }

  // The protected requests, as a procedure's own code makes them.
  bool Change(ProcedureOwner& owner, std::string_view name) { return ChangeState(owner, name); }
  // Picks the target by its type, while Change() picks it by name and so can also ask for a name
  // nobody registered.
  template <typename T>
  bool ChangeTo(ProcedureOwner& owner) {
    return ChangeState<T>(owner);
  }

  // Both callbacks start empty and the hooks test them first, because calling an empty
  // std::function throws.
  std::function<void(ProcedureOwner&)> onEnter;
  std::function<void(ProcedureOwner&)> onUpdate;

 private:
  void Note(const std::string& hook) { _journal->push_back(_name + "." + hook); }
  std::string _name;
  std::vector<std::string>* _journal;
};

// Launch and Hall are separate types because GetProcedure<T>() and ChangeTo<T>() select by type,
// which two plain Scripted objects would not allow.
class Launch final : public Scripted {
 public:
  explicit Launch(std::vector<std::string>* j) : Scripted("Launch", j) {}
};
class Hall final : public Scripted {
 public:
  explicit Hall(std::vector<std::string>* j) : Scripted("Hall", j) {}
};

class ProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::unique_ptr<Procedure>> list;
    // Launch goes in before Hall; the expected init and destroy sequences depend on this order.
    list.push_back(std::make_unique<Launch>(&journal));
    list.push_back(std::make_unique<Hall>(&journal));
    ASSERT_TRUE(manager.Initialize(std::move(list)));
    launch = manager.GetProcedure<Launch>();
    hall = manager.GetProcedure<Hall>();
    // A fatal failure in SetUp() keeps the test body from running, so no test dereferences a null
    // pointer here.
    ASSERT_NE(launch, nullptr);
    ASSERT_NE(hall, nullptr);
  }

  // Declared before the manager and therefore destroyed after it, so a hook that runs during the
  // manager's teardown still has a live journal.
  std::vector<std::string> journal;
  ProcedureManager manager;
  Launch* launch = nullptr;
  Hall* hall = nullptr;
};

TEST_F(ProcedureTest, ChangeAskedInUpdateHappensAfterUpdateAsLeaveThenEnter) {
  Procedure* currentDuringUpdate = nullptr;
  launch->onUpdate = [&](ProcedureOwner& owner) {
    EXPECT_TRUE(launch->ChangeTo<Hall>(owner));
    // Read after the request was accepted: still seeing Launch here proves that the switch is
    // deferred.
    currentDuringUpdate = owner.CurrentProcedure();
    journal.push_back("asked");
  };
  ASSERT_TRUE(manager.StartProcedure("Launch"));
  manager.UpdateProcedures(0.5f, 0.5f);

  EXPECT_EQ(currentDuringUpdate, launch) << "the change must wait for OnUpdate to return";
  EXPECT_EQ(journal, (std::vector<std::string>{"Launch.init", "Hall.init", "Launch.enter", "Launch.update", "asked",
                                               "Launch.leave", "Hall.enter"}));
  EXPECT_EQ(manager.CurrentProcedure(), hall);
  // The 0.5 s passed to Launch's update does not carry over to Hall, so the next update of 0.25 s
  // gives exactly 0.25.
  EXPECT_EQ(manager.CurrentProcedureTime(), 0.0f);
  manager.UpdateProcedures(0.25f, 0.25f);
  EXPECT_EQ(manager.CurrentProcedureTime(), 0.25f);
}

TEST_F(ProcedureTest, ChangeOutsideTheCurrentUpdateIsRefused) {
  // Starts as true so that the later check fails if Hall's OnEnter never runs.
  bool fromEnter = true;
  hall->onEnter = [&](ProcedureOwner& owner) { fromEnter = hall->Change(owner, "Launch"); };
  launch->onUpdate = [&](ProcedureOwner& owner) { launch->Change(owner, "Hall"); };
  ASSERT_TRUE(manager.StartProcedure("Launch"));

  {
    LogCapture log;
    // From outside any update, by the current procedure and by another one.
    EXPECT_FALSE(launch->Change(manager.Owner(), "Hall"));
    EXPECT_FALSE(hall->Change(manager.Owner(), "Launch"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure 'Launch' can only change state in its update."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure 'Hall' can only change state in its update."));
    EXPECT_EQ(manager.CurrentProcedure(), launch);
  }
  {
    // A fresh capture is needed because the first block already logged the same 'Hall' message,
    // which would satisfy the check below.
    LogCapture log;
    manager.UpdateProcedures(0, 0);
    EXPECT_FALSE(fromEnter) << "OnEnter of the new procedure may not change state";
    EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure 'Hall' can only change state in its update."));
    EXPECT_EQ(manager.CurrentProcedure(), hall);
  }
}

TEST_F(ProcedureTest, UnknownNamesAreRefused) {
  LogCapture log;
  EXPECT_FALSE(manager.StartProcedure("Nowhere"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Can not start procedure 'Nowhere' which is not registered."));
  EXPECT_EQ(manager.CurrentProcedure(), nullptr);

  bool asked = true;
  launch->onUpdate = [&](ProcedureOwner& owner) { asked = launch->Change(owner, "Nowhere"); };
  ASSERT_TRUE(manager.StartProcedure("Launch"));
  manager.UpdateProcedures(0, 0);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure 'Launch' can not change to unknown procedure 'Nowhere'."));
  EXPECT_EQ(manager.CurrentProcedure(), launch);
  EXPECT_FALSE(manager.StartProcedure("Hall")) << "a second start while running is refused";
}

TEST_F(ProcedureTest, VariablesOutliveProcedureChanges) {
  ProcedureOwner& owner = manager.Owner();
  EXPECT_FALSE(owner.HasVariable("NextSceneID"));
  EXPECT_EQ(owner.GetInt("NextSceneID", -1), -1);

  int seenByHall = 0;
  // The value is stored in the owner before the change is asked for, so Hall reads 2 on entering
  // instead of its fallback 0.
  launch->onUpdate = [&](ProcedureOwner& o) {
    o.SetInt("NextSceneID", 2);
    launch->Change(o, "Hall");
  };
  hall->onEnter = [&](ProcedureOwner& o) { seenByHall = o.GetInt("NextSceneID", 0); };
  ASSERT_TRUE(manager.StartProcedure("Launch"));
  manager.UpdateProcedures(0, 0);
  EXPECT_EQ(seenByHall, 2);

  owner.SetInt("NextSceneID", 1);
  EXPECT_EQ(owner.GetInt("NextSceneID"), 1);
  EXPECT_TRUE(owner.RemoveVariable("NextSceneID"));
  EXPECT_FALSE(owner.RemoveVariable("NextSceneID"));
  EXPECT_EQ(owner.GetInt("NextSceneID", 7), 7);
}

TEST_F(ProcedureTest, ShutdownLeavesCurrentThenDestroysAll) {
  ASSERT_TRUE(manager.StartProcedure("Hall"));
  // Drops the init and enter entries so that the comparison covers shutdown alone.
  journal.clear();
  manager.Shutdown();
  // Destruction follows registration order: Launch comes first although Hall was the one running.
  EXPECT_EQ(journal, (std::vector<std::string>{"Hall.leave(shutdown)", "Launch.destroy", "Hall.destroy"}));
  EXPECT_EQ(manager.CurrentProcedure(), nullptr);
  journal.clear();
  // A repeated Shutdown() and a late update must both run no hooks, which leaves the cleared
  // journal empty.
  manager.Shutdown();
  manager.UpdateProcedures(0, 0);
  EXPECT_TRUE(journal.empty());
}

TEST(ProcedureOwnerInit, DropsNullAndDuplicateNames) {
  std::vector<std::string> journal;
  std::vector<std::unique_ptr<Procedure>> list;
  list.push_back(std::make_unique<Scripted>("A", &journal));
  list.push_back(nullptr);
  // A different object with a taken name: the first one stays, so three list entries give one
  // procedure and one init.
  list.push_back(std::make_unique<Scripted>("A", &journal));
  LogCapture log;
  ProcedureOwner owner;
  EXPECT_TRUE(owner.Initialize(std::move(list)));
  EXPECT_EQ(owner.ProcedureCount(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.init"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure 'A' is invalid or already exists."));
  EXPECT_FALSE(owner.Initialize({})) << "initialising twice is refused";
}

TEST(ProcedureFactory, BuildsTheConfiguredListByClassName) {
  std::vector<std::string> journal;
  framework::ProcedureFactory factory;
  ASSERT_TRUE(factory.Register("Game.Launch", [&] { return std::make_unique<Launch>(&journal); }));
  ASSERT_TRUE(factory.Register("Game.Hall", [&] { return std::make_unique<Hall>(&journal); }));

  LogCapture log;
  EXPECT_FALSE(factory.Register("Game.Hall", [&] { return std::make_unique<Hall>(&journal); }));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Procedure class 'Game.Hall' is already registered."));

  // The result follows the requested order, not the registration order, and the unknown name is
  // skipped: three names give two procedures, Hall first.
  auto made = factory.CreateAll({"Game.Hall", "Game.Missing", "Game.Launch"});
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->Name(), "Hall");
  EXPECT_EQ(made[1]->Name(), "Launch");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Can not find procedure class 'Game.Missing'."));
  // Launch was registered first, yet the names come back alphabetically.
  EXPECT_EQ(factory.ClassNames(), (std::vector<std::string>{"Game.Hall", "Game.Launch"}));
}

}  // namespace
