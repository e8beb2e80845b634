/*
 * Gives scripts commands to tap, locate, open and wait for forms, and adds two dump sections that
 * describe what is on screen. The check functions vet the arguments; the actions then parse the
 * same words again and dereference the result. Commands that span frames return RetryNextFrame and
 * use automation.Attempts() to tell the first run (0) from later ones, so the tap's two halves and
 * the limits of the waits need no counters of their own. The dumps are built afresh from the node
 * tree and the UI groups.
 */
#include "app/automation/FormsFeature.h"

#include "app/automation/Automation.h"
#include "app/shell/FormWidgets.h"
#include "app/shell/Game.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Framework.h"
#include "framework/Log.h"
#include "framework/procedures/Procedure.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/GameApi.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

// The limit of a wait that gives no 'max'; 3600 frames last a minute at 60 frames a second.
constexpr long kDefaultMaxFrames = 3600;

// "NAME" or "NAME max N"; the limit in frames, or -1 when the arguments do not fit.
long MaxFrames(const std::vector<std::string>& args) {
  // The first word is not examined, so both wait commands can share this. {"X"} gives 3600 and
  // {"X", "max", "10"} gives 10; {"X", "10"} or a limit of 0 falls through to -1.
  if (args.size() == 1) return kDefaultMaxFrames;
  if (args.size() == 3 && args[1] == "max") {
    const auto n = ParseCount(args[2]);
    if (n && *n > 0) return *n;
  }
  return -1;
}

std::string CheckWaitProcedure(const std::vector<std::string>& args) {
  return MaxFrames(args) > 0 ? "" : "expects a procedure name, then optionally 'max N' (N frames, N > 0)";
}

std::string CheckFormIdText(const std::string& text) {
  const auto id = ParseCount(text);
  // 1 and 255 pass, 0 and 256 do not. The upper bound also keeps the casts to int in the commands
  // lossless.
  return id && *id > 0 && *id < 256 ? "" : "expects a form id (a whole number of the UIForm table, 1 to 255)";
}

std::string CheckFormId(const std::vector<std::string>& args) {
  return args.size() == 1 ? CheckFormIdText(args[0]) : "expects one form id";
}

std::string CheckWaitForm(const std::vector<std::string>& args) {
  // Comes first because a positive result means one or three words, so args[0] exists for the id
  // check below.
  if (MaxFrames(args) <= 0) return "expects a form id, then optionally 'max N' (N frames, N > 0)";
  return CheckFormIdText(args[0]);
}

// Gives an empty name when there is no procedure manager or no current procedure, so a wait for a
// named procedure goes on waiting in that state.
std::string CurrentProcedureName(Game& game) {
  auto* procedures = game.Framework().Get<framework::ProcedureManager>();
  framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
  return current != nullptr ? std::string(current->Name()) : std::string();
}

void CollectUi(const engine::Node& node, nlohmann::json& texts, nlohmann::json& buttons) {
  // A hidden node ends the walk for its whole subtree: nothing below it is looked at.
  if (!engine::ui::CanvasGroup::Shown(node)) return;
  if (const auto* text = node.GetComponent<engine::ui::Text>(); text != nullptr && text->Enabled())
    texts.push_back({{"path", FormPath(node)}, {"text", text->GetText()}});
  // Independent of the text test above, so one node can appear in both lists.
  if (const auto* handler = node.GetComponent<engine::ui::PointerHandler>(); handler != nullptr && handler->IsInteractable())
    buttons.push_back(FormPath(node));
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectUi(*node.GetChild(i), texts, buttons);
}

nlohmann::json UiDump() {
  nlohmann::json texts = nlohmann::json::array();
  nlohmann::json buttons = nlohmann::json::array();
  // The walk starts at the children of each group node; the group nodes themselves are neither
  // tested for being shown nor listed.
  for (engine::Node* group : FormGroupNodes())
    for (std::size_t i = 0; i < group->ChildCount(); ++i) CollectUi(*group->GetChild(i), texts, buttons);
  return {{"texts", texts}, {"buttons", buttons}};
}

nlohmann::json FormsDump() {
  framework::UIManager* ui = Trevo::GameApi::Forms();
  // Becomes a JSON null, which tells "no UI manager" apart from the empty array of "no form open".
  if (ui == nullptr) return nullptr;
  nlohmann::json out = nlohmann::json::array();
  for (framework::UIGroup* group : ui->GetAllUIGroups()) {
    std::vector<framework::UIForm*> forms = group->GetAllUIForms();
    // Walked backwards because the section lists the bottom form first; this relies on the group
    // giving its top form first.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      framework::UIForm& form = **it;
      out.push_back({{"id", Trevo::GameApi::FormId(form)},
                     {"serialId", form.SerialId()},
                     {"asset", form.UIFormAssetName()},
                     {"group", group->Name()},
                     {"depth", form.DepthInUIGroup()},
                     {"paused", group->IsPaused(form)},
                     {"covered", group->IsCovered(form)},
                     {"alpha", Trevo::GameApi::FormAlpha(form)}});
    }
  }
  return out;
}

}  // namespace

void InstallFormsFeature(const FeatureContext& context) {
  Game& game = context.game;
  Automation& automation = context.automation;
  game.AddDumpSection("forms", FormsDump);
  game.AddDumpSection("ui", UiDump);
  automation.AddCommand(
      "tap", [](const std::vector<std::string>& args) -> std::string { return args.size() == 1 ? "" : "expects one widget path"; },
      [&game, &automation](const std::vector<std::string>& args) {
        engine::Input& input = game.Runtime().GetInput();
        // The first run finds the widget and presses its centre. The second run skips the lookup,
        // so a widget that disappears because it was pressed does not fail the tap.
        if (automation.Attempts() == 0) {
          engine::Node* widget = FindShownWidget(args[0]);
          if (widget == nullptr) return CommandResult::Failed("tap " + args[0] + ": no visible widget has this path");
          input.SetPointer(WidgetCentre(*widget), true);
          return CommandResult::RetryNextFrame();
        }
        // The release, a frame after the press, where the press was.
        input.SetPointer(input.PointerPosition(), false);
        return CommandResult::Continue();
      });
  // Where a widget is, for drivers that press the real screen (a browser's touch events): one
  // JSON line {"locate": PATH, "x": X, "y": Y} in reference units (origin bottom-left, y up), or
  // a failure when no visible widget has the path.
  automation.AddCommand(
      "locate", [](const std::vector<std::string>& args) -> std::string { return args.size() == 1 ? "" : "expects one widget path"; },
      [](const std::vector<std::string>& args) {
        engine::Node* widget = FindShownWidget(args[0]);
        if (widget == nullptr) return CommandResult::Failed("locate " + args[0] + ": no visible widget has this path");
        const engine::Vec2 centre = WidgetCentre(*widget);
        // std::endl flushes the stream, so a driver reading this output through a pipe gets the
        // line without delay.
        std::cout << nlohmann::json{{"locate", args[0]}, {"x", centre.x}, {"y", centre.y}}.dump() << std::endl;
        return CommandResult::Continue();
      });
  // Waits while the layout loads: a form that fails to open is an error of the command.
  auto opening = std::make_shared<int>(0);
  // The action holds its own share of `opening`, so the serial id stored on the first run is still
  // there for the retries, long after this function has returned.
  automation.AddCommand("open-form", CheckFormId, [&game, &automation, opening](const std::vector<std::string>& args) {
    if (automation.Attempts() == 0) {
      const std::optional<int> serial = Trevo::GameApi::OpenForm(static_cast<int>(*ParseCount(args[0])));
      if (!serial)
        return CommandResult::Failed("open-form " + args[0] + ": no form was opened (no UIForm row, or it is open already)");
      *opening = *serial;
    }
    framework::UIManager* ui = Trevo::GameApi::Forms();
    // While the form loads the command just tries again, with no frame limit. Only once loading
    // has ended can the tests below tell a failed opening from a finished one.
    if (ui != nullptr && ui->IsLoadingUIForm(*opening)) return CommandResult::RetryNextFrame();
    // Tested before HasUIForm so that the fatal message, which names the cause, is reported rather
    // than the general text below.
    if (!game.FatalMessage().empty()) return CommandResult::Failed("open-form " + args[0] + ": " + game.FatalMessage());
    if (ui == nullptr || !ui->HasUIForm(*opening))
      return CommandResult::Failed("open-form " + args[0] + ": the form failed to open (see the log)");
    return CommandResult::Continue();
  });
  automation.AddCommand("wait-procedure", CheckWaitProcedure, [&game, &automation](const std::vector<std::string>& args) {
    // The name is compared before the limit, so a procedure reached on the last attempt still
    // counts as success.
    if (CurrentProcedureName(game) == args[0]) return CommandResult::Continue();
    // With 'max 2', the runs at attempts 0 and 1 ask for a retry and the run at attempt 2 fails.
    if (automation.Attempts() >= MaxFrames(args))
      return CommandResult::Failed("wait-procedure " + args[0] + ": still in '" + CurrentProcedureName(game) + "' after " +
                                   std::to_string(MaxFrames(args)) + " frames");
    return CommandResult::RetryNextFrame();
  });
  automation.AddCommand("wait-form", CheckWaitForm, [&automation](const std::vector<std::string>& args) {
    // CheckWaitForm has bounded the id to 1 to 255, which the dereference and the cast depend on.
    const int id = static_cast<int>(*ParseCount(args[0]));
    if (Trevo::GameApi::HasForm(id)) return CommandResult::Continue();
    if (automation.Attempts() >= MaxFrames(args))
      return CommandResult::Failed("wait-form " + args[0] + ": the form is not open after " +
                                   std::to_string(MaxFrames(args)) + " frames");
    return CommandResult::RetryNextFrame();
  });
}

}  // namespace app
