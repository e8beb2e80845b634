/*
 * Turns each reported event into one JSON line and appends it to the file chosen with SetLogFile,
 * returning at once while that path is empty. The path and the warned flag are static, so every
 * caller shares them.
 */
#include "game/ads/GAEventUtility.h"

#include "framework/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>

namespace Trevo {

void GAEventUtility::SetLogFile(std::filesystem::path path) {
  s_LogFile = std::move(path);
  // A new path earns its own warning, even if the previous file had already used up its one.
  s_WarnedForFile = false;
}

void GAEventUtility::RecordUserEvent(std::string_view eventId, std::string_view value) {
  if (s_LogFile.empty()) return;
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  nlohmann::ordered_json line;
  line["event"] = std::string(eventId);
  line["value"] = std::string(value);
  line["time"] = now;
  // Bad UTF-8 in a name must not throw out of the game: it is written as U+FFFD.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  std::ofstream out(s_LogFile, std::ios::app | std::ios::binary);
  if (out) {
    out << text << '\n';
    out.flush();
  }
  // Tested after the flush, so a failed open and a failed write both end here.
  if (!out) {
    if (!s_WarnedForFile) {
      s_WarnedForFile = true;
      framework::Log::Warning("Can not write analytics event '{0}' to '{1}'; events are not logged to it.",
                              eventId, s_LogFile.string());
    }
  }
}

}  // namespace Trevo
