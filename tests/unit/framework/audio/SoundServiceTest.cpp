/*
 * Drives SoundService over a SilentBackend, with a ResourceLoader reading from an asset tree that
 * the fixture fills. PlaySound hands back a serial id at once. The outcome comes during a later
 * frame, when the loader answers first and the service then steps on real time. The callbacks
 * write that outcome into a shared PlayLog, and the tests check it against the service's view of
 * the sound and the volume on the backend's channel. The last tests leave the service out and
 * exercise the WAV length reader, the backend choice and the SDL mixer backend directly.
 */
#include "framework/audio/AudioBackend.h"
#include "framework/audio/AudioSdlMixerBackend.h"
#include "framework/audio/AudioSilentBackend.h"
#include "framework/audio/SoundService.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"

#include "unit/framework/resources/AssetTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using framework::PlaySoundErrorCode;
using framework::PlaySoundParams;
using framework::SilentBackend;
using framework::SoundService;

// What the callbacks reported, in the order they ran. One callback fills both failed and messages,
// so the same index in the two belongs to the same failure.
struct PlayLog {
  std::vector<int> started;
  std::vector<std::pair<int, PlaySoundErrorCode>> failed;
  std::vector<std::string> messages;
};

// The callbacks hold the log by reference, so it must outlive each sound started with them.
// Assigning a fresh PlayLog to it in the middle of a test is fine, since the object stays where it
// is.
framework::PlaySoundCallbacks Record(PlayLog& log) {
  return {[&log](int id, const std::string&, float, void*) { log.started.push_back(id); },
          [&log](int id, const std::string&, const std::string&, PlaySoundErrorCode code, const std::string& message,
                 void*) {
            log.failed.emplace_back(id, code);
            log.messages.push_back(message);
          }};
}

PlaySoundParams Params(int priority, bool loop = false, float volumeInGroup = 1.0F, float fadeIn = 0.0F) {
  PlaySoundParams p;
  p.priority = priority;
  p.loop = loop;
  p.volumeInSoundGroup = volumeInGroup;
  p.fadeInSeconds = fadeIn;
  return p;
}

// Member order matters: the loader is built from the tree's root, and the service, declared after
// the loader it refers to, is destroyed before it.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    tree.Write("Assets/GM/UI/UISounds/short.wav", restest::MakeWav(0.5F));
    tree.Write("Assets/GM/UI/UISounds/other.wav", restest::MakeWav(0.5F));
    // The text is no decodable audio, so this asset has no readable length. The playing time test
    // relies on that.
    tree.Write("Assets/GM/Audio/Music/bgm.mp3", std::string("ID3 not really an mp3"));
    auto backend = std::make_unique<SilentBackend>();
    // Taken before the move below empties the unique_ptr. The service owns the backend from then
    // on, so this pointer is good for as long as the service lives.
    silent = backend.get();
    std::string error;
    backend->Open(error);
    sound = std::make_unique<SoundService>(loader, std::move(backend));
  }

  // One frame: the loader answers, then the sound service steps on `realSeconds`.
  void Frame(float realSeconds = 0.0F) {
    // The loader goes first so that a sound whose asset arrives in this frame is started within
    // the same frame. With the default of 0 seconds a frame delivers answers without moving fades
    // or playing time.
    loader.Update(0.0F, realSeconds);
    sound->Update(0.0F, realSeconds);
  }
  // Returns the serial id that the callbacks also receive, which lets a test match log entries to
  // its calls.
  int Play(const std::string& group, const PlaySoundParams& p, const std::string& asset = "short.wav") {
    return sound->PlaySound("Assets/GM/UI/UISounds/" + asset, group, 30, p, nullptr, Record(log));
  }
  // Finds the agent holding the sound in whichever group it plays and asks the backend for the
  // volume of that agent's channel. A sound without an agent gives -1, which no expected volume
  // equals.
  float ChannelVolume(int serialId) const {
    for (auto* group : sound->GetAllSoundGroups())
      for (const auto& agent : group->Agents())
        if (agent.serialId == serialId) return silent->Volume(agent.channel);
    return -1.0F;
  }

  restest::AssetTree tree;
  framework::ResourceLoader loader{tree.Root()};
  SilentBackend* silent = nullptr;
  std::unique_ptr<SoundService> sound;
  PlayLog log;
};

TEST_F(SoundTest, GroupsAreMadeOnceWithTheirSettings) {
  framework::LogCapture capture;
  EXPECT_TRUE(sound->AddSoundGroup("Music", false, false, 0.3F, 1));
  EXPECT_TRUE(sound->AddSoundGroup("Sound", false, true, 1.0F, 4));
  // Three refusals follow: a name already in use, an empty name and a group with no agents. Each
  // logs one error, hence the count of 3.
  EXPECT_FALSE(sound->AddSoundGroup("Music", false, false, 1.0F, 1));
  EXPECT_FALSE(sound->AddSoundGroup("", false, false, 1.0F, 1));
  EXPECT_FALSE(sound->AddSoundGroup("UISound", false, false, 1.0F, 0));
  EXPECT_EQ(capture.Count(framework::LogLevel::Error, "Sound group"), 3);
  EXPECT_FALSE(sound->HasSoundGroup("UISound"));
  ASSERT_TRUE(sound->HasSoundGroup("Sound"));
  const auto* group = sound->GetSoundGroup("Sound");
  EXPECT_EQ(group->AgentCount(), 4);
  EXPECT_TRUE(group->Mute());
  // 1 agent for Music plus 4 for Sound; the refused groups add no channels.
  EXPECT_EQ(silent->ChannelCount(), 5) << "one channel per agent";
  EXPECT_EQ(sound->GetSoundGroup("Nope"), nullptr);
}

TEST_F(SoundTest, EffectiveVolumeIsGroupTimesSoundTimesFadeAndZeroWhenMuted) {
  struct Case {
    float groupVolume;
    bool groupMute;
    float volumeInGroup;
    bool muteInGroup;
    float expected;
  };
  // Both factors are held to the range 0 to 1 before they are multiplied: 0.5 * 0.4 gives 0.2, a
  // group volume of 1.7 counts as 1 and leaves 0.5, and -2 or NAN counts as 0. A mute on either
  // side gives 0 whatever the volumes are.
  const std::vector<Case> cases = {
      {1.0F, false, 1.0F, false, 1.0F},  {0.3F, false, 1.0F, false, 0.3F}, {0.5F, false, 0.4F, false, 0.2F},
      {0.5F, true, 0.4F, false, 0.0F},   {0.5F, false, 0.4F, true, 0.0F},  {1.7F, false, 0.5F, false, 0.5F},
      {-2.0F, false, 1.0F, false, 0.0F}, {NAN, false, 1.0F, false, 0.0F},  {1.0F, false, 3.0F, false, 1.0F},
  };
  // One agent for each case, so no case can fail for want of an agent.
  ASSERT_TRUE(sound->AddSoundGroup("UISound", false, false, 1.0F, static_cast<int>(cases.size())));
  auto* group = sound->GetSoundGroup("UISound");
  for (const auto& c : cases) {
    group->SetVolume(c.groupVolume);
    group->SetMute(c.groupMute);
    PlaySoundParams p = Params(0, true, c.volumeInGroup);
    p.muteInSoundGroup = c.muteInGroup;
    const int id = Play("UISound", p);
    // Until the loader has answered, the sound has no agent and so no volume to read.
    Frame();
    SCOPED_TRACE(testing::Message() << "group " << c.groupVolume << (c.groupMute ? " muted" : "") << ", sound "
                                    << c.volumeInGroup << (c.muteInGroup ? " muted" : ""));
    ASSERT_TRUE(sound->IsPlayingSound(id));
    EXPECT_FLOAT_EQ(*sound->GetSoundVolume(id), c.expected);
    EXPECT_FLOAT_EQ(ChannelVolume(id), c.expected) << "the backend plays at that volume";
    sound->StopSound(id);
  }

  // A change to the group reaches what already plays.
  group->SetMute(false);
  group->SetVolume(1.0F);
  const int id = Play("UISound", Params(0, true, 0.5F));
  Frame();
  group->SetVolume(0.5F);
  // 0.5 * 0.5, read with no frame in between: the group's setters must pass the new volume on to
  // the channels themselves and not wait for the next Update.
  EXPECT_FLOAT_EQ(ChannelVolume(id), 0.25F);
  group->SetMute(true);
  EXPECT_FLOAT_EQ(ChannelVolume(id), 0.0F);
  group->SetMute(false);
  // Muting hides the volume without losing it, so unmuting brings back 0.25.
  EXPECT_FLOAT_EQ(ChannelVolume(id), 0.25F);
}

TEST_F(SoundTest, AFullGroupGivesAnAgentOnlyToAHigherOrAllowedEqualPriority) {
  struct Case {
    const char* label;
    bool avoidSamePriority;
    std::vector<int> playing;  // priorities already playing, one per agent
    int newPriority;
    int replacedIndex;  // which of `playing` loses its agent; -1: the new sound gets none
  };
  // The newcomer is measured against the lowest priority playing. With {3, 1, 2} and a new 2, the
  // 1 at index 1 goes. With {1, 4, 1} both ones are lowest and the earlier, index 0, goes.
  // Avoiding equal priority turns "at least as high" into "strictly higher", so 5 against 5 gets
  // nothing.
  const std::vector<Case> cases = {
      {"higher replaces", false, {5}, 6, 0},
      {"lower gets none", false, {5}, 4, -1},
      {"equal replaces", false, {5}, 5, 0},
      {"equal avoided", true, {5}, 5, -1},
      {"higher replaces despite avoid", true, {5}, 6, 0},
      {"the lowest one goes", false, {3, 1, 2}, 2, 1},
      {"the oldest of equal lowest goes", false, {1, 4, 1}, 2, 0},
      {"above all but one", true, {7, 2, 9}, 3, 1},
  };
  int groupIndex = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case needs its own group, because the looped sounds of earlier cases are still playing
    // and hold their agents.
    const std::string group = "G" + std::to_string(groupIndex++);
    ASSERT_TRUE(sound->AddSoundGroup(group, c.avoidSamePriority, false, 1.0F, static_cast<int>(c.playing.size())));
    std::vector<int> ids;
    // Looped, so that an agent changes hands through priority and not because a sound ran out. The
    // order of the calls decides which sound counts as oldest.
    for (int priority : c.playing) ids.push_back(Play(group, Params(priority, true)));
    Frame();
    // Drops the starts of the sounds already playing; what is logged from here on belongs to the
    // newcomer.
    log = {};
    const int newcomer = Play(group, Params(c.newPriority, true), "other.wav");
    Frame();
    // With a replacedIndex of -1 no index matches, so all the earlier sounds must still be
    // playing.
    for (std::size_t i = 0; i < ids.size(); ++i)
      EXPECT_EQ(sound->IsPlayingSound(ids[i]), static_cast<int>(i) != c.replacedIndex) << "sound " << i;
    EXPECT_EQ(sound->IsPlayingSound(newcomer), c.replacedIndex >= 0);
    if (c.replacedIndex >= 0) {
      EXPECT_EQ(log.started, std::vector<int>{newcomer});
    } else {
      ASSERT_EQ(log.failed.size(), 1U);
      EXPECT_EQ(log.failed[0], std::make_pair(newcomer, PlaySoundErrorCode::SoundGroupHasNoAgent));
    }
  }
}

TEST_F(SoundTest, FadesRunOnRealTimeAndAFadingStopFreesTheAgentAtTheEnd) {
  ASSERT_TRUE(sound->AddSoundGroup("Music", false, false, 0.5F, 1));
  // Fades in over 2 seconds to a full volume of 0.5, the group's own volume.
  const int music = Play("Music", Params(64, true, 1.0F, 2.0F));
  Frame();
  EXPECT_FLOAT_EQ(*sound->GetSoundVolume(music), 0.0F) << "a fade-in starts silent";
  // 5 scaled seconds but no real time for the loader, then 1 real second for the service. That is
  // half of the fade, so 0.5 * 0.5 = 0.25; had scaled time counted, the fade would be over and the
  // volume 0.5.
  loader.Update(5.0F, 0.0F);
  sound->Update(5.0F, 1.0F);  // scaled time does not drive fades
  EXPECT_FLOAT_EQ(*sound->GetSoundVolume(music), 0.25F);
  // 2.5 seconds in all, past the end of the fade: the volume stays at 0.5 and does not overshoot.
  Frame(1.5F);
  EXPECT_FLOAT_EQ(*sound->GetSoundVolume(music), 0.5F);

  EXPECT_TRUE(sound->StopSound(music, 1.0F));
  // Half of the 1 second fade-out, so half of 0.5 is left. The next frame brings the total to 1.1
  // seconds, which ends the fade and frees the agent.
  Frame(0.5F);
  EXPECT_TRUE(sound->IsPlayingSound(music)) << "still fading out";
  EXPECT_FLOAT_EQ(ChannelVolume(music), 0.25F);
  Frame(0.6F);
  EXPECT_FALSE(sound->IsPlayingSound(music));
  // The group's single agent has the only channel, number 0.
  EXPECT_FALSE(silent->IsPlaying(0));
  EXPECT_FALSE(sound->StopSound(music)) << "nothing left to stop";

  // A sound fading out to a stop yields its agent to the next one at once.
  const int first = Play("Music", Params(64, true));
  Frame();
  sound->StopSound(first, 1.0F);
  // Priority 0 would normally lose to 64. It wins here because the first sound is already on its
  // way out, and the frame passes no time, so the fade has not simply ended.
  const int second = Play("Music", Params(0, true));
  Frame();
  EXPECT_FALSE(sound->IsPlayingSound(first));
  EXPECT_TRUE(sound->IsPlayingSound(second));
}

TEST_F(SoundTest, LoadingSoundsAreTrackedAndStoppingOneCancelsItQuietly) {
  ASSERT_TRUE(sound->AddSoundGroup("Sound", false, false, 1.0F, 4));
  const int a = Play("Sound", Params(0));
  const int b = Play("Sound", Params(0));
  const int c = Play("Sound", Params(0));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_TRUE(sound->IsLoadingSound(b));
  EXPECT_EQ(sound->GetAllLoadingSoundSerialIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(log.started.empty() && log.failed.empty()) << "nothing answers inside PlaySound";

  // Stopping a sound that is still loading succeeds, and afterwards neither its start nor its
  // failure callback runs.
  EXPECT_TRUE(sound->StopSound(b));
  Frame();
  EXPECT_EQ(log.started, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log.failed.empty());
  EXPECT_FALSE(sound->IsPlayingSound(b));
  EXPECT_TRUE(sound->GetAllLoadingSoundSerialIds().empty());
  // Three requests for the same asset share one decoded sound in the backend.
  EXPECT_EQ(silent->LoadCount(), 1) << "an asset is decoded once";

  const int d = Play("Sound", Params(0));
  // At this point d is still loading while a and c play, so both calls are needed to silence
  // everything. The frame after them lets the answer for d arrive, which must not start it.
  sound->StopAllLoadingSounds();
  sound->StopAllLoadedSounds();
  Frame();
  EXPECT_FALSE(sound->IsPlayingSound(a) || sound->IsPlayingSound(c) || sound->IsPlayingSound(d));
  EXPECT_EQ(sound->GetSoundGroup("Sound")->PlayingCount(), 0);
}

TEST_F(SoundTest, FailuresArriveLaterWithTheirCode) {
  ASSERT_TRUE(sound->AddSoundGroup("Sound", false, false, 1.0F, 2));
  // This file exists, so the request gets past the missing file error and fails later, when its
  // content turns out to be no sound.
  tree.Write("Assets/GM/UI/UISounds/picture.txt", "not a sound");
  const int noGroup = Play("Nope", Params(0));
  const int noAsset = Play("Sound", Params(0), "missing.wav");
  const int notSound = Play("Sound", Params(0), "picture.txt");
  EXPECT_TRUE(log.failed.empty());
  Frame();
  ASSERT_EQ(log.failed.size(), 3U);
  EXPECT_EQ(log.failed[0], std::make_pair(noAsset, PlaySoundErrorCode::LoadAssetFailure));
  EXPECT_EQ(log.failed[1], std::make_pair(notSound, PlaySoundErrorCode::SetSoundAssetFailure));
  // The unknown group was asked for first but is reported last, after the two asset failures. Code
  // that relies on callbacks following the order of the calls would go wrong here.
  EXPECT_EQ(log.failed[2], std::make_pair(noGroup, PlaySoundErrorCode::SoundGroupNotExist));
  EXPECT_NE(log.messages[0].find("does not exist"), std::string::npos) << log.messages[0];

  framework::LogCapture capture;
  // With no callbacks to tell, the service logs the failure as a warning instead.
  sound->PlaySound("Assets/GM/UI/UISounds/missing.wav", "Sound", 30, Params(0));
  Frame();
  EXPECT_EQ(capture.Count(framework::LogLevel::Warning, "Play sound 'Assets/GM/UI/UISounds/missing.wav' failure"), 1);
}

TEST_F(SoundTest, SilentBackendPlaysASoundForItsLengthAndALoopUntilStopped) {
  ASSERT_TRUE(sound->AddSoundGroup("Sound", false, false, 1.0F, 3));
  const int once = Play("Sound", Params(0));
  const int looped = Play("Sound", Params(0, true));
  const int music = sound->PlaySound("Assets/GM/Audio/Music/bgm.mp3", "Sound", 20, Params(0), nullptr, Record(log));
  Frame();
  ASSERT_EQ(log.started.size(), 3U);
  // The clock since the start runs 0.4, 0.6, 1.1 and 31.1 seconds over the next frames. The 0.5
  // second sound ends between the first two, the one counted as 1 second between 0.6 and 1.1, and
  // the loop outlasts them all.
  Frame(0.4F);
  EXPECT_TRUE(sound->IsPlayingSound(once));
  Frame(0.2F);
  EXPECT_FALSE(sound->IsPlayingSound(once)) << "a 0.5 s WAV ends after 0.5 s";
  EXPECT_TRUE(sound->IsPlayingSound(music)) << "an unknown length counts as 1 s";
  Frame(0.5F);
  EXPECT_FALSE(sound->IsPlayingSound(music));
  Frame(30.0F);
  EXPECT_TRUE(sound->IsPlayingSound(looped));
  EXPECT_EQ(sound->GetSoundGroup("Sound")->PlayingCount(), 1);
}

TEST(WavDuration, ReadsTheHeaderAndRefusesWhatItCanNot) {
  auto wav = restest::MakeWav(0.25F, 8000);
  EXPECT_FLOAT_EQ(framework::WavDurationSeconds(wav), 0.25F);
  auto truncated = wav;
  truncated.resize(44 + 800);  // half the samples
  // The length follows the data that is present, not the size the untouched header still gives:
  // 800 bytes after the 44 byte header last 0.05 seconds at 16000 bytes a second.
  EXPECT_FLOAT_EQ(framework::WavDurationSeconds(truncated), 0.05F);
  auto zeroRate = wav;
  // The length is found by dividing by this rate, so a zero must be refused. A negative result is
  // how the function says it has no length.
  for (int i = 28; i < 32; ++i) zeroRate[static_cast<std::size_t>(i)] = 0;  // byte rate
  EXPECT_LT(framework::WavDurationSeconds(zeroRate), 0.0F);
  // Stops in the middle of a chunk id, so the reader must check how many bytes remain before it
  // reads one.
  const std::vector<std::uint8_t> garbage = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a'};
  EXPECT_LT(framework::WavDurationSeconds(garbage), 0.0F);
  EXPECT_LT(framework::WavDurationSeconds({}), 0.0F);
}

TEST(AudioBackend, HeadlessGetsTheSilentBackend) {
  auto backend = framework::MakeAudioBackend(true);
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->Name(), "silent");
}

// Runs on SDL's dummy audio driver (set by the test environment).
TEST(AudioBackend, SdlMixerPlaysStopsAndRefusesGarbage) {
  framework::SdlMixerBackend mixer;
  std::string error;
  // A machine without an audio device skips the test instead of failing it.
  if (!mixer.Open(error)) GTEST_SKIP() << "no audio driver here: " << error;
  mixer.SetChannelCount(3);
  EXPECT_EQ(mixer.ChannelCount(), 3);
  // Long enough that the sound cannot run out between Play and the IsPlaying checks.
  const auto wav = restest::MakeWav(2.0F, 22050);
  const auto sound = mixer.Load("a.wav", wav, error);
  ASSERT_NE(sound, framework::AudioBackend::kNoSound) << error;
  EXPECT_NEAR(mixer.LengthSeconds(sound), 2.0F, 0.05F);
  EXPECT_TRUE(mixer.Play(2, sound, false, 0.0F));
  mixer.SetVolume(2, 0.5F);
  EXPECT_TRUE(mixer.IsPlaying(2));
  EXPECT_FALSE(mixer.IsPlaying(1));
  mixer.Stop(2);
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_TRUE(mixer.Play(0, sound, true, 1.0F)) << "a start offset plays the rest";
  EXPECT_TRUE(mixer.IsPlaying(0));
  // Three channels are numbered 0 to 2, so 3 is the first one out of range.
  EXPECT_FALSE(mixer.Play(3, sound, false, 0.0F)) << "no such channel";

  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(mixer.Load("bad.wav", garbage, error), framework::AudioBackend::kNoSound);
  EXPECT_FALSE(error.empty());
  // Channel 0 is still looping this sound. Unload must stop it, as the channel would otherwise go
  // on playing data that has been freed.
  mixer.Unload(sound);
  EXPECT_FALSE(mixer.IsPlaying(0));
}

}  // namespace
