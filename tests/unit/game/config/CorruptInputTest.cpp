// Corrupt table files never crash the decoder: every failure is one of the two table errors.

#include "game/config/TableCompiler.h"
#include "game/config/TableExceptions.h"
#include "game/config/Tables.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Trevo::Config;
namespace fs = std::filesystem;

namespace {

using Decoder = std::function<std::size_t(TableBuffer&)>;

// The container's constructor does the whole decode, so building it is the test; the row count is
// returned only to give the six container types one common signature.
template <typename Container>
Decoder DecoderFor() {
  return [](TableBuffer& buf) { return Container(buf).DataList().size(); };
}

struct Table {
  std::string name;
  Decoder decode;
  std::vector<uint8_t> bytes;  // the design table, compiled
};

// Compiles the sources in memory, so these tests do not depend on generated asset files. Each name
// must be known to FindTableSchema, because the result is dereferenced at once.
std::vector<Table> DesignTables() {
  const std::vector<std::pair<std::string, Decoder>> decoders = {
      {"Scene", DecoderFor<SceneItem>()},         {"UIForm", DecoderFor<UIFormItem>()},
      {"UISound", DecoderFor<UISoundItem>()},     {"Level", DecoderFor<LevelItem>()},
      {"Attribute", DecoderFor<AttributeItem>()}, {"Shop", DecoderFor<ShopItem>()}};
  std::vector<Table> tables;
  for (const auto& [type, decode] : decoders) {
    const TableSchema* schema = FindTableSchema(type);
    const fs::path path = config_test::SourceDir() / "data" / schema->sourceFile;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tables.push_back({type, decode, CompileTable(*schema, text, path.string()).bytes});
  }
  return tables;
}

// Decodes and reports whether it succeeded; any exception other than the two table errors
// escapes and fails the test.
bool Decodes(const Decoder& decode, const std::vector<uint8_t>& bytes) {
  // Decoding consumes the buffer, so every attempt gets a new one over the same bytes.
  TableBuffer buf(bytes);
  try {
    decode(buf);
    return true;
  } catch (const SerializationException&) {
    return false;
  } catch (const DuplicateKeyException&) {
    return false;
  }
}

TEST(CorruptTables, EveryTruncatedPrefixFailsCleanly) {
  for (const Table& t : DesignTables()) {
    SCOPED_TRACE(t.name);
    // The intact table must decode first; otherwise the failures of its prefixes would prove
    // nothing.
    ASSERT_TRUE(Decodes(t.decode, t.bytes));
    for (std::size_t n = 0; n < t.bytes.size(); ++n) {
      const std::vector<uint8_t> prefix(t.bytes.begin(), t.bytes.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_FALSE(Decodes(t.decode, prefix)) << "a prefix of " << n << " bytes decoded";
    }
  }
}

TEST(CorruptTables, RandomBytesAndMutationsNeverCrash) {
  // The fixed seed repeats the same input on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const Table& t : DesignTables()) {
    SCOPED_TRACE(t.name);
    for (int i = 0; i < 300; ++i) {
      // Lengths run from 0 to 95, so empty input is covered too.
      std::vector<uint8_t> noise(static_cast<std::size_t>(rng() % 96));
      for (uint8_t& b : noise) b = static_cast<uint8_t>(byte(rng));
      // The result is ignored because noise can be valid: a leading zero byte is a table with no
      // rows, and bytes after the last record are not an error. Only an escaping exception or a
      // crash fails here.
      Decodes(t.decode, noise);

      std::vector<uint8_t> mutated = t.bytes;
      // The three picks may hit the same position or write the value already there, so at most
      // three bytes differ from the good table.
      for (int k = 0; k < 3; ++k) mutated[rng() % mutated.size()] = static_cast<uint8_t>(byte(rng));
      Decodes(t.decode, mutated);
    }
    // A huge stated count over a short body must fail without trying to allocate for it.
    EXPECT_FALSE(Decodes(t.decode, {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x01}));
  }
}

}  // namespace
