#pragma once
// Music, sounds and the sound-group settings, over the game's sound component
// (GameEntry::Sound()). Groups: "Music" (background music), "Sound" (gameplay sounds),
// "UISound" (interface sounds). Sounds are played by their id in the UISound table
// (GameEntry::ConfigTables()), so these are usable once the tables are loaded.
// Mute and volume writes are stored in the setting store under "Setting.<group>Muted" and
// "Setting.<group>Volume" and handed to the store's writer at once (SaveChanges, which keeps
// the wait after a failed save). Main thread only.

#include <optional>
#include <string_view>

namespace Trevo {

class SoundExtension {
 public:
  SoundExtension() = delete;

  // The three sound groups (the launch settings keep a mute and a volume for each).
  static constexpr const char* MusicGroup = "Music";
  static constexpr const char* SoundGroup = "Sound";
  static constexpr const char* UISoundGroup = "UISound";

  // Fade-in and fade-out time of the music, seconds (real time).
  static constexpr float FadeVolumeDuration = 1.0F;

  // Stops the current music, then plays `musicAsset` (a short name; see
  // AssetUtility::GetMusicAsset) looping in "Music" with a 1 s fade-in. An empty name only
  // stops. Returns the new music's serial id, or nullopt when nothing was started.
  static std::optional<int> PlayMusic(std::string_view musicAsset, void* userData = nullptr);
  // Fades the music started by PlayMusic out over 1 s; nothing when none plays.
  static void StopMusic();
  // Serial id of the music started by PlayMusic and not stopped since.
  static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

  // Plays UISound row `soundId` in "Sound" unless the same asset played too recently (the
  // gameplay replay guard). `bindingEntityId` is accepted for callers and not used. A missing
  // row logs a warning and plays nothing. Returns the serial id or nullopt.
  static std::optional<int> PlaySound(int soundId, int bindingEntityId = 0, void* userData = nullptr);
  // Plays UISound row `uiSoundId` in "UISound". A missing row logs a warning and plays
  // nothing. Returns the serial id or nullopt.
  static std::optional<int> PlayUISound(int uiSoundId, void* userData = nullptr);

  // For an empty or unknown group name these log a warning and change nothing; IsMuted then
  // answers true and GetVolume 0.
  static bool IsMuted(std::string_view groupName);
  static void Mute(std::string_view groupName, bool mute);
  static float GetVolume(std::string_view groupName);
  // The group clamps the volume to 0..1; the clamped value is what is stored.
  static void SetVolume(std::string_view groupName, float volume);

 private:
  static inline std::optional<int> s_MusicSerialId;
};

}  // namespace Trevo
