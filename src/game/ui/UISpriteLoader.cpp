/*
 * Loads a picture by asset name and puts it into an image once the loader answers, hiding a canvas
 * group in the meantime. Since the answer may come after the widgets are gone, the callbacks carry
 * a NodeRef for each node and check it before touching a component. Each failure path logs through
 * the same helper and leaves the group hidden.
 */
#include "game/ui/UISpriteLoader.h"

#include "engine/Node.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <memory>

namespace Trevo {
namespace {

void LogLoadFailure(const std::string& asked, const std::string& reported, const std::string& message) {
  framework::Log::Error("Can not load sprite '{0}' from '{1}' with error message '{2}'.", asked, reported, message);
}

// A node pointer that can tell whether its node is still there when a load answers.
struct NodeRef {
  // A null node gets an empty token, so Alive() is false for a request without a group.
  explicit NodeRef(engine::Node* node) : node(node), token(node != nullptr ? node->LivenessToken() : std::weak_ptr<const void>()) {}
  // The token is checked before the node is dereferenced: once it has expired, the pointer must
  // not be followed. IsDestroyed() then rules out a node that still exists but has been destroyed.
  bool Alive() const { return node != nullptr && !token.expired() && !node->IsDestroyed(); }
  engine::Node* node;
  std::weak_ptr<const void> token;
};

}  // namespace

void LoadSpriteInto(engine::ui::Image& image, engine::ui::CanvasGroup* hidden, const std::string& assetName) {
  if (hidden != nullptr) hidden->SetAlpha(0.0f);
  framework::ResourceLoader* loader = GameEntry::Resource();
  if (loader == nullptr) {
    LogLoadFailure(assetName, assetName, "there is no resource loader");
    return;
  }
  const NodeRef imageNode(&image.GetNode());
  const NodeRef groupNode(hidden != nullptr ? &hidden->GetNode() : nullptr);
  framework::LoadAssetCallbacks callbacks;
  callbacks.success = [&image, hidden, imageNode, groupNode, assetName](const std::string& loadedName,
                                                                         std::shared_ptr<framework::Asset> asset, float, void*) {
    // Must stay first, as `image` is a plain reference that is only valid while its node lives.
    if (!imageNode.Alive()) return;
    const auto* picture = dynamic_cast<const framework::ImageAsset*>(asset.get());
    if (picture == nullptr) {
      LogLoadFailure(assetName, loadedName, "the asset is not a picture");
      return;
    }
    // The cache draws from the pixels decoded here rather than reading the file a second time.
    if (engine::TextureCache* cache = engine::ui::Image::DefaultTextureCache(); cache != nullptr && !cache->Has(assetName))
      cache->Provide(assetName, picture->Width(), picture->Height(), picture->Pixels().data());
    // Uses the asked name, the same key the pixels were given to the cache under; the native size
    // is taken after the sprite is set because it depends on it.
    image.SetSprite(assetName);
    image.SetNativeSize();
    image.SetColor(engine::Color::White());
    // Checked apart from the image, because the group may sit on another node with its own
    // lifetime.
    if (hidden != nullptr && groupNode.Alive()) hidden->SetAlpha(1.0f);
  };
  // Captures only the name, so a late failure touches no widget.
  callbacks.failure = [assetName](const std::string& loadedName, framework::LoadResourceStatus, const std::string& errorMessage,
                                  void*) { LogLoadFailure(assetName, loadedName, errorMessage); };
  loader->LoadAsset(assetName, Constant::AssetPriority::UISpriteAsset, std::move(callbacks));
}

}  // namespace Trevo
