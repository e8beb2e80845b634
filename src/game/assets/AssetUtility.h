#pragma once
// Every asset name the game hands to the resource loader, the scene loader and the sound
// groups, built from a short name. Pure string building: nothing is checked or loaded here.
// Names are relative to the asset root and use '/' separators.

#include "framework/localization/Language.h"

#include <string>
#include <string_view>

namespace Trevo {

class AssetUtility {
 public:
  AssetUtility() = delete;

  // File extension of scene files and of object templates (form layouts, entities).
  static constexpr std::string_view SceneExtension = ".scene";
  static constexpr std::string_view TemplateExtension = ".prefab";
  // The font of every text: loaded at preload, and read from its file by the pause screen and
  // the ad overlay (GetFontAsset(MainFontName)).
  static constexpr std::string_view MainFontName = "MainFont";

  // "Assets/GM/Localization/<language>/Dictionaries/<assetName>.xml" (".bytes" when
  // `fromBytes`), with the localization manager's current language. Without a localization
  // manager a warning is logged and English is used.
  static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
  // The same for an explicit language.
  static std::string GetDictionaryAsset(framework::Language language, std::string_view assetName,
                                        bool fromBytes);

  // "Assets/GM/GenerateDatas/bytes/<assetName>.bytes"
  static std::string GetTableAsset(std::string_view assetName);
  // "Assets/GM/Fonts/<assetName>.ttf"
  static std::string GetFontAsset(std::string_view assetName);
  // "Assets/GM/Scenes/<assetName>.scene"
  static std::string GetSceneAsset(std::string_view assetName);
  // "Assets/GM/Audio/Music/<assetName>.mp3"
  static std::string GetMusicAsset(std::string_view assetName);
  // "Assets/GM/Audio/Sounds/<assetName>.wav"
  static std::string GetSoundAsset(std::string_view assetName);
  // "Assets/GameMain/Entities/<assetName>.prefab"
  static std::string GetEntityAsset(std::string_view assetName);
  // "Assets/GM/UI/UIForms/<assetName>.prefab"
  static std::string GetUIFormAsset(std::string_view assetName);
  // "Assets/GM/UI/UISounds/<assetName>.wav"
  static std::string GetUISoundAsset(std::string_view assetName);
  // "Assets/GM/UI/UISprites/rank/flags/top_flag_<flag>.png" (country flag 0..18)
  static std::string GetFlagAsset(int flag);
  // "Assets/GM/UI/UISprites/rank/top_icon_1.png": the player's own flag.
  static std::string GetFlagMeAsset();
  // "Assets/GM/Gameplay/Res/Image/Levels/<levelImgName>.png"
  static std::string GetLevelSpriteAsset(std::string_view levelImgName);
  // "Assets/GM/UI/UISprites/icons/<iconName>.png": attribute and mall icons.
  static std::string GetIconSpriteAsset(std::string_view iconName);
  // "Assets/GM/UI/UISprites/role/role0<mallId>_07.png": the picture of chariot `mallId`.
  static std::string GetChariotSpriteAsset(int mallId);
};

}  // namespace Trevo
