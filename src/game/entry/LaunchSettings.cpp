/*
 * Applies the stored launch choices for language, resource variant and sound to the framework's
 * services. All of it works through the GameEntry slots, so these must be filled first.
 * InitLanguageSettings has to run before InitCurrentVariant, which derives the variant from the
 * language then set on the localization manager. InitSoundSettings depends on neither.
 */
#include "game/entry/LaunchSettings.h"

#include "framework/BaseService.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/settings/SettingStore.h"
#include "game/audio/SoundExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <string>

namespace Trevo {
namespace {

using framework::Language;

// A missing base service counts as not being in editor mode.
bool InEditorResourceMode() {
  const framework::BaseService* base = GameEntry::Base();
  return base != nullptr && base->EditorResourceMode();
}

// The languages a player can end up with outside the editor override; InitLanguageSettings
// replaces any other by English.
bool IsShownLanguage(Language language) {
  return language == Language::ChineseSimplified || language == Language::English;
}

// One group's stored mute flag and volume, applied (and written back) through SoundExtension.
void InitSoundGroup(const framework::SettingStore* store, std::string_view group, const char* mutedKey,
                    const char* volumeKey, float defaultVolume) {
  // Without a store the group is still set up, unmuted and at its default volume.
  const bool muted = store != nullptr && store->GetBool(mutedKey, false);
  const float volume = store != nullptr ? store->GetFloat(volumeKey, defaultVolume) : defaultVolume;
  SoundExtension::Mute(group, muted);
  SoundExtension::SetVolume(group, volume);
}

}  // namespace

void LaunchSettings::InitLanguageSettings() {
  framework::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr) {
    framework::Log::Error("Localization component is invalid, the language is not set.");
    return;
  }

  // The editor's choice is applied as it is: it skips the check for shown languages and is not
  // written to the store, so a stored choice survives.
  if (const framework::BaseService* base = GameEntry::Base();
      base != nullptr && base->EditorResourceMode() && base->EditorLanguage() != Language::Unspecified) {
    localization->SetLanguage(base->EditorLanguage());
    return;
  }

  // The manager's current language is the starting point; a stored one replaces it only if its
  // text can be parsed, so an unreadable entry is ignored.
  Language language = localization->Language();
  framework::SettingStore* store = GameEntry::Setting();
  if (store != nullptr && store->HasSetting(Constant::Setting::Language)) {
    if (auto stored = framework::ParseLanguage(store->GetString(Constant::Setting::Language))) language = *stored;
  }

  // Only this replacement is saved. If the stored entry parses as French, English is set and
  // written in its place, so the next run reads English directly; a shown language taken from the
  // manager is not stored.
  if (!IsShownLanguage(language)) {
    language = Language::English;
    if (store != nullptr) {
      store->SetString(Constant::Setting::Language, std::string(framework::LanguageName(language)));
      store->SaveChanges();
    } else {
      framework::Log::Warning("Setting component is invalid, the language is not saved.");
    }
  }

  localization->SetLanguage(language);
  framework::Log::Info("Init language settings complete, current language is '{0}'.",
                       framework::LanguageName(language));
}

void LaunchSettings::InitCurrentVariant() {
  // Returns before the services are checked, so in editor mode a missing one is not logged as an
  // error.
  if (InEditorResourceMode()) return;
  const framework::LocalizationManager* localization = GameEntry::Localization();
  framework::ResourceLoader* resource = GameEntry::Resource();
  if (localization == nullptr || resource == nullptr) {
    framework::Log::Error("Localization or resource component is invalid, the current variant is not set.");
    return;
  }
  resource->SetCurrentVariant(std::string(VariantFor(localization->Language())));
  framework::Log::Info("Init current variant complete.");
}

void LaunchSettings::InitSoundSettings() {
  const framework::SettingStore* store = GameEntry::Setting();
  // Music starts at 0.3 when no volume is stored, the other two groups at full 1.0.
  InitSoundGroup(store, SoundExtension::MusicGroup, Constant::Setting::MusicMuted, Constant::Setting::MusicVolume, 0.3F);
  InitSoundGroup(store, SoundExtension::SoundGroup, Constant::Setting::SoundMuted, Constant::Setting::SoundVolume, 1.0F);
  InitSoundGroup(store, SoundExtension::UISoundGroup, Constant::Setting::UISoundMuted, Constant::Setting::UISoundVolume, 1.0F);
  framework::Log::Info("Init sound settings complete.");
}

// Returns views of string literals, which stay valid for the whole run. A language without a case
// of its own, such as Unspecified, falls to "English".
std::string_view LaunchSettings::VariantFor(Language language) {
  switch (language) {
    case Language::ChineseSimplified: return "ChineseSimplified";
    case Language::ChineseTraditional: return "ChineseTraditional";
    case Language::English: return "English";
    case Language::French: return "French";
    case Language::German: return "German";
    case Language::Italian: return "Italian";
    case Language::Japanese: return "Japanese";
    case Language::Korean: return "Korean";
    case Language::PortuguesePortugal: return "PortuguesePortugal";
    case Language::Spanish: return "Spanish";
    case Language::Turkish: return "Turkish";
    case Language::Vietnamese: return "Vietnamese";
    default: return "English";
  }
}

}  // namespace Trevo
