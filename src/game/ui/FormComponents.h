#pragma once
// Registers the game's form and button components under the type names the layouts use
// ("StartForm", "SwitchForm", "ToastForm", "MainForm", "PropItem", the debug panel "Test",
// "CommonButton", ...). Returns false when a name was
// taken already (the first registration is kept).

namespace engine {
class ComponentRegistry;
}

namespace Trevo {

bool RegisterFormComponents(engine::ComponentRegistry& registry);

}  // namespace Trevo
