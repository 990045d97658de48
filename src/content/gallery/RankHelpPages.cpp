#include "content/gallery/RankHelpPages.h"

#include "content/screens/help/HelpScreens.h"
#include "content/screens/rank/RankScreen.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Tween.h"
#include "ui/help/UIMenuFeedback.h"
#include "ui/help/UIMenuIntroduction.h"
#include "ui/help/UIMenuQuestion.h"
#include "ui/rank/UIMenuRank.h"

namespace borl::content {
namespace {

struct SoloSample {
  const char* name;
  float days;
  int deaths;
};

// Twelve clears, the local player's the ninth.
const SoloSample kSolo[] = {
    {"龙骑士", 3.25f, 0}, {"阿木", 3.6f, 1},     {"小石头", 4.1f, 0}, {"Robin", 4.45f, 2},
    {"Yorv", 5.0f, 3},    {"海风", 5.3f, 1},     {"椰子", 6.75f, 4},  {"孤岛老王", 7.2f, 0},
    {"岛主", 7.9f, 2},    {"渔夫阿强", 8.5f, 5}, {"Mina", 9.05f, 1},  {"Sven", 11.4f, -1},
};
constexpr int kOwnSoloPlace = 9;
constexpr const char* kOwnName = "岛主";

UIMenuRank& OpenRank(engine::Object& canvas, int tab) {
  UIMenuRank& screen = BuildRankScreen(canvas);
  screen.Setup();
  screen.GetObject().SetActive(true);
  // Without a connection the tab shows empty and unranked; the sample replies fill it below.
  screen.setSelect(tab, true);
  return screen;
}

void OwnPlace(UIMenuRank& screen, int place, double days, int deaths) {
  screen.myRank->InitMe(place, days, deaths);
  screen.myRank->Name->text = kOwnName;
}

}  // namespace

/// The solo clears, scrolled to the top, the player ninth.
void RankSoloPage(engine::Object& canvas) {
  UIMenuRank& screen = OpenRank(canvas, UIMenuRank::kSoloTab);
  proto::G2C_QueryRankListAck ack;
  for (const SoloSample& s : kSolo) {
    proto::RankListData& row = *ack.add_ranklistdatas();
    row.mutable_playerdata()->set_name(s.name);
    row.set_score(s.days);
    row.set_deadtime(s.deaths);
  }
  screen.ShowRankList(ack);
  const SoloSample& own = kSolo[kOwnSoloPlace - 1];
  OwnPlace(screen, kOwnSoloPlace, own.days, own.deaths);
}

/// The party clears: a party of four, of two, a player alone and a party of three; the player not among them.
void RankPartyPage(engine::Object& canvas) {
  UIMenuRank& screen = OpenRank(canvas, UIMenuRank::kPartyTab);
  struct Party {
    std::vector<std::pair<const char*, int>> gamers;
    double days;
  };
  const Party parties[] = {
      {{{"龙骑士", 0}, {"阿木", 1}, {"小石头", 0}, {"Robin", 2}}, 2.75},
      {{{"Yorv", 1}, {"海风", 0}}, 3.5},
      {{{"Sven", 0}}, 4.2},
      {{{"椰子", 3}, {"Mina", 1}, {"渔夫阿强", -1}}, 5.05},
  };
  proto::G2C_QueryMultiPassRankDataAck ack;
  for (const Party& p : parties) {
    proto::MultiPassRankData& row = *ack.add_multiranklistdatas();
    row.set_passtime(p.days);
    for (const auto& [name, deaths] : p.gamers) {
      proto::MultiPassGamer& gamer = *row.add_gamers();
      gamer.mutable_data()->set_name(name);
      gamer.set_deadtime(deaths);
    }
  }
  screen.ShowPartyRankList(ack);
  screen.myRank->Name->text = kOwnName;
}

/// The questionnaire half answered.
void QuestionPage(engine::Object& canvas) {
  UIMenuQuestion& screen = BuildQuestionScreen(canvas);
  screen.Setup();
  screen.GetObject().SetActive(true);
  screen.Init();
  engine::ui::Tween::Complete(screen.wrapper->GetObject());
  // The items set themselves up when they start; the answers go in afterwards, as a player's taps would.
  struct Answer : engine::Component {
    engine::Ref<UIMenuQuestion> screen;
    bool done = false;
    void OnUpdate() override {
      if (done || !screen) return;
      done = true;
      auto& q = screen->questions;
      if (q.size() > 0) q[0]->OnClickItem(0);
      if (q.size() > 2) {
        q[2]->OnClickItem(0);
        q[2]->OnClickItem(3);
      }
    }
  };
  canvas.Add<Answer>().screen = screen;
}

/// The feedback form filled in.
void FeedbackPage(engine::Object& canvas) {
  UIMenuFeedback& screen = BuildFeedbackScreen(canvas);
  screen.Setup();
  screen.GetObject().SetActive(true);
  screen.contentInput->SetText("晚上的狼太多了，能不能在床边多放几支火把？另外希望船能开得更快一点。");
  screen.contactInput->SetText("islander@example.com");
}

template <int page>
void HelpPagePage(engine::Object& canvas) {
  UIMenuIntroduction& screen = BuildHelpScreen(canvas);
  screen.Setup();
  screen.GetObject().SetActive(true);
  screen.setSelect(page);
}

template void HelpPagePage<0>(engine::Object&);
template void HelpPagePage<1>(engine::Object&);
template void HelpPagePage<2>(engine::Object&);
template void HelpPagePage<3>(engine::Object&);
template void HelpPagePage<4>(engine::Object&);

}  // namespace borl::content
