#include "game/ui/ToastForm.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UITweens.h"

#include <string>
#include <string_view>

namespace Trevo {
namespace {

// The text with each sentence on a line of its own: the space after ". ", "! " or "? "
// becomes a line break, and a break follows a full-width "。", "！" or "？" that more text follows.
std::string SentencePerLine(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool end = c == '.' || c == '!' || c == '?';
    if (end && i + 1 < text.size() && text[i + 1] == ' ') {
      out += c;
      out += '\n';
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      continue;
    }
    out += c;
    if (i + 1 < text.size())
      for (std::string_view wide : {"\u3002", "\uFF01", "\uFF1F"})
        if (out.ends_with(wide)) out += '\n';
  }
  return out;
}

}  // namespace

void ToastForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_ContentText = Widget<engine::ui::Text>("Panel/Content");
}

void ToastForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  const auto* text = std::any_cast<std::string>(&userData);
  if (m_ContentText != nullptr) {
    // A message wider than the panel breaks between its sentences first, so a line never ends
    // in the middle of a phrase with its last word alone below ("Please try again / later.").
    m_ContentText->SetText(text != nullptr ? *text : std::string());
    const auto* rect = m_ContentText->GetNode().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr && m_ContentText->PreferredWidth() > rect->Size().x)
      m_ContentText->SetText(SentencePerLine(m_ContentText->GetText()));
  }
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
