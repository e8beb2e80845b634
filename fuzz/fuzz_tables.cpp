// Feeds arbitrary bytes to the table decoder as every table type, and as all six files of the
// aggregate at once. The only acceptable failures are the two table errors; anything else
// (a crash, a sanitizer report, another exception) is a bug.

#include "game/config/TableExceptions.h"
#include "game/config/Tables.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

template <typename Container>
void Decode(std::span<const uint8_t> bytes) {
  Trevo::Config::TableBuffer buf(bytes);
  try {
    const Container table(buf);
    for (const auto& record : table.DataList()) {
      (void)record.ToString();
      (void)table.Get(record.Id());
    }
  } catch (const Trevo::Config::SerializationException&) {
  } catch (const Trevo::Config::DuplicateKeyException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace Trevo::Config;
  const std::span<const uint8_t> bytes(data, size);
  Decode<SceneItem>(bytes);
  Decode<UIFormItem>(bytes);
  Decode<UISoundItem>(bytes);
  Decode<LevelItem>(bytes);
  Decode<AttributeItem>(bytes);
  Decode<ShopItem>(bytes);
  try {
    const Trevo::Tables tables([bytes](const std::string&) { return TableBuffer(bytes); });
    (void)tables.LevelItem().GetOrDefault(1);
  } catch (const SerializationException&) {
  } catch (const DuplicateKeyException&) {
  }
  return 0;
}
