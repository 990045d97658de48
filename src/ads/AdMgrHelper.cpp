#include "ads/AdMgrHelper.h"

namespace borl {

bool AdMgrHelper::ShowAD(int type, Action successCall, Action failCall) {
  if (type == kRewardedVideo) {
    // TODO(SDK): SDK::Instance()->ShowADVideo(std::move(successCall), std::move(failCall)).
    (void)successCall, (void)failCall;
  } else {
    // TODO(SDK): SDK::CallAndroid("AD_Play", {engine::PhoneValue(type)}); the actions are dropped.
  }
  return true;
}

}  // namespace borl
