/*
 * Turns short names, numbers and a language into asset paths by filling them into fixed fmt
 * patterns. The shorter GetDictionaryAsset only picks the language and passes it to the longer
 * one, which builds the path; the other methods stand alone and share no state. Names go in as
 * given, so an empty name still yields a path, such as "Assets/GM/Fonts/.ttf".
 */
#include "game/assets/AssetUtility.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "game/entry/GameEntry.h"

#include <fmt/format.h>

namespace Trevo {

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes) {
  framework::Language language = framework::Language::English;
  if (const auto* localization = GameEntry::Localization()) {
    language = localization->Language();
  } else {
    framework::Log::Warning("Localization component is invalid, dictionary '{0}' is looked up in English.",
                            assetName);
  }
  return GetDictionaryAsset(language, assetName, fromBytes);
}

std::string AssetUtility::GetDictionaryAsset(framework::Language language, std::string_view assetName,
                                             bool fromBytes) {
  // The folder is whatever text LanguageName gives, so a change to that text moves the lookup to
  // another folder.
  return fmt::format("Assets/GM/Localization/{0}/Dictionaries/{1}.{2}", framework::LanguageName(language),
                     assetName, fromBytes ? "bytes" : "xml");
}

std::string AssetUtility::GetTableAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/GenerateDatas/bytes/{0}.bytes", assetName);
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/Fonts/{0}.ttf", assetName);
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
  // SceneExtension brings its own dot, so the pattern has none between the two fields: "Main"
  // gives "Assets/GM/Scenes/Main.scene".
  return fmt::format("Assets/GM/Scenes/{0}{1}", assetName, SceneExtension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/Audio/Music/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/Audio/Sounds/{0}.wav", assetName);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
  // Entities sit under "Assets/GameMain", while the other patterns here start at "Assets/GM".
  return fmt::format("Assets/GameMain/Entities/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/UI/UIForms/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
  return fmt::format("Assets/GM/UI/UISounds/{0}.wav", assetName);
}

std::string AssetUtility::GetFlagAsset(int flag) {
  // The number is not range-checked: 19 gives "top_flag_19.png".
  return fmt::format("Assets/GM/UI/UISprites/rank/flags/top_flag_{0}.png", flag);
}

std::string AssetUtility::GetFlagMeAsset() { return "Assets/GM/UI/UISprites/rank/top_icon_1.png"; }

std::string AssetUtility::GetLevelSpriteAsset(std::string_view levelImgName) {
  return fmt::format("Assets/GM/Gameplay/Res/Image/Levels/{0}.png", levelImgName);
}

std::string AssetUtility::GetIconSpriteAsset(std::string_view iconName) {
  return fmt::format("Assets/GM/UI/UISprites/icons/{0}.png", iconName);
}

std::string AssetUtility::GetChariotSpriteAsset(int mallId) {
  // The 0 before the field is literal text, not padding: 3 gives "role03_07.png" but 12 gives
  // "role012_07.png".
  return fmt::format("Assets/GM/UI/UISprites/role/role0{0}_07.png", mallId);
}

}  // namespace Trevo
