#pragma once
// Runs the UI of one scene (the app's "UI" scene, kept across scene changes): layout, pointer
// hit testing and event delivery, and drawing. It owns nothing game-specific and no nodes.
//
// Each frame the application calls:
//   Update(input)  after input is polled and BEFORE the scene updates:
//     1. lays out the dirty rects (LayoutRebuilder::LayoutDirty);
//     2. on a press, hit-tests the pointer from the topmost drawing layer down (Canvas.h): the
//        hit is the first widget whose Graphic is enabled with raycastTarget on, lies under a
//        GraphicRaycaster, has no CanvasGroup above it with blocksRaycasts off or a combined alpha
//        of 0, and contains the
//        pointer (inside the clip of every RectMask2D above it);
//     3. delivers the press, the drag (once the pointer moved kDragThreshold reference pixels
//        from where it was pressed) and the release to the nearest active, enabled
//        PointerHandler at or above the hit widget (PointerHandler.h): the handler pressed gets
//        the release, wherever it happens;
//     4. tells the Input that the UI took a press that hit a widget (Input::CapturePointer), so
//        the world's floating joystick does not start on it.
//   Draw()  at render time, after the world: lays out what changed since Update, then draws
//     every enabled Graphic on an active node under a Canvas, layer by layer, as quads batched by
//     texture (a picture or a glyph page): one SDL_RenderGeometry call per batch, a quad joining
//     an earlier batch of its texture when nothing drawn since overlaps it (UiMesh.h). Vertex
//     colour = the graphic's colour x the CanvasGroup alphas above it. Quads are cut to the screen
//     and to the RectMask2Ds above them.
// Buffers are kept between frames: a frame in which nothing changed allocates nothing and
// rasterizes no glyph.
//
// The scene and the texture cache must outlive the system. The system's texture cache becomes
// the images' default cache (Image::SetDefaultTextureCache) while it lives. Main thread only.

#include "engine/math/Affine2.h"
#include "engine/math/Vec2.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Input;
class Node;
class Scene;
class TextureCache;
}  // namespace engine

namespace engine::ui {

class Graphic;
class PointerHandler;

class UiSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;  // reference pixels

  UiSystem(Scene& scene, TextureCache& textures);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Scene& GetScene() const { return *_scene; }

  // Steps 1 to 4 above.
  void Update(Input& input);
  // Step 1 and the drawing, onto the texture cache's renderer: BuildFrame, then one
  // SDL_RenderGeometry call per batch.
  void Draw();
  // The same in two parts: the layers of a sorting order below `order`, then `between` (for
  // what must sit between them, such as the phone's ad banners), then the rest. The last
  // frame's mesh (LastFrameMesh) is the second part's.
  void Draw(int order, const std::function<void()>& between);
  // Step 1 and the frame's geometry (LastFrameMesh), without drawing it.
  void BuildFrame();
  // A frame drawn in parts by the caller: BeginDraw (step 1 and the frame's graphics, once),
  // then for each part the mesh of the layers whose sorting order is in [from, to), to Submit;
  // the mesh is the system's own (LastFrameMesh) and is rebuilt by the next call.
  void BeginDraw();
  const UiMesh& BuildLayers(int from, int to);
  // Step 1 alone.
  void Layout();
  // The widget a press at `point` (reference pixels, y up) would hit now, or nullptr.
  Node* Raycast(Vec2 point);

  // --- the last Draw ---
  const UiMesh& LastFrameMesh() const { return _mesh; }
  int LastFrameDrawCalls() const { return static_cast<int>(_mesh.Batches().size()); }
  std::size_t LastFrameGraphicCount() const { return _items.size(); }

  GlyphAtlas& Glyphs() { return _glyphs; }
  // A press that hit a widget is being held.
  bool PressActive() const { return _press.active; }

 private:
  struct Layer {
    int sortingOrder;
  };
  struct Item {
    Graphic* graphic;
    Affine2 world;
    Rect localRect;
    float alpha;
    std::uint32_t clip;  // index into _clips (0: the screen)
    std::uint32_t layer;
    std::uint32_t sequence;
    bool raycastable;  // under a raycaster, no group above blocks raycasts
  };
  struct Visit {
    Affine2 world;
    Rect parentRect;
    float alpha = 1.0f;
    std::uint32_t clip = 0;
    int layer = -1;
    bool raycaster = false;
    bool blocks = true;
  };
  struct Press {
    bool active = false;
    PointerHandler* handler = nullptr;
    std::weak_ptr<const void> lifetime;
    Vec2 pressPosition;
    Vec2 last;
    bool dragging = false;
  };
  enum class Event { Down, Up, BeginDrag, Drag, EndDrag };

  // Lays out, then gathers and sorts this frame's graphics.
  void Collect();
  void CollectNode(Node& node, const Visit& parent);
  // The mesh of the collected items whose layer's sorting order is in [from, to).
  void BuildMesh(int from, int to);
  const Item* HitItem(Vec2 point) const;
  Node* HitNode(Vec2 point) const;
  static PointerHandler* HandlerAt(Node* node);
  void Deliver(Event event, Vec2 position, Vec2 delta);
  void BeginPress(Input& input, Vec2 position);
  void MovePress(Vec2 position);
  void EndPress(Vec2 position);
  void CancelPress();

  Scene* _scene;
  TextureCache* _textures;
  GlyphAtlas _glyphs;
  UiMesh _mesh;
  std::vector<Layer> _layers;
  std::vector<Item> _items;
  std::vector<Rect> _clips;
  std::uint32_t _sequence = 0;
  Press _press;
};

}  // namespace engine::ui
