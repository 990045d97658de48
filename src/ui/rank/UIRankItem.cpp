/*
 * Turns leaderboard entries into the texts, medals and member slots of a row. RankPlace holds the
 * formatting that both row types share, so places, times and deaths read the same on both tabs.
 * Rows are reused for other entries, so each Init sets visibility both ways and does not count on
 * a fresh row.
 */
#include "ui/rank/UIRankItem.h"

#include <cmath>

#include <fmt/format.h>

#include "core/save/PlayerDataManager.h"

namespace borl {
namespace {

constexpr const char* kUnrankedText = "榜外";
constexpr const char* kNoValue = "-";
constexpr int kHoursPerDay = 24;
constexpr int kNoonHour = 12;
constexpr int kSecondsPerHour = 3600;

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.TryGet()) t->text = std::move(value);
}

}  // namespace

void RankPlace::Show(int place, engine::ui::Text* rank, engine::ui::Image* medal,
                     const std::vector<engine::ui::Sprite>& medals) {
  // A medal also needs its sprite: place 2 with only one sprite in the list shows the number 2.
  bool medalled = place >= 1 && place <= kMedals && static_cast<size_t>(place) <= medals.size();
  if (rank != nullptr) {
    rank->text = std::to_string(place);
    rank->GetObject().SetActive(!medalled);
  }
  if (medal == nullptr) return;
  medal->GetObject().SetActive(medalled);
  if (!medalled) return;
  medal->sprite = medals[static_cast<size_t>(place - 1)];
  // Sized after the sprite is set, since the native size is taken from the image.
  engine::ui::RectTransform::Of(medal->GetObject()).SetSize(medal->NativeSize());
}

std::string RankPlace::ClearTimeText(double days) {
  // Infinity and NaN cannot be converted to the integers below.
  if (!std::isfinite(days)) return kNoValue;
  // floor keeps the fraction from going negative. For 2.26 the day is 2 and the fraction 0.26
  // gives 6.24 hours after noon, so the hour is 18; 18.24 hours are 65664 seconds, 864 into the
  // hour, hence minute 14 and "第2天 18:14". The day number therefore changes at noon, not at
  // midnight.
  double day = std::floor(days);
  double fraction = days - day;
  double hours = fraction * kHoursPerDay;
  int hour = (static_cast<int>(hours) + kNoonHour) % kHoursPerDay;
  // The clock of the moment, counted in seconds from the previous midnight, within its hour.
  int secondsInHour = static_cast<int>(static_cast<int64_t>((hours + kNoonHour) * kSecondsPerHour) % kSecondsPerHour);
  return fmt::format("第{}天 {:02}:{:02}", static_cast<int64_t>(day), hour, secondsInHour / 60);
}

std::string RankPlace::DeathsText(int deaths) {
  return deaths < 0 ? kNoValue : std::to_string(deaths);
}

void UIRankItem::Init(int rankId, const proto::C_PlayerData& playerData, double time, int Deaths) {
  RankPlace::Show(rankId, rank.TryGet(), imgRank.TryGet(), rankIcon);
  SetText(Name, playerData.name());
  SetText(curTime, RankPlace::ClearTimeText(time));
  SetText(deaths, RankPlace::DeathsText(Deaths));
}

void UIRankItem::InitMe(int rankId, double time, int Deaths) {
  RankPlace::Show(rankId, rank.TryGet(), imgRank.TryGet(), rankIcon);
  const auto* data = PlayerDataManager::ins.TryGet();
  SetText(Name, data != nullptr ? data->roleData.Name : std::string());
  if (rankId == RankPlace::kUnranked) {
    // Show has just written "-1" and made the number visible, as -1 is no medal place; this must
    // come after it to replace the text.
    SetText(rank, kUnrankedText);
    SetText(curTime, kNoValue);
    SetText(deaths, kNoValue);
    return;
  }
  SetText(curTime, RankPlace::ClearTimeText(time));
  SetText(deaths, RankPlace::DeathsText(Deaths));
}

void UIRankItem1::Init(int rankId, const google::protobuf::RepeatedPtrField<proto::MultiPassGamer>& gamers,
                       double time) {
  RankPlace::Show(rankId, rank.TryGet(), imgRank.TryGet(), rankIcon);
  size_t background = gamers.size() == 1 ? kSoloBackground : kPartyBackground;
  if (auto* image = bg.TryGet(); image != nullptr && background < bgIcon.size()) image->sprite = bgIcon[background];
  // A slot is reached through the parent of its name text; without that text the slot is neither
  // shown nor hidden.
  auto slotOf = [this](size_t k) -> engine::Object* {
    auto* name = Name[k].TryGet();
    return name != nullptr ? name->GetObject().Parent() : nullptr;
  };
  // All slots are hidden first, because the row may have held a larger party: going from four
  // members to two must leave the last two slots hidden.
  for (size_t k = 0; k < Name.size(); ++k) {
    if (auto* slot = slotOf(k)) slot->SetActive(false);
  }
  // The party has one clear time, so the same text goes into each member's slot.
  std::string timeText = RankPlace::ClearTimeText(time);
  // Name sets the number of slots; the time and death lists may be shorter and are checked
  // separately.
  for (size_t k = 0; k < static_cast<size_t>(gamers.size()) && k < Name.size(); ++k) {
    if (auto* slot = slotOf(k)) slot->SetActive(true);
    const proto::MultiPassGamer& gamer = gamers[static_cast<int>(k)];
    SetText(Name[k], gamer.data().name());
    if (k < curTime.size()) SetText(curTime[k], timeText);
    if (k < deaths.size()) SetText(deaths[k], RankPlace::DeathsText(gamer.deadtime()));
  }
}

}  // namespace borl
