#include "ads/AdMgrHelper.h"

#include "platform/sdk/SDK.h"

namespace borl {

bool AdMgrHelper::ShowAD(int type, Action successCall, Action failCall) {
  if (type == kRewardedVideo) {
    SDK::Instance().ShowADVideo(std::move(successCall), std::move(failCall));
  } else {
    SDK::CallAndroid(*engine::EnumName(ADType::AD_Play), {engine::PhoneValue(type)});
  }
  return true;
}

}  // namespace borl
