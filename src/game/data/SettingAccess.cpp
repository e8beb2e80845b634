/*
 * Reads, writes and removes saved ints, fetching the setting store anew on each call and checking
 * a value's type before it is read as a number, so that a missing store or a wrongly typed value
 * ends in the caller's default.
 */
#include "game/data/SettingAccess.h"

#include "framework/Log.h"
#include "framework/settings/SettingStore.h"
#include "game/entry/GameEntry.h"

namespace Trevo {

int32_t ReadSettingInt(std::string_view key, int32_t defaultValue) {
  framework::SettingStore* store = GameEntry::Setting();
  if (store == nullptr) {
    static bool s_logged = false;
    if (!s_logged) {
      s_logged = true;
      framework::Log::Error("Setting store is missing; player data reads give defaults (first key '{0}').", key);
    }
    return defaultValue;
  }
  const framework::SettingType type = store->TypeOf(key);
  if (type == framework::SettingType::Bool || type == framework::SettingType::String) {
    framework::Log::Warning("Saved '{0}' is a {1}, not a number; it is dropped and the game uses {2}.", key,
                            type == framework::SettingType::Bool ? "bool" : "string", defaultValue);
    // Dropping the value also quiets the log: the next read finds the key absent and gives the
    // default without a warning, even when the key is read every frame.
    store->RemoveSetting(key);
    return defaultValue;
  }
  return store->GetInt(key, defaultValue);
}

void WriteSettingInt(std::string_view key, int32_t value) {
  framework::SettingStore* store = GameEntry::Setting();
  if (store == nullptr) {
    framework::Log::Error("Setting store is missing; '{0}' = {1} is not stored.", key, value);
    return;
  }
  store->SetInt(key, value);
}

void RemoveSettingKey(std::string_view key) {
  if (framework::SettingStore* store = GameEntry::Setting(); store != nullptr && store->HasSetting(key)) store->RemoveSetting(key);
}

}  // namespace Trevo
