// Feeds arbitrary bytes to the setting store's reader as a settings file. Whatever it keeps must
// be what the store accepts, must encode within the file limit, and must read back from its own
// encoding unchanged (floats bit for bit) and without a word. Anything else (a crash, a
// sanitizer report, an exception, a round trip that changes a value) is a bug.

#include "framework/settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz_settings: %s %s\n", what, detail.c_str());
  std::abort();
}

bool SameValue(const framework::SettingValue& a, const framework::SettingValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return std::memcmp(f, &g, sizeof g) == 0;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace framework;
  // The store moves a larger file aside before reading it.
  if (size > kMaxSettingsFileBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const DecodedSettings first = DecodeSettings(text);
  if (!first.error.empty()) {
    if (!first.values.empty() || !first.dropped.empty()) Fail("an unreadable document kept settings");
    return 0;
  }
  if (first.values.size() > kMaxSettingCount) Fail("more settings kept than the limit");
  for (const auto& [name, value] : first.values)
    if (const std::string why = SettingProblem(name, value); !why.empty()) Fail("kept a setting the store refuses:", why);

  const std::string encoded = EncodeSettings(first.values);
  if (encoded.size() > kMaxSettingsFileBytes) Fail("the encoding is over the file limit");
  const DecodedSettings second = DecodeSettings(encoded);
  if (!second.error.empty()) Fail("its own encoding is unreadable:", second.error);
  if (!second.dropped.empty()) Fail("its own encoding drops a setting:", second.dropped.front());
  if (second.values.size() != first.values.size()) Fail("the round trip changed the number of settings");
  for (const auto& [name, value] : first.values) {
    auto it = second.values.find(name);
    if (it == second.values.end()) Fail("the round trip lost", name);
    if (!SameValue(value, it->second)) Fail("the round trip changed", name);
  }
  if (EncodeSettings(second.values) != encoded) Fail("the encoding is not stable");
  return 0;
}
