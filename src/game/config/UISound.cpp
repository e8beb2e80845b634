/*
 * Decodes one sound row and renders it as text.
 */
#include "game/config/UISound.h"

#include "game/config/RecordText.h"

namespace Trevo::Config {

// Reordering the member declarations would reorder these reads and misread the file.
UISound::UISound(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _desc(buf.ReadString()),
      _assetName(buf.ReadString()),
      _priority(buf.ReadInt()),
      _volume(buf.ReadFloat()) {}

std::string UISound::ToString() const {
  return RecordText(_id)
      .Add("Desc", _desc)
      .Add("AssetName", _assetName)
      .Add("Priority", _priority)
      .Add("Volume", _volume)
      .Finish();
}

}  // namespace Trevo::Config
