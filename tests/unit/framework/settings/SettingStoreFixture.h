#pragma once
// Fixture of the setting-store tests: a fresh temporary folder holding `settings.json`, file
// helpers, and a gate that holds the store's writer inside a write.

#include "framework/settings/SettingStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace settingtest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Files of `folder` whose names start with `prefix` and end with `suffix`, in name order.
inline std::vector<fs::path> FilesLike(const fs::path& folder, const std::string& prefix, const std::string& suffix = {}) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.size() >= prefix.size() + suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Files that were moved or copied aside as damaged.
inline std::vector<fs::path> CorruptCopies(const fs::path& folder) { return FilesLike(folder, "settings.json.corrupt-"); }

class SettingStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    folder = fs::temp_directory_path() / ("trevo-settings-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(folder);
    file = folder / "settings.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // The temporary file this process's writer uses.
  fs::path OwnTempFile() const { return folder / ("settings.json." + std::to_string(::getpid()) + ".tmp"); }

  fs::path folder;
  fs::path file;
};

// A before-write hook that records every text the writer is about to write and holds the
// first write until Release (at most ten seconds, so a failed test can not hang). Make the gate
// before the store, so it outlives the store's writer.
class WriteGate {
 public:
  std::function<void(const std::string&)> Hook() {
    return [this](const std::string& text) {
      std::unique_lock lock(_mutex);
      _texts.push_back(text);
      _changed.notify_all();
      if (_texts.size() == 1) _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
    };
  }
  // True once `writes` writes have reached the hook (waits up to ten seconds).
  bool WaitForWrites(std::size_t writes) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _texts.size() >= writes; });
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
  }
  std::vector<std::string> Texts() {
    std::lock_guard lock(_mutex);
    return _texts;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  std::vector<std::string> _texts;
  bool _released = false;
};

}  // namespace settingtest
