#pragma once
// Every component type the game's scene and template files may name, in one place: drawing and
// joystick (engine render), physics (with its step installed on the runtime) and the battle's
// and hall's behaviours. Registers only what is not registered yet, so each feature that needs
// scenes, and the fuzz targets, may call it. Main thread.

namespace engine {
class ComponentRegistry;
class Runtime;
}  // namespace engine

namespace app {

void RegisterSceneComponents(engine::ComponentRegistry& registry, engine::Runtime& runtime);

}  // namespace app
