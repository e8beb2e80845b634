#pragma once
// The game's fixed numbers and names: asset load priorities, scene ids, setting keys.

namespace Trevo {

// Scene ids: the keys of the scene table.
enum class SceneId : int { Undefined = 0, HallScene = 1, BattleScene = 2 };

struct Constant {
  // Load priorities handed to the resource loader; higher loads first.
  struct AssetPriority {
    static constexpr int ConfigAsset = 100;
    static constexpr int TableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    static constexpr int FontAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SceneAsset = 0;
    static constexpr int SoundAsset = 30;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 30;
    static constexpr int UISpriteAsset = 50;
    static constexpr int BattleSpriteAsset = 100;
  };

  struct SceneID {
    static constexpr int Undefined = 0;
    static constexpr int HallScene = 1;
    static constexpr int BattleScene = 2;
  };

  // Setting-store keys of the launch settings. The sound keys follow the patterns
  // "Setting.{0}Muted" and "Setting.{0}Volume" with the sound group's name.
  struct Setting {
    static constexpr const char* Language = "Setting.Language";
    static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
    static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
    static constexpr const char* MusicMuted = "Setting.MusicMuted";
    static constexpr const char* MusicVolume = "Setting.MusicVolume";
    static constexpr const char* SoundMuted = "Setting.SoundMuted";
    static constexpr const char* SoundVolume = "Setting.SoundVolume";
    static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
    static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
    // The desktop window: borderless fullscreen (true) or a window.
    static constexpr const char* Fullscreen = "Setting.Fullscreen";
  };

  // Setting-store keys of the player's progress (all int32; see UserData).
  struct Battle {
    static constexpr const char* Level = "Battle.Level";
    static constexpr const char* AssCoinCurrent = "Battle.AssCoinCurrent";
    static constexpr const char* AssCoinTotal = "Battle.AssCoinTotal";
    static constexpr const char* AssDiaBlue = "Battle.AssDiaBlue";
    static constexpr const char* AssDiaGreen = "Battle.AssDiaGreen";
    static constexpr const char* AssDiaPurple = "Battle.AssDiaPurple";
    static constexpr const char* AttOilLevel = "Battle.AttOilLevel";
    static constexpr const char* AttLengthLevel = "Battle.AttLengthLevel";
    static constexpr const char* AttSizeLevel = "Battle.AttSizeLevel";
    static constexpr const char* AttPowerLevel = "Battle.AttPowerLevel";
    // 1 once the player has dragged in a battle (the first battle's hint is not shown again).
    static constexpr const char* DragLearned = "Battle.DragLearned";
  };

  // Setting-store keys of the mall (int32). MallItemState is formatted with the mall id.
  struct Mall {
    static constexpr const char* UsingChariotID = "Mall.UsingChariotID";
    static constexpr const char* MallItemState = "MallItemState_{0}";
  };

  // Setting-store keys of the leaderboard (int32): the player's rank, and a climb not shown yet
  // (present only while one waits: the places still to gain, the rank the climb starts from).
  struct Rank {
    static constexpr const char* CurrentRank = "Rank.CurrentRank";
    static constexpr const char* PendingClimb = "Rank.PendingClimb";
    static constexpr const char* PendingFrom = "Rank.PendingFrom";
  };

  // Declared for the online reward; nothing reads or writes it (the countdown is not saved).
  struct Online {
    static constexpr const char* LastOnlineDrawTS = "Online.LastOnlineDrawTS";
  };

  // Name of the state machine's variable that carries the target of a scene change.
  static constexpr const char* NextSceneIdVariable = "NextSceneID";
};

}  // namespace Trevo
