#pragma once
// Framework component that loads the six config table files through the resource loader and,
// on the first per-frame step after all have arrived, decodes them into Tables and publishes
// them. Main thread only.
//
// States: mapped (file map built) -> loading (LoadConfigs called) -> loaded (every file arrived)
// -> published (built once) or failed (a file could not be loaded, because it is missing, is a
// folder, is refused by the resource loader or can not be read, or could not be decoded:
// logged, reported once through onBuildFailed, never retried, never published).

#include "framework/FrameworkComponent.h"
#include "framework/resources/Asset.h"
#include "game/config/Tables.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace framework {
class ResourceLoader;
}

namespace Trevo {

class TableComponent final : public framework::FrameworkComponent {
 public:
  // Load priority of the table files.
  static constexpr int kTableAssetPriority = 100;

  struct FileMapItem {
    std::string Name;  // a Tables::Keys entry
    std::string Path;  // "Assets/GM/GenerateDatas/bytes/<Name>.bytes"
    std::shared_ptr<const framework::TextAsset> Asset;  // null until loaded (or not a text asset)
  };

  using Publish = std::function<void(std::shared_ptr<const Tables>)>;
  using BuildFailedCallback = std::function<void(const std::string& message)>;

  // `loader` must outlive this component. `publish` receives the tables once;
  // `onBuildFailed` receives "<file>: <reason>" once when they cannot be loaded or built.
  TableComponent(framework::ResourceLoader& loader, Publish publish, BuildFailedCallback onBuildFailed);
  ~TableComponent() override;

  std::string_view TypeName() const override { return "TableComponent"; }

  // Queues the six file loads. Called once, by the preload procedure.
  void LoadConfigs();
  // True when every file has arrived (and stays true afterwards).
  bool TablesLoaded() const;
  // True once the tables were built and published.
  bool TablesBuilt() const { return _tablesBuilt; }
  // True when a file could not be loaded or the tables could not be built; the component then
  // does nothing more.
  bool TablesBuildFailed() const { return _buildFailed; }

  const std::map<std::string, FileMapItem>& FileToReads() const { return _fileToReads; }

  // Builds and publishes the tables on the first step on which every file has arrived.
  void Update(float elapseSeconds, float realElapseSeconds) override;

 private:
  Config::TableBuffer ReadFromMap(const std::string& file) const;
  void OnFileLoaded(const std::string& name, const std::shared_ptr<framework::Asset>& asset);
  void Fail(const std::string& message);

  framework::ResourceLoader& _loader;
  Publish _publish;
  BuildFailedCallback _onBuildFailed;
  std::map<std::string, FileMapItem> _fileToReads;
  std::map<std::string, bool> _fileLoaded;
  bool _tablesBuilt = false;
  bool _buildFailed = false;
  // Load callbacks hold a weak reference, so an answer after this component is gone is dropped.
  std::shared_ptr<TableComponent*> _self;
};

}  // namespace Trevo
