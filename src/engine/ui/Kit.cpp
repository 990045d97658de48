/*
 * Builds ready-made controls as small trees of objects under a given parent. The builders create
 * objects through Element, give them a default place and size, dress them with Theme sprites and
 * palette colours, and wire the parts into the control component. They return the component or
 * object a caller needs for further changes. Where raycastTarget is cleared on an image, the
 * pointer passes through it to what lies behind.
 */
#include "engine/ui/Kit.h"

#include "engine/ui/CanvasGroup.h"

namespace engine::ui::kit {
namespace {

constexpr float kShadowBlur = 12;   // units
constexpr Vec2 kShadowDrop{0, -4};  // units the shadow sits below its panel
constexpr float kTrackHeight = 10;
constexpr float kHandleSize = 30;
constexpr float kCheckboxSize = 32;
constexpr float kFieldBorder = 2;

// Sliced drawing keeps the corner radius whatever size the object takes. The image still catches
// the pointer, so callers that want only decoration clear raycastTarget themselves.
Image& Rounded(Object& o, Color color, float cornerRadius) {
  Image& image = o.Add<Image>();
  image.sprite = Theme::Get().RoundedRect(cornerRadius);
  image.type = ImageType::Sliced;
  image.color = color;
  return image;
}

// For backdrops: a layout placed on the parent should arrange its contents, not its shadow or
// surface.
void IgnoredByLayout(Object& o) {
  o.Add<LayoutElement>().ignoreLayout = true;
}

Color TextOn(Tone tone) {
  return tone == Tone::Quiet ? palette::kInk : palette::kOnColor;
}

}  // namespace

Color ToneColor(Tone tone) {
  switch (tone) {
    case Tone::Primary:
      return palette::kLeaf;
    case Tone::Secondary:
      return palette::kDeep;
    case Tone::Danger:
      return palette::kCoral;
    case Tone::Accent:
      return palette::kSun;
    case Tone::Quiet:
      return palette::kSurfaceSunk;
  }
  // Reached only by a value that no case names, which then looks like Primary.
  return palette::kLeaf;
}

Object& Element(Object& parent, std::string name) {
  Object& o = parent.AddChild(std::move(name));
  // Called for its effect, so that the object has its rectangle before a builder or a layout works
  // on it.
  RectTransform::Of(o);
  return o;
}

// Returns the outer object, which draws nothing itself. Shadow and surface are children that
// follow its size, so the caller can move or resize the panel alone and add contents to it.
Object& Panel(Object& parent, std::string name, Color surface, float cornerRadius) {
  Object& panel = Element(parent, std::move(name));
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), Vec2(640, 420));
  Object& shadow = Element(panel, "Shadow");
  IgnoredByLayout(shadow);
  // The negative inset lets the shadow reach 12 units past each side, which leaves room for the
  // blur: 664 by 444 behind a panel of 640 by 420. The drop then shifts it without changing its
  // size.
  RectTransform::Of(shadow).Fill(-kShadowBlur).anchoredPosition += kShadowDrop;
  Image& s = shadow.Add<Image>();
  s.sprite = Theme::Get().Shadow(cornerRadius, kShadowBlur);
  s.type = ImageType::Sliced;
  s.color = palette::kShadow;
  // Otherwise presses just outside the panel would land on its shadow.
  s.raycastTarget = false;
  Object& face = Element(panel, "Surface");
  IgnoredByLayout(face);
  RectTransform::Of(face).Fill();
  Rounded(face, surface, cornerRadius);  // catches presses, so the panel blocks what lies behind
  return panel;
}

// Has no sprite, so it is a plain colour over the whole parent, and it keeps raycastTarget on, so
// it also stops the pointer there.
Image& Scrim(Object& parent) {
  Object& o = Element(parent, "Scrim");
  IgnoredByLayout(o);
  RectTransform::Of(o).Fill();
  Image& image = o.Add<Image>();
  image.color = palette::kScrim;
  return image;
}

Text& TitleBand(Object& panel, std::string title, Color band) {
  Object& o = Element(panel, "Title");
  IgnoredByLayout(o);
  RectTransform& r = RectTransform::Of(o);
  // Anchored to the panel's top edge: full width and 72 units high, whatever the panel's height.
  r.Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -72), Vec2(0, 0));
  Rounded(o, band, radius::kLarge);
  // The band's lower corners are square where it meets the panel's body.
  Object& foot = Element(o, "Foot");
  RectTransform::Of(foot).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, 0), Vec2(0, radius::kLarge));
  // The foot is an image of its own, so changing the band's colour later means changing both.
  foot.Add<Image>().color = band;
  Text& t = Label(o, std::move(title), type::kTitle, palette::kOnColor, TextAlign::Center);
  t.bold = true;
  RectTransform::Of(t.GetObject()).Fill();
  return t;
}

Text& Label(Object& parent, std::string text, float size, Color color, TextAlign align) {
  Object& o = Element(parent, "Label");
  // A starting box one line high; the builders here that want the text to fill its parent call
  // Fill on the result.
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(240, LineHeight(size)));
  Text& t = o.Add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  return t;
}

Button& MakeButton(Object& parent, std::string label, Tone tone, const Sprite* icon) {
  // The label is copied for the object's name here and moved into the text further down, so this
  // order matters. An icon-only button, with an empty label, is named "Button".
  Object& o = Element(parent, label.empty() ? std::string("Button") : label);
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(220, size::kControl));
  Image& bg = Rounded(o, ToneColor(tone), radius::kMedium);
  Button& button = o.Add<Button>();
  button.targetGraphic = &bg;

  Object& content = Element(o, "Content");
  RectTransform::Of(content).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-space::kMedium, 0));
  RowLayout& row = content.Add<RowLayout>();
  // Icon and text are centred together as one group, so the text moves aside when there is an
  // icon.
  row.childAlignment = TextAlign::Center;
  row.spacing = space::kSmall;
  if (icon != nullptr) {
    Object& i = Element(content, "Icon");
    RectTransform::Of(i).sizeDelta = Vec2(size::kIcon);
    Image& image = i.Add<Image>();
    // The sprite is copied, so the caller's icon need only last for this call.
    image.sprite = *icon;
    image.color = TextOn(tone);
    image.preserveAspect = true;
    image.raycastTarget = false;
  }
  Text& t = Label(content, std::move(label), type::kLabel, TextOn(tone), TextAlign::Center);
  t.bold = true;
  t.wrap = false;
  return button;
}

Button& IconButton(Object& parent, std::string name, const Sprite& icon, Tone tone) {
  Object& o = Element(parent, std::move(name));
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(size::kCompact));
  Image& bg = o.Add<Image>();
  // The circle is stretched to the rectangle, so the button is round only while it is square.
  bg.sprite = Theme::Get().Circle();
  bg.color = ToneColor(tone);
  Button& button = o.Add<Button>();
  button.targetGraphic = &bg;
  Object& i = Element(o, "Icon");
  // Takes a fifth off each side, which leaves the icon the middle 60 percent.
  RectTransform::Of(i).Fill(size::kCompact * 0.2f);
  Image& image = i.Add<Image>();
  image.sprite = icon;
  image.color = TextOn(tone);
  image.raycastTarget = false;
  return button;
}

Toggle& Checkbox(Object& parent, std::string label) {
  Object& o = Element(parent, label);
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(260, size::kCompact));
  Image& hit = o.Add<Image>();
  hit.color = Color(0);  // the whole row takes the press
  Toggle& toggle = o.Add<Toggle>();
  // A scale of 1 keeps the whole row, label included, from changing size under a press.
  toggle.pressedScale = 1;

  Object& box = Element(o, "Box");
  RectTransform::Of(box).Place(Vec2(0, 0.5f), Vec2(0), Vec2(kCheckboxSize));
  Image& boxImage = Rounded(box, palette::kSurfaceSunk, radius::kSmall);
  // The tint goes to the box, not to the row's own image: that one has alpha 0, and multiplying it
  // by a tint would show nothing.
  toggle.targetGraphic = &boxImage;
  Object& outline = Element(box, "Outline");
  RectTransform::Of(outline).Fill();
  Image& ring = outline.Add<Image>();
  ring.sprite = Theme::Get().RoundedOutline(radius::kSmall, kFieldBorder);
  ring.type = ImageType::Sliced;
  ring.color = palette::kEdge;
  ring.raycastTarget = false;
  Object& on = Element(box, "On");
  RectTransform::Of(on).Fill();
  Image& onImage = Rounded(on, palette::kLeaf, radius::kSmall);
  onImage.raycastTarget = false;
  Object& check = Element(on, "Check");
  // Leaves the mark 26 of the box's 32 units.
  RectTransform::Of(check).Fill(3);
  Image& mark = check.Add<Image>();
  mark.sprite = Theme::Get().CheckMark();
  mark.raycastTarget = false;
  toggle.graphic = &onImage;

  Text& t = Label(o, std::move(label), type::kBody, palette::kInk, TextAlign::Left);
  t.wrap = false;
  // The text begins after the box and a gap, measured from the row's left edge, and runs to its
  // right edge.
  RectTransform::Of(t.GetObject()).Fill().SetOffsets(Vec2(kCheckboxSize + space::kSmall + 4, 0), Vec2(0));
  return toggle;
}

// Builds both looks at once: a sunk face with muted text, and above it a coloured face with bold
// text. The toggle gets the coloured face as graphic and the muted text as offGraphic, since the
// two texts share the same place.
Toggle& Tab(Object& parent, std::string label, ToggleGroup& group) {
  Object& o = Element(parent, label);
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(160, size::kCompact));
  Image& off = Rounded(o, palette::kSurfaceSunk, radius::kMedium);
  Toggle& toggle = o.Add<Toggle>();
  toggle.targetGraphic = &off;
  Object& on = Element(o, "On");
  RectTransform::Of(on).Fill();
  Image& onImage = Rounded(on, palette::kSea, radius::kMedium);
  onImage.raycastTarget = false;
  toggle.graphic = &onImage;
  // The label is copied here because the second text still needs it; only the last use moves it.
  Text& offText = Label(o, label, type::kBody, palette::kInkMuted, TextAlign::Center);
  offText.wrap = false;
  RectTransform::Of(offText.GetObject()).Fill();
  toggle.offGraphic = &offText;
  Text& onText = Label(on, std::move(label), type::kBody, palette::kOnColor, TextAlign::Center);
  onText.bold = true;
  onText.wrap = false;
  RectTransform::Of(onText.GetObject()).Fill();
  // Joins the group last, so that the group does not meet a tab whose graphics are not yet set.
  toggle.SetGroup(&group);
  return toggle;
}

Slider& MakeSlider(Object& parent, float minValue, float maxValue) {
  Object& o = Element(parent, "Slider");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(300, kHandleSize + 8));
  Image& hit = o.Add<Image>();
  // Invisible, but it takes presses and drags over the full 38 units of height, not just on the
  // thin track.
  hit.color = Color(0);
  Slider& slider = o.Add<Slider>();
  slider.minValue = minValue;
  slider.maxValue = maxValue;

  Object& track = Element(o, "Track");
  // The track stops half a handle, 15 units, short of each end, so the knob can be centred on
  // either end and stay inside the slider. At the default width of 300 the track is 270 long and
  // 10 high.
  RectTransform::Of(track).Stretch(Vec2(0, 0.5f), Vec2(1, 0.5f), Vec2(kHandleSize / 2, -kTrackHeight / 2),
                                   Vec2(-kHandleSize / 2, kTrackHeight / 2));
  Image& trackImage = Rounded(track, palette::kSurfaceSunk, kTrackHeight / 2);
  trackImage.raycastTarget = false;
  Object& fill = Element(track, "Fill");
  Image& fillImage = Rounded(fill, palette::kSea, kTrackHeight / 2);
  fillImage.raycastTarget = false;
  // The fill gets no placement here; its rectangle is handed to the slider instead.
  slider.fillRect = &RectTransform::Of(fill);
  Object& handleArea = Element(track, "Handle Area");
  RectTransform::Of(handleArea).Fill();
  Object& handle = Element(handleArea, "Handle");
  RectTransform::Of(handle).sizeDelta = Vec2(kHandleSize);
  Image& knob = handle.Add<Image>();
  knob.sprite = Theme::Get().Circle();
  knob.color = palette::kOnColor;
  knob.raycastTarget = false;
  Object& ring = Element(handle, "Ring");
  // The dot is 20 units across, which leaves a 5-unit rim of the knob around it.
  RectTransform::Of(ring).Fill(5);
  Image& dot = ring.Add<Image>();
  dot.sprite = Theme::Get().Circle();
  dot.color = palette::kSea;
  dot.raycastTarget = false;
  slider.handleRect = &RectTransform::Of(handle);
  slider.targetGraphic = &knob;
  // Comes after the range and both rectangles are set, since the value depends on them. The
  // minimum lies in the range whatever it is; a fixed start such as 0 would fall outside 10 to 20.
  slider.SetValueWithoutNotify(minValue);
  return slider;
}

Dropdown& MakeDropdown(Object& parent, std::vector<std::string> options) {
  Object& o = Element(parent, "Dropdown");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(260, size::kControl));
  Image& bg = Rounded(o, palette::kOnColor, radius::kMedium);
  Dropdown& dropdown = o.Add<Dropdown>();
  dropdown.targetGraphic = &bg;
  dropdown.pressedScale = 1;
  Object& outline = Element(o, "Outline");
  RectTransform::Of(outline).Fill();
  Image& ring = outline.Add<Image>();
  ring.sprite = Theme::Get().RoundedOutline(radius::kMedium, kFieldBorder);
  ring.type = ImageType::Sliced;
  ring.color = palette::kEdge;
  ring.raycastTarget = false;
  Text& caption = Label(o, "", type::kBody, palette::kInk, TextAlign::Left);
  caption.wrap = false;
  // The 48 units on the right keep a long caption clear of the arrow.
  RectTransform::Of(caption.GetObject()).Fill().SetOffsets(Vec2(space::kMedium, 0), Vec2(-48, 0));
  Object& arrow = Element(o, "Arrow");
  RectTransform::Of(arrow).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), Vec2(size::kIcon));
  Image& chevron = arrow.Add<Image>();
  chevron.sprite = Theme::Get().ChevronDown();
  chevron.color = palette::kInkMuted;
  chevron.raycastTarget = false;
  dropdown.caption = &caption;
  dropdown.options = std::move(options);
  // Needs both the caption and the options, so it comes after they are assigned.
  dropdown.RefreshShownValue();
  return dropdown;
}

TextField& MakeTextField(Object& parent, std::string placeholder, bool multiLine) {
  Object& o = Element(parent, "Text Field");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(320, multiLine ? 140.0f : size::kControl));
  Image& bg = Rounded(o, palette::kOnColor, radius::kMedium);
  TextField& field = o.Add<TextField>();
  field.multiLine = multiLine;
  field.targetGraphic = &bg;
  // Tints multiply the colour, so 1 leaves the field looking the same while the pointer is over
  // it.
  field.tints.highlighted = Color(1);
  Object& outline = Element(o, "Outline");
  RectTransform::Of(outline).Fill();
  Image& ring = outline.Add<Image>();
  ring.sprite = Theme::Get().RoundedOutline(radius::kMedium, kFieldBorder);
  ring.type = ImageType::Sliced;
  ring.color = palette::kEdge;
  ring.raycastTarget = false;

  Object& focus = Element(o, "Focus");
  RectTransform::Of(focus).Fill();
  Image& focusRing = focus.Add<Image>();
  focusRing.sprite = Theme::Get().RoundedOutline(radius::kMedium, kFieldBorder);
  focusRing.type = ImageType::Sliced;
  focusRing.color = palette::kSea;
  focusRing.raycastTarget = false;
  // Lies over the normal outline in the same shape and starts switched off; the field gets a
  // pointer to it for showing focus.
  focusRing.SetEnabled(false);
  field.focusRing = &focusRing;

  Object& area = Element(o, "Text Area");
  RectTransform::Of(area).Fill().SetOffsets(Vec2(space::kMedium, space::kSmall), Vec2(-space::kMedium, -space::kSmall));
  // Cuts hint, text and caret to the padded area, so long input does not run over the border.
  area.Add<Mask>();
  TextAlign align = multiLine ? TextAlign::TopLeft : TextAlign::Left;
  Text& hint = Label(area, std::move(placeholder), type::kBody, palette::kInkMuted, align);
  hint.italic = true;
  hint.wrap = multiLine;
  RectTransform::Of(hint.GetObject()).Fill();
  Text& text = Label(area, "", type::kBody, palette::kInk, align);
  // Label names its objects "Label"; the new name tells the typed text from the hint beside it.
  text.GetObject().SetName("Text");
  RectTransform::Of(text.GetObject()).Fill();
  Object& caretObject = Element(text.GetObject(), "Caret");
  // Filling the text's rectangle gives the caret the same area as the text, so positions measured
  // in one hold in the other.
  RectTransform::Of(caretObject).Fill();
  caretObject.Add<TextCaret>().field = &field;
  field.textComponent = &text;
  field.placeholder = &hint;
  return field;
}

ScrollView& ScrollList(Object& parent) {
  Object& o = Element(parent, "Scroll List");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(400, 300));
  o.Add<Image>().color = Color(0);  // catches drags between rows
  o.Add<Mask>();
  ScrollView& scroll = o.Add<ScrollView>();
  Object& content = Element(o, "Content");
  RectTransform& c = RectTransform::Of(content);
  c.Stretch(Vec2(0, 1), Vec2(1, 1));
  // With the pivot at the top left, a change of height leaves the top edge in place, so the list
  // grows downwards as rows are added.
  c.pivot = Vec2(0, 1);
  ColumnLayout& column = content.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  content.Add<ContentFitter>();
  // Rows belong under this content object, not under the returned view's own object, where the
  // column would not arrange them.
  scroll.content = &c;
  return scroll;
}

// Returns the fill, not the background, so the caller sets progress through its fillAmount. It
// starts at the default of 1, a full bar.
Image& ProgressBar(Object& parent, Color fill) {
  Object& o = Element(parent, "Bar");
  RectTransform::Of(o).Place(Vec2(0.5f), Vec2(0), Vec2(300, 16));
  Image& back = Rounded(o, palette::kSurfaceSunk, radius::kSmall);
  back.raycastTarget = false;
  Object& f = Element(o, "Fill");
  RectTransform::Of(f).Fill();
  Image& image = Rounded(f, fill, radius::kSmall);
  // The fill is cut, not resized: at 0.5 of 300 units it ends at 150 with a straight edge, while
  // its left corners stay round.
  image.fillMethod = FillMethod::Horizontal;
  image.raycastTarget = false;
  return image;
}

}  // namespace engine::ui::kit
