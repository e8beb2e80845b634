#pragma once
// The one point through which the game reports player actions for analytics. No analytics
// service is connected: an event changes nothing in play and the callers never wait for or
// check a result. When a log file is set (the app's --analytics-log FILE), every event appends
// one JSON line to it:
//   {"event":"<id>","value":"<value>","time":<unix seconds>}
// The file is opened, appended and closed per event. A write that fails logs one warning per
// file set (later failures to the same file are silent) and play goes on. Main thread only.

#include "game/data/Singleton.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Trevo {

class GAEventUtility : public Singleton<GAEventUtility> {
 public:
  void Init() override {}
  void Dispose() override {}

  // Reports one event (a GAEventID name, possibly with a suffix, and its value). Never fails.
  void RecordUserEvent(std::string_view eventId, std::string_view value);

  // Where events are appended from now on; an empty path stops the file. Kept across
  // Singleton releases (it belongs to the process, set once from the command line).
  static void SetLogFile(std::filesystem::path path);
  static const std::filesystem::path& LogFile() { return s_LogFile; }

 private:
  static inline std::filesystem::path s_LogFile;
  static inline bool s_WarnedForFile = false;
};

}  // namespace Trevo
