// Feeds arbitrary bytes to the localization dictionary reader (the game's XML form) for both
// languages, then asks for every string read, plain and with arguments filled in as the game's
// texts are. A dictionary refused with a warning is fine; a crash or a sanitizer report is a
// finding.

#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/entry/XmlLocalizationHelper.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  framework::Log::SilenceConsole();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static framework::ResourceLoader loader("/nonexistent");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (framework::Language language : {framework::Language::English, framework::Language::ChineseSimplified}) {
    framework::LocalizationManager manager(loader, language);
    Trevo::XmlLocalizationHelper::ParseData(manager, text, nullptr);
    for (const std::string& key : manager.Keys()) {
      (void)manager.GetString(key);
      (void)manager.GetString(key, 12, "x", 3.5f);
    }
  }
  return 0;
}
