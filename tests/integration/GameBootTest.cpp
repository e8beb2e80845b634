// Start-up of the whole game: the launch configuration, GameEntry's registry, the frame order,
// the table load and its failure, game speed, and the save at the end of a frame.
#include "GameFixture.h"

#include "engine/core/Runtime.h"
#include "framework/BaseService.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/config/TableComponent.h"
#include "game/config/Tables.h"
#include "game/data/UserData.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameProcedures.h"
#include "game/entry/ProcedureBase.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using trevo_test::GameFixture;
using Trevo::GameEntry;

// A procedure that starts the table load the way the preload procedure does and remembers what
// it saw on the first update on which the load was complete.
class ProbeProcedure : public Trevo::ProcedureBase {
 public:
  static inline int updatesUntilLoaded = 0;
  static inline bool tablesPublishedWhenLoaded = false;
  static inline bool sawLoaded = false;

  std::string_view Name() const override { return "ProbeProcedure"; }
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner&) override {
    updatesUntilLoaded = 0;
    sawLoaded = false;
    tablesPublishedWhenLoaded = false;
    GameEntry::Table()->LoadConfigs();
  }
  void OnUpdate(framework::ProcedureOwner&, float, float) override {
    if (sawLoaded) return;
    ++updatesUntilLoaded;
    if (GameEntry::Table()->TablesLoaded()) {
      sawLoaded = true;
      tablesPublishedWhenLoaded = GameEntry::ConfigTables() != nullptr;
    }
  }
};

class GameBootTest : public GameFixture {
 protected:
  static void SetUpTestSuite() {
    Trevo::GameProcedureFactory().Register<ProbeProcedure>("ProbeProcedure");
  }

  // Rewrites the launch configuration to run the probe procedure as the entrance.
  void UseProbeEntrance() {
    std::ifstream in(assets / "Assets/GM/Launch/Launch.json");
    nlohmann::json launch = nlohmann::json::parse(in);
    launch["procedures"] = {"ProbeProcedure"};
    launch["entrance"] = "ProbeProcedure";
    WriteAsset("Assets/GM/Launch/Launch.json", launch.dump());
  }
};

TEST_F(GameBootTest, FirstFrameFillsTheRegistryFromTheLaunchConfiguration) {
  Boot();
  EXPECT_EQ(GameEntry::Event(), nullptr) << "slots are filled when the entry first runs, not at boot";
  Frames(1);
  EXPECT_NE(GameEntry::Base(), nullptr);
  EXPECT_NE(GameEntry::Entity(), nullptr);
  EXPECT_NE(GameEntry::Event(), nullptr);
  EXPECT_NE(GameEntry::Localization(), nullptr);
  EXPECT_NE(GameEntry::Procedure(), nullptr);
  EXPECT_NE(GameEntry::Resource(), nullptr);
  EXPECT_NE(GameEntry::Scene(), nullptr);
  EXPECT_NE(GameEntry::Setting(), nullptr);
  EXPECT_NE(GameEntry::Sound(), nullptr);
  EXPECT_NE(GameEntry::Table(), nullptr);
  // Services the launch configuration does not create stay empty, without a message.
  for (auto* unused : {GameEntry::Config(), GameEntry::DataNode(), GameEntry::DataTable(), GameEntry::Debugger(),
                       GameEntry::Download(), GameEntry::FileSystem(), GameEntry::Network(), GameEntry::WebRequest()})
    EXPECT_EQ(unused, nullptr);
  EXPECT_EQ(GameEntry::ConfigTables(), nullptr) << "the tables are read at preload, not at start-up";
  EXPECT_EQ(game->Dump()["procedure"], "ProcedureLaunch") << "the entrance is entered at the end of the first frame";
}

TEST_F(GameBootTest, TablesArePublishedBeforeTheProcedureSeesTheLoadDone) {
  UseProbeEntrance();
  Boot();
  Frames(10);
  ASSERT_TRUE(ProbeProcedure::sawLoaded);
  EXPECT_TRUE(ProbeProcedure::tablesPublishedWhenLoaded);
  EXPECT_GE(ProbeProcedure::updatesUntilLoaded, 1) << "asset answers come on a later frame";
  ASSERT_NE(GameEntry::ConfigTables(), nullptr);
  EXPECT_EQ(GameEntry::ConfigTables()->LevelItem().DataList().size(), 48u);
  EXPECT_EQ(game->Dump()["procedure"], "ProbeProcedure");
  EXPECT_FALSE(game->QuitRequested());
}

TEST_F(GameBootTest, BrokenTableFileStopsTheGameNamingTheFile) {
  UseProbeEntrance();
  WriteAsset("Assets/GM/GenerateDatas/bytes/cfg_levelitem.bytes", std::string("\x05\x01\x1e", 3));
  framework::LogCapture log;
  Boot();
  Frames(10);
  EXPECT_TRUE(game->QuitRequested());
  EXPECT_EQ(game->ExitCode(), 1);
  EXPECT_NE(game->FatalMessage().find("cfg_levelitem"), std::string::npos) << game->FatalMessage();
  EXPECT_EQ(GameEntry::ConfigTables(), nullptr);
  EXPECT_GE(log.Count(framework::LogLevel::Error, "cfg_levelitem"), 1);
}

TEST_F(GameBootTest, BrokenLaunchConfigurationIsRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {R"({"procedures": []})", "no 'components' list"},
      {R"({"components": ["Base", "Teleporter"]})", "unknown component 'Teleporter'"},
      {R"({"components": ["Localization", "Resource"]})", "needs 'Resource'"},
      {R"({"components": [42]})", "not a name"},
      {R"({"components": ["Base", "Base"]})", "'Base' twice"},
      // Wrong types and values out of range are refused, never thrown or allocated.
      {R"({"components": "Base"})", "expected a list of names"},
      {R"({"components": [], "soundGroups": [1]})", "soundGroups #0: expected an object"},
      {R"({"components": [], "soundGroups": [{"name": "Music", "volume": "loud"}]})", "key 'volume'"},
      {R"({"components": [], "soundGroups": [{"name": "Music", "volume": 2}]})", "from 0 to 1"},
      {R"({"components": [], "soundGroups": [{"name": "Music", "agents": 2000000000}]})", "key 'agents': expected 1 to 64"},
      {R"({"components": [], "soundGroups": [{"agents": 2}]})", "key 'name' is missing"},
      {R"({"components": [], "entrance": 5})", "key 'entrance': expected a string"},
      {R"({"components": [], "procedures": ["ProbeProcedure"], "entrance": "Elsewhere"})", "not one of the 'procedures'"},
      {R"({"components": ["Base", "Event", "Resource", "Scene", "TableComponent"], "procedures": ["NoSuchProcedure"]})",
       "unknown procedure 'NoSuchProcedure'"},
      // Without these the game could load neither its tables nor a scene.
      {R"({"components": ["Base", "Event", "Resource", "Scene"]})", "'TableComponent' is missing"},
      {R"({"components": ["Base", "Event", "Resource", "TableComponent"]})", "'Scene' is missing"},
  };
  for (const Case& c : cases) {
    WriteAsset("Assets/GM/Launch/Launch.json", c.text);
    app::Game g(Options());
    std::string error;
    EXPECT_FALSE(g.Boot(&error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(GameBootTest, AWriteIsOnDiskAtTheEndOfTheFrame) {
  Boot();
  Frames(1);
  GameEntry::Setting()->SetInt("Battle.Level", 5);
  Frames(1);
  // The frame handed the write to the store's writer thread; a moment later it is on disk.
  GameEntry::Setting()->WaitForWriter();
  // A new store over the same file is what the next launch would read after a kill.
  framework::SettingStore reopened(saves / "settings.json");
  ASSERT_TRUE(reopened.Load());
  EXPECT_EQ(reopened.GetInt("Battle.Level"), 5);
}

TEST_F(GameBootTest, APurchaseSurvivesAKillAndBackgroundSavesAtOnce) {
  Boot();
  Frames(1);
  Trevo::UserData& player = Trevo::UserData::Instance();
  player.AssetCoinChange(500);
  Frames(1);
  // The purchase of chariot 2 for 300 coins, in one frame.
  player.AssetCoinChange(-300);
  player.SetMallItemState(2, Trevo::EMallState::UNLOCKED);
  player.SetUsingChariotID(2);
  Frames(1);
  GameEntry::Setting()->WaitForWriter();

  // Killed here: nothing of the game runs any more. The next launch reads the file.
  auto relaunched = [&] {
    auto store = std::make_unique<framework::SettingStore>(saves / "settings.json");
    EXPECT_TRUE(store->Load());
    return store;
  };
  auto after = relaunched();
  EXPECT_EQ(after->GetInt("Battle.AssCoinCurrent", -1), 200);
  EXPECT_EQ(after->GetInt("Battle.AssCoinTotal", -1), 500);
  EXPECT_EQ(after->GetInt("MallItemState_2", -1), 1);
  EXPECT_EQ(after->GetInt("Mall.UsingChariotID", -1), 2);

  // Going to the background (or losing focus) saves without waiting for the frame's end.
  player.SetLevel(7);
  game->OnBackground();
  EXPECT_EQ(relaunched()->GetInt("Battle.Level", -1), 7);
}

TEST_F(GameBootTest, ASaveThatKeepsFailingIsRetriedSparinglyAndQuitStillTries) {
  // The save folder is a plain file: no save can succeed.
  std::filesystem::create_directories(base);
  std::ofstream(base / "blocker") << "x";
  app::LaunchOptions options = Options();
  options.saveDir = (base / "blocker" / "saves").string();
  framework::LogCapture log;
  Boot(options);
  // These frames run far faster than real time: each one lets the writer finish, as a real
  // frame's 16 ms would.
  const auto framesWithDisk = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      GameEntry::Setting()->WaitForWriter();
    }
  };
  framesWithDisk(2);  // the launch writes the sound settings back; the write fails
  GameEntry::Setting()->SetInt("Battle.Level", 3);
  framesWithDisk(120);  // two seconds
  const auto failures = [&] { return log.Count(framework::LogLevel::Error, "Can not save settings"); };
  EXPECT_EQ(failures(), 1) << "the failure is reported once, not once a frame or once a write";
  framesWithDisk(240);  // past five seconds since the failure
  EXPECT_EQ(failures(), 2) << "one retry after the wait";
  log.Clear();
  game->Shutdown();
  EXPECT_GE(log.Count(framework::LogLevel::Error, "Can not save settings"), 1) << "quitting tries again";
}

TEST_F(GameBootTest, GameSpeedZeroStopsGameTimeButNotFrames) {
  Boot();
  Frames(6);
  const double before = game->Runtime().GetTime().GameTime();
  GameEntry::Base()->PauseGame();
  Frames(30);
  EXPECT_DOUBLE_EQ(game->Runtime().GetTime().GameTime(), before);
  EXPECT_EQ(game->FrameCount(), 36);
  GameEntry::Base()->ResumeGame();
  Frames(2);
  EXPECT_GT(game->Runtime().GetTime().GameTime(), before);
}

}  // namespace

// Without --seed every launch draws other random numbers, and the seed it logs repeats the run
// when given back as --seed.
namespace {
TEST_F(GameBootTest, ALaunchWithoutASeedTakesOneFromTheClockAndLogsIt) {
  struct Run {
    std::uint32_t first = 0;
    std::string seed;
  };
  auto launch = [this](std::optional<std::uint32_t> seed) {
    framework::LogCapture log;
    app::LaunchOptions options = Options();
    options.seedGiven = seed.has_value();
    options.seed = seed.value_or(0);
    Run run;
    run.first = Boot(options).Runtime().GetRandom().NextU32();
    for (const auto& e : log.Entries())
      if (e.level == framework::LogLevel::Debug && e.message.rfind("Random seed ", 0) == 0)
        run.seed = e.message.substr(12, e.message.find(' ', 12) - 12);
    EndGame();
    return run;
  };
  const Run a = launch(std::nullopt);
  const Run b = launch(std::nullopt);
  ASSERT_FALSE(a.seed.empty()) << "the seed is logged";
  EXPECT_NE(a.seed, b.seed);
  EXPECT_NE(a.first, b.first) << "two launches, two games";
  const Run again = launch(static_cast<std::uint32_t>(std::stoul(a.seed)));
  EXPECT_EQ(again.first, a.first) << "--seed with the logged seed repeats the run";
  EXPECT_TRUE(again.seed.empty()) << "a given seed is not announced";
}
}  // namespace
