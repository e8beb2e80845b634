#pragma once
// Fixture of the form tests: the forms' real layouts from the built asset tree, opened through
// UIExtension into the game's four UI groups, over the real framework pieces they use (setting
// store on a temporary folder, event pool, base service, resource loader, the English
// dictionary, silent sound service with the game's groups, the ad component with a scripted
// phone) and the built config tables, all wired into GameEntry; an engine runtime with the tween
// engine in its frame, and the main font. No procedures and no scenes: the tests play the
// procedures' part by firing the events.
//
// Every form request is recorded with its user data (OpenUIFormSuccess and OpenUIFormFailure
// alike), so a test sees that the settlement was asked for with `true` even where that form's
// layout does not exist yet. Data singletons are released before and after every test.

#include "engine/ComponentRegistry.h"
#include "engine/JavaBridge.h"
#include "engine/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "framework/BaseService.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/audio/SoundService.h"
#include "framework/events/EventPool.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/config/Tables.h"
#include "game/config/TableBuffer.h"
#include "game/data/BattleData.h"
#include "game/data/OnlineData.h"
#include "game/data/RankData.h"
#include "game/data/SoundData.h"
#include "game/data/UserData.h"
#include "game/entry/AdComponent.h"
#include "game/entry/Engine.h"
#include "game/entry/GameEntry.h"
#include "game/entry/XmlLocalizationHelper.h"
#include "game/ui/FormComponents.h"
#include "game/ui/Toast.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UIGroupHelper.h"
#include "tween/RuntimeHook.h"
#include "tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace formtest {

namespace fs = std::filesystem;

inline fs::path BuiltAssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return fs::current_path() / "assets";
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The phone's ad class: readiness as the test says; records which ads were shown.
class FakePhoneAds final : public engine::JavaClassImplementation {
 public:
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
};

// A form the game asked for: its layout asset and the user data it was opened with.
struct FormRequest {
  std::string asset;
  std::any userData;
  bool opened;
};

class FormTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() / ("trevo_forms_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ReleaseSingletons();
    Trevo::ClearRecentToasts();

    Trevo::Engine::Attach(&runtime);
    tween::TweenEngine::Attach(&tweens);
    tween::AddFrameHook(runtime, tweens);
    ASSERT_TRUE(engine::ui::RegisterUiComponents(registry));
    ASSERT_TRUE(Trevo::RegisterFormComponents(registry));

    fw = std::make_unique<framework::Framework>();
    fw->Register(std::make_unique<framework::BaseService>());
    fw->Register(std::make_unique<framework::SettingStore>(dir / "settings.json")).Load();
    pool = &fw->Register(std::make_unique<framework::EventPool>());
    loader = &fw->Register(std::make_unique<framework::ResourceLoader>(BuiltAssetRoot()));
    auto& localization =
        fw->Register(std::make_unique<framework::LocalizationManager>(*loader, framework::Language::English));
    const auto dictionary = ReadBytes(BuiltAssetRoot() / "Assets/GM/Localization/English/Dictionaries/Default.xml");
    ASSERT_TRUE(Trevo::XmlLocalizationHelper::ParseData(
        localization, std::string_view(reinterpret_cast<const char*>(dictionary.data()), dictionary.size()), nullptr));
    auto& sound = fw->Register(std::make_unique<framework::SoundService>(*loader, framework::MakeAudioBackend(true)));
    sound.AddSoundGroup("Music", false, false, 1.0F, 1);
    sound.AddSoundGroup("Sound", false, false, 1.0F, 8);
    sound.AddSoundGroup("UISound", false, false, 1.0F, 4);
    ui = &fw->Register(std::make_unique<framework::UIManager>(*loader, *pool, runtime, registry));
    ui->SetUIGroupHelperFactory(Trevo::UIGroupHelper::Make);
    for (const auto& [name, depth] : {std::pair{"Main", 0}, {"Popup", 1}, {"Top", 2}, {"Tip", 3}})
      ASSERT_TRUE(ui->AddUIGroup(name, depth));
    fw->Register(std::make_unique<Trevo::AdComponent>());
    Trevo::GameEntry::AttachFramework(fw.get());
    Trevo::GameEntry::InitBuiltinComponents();
    Trevo::GameEntry::InitAdComponents();
    tables = std::make_shared<const Trevo::Tables>([](const std::string& file) {
      return Trevo::Config::TableBuffer(ReadBytes(BuiltAssetRoot() / "Assets/GM/GenerateDatas/bytes" / (file + ".bytes")));
    });
    Trevo::GameEntry::ConfigTablesLoadSucceed(tables);
    phone = std::make_shared<FakePhoneAds>();
    engine::JavaBridge::RegisterClass("com.quarn.advertisement.GameClientApi", phone);

    const fs::path font = BuiltAssetRoot() / "Assets/GM/Fonts/MainFont.ttf";
    ASSERT_TRUE(Trevo::UIFormBase::SetMainFont(std::make_shared<framework::FontAsset>(font.string(), ReadBytes(font))));

    pool->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId, this, "Opened",
                    [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                      const auto& opened = static_cast<const framework::OpenUIFormSuccessEventArgs&>(e);
                      const framework::UIForm* record = opened.Logic != nullptr ? opened.Logic->Form() : nullptr;
                      requests.push_back({record != nullptr ? record->UIFormAssetName() : "", opened.UserData, true});
                    });
    pool->Subscribe(framework::OpenUIFormFailureEventArgs::EventId, this, "Failed",
                    [this](const framework::EventPool::Sender&, const framework::GameEventArgs& e) {
                      const auto& failed = static_cast<const framework::OpenUIFormFailureEventArgs&>(e);
                      requests.push_back({failed.UIFormAssetName, failed.UserData, false});
                    });
  }

  // As the game shuts down: the framework first (the form manager's scene with it), then the
  // runtime, then the registry.
  void TearDown() override {
    if (fw) fw->Shutdown();
    runtime.Clear();
    Trevo::GameEntry::Reset();
    fw.reset();
    engine::JavaBridge::UnregisterClass("com.quarn.advertisement.GameClientApi");
    engine::JavaBridge::ClearMessages();
    tweens.KillAll();
    tween::TweenEngine::Attach(nullptr);
    Trevo::Engine::Attach(nullptr);
    Trevo::UIFormBase::ResetMainFont();
    ReleaseSingletons();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  static void ReleaseSingletons() {
    Trevo::UserData::Release();
    Trevo::BattleData::Release();
    Trevo::SoundData::Release();
    Trevo::AdUtility::Release();
    Trevo::AdData::Release();
    Trevo::OnlineData::Release();
    Trevo::RankData::Release();
  }

  // One frame in the game's order: framework steps (loads answer, events delivered), the form
  // updates, then scene updates, routines and tweens.
  void Frame(float seconds = kFrame) {
    runtime.BeginFrame(seconds);
    fw->Update(seconds, seconds);
    ui->UpdateForms(seconds, seconds);
    runtime.RunSceneUpdates();
    runtime.RunFixedSteps();
    runtime.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames covering `seconds` of game time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Opens the form of `id` and runs frames until it is open (its layout arrives a frame later).
  template <typename Form>
  Form& Open(Trevo::UIFormId id, std::any userData = {}) {
    Trevo::UIExtension::OpenUIForm(id, std::move(userData));
    for (int i = 0; i < 5 && !Trevo::UIExtension::HasUIForm(id); ++i) Frame();
    auto* form = dynamic_cast<Form*>(Trevo::UIExtension::GetUIForm(id));
    EXPECT_NE(form, nullptr) << "form " << static_cast<int>(id) << " did not open";
    return *form;
  }

  // The requests for the layout of `formName` ("SettleForm") so far.
  std::vector<FormRequest> RequestsFor(const std::string& formName) const {
    std::vector<FormRequest> out;
    for (const FormRequest& r : requests)
      if (r.asset == "Assets/GM/UI/UIForms/" + formName + ".prefab") out.push_back(r);
    return out;
  }

  // Counts the events of `id` delivered from now on.
  int* CountEvents(int id) {
    counts.push_back(std::make_unique<int>(0));
    int* n = counts.back().get();
    pool->Subscribe(id, n, "Count", [n](const framework::EventPool::Sender&, const framework::GameEventArgs&) { ++*n; });
    return n;
  }

  fs::path dir;
  engine::Runtime runtime;
  tween::TweenEngine tweens;
  engine::ComponentRegistry registry;
  std::unique_ptr<framework::Framework> fw;
  framework::EventPool* pool = nullptr;
  framework::ResourceLoader* loader = nullptr;
  framework::UIManager* ui = nullptr;
  std::shared_ptr<const Trevo::Tables> tables;
  std::shared_ptr<FakePhoneAds> phone;
  std::vector<FormRequest> requests;
  std::vector<std::unique_ptr<int>> counts;
};

}  // namespace formtest
