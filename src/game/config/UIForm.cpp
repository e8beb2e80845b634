/*
 * Decodes one form row from the table buffer and renders it as text.
 */
#include "game/config/UIForm.h"

#include "game/config/RecordText.h"

namespace Trevo::Config {

// Members are initialized in declaration order and each read moves the buffer on, so the order of
// the class's fields is the file format.
UIForm::UIForm(TableBuffer& buf)
    : _id(buf.ReadInt()),
      _desc(buf.ReadString()),
      _assetName(buf.ReadString()),
      _uiGroupName(buf.ReadString()),
      _allowMultiInstance(buf.ReadBool()),
      _pauseCoveredUIForm(buf.ReadBool()) {}

std::string UIForm::ToString() const {
  return RecordText(_id)
      .Add("Desc", _desc)
      .Add("AssetName", _assetName)
      .Add("UIGroupName", _uiGroupName)
      .Add("AllowMultiInstance", _allowMultiInstance)
      .Add("PauseCoveredUIForm", _pauseCoveredUIForm)
      .Finish();
}

}  // namespace Trevo::Config
