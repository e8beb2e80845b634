#pragma once
// Preload: the config tables (through the table component), the dictionary "Default" of the
// current language and the main font. Each load has a flag in m_LoadedFlag; once every flag is
// set and the tables are built, the flow goes on to the loading procedure. A dictionary or font
// that can not be loaded is logged with the game's message and then stops the game (exit 1, a
// message naming the asset and the reason): without them no screen can be shown.

#include "game/entry/ProcedureBase.h"

#include <map>
#include <string>
#include <vector>

namespace Trevo {

class ProcedurePreload final : public ProcedureBase {
 public:
  // Names of data tables the framework's table service would load; the game loads none that way.
  static inline std::vector<std::string> DataTableNames;

  std::string_view Name() const override { return "ProcedurePreload"; }
  bool UseNativeDialog() const override { return true; }
  void OnEnter(framework::ProcedureOwner& owner) override;
  void OnUpdate(framework::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(framework::ProcedureOwner& owner, bool isShutdown) override;

  // The load flags by asset key (for the state dump and tests).
  const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

 private:
  void LoadDictionary(const std::string& dictionaryName);
  void LoadFont(const std::string& fontName);
  void OnDictionarySuccess(const std::string& dictionaryAssetName);
  void OnDictionaryFailure(const std::string& dictionaryAssetName, const std::string& errorMessage);

  std::map<std::string, bool> m_LoadedFlag;
  // Bumped at every entry so answers to an earlier visit's requests are ignored.
  int _visit = 0;
};

}  // namespace Trevo
