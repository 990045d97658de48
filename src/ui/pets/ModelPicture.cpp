/*
 * Fills the object's image with the model's icon only while its sprite is empty, so repeated calls
 * keep it.
 */
#include "ui/pets/ModelPicture.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "items/registry/ItemIcons.h"

namespace borl {

void ModelPicture::Show() {
  auto* image = GetObject().Get<engine::ui::Image>();
  if (image == nullptr || model.empty() || !image->sprite.Empty()) return;
  image->sprite = ItemIcons::Current().OfModel(model);
}

}  // namespace borl
