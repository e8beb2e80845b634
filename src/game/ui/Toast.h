#pragma once
// A short message shown to the player (for instance "no ad available"): the toast form (form 100)
// shows it once the UI and the tables are up; it is also written to the log as info
// "Toast: <text>" and remembered: the last 8 texts are kept for the state dump. Main thread only.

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
