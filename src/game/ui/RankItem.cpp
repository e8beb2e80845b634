/*
 * Fills one leaderboard row from a RankDefinition and lets its rank and visibility be changed
 * later. The picture names come from the layout through ReadFields and travel with each copy,
 * while widgets are looked up on first use by whichever public call comes first. Every widget is
 * optional: a missing one just leaves its part of the row out.
 */
#include "game/ui/RankItem.h"

#include "engine/core/Node.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetUtility.h"
#include "game/data/RankDefinition.h"
#include "game/entry/Constant.h"
#include "game/ui/SpriteLoading.h"

#include <algorithm>
#include <vector>

namespace Trevo {

// Widget pointers and _widgetsFound are left at their defaults on purpose: copied pointers would
// make the new row write into the template's widgets.
RankItem::RankItem(const RankItem& other)
    : Cloneable(other), m_MeBg(other.m_MeBg), m_OtherBg(other.m_OtherBg), m_Medals(other.m_Medals) {}

bool RankItem::ReadFields(const nlohmann::json& fields, engine::LoadContext&, std::string& error) {
  std::vector<std::string> medals;
  if (!engine::fields::OnlyKeys(fields, {"meBg", "otherBg", "medals"}, error) ||
      !engine::fields::Require(fields, "meBg", m_MeBg, error) || !engine::fields::Require(fields, "otherBg", m_OtherBg, error) ||
      !engine::fields::Read(fields, "medals", medals, error))
    return false;
  // Either no medals or exactly one per place is accepted. The check comes before the copy, which
  // would otherwise run past the end of the fixed array.
  if (!medals.empty() && medals.size() != m_Medals.size()) {
    error = "key 'medals': expected 3 pictures (places 1, 2 and 3), got " + std::to_string(medals.size());
    return false;
  }
  std::copy(medals.begin(), medals.end(), m_Medals.begin());
  return true;
}

void RankItem::FindWidgets() {
  if (_widgetsFound) return;
  // Set before the lookups, so a missing widget is not searched for again on every call.
  _widgetsFound = true;
  m_Bg = GetNode().GetComponent<engine::ui::Image>();
  m_CanvasGroup = GetNode().GetComponent<engine::ui::CanvasGroup>();
  m_RankText = Widget<engine::ui::Text>("Rank");
  m_Medal = Widget<engine::ui::Image>("Medal");
  m_Flag = Widget<engine::ui::Image>("Flag");
  m_FlagGroup = Widget<engine::ui::CanvasGroup>("Flag");
  m_NameText = Widget<engine::ui::Text>("Name");
  m_ScoreRoot = Widget("Score");
  m_ScoreText = Widget<engine::ui::Text>("Score/Value");
}

// Reads what it needs during the call and does not store the pointer, so a row can be filled again
// from other data at any time.
void RankItem::Init(const RankDefinition* data) {
  if (data == nullptr) return;
  FindWidgets();
  if (m_Bg != nullptr) {
    m_Bg->SetSprite(data->IsMe ? m_MeBg : m_OtherBg);
    m_Bg->SetColor(engine::Color::White());
  }
  if (m_ScoreText != nullptr) m_ScoreText->SetText(std::to_string(data->Score));
  if (m_ScoreRoot != nullptr) m_ScoreRoot->SetActive(data->IsMe);
  UpdateRank(data->Rank());
  if (m_NameText != nullptr) m_NameText->SetText(data->Name);
  if (m_Flag != nullptr) {
    // The flag stays hidden until its picture has arrived.
    if (m_FlagGroup != nullptr) m_FlagGroup->SetAlpha(0.0f);
    LoadSpriteInto(*m_Flag, m_FlagGroup, data->IsMe ? AssetUtility::GetFlagMeAsset() : AssetUtility::GetFlagAsset(data->ContryFlag),
                   Constant::AssetPriority::UISpriteAsset);
  }
}

void RankItem::UpdateRank(int rank) {
  FindWidgets();
  const int place = std::max(rank, 1);
  if (m_RankText != nullptr) m_RankText->SetText("#" + std::to_string(place));
  if (m_Medal != nullptr) {
    // Places count from 1 and the array from 0: place 3 uses index 2, place 4 has no medal. An
    // unnamed picture also hides the medal. Since place is at least 1, the index cannot go
    // negative.
    const bool medal = place <= static_cast<int>(m_Medals.size()) && !m_Medals[place - 1].empty();
    m_Medal->GetNode().SetActive(medal);
    if (medal) m_Medal->SetSprite(m_Medals[place - 1]);
  }
}

void RankItem::SetRowAlpha(float alpha) {
  FindWidgets();
  if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(alpha);
}

}  // namespace Trevo
