// The trade window: the trader's name, a buy tab and a sell tab, and one row for each offer of the tab shown.
// It opens over the bag's place beside the panel (the panel toggles with it) and closes by its close button;
// while it is shown, the in-match keys leave it alone. Rows are made from `tradePrefab` each time a list is
// shown. One per match (static Instance).
#pragma once

#include <vector>

#include "combat/woodman/WoodmanBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/trading/WoodmanTrades.h"
#include "world/WorldTemplate.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace borl {

class TraderUI : public engine::Component {
 public:
  static inline engine::Ref<TraderUI> Instance;

  // --- authored ---
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::Object> listParent;
  /// Fills a row under `listParent`; the row carries a TradeUi.
  ObjectTemplate tradePrefab;
  /// The window, shown while trading.
  engine::Ref<engine::Object> root;
  /// The tabs that show the buy and the sell list; they follow `buying`.
  engine::Ref<engine::ui::Toggle> buyTab;
  engine::Ref<engine::ui::Toggle> sellTab;

  // --- state ---
  std::vector<WoodmanTrades::Trade> buy;
  std::vector<WoodmanTrades::Trade> sell;
  /// The buy list is shown; otherwise the sell list.
  bool buying = true;

  /// Opens the window on the buy list of a trader of `type`; ignored while it is shown.
  void SetTrades(std::vector<WoodmanTrades::Trade> buyList, std::vector<WoodmanTrades::Trade> sellList,
                 WoodmanBehaviour::WoodmanType type);
  void Show();
  void Hide();
  void OpenBuy();
  void OpenSell();
  /// Remakes the rows of the list shown.
  void FillTrades();
  bool IsShown() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Show left the bag open beside the window; when something else closes it (a death), the window goes too.
  bool withBag_ = false;
};

}  // namespace borl
