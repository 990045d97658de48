/*
 * Applies a numbered state to colours, label and sprites through At, which gives null for an index
 * outside the list, so a short list is skipped and not read past its end. SetColorState writes the
 * title first and then does what SetState does.
 */
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

template <class T>
const T* At(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void UISelectButton::SetState(int select) {
  if (const auto* c = At(colorBg, select); c && bg) bg->color = *c;
  if (const auto* c = At(colorText, select); c && text) text->color = *c;
  int count = static_cast<int>(images.size());
  for (int i = 0; i < count; ++i) {
    // Sprites lie in runs as long as the image list: with 3 images, image 1 in state 1 takes entry
    // 1 x 3 + 1 = 4.
    const auto* sprite = At(sprites, i * count + select);
    if (sprite && images[static_cast<size_t>(i)]) images[static_cast<size_t>(i)]->sprite = *sprite;
    if (const auto* c = At(colorImages, select); c && images[static_cast<size_t>(i)])
      images[static_cast<size_t>(i)]->color = *c;
  }
}

void UISelectButton::SetColorState(const std::string& title, int select) {
  if (text) text->text = title;
  SetState(select);
}

void UISelectText::SetState(int select) {
  if (const auto* c = At(color, select); c && text) text->color = *c;
}

void UISelectText::SetColorState(const std::string& title, int select) {
  if (text) text->text = title;
  SetState(select);
}

}  // namespace borl
