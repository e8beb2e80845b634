#pragma once
// Reads the game's XML localization dictionaries into the localization manager.
//
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Main.Start" Value="Start" />
//     </Dictionary>
//     <Dictionary Language="ChineseSimplified"> ... </Dictionary>
//   </Dictionaries>
//
// Only the Dictionary whose Language is the manager's current language is taken; other
// elements are skipped. Main thread only.

#include <string_view>

namespace framework {
class LocalizationManager;
}

namespace Trevo {

class XmlLocalizationHelper {
 public:
  XmlLocalizationHelper() = delete;

  // Adds every String of the current language's Dictionary in `dictionaryString` to `manager`.
  // Stops at the first pair the manager refuses (empty or already present key): a warning,
  // false, and the pairs added before stay. Malformed XML, a missing root, a Dictionary
  // without Language or a String without Key or Value: a warning and false. `userData` is
  // not used.
  static bool ParseData(framework::LocalizationManager& manager, std::string_view dictionaryString,
                        void* userData);

  // Makes ParseData the manager's parse helper, so that ReadData reads these dictionaries.
  static void Install(framework::LocalizationManager& manager);
};

}  // namespace Trevo
