// The audio device opened on a thread: the game plays silently until it is open, then the device
// takes over what the silence kept (channels, volumes, loaded sounds, the music); a device that
// can not be opened leaves the game silent with one warning.
#include "framework/audio/AudioDeferredBackend.h"
#include "framework/audio/AudioSilentBackend.h"
#include "framework/audio/SoundService.h"
#include "framework/audio/SystemAudioMessages.h"
#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"

#include "unit/framework/resources/AssetTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

using framework::AudioBackend;
using framework::DeferredAudioBackend;
using framework::SilentBackend;

// Messages the system's sound library gives while a device opens, as on a machine without a
// sound card (set by a test, read by GatedDevice::Open on the opening thread).
std::atomic<int> g_libraryComplaints{0};

// A device whose Open waits until the test lets it finish, well or not. Its state is a
// SilentBackend's, readable by the test.
class GatedDevice final : public AudioBackend {
 public:
  GatedDevice(std::shared_future<bool> gate, SilentBackend** state) : _gate(std::move(gate)) { *state = &_state; }

  std::string_view Name() const override { return "gated"; }
  bool Open(std::string& error) override {
    const bool opens = _gate.get();
    for (int i = 0; i < g_libraryComplaints; ++i)
      framework::detail::KeepSystemAudioMessage("parse_card", i == 0 ? "cannot find card '0'" : "evaluate error");
    if (opens) return _state.Open(error);
    error = "no such device";
    return false;
  }
  void SetChannelCount(int count) override { _state.SetChannelCount(count); }
  int ChannelCount() const override { return _state.ChannelCount(); }
  SoundHandle Load(std::string_view name, std::span<const std::uint8_t> bytes, std::string& error) override {
    return _state.Load(name, bytes, error);
  }
  void Unload(SoundHandle sound) override { _state.Unload(sound); }
  float LengthSeconds(SoundHandle sound) const override { return _state.LengthSeconds(sound); }
  bool Play(int channel, SoundHandle sound, bool loop, float startSeconds) override {
    return _state.Play(channel, sound, loop, startSeconds);
  }
  void SetVolume(int channel, float volume) override { _state.SetVolume(channel, volume); }
  void Stop(int channel) override { _state.Stop(channel); }
  void SetPaused(bool paused) override { _state.SetPaused(paused); }
  bool IsPaused() const override { return _state.IsPaused(); }
  bool IsPlaying(int channel) const override { return _state.IsPlaying(channel); }
  void Update(float seconds) override { _state.Update(seconds); }

 private:
  std::shared_future<bool> _gate;
  SilentBackend _state;
};

class DeferredAudio : public ::testing::Test {
 protected:
  DeferredAudio() {
    backend = std::make_unique<DeferredAudioBackend>(std::make_unique<GatedDevice>(gate.get_future().share(), &device));
    std::string error;
    EXPECT_TRUE(backend->Open(error)) << "opening only starts";
  }
  ~DeferredAudio() override {
    if (!released) gate.set_value(false);
  }

  // Lets the device's Open end and waits for the thread to say so.
  void Release(bool opens) {
    released = true;
    gate.set_value(opens);
    while (!backend->OpeningEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::promise<bool> gate;
  bool released = false;
  SilentBackend* device = nullptr;
  std::unique_ptr<DeferredAudioBackend> backend;
};

// Half a second of WAV: a RIFF header the silent backends read the length from.
std::vector<std::uint8_t> HalfSecondWav() { return restest::MakeWav(0.5F); }

TEST_F(DeferredAudio, EverythingWorksSilentlyWhileTheDeviceOpensThenTheDeviceTakesOver) {
  backend->SetChannelCount(3);
  backend->SetVolume(0, 0.3F);
  backend->SetVolume(2, 0.8F);
  std::string error;
  const auto music = backend->Load("bgm.wav", HalfSecondWav(), error);
  const auto click = backend->Load("click.wav", HalfSecondWav(), error);
  ASSERT_NE(music, AudioBackend::kNoSound);
  ASSERT_TRUE(backend->Play(0, music, true, 0.2F));
  ASSERT_TRUE(backend->Play(2, click, false, 0.0F));
  EXPECT_TRUE(backend->IsPlaying(0));
  EXPECT_FLOAT_EQ(backend->LengthSeconds(click), 0.5F);
  EXPECT_EQ(backend->Name(), "silent");
  backend->Update(0.1F);
  EXPECT_EQ(device->ChannelCount(), 0) << "nothing reaches the device before it is open";

  Release(true);
  backend->Update(0.1F);
  ASSERT_TRUE(backend->DeviceActive());
  EXPECT_EQ(backend->Name(), "gated");
  EXPECT_EQ(device->ChannelCount(), 3);
  EXPECT_FLOAT_EQ(device->Volume(0), 0.3F);
  EXPECT_FLOAT_EQ(device->Volume(2), 0.8F);
  EXPECT_EQ(device->LoadCount(), 2) << "every sound loaded so far is decoded by the device";
  EXPECT_EQ(device->SoundName(device->PlayingSound(0)), "bgm.wav") << "the music starts on the device";
  EXPECT_FALSE(device->IsPlaying(2)) << "a one-shot sound that was half over is let go";
  EXPECT_FALSE(backend->IsPlaying(2));

  // The old handles play on the device; new sounds load there.
  EXPECT_TRUE(backend->Play(1, click, false, 0.0F));
  EXPECT_EQ(device->SoundName(device->PlayingSound(1)), "click.wav");
  const auto later = backend->Load("later.wav", HalfSecondWav(), error);
  EXPECT_TRUE(backend->Play(2, later, false, 0.0F));
  EXPECT_EQ(device->SoundName(device->PlayingSound(2)), "later.wav");
  backend->Unload(music);
  EXPECT_FALSE(device->IsPlaying(0));
  EXPECT_FALSE(backend->Play(0, music, true, 0.0F)) << "an unloaded handle plays nothing";
}

TEST_F(DeferredAudio, ADeviceThatCanNotOpenLeavesTheGameSilentWithOneWarning) {
  framework::LogCapture log;
  framework::TakeSystemAudioMessages();
  g_libraryComplaints = 8;  // what the system library says reaches the log as one line
  backend->SetChannelCount(1);
  std::string error;
  const auto music = backend->Load("bgm.wav", HalfSecondWav(), error);
  backend->Play(0, music, true, 0.0F);
  Release(false);
  for (int frame = 0; frame < 3; ++frame) backend->Update(0.1F);
  EXPECT_FALSE(backend->DeviceActive());
  EXPECT_EQ(backend->Name(), "silent");
  EXPECT_EQ(log.Count(framework::LogLevel::Warning, "Can not open the audio device, sounds are silent, error message "
                                                    "'no such device'."),
            1);
  g_libraryComplaints = 0;
  EXPECT_EQ(log.Count(framework::LogLevel::Debug, "The system's sound library said 8 thing(s) while the device opened, "
                                                  "first: 'parse_card: cannot find card '0''."),
            1);
  EXPECT_EQ(log.Entries().size(), 2u) << "the warning and that line, nothing more";
  EXPECT_TRUE(backend->IsPlaying(0)) << "the silent stand-in goes on";
  const auto later = backend->Load("later.wav", HalfSecondWav(), error);
  EXPECT_NE(later, AudioBackend::kNoSound);
  EXPECT_EQ(device->ChannelCount(), 0);
}

TEST_F(DeferredAudio, BadBytesAreRefusedBeforeAndAfterTheHandOver) {
  std::string error;
  EXPECT_EQ(backend->Load("empty.wav", {}, error), AudioBackend::kNoSound);
  EXPECT_FALSE(error.empty());
  Release(true);
  backend->Update(0.0F);
  error.clear();
  EXPECT_EQ(backend->Load("empty.wav", {}, error), AudioBackend::kNoSound);
  EXPECT_FALSE(error.empty());
}

TEST(DeferredAudioShutdown, QuittingWhileTheDeviceOpensWaitsForIt) {
  std::promise<bool> gate;
  SilentBackend* device = nullptr;
  auto backend = std::make_unique<DeferredAudioBackend>(std::make_unique<GatedDevice>(gate.get_future().share(), &device));
  std::string error;
  backend->Open(error);
  std::thread late([&gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.set_value(true);
  });
  // The destructor waits for the opening thread, which is still in the device's Open: without
  // that wait the thread would write into freed memory (the sanitizers' build reports it).
  backend.reset();
  late.join();
}

// What the launch needs: the music asked for before the device is open plays once it is.
TEST(DeferredAudioService, MusicAskedForWhileTheDeviceOpensStartsWhenItIsReady) {
  restest::AssetTree tree;
  tree.Write("Assets/GM/Audio/Music/bgm.wav", HalfSecondWav());
  framework::ResourceLoader loader{tree.Root()};
  std::promise<bool> gate;
  SilentBackend* device = nullptr;
  auto deferred = std::make_unique<DeferredAudioBackend>(std::make_unique<GatedDevice>(gate.get_future().share(), &device));
  DeferredAudioBackend* backend = deferred.get();
  std::string error;
  backend->Open(error);
  framework::SoundService sound(loader, std::move(deferred));
  ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 0.3F, 1));
  framework::PlaySoundParams loop;
  loop.loop = true;
  const int id = sound.PlaySound("Assets/GM/Audio/Music/bgm.wav", "Music", 0, loop);
  for (int frame = 0; frame < 3; ++frame) {
    loader.Update(0.0F, 0.1F);
    sound.Update(0.0F, 0.1F);
  }
  ASSERT_TRUE(sound.IsPlayingSound(id)) << "it plays, silently";
  gate.set_value(true);
  while (!backend->OpeningEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  sound.Update(0.0F, 0.1F);
  EXPECT_TRUE(backend->DeviceActive());
  EXPECT_TRUE(sound.IsPlayingSound(id));
  EXPECT_EQ(device->SoundName(device->PlayingSound(0)), "Assets/GM/Audio/Music/bgm.wav");
  EXPECT_FLOAT_EQ(device->Volume(0), 0.3F);
}

}  // namespace

namespace {

// Without threads (a browser) Open opens the device itself; the first Update hands the
// silence's state over just as it does after a threaded opening.
TEST(DeferredAudioInline, OpenOpensTheDeviceAtOnceAndTheFirstUpdateHandsOver) {
  std::promise<bool> gate;
  gate.set_value(true);
  SilentBackend* device = nullptr;
  DeferredAudioBackend backend(std::make_unique<GatedDevice>(gate.get_future().share(), &device),
                               DeferredAudioBackend::Mode::Inline);
  std::string error;
  ASSERT_TRUE(backend.Open(error));
  EXPECT_TRUE(backend.OpeningEnded()) << "no thread: the opening is over when Open returns";
  backend.SetChannelCount(2);
  const auto music = backend.Load("bgm.wav", HalfSecondWav(), error);
  ASSERT_TRUE(backend.Play(0, music, true, 0.0F));
  backend.Update(0.02F);
  ASSERT_TRUE(backend.DeviceActive());
  EXPECT_EQ(device->ChannelCount(), 2);
  EXPECT_EQ(device->SoundName(device->PlayingSound(0)), "bgm.wav");
}

}  // namespace
