// Feeds arbitrary bytes to the replay reader, as they are and with their checksum made right
// (so the mutations reach the header and the frames behind it). A file it accepts must write
// back to bytes that read as the same replay, frame for frame. Anything else (a crash, a
// sanitizer report, an exception, a round trip that changes a frame) is a bug.

#include "app/replay/ReplayFile.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr int kLastLevel = 48;

void Check(const std::string& bytes) {
  app::replay::Replay replay;
  std::string error;
  if (!app::replay::Parse(bytes, kVersion, kLastLevel, replay, &error)) {
    if (error.empty()) {
      std::fprintf(stderr, "fuzz_replay: a refused file without a reason\n");
      std::abort();
    }
    return;
  }
  const std::string again = app::replay::Serialize(replay);
  app::replay::Replay back;
  if (!app::replay::Parse(again, kVersion, kLastLevel, back, &error) || back.frames != replay.frames ||
      back.seed != replay.seed || back.battles.size() != replay.battles.size() || back.save != replay.save) {
    std::fprintf(stderr, "fuzz_replay: an accepted file does not read back the same: %s\n", error.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (bytes.size() >= 9) {
    std::string sealed = bytes.substr(0, bytes.size() - 9);
    sealed += fmt::format("{:08x}\n", app::replay::Checksum(sealed, sealed.size()));
    Check(sealed);
  }
  return 0;
}
