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

}  // namespace Trevo
