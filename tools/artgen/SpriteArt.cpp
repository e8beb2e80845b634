#include "SpriteArt.h"
namespace artgen { bool MakeGameplaySprites(const std::string&) { return true; } }
