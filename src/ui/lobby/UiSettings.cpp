/*
 * Builds a row of option buttons from a template and keeps their colours in step with the chosen
 * index. AddSettings resets the per-option lists, CreateItem fills one entry of each, and a click
 * stores its index and repaints through UpdateSelection. The lists share one index, the option's
 * own number, whatever order the buttons were made in.
 */
#include "ui/lobby/UiSettings.h"

#include <stdexcept>

#include "engine/ui/Button.h"

namespace borl {
namespace {

// Searches depth first and tests the object itself before its children, so the first match in
// child order wins; null when nothing has the name.
engine::Object* Named(engine::Object& o, std::string_view name) {
  if (o.Name() == name) return &o;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (engine::Object* found = Named(o.Child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void UiSettings::AddSettings(int defaultValue, const std::vector<std::string>& enumNames, bool open, bool reverse,
                             Callback callback) {
  setting = defaultValue;
  texts.assign(enumNames.size(), nullptr);
  looks.assign(enumNames.size(), nullptr);
  iconImages.assign(enumNames.size(), nullptr);
  int count = static_cast<int>(enumNames.size());
  // Reversing changes only the order of creation: three names are made as 2, 1, 0, and option 2
  // still stores 2 when clicked.
  for (int k = 0; k < count; ++k) CreateItem(reverse ? count - 1 - k : k, enumNames, open, callback);
  UpdateSelection();
}

void UiSettings::CreateItem(int i, const std::vector<std::string>& enumNames, bool open, Callback callback) {
  if (!settingButton) throw std::logic_error("an option row needs its button template");
  auto index = static_cast<size_t>(i);
  engine::Object& item =
      engine::Object::Instantiate(settingButton, engine::Vec3(0), engine::Quat(1, 0, 0, 0), &GetObject());
  auto* label = item.GetInChildren<engine::ui::Text>(true);
  if (label == nullptr) throw std::logic_error("an option button needs a text");
  label->text = enumNames.at(index);
  // AddSettings has sized the lists already; growing them here lets CreateItem also be called by
  // itself for a further index.
  if (texts.size() <= index) texts.resize(index + 1);
  if (looks.size() <= index) looks.resize(index + 1);
  if (iconImages.size() <= index) iconImages.resize(index + 1);
  texts[index] = label;
  looks[index] = item.GetInChildren<UISelectButton>(true);
  if (engine::Object* icon = Named(item, "Icon")) {
    auto* image = icon->Get<engine::ui::Image>();
    if (image && index < icons.size()) {
      image->sprite = icons[index];
      iconImages[index] = image;
    } else {
      icon->SetActive(false);
    }
  }
  if (auto* button = item.GetInChildren<engine::ui::Button>(true)) {
    button->onClick.AddListener([this, i, callback] {
      // The choice is stored and painted before the callback, which can therefore read the new
      // value from setting.
      setting = i;
      UpdateSelection();
      if (callback) callback();
    });
  }
  if (i == 1 && !open) item.SetActive(false);
}

void UiSettings::UpdateSelection() {
  for (size_t i = 0; i < texts.size(); ++i) {
    bool chosen = static_cast<int>(i) == setting;
    if (texts[i]) texts[i]->color = chosen ? selected : deselected;
    if (i < looks.size() && looks[i]) looks[i]->SetState(chosen ? 1 : 0);
    if (i < iconImages.size() && iconImages[i]) iconImages[i]->color = chosen ? selected : deselected;
  }
}

void UiSettings::UpdateSetting(int i) {
  setting = i;
  UpdateSelection();
}

}  // namespace borl
