// A form layout that is damaged stops the game with the fatal error (a message naming the file
// and what is wrong, exit status 1) when the form opens, instead of leaving the player stuck on
// a loading screen, an empty hall or a settlement that never settles: a layout that can not be
// read, a node the form works with that is missing or renamed, a button whose handler was
// renamed, a button that is gone.
#include "GameFixture.h"

#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "game/data/UseFormOpenParams.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <any>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Trevo::UIFormId;

constexpr const char* kForms = "Assets/GM/UI/UIForms/";

// The first node named `name` under `node` (depth first), or nullptr.
nlohmann::json* FindNode(nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (!node.contains("children")) return nullptr;
  for (nlohmann::json& child : node["children"])
    if (nlohmann::json* found = FindNode(child, name)) return found;
  return nullptr;
}

class DamagedLayoutTest : public trevo_test::GameFixture {
 protected:
  nlohmann::json ReadLayout(const std::string& form) {
    std::ifstream in(assets / (std::string(kForms) + form + ".prefab"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  void WriteLayout(const std::string& form, const nlohmann::json& layout) {
    WriteAsset(std::string(kForms) + form + ".prefab", layout.dump(1));
  }
  // Damages the node `name` of `form`'s layout with `damage`.
  void DamageNode(const std::string& form, const std::string& name, const std::function<void(nlohmann::json&)>& damage) {
    nlohmann::json layout = ReadLayout(form);
    nlohmann::json* node = FindNode(layout["roots"][0], name);
    ASSERT_NE(node, nullptr) << form << " has no node " << name;
    damage(*node);
    WriteLayout(form, layout);
  }

  static bool InHall() {
    auto* procedures = Trevo::GameEntry::Procedure();
    auto* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    return current != nullptr && current->Name() == "ProcedureHall" && !Trevo::UIExtension::HasUIForm(UIFormId::StartForm);
  }
  // Frames until the game asks to quit (at most `limit`).
  void RunUntilQuit(int limit = 1500) {
    for (int i = 0; i < limit && !game->QuitRequested(); ++i) game->RunFrame(1.0f / 60.0f);
  }
};

TEST_F(DamagedLayoutTest, AFormThatCanNotOpenStopsTheGameNamingTheFileAndWhatIsWrong) {
  struct Case {
    const char* name;
    const char* form;                        // the layout damaged
    std::function<void()> damage;
    UIFormId openInHall;                     // opened once the hall is up (Undefined: opens by itself)
    std::any userData;
    const char* named;                       // the message names this too
  };
  auto rename = [](const char* to) { return [to](nlohmann::json& node) { node["name"] = to; }; };
  const Case cases[] = {
      {"the start form can not be read", "StartForm",
       [this] { WriteAsset(std::string(kForms) + "StartForm.prefab", "{\"name\": \"Sta"); },
       UIFormId::Undefined, {}, "StartForm.prefab"},
      {"the start form has no loading bar", "StartForm",
       [this, rename] { DamageNode("StartForm", "LoadingBarRoot", rename("LoadingRoot")); },
       UIFormId::Undefined, {}, "LoadingBarRoot"},
      {"the hall's start button names a renamed handler", "MainForm",
       [this] {
         DamageNode("MainForm", "StartBtn", [](nlohmann::json& node) {
           for (auto& c : node["components"])
             if (c["type"] == "CommonButton") c["onClick"] = {"OnStartButtonClick"};
         });
       },
       UIFormId::Undefined, {}, "OnStartButtonClick"},
      {"the online gift has no close button", "OnlineForm",
       [this] {
         DamageNode("OnlineForm", "Close", [](nlohmann::json& node) {
           for (auto& c : node["components"])
             if (c["type"] == "CommonButton") c.erase("onClick");
         });
       },
       UIFormId::OnlineForm, {}, "OnCloseClick"},
      {"the settlement can not be read", "SettleForm",
       [this] { WriteAsset(std::string(kForms) + "SettleForm.prefab", ""); },
       UIFormId::SettleForm, std::any(true), "SettleForm.prefab"},
      {"the chariot offer lacks its get button", "UseForm",
       [this, rename] { DamageNode("UseForm", "GetRoot", rename("Get")); },
       UIFormId::UseForm, std::any(Trevo::UseFormOpenParams(2, Trevo::EUseFormType::GET)), "GetRoot"},
  };
  const std::string pristine = assets.string() + "-pristine";
  std::filesystem::copy(assets, pristine, std::filesystem::copy_options::recursive);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndGame();
    std::filesystem::remove_all(assets);
    std::filesystem::copy(pristine, assets, std::filesystem::copy_options::recursive);
    c.damage();
    Boot();
    if (c.openInHall != UIFormId::Undefined) {
      for (int i = 0; i < 1200 && !InHall() && !game->QuitRequested(); ++i) game->RunFrame(1.0f / 60.0f);
      ASSERT_TRUE(InHall()) << "an undamaged form did not reach the hall: " << game->FatalMessage();
      EXPECT_FALSE(game->QuitRequested());
      Trevo::UIExtension::OpenUIForm(c.openInHall, c.userData);
    }
    RunUntilQuit();
    ASSERT_TRUE(game->QuitRequested()) << "the player is left stuck";
    EXPECT_EQ(game->ExitCode(), 1);
    EXPECT_NE(game->FatalMessage().find(std::string(c.form) + ".prefab"), std::string::npos) << game->FatalMessage();
    EXPECT_NE(game->FatalMessage().find(c.named), std::string::npos) << game->FatalMessage();
  }
}

}  // namespace
