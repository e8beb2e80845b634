#pragma once
// The three settings fixed when the game launches, before anything is shown: the display
// language, the resource variant that goes with it, and the three sound groups' mute flags
// and volumes. The launch procedure calls them once, on entry, in the order declared here,
// after GameEntry's slots are filled. A missing service is logged and its step skipped.
// Main thread only.

#include "framework/localization/Language.h"

#include <string_view>

namespace Trevo {

class LaunchSettings {
 public:
  LaunchSettings() = delete;

  // In editor resource mode with an editor language: that language is used, nothing is
  // stored or logged. Otherwise the language is the stored "Setting.Language" when it names a
  // language, else the localization manager's (the device's) language; a language the game
  // does not show becomes English, which is then stored and handed to the store's writer.
  static void InitLanguageSettings();
  // Outside editor resource mode: the resource loader's current variant from the
  // localization manager's language (see VariantFor).
  static void InitCurrentVariant();
  // Mute and volume of "Music" (default unmuted, 0.3), "Sound" and "UISound" (unmuted, 1.0)
  // from the setting store, applied through SoundExtension, which writes each value back.
  static void InitSoundSettings();

  // The resource variant of a language; languages without their own give "English".
  static std::string_view VariantFor(framework::Language language);
};

}  // namespace Trevo
