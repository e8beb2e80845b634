#pragma once
// Fixture of the player-data tests: a real setting store on a fresh temporary folder, an event
// pool, a localization manager (with "Common.You"), the design tables read from the built asset
// tree, all wired into GameEntry, and an engine runtime attached to Trevo::Engine. Every data
// singleton is released before and after each test.

#include "engine/core/Runtime.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/Tables.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "support/FrameworkBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace datatest {

namespace fs = std::filesystem;

inline fs::path AssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  if (const char* bin = std::getenv("TREVO_BINARY_DIR")) return fs::path(bin) / "assets";
  return {};
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline fs::path TableFile(const std::string& name) {
  return AssetRoot() / "Assets/GM/GenerateDatas/bytes" / (name + ".bytes");
}

// Tables from the generated files, with any file of `replaced` taken from memory instead.
// nullptr (and `error` set) when a file is missing or does not decode.
inline std::shared_ptr<const Trevo::Tables> MakeTables(const std::map<std::string, std::vector<uint8_t>>& replaced,
                                                       std::string& error) {
  try {
    return std::make_shared<const Trevo::Tables>([&](const std::string& file) {
      if (auto it = replaced.find(file); it != replaced.end()) return Trevo::Config::TableBuffer(it->second);
      const fs::path path = TableFile(file);
      if (!fs::is_regular_file(path)) throw std::runtime_error("no table file " + path.string());
      return Trevo::Config::TableBuffer(ReadBytes(path));
    });
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// The design tables, read once per test program.
inline std::shared_ptr<const Trevo::Tables> DesignTables(std::string& error) {
  static std::string s_error;
  static const std::shared_ptr<const Trevo::Tables> s_tables = MakeTables({}, s_error);
  error = s_error;
  return s_tables;
}

inline void ReleaseDataSingletons() {
  trevo_test::ReleaseGameSingletons();
  Trevo::GAEventUtility::Release();
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int s_counter = 0;
    _dir = fs::temp_directory_path() /
           ("trevo-data-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter));
    fs::remove_all(_dir);
    fs::create_directories(_dir);

    std::string error;
    tables = DesignTables(error);
    ASSERT_NE(tables, nullptr) << "design tables unavailable (build the asset tree first): " << error;

    Attach(MakeFramework(SettingsFile()));
    Trevo::GameEntry::ConfigTablesLoadSucceed(tables);
    Trevo::Engine::Attach(&runtime);
    ReleaseDataSingletons();
  }

  void TearDown() override {
    ReleaseDataSingletons();
    Trevo::GAEventUtility::SetLogFile({});
    Trevo::GameEntry::Reset();
    Trevo::Engine::Attach(nullptr);
    // The store saves on shutdown: shut down before the folder goes.
    if (fw) fw->Shutdown();
    fw.reset();
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }

  fs::path SettingsFile() const { return _dir / "settings.json"; }
  const fs::path& Dir() const { return _dir; }

  // A framework holding a store over `file`, an event pool, a resource loader and a localization
  // manager that knows "Common.You".
  std::unique_ptr<framework::Framework> MakeFramework(const fs::path& file) {
    auto made = std::make_unique<framework::Framework>();
    made->Register(std::make_unique<framework::SettingStore>(file)).Load();
    made->Register(std::make_unique<framework::EventPool>());
    auto& loader = made->Register(std::make_unique<framework::ResourceLoader>(AssetRoot()));
    auto& loc = made->Register(std::make_unique<framework::LocalizationManager>(loader, framework::Language::English));
    loc.AddRawString("Common.You", "You");
    return made;
  }

  // Makes `next` the game's framework (the old one, if any, is shut down first) and fills the slots.
  void Attach(std::unique_ptr<framework::Framework> next) {
    Trevo::GameEntry::AttachFramework(nullptr);
    if (fw) fw->Shutdown();
    fw = std::move(next);
    Trevo::GameEntry::AttachFramework(fw.get());
    Trevo::GameEntry::InitBuiltinComponents();
    store = Trevo::GameEntry::Setting();
    pool = Trevo::GameEntry::Event();
  }

  // Counts OnUpdateMoneyEventArgs deliveries (and checks their sender is the boxed event id).
  void CountMoneyEvents() {
    pool->Subscribe(Trevo::OnUpdateMoneyEventArgs::EventId, this, "CountMoney",
                    [this](const framework::EventPool::Sender& sender, const framework::GameEventArgs&) {
                      ++moneyEvents;
                      const int* id = std::any_cast<int>(&sender);
                      if (id == nullptr || *id != Trevo::OnUpdateMoneyEventArgs::EventId) ++badSenders;
                    });
  }
  void DeliverEvents() { pool->Update(0.0f, 0.0f); }

  std::unique_ptr<framework::Framework> fw;
  framework::SettingStore* store = nullptr;
  framework::EventPool* pool = nullptr;
  std::shared_ptr<const Trevo::Tables> tables;
  engine::Runtime runtime;
  int moneyEvents = 0;
  int badSenders = 0;

 private:
  fs::path _dir;
};

}  // namespace datatest
