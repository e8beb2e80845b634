/*
 * Runs a ResourceLoader against real files in a temporary asset root, from queued request to
 * delivered answer. LoadAsset() only queues and a later Update() answers, so tests load, update
 * and then inspect what the callbacks recorded. Record() builds callbacks that append one Outcome
 * per answer, which keeps the order of delivery visible. The cases cover priorities, names that
 * leave the root, failure statuses, pixel layout, the cache, the manifest check at startup and
 * shutdown. Fatal errors go to a replaceable sink, which a test must put back before its local
 * variables go away.
 */
#include "framework/FatalError.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"

#include "AssetTree.h"

#include <gtest/gtest.h>

#include <functional>

#include <optional>
#include <string>
#include <vector>

namespace {

using framework::LoadResourceStatus;
using framework::LogLevel;
using framework::ResourceLoader;

// A success has an asset and no status; a failure has a null asset with a status and a message.
// The user data is recorded either way.
struct Outcome {
  std::string name;
  std::shared_ptr<framework::Asset> asset;
  std::optional<LoadResourceStatus> status;
  std::string message;
  void* userData = nullptr;
};

// Loads one asset and records how it was answered.
framework::LoadAssetCallbacks Record(std::vector<Outcome>& into) {
  framework::LoadAssetCallbacks callbacks;
  // The vector is captured by reference, so it must still be alive whenever Update() delivers an
  // answer.
  callbacks.success = [&into](const std::string& name, std::shared_ptr<framework::Asset> asset, float seconds,
                              void* userData) {
    EXPECT_GE(seconds, 0.0F);
    into.push_back({name, std::move(asset), std::nullopt, {}, userData});
  };
  callbacks.failure = [&into](const std::string& name, LoadResourceStatus status, const std::string& message,
                              void* userData) { into.push_back({name, nullptr, status, message, userData}); };
  return callbacks;
}

class ResourceLoaderTest : public ::testing::Test {
 protected:
  // The tree must come before the loader: members are initialised in declaration order and the
  // loader's initialiser calls tree.Root(). In reverse, the loader is gone before the folder is
  // deleted.
  restest::AssetTree tree;
  ResourceLoader loader{tree.Root()};
  std::vector<Outcome> answers;
};

TEST_F(ResourceLoaderTest, AnswersComeFromALaterUpdateNeverFromLoadAsset) {
  tree.Write("Assets/GM/a.txt", "hello");
  // Only the address matters: it has to come back unchanged with the success and with the failure.
  int marker = 0;
  loader.LoadAsset("Assets/GM/a.txt", 0, Record(answers), &marker);
  loader.LoadAsset("Assets/GM/missing.txt", 0, Record(answers), &marker);
  EXPECT_TRUE(answers.empty()) << "LoadAsset must only queue";

  loader.Update(0.016F, 0.016F);
  ASSERT_EQ(answers.size(), 2U);
  ASSERT_NE(answers[0].asset, nullptr);
  EXPECT_EQ(answers[0].userData, &marker);
  // The cast gives null for any other asset type, so this checks the kind of asset as well as its
  // content.
  const auto* text = dynamic_cast<const framework::TextAsset*>(answers[0].asset.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "hello");
  EXPECT_EQ(answers[1].status, LoadResourceStatus::NotExist);
  EXPECT_EQ(answers[1].userData, &marker);

  // A load asked for from inside a callback waits for the next Update.
  answers.clear();
  bool nestedAnswered = false;
  framework::LoadAssetCallbacks outer;
  outer.success = [&](const std::string&, std::shared_ptr<framework::Asset>, float, void*) {
    framework::LoadAssetCallbacks inner;
    inner.success = [&](const std::string&, std::shared_ptr<framework::Asset>, float, void*) { nestedAnswered = true; };
    // This runs while the outer Update() is still answering. Even priority 100 must not pull the
    // request into that same pass.
    loader.LoadAsset("Assets/GM/a.txt", 100, inner);
  };
  loader.LoadAsset("Assets/GM/a.txt", 0, outer);
  loader.Update(0.016F, 0.016F);
  EXPECT_FALSE(nestedAnswered);
  loader.Update(0.016F, 0.016F);
  EXPECT_TRUE(nestedAnswered);
}

TEST_F(ResourceLoaderTest, AnswersHigherPriorityFirstAndEqualPrioritiesInRequestOrder) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, int>> requests;
    std::vector<std::string> expected;
  };
  // Sorting has to be stable. In "ties among others", b and d share 100 and come first in request
  // order, then a and c at 20.
  const std::vector<Case> cases = {
      {"mixed", {{"a", 0}, {"b", 100}, {"c", 50}}, {"b", "c", "a"}},
      {"equal keeps order", {{"a", 30}, {"b", 30}, {"c", 30}}, {"a", "b", "c"}},
      {"ties among others", {{"a", 20}, {"b", 100}, {"c", 20}, {"d", 100}}, {"b", "d", "a", "c"}},
      {"negative", {{"a", -5}, {"b", 0}, {"c", -1}}, {"b", "c", "a"}},
  };
  for (const auto& name : {"a", "b", "c", "d"}) tree.Write(std::string("Assets/") + name + ".txt", name);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    answers.clear();
    for (const auto& [name, priority] : c.requests) loader.LoadAsset("Assets/" + name + ".txt", priority, Record(answers));
    loader.Update(0, 0);
    std::vector<std::string> order;
    // "Assets/" is 7 characters long, so position 7 is the letter of the file: "Assets/b.txt"
    // gives "b".
    for (const auto& a : answers) order.push_back(a.name.substr(7, 1));
    EXPECT_EQ(order, c.expected);
  }
}

TEST_F(ResourceLoaderTest, NamesThatLeaveTheAssetRootAreLoadFailures) {
  // A sibling folder whose path begins with the root's own path as text, so a plain string-prefix
  // comparison would take it for a folder inside the root.
  const auto outside = tree.Root().parent_path() / (tree.Root().filename().string() + "_outside");
  std::filesystem::create_directories(outside);
  {
    std::ofstream(outside / "secret.txt") << "secret";
  }
  // With this file in place, "Assets/../Assets/x.txt" points at something that exists, so its
  // refusal comes from the name and not from a missing file.
  tree.Write("Assets/x.txt", "inside");
  std::filesystem::create_directory_symlink(outside, tree.Root() / "Assets" / "link");

  // The explicit length 17 keeps the embedded NUL: 12 characters, the NUL, then ".png". Without it
  // the string would end after "Assets/x.txt" and be a valid name.
  const std::vector<std::string> names = {
      "../x.txt",
      "/etc/passwd",
      "Assets/../../x.txt",
      "Assets/../Assets/x.txt",  // stays inside, but ".." is never accepted
      "Assets/link/secret.txt",  // a symlink that points out of the root
      "Assets\\x.txt",
      std::string("Assets/x.txt\0.png", 17),
  };
  framework::LogCapture log;
  for (const auto& name : names) loader.LoadAsset(name, 0, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), names.size());
  // The requests share priority 0 and are answered in request order, so answers[i] belongs to
  // names[i].
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(answers[i].asset, nullptr);
    EXPECT_EQ(answers[i].status, LoadResourceStatus::NotExist);
    EXPECT_NE(answers[i].message.find("outside the asset root"), std::string::npos) << answers[i].message;
    EXPECT_NE(answers[i].message.find("Asset '"), std::string::npos) << answers[i].message;
    EXPECT_FALSE(loader.HasAsset(names[i]));
  }
  EXPECT_TRUE(log.Entries().empty()) << "failures with a failure callback are not logged";
  // The folder lies beside the root, so the AssetTree destructor does not remove it.
  std::filesystem::remove_all(outside);
}

TEST_F(ResourceLoaderTest, SymlinksThatStayInsideTheRootAreFollowed) {
  tree.Write("Assets/GM/real/a.txt", "via link");
  // The counterpart to the refused link: the target is under the root, so both loading and
  // HasAsset() accept the alias.
  std::filesystem::create_directory_symlink(tree.Root() / "Assets" / "GM" / "real", tree.Root() / "Assets" / "alias");
  loader.LoadAsset("Assets/alias/a.txt", 0, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), 1U);
  ASSERT_NE(answers[0].asset, nullptr) << answers[0].message;
  EXPECT_TRUE(loader.HasAsset("Assets/alias/a.txt"));
}

TEST_F(ResourceLoaderTest, FailuresCarryTheirStatusAndAreLoggedOnlyWithoutAFailureCallback) {
  tree.Write("Assets/data.unknown", "x");
  tree.Write("Assets/broken.png", "this is no png");
  // A directory with a known extension, so the request fails for not being a file and not for its
  // type.
  std::filesystem::create_directories(tree.Root() / "Assets" / "folder.txt");
  struct Case {
    std::string name;
    LoadResourceStatus status;
    std::string fragment;
  };
  // Each entry fails at a different check. "data.unknown" exists but has no known extension, while
  // "broken.png" has a known extension and fails when its bytes are decoded.
  const std::vector<Case> cases = {
      {"Assets/missing.bytes", LoadResourceStatus::NotExist, "does not exist"},
      {"Assets/folder.txt", LoadResourceStatus::NotExist, "not a file"},
      {"Assets/data.unknown", LoadResourceStatus::TypeError, "extension"},
      {"Assets/broken.png", LoadResourceStatus::AssetError, "decode"},
      {"", LoadResourceStatus::NotExist, "empty"},
  };
  for (const auto& c : cases) loader.LoadAsset(c.name, 0, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(answers[i].status, cases[i].status);
    EXPECT_NE(answers[i].message.find(cases[i].fragment), std::string::npos) << answers[i].message;
  }

  // Created after the first batch. Without a failure callback, the error is logged with the asset
  // name and the failure message wrapped into one line.
  framework::LogCapture log;
  framework::LoadAssetCallbacks successOnly;
  bool succeeded = false;
  successOnly.success = [&](const std::string&, std::shared_ptr<framework::Asset>, float, void*) { succeeded = true; };
  loader.LoadAsset("Assets/missing.bytes", 0, successOnly);
  loader.Update(0, 0);
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "Load asset 'Assets/missing.bytes' failure, error message 'Asset 'Assets/missing.bytes' does not "
                      "exist.'."));
}

TEST_F(ResourceLoaderTest, PngIsDecodedToRgbaAndSampledFromTheBottomLeft) {
  // 3 x 2 picture: top row opaque red, bottom row half-transparent blue; 100 * x in green.
  tree.WritePng("Assets/GM/Levels/pic.PNG", 3, 2, [](int x, int y) -> std::uint32_t {
    // Green is 0, 100 or 200 by column, and the shift by 16 puts it in the second byte of
    // 0xRRGGBBAA. Column 2 of the top row becomes 0xFFC800FF.
    const std::uint32_t g = static_cast<std::uint32_t>(x) * 100U;
    return y == 0 ? (0xFF0000FFU | (g << 16U)) : (0x00008080U | (g << 16U));
  });
  loader.LoadAsset("Assets/GM/Levels/pic.PNG", 100, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), 1U);
  const auto* image = dynamic_cast<const framework::ImageAsset*>(answers[0].asset.get());
  ASSERT_NE(image, nullptr) << answers[0].message;
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 2);
  ASSERT_EQ(image->Pixels().size(), 3U * 2U * 4U);
  // The first byte is the red of the first stored pixel: 0xFF in the top row, but 0 if the rows
  // were stored bottom-up.
  EXPECT_EQ(image->Pixels()[0], 0xFF) << "Pixels() starts with the top row";

  const float k = 1.0F / 255.0F;
  // GetPixel() counts y upwards, so y = 0 is the picture's second row, the blue one. Its 0x80
  // bytes become 128/255, about 0.502.
  EXPECT_EQ(image->GetPixel(0, 0), (framework::Rgba{0.0F, 0.0F, 0x80 * k, 0x80 * k})) << "bottom-left";
  EXPECT_EQ(image->GetPixel(2, 0), (framework::Rgba{0.0F, 200 * k, 0x80 * k, 0x80 * k})) << "bottom-right";
  EXPECT_EQ(image->GetPixel(0, 1), (framework::Rgba{1.0F, 0.0F, 0.0F, 1.0F})) << "top-left";
  EXPECT_EQ(image->GetPixel(1, 1), (framework::Rgba{1.0F, 100 * k, 0.0F, 1.0F}));
  // One step past each of the four edges yields a default Rgba; for this 3 x 2 picture, x = 3 and
  // y = 2 are already outside.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}})
    EXPECT_EQ(image->GetPixel(x, y), framework::Rgba{}) << x << "," << y;
}

TEST(AssetKind, FollowsTheExtensionIgnoringCase) {
  using framework::AssetKind;
  // The extension comes from the last path component, so the dot in "folder.png/file" does not
  // make it an image.
  const std::vector<std::pair<std::string, std::optional<AssetKind>>> cases = {
      {"Assets/GM/GenerateDatas/bytes/cfg_sceneitem.bytes", AssetKind::Text},
      {"a.XML", AssetKind::Text},
      {"a.Scene", AssetKind::Text},
      {"a.prefab", AssetKind::Text},
      {"a.json", AssetKind::Text},
      {"level.Png", AssetKind::Image},
      {"MainFont.ttc", AssetKind::Font},
      {"MainFont.OTF", AssetKind::Font},
      {"bgm.mp3", AssetKind::Audio},
      {"click.WAV", AssetKind::Audio},
      {"loop.ogg", AssetKind::Audio},
      {"noextension", std::nullopt},
      {"folder.png/file", std::nullopt},
      {"archive.zip", std::nullopt},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(framework::AssetKindForName(name), kind) << name;
}

TEST_F(ResourceLoaderTest, CacheServesRepeatsUntilUnloadedOrPushedOut) {
  tree.Write("Assets/a.txt", "one");
  tree.Write("Assets/b.txt", "two");
  loader.LoadAsset("Assets/a.txt", 0, Record(answers));
  loader.Update(0, 0);
  // Changing the file on disk makes a second read detectable; getting the same pointer back shows
  // that the cache answered.
  tree.Write("Assets/a.txt", "changed");
  loader.LoadAsset("Assets/a.txt", 0, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers[0].asset, answers[1].asset) << "the cached copy is shared";

  // The first call removes the cached entry and returns true; the second finds nothing left and
  // returns false.
  EXPECT_TRUE(loader.UnloadAsset("Assets/a.txt"));
  EXPECT_FALSE(loader.UnloadAsset("Assets/a.txt"));
  loader.LoadAsset("Assets/a.txt", 0, Record(answers));
  loader.Update(0, 0);
  ASSERT_EQ(answers.size(), 3U);
  // After the unload the file is read again, while the first answer's shared_ptr keeps the old
  // text alive.
  EXPECT_EQ(dynamic_cast<const framework::TextAsset&>(*answers[2].asset).Text(), "changed");
  EXPECT_EQ(dynamic_cast<const framework::TextAsset&>(*answers[0].asset).Text(), "one")
      << "holders keep their copy";

  // Adding the 3 bytes of "two" to the 7 already cached makes 10, which exceeds 8, so the older
  // a.txt is dropped and the new asset stays.
  loader.SetCacheBudget(8);  // room for "changed" (7 bytes) or "two", not both
  loader.LoadAsset("Assets/b.txt", 0, Record(answers));
  loader.Update(0, 0);
  EXPECT_TRUE(loader.IsCached("Assets/b.txt"));
  EXPECT_FALSE(loader.IsCached("Assets/a.txt"));
}

TEST_F(ResourceLoaderTest, InitResourcesCompletesOnTheNextUpdateOnlyWhenTheTreeIsComplete) {
  tree.Write("Assets/a.txt", "x");
  tree.Write("Assets/sub/b.txt", "y");
  // Mixes a CRLF line ending with a blank line. Neither may spoil the check, for instance by
  // looking for a file called "Assets/a.txt\r".
  tree.Write(ResourceLoader::kManifestAsset, "Assets/a.txt\r\nAssets/sub/b.txt\n\n");
  int completed = 0;
  loader.InitResources([&] { ++completed; });
  EXPECT_EQ(completed, 0);
  loader.Update(0, 0);
  // The second update shows that the completion callback runs once and is not repeated.
  loader.Update(0, 0);
  EXPECT_EQ(completed, 1);

  // Each way the tree can be broken stops the game with a message that says what is wrong.
  struct Case {
    const char* what;
    std::function<void(restest::AssetTree&)> damage;
    const char* message;
  };
  // Each case starts from a new tree that holds just an empty Assets folder, which is why "no
  // manifest" needs no damage at all.
  const std::vector<Case> cases = {
      {"no Assets folder", [](restest::AssetTree& t) { std::filesystem::remove_all(t.Root() / "Assets"); },
       "holds no 'Assets' folder"},
      {"no manifest", [](restest::AssetTree&) {}, "can not be read"},
      {"an empty manifest", [](restest::AssetTree& t) { t.Write(ResourceLoader::kManifestAsset, "\n"); }, "is empty"},
      {"listed files missing",
       [](restest::AssetTree& t) {
         // One of the three listed files exists, so the message must count 2 of 3 and name the two
         // that are missing.
         t.Write("Assets/here.txt", "x");
         t.Write(ResourceLoader::kManifestAsset, "Assets/here.txt\nAssets/gone1.png\nAssets/gone2.png\n");
       },
       "2 of 3 files are missing: 'Assets/gone1.png', 'Assets/gone2.png'"},
      {"a listed name outside the root",
       [](restest::AssetTree& t) { t.Write(ResourceLoader::kManifestAsset, "../outside.txt\n"); }, "1 of 1 files are missing"},
  };
  for (const Case& c : cases) {
    restest::AssetTree broken;
    c.damage(broken);
    ResourceLoader bare(broken.Root());
    framework::LogCapture log;
    std::vector<std::string> fatal;
    framework::SetFatalSink([&](const std::string& m) { fatal.push_back(m); });
    bool bareCompleted = false;
    bare.InitResources([&] { bareCompleted = true; });
    // Three updates but one expected message: the fatal error must not be reported again on each
    // later update.
    for (int i = 0; i < 3; ++i) bare.Update(0, 0);
    // The sink refers to the local vector, so it is reset before the assertions. ASSERT_EQ returns
    // from the test on failure and would skip a reset placed after it, leaving a dangling
    // reference.
    framework::SetFatalSink({});
    EXPECT_FALSE(bareCompleted) << c.what;
    ASSERT_EQ(fatal.size(), 1u) << c.what;
    EXPECT_NE(fatal[0].find(c.message), std::string::npos) << c.what << ": " << fatal[0];
  }
}

TEST_F(ResourceLoaderTest, ShutdownDropsPendingRequestsUnanswered) {
  tree.Write("Assets/a.txt", "x");
  loader.LoadAsset("Assets/a.txt", 0, Record(answers));
  EXPECT_EQ(loader.PendingCount(), 1U);
  // Shutdown() empties the queue without calling success or failure, so callers that wait for an
  // answer do not get one.
  loader.Shutdown();
  loader.Update(0, 0);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(loader.PendingCount(), 0U);
}

}  // namespace
