#include "UiArt.h"
namespace artgen { bool MakeUiSprites(const std::string&) { return true; } }
