// One question of the questionnaire: a single choice, any number of choices (at least one), or a free text.
// A choice question marks each option with its image, red when chosen and grey otherwise; its answers become
// analytics events. A text question keeps its answer in the input field of its second child, and sends it to
// the server as a feedback message.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

class UIQuestionItem : public engine::Component {
 public:
  enum class QuestionType : int { Single = 0, Multiple = 1, Fill = 2 };

  static constexpr engine::ui::Color kChosen{0.86f, 0.24f, 0.2f, 1};
  static constexpr engine::ui::Color kNotChosen{0.62f, 0.64f, 0.67f, 1};
  /// The child that holds a text question's input field.
  static constexpr size_t kInputChild = 1;

  // --- authored ---
  QuestionType questionType = QuestionType::Single;
  /// The question's number, in the event names and the message text.
  int typeId = 0;
  /// One mark for each option, in option order.
  std::vector<engine::Ref<engine::ui::Image>> images;

  // --- state ---
  /// The chosen option of a single choice; -1 for none.
  int curSelect = -1;
  /// The choices of a multiple choice, one for each option.
  std::vector<bool> curSelectAll;
  engine::Ref<engine::ui::TextField> m_InputField;

  /// An option's button.
  void OnClickItem(int index) { SetState(index); }
  /// Chooses option `index` (a multiple choice flips it; -1 chooses nothing) and recolours the marks.
  void SetState(int index);
  /// Whether the question is answered.
  bool CheckSelect() const;
  /// Reports the answer: analytics events for choices, a feedback message for a text. Returns false when the
  /// message could not be queued.
  bool SendQuestion() const;
  /// A text answer's feedback message.
  proto::C2G_Feedback_Ntt TextAnswer() const;
  bool NeedsConnection() const { return questionType == QuestionType::Fill; }

 protected:
  void OnStart() override { SetUp(); }

 private:
  void SetUp();
  bool setUp_ = false;
};

}  // namespace borl
