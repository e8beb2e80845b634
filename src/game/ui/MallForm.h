#pragma once
// The mall, form 104: the list of the eight chariots (MallItem.h), opened by the hall's mall
// button (its user data, the main form, is not needed here).
//
// The rows are made on the first opening, one per mall id 1..UserData::ChariotCnt in that
// order, from the row template, and kept with the form while it is cached closed: a later
// opening makes no row and loads no picture again. Every resume (the form manager resumes right
// after each opening, and again when a form that paused the mall closes) refreshes every row;
// so does every mall item state-change event, which each row hears itself (the form needs no
// subscription of its own). The close button
// closes the form with its fade.
//
// Layout (Assets/GM/UI/UIForms/MallForm.prefab): the row template "Panel/MallItem" (inactive),
// the list "Panel/List" the rows go under (a vertical layout group), the close button
// "Panel/CloseBtn" naming "OnMallFormCloseClick". Each row is named "MallItem<id>" in the list,
// so automation can tap "MallForm/Panel/List/MallItem3".
// Main thread only.

#include "game/ui/UIFormBase.h"

#include <vector>

namespace Trevo {

class MallItem;

class MallForm final : public engine::Cloneable<MallForm, UIFormBase> {
 public:
  explicit MallForm(engine::Node& node) : Cloneable(node) {}
  MallForm(const MallForm& other);
  UIFormId FormId() const override { return UIFormId::MallForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;

  // Makes the rows unless they exist.
  void InitData();
  // The close button.
  void OnMallFormCloseClick();

  // The rows made so far, in mall id order.
  const std::vector<MallItem*>& MallItems() const { return m_MallItems; }

 protected:
  std::function<void()> FindButtonHandler(std::string_view name) override;

 private:
  engine::Node* m_MallItem = nullptr;
  engine::Node* m_MallContainer = nullptr;
  std::vector<MallItem*> m_MallItems;
};

}  // namespace Trevo
