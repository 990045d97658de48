// The pet-food clock: while its object is active it grants one pet food every ten minutes of play and shows
// a note that floats up as the food comes. The time left is kept in the store, so it carries over between
// scenes. Each scene that grants food has one.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/pets/FloatingNote.h"

namespace engine {
class Object;
}  // namespace engine

namespace borl {

class UIPetFood : public engine::Component {
 public:
  static inline engine::Ref<UIPetFood> Instance;
  static constexpr const char* kTimeKey = "PetFoodTime";
  /// The note starts to float this many seconds before the food comes.
  static constexpr float kNoteLead = 3;
  /// The note's colours: its backing black, the picture and the count white, the caption orange.
  static constexpr engine::ui::Color kBacking{0, 0, 0, 1};
  static constexpr engine::ui::Color kWhite{1, 1, 1, 1};
  static constexpr engine::ui::Color kCaption{1, 0.7211003f, 0.3254717f, 1};

  // --- authored ---
  /// The food note, with an image; Image1 holds a picture, Image2 and Image3 texts.
  engine::Ref<engine::Object> PetFoodText;
  engine::Ref<engine::Object> Image1, Image2, Image3;
  /// The note's rest position.
  engine::Vec2 FoodPos{0};

  // --- tuning and state ---
  float FoodTime = 0;     // seconds left until the next food
  float Storing = 10;     // seconds until the time left is next stored
  float FoodMove = 50;    // the note's rise, local units per second
  float Food = 600;       // seconds per food
  float ImageColorF = 1;  // the note's alpha

  /// One more food, shown on whichever pet screens exist.
  static void AddPetFood();
  /// Hides the food note.
  void DestroyPetFood();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static constexpr float kSavePeriod = 10;
  static constexpr float kNoteTop = 100;
  FloatingNote Note() const;
};

}  // namespace borl
