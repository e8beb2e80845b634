/*
 * Shows one chariot offer and turns the player's answer into a data change, an ad request or the
 * next form. OnOpen stores the offer in m_Params and OnResume draws the form from it, so the offer
 * has to be stored before the form resumes. Picture and ad answers come through callbacks that may
 * outlive the form, so they hold _alive weakly and test it before touching any member. USE ends in
 * a plain close, while both ways out of GET run through an ad whose success and error lead to
 * OpenSettlement.
 */
#include "game/ui/UseForm.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "framework/resources/Asset.h"
#include "framework/resources/ResourceLoader.h"
#include "game/ads/AdUtility.h"
#include "game/data/UserData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEventFiring.h"
#include "game/events/GameEvents.h"
#include "game/ui/UIExtension.h"
#include "tween/NodeTweens.h"
#include "tween/TweenEngine.h"

#include <fmt/format.h>

namespace Trevo {
namespace {

// Starting and stopping both go by this id, so no tween handle is kept in the form.
constexpr const char* kLightAnimation = "UseFormLightAnimation";

void LogIconFailure(const std::string& assetPath, const std::string& assetName, const std::string& message) {
  framework::Log::Error("Can not load sprite '{0}' from '{1}' with error message '{2}'.", assetPath, assetName, message);
}

}  // namespace

// Mall id 3 ends in "role03_07.png". The 0 before the id is fixed text and not padding, so id 12
// would end in "role012_07.png".
std::string UseForm::IconAsset(int mallID) { return fmt::format("Assets/GM/UI/UISprites/role/role0{0}_07.png", mallID); }

void UseForm::OnInit(const std::any& userData) {
  UIFormBase::OnInit(userData);
  m_Light = Widget("Showcase/Light");
  m_Icon = Widget<engine::ui::Image>("Showcase/Icon");
  m_IconGroup = Widget<engine::ui::CanvasGroup>("Showcase/Icon");
  m_UseRoot = Widget("UseRoot");
  m_GetRoot = Widget("GetRoot");
  // Comes after the base OnInit because NeedButtons compares these names with the handlers that
  // BindButtons has already bound.
  NeedButtons({"OnUseBtnClick", "OnGetBtnClick", "OnCancelBtnClick"});
}

std::function<void()> UseForm::FindButtonHandler(std::string_view name) {
  if (name == "OnUseBtnClick") return [this] { OnUseBtnClick(); };
  if (name == "OnGetBtnClick") return [this] { OnGetBtnClick(); };
  if (name == "OnCancelBtnClick") return [this] { OnCancelBtnClick(); };
  return {};
}

void UseForm::OnOpen(const std::any& userData) {
  UIFormBase::OnOpen(userData);
  // The pointer form of any_cast gives null on a type mismatch and does not throw, so wrong data
  // reaches the error below, while an empty any passes both branches and leaves the last offer in
  // force.
  if (const auto* params = std::any_cast<UseFormOpenParams>(&userData)) {
    m_Params = *params;
  } else if (userData.has_value()) {
    framework::Log::Error("UseForm was opened with user data that is no UseFormOpenParams; it keeps its previous offer.");
  }
  if (!m_Params) framework::Log::Error("UseForm was opened without an offer (UseFormOpenParams); it shows no chariot.");
}

void UseForm::OnResume() {
  UIFormBase::OnResume();
  InitUI();
  StartLightAnimation();
}

void UseForm::OnClose(bool isShutdown, const std::any& userData) {
  // The tween's link to its node is not enough here: the node of a cached form lives on after
  // closing, and the light would go on turning unseen.
  StopLightAnimation();
  UIFormBase::OnClose(isShutdown, userData);
}

void UseForm::InitUI() {
  // Without an offer both flags are false, which hides both choices and leaves the cancel button
  // as the way out.
  const bool use = m_Params && m_Params->Type == EUseFormType::USE;
  const bool get = m_Params && m_Params->Type == EUseFormType::GET;
  if (m_UseRoot != nullptr) m_UseRoot->SetActive(use);
  if (m_GetRoot != nullptr) m_GetRoot->SetActive(get);
  // Done before the early return and the load, so the picture of an earlier offer does not show
  // while the new one loads or when there is no offer.
  if (m_IconGroup != nullptr) m_IconGroup->SetAlpha(0.0f);
  if (!m_Params) return;

  _iconAsset = IconAsset(m_Params->MallID);
  framework::ResourceLoader* loader = GameEntry::Resource();
  if (loader == nullptr) {
    LogIconFailure(_iconAsset, _iconAsset, "there is no resource loader");
    return;
  }
  framework::LoadAssetCallbacks callbacks;
  // The captured this cannot tell whether the form still exists; this pointer expires when _alive
  // is destroyed along with the form.
  std::weak_ptr<int> alive = _alive;
  const std::string asked = _iconAsset;
  callbacks.success = [this, alive, asked](const std::string& assetName, std::shared_ptr<framework::Asset> asset, float,
                                           void*) {
    // If chariot 2 is asked for and then chariot 3 after a reopening, the answer for 2 finds
    // _iconAsset naming 3 and is dropped. The alive test must stay first, because _iconAsset is
    // itself a member of the form.
    if (alive.expired() || asked != _iconAsset || asset == nullptr) return;
    ShowIcon(assetName, *asset);
  };
  callbacks.failure = [alive, asked](const std::string& assetName, framework::LoadResourceStatus,
                                     const std::string& errorMessage, void*) {
    // Reports the captured name, since _iconAsset may name a later request by now.
    if (!alive.expired()) LogIconFailure(asked, assetName, errorMessage);
  };
  loader->LoadAsset(_iconAsset, Constant::AssetPriority::UISpriteAsset, std::move(callbacks));
}

void UseForm::ShowIcon(const std::string& assetName, const framework::Asset& asset) {
  const auto* picture = dynamic_cast<const framework::ImageAsset*>(&asset);
  if (picture == nullptr) {
    LogIconFailure(_iconAsset, assetName, "the asset is not a picture");
    return;
  }
  if (m_Icon == nullptr) return;
  // The drawing side takes the decoded pixels, so the file is read once.
  if (engine::TextureCache* textures = engine::ui::Image::DefaultTextureCache();
      textures != nullptr && !textures->Has(assetName))
    textures->Provide(assetName, picture->Width(), picture->Height(), picture->Pixels().data());
  // The whole picture, centred on the icon's place, at its own size.
  m_Icon->SetSprite(assetName, {0, 0, picture->Width(), picture->Height()});
  engine::ui::RectTransform::Require(m_Icon->GetNode()).SetPivot({0.5f, 0.5f});
  // The size comes from the sprite, whose texture the cache must know, so this follows both steps;
  // the centred pivot makes the resize spread evenly around the icon's place.
  m_Icon->SetNativeSize();
  m_Icon->SetColor(engine::Color::White());
  if (m_IconGroup != nullptr) m_IconGroup->SetAlpha(1.0f);
}

void UseForm::StartLightAnimation() {
  // Stopping first keeps a second resume without a close in between from adding another turning
  // tween.
  StopLightAnimation();
  if (m_Light == nullptr) return;
  // -359 degrees in 5 s is 71.8 degrees a second. Linear has to be set because the default OutQuad
  // would slow the light towards the end of every turn.
  tween::RotateBy(tween::TweenEngine::Current(), *m_Light, LightDegreesPerTurn, LightSecondsPerTurn)
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart)
      .SetId(kLightAnimation);
}

// Killed, not paused: a paused light would stay in the engine for as long as the form is
// cached, one more at every resume.
void UseForm::StopLightAnimation() { tween::TweenEngine::Current().Kill(kLightAnimation); }

void UseForm::OnUseBtnClick() {
  StopLightAnimation();
  if (!m_Params) return;
  UserData::Instance().SetUsingChariotID(m_Params->MallID);
  // Fired after the user data has changed, so a listener that reads the chariot in use finds the
  // new one.
  FireGameEvent(OnMallItemStateChangeEventArgs::Create(m_Params->MallID));
  Close();
}

void UseForm::OnGetBtnClick() {
  StopLightAnimation();
  if (!m_Params) return;
  std::weak_ptr<int> alive = _alive;
  // Copied so that the reward goes to the chariot the player pressed for, even if a reopening has
  // replaced m_Params before the ad answers.
  const int mallID = m_Params->MallID;
  ReqRewardAd(
      [this, alive, mallID] {
        if (alive.expired()) return;
        // Owned, not put to use, and no event: the mall rows read the state when they open.
        UserData::Instance().SetMallItemState(mallID, EMallState::UNLOCKED);
        OpenSettlement();
      },
      [this, alive](const std::string& err) {
        if (!alive.expired()) AdErrorEvent(err);
      });
}

void UseForm::OnCancelBtnClick() {
  StopLightAnimation();
  // Only a GET offer has a settlement waiting behind it; USE, or no offer at all, just closes.
  if (!m_Params || m_Params->Type == EUseFormType::USE) {
    Close();
    return;
  }
  std::weak_ptr<int> alive = _alive;
  AdUtility::Instance().ReqHallADInterstitial(
      [this, alive] {
        if (!alive.expired()) OpenSettlement();
      },
      [this, alive](const std::string& err) {
        if (!alive.expired()) AdErrorEvent(err);
      });
}

// A failed ad unlocks nothing but still leads on, or the player would be left without the
// settlement of the won level.
void UseForm::AdErrorEvent(const std::string& /*err*/) { OpenSettlement(); }

void UseForm::OpenSettlement() {
  UIExtension::OpenUIForm(UIFormId::SettleForm, std::any(true));
  Close();
}

}  // namespace Trevo
