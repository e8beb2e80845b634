#pragma once
// Events the framework itself fires through the event pool: scene loads, dictionary and config
// loads, form openings. Each carries the user data that the caller passed with its request;
// listeners act only on events whose user data is themselves.

#include "framework/events/EventArgs.h"

#include <string>

namespace framework {

// Ids of the framework's events; the game's own events use 60000 and up.
struct FrameworkEventIds {
  static constexpr int LoadSceneSuccess = 1001;
  static constexpr int LoadSceneFailure = 1002;
  static constexpr int LoadSceneUpdate = 1003;
  static constexpr int LoadSceneDependencyAsset = 1004;
  static constexpr int UnloadSceneSuccess = 1005;
  static constexpr int UnloadSceneFailure = 1006;
  static constexpr int LoadDictionarySuccess = 1101;
  static constexpr int LoadDictionaryFailure = 1102;
  static constexpr int LoadConfigSuccess = 1103;
  static constexpr int LoadConfigFailure = 1104;
  static constexpr int OpenUIFormSuccess = 1201;
  static constexpr int OpenUIFormFailure = 1202;
  static constexpr int CloseUIFormComplete = 1203;
};

template <int IdValue>
class FrameworkEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = IdValue;
  int Id() const override { return IdValue; }
  void Clear() override {}
  void* UserData = nullptr;
};

struct LoadSceneSuccessEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadSceneSuccess> {
  std::string SceneAssetName;
  float Duration = 0.0f;  // seconds from the request to the load
};

struct LoadSceneFailureEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadSceneFailure> {
  std::string SceneAssetName;
  std::string ErrorMessage;
};

struct LoadSceneUpdateEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadSceneUpdate> {
  std::string SceneAssetName;
  float Progress = 0.0f;  // 0..1
};

struct LoadSceneDependencyAssetEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadSceneDependencyAsset> {
  std::string SceneAssetName;
  std::string DependencyAssetName;
  int LoadedCount = 0;
  int TotalCount = 0;
};

struct UnloadSceneSuccessEventArgs : FrameworkEventArgs<FrameworkEventIds::UnloadSceneSuccess> {
  std::string SceneAssetName;
};

struct UnloadSceneFailureEventArgs : FrameworkEventArgs<FrameworkEventIds::UnloadSceneFailure> {
  std::string SceneAssetName;
};

struct LoadDictionarySuccessEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadDictionarySuccess> {
  std::string DictionaryAssetName;
  float Duration = 0.0f;
};

struct LoadDictionaryFailureEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadDictionaryFailure> {
  std::string DictionaryAssetName;
  std::string ErrorMessage;
};

struct LoadConfigSuccessEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadConfigSuccess> {
  std::string ConfigAssetName;
  float Duration = 0.0f;
};

struct LoadConfigFailureEventArgs : FrameworkEventArgs<FrameworkEventIds::LoadConfigFailure> {
  std::string ConfigAssetName;
  std::string ErrorMessage;
};

}  // namespace framework
