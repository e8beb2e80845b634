/*
 * Records changes in reusable slots, one per name, to be merged into another set or applied to a
 * map.
 */
#include "framework/settings/SettingChanges.h"

namespace framework {

// Finds the name's slot or takes the next one. A reused slot still carries its old flag and value,
// so callers must set what they rely on; Remove can leave the value stale because ApplyTo ignores
// it.
SettingChanges::Entry& SettingChanges::Slot(std::string_view name) {
  for (std::size_t i = 0; i < _count; ++i)
    if (_entries[i].name == name) return _entries[i];
  if (_count == _entries.size()) _entries.emplace_back();
  Entry& entry = _entries[_count++];
  entry.name.assign(name);  // reuses the string's memory from an earlier use of the slot
  return entry;
}

void SettingChanges::Set(std::string_view name, const SettingValue& value) {
  Entry& entry = Slot(name);
  entry.removed = false;
  entry.value = value;
}

void SettingChanges::Remove(std::string_view name) { Slot(name).removed = true; }

void SettingChanges::RemoveAll() {
  _count = 0;
  _removeAll = true;
}

void SettingChanges::Merge(const SettingChanges& later) {
  if (later._removeAll) RemoveAll();
  for (std::size_t i = 0; i < later._count; ++i) {
    const Entry& change = later._entries[i];
    if (change.removed)
      Remove(change.name);
    else
      Set(change.name, change.value);
  }
}

void SettingChanges::ApplyTo(SettingMap& values) const {
  // Clearing comes first, since the entries were made after the RemoveAll and must survive it.
  if (_removeAll) values.clear();
  for (std::size_t i = 0; i < _count; ++i) {
    const Entry& change = _entries[i];
    auto it = values.find(change.name);
    if (change.removed) {
      if (it != values.end()) values.erase(it);
    } else if (it != values.end()) {
      it->second = change.value;
    } else {
      values.emplace(change.name, change.value);
    }
  }
}

void SettingChanges::Clear() {
  _count = 0;
  _removeAll = false;
}

}  // namespace framework
