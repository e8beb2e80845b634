/*
 * Plays music and sounds through the framework's sound service and keeps the mute and volume of
 * sound groups in the settings. A sound id is looked up in the UISound table, and its row goes to
 * PlayRow, which builds the path and parameters. Music is named directly instead, and its serial
 * id is held in s_MusicSerialId so that StopMusic can end it later. A missing service, group or
 * row ends the call with a fallback result rather than an error.
 */
#include "game/audio/SoundExtension.h"

#include "framework/audio/SoundGroup.h"
#include "framework/audio/SoundService.h"
#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/assets/AssetUtility.h"
#include "game/config/Tables.h"
#include "game/data/SoundData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <fmt/format.h>

#include <string>

namespace Trevo {
namespace {

constexpr int kMusicPriority = 64;

framework::SoundService* SoundComponent() {
  framework::SoundService* sound = GameEntry::Sound();
  if (sound == nullptr) framework::Log::Warning("Sound component is invalid.");
  return sound;
}

// The named group, or nullptr after the warning of an empty or unknown name.
framework::SoundGroup* FindGroup(std::string_view groupName) {
  // Tested before the service is fetched, so an empty name gives one warning about the name and
  // none about the component.
  if (groupName.empty()) {
    framework::Log::Warning("Sound group is invalid.");
    return nullptr;
  }
  framework::SoundService* sound = SoundComponent();
  if (sound == nullptr) return nullptr;
  framework::SoundGroup* group = sound->GetSoundGroup(std::string(groupName));
  if (group == nullptr) framework::Log::Warning("Sound group '{0}' is invalid.", groupName);
  return group;
}

// The setting store for a write, or nullptr with a warning that the write is not kept.
framework::SettingStore* StoreFor(std::string_view groupName) {
  framework::SettingStore* store = GameEntry::Setting();
  if (store == nullptr)
    framework::Log::Warning("Setting component is invalid, settings of sound group '{0}' are not saved.",
                            groupName);
  return store;
}

const Config::UISound* FindSoundRow(int id) {
  // Without loaded tables the result is nullptr too, so the callers' "Can not load" warning can
  // also mean that the tables are absent.
  const auto& tables = GameEntry::ConfigTables();
  return tables ? tables->UISoundItem().GetOrDefault(id) : nullptr;
}

framework::PlaySoundParams SoundParams(const Config::UISound& row) {
  framework::PlaySoundParams params;
  params.loop = false;
  params.priority = row.Priority();
  params.volumeInSoundGroup = row.Volume();
  return params;
}

// `throttled`: gameplay sounds ask SoundData's replay guard first and stay silent when refused.
std::optional<int> PlayRow(const Config::UISound& row, const char* groupName, bool throttled, void* userData) {
  const std::string assetName = AssetUtility::GetUISoundAsset(row.AssetName());
  // The guard is asked by asset path, not by sound id, so two rows with the same asset name look
  // the same to it.
  if (throttled && !SoundData::Instance().CanPlaySound(assetName)) return std::nullopt;
  framework::SoundService* sound = SoundComponent();
  if (sound == nullptr) return std::nullopt;
  return sound->PlaySound(assetName, groupName, Constant::AssetPriority::UISoundAsset, SoundParams(row), userData);
}

}  // namespace

std::optional<int> SoundExtension::PlayMusic(std::string_view musicAsset, void* userData) {
  // Comes before the empty-name test, so an empty `musicAsset` still ends the current track and
  // starts nothing.
  StopMusic();
  if (musicAsset.empty()) return std::nullopt;
  framework::SoundService* sound = SoundComponent();
  if (sound == nullptr) return std::nullopt;

  framework::PlaySoundParams params;
  params.priority = kMusicPriority;
  params.loop = true;
  params.volumeInSoundGroup = 1.0F;
  // The same duration StopMusic passes for its fade-out, so the old track fades as long as the new
  // one.
  params.fadeInSeconds = FadeVolumeDuration;
  // Kept for the next StopMusic; if the service gives no id, that call finds nothing to stop.
  s_MusicSerialId = sound->PlaySound(AssetUtility::GetMusicAsset(musicAsset), SoundExtension::MusicGroup,
                                     Constant::AssetPriority::MusicAsset, params, userData);
  return s_MusicSerialId;
}

void SoundExtension::StopMusic() {
  if (!s_MusicSerialId) return;
  // Asks GameEntry directly, not SoundComponent, so a missing service logs nothing here. The id is
  // forgotten either way, and a second call returns at once.
  if (framework::SoundService* sound = GameEntry::Sound()) sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
  s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(int soundId, int /*bindingEntityId*/, void* userData) {
  const Config::UISound* row = FindSoundRow(soundId);
  if (row == nullptr) {
    framework::Log::Warning("Can not load Sound '{0}' from data table.", soundId);
    return std::nullopt;
  }
  return PlayRow(*row, SoundExtension::SoundGroup, true, userData);
}

std::optional<int> SoundExtension::PlayUISound(int uiSoundId, void* userData) {
  const Config::UISound* row = FindSoundRow(uiSoundId);
  if (row == nullptr) {
    framework::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
    return std::nullopt;
  }
  return PlayRow(*row, SoundExtension::UISoundGroup, false, userData);
}

bool SoundExtension::IsMuted(std::string_view groupName) {
  const framework::SoundGroup* group = FindGroup(groupName);
  // A group that can not be found counts as muted, in line with GetVolume giving 0 for it.
  return group == nullptr || group->Mute();
}

void SoundExtension::Mute(std::string_view groupName, bool mute) {
  framework::SoundGroup* group = FindGroup(groupName);
  if (group == nullptr) return;
  // Applied before the store is looked up, so without a store the change still takes effect but is
  // not saved.
  group->SetMute(mute);
  if (framework::SettingStore* store = StoreFor(groupName)) {
    // The key pattern is a constant that fmt::runtime exempts from the compile-time check, so a
    // malformed pattern would only show as an exception when this runs.
    store->SetBool(fmt::format(fmt::runtime(Constant::Setting::SoundGroupMuted), groupName), mute);
    store->SaveChanges();
  }
}

float SoundExtension::GetVolume(std::string_view groupName) {
  const framework::SoundGroup* group = FindGroup(groupName);
  return group == nullptr ? 0.0F : group->Volume();
}

void SoundExtension::SetVolume(std::string_view groupName, float volume) {
  framework::SoundGroup* group = FindGroup(groupName);
  if (group == nullptr) return;
  group->SetVolume(volume);
  if (framework::SettingStore* store = StoreFor(groupName)) {
    // Saves the volume read back from the group, not the argument, so the stored value matches
    // what the group holds after SetVolume.
    store->SetFloat(fmt::format(fmt::runtime(Constant::Setting::SoundGroupVolume), groupName), group->Volume());
    store->SaveChanges();
  }
}

}  // namespace Trevo
