#pragma once
// A replay file: everything that decides a run of the game from its launch to the end of its
// last battle, so that the run can be played again frame for frame.
//
// The file (".trevo-replay"):
//   line 1   "trevo-replay 1"                              magic and format number
//   line 2   the header, one JSON object:
//              {"game": "1.0.0",                           the game's version that recorded it
//               "seed": N,                                 the random source's seed
//               "frames": F, "bodyBytes": B,               frames recorded, size of the body
//               "launch": {"battle", "debug", "ads", "resourceMode", "language", "window"},
//               "save": {...},                             settings.json as the run started
//               "battles": [{"level", "attributes": [oil, length, size, power], "chariot",
//                            "startFrame", "endFrame", "coins", "result"}]}
//   body     B bytes: the input of frames 0 .. F-1, see below
//   trailer  8 lowercase hex digits and "\n": the CRC-32 of every byte before it.
//
// The body holds, for each frame, what the frame consumed: the frame time it ran, the pointer
// (held, pressed and released this frame, position, press position; reference units), the keys
// (held, pressed, released), the game controllers (buttons held and pressed, six axes) and the
// joystick override of a bot or a script. A frame equal to the one before is not written: a
// record is one flags byte, then the parts that changed, in this order:
//   0x00 then a varint n: the last frame repeats n more times;
//   0x01 frame time; 0x02 pointer position (x, y); 0x40 pointer state (a byte: 1 held, 2 down,
//   4 up; when down, the press position x, y); 0x04 keys (three lists: held, down, up, each a
//   varint count then zigzag varints); 0x08 controllers (varint held mask, varint down mask,
//   six axes); 0x10 override axes (x, y); 0x20 override on or off (a byte).
// A number is a varint: its change on a fixed grid (frame time 1/10000 s, positions whole
// reference units, axes 1/32767, override 1/1024), zigzag-coded and doubled, when the value
// lies exactly on that grid, else 1 and the float's four bytes (little-endian). The window's
// frame times and pointer positions are kept on these grids, so a drag's step is a byte or
// two: a minute of play with the saw steered all the time is about ten kilobytes, a few when
// the finger rests now and then. A bot's steering (the override, off every grid) costs about
// eight bytes a frame.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::replay {

inline constexpr int kFormatVersion = 1;
inline constexpr const char* kMagic = "trevo-replay";

// What one frame consumed.
struct FrameInput {
  float frameTime = 0.0f;
  bool pointerHeld = false, pointerDown = false, pointerUp = false;
  float pointerX = 0.0f, pointerY = 0.0f;
  float pressX = 0.0f, pressY = 0.0f;  // meaningful when pointerDown
  std::vector<int32_t> keysHeld, keysDown, keysUp;  // sorted SDL keycodes
  uint32_t buttonsHeld = 0, buttonsDown = 0;        // bit b: SDL game controller button b
  std::array<float, 6> axes{};                      // SDL game controller axes, -1..1
  bool overrideOn = false;
  float overrideX = 0.0f, overrideY = 0.0f;

  bool operator==(const FrameInput&) const = default;
};

struct BattleRecord {
  int level = 0;
  std::array<int, 4> attributes{};  // oil tank, arm length, saw size, saw power
  int chariot = 0;
  long startFrame = 0, endFrame = 0;  // the frames of the battle scene's load and of its end
  int coins = 0;                      // what the battle paid
  std::string result;                 // the line the game printed at its end
};

// How the run was launched, as far as it shapes the game.
struct LaunchRecord {
  int battle = 0;  // the --battle entry (0: none)
  bool debug = false;
  std::string ads = "always";
  std::string resourceMode;
  std::string language;  // the device's language as the game saw it (editor mode: --language)
  bool window = false;   // a window (the ads wait for a tap) or headless
};

struct Replay {
  std::string game;  // version
  uint32_t seed = 0;
  LaunchRecord launch;
  nlohmann::json save = nlohmann::json::object();  // the text of settings.json as JSON
  std::vector<BattleRecord> battles;
  std::vector<FrameInput> frames;  // read from a file; a recording keeps its encoded body instead
};

// Frames a replay shown in a window may hurry through: the launch and the screens before a
// recorded battle, up to kLeadInMargin frames before the battle's scene loads. Not inside a
// battle, nor after the last one.
inline constexpr long kLeadInMargin = 60;
bool IsLeadIn(const Replay& replay, long frame);

// Builds a body one frame at a time (a recording keeps only these bytes, not the frames).
class FrameEncoder {
 public:
  FrameEncoder();
  ~FrameEncoder();
  FrameEncoder(FrameEncoder&&) noexcept;
  FrameEncoder& operator=(FrameEncoder&&) noexcept;
  void Add(const FrameInput& frame);
  size_t Frames() const { return _frames; }
  // The body of every frame added so far.
  std::string Body() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
  size_t _frames = 0;
};

// The body of `frames`, and back. Decode returns false with a reason when the bytes are not a
// body of exactly `count` frames.
std::string EncodeFrames(const std::vector<FrameInput>& frames);
bool DecodeFrames(const std::string& body, size_t count, std::vector<FrameInput>& frames, std::string* error);

// The whole file's bytes, and back. Parse checks in this order and says which failed: the
// magic, the format number, the header, the length (a truncated file), the checksum, the
// game's version (`gameVersion`), the levels (1..lastLevel), the body.
std::string Serialize(const Replay& replay);
// The same with the body given as encoded bytes of `frameCount` frames.
std::string Serialize(const Replay& replay, const std::string& body, size_t frameCount);
bool Parse(const std::string& bytes, const std::string& gameVersion, int lastLevel, Replay& replay, std::string* error);

// The trailer's checksum (CRC-32) of the first `length` bytes.
uint32_t Checksum(const std::string& bytes, size_t length);

// Reads and parses the file at `path`; the reason names the file. At most kMaxFileBytes.
inline constexpr size_t kMaxFileBytes = size_t{64} << 20;
bool Load(const std::string& path, const std::string& gameVersion, int lastLevel, Replay& replay, std::string* error);
// Writes `bytes` to `path` through a temporary file beside it and a rename, so the file is
// either the old one or the new one. False with a reason naming the file.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace app::replay
