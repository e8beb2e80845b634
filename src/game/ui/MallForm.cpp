/*
 * Builds the list of chariots from a row template and keeps the rows for later openings. OnInit
 * finds the widgets, the first opening fills the list, and each resume refreshes the rows, which
 * handle their own taps.
 */
#include "game/ui/MallForm.h"

#include "engine/core/Scene.h"
#include "framework/Log.h"
#include "game/data/UserData.h"
#include "game/ui/MallItem.h"

#include <string>

namespace Trevo {

// Only the base is copied, so a clone begins with null widgets and no rows.
MallForm::MallForm(const MallForm& other) : Cloneable(other) {}

void MallForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_MallItem = Widget("Panel/MallItem");
  m_MallContainer = Widget("Panel/List");
  NeedButtons({"OnMallFormCloseClick"});
  if (m_MallItem != nullptr) m_MallItem->SetActive(false);
}

std::function<void()> MallForm::FindButtonHandler(std::string_view name) {
  if (name == "OnMallFormCloseClick") return [this] { OnMallFormCloseClick(); };
  return {};
}

void MallForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  InitData();
}

void MallForm::InitData() {
  // Rows that exist are kept. A template without a MallItem fails on the first row and leaves the
  // list empty, so the next opening tries again.
  if (!m_MallItems.empty() || m_MallItem == nullptr || m_MallContainer == nullptr) return;
  engine::Scene& scene = GetNode().GetScene();
  m_MallItems.reserve(UserData::ChariotCnt);
  for (int id = 1; id <= UserData::ChariotCnt; ++id) {
    engine::Node& row = scene.Instantiate(*m_MallItem, m_MallContainer);
    row.SetName("MallItem" + std::to_string(id));
    row.SetActive(true);
    auto* item = row.GetComponent<MallItem>();
    if (item == nullptr) {
      framework::Log::Error("The row template of '{0}' has no MallItem; the mall shows no chariots.", GetNode().Name());
      scene.Destroy(row);
      return;
    }
    item->BindButtons(row);
    item->Init(id);
    m_MallItems.push_back(item);
  }
}

void MallForm::OnResume() {
  UIFormBase::OnResume();
  for (MallItem* item : m_MallItems) item->UpdateState();
}

void MallForm::OnMallFormCloseClick() { Close(); }

}  // namespace Trevo
