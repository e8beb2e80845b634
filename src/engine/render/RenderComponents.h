#pragma once
// Registers the drawing and joystick component types that scene data may name:
//   "Sprite"            engine::SpriteRenderer
//   "Camera"            engine::Camera2D
//   "FloatingJoystick"  engine::FloatingJoystick
//   "ParticleEmitter"   engine::ParticleEmitter
// Returns false when one of the names was already taken (the others are still registered).

namespace engine {

class ComponentRegistry;

bool RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
