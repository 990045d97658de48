// One cell of the prize wheel: an item or a powerup, how many, and the weight of its share of the wheel, read
// from a prize text of four fields separated by '#': type (0 an item, else a powerup), name, count, weight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class UILotteryItem : public engine::Component {
 public:
  /// A prize text split and checked.
  struct Prize {
    int32_t typeId = 0;
    std::string name;
    int32_t num = 0;
    int32_t weight = 0;
  };
  /// The four fields of a prize text, or nullopt with the reason in `why` for a text that is not one: a field
  /// missing or extra, a number that is not a whole decimal, a count below 1 or a negative weight.
  static std::optional<Prize> Parse(std::string_view text, std::string& why);

  // --- authored ---
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> image;

  // --- the prize ---
  int32_t typeId = 0;
  std::string Name;
  int32_t Num = 0;
  int32_t Weight = 0;

  bool IsPowerup() const { return typeId != 0; }
  /// Fills the cell from a prize; false, with the reason in `why`, when the registry has no such item or
  /// powerup.
  bool Init(const Prize& prize, std::string& why);
  /// What the prize is called on the wheel and in the toast.
  const std::string& ShowName() const { return showName_; }
  /// Grants the prize to the local player and congratulates: a full bag drops the rest into the world.
  void GetItem();

 private:
  std::string showName_;
  int32_t powerupId_ = -1;
};

}  // namespace borl
