/*
 * Checks the marker's scene data against an empty key list, since it takes no fields.
 */
#include "game/battle/Battle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/JsonFields.h"

namespace Trevo {

bool Battle::ReadFields(const nlohmann::json& fields, engine::LoadContext& /*context*/, std::string& error) {
  return engine::fields::OnlyKeys(fields, {}, error);
}

}  // namespace Trevo
