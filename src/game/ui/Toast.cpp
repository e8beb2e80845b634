/*
 * Logs each toast, opens the toast form when the UI and tables exist, and keeps the latest texts
 * in one shared list whether or not the form was opened.
 */
#include "game/ui/Toast.h"

#include "framework/Log.h"
#include "game/entry/GameEntry.h"
#include "game/ui/UIExtension.h"

namespace Trevo {
namespace {

std::vector<std::string>& Kept() {
  static std::vector<std::string> kept;
  return kept;
}

}  // namespace

void ShowToast(std::string text) {
  framework::Log::Info("Toast: {0}", text);
  // Has to precede the push_back, which moves the text away.
  if (GameEntry::UI() != nullptr && GameEntry::ConfigTables()) UIExtension::OpenToastForm(text);
  auto& kept = Kept();
  kept.push_back(std::move(text));
  if (kept.size() > kKeptToasts) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kKeptToasts));
}

const std::vector<std::string>& RecentToasts() { return Kept(); }

void ClearRecentToasts() { Kept().clear(); }

}  // namespace Trevo
