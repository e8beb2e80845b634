/*
 * Turns a recorded run into the bytes of a replay file and back, checking them on the way in.
 * FrameEncoder packs the frames into a body while holding back a count of repeats, Serialize wraps
 * that body in the magic line, JSON header and checksum, and WriteAtomically puts the result on
 * disk. Load goes the other way through ReadAll, Parse and DecodeFrames, with a reason string that
 * stays empty on success. Encoder and decoder both start from a default FrameInput and zeroed
 * Streams and must handle the parts in the same order, or later numbers decode wrongly.
 */
#include "app/replay/ReplayFile.h"

#include "engine/compat/Bit.h"
#include "engine/data/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace app::replay {
namespace {

// The whole number of type T that `j` holds, or nlohmann's type error naming `what`: a fraction,
// a number beyond T's range or anything else is refused, never converted.
template <typename T>
T WholeNumber(const nlohmann::json& j, const char* what) {
  T out{};
  if (engine::fields::WholeNumber(j, out)) return out;
  // Thrown as one of nlohmann's own exceptions so that the catch blocks in Parse turn it into a
  // reason like any other header error.
  throw nlohmann::json::type_error::create(
      302, fmt::format("'{}' is not a whole number from {} to {}", what, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()),
      &j);
}

// These bits are part of the file format. The parts of a record follow the order of the code in
// Add, not the bit values: kPointerState is written right after kPointerAt.
constexpr uint8_t kTime = 0x01, kPointerAt = 0x02, kKeys = 0x04, kPads = 0x08, kOverrideAxes = 0x10, kOverrideOn = 0x20,
                  kPointerState = 0x40;
// All seven flags together; 0x80 is the one bit left, and DecodeFrames refuses a record that sets
// it.
constexpr uint8_t kKnownFlags = 0x7f;
// Steps per unit: an override of 0.5 is 512 steps. Changing a grid changes what the stored step
// counts mean, so old files would decode to other values.
constexpr float kTimeGrid = 10000.0f, kPositionGrid = 1.0f, kAxisGrid = 32767.0f, kOverrideGrid = 1024.0f;
// A grid step count this large is kept as raw bytes: its change would not fit the varint well.
constexpr double kMaxGridSteps = 1 << 30;

// Folds the sign into the lowest bit so that small changes either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// One number stream: a value on its grid is written as the change of its step count.
struct Stream {
  float grid;
  // Step count of the last value that lay on the grid. A raw value leaves it alone on both sides,
  // so the next change still counts from the same place.
  int64_t last = 0;
};

class Writer {
 public:
  void Byte(uint8_t b) { _out.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  // The lowest bit of the varint tells the two forms apart: a grid change is doubled and so even,
  // while 1 announces four raw bytes. A pointer x going from 100 to 103 is a change of 3, zigzag
  // 6, doubled 12, one byte. NaN and infinity fail the size test and go out raw, and
  // Reader::Number refuses them, so inputs have to be finite.
  void Number(Stream& s, float value) {
    const double steps = std::round(static_cast<double>(value) * s.grid);
    if (std::fabs(steps) < kMaxGridSteps) {
      const auto k = static_cast<int64_t>(steps);
      // The grid is used only if the reader's own division gives back exactly this float;
      // otherwise playback would drift from the recording. Negative zero goes raw because a step
      // count of 0 would return it as positive zero.
      if (static_cast<float>(k) / s.grid == value && !(value == 0.0f && std::signbit(value))) {
        Varint(ZigZag(k - s.last) << 1);
        s.last = k;
        return;
      }
    }
    Varint(1);
    const uint32_t bits = engine::compat::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
  }
  // Keys are written whole, not as changes from the frame before. Zigzag keeps negative codes from
  // taking ten bytes each.
  void Keys(const std::vector<int32_t>& keys) {
    Varint(keys.size());
    for (int32_t k : keys) Varint(ZigZag(k));
  }
  // Moves the bytes out, so the writer is finished afterwards; Body calls it on a copy for that
  // reason.
  std::string Take() { return std::move(_out); }
  void Reserve(size_t bytes) { _out.reserve(bytes); }

 private:
  std::string _out;
};

// Reads what Writer wrote. Each read returns false when the bytes run out or break a rule, and the
// caller must then give up, since the position and the streams may already have moved.
class Reader {
 public:
  explicit Reader(const std::string& in) : _in(in) {}
  bool AtEnd() const { return _at >= _in.size(); }
  bool Byte(uint8_t& b) {
    if (_at >= _in.size()) return false;
    b = static_cast<uint8_t>(_in[_at++]);
    return true;
  }
  bool Varint(uint64_t& v) {
    v = 0;
    // Ten bytes at most, with shifts 0 to 63; a tenth byte that still asks for more is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool Number(Stream& s, float& value) {
    uint64_t v = 0;
    if (!Varint(v)) return false;
    if (v == 1) {
      uint32_t bits = 0;
      for (int i = 0; i < 4; ++i) {
        uint8_t b = 0;
        if (!Byte(b)) return false;
        bits |= static_cast<uint32_t>(b) << (8 * i);
      }
      value = engine::compat::bit_cast<float>(bits);
      // A NaN or an infinity from a damaged body must not reach the game as input.
      return std::isfinite(value);
    }
    // Besides 1, no odd number is ever written, so this is damage.
    if ((v & 1) != 0) return false;
    // The sum can not overflow: the change is at most 2^62 in size and the old count is below
    // 2^30.
    s.last += UnZigZag(v >> 1);
    // The same bound as in Writer::Number, so a count the writer would have sent raw is refused
    // here.
    if (std::fabs(static_cast<double>(s.last)) >= kMaxGridSteps) return false;
    value = static_cast<float>(s.last) / s.grid;
    return true;
  }
  bool Keys(std::vector<int32_t>& keys) {
    uint64_t n = 0;
    // The cap keeps a damaged count from growing the list without end; a recorded list of more
    // than 512 keys would not load either.
    if (!Varint(n) || n > 512) return false;
    keys.clear();
    for (uint64_t i = 0; i < n; ++i) {
      uint64_t k = 0;
      if (!Varint(k)) return false;
      const int64_t key = UnZigZag(k);
      if (key < INT32_MIN || key > INT32_MAX) return false;
      keys.push_back(static_cast<int32_t>(key));
    }
    return true;
  }
  size_t Offset() const { return _at; }

 private:
  // Only a reference: the string must outlive the reader.
  const std::string& _in;
  size_t _at = 0;
};

// Each value has a stream of its own, so a change is measured against the same quantity and stays
// small. Encoder and decoder each keep one set, which must advance in step.
struct Streams {
  Stream time{kTimeGrid}, x{kPositionGrid}, y{kPositionGrid}, pressX{kPositionGrid}, pressY{kPositionGrid};
  std::array<Stream, 6> axes{Stream{kAxisGrid}, Stream{kAxisGrid}, Stream{kAxisGrid},
                             Stream{kAxisGrid}, Stream{kAxisGrid}, Stream{kAxisGrid}};
  Stream overrideX{kOverrideGrid}, overrideY{kOverrideGrid};
};

// Compares the bits, not the values: 0 and -0 count as different, so a repeated frame is an exact
// copy.
bool Same(float a, float b) { return engine::compat::bit_cast<uint32_t>(a) == engine::compat::bit_cast<uint32_t>(b); }

// Press positions are compared only when pressed: the recorder sets them to 0 otherwise.
bool SamePointerState(const FrameInput& a, const FrameInput& b) {
  return a.pointerHeld == b.pointerHeld && a.pointerDown == b.pointerDown && a.pointerUp == b.pointerUp &&
         Same(a.pressX, b.pressX) && Same(a.pressY, b.pressY);
}

// Returns the parts of `f` that have to be written; 0 means the frame is a repeat. One changed
// member marks its whole group, so a single moved axis sends both button masks and all six axes, a
// still axis on the grid costing one zero byte.
uint8_t Changes(const FrameInput& before, const FrameInput& f) {
  uint8_t flags = 0;
  if (!Same(before.frameTime, f.frameTime)) flags |= kTime;
  if (!Same(before.pointerX, f.pointerX) || !Same(before.pointerY, f.pointerY)) flags |= kPointerAt;
  if (!SamePointerState(before, f)) flags |= kPointerState;
  if (before.keysHeld != f.keysHeld || before.keysDown != f.keysDown || before.keysUp != f.keysUp) flags |= kKeys;
  bool pads = before.buttonsHeld != f.buttonsHeld || before.buttonsDown != f.buttonsDown;
  for (size_t i = 0; i < f.axes.size(); ++i) pads = pads || !Same(before.axes[i], f.axes[i]);
  if (pads) flags |= kPads;
  if (!Same(before.overrideX, f.overrideX) || !Same(before.overrideY, f.overrideY)) flags |= kOverrideAxes;
  if (before.overrideOn != f.overrideOn) flags |= kOverrideOn;
  return flags;
}

std::string ReadAll(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  // With an error code these calls report failure instead of throwing; a folder is refused here as
  // well.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = "there is no such file";
    return {};
  }
  // Checked before reading, so an oversized file is never pulled into memory.
  if (fs::file_size(path, ec) > kMaxFileBytes) {
    *error = fmt::format("it is larger than {} MiB, no replay is", kMaxFileBytes >> 20);
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) *error = "it can not be read";
  return text.str();
}

}  // namespace

// The usual reflected CRC-32, one table lookup a byte; the table is built on the first call.
// `length` must not exceed the size of `bytes`. No bytes give 0, and "123456789" gives cbf43926.
uint32_t Checksum(const std::string& bytes, size_t length) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

struct FrameEncoder::State {
  Writer writer;
  Streams streams;
  // The last written frame, as the decoder will have rebuilt it; at first the default frame, which
  // DecodeFrames starts from too.
  FrameInput before;
  size_t repeats = 0;  // frames equal to `before` not written yet
};

// Room for about an hour of a window's play before the buffer grows: a frame that changes
// nothing in the game allocates nothing in the recording either.
constexpr size_t kReservedBodyBytes = size_t{256} << 10;

FrameEncoder::FrameEncoder() : _state(std::make_unique<State>()) { _state->writer.Reserve(kReservedBodyBytes); }
// Defaulted here, not in the header, because unique_ptr needs the complete State to delete it.
FrameEncoder::~FrameEncoder() = default;
// A moved-from encoder has no state left: assign to it before calling Add or Body again.
FrameEncoder::FrameEncoder(FrameEncoder&&) noexcept = default;
FrameEncoder& FrameEncoder::operator=(FrameEncoder&&) noexcept = default;

// Compares the frame with the last written one and either counts a repeat or writes a record of
// the changed parts.
void FrameEncoder::Add(const FrameInput& input) {
  State& st = *_state;
  ++_frames;
  FrameInput f = input;
  // A frame that is not pressed has no press position.
  if (!f.pointerDown) f.pressX = f.pressY = 0.0f;
  const uint8_t flags = Changes(st.before, f);
  if (flags == 0) {
    ++st.repeats;
    return;
  }
  Writer& w = st.writer;
  Streams& s = st.streams;
  // The held-back run must go out before this record, because a run repeats whatever frame the
  // decoder has just rebuilt. Three equal frames after a written one become 0x00 0x03.
  if (st.repeats > 0) {
    w.Byte(0);
    w.Varint(st.repeats);
    st.repeats = 0;
  }
  w.Byte(flags);
  if (flags & kTime) w.Number(s.time, f.frameTime);
  if (flags & kPointerAt) {
    w.Number(s.x, f.pointerX);
    w.Number(s.y, f.pointerY);
  }
  if (flags & kPointerState) {
    w.Byte(static_cast<uint8_t>((f.pointerHeld ? 1 : 0) | (f.pointerDown ? 2 : 0) | (f.pointerUp ? 4 : 0)));
    if (f.pointerDown) {
      w.Number(s.pressX, f.pressX);
      w.Number(s.pressY, f.pressY);
    }
  }
  if (flags & kKeys) {
    w.Keys(f.keysHeld);
    w.Keys(f.keysDown);
    w.Keys(f.keysUp);
  }
  if (flags & kPads) {
    w.Varint(f.buttonsHeld);
    w.Varint(f.buttonsDown);
    for (size_t a = 0; a < f.axes.size(); ++a) w.Number(s.axes[a], f.axes[a]);
  }
  if (flags & kOverrideAxes) {
    w.Number(s.overrideX, f.overrideX);
    w.Number(s.overrideY, f.overrideY);
  }
  if (flags & kOverrideOn) w.Byte(f.overrideOn ? 1 : 0);
  st.before = std::move(f);
}

std::string FrameEncoder::Body() const {
  // Works on a copy: the pending run is added to the copy alone, so the recording can go on
  // afterwards and still extend that run.
  Writer tail = _state->writer;
  if (_state->repeats > 0) {
    tail.Byte(0);
    tail.Varint(_state->repeats);
  }
  return tail.Take();
}

std::string EncodeFrames(const std::vector<FrameInput>& frames) {
  FrameEncoder encoder;
  for (const FrameInput& f : frames) encoder.Add(f);
  return encoder.Body();
}

// Rebuilds each frame from the one before plus the parts its record holds. On failure `frames`
// keeps those decoded so far, and their number is the frame named in the error.
bool DecodeFrames(const std::string& body, size_t count, std::vector<FrameInput>& frames, std::string* error) {
  Reader r(body);
  Streams s;
  FrameInput before;
  frames.clear();
  frames.reserve(count);
  auto fail = [&](const char* what) {
    *error = fmt::format("the input of frame {} is damaged ({}, at byte {} of {})", frames.size(), what, r.Offset(),
                         body.size());
    return false;
  };
  while (!r.AtEnd()) {
    uint8_t flags = 0;
    r.Byte(flags);
    if (flags == 0) {
      uint64_t n = 0;
      // `frames` never holds more than `count`, so the subtraction can not wrap, and the run is
      // checked before anything is inserted.
      if (!r.Varint(n) || n == 0 || n > count - frames.size()) return fail("a run of repeated frames too long");
      frames.insert(frames.end(), n, before);
      continue;
    }
    if ((flags & ~kKnownFlags) != 0) return fail("an unknown record");
    if (frames.size() >= count) return fail("more frames than the header says");
    FrameInput f = before;  // what is not written is as in the frame before
    // Once a read fails, `ok` short-circuits the reads after it. Values set from a failed read do
    // no harm, as the frame is dropped before it is stored.
    bool ok = true;
    if (flags & kTime) ok = ok && r.Number(s.time, f.frameTime);
    if (flags & kPointerAt) ok = ok && r.Number(s.x, f.pointerX) && r.Number(s.y, f.pointerY);
    if (flags & kPointerState) {
      uint8_t bits = 0;
      ok = ok && r.Byte(bits) && bits < 8;
      f.pointerHeld = bits & 1;
      f.pointerDown = bits & 2;
      f.pointerUp = bits & 4;
      // Cleared as Add does it; otherwise a press position copied from the frame before would
      // outlive its press.
      f.pressX = f.pressY = 0.0f;
      if (f.pointerDown) ok = ok && r.Number(s.pressX, f.pressX) && r.Number(s.pressY, f.pressY);
    }
    if (flags & kKeys) ok = ok && r.Keys(f.keysHeld) && r.Keys(f.keysDown) && r.Keys(f.keysUp);
    if (flags & kPads) {
      uint64_t held = 0, down = 0;
      // The masks travel as 64-bit varints, so the range is checked before the casts could cut
      // bits off.
      ok = ok && r.Varint(held) && r.Varint(down) && held <= UINT32_MAX && down <= UINT32_MAX;
      f.buttonsHeld = static_cast<uint32_t>(held);
      f.buttonsDown = static_cast<uint32_t>(down);
      for (size_t a = 0; ok && a < f.axes.size(); ++a) ok = r.Number(s.axes[a], f.axes[a]);
    }
    if (flags & kOverrideAxes) ok = ok && r.Number(s.overrideX, f.overrideX) && r.Number(s.overrideY, f.overrideY);
    if (flags & kOverrideOn) {
      uint8_t on = 0;
      ok = ok && r.Byte(on) && on < 2;
      f.overrideOn = on == 1;
    }
    if (!ok) return fail("a value cut short or out of range");
    frames.push_back(f);
    before = f;
  }
  // The loop stops at the end of the body, so too few frames show up only here. The formatted text
  // lives until fail returns.
  if (frames.size() != count)
    return fail(fmt::format("{} frames where the header says {}", frames.size(), count).c_str());
  return true;
}

namespace {

// The keys must match those ReadHeader asks for.
nlohmann::json BattleJson(const BattleRecord& b) {
  return {{"level", b.level},   {"attributes", b.attributes}, {"chariot", b.chariot}, {"startFrame", b.startFrame},
          {"endFrame", b.endFrame}, {"coins", b.coins},        {"result", b.result}};
}

// Reads the header's fields; a missing or mistyped one, or a number out of its range, throws
// nlohmann's type error.
void ReadHeader(const nlohmann::json& h, Replay& replay) {
  replay.game = h.at("game").get<std::string>();
  replay.seed = WholeNumber<uint32_t>(h.at("seed"), "seed");
  const nlohmann::json& l = h.at("launch");
  replay.launch.battle = WholeNumber<int>(l.at("battle"), "battle");
  replay.launch.debug = l.at("debug").get<bool>();
  replay.launch.ads = l.at("ads").get<std::string>();
  replay.launch.resourceMode = l.at("resourceMode").get<std::string>();
  replay.launch.language = l.at("language").get<std::string>();
  replay.launch.window = l.at("window").get<bool>();
  replay.save = h.at("save");
  if (!replay.save.is_object()) throw nlohmann::json::type_error::create(302, "the save is not an object", &h);
  // A Replay that is used again must not keep the battles of an earlier file.
  replay.battles.clear();
  for (const nlohmann::json& b : h.at("battles")) {
    BattleRecord r;
    r.level = WholeNumber<int>(b.at("level"), "level");
    const nlohmann::json& attributes = b.at("attributes");
    // Checked first, as the loop below indexes by the size of r.attributes.
    if (!attributes.is_array() || attributes.size() != r.attributes.size())
      throw nlohmann::json::type_error::create(302, "'attributes' is not a list of four numbers", &attributes);
    for (std::size_t i = 0; i < r.attributes.size(); ++i) r.attributes[i] = WholeNumber<int>(attributes[i], "attributes");
    r.chariot = WholeNumber<int>(b.at("chariot"), "chariot");
    r.startFrame = WholeNumber<long>(b.at("startFrame"), "startFrame");
    r.endFrame = WholeNumber<long>(b.at("endFrame"), "endFrame");
    r.coins = WholeNumber<int>(b.at("coins"), "coins");
    r.result = b.at("result").get<std::string>();
    replay.battles.push_back(std::move(r));
  }
}

}  // namespace

std::string Serialize(const Replay& replay) { return Serialize(replay, EncodeFrames(replay.frames), replay.frames.size()); }

// Ignores replay.frames and trusts the arguments: `frameCount` must be the number of frames in
// `body`, or DecodeFrames refuses the file.
std::string Serialize(const Replay& replay, const std::string& body, size_t frameCount) {
  nlohmann::json battles = nlohmann::json::array();
  for (const BattleRecord& b : replay.battles) battles.push_back(BattleJson(b));
  const nlohmann::json header = {
      {"game", replay.game},
      {"seed", replay.seed},
      {"frames", frameCount},
      {"bodyBytes", body.size()},
      {"launch",
       {{"battle", replay.launch.battle},
        {"debug", replay.launch.debug},
        {"ads", replay.launch.ads},
        {"resourceMode", replay.launch.resourceMode},
        {"language", replay.launch.language},
        {"window", replay.launch.window}}},
      {"save", replay.save},
      {"battles", battles}};
  std::string out = fmt::format("{} {}\n", kMagic, kFormatVersion);
  // Without an indent dump gives a single line and escapes line breaks inside strings, so the
  // first newline after it is the end of the header.
  out += header.dump();
  out += '\n';
  out += body;
  // The checksum is taken before the trailer is appended, so it covers the magic line, the header
  // and the body.
  out += fmt::format("{:08x}\n", Checksum(out, out.size()));
  return out;
}

// Fills `replay` step by step, so after a failure it may hold part of the file and should not be
// used.
bool Parse(const std::string& bytes, const std::string& gameVersion, int lastLevel, Replay& replay, std::string* error) {
  const size_t magicEnd = bytes.find('\n');
  const std::string magic = std::string(kMagic) + " ";
  if (bytes.compare(0, magic.size(), magic) != 0 || magicEnd == std::string::npos) {
    *error = "it is not a replay (no \"trevo-replay\" line at its start)";
    return false;
  }
  // The magic holds no newline, so magicEnd lies at or past its end and the length can not wrap.
  // The number is compared as text: "01" is refused.
  const std::string format = bytes.substr(magic.size(), magicEnd - magic.size());
  if (format != std::to_string(kFormatVersion)) {
    *error = fmt::format("it is a replay of format '{}'; this game reads format {}", format, kFormatVersion);
    return false;
  }
  const size_t headerEnd = bytes.find('\n', magicEnd + 1);
  if (headerEnd == std::string::npos) {
    *error = "it is truncated (its header has no end)";
    return false;
  }
  nlohmann::json header;
  size_t frameCount = 0, bodyBytes = 0;
  // Only the two sizes are read at this point. The other fields wait until length and checksum are
  // confirmed, so a cut file is reported as truncated and not as a bad field.
  try {
    header = nlohmann::json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(magicEnd + 1),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    frameCount = WholeNumber<size_t>(header.at("frames"), "frames");
    bodyBytes = WholeNumber<size_t>(header.at("bodyBytes"), "bodyBytes");
  } catch (const nlohmann::json::exception& e) {
    *error = fmt::format("it is damaged (its header can not be read: {})", e.what());
    return false;
  }
  const size_t bodyStart = headerEnd + 1;
  // Eight hex digits and the newline.
  constexpr size_t kTrailerBytes = 9;
  // Comparing bodyBytes alone first keeps the sum from wrapping on a huge number. With a body of
  // 100 bytes starting at 400, the file has to be 509 bytes long.
  if (bodyBytes > bytes.size() || bytes.size() - bodyStart < bodyBytes + kTrailerBytes) {
    *error = fmt::format("it is truncated ({} bytes where its header asks for {})", bytes.size(),
                         bodyStart + bodyBytes + kTrailerBytes);
    return false;
  }
  const size_t trailer = bodyStart + bodyBytes;
  if (bytes.size() != trailer + kTrailerBytes || bytes[trailer + 8] != '\n') {
    *error = "it is damaged (bytes after its end)";
    return false;
  }
  // Compared as text, so upper-case digits do not match.
  if (bytes.substr(trailer, 8) != fmt::format("{:08x}", Checksum(bytes, trailer))) {
    *error = "it is damaged (its checksum does not match its contents)";
    return false;
  }
  try {
    ReadHeader(header, replay);
  } catch (const nlohmann::json::exception& e) {
    *error = fmt::format("it is damaged (its header can not be read: {})", e.what());
    return false;
  }
  if (replay.game != gameVersion) {
    *error = fmt::format("it was recorded by trevo {}; this is trevo {}, which may play it differently", replay.game,
                         gameVersion);
    return false;
  }
  if (replay.battles.empty()) {
    *error = "it holds no battle";
    return false;
  }
  if (replay.launch.battle < 0 || replay.launch.battle > lastLevel) {
    *error = fmt::format("its entry level {} is out of range (1 to {})", replay.launch.battle, lastLevel);
    return false;
  }
  for (const BattleRecord& b : replay.battles) {
    if (b.level < 1 || b.level > lastLevel) {
      *error = fmt::format("its level {} is out of range (1 to {})", b.level, lastLevel);
      return false;
    }
    // Frames count from 0: with 100 frames recorded, a battle can end at frame 99 at the latest.
    if (b.endFrame < b.startFrame || b.endFrame >= static_cast<long>(frameCount)) {
      *error = fmt::format("its battle of level {} ends at frame {}, outside the {} frames recorded", b.level,
                           b.endFrame, frameCount);
      return false;
    }
  }
  return DecodeFrames(bytes.substr(bodyStart, bodyBytes), frameCount, replay.frames, error);
}

bool Load(const std::string& path, const std::string& gameVersion, int lastLevel, Replay& replay, std::string* error) {
  std::string reason;
  const std::string bytes = ReadAll(path, &reason);
  // The reason alone decides, not the returned bool, so each failure in ReadAll and Parse has to
  // set a text that is not empty. An empty file passes ReadAll and is refused by Parse for its
  // missing magic.
  if (reason.empty()) Parse(bytes, gameVersion, lastLevel, replay, &reason);
  if (reason.empty()) return true;
  *error = fmt::format("The replay '{}' can not be played: {}.", path, reason);
  return false;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // Beside the target, because a rename replaces a file in one step only within one file system;
  // the process id keeps two running games from sharing a temporary file.
  const fs::path temp = target.string() + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes out the buffered bytes so that a full disk shows in the test below, before the old
    // file is replaced. The block then closes the stream ahead of the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      *error = fmt::format("Can not write the replay '{}'.", path);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    *error = fmt::format("Can not write the replay '{}': {}.", path, ec.message());
    return false;
  }
  return true;
}

// Relies on the battles being in frame order, as the first one not yet over decides. For a battle
// of frames 500 to 900, frame 439 is lead-in (61 frames ahead), 440 is not, and 901 is judged by
// the next battle.
bool IsLeadIn(const Replay& replay, long frame) {
  for (const BattleRecord& battle : replay.battles) {
    if (frame < battle.startFrame) return battle.startFrame - frame > kLeadInMargin;
    if (frame <= battle.endFrame) return false;
  }
  return false;
}

}  // namespace app::replay
