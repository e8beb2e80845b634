/*
 * Loads the six tables in two phases: each file is fetched and decoded into its container, then
 * the containers are given a map of one another to resolve references. A failure in the first
 * phase leaves no Tables object, and the containers already decoded are destroyed.
 */
#include "game/config/Tables.h"

#include "game/config/TableExceptions.h"

namespace Trevo {

namespace {

// Loads and decodes one file; any table error is re-thrown with the file name in front.
template <typename Container>
Container LoadTable(const Tables::Loader& loader, std::string_view file) {
  const std::string name(file);
  try {
    // The loader runs inside the try as well, so a table exception it throws also gets the file
    // name.
    Config::TableBuffer buf = loader(name);
    return Container(buf);
  } catch (const Config::SerializationException& e) {
    // Each handler throws a new exception of the type it caught, so callers can still tell the
    // kinds apart; exceptions of other types pass through unchanged.
    throw Config::SerializationException(name + ": " + e.what());
  } catch (const Config::DuplicateKeyException& e) {
    throw Config::DuplicateKeyException(name + ": " + e.what());
  } catch (const Config::TableException& e) {
    throw Config::TableException(name + ": " + e.what());
  }
}

}  // namespace

Tables::Tables(const Loader& loader)
    : _sceneItem(LoadTable<Config::SceneItem>(loader, Keys[0])),
      _uiFormItem(LoadTable<Config::UIFormItem>(loader, Keys[1])),
      _uiSoundItem(LoadTable<Config::UISoundItem>(loader, Keys[2])),
      _levelItem(LoadTable<Config::LevelItem>(loader, Keys[3])),
      _attributeItem(LoadTable<Config::AttributeItem>(loader, Keys[4])),
      _shopItem(LoadTable<Config::ShopItem>(loader, Keys[5])) {
  // Built only after all six members are decoded, because a table may look up rows in one that
  // loads later. The map holds pointers to this object's members and lasts only until the
  // constructor ends.
  const Config::ResolveMap resolveMap = {
      {std::string(ResolveNames[0]), &_sceneItem},
      {std::string(ResolveNames[1]), &_uiFormItem},
      {std::string(ResolveNames[2]), &_uiSoundItem},
      {std::string(ResolveNames[3]), &_levelItem},
      {std::string(ResolveNames[4]), &_attributeItem},
      {std::string(ResolveNames[5]), &_shopItem}};
  _sceneItem.Resolve(resolveMap);
  _uiFormItem.Resolve(resolveMap);
  _uiSoundItem.Resolve(resolveMap);
  _levelItem.Resolve(resolveMap);
  _attributeItem.Resolve(resolveMap);
  _shopItem.Resolve(resolveMap);
}

void Tables::TranslateText(const Config::TextTranslator& translator) {
  _sceneItem.TranslateText(translator);
  _uiFormItem.TranslateText(translator);
  _uiSoundItem.TranslateText(translator);
  _levelItem.TranslateText(translator);
  _attributeItem.TranslateText(translator);
  _shopItem.TranslateText(translator);
}

}  // namespace Trevo
