#pragma once
// One row of the leaderboard, a part of the rank form's layout (copied from its row template,
// never opened as a form: none of the form hooks runs for it).
//
// Init shows a row: the background picture (the player's or the others'), "#rank", the name,
// the flag (loaded in a later frame; hidden until then) and, on the player's row only, the
// score. The first three places also show their medal. The row's size belongs to the list it
// sits in, so the sliced background is stretched over the row rather than set to its native size.
//
// Layout ("type": "RankItem" on the row's root, which also carries the background Image and a
// CanvasGroup used to show or hide the whole row):
//   "meBg", "otherBg": the background pictures of the player's row and of the other rows
//   "medals": three pictures, for the places 1, 2 and 3 (optional)
// and the children "Rank" (Text), "Medal" (Image), "Flag" (Image with a CanvasGroup), "Name"
// (Text) and "Score" (shown only for the player) with its Text at "Score/Value".
// Main thread only.

#include "game/ui/UIFormBase.h"

#include <array>
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Trevo {

class RankDefinition;

class RankItem final : public engine::Cloneable<RankItem, UIFormBase> {
 public:
  explicit RankItem(engine::Node& node) : Cloneable(node) {}
  // A copy keeps the pictures named in the layout and finds its own widgets.
  RankItem(const RankItem& other);

  // Shows `data`; nothing when it is null.
  void Init(const RankDefinition* data);
  // The rank text, "#" and the place. A place below 1 reads "#1": the stored rank may reach 0,
  // while every place around it on the board is at least 1.
  void UpdateRank(int rank);

  // The row's group alpha: the rank form shows and hides whole rows with it.
  void SetRowAlpha(float alpha);

  bool ReadFields(const nlohmann::json& fields, engine::LoadContext& context, std::string& error);

 private:
  // Finds the widgets once (each missing one is logged once and stays null).
  void FindWidgets();

  std::string m_MeBg;
  std::string m_OtherBg;
  std::array<std::string, 3> m_Medals;

  bool _widgetsFound = false;
  engine::ui::Image* m_Bg = nullptr;
  engine::ui::Image* m_Medal = nullptr;
  engine::ui::Image* m_Flag = nullptr;
  engine::ui::CanvasGroup* m_FlagGroup = nullptr;
  engine::ui::Text* m_RankText = nullptr;
  engine::ui::Text* m_NameText = nullptr;
  engine::Node* m_ScoreRoot = nullptr;
  engine::ui::Text* m_ScoreText = nullptr;
};

}  // namespace Trevo
