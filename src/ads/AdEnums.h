// The ad networks' formats as the mediation layer numbers them, and the ad formats themselves. The hundreds of
// an EADSDKType name the network family, the last two digits the format within it; the value names appear in
// analytics event names, so they are spelled as the events expect.
#pragma once

#include <cstdint>

#include "engine/system/EnumNames.h"

namespace borl {

// Other code writes these numbers as plain integers: kByType in the adapter catalog, and the
// network and analytics tables in AdMgrHelper.cpp. A changed value must be changed there too. The
// last digits mean different formats in different families, so a format cannot be computed from
// them: 01 is a reward in CSJReward (401), an interstitial in ADUnionInter (501) and a banner in
// XMBanner (1101).
enum class EADSDKType : std::int32_t {
  // No type may take the value 0, which the network table in AdMgrHelper.cpp reads as having no
  // adapter.
  None = -1,
  GADReward = 101,
  GADInterstitial = 102,
  GADBanner = 103,
  LGReward = 201,
  LGFullscreen = 202,
  FBReward = 301,
  FBInterstitial = 302,
  FBBanner = 303,
  CSJReward = 401,
  CSJFullscreen = 402,
  CSJBanner = 403,
  CSJInterstitial = 404,
  CSJNewInterstitial = 405,
  ADUnionInter = 501,
  ADUnionReward = 502,
  ADUnionBanner = 503,
  ADUnionFullScreen = 504,
  IronSourceInterstitial = 601,
  IronSourceVideo = 602,
  GDTReward = 701,
  GDTInter = 702,
  GDTBanner = 703,
  GDTFullScreen = 704,
  MetaAdInter = 801,
  MetaAdVideo = 802,
  MetaAdBanner = 803,
  MetaAdFull = 804,
  KSReward = 901,
  KSInterstitial = 902,
  KSFullScreen = 903,
  MomoAdInter = 1001,
  MomoAdVideo = 1002,
  MomoAdBanner = 1003,
  XMBanner = 1101,
  XMReward = 1102,
  XMSplash = 1103,
  XMNative = 1104,
  XMInter = 1105,
  XMFullScreen = 1106,
  XMHalfInter = 1107,
};

// These are not the numbers that AdMgrHelper::ShowADGeneral takes: there 1 is a banner and 2 a
// full-screen ad, here they are 0 and 3.
enum class EADStyle : std::int32_t {
  // Zero is a real format, Banner, so "unset" needs its own value; rows start at None.
  None = -1,
  Banner = 0,
  Interstitial = 1,
  RewardVideo = 2,
  FullScreenVideo = 3,
  Splash = 4,
  Native = 5,
  HalfInter = 6,
};

}  // namespace borl

template <>
struct engine::EnumNames<borl::EADSDKType> {
  using T = borl::EADSDKType;
  static constexpr std::string_view kType = "EADSDKType";
  // A type added to the enum needs a line here as well, since DottingReport sends nothing for a
  // type without a name.
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::None, "None"},
      {T::GADReward, "GADReward"},
      {T::GADInterstitial, "GADInterstitial"},
      {T::GADBanner, "GADBanner"},
      {T::LGReward, "LGReward"},
      {T::LGFullscreen, "LGFullscreen"},
      {T::FBReward, "FBReward"},
      {T::FBInterstitial, "FBInterstitial"},
      {T::FBBanner, "FBBanner"},
      {T::CSJReward, "CSJReward"},
      {T::CSJFullscreen, "CSJFullscreen"},
      {T::CSJBanner, "CSJBanner"},
      {T::CSJInterstitial, "CSJInterstitial"},
      {T::CSJNewInterstitial, "CSJNewInterstitial"},
      {T::ADUnionInter, "ADUnionInter"},
      {T::ADUnionReward, "ADUnionReward"},
      {T::ADUnionBanner, "ADUnionBanner"},
      {T::ADUnionFullScreen, "ADUnionFullScreen"},
      {T::IronSourceInterstitial, "IronSourceInterstitial"},
      {T::IronSourceVideo, "IronSourceVideo"},
      {T::GDTReward, "GDTReward"},
      {T::GDTInter, "GDTInter"},
      {T::GDTBanner, "GDTBanner"},
      {T::GDTFullScreen, "GDTFullScreen"},
      {T::MetaAdInter, "MetaAdInter"},
      {T::MetaAdVideo, "MetaAdVideo"},
      {T::MetaAdBanner, "MetaAdBanner"},
      {T::MetaAdFull, "MetaAdFull"},
      {T::KSReward, "KSReward"},
      {T::KSInterstitial, "KSInterstitial"},
      {T::KSFullScreen, "KSFullScreen"},
      {T::MomoAdInter, "MomoAdInter"},
      {T::MomoAdVideo, "MomoAdVideo"},
      {T::MomoAdBanner, "MomoAdBanner"},
      {T::XMBanner, "XMBanner"},
      {T::XMReward, "XMReward"},
      {T::XMSplash, "XMSplash"},
      {T::XMNative, "XMNative"},
      {T::XMInter, "XMInter"},
      {T::XMFullScreen, "XMFullScreen"},
      {T::XMHalfInter, "XMHalfInter"},
  };
};
