// The UI form manager: the order of hooks for opening, closing and a pause-covered form above
// others, the per-frame update walk, the instance cache, loading failures and closing while
// loading. Layouts are real layout files read through the resource loader from a throw-away
// asset tree; the form logic records every hook it gets.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "framework/events/EventPool.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "unit/framework/resources/AssetTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Forms are built from layouts by the manager, so a test can't hand them a vector; they reach the
// running fixture's log through this pointer. It is set in SetUp and null outside a test, and a
// null pointer makes Log drop the record.
std::vector<std::string>* g_log = nullptr;

// Records "<name>.<Hook>" for every hook, with the depth for OnDepthChanged.
class RecordingForm : public engine::Cloneable<RecordingForm, framework::UIFormLogic> {
 public:
  using Cloneable::Cloneable;
  // Reads the tag from the component's own JSON object, so each layout file decides the prefix of
  // its form's records. A layout without a tag gives "form", and the read never reports a failure.
  bool ReadFields(const nlohmann::json& fields, engine::LoadContext&, std::string&) {
    tag = fields.value("tag", std::string("form"));
    return true;
  }
  // In the hooks that forward to UIFormLogic the record is written before the base runs, so a hook
  // set off from inside the base would be listed after its cause.
  void OnInit(const std::any& u) override { Log("OnInit"); UIFormLogic::OnInit(u); }
  void OnRecycle() override { Log("OnRecycle"); }
  void OnOpen(const std::any& u) override { Log("OnOpen"); UIFormLogic::OnOpen(u); }
  void OnClose(bool s, const std::any& u) override { Log("OnClose"); UIFormLogic::OnClose(s, u); }
  void OnPause() override { Log("OnPause"); UIFormLogic::OnPause(); }
  void OnResume() override { Log("OnResume"); UIFormLogic::OnResume(); }
  void OnCover() override { Log("OnCover"); }
  void OnReveal() override { Log("OnReveal"); }
  void OnUpdate(float, float) override { Log("OnUpdate"); }
  // The numbers are the group's depth, as given to AddUIGroup, and the form's place in that group
  // counted from 1 at the bottom: "(0,2)" is the second form in "Main", "(1,1)" the first in
  // "Popup".
  void OnDepthChanged(int group, int depth) override {
    Log("OnDepthChanged(" + std::to_string(group) + "," + std::to_string(depth) + ")");
  }
  std::string tag;

 private:
  void Log(const std::string& hook) {
    if (g_log != nullptr) g_log->push_back(tag + "." + hook);
  }
};

// Splices the tag in three places. For "a" the result is {"name": "Form_a", "roots": [{"name":
// "a", "components": [{"type": "RecordingForm", "tag": "a"}]}]}. The type must equal the name
// registered in SetUp, and the tag is not escaped, so a quote in it would break the JSON.
std::string Layout(const std::string& tag) {
  return R"({"name": "Form_)" + tag + R"(", "roots": [{"name": ")" + tag +
         R"(", "components": [{"type": "RecordingForm", "tag": ")" + tag + R"("}]}]})";
}

class UIManagerTest : public ::testing::Test {
 protected:
  // Besides the three good layouts it writes two bad ones that fail at different stages: "broken"
  // can't be parsed, while "nologic" is valid JSON whose root carries no form logic.
  void SetUp() override {
    g_log = &log;
    registry.RegisterType<RecordingForm>("RecordingForm");
    for (const char* tag : {"a", "b", "c"}) tree.Write(std::string("Assets/UI/") + tag + ".prefab", Layout(tag));
    tree.Write("Assets/UI/broken.prefab", "{ not json");
    tree.Write("Assets/UI/nologic.prefab", R"({"name": "x", "roots": [{"name": "x"}]})");
    loader = std::make_unique<framework::ResourceLoader>(tree.Root());
    ui = std::make_unique<framework::UIManager>(*loader, events, runtime, registry);
    ui->AddUIGroup("Main", 0);
    ui->AddUIGroup("Popup", 1);
    events.Subscribe(framework::OpenUIFormFailureEventArgs::EventId, this, "failure",
                     [this](const framework::EventPool::Sender&, const framework::GameEventArgs&) { ++failures; });
  }
  // The manager goes first, while the log is still alive to take any hook its destruction runs.
  // Only then is the pointer cleared, before the vector it points to is destroyed with the
  // fixture.
  void TearDown() override {
    ui.reset();
    g_log = nullptr;
  }
  // One frame of what the app does for forms: answers of the loader, events, the form updates.
  void Frame() {
    // The loader comes before the form updates, so a form whose layout arrives in this frame also
    // gets its first OnUpdate in it. The expected lists below end in OnUpdate for that reason.
    loader->Update(0.016f, 0.016f);
    events.Update(0.016f, 0.016f);
    ui->UpdateForms(0.016f, 0.016f);
  }
  int Open(const std::string& tag, const std::string& group = "Main", bool pauseCovered = false) {
    return ui->OpenUIForm("Assets/UI/" + tag + ".prefab", group, 50, pauseCovered);
  }
  // Hands over the records and leaves the log empty, so each expectation covers only the hooks
  // since the last Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  restest::AssetTree tree;
  std::vector<std::string> log;
  engine::ComponentRegistry registry;
  engine::Runtime runtime;
  framework::EventPool events;
  std::unique_ptr<framework::ResourceLoader> loader;
  // Declared after the objects it is built from, so it is destroyed before them.
  std::unique_ptr<framework::UIManager> ui;
  int failures = 0;
};

using Hooks = std::vector<std::string>;

TEST_F(UIManagerTest, OpeningRunsInitOpenThenTheGroupRefreshAndLaterUpdates) {
  const int a = Open("a");
  EXPECT_GT(a, 0);
  EXPECT_TRUE(ui->IsLoadingUIForm(a));
  EXPECT_TRUE(Take().empty()) << "the layout is read on a later frame";
  Frame();
  // The refresh of the group treats a new form like one that has just come free: it gets its
  // depth, then OnResume and OnReveal, though nothing ever lay over it.
  EXPECT_EQ(Take(), (Hooks{"a.OnInit", "a.OnOpen", "a.OnDepthChanged(0,1)", "a.OnResume", "a.OnReveal", "a.OnUpdate"}));
  ASSERT_TRUE(ui->HasUIForm(a));
  EXPECT_TRUE(ui->GetUIForm(a)->Logic().Visible());

  // A second form on top: it is revealed, the one below covered; both updated, top first.
  const int b = Open("b");
  Frame();
  // The refresh walks from the top down, so b's hooks precede a's. Here a is covered but not
  // paused, because b was opened without pauseCovered, and therefore it still updates.
  EXPECT_EQ(Take(), (Hooks{"b.OnInit", "b.OnOpen", "b.OnDepthChanged(0,2)", "b.OnResume", "b.OnReveal",
                           "a.OnDepthChanged(0,1)", "a.OnCover", "b.OnUpdate", "a.OnUpdate"}));
  // Closing the top one reveals the one below.
  ui->CloseUIForm(b);
  // No frame is run: closing and the refresh both finish inside CloseUIForm. The closing form is
  // covered and paused before OnClose, and a gets OnReveal without OnResume, since it was never
  // paused.
  EXPECT_EQ(Take(), (Hooks{"b.OnCover", "b.OnPause", "b.OnClose", "a.OnDepthChanged(0,1)", "a.OnReveal"}));
  EXPECT_FALSE(ui->HasUIForm(b));
}

TEST_F(UIManagerTest, APauseCoveredFormStopsTheFormsBelowUntilItCloses) {
  Open("a");
  Frame();
  Open("b");
  Frame();
  Take();
  const int c = Open("c", "Main", /*pauseCovered=*/true);
  Frame();
  // Hooks mark changes of state, not the state itself: a was already covered by b, so it gets only
  // OnPause, while b gets both OnCover and OnPause.
  EXPECT_EQ(Take(), (Hooks{"c.OnInit", "c.OnOpen", "c.OnDepthChanged(0,3)", "c.OnResume", "c.OnReveal",
                           "b.OnDepthChanged(0,2)", "b.OnCover", "b.OnPause", "a.OnDepthChanged(0,1)", "a.OnPause",
                           "c.OnUpdate"}))
      << "below a pausing form: covered and paused, and no updates";
  EXPECT_FALSE(ui->GetUIForm("Assets/UI/a.prefab")->Logic().Visible()) << "a paused form is hidden";
  ui->CloseUIForm(c);
  // The reverse of the refresh above. With c gone both forms resume, but only b is revealed,
  // because a still lies under b.
  EXPECT_EQ(Take(), (Hooks{"c.OnCover", "c.OnPause", "c.OnClose", "b.OnDepthChanged(0,2)", "b.OnResume", "b.OnReveal",
                           "a.OnDepthChanged(0,1)", "a.OnResume"}));
  Frame();
  EXPECT_EQ(Take(), (Hooks{"b.OnUpdate", "a.OnUpdate"}));
}

TEST_F(UIManagerTest, AClosedInstanceIsReusedWithoutASecondInit) {
  const int first = Open("a");
  Frame();
  // Kept as a raw pointer across the close, which works because the manager holds on to the closed
  // instance; the later comparison needs the same address.
  engine::Node* instance = &ui->GetUIForm(first)->Handle();
  ui->CloseUIForm(first);
  EXPECT_FALSE(instance->ActiveSelf()) << "a closed form is hidden";
  Take();
  const int second = Open("a");
  EXPECT_NE(second, first) << "every opening has a new serial id";
  EXPECT_EQ(Take(), (Hooks{"a.OnOpen", "a.OnDepthChanged(0,1)", "a.OnResume", "a.OnReveal"}))
      << "a cached instance opens inside the call, without OnInit";
  EXPECT_EQ(&ui->GetUIForm(second)->Handle(), instance);
  // Two open at once need two instances; the second is made from the kept layout at once.
  const int third = Open("a");
  EXPECT_TRUE(ui->HasUIForm(third));
  EXPECT_NE(&ui->GetUIForm(third)->Handle(), instance);
}

TEST_F(UIManagerTest, GroupsKeepTheirOwnStacksAndDepths) {
  Open("a", "Main");
  Open("b", "Popup");
  Frame();
  const auto hooks = Take();
  // Searched for rather than compared as a whole list, so the test does not fix the order between
  // groups. On one shared stack b would have had depth 2 and not 1.
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "b.OnDepthChanged(1,1)"), hooks.end());
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "a.OnReveal"), hooks.end()) << "a form in another group covers nothing";
}

TEST_F(UIManagerTest, BadLayoutsAndClosingWhileLoadingOpenNothing) {
  // Three ways to fail: text that can't be parsed, a layout without form logic, and a file that
  // does not exist. The fourth request has a good layout but is closed before it arrives, so it
  // must open nothing and must not count as a failure.
  const int broken = Open("broken");
  const int noLogic = Open("nologic");
  const int missing = Open("missing");
  const int closed = Open("a");
  ui->CloseUIForm(closed);
  EXPECT_FALSE(ui->IsLoadingUIForm(closed));
  Frame();
  // The second frame shows that nothing turns up late, neither a hook nor another failure event.
  Frame();
  EXPECT_TRUE(Take().empty());
  for (int id : {broken, noLogic, missing, closed}) EXPECT_FALSE(ui->HasUIForm(id)) << id;
  EXPECT_EQ(failures, 3) << "each unreadable layout fires the failure event once";
  // An unknown group is refused in the call itself with id 0, which can't be mistaken for an
  // opened form, whose id is positive.
  EXPECT_EQ(ui->OpenUIForm("Assets/UI/a.prefab", "NoSuchGroup", 50, false), 0);
}

// One form is still open and the other is closed but kept in the cache, so Shutdown has to deal
// with both kinds: a is closed first, and both instances are recycled.
TEST_F(UIManagerTest, ShutdownClosesEveryFormAndRecyclesEveryInstance) {
  Open("a");
  Frame();
  const int b = Open("b");
  Frame();
  ui->CloseUIForm(b);
  Take();
  ui->Shutdown();
  const auto hooks = Take();
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "a.OnClose"), hooks.end());
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "a.OnRecycle") + std::count(hooks.begin(), hooks.end(), "b.OnRecycle"), 2);
}

}  // namespace
