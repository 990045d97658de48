// One of the four timed status boosts of the match's HUD (invincibility, stronger jumps, stronger attacks,
// higher speed). Its charges are kept in the store under "statusItems" + Index and outlast the match; using one
// runs the boost for CountTime seconds of game time, during which its readers multiply by StatusNum. The label
// shows the name and the charges, the gauge the time left.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class UIStatusItem : public engine::Component {
 public:
  static constexpr const char* kStoreKey = "statusItems";
  static constexpr int kInvincibleItem = 0;
  static constexpr int kJumpItem = 1;
  static constexpr int kDefaultAddNums = 3;

  /// The store key of boost `index`'s charges.
  static std::string StoreKey(int index) { return kStoreKey + std::to_string(index); }
  /// The charges of boost `index` kept in the store, whether or not a HUD item shows them.
  static int StoredNum(int index);

  // --- authored ---
  int Index = 0;
  std::string Name;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> fillImage;
  /// Seconds a boost lasts once used.
  float CountTime = 60;
  /// The factor the readers apply while the boost runs.
  float StatusNum = 2;
  /// Charges granted by one watched video.
  int AddNums = kDefaultAddNums;

  // --- state ---
  int Num = 0;
  /// Seconds of the running boost left; 0 when it does not run.
  float curTime = 0;

  /// Loads the charges and stops a running boost.
  void Init();
  /// The label: the name over "x" and the charges.
  void SetTextNum();
  bool GetStatus() const { return curTime > 0; }
  float GetStatusNum() const { return StatusNum; }
  /// What using a boost does at once; the others are read while it runs.
  void SetStatus();
  /// Adds `value` charges, or AddNums for 0, and stores them.
  void AddNum(int value);
  /// Spends a charge and starts the boost. False only when no charge is left; a running boost, or a jump
  /// boost while starving, keeps its charge and answers true.
  bool Use();

 protected:
  void OnUpdate() override;

 private:
  void SaveNum();
  void ShowGauge(float fill);
};

}  // namespace borl
