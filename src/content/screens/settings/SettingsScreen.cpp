/*
 * Builds the settings screen as a tree of objects and wires its controls to the components that
 * act on them. BuildSettingsScreen lays out the panel, makes the tabs with a page each, then fills
 * the pages with rows from SwitchRow, ListRow and SliderRow, whose returned components the menu
 * keeps. Tabs and pages are matched by index alone, so both lists have to grow together. Control
 * runs from a widget's event through a listener to a setting or the menu; the listeners hold a Ref
 * and test it, so an event after the target is gone does nothing.
 */
#include "content/screens/settings/SettingsScreen.h"

#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "core/settings/Setting.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/settings/TopNavigate.h"
#include "ui/settings/UIMenuSettings.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// The title band, the tabs and the action row take fixed shares of the 540 height and the pages
// get what is left. Raising any of those heights shrinks the pages, while the rows in them keep
// their 48 units.
constexpr Vec2 kPanel(760, 540);
constexpr float kTitleBand = 72;
constexpr float kTabHeight = size::kCompact;
constexpr float kTabWidth = 150;
constexpr float kSubTabHeight = 36;
constexpr float kSubTabWidth = 80;
constexpr float kRowHeight = 48;
constexpr float kLabelWidth = 170;
constexpr float kValueWidth = 44;
constexpr Vec2 kSwitch(92, 38);
constexpr float kKnob = 30;
// The options' widest text ("软阴影", "低质量") fits with room for the arrow.
constexpr float kDropdownWidth = 240;

// The sliders' ranges: volumes are tenths, the look speed 1 (slow) to 10.
constexpr float kVolumeSteps = 10;
constexpr float kSlowestLook = 1;
constexpr float kFastestLook = 10;

// Gives an object a rounded background. The sprite is sliced, so the corners keep their radius
// while the middle stretches to the object's size. A radius of half the height makes a pill, as
// the switch track does with 38 / 2 = 19.
Image& Rounded(Object& o, Color color, float cornerRadius) {
  Image& image = o.Add<Image>();
  image.sprite = Theme::Get().RoundedRect(cornerRadius);
  image.type = ImageType::Sliced;
  image.color = color;
  return image;
}

/// A tab of the screen: sunk while idle, sea blue while open.
UISelectButton& TabButton(Object& parent, const std::string& label, Icon icon, Button*& button) {
  Object& o = kit::Element(parent, label);
  o.Add<LayoutElement>().preferredWidth = kTabWidth;
  Image& bg = Rounded(o, palette::kSurfaceSunk, radius::kMedium);
  Button& b = o.Add<Button>();
  b.targetGraphic = &bg;
  // The button goes back through the reference parameter because the return value is the look. The
  // caller needs both: one to listen to, one to store in the menu.
  button = &b;
  auto& look = o.Add<UISelectButton>();
  look.bg = &bg;
  // Colour pairs run idle first, open second. The text and icon pairs below keep the same order,
  // so one index picks a matching set.
  look.colorBg = {palette::kSurfaceSunk, palette::kSea};

  Object& content = kit::Element(o, "Content");
  RectTransform::Of(content).Fill();
  RowLayout& row = content.Add<RowLayout>();
  row.childAlignment = TextAlign::Center;
  row.spacing = space::kSmall;
  Object& mark = kit::Element(content, "Icon");
  RectTransform::Of(mark).sizeDelta = Vec2(size::kIcon);
  Image& glyph = mark.Add<Image>();
  glyph.sprite = IconSet::Get().Of(icon);
  // The icon takes no hits, so a press on it falls to the tab's background, which is the button's
  // target.
  glyph.raycastTarget = false;
  look.images = {&glyph};
  Text& text = kit::Label(content, label, type::kBody, palette::kInkMuted, TextAlign::Center);
  text.bold = true;
  text.wrap = false;
  look.text = &text;
  look.colorText = {palette::kInkMuted, palette::kOnColor};
  // The glyph starts in the idle colour, as the label and the background do, so the tab is
  // consistent before any look is applied.
  glyph.color = palette::kInkMuted;
  look.colorImages = look.colorText;
  return look;
}

/// A labelled row of a page.
Object& Row(Object& page, const std::string& label) {
  Object& row = kit::Element(page, label);
  row.Add<LayoutElement>().preferredHeight = kRowHeight;
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.childAlignment = TextAlign::Left;
  // Children keep their own height, which is why the switch and the drop-down set sizeDelta.y
  // themselves.
  layout.controlHeight = false;
  Text& text = kit::Label(row, label, type::kBody, palette::kInk);
  text.wrap = false;
  // A fixed label width makes the controls of all rows start at the same x.
  text.GetObject().Add<LayoutElement>().preferredWidth = kLabelWidth;
  return row;
}

/// One look of a switch: its track, its knob at one end and the word for the state.
Object& SwitchFace(Object& parent, const char* name, bool on) {
  Object& face = kit::Element(parent, name);
  RectTransform::Of(face).Fill();
  Rounded(face, on ? palette::kLeaf : palette::kEdge, kSwitch.y / 2).raycastTarget = false;
  Object& knob = kit::Element(face, "Knob");
  // The knob keeps the same gap to the track's end as to its top and bottom: (38 - 30) / 2 = 4.
  // When on it hangs from the right edge at -4, when off from the left edge at +4.
  float inset = (kSwitch.y - kKnob) / 2;
  RectTransform::Of(knob).Place(Vec2(on ? 1.0f : 0.0f, 0.5f), Vec2(on ? -inset : inset, 0), Vec2(kKnob));
  Image& disc = knob.Add<Image>();
  disc.sprite = Theme::Get().Circle();
  disc.color = palette::kOnColor;
  disc.raycastTarget = false;
  Text& word =
      kit::Label(face, on ? "开" : "关", type::kCaption, on ? palette::kOnColor : palette::kInk, TextAlign::Center);
  word.bold = true;
  word.wrap = false;
  // The word gets the 60% of the track away from the knob: 0 to 0.6 when on, 0.4 to 1 when off,
  // about 55 of the 92 units.
  RectTransform::Of(word.GetObject()).Stretch(Vec2(on ? 0.0f : 0.4f, 0), Vec2(on ? 0.6f : 1.0f, 1));
  return face;
}

// A row with a two-state switch. Both faces are built once and handed over in checkMark, off at
// index 0 and on at index 1, so their order matters.
MyBoolSetting& SwitchRow(Object& page, const std::string& label) {
  Object& row = Row(page, label);
  Object& o = kit::Element(row, label + " 开关");
  RectTransform::Of(o).sizeDelta = kSwitch;
  o.Add<LayoutElement>().preferredWidth = kSwitch.x;
  Image& hit = o.Add<Image>();
  // Fully transparent, yet it is the button's target: the tracks and knobs ignore hits, so this
  // image takes the press over the whole 92 by 38.
  hit.color = Color(0);
  Button& button = o.Add<Button>();
  button.targetGraphic = &hit;
  auto& setting = o.Add<MyBoolSetting>();
  setting.checkMark = {&SwitchFace(o, "Off", false), &SwitchFace(o, "On", true)};
  engine::Ref<MyBoolSetting> ref = &setting;
  button.onClick.AddListener([ref] {
    if (ref) ref->ToggleSetting();
  });
  return setting;
}

// A row with a drop-down, created with an empty option list. No options are added here; the
// setting on the same object gets the drop-down to work with.
ScrollSettings& ListRow(Object& page, const std::string& label) {
  Object& row = Row(page, label);
  Dropdown& dropdown = kit::MakeDropdown(row, {});
  dropdown.GetObject().SetName(label + " 选项");
  dropdown.GetObject().Add<LayoutElement>().preferredWidth = kDropdownWidth;
  RectTransform::Of(dropdown.GetObject()).sizeDelta.y = size::kCompact;
  auto& setting = dropdown.GetObject().Add<ScrollSettings>();
  setting.dropdown = &dropdown;
  engine::Ref<ScrollSettings> ref = &setting;
  // The chosen index is passed on as it is, so its meaning rests on the order of the options.
  dropdown.onValueChanged.AddListener([ref](int index) {
    if (ref) ref->OnValueChange(index);
  });
  return setting;
}

// A row with a slider and its number at the right. It moves in whole steps: 0 to 10 gives eleven
// volume positions, 1 to 10 gives ten look speeds. The number starts as an empty text that the
// setting reaches through value.
SliderSetting& SliderRow(Object& page, const std::string& label, float lo, float hi) {
  Object& row = Row(page, label);
  Slider& slider = kit::MakeSlider(row, lo, hi);
  slider.GetObject().SetName(label + " 滑块");
  slider.wholeNumbers = true;
  Flexible(slider.GetObject());
  Text& value = kit::Label(row, "", type::kLabel, palette::kSea, TextAlign::Right);
  value.bold = true;
  value.wrap = false;
  // A fixed width keeps the slider from changing length when the number goes from 9 to 10.
  value.GetObject().Add<LayoutElement>().preferredWidth = kValueWidth;
  auto& setting = slider.GetObject().Add<SliderSetting>();
  setting.slider = &slider;
  setting.value = &value;
  engine::Ref<SliderSetting> ref = &setting;
  // The listener drops the new value: UpdateSettings takes no argument, and the setting holds the
  // slider to read it from.
  slider.onValueChanged.AddListener([ref](float) {
    if (ref) ref->UpdateSettings();
  });
  return setting;
}

/// A page: its rows in a column from the top.
Object& Page(Object& body, const std::string& name) {
  Object& page = kit::Element(body, name);
  // Pages of one parent fill the same area and so lie on top of one another; only one can be shown
  // at a time.
  RectTransform::Of(page).Fill();
  ColumnLayout& column = page.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  return page;
}

/// The picture page's own small tabs over three pages of rows.
Object& SubPages(Object& page, UIMenuSettings& menu) {
  Object& bar = kit::Element(page, "Sub Tabs");
  bar.Add<LayoutElement>().preferredHeight = kSubTabHeight;
  RowLayout& row = bar.Add<RowLayout>();
  row.spacing = space::kLarge;
  row.childAlignment = TextAlign::Left;
  Object& holder = kit::Element(page, "Sub Pages");
  // Room for the fullest page: four rows of 48 make 192, plus the three gaps between them. The
  // pages fill this holder, so a fifth row on any of them needs the height raised.
  holder.Add<LayoutElement>().preferredHeight = 4 * kRowHeight + 3 * space::kSmall;

  auto& nav = page.Add<TopNavigate>();
  nav.selectedColor = palette::kSea;
  nav.idleColor = palette::kInkMuted;
  const char* names[] = {"阴影", "画质", "特效"};
  for (int i = 0; i < 3; ++i) {
    Object& o = kit::Element(bar, names[i]);
    o.Add<LayoutElement>().preferredWidth = kSubTabWidth;
    Image& hit = o.Add<Image>();
    hit.color = Color(0);  // the whole tab takes the press, not only its letters
    Button& b = o.Add<Button>();
    b.targetGraphic = &hit;
    Text& tab = kit::Label(o, names[i], type::kLabel, palette::kInkMuted, TextAlign::Center);
    tab.bold = true;
    tab.wrap = false;
    RectTransform::Of(tab.GetObject()).Fill();
    engine::Ref<TopNavigate> n = &nav;
    b.onClick.AddListener([n, i] {
      if (n) n->Select(i);
    });
    // One entry in each list per pass keeps the two in step, so the index the listener captured by
    // value names both a tab's text and its page.
    nav.texts.push_back(&tab);
    nav.settingMenus.push_back(&Page(holder, std::string(names[i]) + "页"));
  }
  // The pages are looked up by position, in the order of names above: 0 shadows, 1 quality, 2
  // effects. Reordering the names without these lines would put the rows under the wrong tab.
  Object& shadows = *nav.settingMenus[0];
  menu.shadowQuality = ListRow(shadows, "阴影质量");
  menu.shadowResolution = ListRow(shadows, "阴影分辨率");
  menu.shadowDistance = ListRow(shadows, "阴影距离");
  menu.shadowCascades = ListRow(shadows, "阴影级联");
  Object& quality = *nav.settingMenus[1];
  menu.textureQuality = ListRow(quality, "纹理质量");
  menu.antiAliasing = ListRow(quality, "抗锯齿");
  menu.grass = SwitchRow(quality, "草地");
  Object& effects = *nav.settingMenus[2];
  menu.softParticles = SwitchRow(effects, "柔和粒子");
  menu.bloom = ListRow(effects, "泛光");
  menu.motionBlur = SwitchRow(effects, "动态模糊");
  menu.ao = SwitchRow(effects, "环境光遮蔽");
  return page;
}

}  // namespace

UIMenuSettings& BuildSettingsScreen(Object& shakeRoot) {
  UIMenuSettings& menu = MakeScreen<UIMenuSettings>(shakeRoot, "Settings", UIMenuBase::MenuType::Setting);
  Object& root = menu.GetObject();
  root.Add<CanvasGroup>();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = kit::Panel(wrapper, "SettingsPanel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanel);
  kit::TitleBand(panel, "设置");
  engine::Ref<UIMenuSettings> screen = &menu;

  Button& close = kit::IconButton(panel, "关闭", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  // Placed by its top right corner: centred in the band's height.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kLarge, -(kTitleBand - size::kCompact) / 2), Vec2(size::kCompact));
  close.onClick.AddListener([screen] {
    if (screen) screen->UIResponse_Close();
  });

  // The tabs under the title, and their pages below them.
  Object& tabs = kit::Element(panel, "Tabs");
  // Offsets count down from the panel's top edge: the tab bar begins a medium gap under the 72
  // title band and is kTabHeight high.
  RectTransform::Of(tabs).Stretch(Vec2(0, 1), Vec2(1, 1),
                                  Vec2(space::kLarge, -kTitleBand - space::kMedium - kTabHeight),
                                  Vec2(-space::kLarge, -kTitleBand - space::kMedium));
  RowLayout& tabRow = tabs.Add<RowLayout>();
  tabRow.spacing = space::kSmall;
  tabRow.childAlignment = TextAlign::Left;
  tabRow.expandHeight = true;

  Object& body = kit::Element(panel, "Pages");
  // The pages end a large gap above the action row, which itself stands a large gap off the
  // bottom, hence twice kLarge plus a control's height. At the top they allow for a medium gap on
  // either side of the tab bar.
  RectTransform::Of(body).Stretch(Vec2(0), Vec2(1),
                                  Vec2(space::kLarge + space::kSmall, space::kLarge * 2 + size::kControl),
                                  Vec2(-space::kLarge - space::kSmall, -kTitleBand - space::kMedium * 2 - kTabHeight));

  struct TabLook {
    const char* label;
    Icon icon;
  };
  const TabLook looks[] = {{"游戏", Icon::Gear}, {"画面", Icon::Eye}, {"声音", Icon::Speaker}};
  for (int i = 0; i < 3; ++i) {
    // TabButton fills this in, so the tab has to be made before the listener is added.
    Button* button = nullptr;
    menu.BtnsSelect.push_back(&TabButton(tabs, looks[i].label, looks[i].icon, button));
    menu.selectObj.push_back(&Page(body, std::string(looks[i].label) + "页"));
    button->onClick.AddListener([screen, i] {
      if (!screen) return;
      // The index is stored before setSelect runs, so the menu already holds the new tab while it
      // switches.
      screen->curSelectIndex = i;
      screen->setSelect(i);
    });
  }

  // Positions follow looks above: 0 game, 1 picture, 2 sound.
  Object& game = *menu.selectObj[0];
  menu.camShake = SwitchRow(game, "镜头晃动");
  menu.tutorial = SwitchRow(game, "新手教程");
  menu.Sensitivity = SliderRow(game, "视角灵敏度", kSlowestLook, kFastestLook);
  SubPages(*menu.selectObj[1], menu);
  Object& sound = *menu.selectObj[2];
  menu.volume = SliderRow(sound, "主音量", 0, kVolumeSteps);
  menu.music = SliderRow(sound, "音乐", 0, kVolumeSteps);

  // The reset at the left; the exit, which quits from the menu and closes in a match, at the right.
  Object& actions = kit::Element(panel, "Actions");
  RectTransform::Of(actions).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                     Vec2(-space::kLarge, space::kLarge + size::kControl));
  RowLayout& row = actions.Add<RowLayout>();
  row.spacing = space::kMedium;
  row.expandWidth = true;
  row.expandHeight = true;
  Button& reset = IconTextButton(actions, "恢复默认", Icon::Back, kit::Tone::Quiet);
  Flexible(reset.GetObject());
  reset.onClick.AddListener([screen] {
    if (screen) screen->ResetSaveFile();
  });
  Button& exit = IconTextButton(actions, UIMenuSettings::kExitText, Icon::Power, kit::Tone::Secondary);
  Flexible(exit.GetObject());
  exit.onClick.AddListener([screen] {
    if (screen) screen->OnClickExitGame();
  });
  // The menu keeps the text component inside the exit button, so the wording can be changed after
  // the build; kExitText is what it starts with.
  menu.exitGame = exit.GetObject().GetInChildren<Text>(true);
  return menu;
}

// Puts each component on an object of its own, the SaveManager first. Nothing here looks for an
// existing pair, so a second call in the same scene adds a second one.
void BuildSettingsRecord() {
  engine::Object::Create("SaveManager").Add<SaveManager>();
  engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
}

}  // namespace borl::content
