#pragma once
// The shape shared by the six config containers: the records of one table file in file order
// (DataList) and by Id (DataMap). Filled once by the constructor, never changed; the container
// owns its records. Not copyable (DataMap points into DataList); movable.
//
// R must provide: a constructor from TableBuffer&, Id(), Resolve(const ResolveMap&),
// TranslateText(const TextTranslator&), and static constexpr const char* TypeName.

#include "game/config/TableBuffer.h"
#include "game/config/TableExceptions.h"
#include "game/config/TableRecord.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Trevo::Config {

template <typename R>
class KeyedTable : public TableContainer {
 public:
  using Record = R;

  // Reads a size n, then n records. Throws SerializationException when the file ends inside a
  // record and DuplicateKeyException when two records share an Id.
  explicit KeyedTable(TableBuffer& buf) {
    const int32_t count = buf.ReadSize();
    if (count > 0) {
      // Every record takes at least one byte: never reserve more than the file could hold.
      _list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), buf.Size()));
    }
    for (int32_t i = 0; i < count; ++i) {
      const std::size_t offset = buf.Position();
      try {
        _list.emplace_back(buf);
      } catch (const SerializationException& e) {
        throw SerializationException(std::string(R::TypeName) + " record " + std::to_string(i + 1) +
                                     " of " + std::to_string(count) + " (at byte " +
                                     std::to_string(offset) + "): " + e.what());
      }
    }
    _map.reserve(_list.size());
    for (std::size_t i = 0; i < _list.size(); ++i) {
      const R& record = _list[i];
      auto [it, inserted] = _map.emplace(record.Id(), &record);
      if (!inserted) {
        const auto first = static_cast<std::size_t>(it->second - _list.data());
        throw DuplicateKeyException("duplicate " + std::string(R::TypeName) + " Id " +
                                    std::to_string(record.Id()) + " (records " +
                                    std::to_string(first + 1) + " and " + std::to_string(i + 1) +
                                    ")");
      }
    }
  }

  KeyedTable(const KeyedTable&) = delete;
  KeyedTable& operator=(const KeyedTable&) = delete;
  KeyedTable(KeyedTable&&) = default;
  KeyedTable& operator=(KeyedTable&&) = default;

  const std::unordered_map<int32_t, const R*>& DataMap() const { return _map; }
  const std::vector<R>& DataList() const { return _list; }

  // The record with this Id; throws MissingKeyException when there is none.
  const R& Get(int32_t id) const {
    if (const R* r = GetOrDefault(id)) return *r;
    throw MissingKeyException(std::string(R::TypeName) + " table has no record with Id " +
                              std::to_string(id));
  }
  // The record with this Id, or nullptr. The pointer lives as long as the container.
  const R* GetOrDefault(int32_t id) const {
    auto it = _map.find(id);
    return it == _map.end() ? nullptr : it->second;
  }
  const R& operator[](int32_t id) const { return Get(id); }

  void Resolve(const ResolveMap& tables) {
    for (R& r : _list) r.Resolve(tables);
  }
  void TranslateText(const TextTranslator& translator) {
    for (R& r : _list) r.TranslateText(translator);
  }

  const char* RecordTypeName() const override { return R::TypeName; }
  std::size_t Count() const override { return _list.size(); }

 private:
  std::vector<R> _list;
  std::unordered_map<int32_t, const R*> _map;
};

}  // namespace Trevo::Config
