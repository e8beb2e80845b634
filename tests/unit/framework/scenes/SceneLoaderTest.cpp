// The scene loader against a real resource loader, event pool and engine runtime, over a small
// asset tree written by the test.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "framework/events/EventPool.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/scenes/SceneLoader.h"
#include "support/FatalCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Remembers every scene event in delivery order as "Kind:detail".
struct Recorder {
  // Both vectors grow in the same handler call, so index i in seen and in userData belong to the
  // same event.
  std::vector<std::string> seen;
  std::vector<void*> userData;
};

// Fixture that puts a real scene loader on a throwaway asset tree. Tests write files, make
// requests, then run Frame a few times. Results are read as strings from the recorder and as state
// from the loader and the runtime.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random number gives each test its own folder, so tests running side by side do not see
    // each other's assets.
    root = fs::temp_directory_path() / ("trevo-scenes-" + std::to_string(rd()));
    fs::create_directories(root / "Assets/GM/Scenes");
    resources = std::make_unique<framework::ResourceLoader>(root);
    // The loader is built on the dereferenced resource loader, so resources has to exist first.
    loader = std::make_unique<framework::SceneLoader>(*resources, events, runtime, registry);
    using namespace framework;
    // Each handler turns its event into one string with a fixed prefix, which lets tests compare
    // whole sequences or just look at the start of an entry.
    Subscribe<LoadSceneSuccessEventArgs>([](const LoadSceneSuccessEventArgs& e) { return "Success:" + e.SceneAssetName; });
    Subscribe<LoadSceneFailureEventArgs>([](const LoadSceneFailureEventArgs& e) { return "Failure:" + e.ErrorMessage; });
    Subscribe<LoadSceneUpdateEventArgs>([](const LoadSceneUpdateEventArgs& e) {
      // The cast truncates, so adding 0.5 rounds to the nearest percent: 1/3 becomes 33.8 and
      // gives 33, while 2/3 becomes 67.2 and gives 67.
      return "Progress:" + std::to_string(static_cast<int>(e.Progress * 100 + 0.5f));
    });
    Subscribe<LoadSceneDependencyAssetEventArgs>([](const LoadSceneDependencyAssetEventArgs& e) {
      return "Dependency:" + e.DependencyAssetName + ":" + std::to_string(e.LoadedCount) + "/" + std::to_string(e.TotalCount);
    });
    Subscribe<UnloadSceneSuccessEventArgs>([](const UnloadSceneSuccessEventArgs& e) { return "Unloaded:" + e.SceneAssetName; });
  }
  void TearDown() override {
    // The scene loader goes first, while the recorder, the event pool and the asset folder still
    // exist.
    loader.reset();
    // With an error code remove_all reports a failure through ec instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Args must be named by the caller because it appears only in the body, while Describe is
  // deduced from the lambda.
  template <typename Args, typename Describe>
  void Subscribe(Describe describe) {
    events.Subscribe(Args::EventId, &recorder, typeid(Args).name(),
                     [this, describe](const std::any&, const framework::GameEventArgs& e) {
                       // The pool hands over the base type. The downcast holds because the handler
                       // is registered under the EventId of that same Args type.
                       const auto& args = static_cast<const Args&>(e);
                       recorder.seen.push_back(describe(args));
                       recorder.userData.push_back(args.UserData);
                     });
  }

  void Write(const std::string& name, const std::string& text) {
    // An output stream does not create folders, so the parents are made first. The stream is a
    // temporary and closes at the end of the next statement, so the file is complete when Write
    // returns.
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << text;
  }

  // One frame of the framework: the loader answers, then the pool delivers.
  void Frame() {
    resources->Update(0.016f, 0.016f);
    events.Update(0.016f, 0.016f);
  }

  fs::path root;
  engine::Runtime runtime;
  engine::ComponentRegistry registry;
  framework::EventPool events;
  std::unique_ptr<framework::ResourceLoader> resources;
  // Members are destroyed in reverse order, so even without TearDown this would go before the
  // resources, pool, registry and runtime it was built on.
  std::unique_ptr<framework::SceneLoader> loader;
  Recorder recorder;
  int caller = 0;  // the requester whose address is the user data
};

TEST_F(SceneLoaderTest, LoadsTreeAndDependenciesThenJoinsTheRuntime) {
  Write("Assets/GM/dep/a.txt", "a");
  Write("Assets/GM/dep/b.txt", "b");
  Write("Assets/GM/Scenes/Hall.scene", R"({"name": "Hall", "dependencies": ["Assets/GM/dep/a.txt", "Assets/GM/dep/b.txt"],
      "roots": [{"name": "Background", "children": [{"name": "Variant0"}]}]})");

  loader->LoadScene("Assets/GM/Scenes/Hall.scene", 0, &caller);
  EXPECT_TRUE(loader->SceneIsLoading("Assets/GM/Scenes/Hall.scene"));
  EXPECT_TRUE(recorder.seen.empty()) << "nothing may be answered inside the request";
  // The scene and its two dependencies are three parts, hence the expected steps of 33, 67 and 100
  // percent. Four frames leave one to spare.
  for (int i = 0; i < 4; ++i) Frame();

  const std::vector<std::string> expected{
      "Progress:33", "Dependency:Assets/GM/dep/a.txt:1/2", "Progress:67",
      "Dependency:Assets/GM/dep/b.txt:2/2", "Progress:100", "Success:Assets/GM/Scenes/Hall.scene"};
  EXPECT_EQ(recorder.seen, expected);
  // The address is only compared, which shows that every event carries the requester's own pointer
  // back unchanged.
  for (void* u : recorder.userData) EXPECT_EQ(u, &caller);
  ASSERT_TRUE(loader->SceneIsLoaded("Assets/GM/Scenes/Hall.scene"));
  // The runtime knows the scene by the "name" in its JSON, while the loader is asked by asset
  // path.
  engine::Scene* scene = runtime.FindScene("Hall");
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->Find("Background/Variant0"), nullptr);
  // A dependency is looked up under the scene that brought it in, so the call needs both asset
  // names.
  EXPECT_NE(loader->GetSceneAsset("Assets/GM/Scenes/Hall.scene", "Assets/GM/dep/b.txt"), nullptr);
  EXPECT_EQ(loader->GetLoadedSceneAssetNames(), std::vector<std::string>{"Assets/GM/Scenes/Hall.scene"});

  // Clearing the record leaves only the events of the unload for the comparison below.
  recorder.seen.clear();
  loader->UnloadScene("Assets/GM/Scenes/Hall.scene", &caller);
  Frame();
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"Unloaded:Assets/GM/Scenes/Hall.scene"});
  EXPECT_EQ(runtime.FindScene("Hall"), nullptr);
  EXPECT_TRUE(loader->GetLoadedSceneAssetNames().empty());
}

// Every way a scene file can be unreadable: a failure event, nothing loaded, and one fatal report
// naming the scene and the reason (the game stops instead of waiting for a scene that never comes).
TEST_F(SceneLoaderTest, FailuresArriveAsEventsAndLeaveNothingLoaded) {
  Write("Assets/GM/Scenes/Broken.scene", "{ not json");
  Write("Assets/GM/Scenes/Empty.scene", "");
  // The text stops in the middle of a key, as a half-written file would.
  Write("Assets/GM/Scenes/Truncated.scene", R"({"name": "T", "roots": [{"name": "A", "chil)");
  // The path exists but is a folder, so a check for existence alone would let it through.
  fs::create_directories(root / "Assets/GM/Scenes/Folder.scene");
  // This file is valid JSON. It fails because the fixture registers no component type of that
  // name.
  Write("Assets/GM/Scenes/Unknown.scene", R"({"name": "U", "roots": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  // The scene file itself is fine here, and the message has to name the missing dependency.
  Write("Assets/GM/Scenes/MissingDep.scene", R"({"name": "M", "dependencies": ["Assets/GM/none.png"], "roots": []})");
  // The fragment must appear both in the fatal message and in the failure event.
  struct Case {
    const char* asset;
    const char* fragment;
  } cases[] = {
      {"Assets/GM/Scenes/Absent.scene", "does not exist"},
      {"Assets/GM/Scenes/Broken.scene", "can not be read"},
      {"Assets/GM/Scenes/Empty.scene", "not valid JSON"},
      {"Assets/GM/Scenes/Truncated.scene", "not valid JSON"},
      {"Assets/GM/Scenes/Folder.scene", "not a file"},
      {"Assets/GM/Scenes/Unknown.scene", "NoSuchThing"},
      {"Assets/GM/Scenes/MissingDep.scene", "Assets/GM/none.png"},
      {"../outside.scene", "outside the asset root"},
  };
  // All cases share one loader and runtime, so anything a failed load left behind would show in a
  // later case or in the final scene count.
  for (const Case& c : cases) {
    recorder.seen.clear();
    // A new capture in each round starts the count of fatal messages at zero.
    trevo_test::FatalCapture fatal;
    loader->LoadScene(c.asset, 0, &caller);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(fatal.messages.size(), 1u) << c.asset;
    EXPECT_NE(fatal.messages[0].find(c.asset), std::string::npos) << fatal.messages[0];
    EXPECT_NE(fatal.messages[0].find(c.fragment), std::string::npos) << fatal.messages[0];
    ASSERT_FALSE(recorder.seen.empty()) << c.asset;
    // Calling rfind with position 0 matches only at the start of the string, so it serves as a
    // prefix test.
    for (const auto& s : recorder.seen) EXPECT_EQ(s.rfind("Success:", 0), std::string::npos) << c.asset;
    EXPECT_EQ(std::count_if(recorder.seen.begin(), recorder.seen.end(), [](const std::string& s) { return s.rfind("Failure:", 0) == 0; }), 1) << c.asset;
    // Progress or dependency events may come before the failure, but nothing may follow it.
    EXPECT_EQ(recorder.seen.back().rfind("Failure:", 0), 0u) << c.asset;
    EXPECT_NE(recorder.seen.back().find(c.fragment), std::string::npos) << c.asset << " -> " << recorder.seen.back();
    EXPECT_FALSE(loader->SceneIsLoaded(c.asset));
    EXPECT_FALSE(loader->SceneIsLoading(c.asset));
  }
  EXPECT_EQ(runtime.SceneCount(), 0u);
}

TEST_F(SceneLoaderTest, TemplateDependenciesBecomeTheScenesTemplates) {
  // "Coin" is both the file's stem and the name of its root, so the lookup below does not tell
  // which of them is the key.
  Write("Assets/GM/Prefabs/Coin.prefab", R"({"roots": [{"name": "Coin", "children": [{"name": "Shine"}]}]})");
  Write("Assets/GM/Scenes/Battle.scene", R"({"name": "Battle", "dependencies": ["Assets/GM/Prefabs/Coin.prefab"],
      "roots": [{"name": "Pool"}]})");
  loader->LoadScene("Assets/GM/Scenes/Battle.scene", 0, &caller);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(recorder.seen.back(), "Success:Assets/GM/Scenes/Battle.scene");
  engine::Scene* scene = runtime.FindScene("Battle");
  ASSERT_NE(scene, nullptr);
  auto* templates = scene->GetService<framework::SceneTemplates>();
  ASSERT_NE(templates, nullptr);
  const engine::Node* coin = templates->Library().Get("Coin");
  ASSERT_NE(coin, nullptr);
  // The template is const and stays in the library. Finding the child in the copy shows that the
  // whole subtree was cloned.
  engine::Node& copy = scene->Instantiate(*coin);
  EXPECT_EQ(copy.Name(), "Coin");
  EXPECT_NE(copy.Find("Shine"), nullptr);

  // A broken template fails the whole scene.
  recorder.seen.clear();
  // Capturing starts only here, so the single message expected below belongs to the broken
  // template.
  trevo_test::FatalCapture fatal;
  Write("Assets/GM/Prefabs/Bad.prefab", "[1, 2");
  Write("Assets/GM/Scenes/Hall.scene", R"({"name": "Hall", "dependencies": ["Assets/GM/Prefabs/Bad.prefab"], "roots": []})");
  loader->LoadScene("Assets/GM/Scenes/Hall.scene", 0, &caller);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(recorder.seen.empty());
  EXPECT_NE(recorder.seen.back().find("Bad.prefab"), std::string::npos) << recorder.seen.back();
  // The check goes by name because Battle was never unloaded, so a count of zero scenes would be
  // the wrong test.
  EXPECT_EQ(runtime.FindScene("Hall"), nullptr);
  ASSERT_EQ(fatal.messages.size(), 1u);
  EXPECT_NE(fatal.messages[0].find("Bad.prefab"), std::string::npos) << fatal.messages[0];
}

TEST_F(SceneLoaderTest, SecondRequestForTheSameSceneFails) {
  Write("Assets/GM/Scenes/Battle.scene", R"({"name": "Battle", "roots": [{"name": "Wall"}]})");
  trevo_test::FatalCapture fatal;
  loader->LoadScene("Assets/GM/Scenes/Battle.scene", 0, &caller);
  // No frame has run since the first request, so that one is still loading when the second
  // arrives.
  loader->LoadScene("Assets/GM/Scenes/Battle.scene", 0, &caller);
  for (int i = 0; i < 2; ++i) Frame();
  // Three events in all: the refusal of the second request comes first and the success of the
  // first request comes last.
  ASSERT_EQ(recorder.seen.size(), 3u);
  EXPECT_NE(recorder.seen[0].find("already being loaded"), std::string::npos);
  EXPECT_EQ(recorder.seen.back(), "Success:Assets/GM/Scenes/Battle.scene");
  EXPECT_EQ(runtime.SceneCount(), 1u);
  EXPECT_TRUE(fatal.messages.empty()) << "asking twice is the caller's mistake; the scene it has stays";
}

TEST_F(SceneLoaderTest, AnswersAfterShutdownAreIgnored) {
  Write("Assets/GM/Scenes/Hall.scene", R"({"name": "Hall", "roots": []})");
  loader->LoadScene("Assets/GM/Scenes/Hall.scene", 0, &caller);
  // The request is still unanswered at this point. The frame that follows gives the resource
  // loader its chance to answer a scene loader that has already shut down.
  loader->Shutdown();
  Frame();
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(runtime.SceneCount(), 0u);
}

}  // namespace
