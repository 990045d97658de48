/*
 * Lays a head image over a slightly larger disc, whose uncovered edge shows as the ring.
 */
#include "content/screens/profile/HeadPicture.h"

#include "content/screens/ScreenKit.h"

namespace borl::content {

using engine::Vec2;
using namespace engine::ui;

namespace {

constexpr float kRing = 3;

}  // namespace

Image& HeadPicture(engine::Object& parent, float size) {
  engine::Object& frame = kit::Element(parent, "Head");
  RectTransform::Of(frame).sizeDelta = Vec2(size);
  Image& ring = frame.Add<Image>();
  ring.sprite = Theme::Get().Circle();
  ring.color = palette::kSurface;
  ring.raycastTarget = false;
  engine::Object& face = kit::Element(frame, "Face");
  // The face is inset on each side, so a head of size 120 leaves 120 - 2 * 3 = 114 for the
  // picture.
  RectTransform::Of(face).Fill(kRing);
  Image& head = face.Add<Image>();
  head.sprite = IconSet::Get().Heads().front();
  head.preserveAspect = true;
  // Neither image takes the pointer; a caller wanting a clickable head must turn this on.
  head.raycastTarget = false;
  return head;
}

}  // namespace borl::content
