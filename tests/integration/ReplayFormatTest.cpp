// A replay's file and its bridge to the input, on their own: what a frame consumed comes back
// bit for bit from the file, a damaged file is refused with its reason (never read past its
// end), and a recorded frame fed back through the input calls gives the state it was taken
// from. The whole game recorded and replayed is in tests/app/cli_checks.sh (replay_*).
#include "app/replay/InputBridge.h"
#include "app/replay/ReplayFile.h"
#include "engine/input/Input.h"
#include "engine/input/FloatingJoystick.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace {

using app::replay::FrameInput;

// Frames that use every part of a record: numbers on their grids and off them, long runs of
// unchanged frames, a press and release within one frame, keys and controllers.
std::vector<FrameInput> SampleFrames() {
  // Returns 3555 frames: 500 idle, 1 press, 50 of drag, 1 release, 1 tap, 3001 alike with keys and
  // controller, and 1 with the override off. One FrameInput is changed step by step, so a field
  // keeps its value in later frames until it is set again.
  std::vector<FrameInput> frames;
  FrameInput f;
  f.frameTime = 1.0f / 60.0f;  // off the 1/10000 s grid: four raw bytes, once
  frames.insert(frames.end(), 500, f);
  f.pointerHeld = f.pointerDown = true;
  f.pointerX = f.pressX = 400.0f;
  f.pointerY = f.pressY = 1000.0f;
  frames.push_back(f);
  // The press edge and its position belong to a single frame, so both are cleared before the drag
  // while pointerHeld stays true.
  f.pointerDown = false;
  f.pressX = f.pressY = 0.0f;
  for (int i = 0; i < 50; ++i) {
    f.pointerX += 7.0f;
    f.pointerY -= 3.5f;  // half units: off the grid
    // Steps through 0.0167, 0.0168 and 0.0169, so the frame time changes on each frame of the drag
    // and none of them merely repeats the one before.
    f.frameTime = 0.0167f + 0.0001f * static_cast<float>(i % 3);
    frames.push_back(f);
  }
  f.pointerHeld = false;
  f.pointerUp = true;
  frames.push_back(f);
  f.pointerUp = false;
  f.pointerDown = f.pointerUp = true;  // a tap shorter than a frame
  // Negative zero equals 0.0f under ==, so only a comparison of bits can tell whether its sign
  // survived.
  f.pressX = -0.0f;
  f.pressY = std::numeric_limits<float>::max();
  frames.push_back(f);
  // Starts again from the idle first frame, which drops the pointer state and the extreme press
  // position left by the tap.
  f = frames.front();
  f.keysHeld = {SDLK_RIGHT, SDLK_a};
  f.keysDown = {SDLK_a};
  f.keysUp = {SDLK_SPACE};
  f.buttonsHeld = 1u << SDL_CONTROLLER_BUTTON_A;
  f.buttonsDown = 1u << SDL_CONTROLLER_BUTTON_A;
  f.axes = {0.5f, -1.0f, 0.0f, 0.25f, 1.0f, -0.3f};
  f.overrideOn = true;
  f.overrideX = 0.015625f;
  f.overrideY = -0.7071068f;
  frames.push_back(f);
  frames.insert(frames.end(), 3000, f);
  // The last frame differs from the long run before it in this flag alone, so a run must end on
  // even the smallest change.
  f.overrideOn = false;
  frames.push_back(f);
  return frames;
}

// Compares representations, not values: 0.0f and -0.0f are equal under == but differ here, and a
// NaN matches itself if its bits are the same.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReplayFormatTest, FramesComeBackBitForBitAndUnchangedFramesCostNothing) {
  const std::vector<FrameInput> frames = SampleFrames();
  const std::string body = app::replay::EncodeFrames(frames);
  std::vector<FrameInput> back;
  std::string error;
  // The number of frames is handed in beside the body. An ASSERT is used because the loop below
  // indexes both vectors and needs equal sizes.
  ASSERT_TRUE(app::replay::DecodeFrames(body, frames.size(), back, &error)) << error;
  ASSERT_EQ(back.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    // Stops at the first frame that differs; with EXPECT one slip early in the body could print
    // thousands of failures.
    ASSERT_EQ(back[i], frames[i]) << "frame " << i;
    ASSERT_TRUE(SameBits(back[i].frameTime, frames[i].frameTime) && SameBits(back[i].pressX, frames[i].pressX))
        << "frame " << i;
  }
  // 3500 frames that repeat the one before are a few bytes; the 50 frames of the drag a few each.
  EXPECT_LT(body.size(), 400u);
}

TEST(ReplayFormatTest, EveryCutOrChangedByteOfABodyIsRefusedOrReadWithinIt) {
  const std::vector<FrameInput> frames = SampleFrames();
  const std::string body = app::replay::EncodeFrames(frames);
  std::vector<FrameInput> back;
  std::string error;
  // Tries each proper prefix, from the empty string to the body less its last byte. Clearing the
  // error first makes sure the message checked comes from this cut and not from an earlier one.
  for (size_t cut = 0; cut < body.size(); ++cut) {
    error.clear();
    EXPECT_FALSE(app::replay::DecodeFrames(body.substr(0, cut), frames.size(), back, &error)) << "cut at " << cut;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  }
  // A whole body with the wrong count is refused too: 3556 asks for a frame the body does not
  // have, 3554 leaves one over.
  EXPECT_FALSE(app::replay::DecodeFrames(body, frames.size() + 1, back, &error));
  EXPECT_FALSE(app::replay::DecodeFrames(body, frames.size() - 1, back, &error));
  // A changed byte may still decode (the file's checksum catches it), but never crashes.
  for (size_t i = 0; i < body.size(); ++i) {
    // A fresh copy each time keeps the damage to one byte. XOR with a nonzero mask means that the
    // byte really changes.
    std::string changed = body;
    changed[i] = static_cast<char>(changed[i] ^ 0x5a);
    // The result is ignored on purpose, since either answer is allowed; the check is that the loop
    // runs to its end.
    app::replay::DecodeFrames(changed, frames.size(), back, &error);
  }
}

app::replay::Replay SampleReplay() {
  app::replay::Replay r;
  r.game = "1.0.0";
  // Above the largest signed 32-bit int (2147483647) but within an unsigned one, so a seed read
  // through a signed int would show.
  r.seed = 4000000000u;
  r.launch.battle = 3;
  r.launch.language = "English";
  r.save = {{"version", 1}, {"values", {{"Battle.Level", {{"int", 3}}}}}};
  r.frames = SampleFrames();
  app::replay::BattleRecord b;
  b.level = 3;
  b.attributes = {1, 2, 3, 50};
  b.chariot = 4;
  b.startFrame = 10;
  // The index of the last frame, 3554 for the 3555 sample frames, not a count.
  b.endFrame = static_cast<long>(r.frames.size()) - 1;
  b.coins = 120;
  // Kept as plain text: its numbers are not worked out from the sample frames, and the test only
  // asks for the same string back.
  b.result = "battle level=3 result=won coins=120 frames=3542 seconds=59.03";
  r.battles.push_back(b);
  return r;
}

TEST(ReplayFormatTest, AFileReadsBackAndDamageNamesItsReason) {
  const std::string good = app::replay::Serialize(SampleReplay());
  app::replay::Replay back;
  std::string error;
  // The 48 is the highest level accepted: the cases below refuse 0 and 49 with the range as the
  // reason.
  ASSERT_TRUE(app::replay::Parse(good, "1.0.0", 48, back, &error)) << error;
  EXPECT_EQ(back.seed, 4000000000u);
  EXPECT_EQ(back.launch.battle, 3);
  EXPECT_EQ(back.save, SampleReplay().save);
  ASSERT_EQ(back.battles.size(), 1u);
  EXPECT_EQ(back.battles[0].attributes, (std::array<int, 4>{1, 2, 3, 50}));
  EXPECT_EQ(back.battles[0].result, SampleReplay().battles[0].result);
  EXPECT_EQ(back.frames, SampleReplay().frames);

  // Serializes a changed replay anew instead of patching bytes, so the checksum fits and the
  // refusal comes from the level's range.
  auto withLevel = [](int level) {
    app::replay::Replay r = SampleReplay();
    r.battles[0].level = level;
    return app::replay::Serialize(r);
  };
  // Flips the lowest bit of one byte and leaves the trailer as it was. In the header case the
  // offset lands on the seed's second digit: '0' becomes '1', 4000000000 becomes 4100000000, still
  // a valid seed, so only the checksum can notice.
  auto flipped = [&good](size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 1);
    return s;
  };
  // The good file with one of its header's numbers written otherwise, sealed again.
  auto withNumber = [&good](const std::string& key, const std::string& number) {
    // Cuts off the trailer, which is 9 bytes: eight hex digits and a newline. The cases below that
    // count back from the end rely on the same size.
    std::string s = good.substr(0, good.size() - 9);
    // The quotes around the key keep it from matching inside a longer name or in the result text,
    // where "coins=120" has none. The pattern expects no space after the colon.
    const std::regex field("\"" + key + "\":[-0-9.e+]+");
    s = std::regex_replace(s, field, "\"" + key + "\":" + number, std::regex_constants::format_first_only);
    // The checksum covers all that stands before the trailer. Without this new seal each of these
    // cases would fail on the checksum and never reach the check of its number.
    return s + fmt::format("{:08x}\n", app::replay::Checksum(s, s.size()));
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* gameVersion;
    const char* reason;
  };
  // Each entry needs a reason of its own, so a file refused for the wrong cause fails the test.
  // The numbers sit just past their limits where that matters: 4294967296 is 2^32, one more than
  // 32 bits hold, and 3000000000 is over the largest int.
  const std::vector<Case> cases = {
      {"empty", "", "1.0.0", "not a replay"},
      {"another file", "{\"version\":1,\"values\":{}}\n", "1.0.0", "not a replay"},
      {"another format", "trevo-replay 2\n{}\n", "1.0.0", "format '2'"},
      {"cut in its header", good.substr(0, 40), "1.0.0", "truncated"},
      {"cut in its body", good.substr(0, good.size() - 30), "1.0.0", "truncated"},
      {"no trailer", good.substr(0, good.size() - 9), "1.0.0", "truncated"},
      {"a byte more", good + "x", "1.0.0", "after its end"},
      {"a bit flipped in the body", flipped(good.size() - 20), "1.0.0", "checksum"},
      {"a bit flipped in the header", flipped(good.find("seed") + 7), "1.0.0", "checksum"},
      {"another version", good, "1.1.0", "recorded by trevo 1.0.0; this is trevo 1.1.0"},
      {"level 0", withLevel(0), "1.0.0", "level 0 is out of range"},
      {"level 49", withLevel(49), "1.0.0", "level 49 is out of range"},
      {"a body longer than any number", withNumber("bodyBytes", "444444444444444444444"), "1.0.0", "'bodyBytes' is not a whole number"},
      {"frames below zero", withNumber("frames", "-1"), "1.0.0", "'frames' is not a whole number"},
      {"a fraction of a seed", withNumber("seed", "1.5"), "1.0.0", "'seed' is not a whole number"},
      {"a seed beyond 32 bits", withNumber("seed", "4294967296"), "1.0.0", "'seed' is not a whole number"},
      {"coins beyond an int", withNumber("coins", "3000000000"), "1.0.0", "'coins' is not a whole number"},
      {"an end frame in floating point", withNumber("endFrame", "1e30"), "1.0.0", "'endFrame' is not a whole number"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(app::replay::Parse(c.bytes, c.gameVersion, 48, back, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// One frame's input as the events and the script would leave it, then the same frame fed back
// through Reach from the state the frame before left: the two must read the same.
struct BridgeCase {
  const char* name;
  std::function<void(engine::Input&)> before;  // frames before, ending as BeginFrame left them
  std::function<void(engine::Input&)> frame;   // this frame's events
};

// Compares two inputs through their public readers, with the live one as `a`. EXPECT lets one run
// list everything that differs in a case.
void ExpectSameInput(const engine::Input& a, const engine::Input& b, const char* name) {
  EXPECT_EQ(a.PointerHeld(), b.PointerHeld()) << name;
  EXPECT_EQ(a.PointerDown(), b.PointerDown()) << name;
  EXPECT_EQ(a.PointerUp(), b.PointerUp()) << name;
  EXPECT_EQ(a.PointerPosition(), b.PointerPosition()) << name;
  // The press position is compared only on a frame with a press; that both agree on having one was
  // checked above.
  if (a.PointerDown()) {
    EXPECT_EQ(a.PointerPressPosition(), b.PointerPressPosition()) << name;
  }
  // Only the keys and buttons listed here are compared, so a new case that uses another one must
  // add it to these lists.
  for (SDL_Keycode k : {SDLK_a, SDLK_LEFT, SDLK_RETURN}) {
    EXPECT_EQ(a.KeyHeld(k), b.KeyHeld(k)) << name << " key " << k;
    EXPECT_EQ(a.KeyDown(k), b.KeyDown(k)) << name << " key " << k;
    EXPECT_EQ(a.KeyUp(k), b.KeyUp(k)) << name << " key " << k;
  }
  for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP}) {
    EXPECT_EQ(a.ButtonHeld(button), b.ButtonHeld(button)) << name << " button " << button;
    EXPECT_EQ(a.ButtonDown(button), b.ButtonDown(button)) << name << " button " << button;
  }
  EXPECT_EQ(a.LeftStick(), b.LeftStick()) << name;
}

TEST(ReplayFormatTest, ARecordedFrameFedBackReadsAsTheFrameItWasTakenFrom) {
  // Captures x and y by value because the returned function runs long after this call has ended.
  const auto press = [](float x, float y) { return [x, y](engine::Input& in) { in.SetPointer({x, y}, true); }; };
  const std::vector<BridgeCase> cases = {
      {"a press", [](engine::Input&) {}, press(100, 200)},
      {"a drag", press(100, 200), [](engine::Input& in) { in.SetPointer({130, 180}, true); }},
      {"a release", press(100, 200), [](engine::Input& in) { in.SetPointer({140, 170}, false); }},
      {"a tap within the frame", [](engine::Input&) {},
       [](engine::Input& in) {
         in.SetPointer({50, 60}, true);
         in.SetPointer({55, 65}, false);
       }},
      {"a release and a new press within the frame", press(100, 200),
       [](engine::Input& in) {
         // Ends with the pointer at (310, 390) but pressed at (300, 400), so feeding back the
         // final position alone would not be enough.
         in.SetPointer({100, 200}, false);
         in.SetPointer({300, 400}, true);
         in.SetPointer({310, 390}, true);
       }},
      {"keys down, up, and both", [](engine::Input& in) { in.InjectKey(SDLK_LEFT, true); },
       [](engine::Input& in) {
         in.InjectKey(SDLK_LEFT, false);
         in.InjectKey(SDLK_a, true);
         in.InjectKey(SDLK_RETURN, true);
         in.InjectKey(SDLK_RETURN, false);
       }},
      {"a key released and pressed again within the frame", [](engine::Input& in) { in.InjectKey(SDLK_a, true); },
       [](engine::Input& in) {
         // The key is held both before and after, so the held state shows no change; only the up
         // and down edges tell this frame from an idle one.
         in.InjectKey(SDLK_a, false);
         in.InjectKey(SDLK_a, true);
       }},
      {"controller buttons and the stick", [](engine::Input& in) { in.InjectButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true); },
       [](engine::Input& in) {
         in.InjectButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
         in.InjectButton(SDL_CONTROLLER_BUTTON_A, true);
         in.InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.75f);
         in.InjectAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f);
       }},
      {"everything let go (focus lost)",
       [](engine::Input& in) {
         in.SetPointer({10, 10}, true);
         in.InjectKey(SDLK_a, true);
         in.InjectButton(SDL_CONTROLLER_BUTTON_A, true);
         in.InjectAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
       },
       [](engine::Input& in) { in.ReleaseAll(); }},
  };
  for (const BridgeCase& c : cases) {
    engine::Input live, replayed;
    // Both inputs go through the same earlier events and BeginFrame, since Reach works from the
    // state the last frame left. From here only `live` gets the frame's events.
    for (engine::Input* in : {&live, &replayed}) {
      c.before(*in);
      in->BeginFrame();
    }
    c.frame(live);
    engine::FloatingJoystick::SetOverride(0.25f, -0.5f);
    FrameInput recorded = app::replay::Capture(live, 0.016f);
    app::replay::CaptureOverride(recorded);
    // The override is static, shared by both inputs. Clearing it after the capture means the check
    // below passes only if Reach sets it again from the record.
    engine::FloatingJoystick::ClearOverride();
    app::replay::Reach(recorded, replayed);
    ExpectSameInput(live, replayed, c.name);
    EXPECT_EQ(engine::FloatingJoystick::Override(), (engine::Vec2{0.25f, -0.5f})) << c.name;
    // Keeps the override from leaking into the next case or into other tests in the same process.
    engine::FloatingJoystick::ClearOverride();
  }
}

}  // namespace

// A replay in a window hurries through the screens before each battle, and shows every battle
// and the second before it at its pace.
TEST(ReplayFormatTest, OnlyTheScreensWellBeforeABattleAreHurriedThrough) {
  app::replay::Replay replay;
  app::replay::BattleRecord first, second;
  first.startFrame = 1000;
  first.endFrame = 2000;
  second.startFrame = 5000;
  second.endFrame = 6000;
  replay.battles = {first, second};
  // The edges are computed from the constant, so the table follows a change to it as long as it
  // stays below 1000; from there on frame 0 would no longer lie ahead of the first lead-in.
  const long margin = app::replay::kLeadInMargin;
  const struct {
    long frame;
    bool hurried;
  } cases[] = {{0, true},      {1000 - margin - 1, true}, {1000 - margin, false}, {1000, false}, {2000, false},
               {2001, true},   {5000 - margin, false},    {5500, false},          {6001, false}, {9000, false}};
  // A battle's end frame still belongs to it: 2000 is shown and 2001 hurried. After the last
  // battle nothing is hurried, as 6001 and 9000 check.
  for (const auto& c : cases) EXPECT_EQ(app::replay::IsLeadIn(replay, c.frame), c.hurried) << "frame " << c.frame;
  EXPECT_FALSE(app::replay::IsLeadIn(app::replay::Replay{}, 0)) << "a run without a battle is shown as it was";
}
