/*
 * Offers the start bonuses of one mode and then starts the new run. SetType must come before Init,
 * because the mode it stores selects the panel, the text lists and the storage keys. Each video
 * raises a stored counter, and InitAdTimes redraws everything from the store and the
 * configuration, so no progress is kept in the screen itself. OnClickOK closes the screen,
 * prepares a new run and starts the lobby.
 */
#include "ui/save/UIMenuBornAd.h"

#include <optional>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "net/lobby/SteamLobby.h"
#include "platform/analytics/Reporter.h"

namespace borl {
namespace {

constexpr const char* kSurvivalBackground = "Wrapper/BackGround/Image";
constexpr const char* kCreativeBackground = "Wrapper/BackGround/Image2";

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// The videos that earn bonus `index`; none when the configuration does not list it.
std::optional<int> Need(int index) {
  const auto& list = ConfigDyncmicClient::ins.initGameAdTimes;
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

void SetShown(engine::Object* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

engine::Object* ButtonOf(engine::ui::Text& counter) {
  return counter.GetObject().Parent();
}

}  // namespace

void UIMenuBornAd::Setup() {
  UIMenuBase::Setup();
  survivalBackground_ = GetObject().Find(kSurvivalBackground);
  creativeBackground_ = GetObject().Find(kCreativeBackground);
}

void UIMenuBornAd::SetType(int typeId) {
  modelType = typeId;
  SetShown(survivalBackground_.TryGet(), typeId == kSurvival);
  SetShown(creativeBackground_.TryGet(), typeId == kCreative);
  // Any mode other than 0 and 2, such as 1, hides both panels and shows this note.
  SetShown(noBonus.TryGet(), typeId != kSurvival && typeId != kCreative);
}

void UIMenuBornAd::Init() {
  ZoomInWrapper();
  InitAdTimes();
}

void UIMenuBornAd::InitAdTimes() {
  const std::vector<engine::Ref<engine::ui::Text>>* markers = nullptr;
  const std::vector<engine::Ref<engine::ui::Text>>* counters = nullptr;
  if (modelType == kSurvival) {
    markers = &texts;
    counters = &adTexts;
  } else if (modelType == kCreative) {
    markers = &texts2;
    counters = &adTexts2;
  } else {
    return;
  }
  for (size_t i = 0; i < counters->size(); ++i) {
    engine::ui::Text* counter = (*counters)[i].TryGet();
    // An empty entry is passed over whole, so its marker is left as it is.
    if (counter == nullptr) continue;
    // The marker list may be shorter than the counter list; a bonus without a marker still gets
    // its counter and button.
    engine::ui::Text* marker = i < markers->size() ? (*markers)[i].TryGet() : nullptr;
    engine::Object* earned = marker != nullptr ? &marker->GetObject() : nullptr;
    std::optional<int> need = Need(static_cast<int>(i));
    if (!need) {
      // A bonus the configuration does not list is not offered.
      SetShown(ButtonOf(*counter), false);
      SetShown(earned, false);
      continue;
    }
    int watched = Store().GetInt(AdTimesKey(modelType, static_cast<int>(i)));
    counter->text = CounterText(watched, *need);
    // With 3 videos needed, 2 watched shows the button with 2/3, and 3 watched swaps it for the
    // earned marker. A need of 0 counts as earned from the start.
    bool open = watched < *need;
    SetShown(ButtonOf(*counter), open);
    SetShown(earned, !open);
  }
}

void UIMenuBornAd::OnClickAdButton(int index) {
  engine::Ref<UIMenuBornAd> self(this);
  // The mode is taken now, so the video counts for the bonus it was asked for even if the screen
  // has changed mode by the time it ends.
  int mode = modelType;
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [self, mode, index] {
    Reporter::Event("Adv", "InitGameAd" + std::to_string(index));
    std::string key = AdTimesKey(mode, index);
    // The count is stored before the screen is checked, so a video still counts when the screen is
    // gone.
    Store().SetInt(key, Store().GetInt(key) + 1);
    if (self) self->InitAdTimes();
  });
}

void UIMenuBornAd::OnClickOK() {
  UIResponse_Close();
  auto* data = PlayerDataManager::ins.TryGet();
  if (data != nullptr) {
    // The lobby and the new run are set up before StartGame. Without player data this step is
    // skipped and the game is started all the same.
    data->StartLobby();
    data->Load(PlayerDataManager::kNewRun);
  }
  if (auto lobby = SteamLobby::Instance) lobby->StartGame(false);
}

void UIMenuBornAd::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
