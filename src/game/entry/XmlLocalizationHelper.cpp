/*
 * Turns one XML dictionary text into key and text pairs in the localization manager. Install
 * registers ParseData with the manager. ParseData parses the whole text into a tree, walks its
 * dictionaries and adds pairs as it meets them, so nothing is rolled back when a later element is
 * rejected. Broken content is thrown as DictionaryError and ends, like other standard exceptions,
 * in one catch that logs it and returns false.
 */
#include "game/entry/XmlLocalizationHelper.h"

#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trevo {
namespace {

// A dictionary that can not be read; the message is logged as the parse error.
class DictionaryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The type test comes first because comments and text are nodes too. A null node has the type
// node_null, so it gives false.
bool IsElement(const pugi::xml_node& node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// The attribute's text; throws when the element lacks it. `offset` locates the element.
std::string RequireAttribute(const pugi::xml_node& node, const char* attribute, std::ptrdiff_t offset) {
  // A missing attribute comes back as a null handle that tests false, while one that is present
  // but empty passes and gives an empty string.
  const pugi::xml_attribute a = node.attribute(attribute);
  if (!a) {
    throw DictionaryError(
        fmt::format("element \"{0}\" at offset {1} has no attribute \"{2}\"", node.name(), offset, attribute));
  }
  return a.value();
}

}  // namespace

bool XmlLocalizationHelper::ParseData(framework::LocalizationManager& manager, std::string_view dictionaryString,
                                      void* /*userData*/) {
  try {
    const std::string_view currentLanguage = framework::LanguageName(manager.Language());
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(dictionaryString.data(), dictionaryString.size(), pugi::parse_default, pugi::encoding_utf8);
    // pugixml also reports text without any root element as a parse error, so empty input ends
    // here.
    if (!parsed) {
      throw DictionaryError(
          fmt::format("XML error at offset {0}: {1}", parsed.offset, parsed.description()));
    }
    const pugi::xml_node root = document.document_element();
    if (!IsElement(root, "Dictionaries")) {
      throw DictionaryError(fmt::format("the root element is \"{0}\", not \"Dictionaries\"",
                                        root ? root.name() : ""));
    }

    // Collects the language of each Dictionary met, the skipped ones included, for the check and
    // the message after the loop.
    std::vector<std::string> languages;
    for (const pugi::xml_node& dictionary : root.children()) {
      if (!IsElement(dictionary, "Dictionary")) continue;
      const std::string language = RequireAttribute(dictionary, "Language", dictionary.offset_debug());
      languages.push_back(language);
      // Only the language name of a foreign dictionary is checked. With English current, a String
      // without Value under ChineseSimplified goes unnoticed. Two dictionaries for English would
      // both be read.
      if (language != currentLanguage) continue;
      for (const pugi::xml_node& entry : dictionary.children()) {
        if (!IsElement(entry, "String")) continue;
        const std::string key = RequireAttribute(entry, "Key", entry.offset_debug());
        const std::string value = RequireAttribute(entry, "Value", entry.offset_debug());
        // The refusal returns directly instead of throwing, so the log names the key and not a
        // parse error.
        if (!manager.AddRawString(key, value)) {
          framework::Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
          return false;
        }
      }
    }
    // A dictionary for another language would show every text as a missing key.
    if (std::find(languages.begin(), languages.end(), currentLanguage) == languages.end())
      throw DictionaryError(fmt::format("it holds no dictionary for the language '{0}' (only for: {1})", currentLanguage,
                                        languages.empty() ? std::string("none") : fmt::format("{}", fmt::join(languages, ", "))));
    return true;
  } catch (const std::exception& e) {
    framework::Log::Warning("Can not parse dictionary data with exception '{0}'.", e.what());
    return false;
  }
}

void XmlLocalizationHelper::Install(framework::LocalizationManager& manager) {
  manager.SetHelper(&XmlLocalizationHelper::ParseData);
}

}  // namespace Trevo
