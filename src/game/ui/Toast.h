#pragma once
// A short message shown to the player (for instance "no ad available"). Until the toast form
// takes over this body, a toast is written to the log as info "Toast: <text>" and remembered:
// the last 8 texts are kept for the state dump. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace Trevo {

void ShowToast(std::string text);

// The texts of the most recent toasts, oldest first (at most kKeptToasts).
inline constexpr std::size_t kKeptToasts = 8;
const std::vector<std::string>& RecentToasts();
// Forgets the kept texts; for tests.
void ClearRecentToasts();

}  // namespace Trevo
