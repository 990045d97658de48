// One of the four timed status items of the match's touch layer (invincibility, jump, attack, speed): charges
// kept in the store, spent one at a time to run the item for CountTime seconds at StatusNum times.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class UIStatusItem : public engine::Component {
 public:
  static constexpr const char* kStoreKey = "statusItems";
  static constexpr int kJumpItem = 1;
  static constexpr int kInvincibleItem = 0;

  int Index = 0;
  std::string Name;
  int Num = 0;
  float CountTime = 60;
  float StatusNum = 2;
  int AddNums = 3;
  /// Shows the charges left, when authored.
  engine::Ref<engine::ui::Text> numText;

  /// Loads the charges and stops the timer.
  void Init();
  /// Spends a charge and starts the timer; false when no charge is left.
  bool Use();
  /// Adds n charges, or AddNums for 0.
  void AddNum(int n);
  bool GetStatus() const { return running_; }

 private:
  void TimeUp();
  void SaveCount();
  void ShowCount();
  bool running_ = false;
};

}  // namespace borl
