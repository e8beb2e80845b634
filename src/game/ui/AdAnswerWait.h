#pragma once
// The one-press rule of everything that pays through a rewarded ad: a form (or list item) that
// asked for one takes no press of its own buttons until the ad has answered, so pressing again,
// or pressing another of its buttons, while the ad is asked for can not pay a second time.
// The wait ends when either callback has run, or when the ad was closed early (it answers
// neither: the buttons work again, as before the press).
//
// Each copy waits on its own (a form copied from its layout starts with nothing asked).
// Main thread only.

#include "game/ads/AdUtility.h"

#include <memory>

namespace Trevo {

class AdAnswerWait {
 public:
  AdAnswerWait() = default;
  AdAnswerWait(const AdAnswerWait&) {}
  AdAnswerWait& operator=(const AdAnswerWait&) { return *this; }

  // AdUtility::ReqAd(AdRewarded, success, error); Waiting() until it has answered. The callbacks
  // run as ReqAd runs them (the caller guards what may be gone by then).
  void Request(AdSuccessCallback success, AdErrorCallback error);
  // A rewarded ad asked for through Request has not answered yet.
  bool Waiting() const;

 private:
  std::shared_ptr<bool> _waiting = std::make_shared<bool>(false);
};

}  // namespace Trevo
