/*
 * Makes the small widgets that screens are put together from, and returns the button or row the
 * caller goes on with. Each builder creates its objects under `parent`, sets their anchors or
 * layout hints and leaves click listeners and further children to the caller. The buttons made
 * here also get a click sound bound to them.
 */
#include "content/screens/ScreenKit.h"

#include "presentation/audio/SoundTriggers.h"

namespace borl::content {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

Button& IconTextButton(Object& parent, std::string label, Icon icon, kit::Tone tone) {
  Button& button = kit::MakeButton(parent, std::move(label), tone, &IconSet::Get().Of(icon));
  button.GetObject().Add<PlayButtonSound>().button = button;
  return button;
}

Button& Tile(Object& parent, std::string caption, Icon icon, kit::Tone tone) {
  Object& tile = kit::Element(parent, caption);
  // Larger than the disc so that it holds the caption too: the height is 64 + 28 = 92, with the
  // disc at the top and the caption in the lowest 28 units.
  RectTransform::Of(tile).sizeDelta = Vec2(kTileSize + space::kLarge, kTileSize + kTileCaptionHeight);
  tile.Add<Image>().color = Color(0);  // the caption presses the tile too
  Button& button = tile.Add<Button>();
  tile.Add<PlayButtonSound>().button = button;

  Object& disc = kit::Element(tile, "Disc");
  RectTransform::Of(disc).Place(Vec2(0.5f, 1), Vec2(0), Vec2(kTileSize));
  Image& face = disc.Add<Image>();
  face.sprite = Theme::Get().Circle();
  face.color = kit::ToneColor(tone);
  face.raycastTarget = false;
  // The button's visual feedback goes to the disc, as the tile's own image is transparent.
  button.targetGraphic = &face;
  Object& mark = kit::Element(disc, "Icon");
  // An inset of 20 % on each side, 12.8 of 64 units, leaves 38.4 for the glyph.
  RectTransform::Of(mark).Fill(kTileSize * 0.2f);
  Image& glyph = mark.Add<Image>();
  glyph.sprite = IconSet::Get().Of(icon);
  glyph.color = tone == kit::Tone::Quiet ? palette::kInk : palette::kOnColor;
  glyph.raycastTarget = false;

  // The caption may be moved only here: the tile's name above still needed it.
  Text& label = kit::Label(tile, std::move(caption), type::kCaption, palette::kInk, TextAlign::Center);
  label.wrap = false;
  label.bold = true;
  RectTransform::Of(label.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0), Vec2(0, kTileCaptionHeight));
  return button;
}

Object& LabelledRow(Object& parent, std::string label, float height) {
  Object& row = kit::Element(parent, label);
  row.Add<LayoutElement>().preferredHeight = height;
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kSmall;
  layout.childAlignment = TextAlign::Left;
  layout.controlHeight = false;
  Text& t = kit::Label(row, std::move(label), type::kBody, palette::kInkMuted);
  t.wrap = false;
  t.GetObject().Add<LayoutElement>().preferredWidth = kRowLabelWidth;
  return row;
}

Object& CardRow(Object& parent, std::string name, float height) {
  Object& row = kit::Element(parent, std::move(name));
  // The height is given twice: as the row's own size, and as the preference a layout asks for.
  RectTransform::Of(row).sizeDelta = Vec2(0, height);
  row.Add<LayoutElement>().preferredHeight = height;
  Image& face = row.Add<Image>();
  face.sprite = Theme::Get().RoundedRect(radius::kSmall);
  face.type = ImageType::Sliced;
  face.color = palette::kSurfaceSunk;
  face.raycastTarget = false;
  return row;
}

void Flexible(Object& o, float share) {
  // An element already there is reused, so a preferred size set on it earlier stays in force.
  auto* e = o.Get<LayoutElement>();
  if (e == nullptr) e = &o.Add<LayoutElement>();
  e->flexibleWidth = share;
}

}  // namespace borl::content
