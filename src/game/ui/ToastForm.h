#pragma once
// A short message, form 100: opened with its text as user data (a std::string); fades in, stays
// about 1.2 s (counted in fixed steps, one a frame) and fades out. A text wider than the panel
// puts each sentence on a line of its own, then wraps between words.
//
// Layout (Assets/GM/UI/UIForms/ToastForm.prefab): the text widget "Panel/Content".

#include "game/ui/UIFormBase.h"

namespace engine::ui {
class Text;
}

namespace Trevo {

class ToastForm final : public engine::Cloneable<ToastForm, UIFormBase> {
 public:
  static constexpr float ShowSeconds = 1.2f;

  explicit ToastForm(engine::Node& node) : Cloneable(node) {}
  UIFormId FormId() const override { return UIFormId::ToastForm; }

  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnResume() override;


 private:
  static engine::Routine ShowThenClose(ToastForm* form);
  engine::ui::Text* m_ContentText = nullptr;
};

}  // namespace Trevo
