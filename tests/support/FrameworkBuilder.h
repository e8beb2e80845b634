#pragma once
// The wiring the game's component and form tests share: the framework pieces a test asks for,
// registered in the order it asks (the order they step in), then handed to GameEntry; config
// tables from the built asset tree with some replaced by the test's own CSV; a temporary folder
// of the test's own; the simulated phone's ad class; the data singletons released; one frame in
// the game's order. Each fixture keeps only what is its own.
//
//   fw = FrameworkBuilder().Base().Settings(dir / "settings.json").Events().Loader(dir).Sounds().Ads()
//            .Attach(tables);

#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/ui/UIManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/config/TableBuffer.h"
#include "game/config/TableCompiler.h"
#include "game/config/Tables.h"
#include "game/config/TableSchema.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/entry/AdComponent.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace trevo_test {

namespace fs = std::filesystem;

// The asset tree the build made (TREVO_ASSET_ROOT, else ./assets).
inline fs::path BuiltAssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return fs::current_path() / "assets";
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const fs::path& path) {
  const auto bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// An empty folder for one test, "trevo_<tag>_<pid>_<n>" under the system's temporary folder.
inline fs::path FreshTempDir(std::string_view tag) {
  static std::atomic<int> counter{0};
  const fs::path dir = fs::temp_directory_path() /
                       ("trevo_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline void RemoveTempDir(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A table the test writes itself: its binary file name ("cfg_levelitem"), its record type
// ("Level") and its CSV text.
struct TestTable {
  const char* binaryFile;
  const char* recordType;
  const char* csv;
};

// The config tables of the built asset tree, with `replaced` compiled from the test's CSV in
// place of theirs; nullptr with `error` set when a table can not be read or compiled.
inline std::shared_ptr<const Trevo::Tables> BuiltTables(std::initializer_list<TestTable> replaced, std::string& error) {
  try {
    std::map<std::string, std::vector<uint8_t>> own;
    for (const TestTable& table : replaced)
      own[table.binaryFile] = Trevo::Config::CompileTable(*Trevo::Config::FindTableSchema(table.recordType), table.csv,
                                                          std::string(table.recordType) + ".csv")
                                  .bytes;
    return std::make_shared<const Trevo::Tables>([own = std::move(own)](const std::string& file) {
      if (auto it = own.find(file); it != own.end()) return Trevo::Config::TableBuffer(it->second);
      const fs::path path = BuiltAssetRoot() / "Assets/GM/GenerateDatas/bytes" / (file + ".bytes");
      if (!fs::is_regular_file(path)) throw std::runtime_error("no table file " + path.string());
      return Trevo::Config::TableBuffer(ReadBytes(path));
    });
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

// The phone's ad class: interstitials and rewarded ads ready or not, as the test says; counts
// the ones shown.
class FakePhoneAds final : public engine::JavaClassImplementation {
 public:
  static constexpr const char* kClassName = "com.quarn.advertisement.GameClientApi";

  bool interReady = true;
  bool rewardReady = true;
  int interShows = 0;
  int rewardShows = 0;
  std::optional<engine::JavaResult> CallStatic(std::string_view method, const engine::JavaArgs&) override {
    if (method == "isInterReady") return engine::JavaResult{interReady};
    if (method == "isRewardReady") return engine::JavaResult{rewardReady};
    if (method == "showInter") ++interShows;
    if (method == "showReward") ++rewardShows;
    return engine::JavaResult{};
  }

  // A fake registered as the phone's class; Unregister() takes it back (the tests' TearDown).
  static std::shared_ptr<FakePhoneAds> Register() {
    auto phone = std::make_shared<FakePhoneAds>();
    engine::JavaBridge::RegisterClass(kClassName, phone);
    return phone;
  }
  static void Unregister() {
    engine::JavaBridge::UnregisterClass(kClassName);
    engine::JavaBridge::ClearMessages();
  }
};

// Every data singleton of the game, so that the next test starts from a fresh player.
inline void ReleaseGameSingletons() {
  Trevo::UserData::Release();
  Trevo::BattleData::Release();
  Trevo::SoundData::Release();
  Trevo::AdUtility::Release();
  Trevo::AdData::Release();
  Trevo::OnlineData::Release();
  Trevo::RankData::Release();
}

// One frame in the game's order: the framework steps (loads answer, events delivered), the open
// forms' updates (with a form manager), the scene's updates, routines and timers, the fixed steps
// with physics and contacts, then destruction.
inline void RunFrame(engine::Runtime& runtime, framework::Framework& fw, float seconds,
                     framework::UIManager* ui = nullptr) {
  runtime.BeginFrame(seconds);
  fw.Update(seconds, seconds);
  if (ui != nullptr) ui->UpdateForms(seconds, seconds);
  runtime.RunSceneUpdates();
  runtime.RunFixedSteps();
  runtime.EndFrame();
}

// Undoes a component test's wiring as the game ends: the scenes go first, GameEntry and the
// engine let go, the framework shuts down; then the data singletons and the test's folder.
inline void TearDownWorld(engine::Runtime& runtime, std::unique_ptr<framework::Framework>& fw, const fs::path& dir) {
  runtime.Clear();
  Trevo::GameEntry::Reset();
  Trevo::Engine::Attach(nullptr);
  if (fw) fw->Shutdown();
  fw.reset();
  ReleaseGameSingletons();
  RemoveTempDir(dir);
}

class FrameworkBuilder {
 public:
  FrameworkBuilder() : _fw(std::make_unique<framework::Framework>()) {}

  FrameworkBuilder& Base() {
    _fw->Register(std::make_unique<framework::BaseService>());
    return *this;
  }
  // The setting store on `file`, loaded.
  FrameworkBuilder& Settings(const fs::path& file) {
    _fw->Register(std::make_unique<framework::SettingStore>(file)).Load();
    return *this;
  }
  FrameworkBuilder& Events() {
    _pool = &_fw->Register(std::make_unique<framework::EventPool>());
    return *this;
  }
  // The resource loader over `root`.
  FrameworkBuilder& Loader(const fs::path& root) {
    _loader = &_fw->Register(std::make_unique<framework::ResourceLoader>(root));
    return *this;
  }
  // Needs Loader(); the dictionary is the test's to fill (Localization()).
  FrameworkBuilder& Localization(framework::Language language = framework::Language::English) {
    _localization = &_fw->Register(std::make_unique<framework::LocalizationManager>(LoaderRef(), language));
    return *this;
  }
  // The sound service without a device, with the game's three groups. Needs Loader(): sounds are
  // looked for under its root, and a failed play is logged naming its asset.
  FrameworkBuilder& Sounds() {
    auto& sound = _fw->Register(std::make_unique<framework::SoundService>(LoaderRef(), framework::MakeAudioBackend(true)));
    sound.AddSoundGroup("Music", false, false, 1.0F, 1);
    sound.AddSoundGroup("Sound", false, false, 1.0F, 8);
    sound.AddSoundGroup("UISound", false, false, 1.0F, 4);
    return *this;
  }
  // The ad component; Attach() then starts the game's ad components too.
  FrameworkBuilder& Ads() {
    _fw->Register(std::make_unique<Trevo::AdComponent>());
    _ads = true;
    return *this;
  }
  // Any other piece, in its turn (the UI form manager, ...).
  template <typename T>
  T& Add(std::unique_ptr<T> component) {
    return _fw->Register(std::move(component));
  }

  framework::EventPool& Pool() const { return *Required(_pool, "Events()"); }
  framework::ResourceLoader& LoaderRef() const { return *Required(_loader, "Loader()"); }
  framework::LocalizationManager& LocalizationRef() const { return *Required(_localization, "Localization()"); }

  // Hands the framework to GameEntry with its built-in components (and the ad components after
  // Ads()), then the tables. The builder is spent.
  std::unique_ptr<framework::Framework> Attach(std::shared_ptr<const Trevo::Tables> tables) {
    Trevo::GameEntry::AttachFramework(_fw.get());
    Trevo::GameEntry::InitBuiltinComponents();
    if (_ads) Trevo::GameEntry::InitAdComponents();
    Trevo::GameEntry::ConfigTablesLoadSucceed(std::move(tables));
    return std::move(_fw);
  }

 private:
  template <typename T>
  static T* Required(T* piece, const char* step) {
    if (piece == nullptr) throw std::logic_error(std::string("the test's framework needs ") + step + " first");
    return piece;
  }

  std::unique_ptr<framework::Framework> _fw;
  framework::EventPool* _pool = nullptr;
  framework::ResourceLoader* _loader = nullptr;
  framework::LocalizationManager* _localization = nullptr;
  bool _ads = false;
};

}  // namespace trevo_test
