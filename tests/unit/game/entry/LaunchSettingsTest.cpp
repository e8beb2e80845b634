/*
 * Runs the launch steps that choose the language, the resource variant and the sound group
 * settings against the real services of ServicesTest. A test boots the services, may seed the
 * setting store, runs a step, and then checks both the live service and a second store loaded from
 * the same file, so what is in effect and what was saved are verified separately. Saving goes
 * through a writer, so it has to finish before the file is looked at. Table tests that depend on
 * saved settings tear down and boot again for each row.
 */
#include "game/entry/LaunchSettings.h"

#include "framework/audio/SoundGroup.h"
#include "framework/Log.h"

#include "LaunchFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using framework::Language;
using framework::LogLevel;
using Trevo::LaunchSettings;

// Spelled out here, so the seeded rows also check the key itself: if the launch read another one,
// a stored ChineseSimplified on an English device would come out as English.
constexpr const char* kLanguageKey = "Setting.Language";

// Nothing is booted on its own. The service pointers are null until a test calls Boot with the
// device language it needs.
class LaunchSettingsTest : public launchtest::ServicesTest {};

TEST_F(LaunchSettingsTest, FirstLaunchLanguageFollowsTheDeviceAndTheStoredChoice) {
  struct Case {
    const char* label;
    Language device;
    std::optional<std::string> stored;  // "Setting.Language" before the launch
    Language expected;
    std::optional<std::string> storedAfter;  // in the file after the launch
    // Matters only for rows without a stored value, where false means that no settings file may
    // appear.
    bool written;
  };
  // Only English and ChineseSimplified are kept; another language is replaced by English and
  // saved. A stored name that is not recognised counts as absent: "english" leaves the French
  // device to decide, French is replaced, and "English" is written over it. "Klingon" on an
  // English device needs no replacement, so it stays in the file.
  const std::vector<Case> cases = {
      {"unshown device language becomes English", Language::French, std::nullopt, Language::English, "English", true},
      {"simplified Chinese device stays", Language::ChineseSimplified, std::nullopt, Language::ChineseSimplified,
       std::nullopt, false},
      {"English device stays", Language::English, std::nullopt, Language::English, std::nullopt, false},
      {"unknown device language becomes English", Language::Unspecified, std::nullopt, Language::English, "English",
       true},
      {"garbage setting is ignored", Language::English, "Klingon", Language::English, "Klingon", false},
      {"stored choice beats the device", Language::English, "ChineseSimplified", Language::ChineseSimplified,
       "ChineseSimplified", false},
      {"names are case-sensitive", Language::French, "english", Language::English, "English", true},
      {"stored unshown language becomes English", Language::ChineseSimplified, "German", Language::English,
       "English", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Ends the previous row's services and deletes its folder, so its settings.json cannot leak
    // into this row. The folder was made once, in the fixture's constructor, and has to be created
    // again before Boot.
    TearDown();
    std::filesystem::create_directories(dir);
    Boot(c.device);
    if (c.stored) {
      store->SetString(kLanguageKey, *c.stored);
      // Flushed before the step runs, so a dirty store further down can only be the step's doing.
      ASSERT_TRUE(store->Flush());
    }
    framework::LogCapture log;

    LaunchSettings::InitLanguageSettings();

    EXPECT_EQ(localization->Language(), c.expected);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Init language settings complete, current language is '" +
                                            std::string(framework::LanguageName(c.expected)) + "'."));
    store->WaitForWriter();
    EXPECT_FALSE(store->IsDirty()) << "a written language is handed to the writer at once";
    auto after = Reloaded();
    if (c.storedAfter) {
      EXPECT_EQ(after->GetString(kLanguageKey), *c.storedAfter);
    } else {
      EXPECT_FALSE(after->HasSetting(kLanguageKey));
    }
    // A seeded row has a file from its own flush, so the file can be expected to be missing only
    // when nothing was seeded or written.
    if (!c.written && !c.stored) {
      EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing was saved";
    }
  }
}

// The device's language comes from its preferred locale ("language_COUNTRY" as the system
// reports it); a first launch then keeps it or falls back to English.
TEST_F(LaunchSettingsTest, FirstLaunchByDeviceLocale) {
  struct Case {
    const char* locale;
    Language device;
    Language shown;
  };
  // Letter case and the kind of separator do not matter, as EN-gb shows beside en_US. A bare zh
  // counts as simplified, while TW, HK and Hant give traditional, which is not shown and so ends
  // as English.
  const std::vector<Case> cases = {
      {"en_US", Language::English, Language::English},
      {"EN-gb", Language::English, Language::English},
      {"zh_CN", Language::ChineseSimplified, Language::ChineseSimplified},
      {"zh", Language::ChineseSimplified, Language::ChineseSimplified},
      {"zh-Hans-SG", Language::ChineseSimplified, Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional, Language::English},
      {"zh-Hant", Language::ChineseTraditional, Language::English},
      {"zh_HK", Language::ChineseTraditional, Language::English},
      {"fr_FR", Language::French, Language::English},
      {"pt_BR", Language::PortugueseBrazil, Language::English},
      {"pt", Language::PortuguesePortugal, Language::English},
      {"C", Language::Unspecified, Language::English},
      {"", Language::Unspecified, Language::English},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(framework::LanguageFromLocale(c.locale), c.device);
    TearDown();
    std::filesystem::create_directories(dir);
    Boot(framework::LanguageFromLocale(c.locale));
    LaunchSettings::InitLanguageSettings();
    EXPECT_EQ(localization->Language(), c.shown);
    // The store starts empty, so a difference between the two is the only cause for a write: zh_CN
    // keeps its language and leaves no key, zh_TW turns into English and stores that.
    const bool replaced = c.device != c.shown;
    auto after = Reloaded();
    EXPECT_EQ(after->HasSetting(kLanguageKey), replaced) << "only a replaced language is stored";
    if (replaced) {
      EXPECT_EQ(after->GetString(kLanguageKey), "English");
    }
  }
}

// The normal rules would turn the French device into English and save it, so ChineseSimplified can
// come only from the editor's setting, which must not reach the store.
TEST_F(LaunchSettingsTest, EditorLanguageWinsInEditorResourceMode) {
  Boot(Language::French);
  base->SetEditorResourceMode(true);
  base->SetEditorLanguage(Language::ChineseSimplified);
  framework::LogCapture log;

  LaunchSettings::InitLanguageSettings();

  EXPECT_EQ(localization->Language(), Language::ChineseSimplified);
  EXPECT_FALSE(store->HasSetting(kLanguageKey));
  EXPECT_FALSE(store->IsDirty());
  EXPECT_TRUE(log.Entries().empty()) << "nothing is logged in the editor's language";
}

// The mode alone does not switch the normal rules off; without an editor language French is still
// replaced by English and saved.
TEST_F(LaunchSettingsTest, EditorModeWithoutEditorLanguageUsesTheNormalRules) {
  Boot(Language::French);
  base->SetEditorResourceMode(true);

  LaunchSettings::InitLanguageSettings();

  EXPECT_EQ(localization->Language(), Language::English);
  EXPECT_EQ(Reloaded()->GetString(kLanguageKey), "English");
}

TEST_F(LaunchSettingsTest, VariantFollowsTheLanguage) {
  Boot(Language::English);
  struct Case {
    Language language;
    const char* variant;
  };
  // The last three rows have no variant of their own and fall back to English. Brazilian
  // Portuguese does too, rather than borrowing PortuguesePortugal.
  const std::vector<Case> cases = {
      {Language::ChineseSimplified, "ChineseSimplified"},
      {Language::ChineseTraditional, "ChineseTraditional"},
      {Language::English, "English"},
      {Language::French, "French"},
      {Language::German, "German"},
      {Language::Italian, "Italian"},
      {Language::Japanese, "Japanese"},
      {Language::Korean, "Korean"},
      {Language::PortuguesePortugal, "PortuguesePortugal"},
      {Language::Spanish, "Spanish"},
      {Language::Turkish, "Turkish"},
      {Language::Vietnamese, "Vietnamese"},
      {Language::PortugueseBrazil, "English"},
      {Language::Russian, "English"},
      {Language::Arabic, "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(framework::LanguageName(c.language));
    localization->SetLanguage(c.language);
    // The services are booted once for all rows, so the variant is reset here. Otherwise the
    // English expected for Russian could be a leftover from PortugueseBrazil.
    loader->SetCurrentVariant("");
    framework::LogCapture log;
    LaunchSettings::InitCurrentVariant();
    EXPECT_EQ(loader->CurrentVariant(), c.variant);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Init current variant complete."));
  }
}

// Outside this mode Japanese would select the Japanese variant, so an unchanged variant and an
// empty log show that the step did nothing.
TEST_F(LaunchSettingsTest, VariantIsLeftAloneInEditorResourceMode) {
  Boot(Language::Japanese);
  base->SetEditorResourceMode(true);
  framework::LogCapture log;
  LaunchSettings::InitCurrentVariant();
  EXPECT_EQ(loader->CurrentVariant(), "");
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LaunchSettingsTest, SoundSettingsComeFromTheStoreAndAreWrittenBack) {
  struct Group {
    const char* name;
    bool muted;
    float volume;
  };
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, float>> storedVolumes;
    std::vector<std::pair<std::string, bool>> storedMutes;
    std::vector<Group> expected;  // Music, Sound, UISound
  };
  // Boot creates the groups at volume 1.0, so Music at 0.3 is a default applied by the launch
  // step. The second row stores only some keys, and each missing one falls back alone: Sound is
  // muted but keeps 1.0, UISound gets 0.25 but stays audible.
  const std::vector<Case> cases = {
      {"fresh install", {}, {}, {{"Music", false, 0.3F}, {"Sound", false, 1.0F}, {"UISound", false, 1.0F}}},
      {"stored settings",
       {{"Setting.MusicVolume", 0.7F}, {"Setting.UISoundVolume", 0.25F}},
       {{"Setting.MusicMuted", true}, {"Setting.SoundMuted", true}},
       {{"Music", true, 0.7F}, {"Sound", true, 1.0F}, {"UISound", false, 0.25F}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TearDown();
    std::filesystem::create_directories(dir);
    Boot(Language::English);
    for (const auto& [key, volume] : c.storedVolumes) store->SetFloat(key, volume);
    for (const auto& [key, muted] : c.storedMutes) store->SetBool(key, muted);
    ASSERT_TRUE(store->Flush());
    framework::LogCapture log;

    LaunchSettings::InitSoundSettings();

    EXPECT_TRUE(log.Has(LogLevel::Info, "Init sound settings complete."));
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
    store->WaitForWriter();
    EXPECT_FALSE(store->IsDirty()) << "the written-back values are handed to the writer at once";
    auto after = Reloaded();
    for (const auto& g : c.expected) {
      SCOPED_TRACE(g.name);
      const framework::SoundGroup* group = sound->GetSoundGroup(g.name);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->Mute(), g.muted);
      EXPECT_FLOAT_EQ(group->Volume(), g.volume);
      ASSERT_TRUE(after->HasSetting(std::string("Setting.") + g.name + "Muted")) << "written back";
      // The fallbacks are chosen to be wrong, the opposite mute and a volume of -1, so a value
      // that was not written back cannot pass by accident.
      EXPECT_EQ(after->GetBool(std::string("Setting.") + g.name + "Muted", !g.muted), g.muted);
      EXPECT_FLOAT_EQ(after->GetFloat(std::string("Setting.") + g.name + "Volume", -1.0F), g.volume);
    }
  }
}

TEST_F(LaunchSettingsTest, TheLaunchWritesOnAFullDiskGiveOneErrorNotOneAWrite) {
  // Every write-back saves through the store's one path, which waits after a failure.
  Boot(Language::French);
  // A folder with something in it takes the place of the temporary file the store writes first,
  // for process 42 settings.json.42.tmp, so saving fails without a disk that is really full.
  std::filesystem::create_directories(SettingsFile().parent_path() /
                                      ("settings.json." + std::to_string(::getpid()) + ".tmp") / "blocker");
  framework::LogCapture log;
  // The French device makes this step save a replacement, and the sound step saves its own values
  // after it, so more than one write meets the blocked path.
  LaunchSettings::InitLanguageSettings();
  LaunchSettings::InitSoundSettings();
  store->WaitForWriter();
  // Runs once the writer is done, so a failure it met can be reported before the errors are
  // counted.
  store->Update(0.0F, 0.0F);
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not save settings"), 1);
  EXPECT_TRUE(store->IsDirty()) << "kept for the retry";
}

// Boot is not called and the slots are cleared, so each step meets an empty slot. The sound step
// may warn more than once, hence the looser check on its count.
TEST_F(LaunchSettingsTest, MissingServicesAreLoggedNotFatal) {
  Trevo::GameEntry::Reset();
  framework::LogCapture log;
  LaunchSettings::InitLanguageSettings();
  LaunchSettings::InitCurrentVariant();
  LaunchSettings::InitSoundSettings();
  EXPECT_EQ(log.Count(LogLevel::Error, "Localization component is invalid"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "the current variant is not set"), 1);
  EXPECT_GE(log.Count(LogLevel::Warning, "Sound component is invalid."), 1);
}

}  // namespace
