/*
 * Decodes a scene row by consecutive reads from one cursor, so member declaration order must match
 * the file order.
 */
#include "game/config/Scene.h"

#include "game/config/RecordText.h"

namespace Trevo::Config {

Scene::Scene(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _sceneName(buf.ReadString()),
      _bgmName(buf.ReadString()) {}

std::string Scene::ToString() const {
  return RecordText(_id)
      .Add("SceneName", _sceneName)
      .Add("BgmName", _bgmName)
      .Finish();
}

}  // namespace Trevo::Config
