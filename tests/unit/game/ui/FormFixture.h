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

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/UiComponents.h"
#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/ui/UIEvents.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/ads/AdData.h"
#include "game/ads/AdUtility.h"
#include "game/config/TableBuffer.h"
#include "game/config/Tables.h"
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
#include "support/FrameworkBuilder.h"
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

using trevo_test::BuiltAssetRoot;
using trevo_test::FakePhoneAds;
using trevo_test::ReadBytes;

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
    dir = trevo_test::FreshTempDir("forms");
    trevo_test::ReleaseGameSingletons();
    Trevo::ClearRecentToasts();

    Trevo::Engine::Attach(&runtime);
    tween::TweenEngine::Attach(&tweens);
    tween::AddFrameHook(runtime, tweens);
    ASSERT_TRUE(engine::ui::RegisterUiComponents(registry));
    ASSERT_TRUE(Trevo::RegisterFormComponents(registry));

    trevo_test::FrameworkBuilder wiring;
    wiring.Base().Settings(dir / "settings.json").Events().Loader(BuiltAssetRoot()).Localization();
    const auto dictionary = ReadBytes(BuiltAssetRoot() / "Assets/GM/Localization/English/Dictionaries/Default.xml");
    ASSERT_TRUE(Trevo::XmlLocalizationHelper::ParseData(
        wiring.LocalizationRef(),
        std::string_view(reinterpret_cast<const char*>(dictionary.data()), dictionary.size()), nullptr));
    wiring.Sounds();
    pool = &wiring.Pool();
    loader = &wiring.LoaderRef();
    ui = &wiring.Add(std::make_unique<framework::UIManager>(*loader, *pool, runtime, registry));
    ui->SetUIGroupHelperFactory(Trevo::UIGroupHelper::Make);
    for (const auto& [name, depth] : {std::pair{"Main", 0}, {"Popup", 1}, {"Top", 2}, {"Tip", 3}})
      ASSERT_TRUE(ui->AddUIGroup(name, depth));
    wiring.Ads();
    std::string error;
    tables = trevo_test::BuiltTables({}, error);
    ASSERT_NE(tables, nullptr) << error;
    fw = wiring.Attach(tables);
    phone = FakePhoneAds::Register();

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
    FakePhoneAds::Unregister();
    tweens.KillAll();
    tween::TweenEngine::Attach(nullptr);
    Trevo::Engine::Attach(nullptr);
    Trevo::UIFormBase::ResetMainFont();
    trevo_test::ReleaseGameSingletons();
    trevo_test::RemoveTempDir(dir);
  }

  // One frame in the game's order: framework steps (loads answer, events delivered), the form
  // updates, then scene updates, routines and tweens.
  void Frame(float seconds = kFrame) { trevo_test::RunFrame(runtime, *fw, seconds, ui); }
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
