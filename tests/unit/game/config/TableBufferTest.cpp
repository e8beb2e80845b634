// Byte encoding of the table files: TableBuffer reads, TableWriter's shortest form.

#include "game/config/TableBuffer.h"
#include "game/config/TableExceptions.h"
#include "game/config/TableWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using Trevo::Config::SerializationException;
using Trevo::Config::TableBuffer;
using Trevo::Config::TableWriter;

namespace {

using Bytes = std::vector<uint8_t>;

// One row serves both directions, so encoded has to be the shortest form of value: the reader must
// turn it into value and the writer must produce exactly these bytes.
struct IntCase {
  int32_t value;
  Bytes encoded;
};

// Documented examples plus every length boundary; each row is checked both ways.
const IntCase kIntCases[] = {
    {0, {0x00}},
    {127, {0x7F}},
    {128, {0x80, 0x80}},
    {300, {0x81, 0x2C}},
    {16383, {0xBF, 0xFF}},
    {16384, {0xC0, 0x40, 0x00}},
    {(1 << 21) - 1, {0xDF, 0xFF, 0xFF}},
    {1 << 21, {0xE0, 0x20, 0x00, 0x00}},
    {(1 << 28) - 1, {0xEF, 0xFF, 0xFF, 0xFF}},
    {1 << 28, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {std::numeric_limits<int32_t>::max(), {0xF0, 0x7F, 0xFF, 0xFF, 0xFF}},
    {-1, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {std::numeric_limits<int32_t>::min(), {0xF0, 0x80, 0x00, 0x00, 0x00}},
};

// The high bits of the first byte give the length and the value follows high byte first. For
// example, 300 is 0x12C, so the two-byte form is 0x80 | 0x01 = 0x81, then 0x2C. Negative values
// take the five-byte form because their 32-bit pattern is larger than the shorter forms can hold.
TEST(TableEncoding, IntsDecodeAndEncodeShortest) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(c.value);
    TableBuffer buf(c.encoded);
    EXPECT_EQ(buf.ReadInt(), c.value);
    EXPECT_EQ(buf.Size(), 0u) << "a compact int must consume exactly its bytes";

    TableWriter w;
    w.WriteInt(c.value);
    EXPECT_EQ(w.Bytes(), c.encoded);
  }
}

// Each block has its own writer, so the expected bytes start at the value under test.
TEST(TableEncoding, OtherPrimitivesBothWays) {
  {
    TableWriter w;
    w.WriteFloat(1.0f);
    // 1.0f has the bit pattern 0x3F800000 and is stored low byte first, the opposite of the order
    // that compact ints use.
    EXPECT_EQ(w.Bytes(), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    TableBuffer buf(w.Bytes());
    EXPECT_EQ(buf.ReadFloat(), 1.0f);
  }
  {
    TableWriter w;
    w.WriteString("abc");
    // The string is its byte length as a compact int, then the raw bytes with no terminator.
    EXPECT_EQ(w.Bytes(), (Bytes{0x03, 0x61, 0x62, 0x63}));
    TableBuffer buf(w.Bytes());
    EXPECT_EQ(buf.ReadString(), "abc");
  }
  {
    TableWriter w;
    w.WriteString("");
    EXPECT_EQ(w.Bytes(), (Bytes{0x00}));
  }
  {
    TableWriter w;
    w.WriteBool(true);
    w.WriteBool(false);
    EXPECT_EQ(w.Bytes(), (Bytes{0x01, 0x00}));
  }
}

TEST(TableEncoding, FiveByteFormIgnoresLowBitsOfFirstByte) {
  // All three buffers carry the same four value bytes, so equal results show that the low four
  // bits of the first byte add nothing to the value.
  TableBuffer f0(Bytes{0xF0, 0x12, 0x34, 0x56, 0x78});
  TableBuffer f7(Bytes{0xF7, 0x12, 0x34, 0x56, 0x78});
  TableBuffer ff(Bytes{0xFF, 0x12, 0x34, 0x56, 0x78});
  const int32_t expected = 0x12345678;
  EXPECT_EQ(f0.ReadInt(), expected);
  EXPECT_EQ(f7.ReadInt(), expected);
  EXPECT_EQ(ff.ReadInt(), expected);
}

// WriteBool gives 0x01 for true, so the other non-zero bytes have to be supplied by hand.
TEST(TableEncoding, BoolIsAnyNonZeroByte) {
  TableBuffer buf(Bytes{0x00, 0x01, 0x02, 0xFF});
  EXPECT_FALSE(buf.ReadBool());
  EXPECT_TRUE(buf.ReadBool());
  EXPECT_TRUE(buf.ReadBool());
  EXPECT_TRUE(buf.ReadBool());
}

TEST(TableEncoding, EmptyAndNegativeLengthStringsConsumeOnlyTheSize) {
  // The trailing 0x7F is there to be left alone: Position() stays at 1, just past the zero length.
  TableBuffer empty(Bytes{0x00, 0x7F});
  EXPECT_EQ(empty.ReadString(), "");
  EXPECT_EQ(empty.Position(), 1u);

  // A length whose int32 reading is negative is an empty string too; nothing more is read.
  TableBuffer negative(Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFE, 0x05});
  EXPECT_EQ(negative.ReadString(), "");
  EXPECT_EQ(negative.Position(), 5u);
  // The length bytes 0xFFFFFFFE read as -2. Reading 5 next proves that the cursor stopped right
  // after the five length bytes.
  EXPECT_EQ(negative.ReadInt(), 5);
}

TEST(TableEncoding, UnicodeStringsKeepTheirBytes) {
  const std::string text = "\xE9\x80\x9A\xE5\x85\xB3";  // two CJK characters, 6 bytes
  TableWriter w;
  w.WriteString(text);
  TableBuffer buf(w.Bytes());
  EXPECT_EQ(buf.ReadString(), text);
}

struct ShortReadCase {
  const char* name;
  Bytes bytes;
  // A plain function pointer is enough because the lambdas in the table capture nothing; the
  // buffer comes in as the argument.
  void (*read)(TableBuffer&);
};

// Apart from the empty buffers, each case promises more bytes than it holds. 0xC0 announces a
// three-byte int but one byte follows it, and the string of length 3 has two body bytes.
TEST(TableEncoding, EveryShortReadThrowsAndNamesTheOffset) {
  const ShortReadCase cases[] = {
      {"bool on empty", {}, [](TableBuffer& b) { b.ReadBool(); }},
      {"int on empty", {}, [](TableBuffer& b) { b.ReadInt(); }},
      {"2-byte int cut", {0x80}, [](TableBuffer& b) { b.ReadInt(); }},
      {"3-byte int cut", {0xC0, 0x00}, [](TableBuffer& b) { b.ReadInt(); }},
      {"4-byte int cut", {0xE0, 0x00, 0x00}, [](TableBuffer& b) { b.ReadInt(); }},
      {"5-byte int cut", {0xF0, 0x00, 0x00, 0x00}, [](TableBuffer& b) { b.ReadInt(); }},
      {"size cut", {0xBF}, [](TableBuffer& b) { b.ReadSize(); }},
      {"float cut", {0x00, 0x00, 0x80}, [](TableBuffer& b) { b.ReadFloat(); }},
      {"string body cut", {0x03, 0x61, 0x62}, [](TableBuffer& b) { b.ReadString(); }},
      {"string length cut", {0x81}, [](TableBuffer& b) { b.ReadString(); }},
  };
  for (const ShortReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableBuffer buf(c.bytes);
    // The message has to be examined, so the exception is caught by hand. ADD_FAILURE is reached
    // when the read returns normally, which would otherwise let the case pass unnoticed.
    try {
      c.read(buf);
      ADD_FAILURE() << "expected SerializationException";
    } catch (const SerializationException& e) {
      EXPECT_NE(std::string(e.what()).find("at offset"), std::string::npos) << e.what();
    }
  }
}

TEST(TableEncoding, ReadAfterTheLastValueFails) {
  // 0x05 is a complete one-byte int, so the first read succeeds and the second meets an empty
  // buffer.
  TableBuffer buf(Bytes{0x05});
  EXPECT_EQ(buf.ReadInt(), 5);
  EXPECT_THROW(buf.ReadInt(), SerializationException);
}

}  // namespace
