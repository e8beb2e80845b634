#pragma once
// Display languages the framework knows. The game shows two (ChineseSimplified, English); the
// others exist so that a device language can be recognised and mapped.

#include <optional>
#include <string_view>

namespace framework {

enum class Language {
  Unspecified = 0,
  Afrikaans, Albanian, Arabic, Basque, Belarusian, Bulgarian, Catalan,
  ChineseSimplified, ChineseTraditional, Croatian, Czech, Danish, Dutch, English, Estonian,
  Faroese, Finnish, French, Georgian, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian,
  Italian, Japanese, Korean, Latvian, Lithuanian, Macedonian, Malayalam, Norwegian, Persian,
  Polish, PortugueseBrazil, PortuguesePortugal, Romanian, Russian, SerboCroatian,
  SerbianCyrillic, SerbianLatin, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
  Vietnamese,
};

// The language's name as stored in settings and dictionary files ("English").
std::string_view LanguageName(Language language);
// Parses a name written by LanguageName; case-sensitive. Unknown text gives nullopt.
std::optional<Language> ParseLanguage(std::string_view name);
// Maps a locale such as "en", "en_US", "zh_CN", "zh-Hans", "zh_TW", "pt_BR" to a language;
// an unknown or empty locale gives Unspecified.
Language LanguageFromLocale(std::string_view locale);

}  // namespace framework
