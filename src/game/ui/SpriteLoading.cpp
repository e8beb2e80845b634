/*
 * Loads a sprite for an image without waiting for it. LoadSpriteInto queues a request whose
 * callbacks run once the loader has an answer: a picture goes to ShowPicture, which fills the
 * image. A missing loader, a failed load and an asset of the wrong type leave the image untouched
 * and end in one shared log format.
 */
#include "game/ui/SpriteLoading.h"

#include "engine/core/Node.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "game/entry/GameEntry.h"

#include <memory>

namespace Trevo {
namespace {

void LogLoadFailure(const std::string& assetName, const std::string& message) {
  // The same name fills both {0} and {1}, so the message shows it twice.
  framework::Log::Error("Can not load sprite '{0}' from '{1}' with error message '{2}'.", assetName, assetName, message);
}

void ShowPicture(engine::ui::Image& image, engine::ui::CanvasGroup* reveal, const framework::ImageAsset& picture) {
  if (engine::TextureCache* cache = engine::ui::Image::DefaultTextureCache();
      cache != nullptr && !cache->Has(picture.Name()))
    cache->Provide(picture.Name(), picture.Width(), picture.Height(), picture.Pixels().data());
  // The sprite is set by name, so the pixels are offered to the cache under that name first.
  image.SetSprite(picture.Name());
  auto& rect = engine::ui::RectTransform::Require(image.GetNode());
  rect.SetSizeWithCurrentAnchors(0, static_cast<float>(picture.Width()));
  rect.SetSizeWithCurrentAnchors(1, static_cast<float>(picture.Height()));
  image.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  if (reveal != nullptr) reveal->SetAlpha(1.0f);
}

}  // namespace

bool LoadSpriteInto(engine::ui::Image& image, engine::ui::CanvasGroup* reveal, const std::string& assetName,
                    int priority) {
  framework::ResourceLoader* loader = GameEntry::Resource();
  if (loader == nullptr) {
    LogLoadFailure(assetName, "there is no resource loader");
    return false;
  }
  // The image and the group live on nodes of one form: both go when the form's tree goes.
  std::weak_ptr<const void> alive = image.GetNode().LivenessToken();
  framework::LoadAssetCallbacks callbacks;
  // The pending load keeps neither the image nor the group alive: both are held as plain
  // references, and `alive` is a weak token.
  callbacks.success = [&image, reveal, alive](const std::string& name, std::shared_ptr<framework::Asset> asset, float,
                                              void*) {
    // The token has to be tested first, because `image` may dangle once it has expired. The second
    // test catches a node that still exists but is already marked destroyed.
    if (alive.expired() || image.GetNode().IsDestroyed()) return;
    // The cast also gives null for a null asset, so that case is logged here too.
    const auto* picture = dynamic_cast<const framework::ImageAsset*>(asset.get());
    if (picture == nullptr) {
      LogLoadFailure(name, "the asset is not a picture");
      return;
    }
    ShowPicture(image, reveal, *picture);
  };
  callbacks.failure = [](const std::string& name, framework::LoadResourceStatus, const std::string& message, void*) {
    LogLoadFailure(name, message);
  };
  loader->LoadAsset(assetName, priority, std::move(callbacks));
  // True means that the request was queued; a failure after this point is visible in the log
  // alone.
  return true;
}

}  // namespace Trevo
