#pragma once
// How the data managers read and write their persisted ints: straight through GameEntry's
// setting store, on every use, with nothing cached. Writes are made durable by the frame loop's
// save at the end of the frame; nothing here saves. Main thread only.

#include <cstdint>
#include <string_view>

namespace Trevo {

// The stored int, or `defaultValue` when the key is absent (a stored float is truncated, as
// the store reads it). A bool or a string under the key (a damaged save) is dropped from the
// store with a warning naming the key, and the default is used. Without a setting store gives
// the default and logs an error (once per process).
int32_t ReadSettingInt(std::string_view key, int32_t defaultValue);
// Stores `value` under `key`. Without a setting store the write is lost and an error names it.
void WriteSettingInt(std::string_view key, int32_t value);
// Removes `key` from the store (nothing when it is absent or there is no store).
void RemoveSettingKey(std::string_view key);

}  // namespace Trevo
