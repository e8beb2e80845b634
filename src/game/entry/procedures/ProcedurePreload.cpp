/*
 * Loads what the game needs before its first form: the config tables, the default dictionary and
 * the main font. OnEnter starts all three. The dictionary and the font each have an entry in
 * m_LoadedFlag that their success callback sets, while the tables are asked directly. OnUpdate
 * polls both sources and moves on when everything is there. A visit number, captured by each
 * callback, keeps answers from an earlier visit out of the current one.
 */
#include "game/entry/procedures/ProcedurePreload.h"

#include "framework/FatalError.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "game/assets/AssetUtility.h"
#include "game/config/TableComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/procedures/ProcedureLoading.h"
#include "game/ui/UIFormBase.h"

#include <fmt/format.h>

namespace Trevo {

void ProcedurePreload::OnEnter(framework::ProcedureOwner& owner) {
  ProcedureBase::OnEnter(owner);
  // Starts a new visit before any request captures the number. If this makes it 3, leaving makes
  // it 4, and a late answer that captured 3 is ignored.
  ++_visit;
  m_LoadedFlag.clear();
  if (TableComponent* tables = GameEntry::Table())
    tables->LoadConfigs();
  else
    framework::ReportFatal("The game has no table component; check the launch configuration.");
  LoadDictionary("Default");
  LoadFont(std::string(AssetUtility::MainFontName));
}

void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
  const std::string asset = AssetUtility::GetDictionaryAsset(dictionaryName, false);
  // Entered as false before the request, so OnUpdate waits for it and a success that arrives
  // during the call is not overwritten.
  m_LoadedFlag[asset] = false;
  framework::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr) {
    OnDictionaryFailure(asset, "the game has no localization component");
    return;
  }
  framework::ReadDataCallbacks answers;
  const int visit = _visit;
  answers.success = [this, visit](const std::string& name, float, void* userData) {
    // The flag is set under the name the answer carries, which has to equal the asset name used as
    // the key above.
    if (userData == this && visit == _visit) OnDictionarySuccess(name);
  };
  answers.failure = [this, visit](const std::string& name, const std::string& message, void* userData) {
    if (userData == this && visit == _visit) OnDictionaryFailure(name, message);
  };
  localization->ReadData(asset, Constant::AssetPriority::DictionaryAsset, this, std::move(answers));
}

void ProcedurePreload::OnDictionarySuccess(const std::string& dictionaryAssetName) {
  m_LoadedFlag[dictionaryAssetName] = true;
  framework::Log::Info("Load dictionary '{0}' OK.", dictionaryAssetName);
}

void ProcedurePreload::OnDictionaryFailure(const std::string& dictionaryAssetName, const std::string& errorMessage) {
  framework::Log::Error("Can not load dictionary '{0}' from '{1}' with error message '{2}'.", dictionaryAssetName,
                        dictionaryAssetName, errorMessage);
  framework::ReportFatal(fmt::format("The game's texts can not be read from '{0}': {1}", dictionaryAssetName, errorMessage));
}

void ProcedurePreload::LoadFont(const std::string& fontName) {
  // The prefix makes a key of its own for the font. The success callback captures this key,
  // because the name it is given is not the one used in the map.
  const std::string key = fmt::format("Font.{0}", fontName);
  const std::string asset = AssetUtility::GetFontAsset(fontName);
  m_LoadedFlag[key] = false;
  framework::ResourceLoader* resources = GameEntry::Resource();
  // Shared by the missing loader and both callbacks. It captures copies, since the callbacks can
  // run after LoadFont has returned.
  auto fail = [fontName, asset](const std::string& message) {
    framework::Log::Error("Can not load font '{0}' from '{1}' with error message '{2}'.", fontName, asset, message);
    framework::ReportFatal(fmt::format("The game's font can not be read from '{0}': {1}", asset, message));
  };
  if (resources == nullptr) {
    fail("the game has no resource component");
    return;
  }
  framework::LoadAssetCallbacks callbacks;
  const int visit = _visit;
  callbacks.success = [this, visit, key, fontName, fail](const std::string&, std::shared_ptr<framework::Asset> loaded,
                                                        float, void*) {
    if (visit != _visit) return;
    // Gives null when the loaded asset is of another type, which is then reported as not being a
    // font.
    auto font = std::dynamic_pointer_cast<framework::FontAsset>(loaded);
    std::string error;
    // The null test comes first, so SetMainFont is only called with a font, and its error text is
    // used only when it refuses one.
    if (font == nullptr || !UIFormBase::SetMainFont(font, &error)) {
      fail(font == nullptr ? std::string("the file is not a font") : error);
      return;
    }
    // Set only once the form base has accepted the font, so the start form is not opened before
    // its font is in place.
    m_LoadedFlag[key] = true;
    framework::Log::Info("Load font '{0}' OK.", fontName);
  };
  callbacks.failure = [this, visit, fail](const std::string&, framework::LoadResourceStatus, const std::string& message,
                                          void*) {
    if (visit == _visit) fail(message);
  };
  resources->LoadAsset(asset, Constant::AssetPriority::FontAsset, std::move(callbacks));
}

void ProcedurePreload::OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
  // A single false entry holds the flow here. A failed load leaves its entry false, so it can not
  // be passed over.
  for (const auto& [key, loaded] : m_LoadedFlag)
    if (!loaded) return;
  TableComponent* tables = GameEntry::Table();
  // The tables have no entry in the map, so they are checked on their own. Without a table
  // component the flow does not go on.
  if (tables != nullptr && tables->TablesLoaded()) ChangeState<ProcedureLoading>(owner);
}

void ProcedurePreload::OnLeave(framework::ProcedureOwner& owner, bool isShutdown) {
  // The answers still to come belong to this visit only.
  ++_visit;
  ProcedureBase::OnLeave(owner, isShutdown);
}

}  // namespace Trevo
