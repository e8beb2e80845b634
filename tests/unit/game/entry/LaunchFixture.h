#pragma once
// Real framework services on a throw-away folder, attached to GameEntry the way the launch
// scene does it: base service, setting store, resource loader, localization manager and the
// sound service (silent backend) with the game's three sound groups.

#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/Framework.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "game/audio/SoundExtension.h"
#include "game/entry/GameEntry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

namespace launchtest {

// The asset tree the build assembles (CTest sets TREVO_ASSET_ROOT).
inline std::filesystem::path BuiltAssetRoot() {
  if (const char* root = std::getenv("TREVO_ASSET_ROOT")) return root;
  return std::filesystem::current_path() / "assets";
}

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("trevo_launch_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Assets");
  }

  void TearDown() override {
    Trevo::SoundExtension::StopMusic();
    Trevo::GameEntry::Reset();
    fw.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Creates the services with `device` as the device's language and fills GameEntry's slots.
  // The resource loader reads from `assetRoot`, by default this test's own folder.
  void Boot(framework::Language device, std::filesystem::path assetRoot = {}) {
    fw = std::make_unique<framework::Framework>();
    base = &fw->Register(std::make_unique<framework::BaseService>());
    store = &fw->Register(std::make_unique<framework::SettingStore>(SettingsFile()));
    store->Load();
    loader = &fw->Register(
        std::make_unique<framework::ResourceLoader>(assetRoot.empty() ? dir : std::move(assetRoot)));
    localization = &fw->Register(std::make_unique<framework::LocalizationManager>(*loader, device));
    sound = &fw->Register(std::make_unique<framework::SoundService>(*loader, framework::MakeAudioBackend(true)));
    sound->AddSoundGroup("Music", false, false, 1.0F, 1);
    sound->AddSoundGroup("Sound", false, false, 1.0F, 8);
    sound->AddSoundGroup("UISound", false, false, 1.0F, 4);
    Trevo::GameEntry::AttachFramework(fw.get());
    Trevo::GameEntry::InitBuiltinComponents();
  }

  std::filesystem::path SettingsFile() const { return dir / "save" / "settings.json"; }

  // The store as the next launch would read it from its file, once this store's writer has
  // finished what it was handed.
  std::unique_ptr<framework::SettingStore> Reloaded() const {
    if (store != nullptr) store->WaitForWriter();
    auto again = std::make_unique<framework::SettingStore>(SettingsFile());
    again->Load();
    return again;
  }

  // Writes `bytes` to the asset `name` under this test's folder.
  void WriteAsset(const std::string& name, std::string_view bytes) const {
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path dir;
  std::unique_ptr<framework::Framework> fw;
  framework::BaseService* base = nullptr;
  framework::SettingStore* store = nullptr;
  framework::ResourceLoader* loader = nullptr;
  framework::LocalizationManager* localization = nullptr;
  framework::SoundService* sound = nullptr;
};

}  // namespace launchtest
