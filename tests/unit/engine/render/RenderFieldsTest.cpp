/*
 * Loads small scenes from JSON text and checks what the render component types make of their
 * fields. Every test starts from a registry filled by RegisterRenderComponents, which
 * LoadSceneJson uses to turn a type name into a component on a node. Good text must give the
 * written values, or the defaults where a field is left out, and these must survive Instantiate.
 * Bad text must fail with a message that names the key and leave the scene empty.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneData.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

engine::ComponentRegistry Registry() {
  // EXPECT is used because the ASSERT macros return without a value, which a function with a
  // result can't do.
  engine::ComponentRegistry registry;
  EXPECT_TRUE(engine::RegisterRenderComponents(registry));
  return registry;
}

TEST(RenderSceneDataTest, ReadsEveryField) {
  const auto registry = Registry();
  // Brick sets its fields to telling values, while Plain gives only a picture and so shows the
  // defaults.
  const char* text = R"({"name": "Battle", "roots": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8, "background": "#102030"}]},
    {"name": "Brick", "components": [{"type": "Sprite", "sprite": "Assets/GM/Gameplay/Res/Sprites/brick.png",
      "size": [0.18, 0.18], "pixelsPerUnit": 64, "pivot": [0, 1], "color": [1, 0.5, 0, 0.5], "enabled": false,
      "sortingOrder": 3, "flipX": true, "flipY": true}]},
    {"name": "Plain", "components": [{"type": "Sprite", "sprite": "coin.png"}]},
    {"name": "Joystick", "components": [{"type": "FloatingJoystick", "radius": 120, "snapHorizontal": true,
      "keyboard": false}]}]})";
  engine::Scene scene;
  std::string error;
  ASSERT_TRUE(engine::LoadSceneJson(text, registry, scene, &error)) << error;

  auto* camera = scene.Find("Camera")->GetComponent<engine::Camera2D>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->OrthographicSize(), 8.0f);
  EXPECT_EQ(camera->BackgroundColor(), engine::Color::FromRgba8(0x10, 0x20, 0x30));

  auto* brick = scene.Find("Brick")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->Sprite(), "Assets/GM/Gameplay/Res/Sprites/brick.png");
  EXPECT_TRUE(brick->HasExplicitSize());
  // The explicit size wins over the picture: 64 x 64 pixels at 64 pixels per unit would otherwise
  // give 1 x 1.
  EXPECT_EQ(brick->ResolvedSize(64, 64), engine::Vec2(0.18f, 0.18f));
  EXPECT_EQ(brick->PixelsPerUnit(), 64.0f);
  EXPECT_EQ(brick->Pivot(), engine::Vec2(0, 1));
  EXPECT_EQ(brick->Color(), engine::Color(1, 0.5f, 0, 0.5f));
  EXPECT_FALSE(brick->Enabled());
  EXPECT_EQ(brick->SortingOrder(), 3);
  EXPECT_TRUE(brick->FlipX());
  EXPECT_TRUE(brick->FlipY());

  auto* plain = scene.Find("Plain")->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(plain->HasExplicitSize());
  // Without an explicit size the picture's pixels are divided by the default of 100 pixels per
  // unit: 64 / 100 = 0.64 and 32 / 100 = 0.32.
  EXPECT_EQ(plain->ResolvedSize(64, 32), engine::Vec2(0.64f, 0.32f));
  EXPECT_EQ(plain->Pivot(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(plain->Color(), engine::Color::White());

  auto* joystick = scene.Find("Joystick")->GetComponent<engine::FloatingJoystick>();
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(joystick->Radius(), 120.0f);
  EXPECT_TRUE(joystick->SnapHorizontal());
  // The scene text leaves snapVertical out, so this is its default.
  EXPECT_FALSE(joystick->SnapVertical());
  EXPECT_FALSE(joystick->KeyboardEnabled());

  // Template copies keep their fields.
  auto& copy = scene.Instantiate(*scene.Find("Brick"));
  auto* copied = copy.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Sprite(), brick->Sprite());
  EXPECT_EQ(copied->Color(), brick->Color());
  // The copied component must point to its new node; still tied to the template, it would follow
  // the template's position.
  EXPECT_EQ(&copied->GetNode(), &copy);
  auto* copiedStick = scene.Instantiate(*scene.Find("Joystick")).GetComponent<engine::FloatingJoystick>();
  EXPECT_EQ(copiedStick->Radius(), 120.0f);
}

TEST(RenderSceneDataTest, RefusesBadFieldsWithTheKeyInTheMessage) {
  const auto registry = Registry();
  // The fragment is the part of the message that must appear. For a known key with a bad value it
  // includes the quoted key; for the unknown key 'colour' the name alone is enough.
  const struct {
    const char* component;
    const char* fragment;
  } cases[] = {
      {R"({"type": "Sprite", "sprite": 5})", "key 'sprite'"},
      {R"({"type": "Sprite", "size": "big"})", "key 'size'"},
      {R"({"type": "Sprite", "size": [-1, 1]})", "key 'size'"},
      {R"({"type": "Sprite", "pixelsPerUnit": 0})", "key 'pixelsPerUnit'"},
      {R"({"type": "Sprite", "sortingOrder": 1.5})", "key 'sortingOrder'"},
      {R"({"type": "Sprite", "colour": [1, 1, 1]})", "colour"},
      {R"({"type": "Camera", "orthographicSize": -2})", "key 'orthographicSize'"},
      {R"({"type": "Camera", "background": "red"})", "key 'background'"},
      {R"({"type": "FloatingJoystick", "radius": 0})", "key 'radius'"},
      {R"({"type": "FloatingJoystick", "snapHorizontal": 1})", "key 'snapHorizontal'"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"name": "S", "roots": [{"name": "N", "components": [)") + c.component + "]}]}";
    // A fresh scene for each case, so a root counted below can only come from this load.
    engine::Scene scene;
    std::string error;
    EXPECT_FALSE(engine::LoadSceneJson(text, registry, scene, &error)) << c.component;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.component << " -> " << error;
    // A refused load is all or nothing: node N is well formed, yet it may not stay in the scene
    // when its component fails.
    EXPECT_EQ(scene.RootCount(), 0u) << "nothing is left behind";
  }
}

TEST(RenderSceneDataTest, RegisteringTwiceKeepsTheFirst) {
  engine::ComponentRegistry registry;
  EXPECT_TRUE(engine::RegisterRenderComponents(registry));
  // The second call reports failure because the names are taken, but it must not remove or damage
  // what the first one registered.
  EXPECT_FALSE(engine::RegisterRenderComponents(registry));
  for (const char* name : {"Sprite", "Camera", "FloatingJoystick"}) EXPECT_TRUE(registry.Has(name)) << name;
}

}  // namespace
