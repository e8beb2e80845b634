/*
 * Puts the user data into the text widget on opening, then on each resume fades the group in and
 * starts a timed routine that ends in Close(false), so the message goes away without input.
 */
#include "game/ui/ToastForm.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UITweens.h"

#include <string>

namespace Trevo {

void ToastForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_ContentText = Widget<engine::ui::Text>("Panel/Content");
}

void ToastForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  const auto* text = std::any_cast<std::string>(&userData);
  // User data that is no std::string gives an empty text, so a reused instance does not show its
  // last message again.
  if (m_ContentText != nullptr) m_ContentText->SetText(text != nullptr ? *text : std::string());
  if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(0.0f);
}

void ToastForm::OnResume() {
  UIFormBase::OnResume();
  if (m_CanvasGroup != nullptr) {
    m_CanvasGroup->SetAlpha(0.0f);
    UITweens::Fade(*m_CanvasGroup, 1.0f, 0.24f);
  }
  // Has to come after the base OnResume, whose FadeIn stops all routines of the form and would end
  // this one.
  StartRoutine(ShowThenClose(this));
}

engine::Routine ToastForm::ShowThenClose(ToastForm* form) {
  co_await WaitFixedSteps(ShowSeconds);
  form->Close(false);
}

}  // namespace Trevo
