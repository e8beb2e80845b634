#pragma once
// What changed in the setting store since some moment: values set, names removed, and whether
// everything was removed first. Each name appears once (a later change replaces an earlier
// one), so a set of changes stays as small as the number of names changed however often they
// change. Clear() keeps the memory, so a set reused frame after frame stops allocating once it
// has held its largest frame. Not thread-safe; the store hands sets to its writer under a lock.

#include "framework/settings/SettingValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class SettingChanges {
 public:
  void Set(std::string_view name, const SettingValue& value);
  void Remove(std::string_view name);
  // Everything before is forgotten: applying the set first empties the target.
  void RemoveAll();

  // Adds `later`'s changes after these, as if they had been made here.
  void Merge(const SettingChanges& later);
  // Makes `values` what it would be after these changes.
  void ApplyTo(SettingMap& values) const;

  bool Empty() const { return _count == 0 && !_removeAll; }
  // Forgets every change, keeping the memory.
  void Clear();

 private:
  struct Entry {
    std::string name;
    bool removed = false;
    SettingValue value;
  };

  Entry& Slot(std::string_view name);

  std::vector<Entry> _entries;  // the first _count are in use
  std::size_t _count = 0;
  bool _removeAll = false;
};

}  // namespace framework
