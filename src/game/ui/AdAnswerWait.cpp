#include "game/ui/AdAnswerWait.h"

#include <utility>

namespace Trevo {

void AdAnswerWait::Request(AdSuccessCallback success, AdErrorCallback error) {
  *_waiting = true;
  // The flag is shared with the callbacks: they may run after this object is gone.
  std::shared_ptr<bool> waiting = _waiting;
  AdUtility::Instance().ReqAd(
      AdType::AdRewarded,
      [waiting, success = std::move(success)] {
        *waiting = false;
        if (success) success();
      },
      [waiting, error = std::move(error)](const std::string& message) {
        *waiting = false;
        if (error) error(message);
      });
}

bool AdAnswerWait::Waiting() const {
  // Closed early, the ad dropped its callbacks unrun: nothing is awaited any more.
  if (*_waiting && !AdUtility::Instance().IsRewardPending()) *_waiting = false;
  return *_waiting;
}

}  // namespace Trevo
