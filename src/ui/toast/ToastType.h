// The kinds of toast, by the index of their panel on the toast screen; the values are fixed.
#pragma once

#include <cstdint>

#include "engine/system/EnumNames.h"

namespace borl {

enum class ToastType : int32_t {
  Tips1 = 0,         ///< a notice; closes after its time
  Tips2 = 1,         ///< a short notice that rises and fades 3 s after it opens, whatever its time
  Tips3 = 2,         ///< a question or confirmation over a blocking background
  TipsAd = 3,        ///< an offer to watch an ad for a reward, over a blocking background
  InviteGame = 4,    ///< a party invitation: accept or decline
  LinkTips = 5,      ///< another player liked you: their head and name
  IdolTips = 6,      ///< another player followed you: their head and name
  TipsOkCancel = 7,  ///< a question with two answers
};
inline constexpr int kToastTypeCount = 8;

}  // namespace borl

template <>
struct engine::EnumNames<borl::ToastType> {
  using T = borl::ToastType;
  static constexpr std::string_view kType = "ToastType";
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::Tips1, "Tips1"},           {T::Tips2, "Tips2"},
      {T::Tips3, "Tips3"},           {T::TipsAd, "TipsAd"},
      {T::InviteGame, "InviteGame"}, {T::LinkTips, "LinkTips"},
      {T::IdolTips, "IdolTips"},     {T::TipsOkCancel, "TipsOkCancel"},
  };
};
