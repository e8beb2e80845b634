/*
 * Converts language values to names, names back to values, and device locales to values. Names use
 * one table read in both directions, so ParseLanguage can read back what LanguageName writes.
 * LanguageFromLocale lowercases its text, splits it into a code and a rest, decides Chinese,
 * Portuguese and Serbian by the rest, and looks other codes up in a second table. Both tables are
 * constant and scanned linearly.
 */
#include "framework/localization/Language.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace framework {
namespace {

// Each enumerator needs a row here, and the array size must equal the number of rows: a larger
// size would leave blank rows that map an empty name to Unspecified. A language without a row
// would be written as "Unspecified" and lost on reading back.
constexpr std::array<std::pair<Language, std::string_view>, 51> kNames{{
    {Language::Unspecified, "Unspecified"}, {Language::Afrikaans, "Afrikaans"},
    {Language::Albanian, "Albanian"}, {Language::Arabic, "Arabic"}, {Language::Basque, "Basque"},
    {Language::Belarusian, "Belarusian"}, {Language::Bulgarian, "Bulgarian"},
    {Language::Catalan, "Catalan"}, {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"}, {Language::Croatian, "Croatian"},
    {Language::Czech, "Czech"}, {Language::Danish, "Danish"}, {Language::Dutch, "Dutch"},
    {Language::English, "English"}, {Language::Estonian, "Estonian"},
    {Language::Faroese, "Faroese"}, {Language::Finnish, "Finnish"}, {Language::French, "French"},
    {Language::Georgian, "Georgian"}, {Language::German, "German"}, {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"}, {Language::Hungarian, "Hungarian"},
    {Language::Icelandic, "Icelandic"}, {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"}, {Language::Japanese, "Japanese"}, {Language::Korean, "Korean"},
    {Language::Latvian, "Latvian"}, {Language::Lithuanian, "Lithuanian"},
    {Language::Macedonian, "Macedonian"}, {Language::Malayalam, "Malayalam"},
    {Language::Norwegian, "Norwegian"}, {Language::Persian, "Persian"}, {Language::Polish, "Polish"},
    {Language::PortugueseBrazil, "PortugueseBrazil"},
    {Language::PortuguesePortugal, "PortuguesePortugal"}, {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"}, {Language::SerboCroatian, "SerboCroatian"},
    {Language::SerbianCyrillic, "SerbianCyrillic"}, {Language::SerbianLatin, "SerbianLatin"},
    {Language::Slovak, "Slovak"}, {Language::Slovenian, "Slovenian"}, {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"}, {Language::Thai, "Thai"}, {Language::Turkish, "Turkish"},
    {Language::Ukrainian, "Ukrainian"}, {Language::Vietnamese, "Vietnamese"},
}};

// ISO 639-1 codes of the languages that have one.
constexpr std::array<std::pair<std::string_view, Language>, 44> kCodes{{
    {"af", Language::Afrikaans}, {"sq", Language::Albanian}, {"ar", Language::Arabic},
    {"eu", Language::Basque}, {"be", Language::Belarusian}, {"bg", Language::Bulgarian},
    {"ca", Language::Catalan}, {"hr", Language::Croatian}, {"cs", Language::Czech},
    {"da", Language::Danish}, {"nl", Language::Dutch}, {"en", Language::English},
    {"et", Language::Estonian}, {"fo", Language::Faroese}, {"fi", Language::Finnish},
    {"fr", Language::French}, {"ka", Language::Georgian}, {"de", Language::German},
    {"el", Language::Greek}, {"he", Language::Hebrew}, {"hu", Language::Hungarian},
    {"is", Language::Icelandic}, {"id", Language::Indonesian}, {"it", Language::Italian},
    {"ja", Language::Japanese}, {"ko", Language::Korean}, {"lv", Language::Latvian},
    {"lt", Language::Lithuanian}, {"mk", Language::Macedonian}, {"ml", Language::Malayalam},
    {"nb", Language::Norwegian}, {"no", Language::Norwegian}, {"fa", Language::Persian},
    {"pl", Language::Polish}, {"ro", Language::Romanian}, {"ru", Language::Russian},
    {"sk", Language::Slovak}, {"sl", Language::Slovenian}, {"es", Language::Spanish},
    {"sv", Language::Swedish}, {"th", Language::Thai}, {"tr", Language::Turkish},
    {"uk", Language::Ukrainian}, {"vi", Language::Vietnamese},
}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes outside ASCII have where char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string_view LanguageName(Language language) {
  for (const auto& [lang, name] : kNames)
    if (lang == language) return name;
  // Reached only for a value without a row. Like the table's names this is a literal, so the
  // returned view stays valid for the whole run.
  return "Unspecified";
}

// The text "Unspecified" parses successfully to Language::Unspecified; only text matching no row,
// such as "english", gives nullopt.
std::optional<Language> ParseLanguage(std::string_view name) {
  for (const auto& [lang, text] : kNames)
    if (text == name) return lang;
  return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
  std::string l = Lower(locale);
  for (char& c : l)
    if (c == '-') c = '_';
  // "zh-Hant-HK" has become "zh_hant_hk" here, giving code "zh" and rest "hant_hk". Without an
  // underscore the whole text is the code.
  std::string code = l.substr(0, l.find('_'));
  // The size check keeps substr from starting past the end, which would throw for a locale such as
  // "en".
  std::string rest = l.size() > code.size() ? l.substr(code.size() + 1) : std::string();
  if (code == "zh") {
    // Script or region decides between the two written forms; plain "zh" is simplified.
    if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
      return Language::ChineseTraditional;
    // The regions above match only as the entire rest, so "zh_Hans_HK" (rest "hans_hk") ends here
    // as simplified.
    return Language::ChineseSimplified;
  }
  if (code == "pt") return rest == "br" ? Language::PortugueseBrazil : Language::PortuguesePortugal;
  // "sr_Latn_RS" gives SerbianLatin; "sr" and "sr_RS" give SerbianCyrillic.
  if (code == "sr") return rest.find("latn") != std::string::npos ? Language::SerbianLatin : Language::SerbianCyrillic;
  // The rest no longer matters, so "en_US" and "en_GB" both give English. The codes zh, pt and sr
  // have no row in kCodes and must be decided before this loop.
  for (const auto& [c, lang] : kCodes)
    if (c == code) return lang;
  return Language::Unspecified;
}

}  // namespace framework
