#pragma once
// All six config tables, decoded at preload and immutable afterwards. Built from a loader that
// gives the bytes of one table file by its name; the files are read in Keys order.

#include "game/config/Attribute.h"
#include "game/config/Level.h"
#include "game/config/Scene.h"
#include "game/config/Shop.h"
#include "game/config/TableBuffer.h"
#include "game/config/UIForm.h"
#include "game/config/UISound.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Trevo {

class Tables {
 public:
  // Table file names in load order.
  static constexpr std::array<std::string_view, 6> Keys = {
      "cfg_sceneitem",  "cfg_uiformitem",    "cfg_uisounditem",
      "cfg_levelitem",  "cfg_attributeitem", "cfg_shopitem"};
  // Names of the containers in the resolve map, in the same order as Keys.
  static constexpr std::array<std::string_view, 6> ResolveNames = {
      "Config.SceneItem", "Config.UIFormItem",    "Config.UISoundItem",
      "Config.LevelItem", "Config.AttributeItem", "Config.ShopItem"};

  using Loader = std::function<Config::TableBuffer(const std::string& file)>;

  // Decodes the six files in Keys order, then resolves them. A file that fails throws the same
  // exception type (Config::SerializationException or Config::DuplicateKeyException) with the
  // file name in front of the reason: "cfg_levelitem: <reason>".
  explicit Tables(const Loader& loader);

  Tables(const Tables&) = delete;
  Tables& operator=(const Tables&) = delete;

  const Config::SceneItem& SceneItem() const { return _sceneItem; }
  const Config::UIFormItem& UIFormItem() const { return _uiFormItem; }
  const Config::UISoundItem& UISoundItem() const { return _uiSoundItem; }
  const Config::LevelItem& LevelItem() const { return _levelItem; }
  const Config::AttributeItem& AttributeItem() const { return _attributeItem; }
  const Config::ShopItem& ShopItem() const { return _shopItem; }

  // Translates text fields of every table in Keys order (the game's tables have none).
  void TranslateText(const Config::TextTranslator& translator);

 private:
  // Declared in Keys order: members are decoded in declaration order.
  Config::SceneItem _sceneItem;
  Config::UIFormItem _uiFormItem;
  Config::UISoundItem _uiSoundItem;
  Config::LevelItem _levelItem;
  Config::AttributeItem _attributeItem;
  Config::ShopItem _shopItem;
};

}  // namespace Trevo
