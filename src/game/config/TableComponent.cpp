/*
 * Collects table files through asynchronous loads and builds the tables from them in one go.
 * LoadConfigs queues a load per file map entry, the callbacks record each arrival or failure, and
 * Update waits until all have arrived before it decodes and publishes. The built and failed flags
 * are both final: once either is set, Update does nothing more.
 */
#include "game/config/TableComponent.h"

#include "framework/Log.h"
#include "framework/resources/ResourceLoader.h"
#include "game/config/TableExceptions.h"

namespace Trevo {

TableComponent::TableComponent(framework::ResourceLoader& loader, Publish publish,
                               BuildFailedCallback onBuildFailed)
    : _loader(loader),
      _publish(std::move(publish)),
      _onBuildFailed(std::move(onBuildFailed)),
      _self(std::make_shared<TableComponent*>(this)) {
  _fileToReads.clear();
  _fileLoaded.clear();
  _tablesBuilt = false;
  for (std::string_view key : Tables::Keys) {
    std::string name(key);
    _fileToReads[name] =
        FileMapItem{name, "Assets/GM/GenerateDatas/bytes/" + name + ".bytes", nullptr};
    _fileLoaded[name] = false;
  }
}

TableComponent::~TableComponent() = default;

void TableComponent::LoadConfigs() {
  std::weak_ptr<TableComponent*> weak = _self;
  for (const auto& [name, item] : _fileToReads) {
    framework::LoadAssetCallbacks callbacks;
    // The name is copied into the callback, which may run after this loop has ended.
    callbacks.success = [weak, name = name](const std::string&,
                                            std::shared_ptr<framework::Asset> asset, float,
                                            void*) {
      if (auto self = weak.lock()) (*self)->OnFileLoaded(name, asset);
    };
    callbacks.failure = [weak, name = name](const std::string&, framework::LoadResourceStatus,
                                            const std::string& message, void*) {
      if (auto self = weak.lock()) (*self)->Fail(name + ": " + message);
    };
    _loader.LoadAsset(item.Path, kTableAssetPriority, std::move(callbacks));
  }
}

void TableComponent::OnFileLoaded(const std::string& name,
                                  const std::shared_ptr<framework::Asset>& asset) {
  auto it = _fileToReads.find(name);
  if (it == _fileToReads.end()) return;
  // The cast gives null for an asset of another type. The file still counts as loaded, so Update
  // goes on to build and ReadFromMap reports the problem instead of the component waiting forever.
  it->second.Asset = std::dynamic_pointer_cast<const framework::TextAsset>(asset);
  _fileLoaded[name] = true;
}

void TableComponent::Fail(const std::string& message) {
  // Several loads may fail, but only the first is reported. The flag is set before the callback
  // runs, so a nested call cannot report again.
  if (_tablesBuilt || _buildFailed) return;
  _buildFailed = true;
  framework::Log::Error("Load config tables failure, error message '{0}'.", message);
  if (_onBuildFailed) _onBuildFailed(message);
}

bool TableComponent::TablesLoaded() const {
  for (const auto& [name, loaded] : _fileLoaded)
    if (!loaded) return false;
  return true;
}

Config::TableBuffer TableComponent::ReadFromMap(const std::string& file) const {
  auto it = _fileToReads.find(file);
  if (it == _fileToReads.end())
    throw Config::SerializationException("no such table file in the file map");
  if (!it->second.Asset)
    throw Config::SerializationException("asset '" + it->second.Path + "' is not a text asset");
  // The span constructor copies the bytes, so decoding never touches the asset's own data.
  return Config::TableBuffer(std::span<const uint8_t>(it->second.Asset->Bytes()));
}

void TableComponent::Update(float, float) {
  // A failed load leaves its _fileLoaded entry false.
  if (_tablesBuilt || _buildFailed || !TablesLoaded()) return;
  std::shared_ptr<const Tables> tables;
  try {
    tables = std::make_shared<const Tables>(
        [this](const std::string& file) { return ReadFromMap(file); });
  } catch (const std::exception& e) {
    Fail(e.what());
    return;
  }
  // Set before publishing, so the receiver already sees TablesBuilt() as true.
  _tablesBuilt = true;
  if (_publish) _publish(std::move(tables));
}

}  // namespace Trevo
