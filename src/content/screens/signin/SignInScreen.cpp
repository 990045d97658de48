/*
 * Builds the seven-day sign-in calendar and the panel for a pet just won, and fills the lists
 * through which DailyAttendance drives them. BuildSignInScreen makes a card per day with
 * BuildCard, which appends the card's parts to the menu's lists, so position d belongs to day d.
 * The label lists with two looks come out as pairs and are sorted by Reorder once all cards exist.
 * The marks and the pet panel start hidden and the day buttons start disabled. Presses return to
 * the menu through listeners that capture the screen and, for a card, its day.
 */
#include "content/screens/signin/SignInScreen.h"

#include <array>
#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/pets/PetScreens.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "ui/menu/DailyAttendance.h"
#include "ui/pets/PetKinds.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr const char* kTitle = "每日签到";
constexpr const char* kSubtitle = "连续签到七天，领取全部四只宠物";
constexpr const char* kMakeUp = "补签";
constexpr const char* kLater = "待签到";
constexpr const char* kGotPet = "获得新宠物！";
constexpr const char* kGoToPets = "去看看";
constexpr const char* kLaterButton = "知道了";
constexpr const char* kDayNames[DailyAttendance::kDays] = {"第一天", "第二天", "第三天", "第四天",
                                                           "第五天", "第六天", "第七天"};

// Four cells and three gaps take 4 * 200 + 3 * 16 = 848 of the 940 width, leaving 46 on each side.
// In height the title's 72, the 44 around the subtitle and two rows with their gap come to 532 of
// 560.
constexpr Vec2 kPanelSize(940, 560);
constexpr float kTitleBand = 72;
constexpr Vec2 kCell(200, 200);
constexpr float kGap = 16;
constexpr float kPetLabelSize = 16;
constexpr float kCellRadius = 18;
constexpr float kPortrait = 76;
constexpr Vec2 kGetPetSize(420, 380);

// The pet each day's card shows: the one its group unlocks.
constexpr std::array<int32_t, DailyAttendance::kDays> kDayPets = {
    PetKinds::kWolf,     PetKinds::kWyvern,   PetKinds::kDave,    PetKinds::kDave,
    PetKinds::kGuardian, PetKinds::kGuardian, PetKinds::kGuardian};
// The pet-won panel's entries, by GetPetKind index: Wyvern, Dave, Guardian, the common part, Wolf.
constexpr std::array<int32_t, 5> kKindPets = {PetKinds::kWyvern, PetKinds::kDave, PetKinds::kGuardian, 0,
                                              PetKinds::kWolf};

/// A rounded card face in one colour: the theme's rounded shape with its white tinted.
Sprite Face(Color colour) {
  Sprite shape = Theme::Get().RoundedRect(kCellRadius);
  // Without a shape there is no texture to read, so the empty sprite goes back untinted.
  if (shape.Empty()) return shape;
  const auto& source = *shape.texture;
  // Works on a copy, so the theme's shape stays as it was. Pixels are four bytes each; red, green
  // and blue are scaled and alpha is kept, which preserves the rounded edge. A white 255 times 0.5
  // gives 127.5, cut to 127. The colour's channels must lie between 0 and 1 for the product to fit
  // a byte.
  std::vector<uint8_t> pixels = source.Pixels();
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>(pixels[i + c] * colour[c]);
  }
  // Copying the sprite carries over everything but the texture, so the result can be sliced like
  // the original.
  Sprite tinted = shape;
  tinted.texture = engine::render::Texture::FromPixels(source.Width(), source.Height(), pixels.data());
  return tinted;
}

// A named label on one line. TwoLooks turns wrapping back on for the pet text, which has a line
// break in it.
Text& Line(Object& parent, const char* name, std::string words, float size, Color color,
           TextAlign align = TextAlign::Center) {
  Text& text = kit::Label(parent, std::move(words), size, color, align);
  text.GetObject().SetName(name);
  text.wrap = false;
  return text;
}

/// The two looks of a label: the normal one and today's, both authored, only one shown.
void TwoLooks(Object& card, DailyAttendance& menu, std::vector<engine::Ref<Object>>& looks, const char* name,
              const std::string& words, float size, float top, float height, bool progress) {
  // The normal look is pushed first, then today's, so a list reads normal, today, normal, today as
  // the cards are added. Reorder relies on this alternation.
  for (int today = 0; today < 2; ++today) {
    Color colour = today == 1 ? palette::kInk : palette::kInkMuted;
    Text& text = Line(card, name, words, size, colour);
    // The day name is bold in both looks, the pet label only in today's.
    text.bold = today == 1 || !progress;
    text.wrap = progress;
    // top is negative, counted down from the card's upper edge. The pet label runs from -116 to
    // -162, which on a card 200 high ends just where the make-up pill begins, 38 above the bottom.
    RectTransform::Of(text.GetObject())
        .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kTiny, top - height), Vec2(-space::kTiny, top));
    text.GetObject().SetActive(today == 0);
    looks.emplace_back(&text.GetObject());
    // Pet labels are kept twice: as objects in looks and as texts here.
    if (progress) menu.QianDaoJinDu.emplace_back(&text);
  }
}

// Builds day d, counted from 0. Each call appends one entry to the lists of buttons, states and
// marks and two to the label lists. The cards must be built in day order, because an entry's
// position is all that ties it to its day.
void BuildCard(Object& row, DailyAttendance& menu, int d, Vec2 size) {
  Object& card = kit::Element(row, std::string("Day") + std::to_string(d + 1));
  RectTransform::Of(card).sizeDelta = size;
  Image& face = card.Add<Image>();
  // The sprite already carries the colour, so the image's own colour is left alone; setting it too
  // would tint the card twice.
  face.sprite = Face(palette::kSurfaceSunk);
  face.type = ImageType::Sliced;
  Button& button = card.Add<Button>();
  button.targetGraphic = &face;
  button.interactable = false;  // a day to come cannot be signed
  engine::Ref<DailyAttendance> screen = &menu;
  button.onClick.AddListener([screen, d] { screen->OnBtnGetRewordClick(d); });
  menu.QiandaoButton.emplace_back(&button);

  // The id has to be one that PetKinds knows, since the result is used without a test.
  std::string petName = PetKinds::ById(kDayPets[static_cast<size_t>(d)])->name;
  // The day labels go in DiJiTianTextColor d and d + 7, and the pet labels likewise: both looks are made together,
  // so the entries for today follow the normal ones once all cards exist.
  TwoLooks(card, menu, menu.DiJiTianTextColor, "DayName", kDayNames[d], type::kLabel, -space::kSmall, 32, false);
  Object& portrait = kit::Element(card, "Portrait");
  RectTransform::Of(portrait).Place(Vec2(0.5f, 1), Vec2(0, -38), Vec2(kPortrait));
  PetPortrait(portrait, kDayPets[static_cast<size_t>(d)]);
  TwoLooks(card, menu, menu.PetTextColor, "PetName", "宠物\n" + petName, kPetLabelSize, -40 - kPortrait, 46, true);

  Text& state = Line(card, "State", kLater, type::kBody, palette::kSea);
  state.bold = true;
  RectTransform::Of(state.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, space::kTiny), Vec2(0, 36));
  // The state text and the make-up pill share the strip at the bottom of the card, so they cannot
  // be shown together; both start hidden.
  state.GetObject().SetActive(false);
  menu.QianDaoText.emplace_back(&state);

  Object& makeUp = kit::Element(card, "MakeUp");
  RectTransform::Of(makeUp).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kMedium, space::kSmall),
                                    Vec2(-space::kMedium, 38));
  Image& pill = makeUp.Add<Image>();
  pill.sprite = Theme::Get().RoundedRect(radius::kMedium);
  pill.type = ImageType::Sliced;
  pill.color = palette::kLeaf;
  // The pill is only a picture: with its hits off, a press on it is left to the card's button.
  pill.raycastTarget = false;
  Image& video = kit::Element(makeUp, "Video").Add<Image>();
  RectTransform::Of(video.GetObject()).Place(Vec2(0, 0.5f), Vec2(22, 0), Vec2(22));
  video.sprite = IconSet::Get().Of(Icon::Video);
  video.color = palette::kOnColor;
  video.raycastTarget = false;
  Text& makeUpText = Line(makeUp, "Text", kMakeUp, type::kBody, palette::kOnColor);
  makeUpText.bold = true;
  RectTransform::Of(makeUpText.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(28, 0), Vec2(0));
  makeUp.SetActive(false);
  menu.BuQian.emplace_back(&makeUp);

  // The signed stamp over the card's top right.
  Object& done = kit::Element(card, "Signed");
  RectTransform::Of(done).Place(Vec2(1, 1), Vec2(-24, -24), Vec2(36));
  Image& disc = done.Add<Image>();
  disc.sprite = Theme::Get().Circle();
  disc.color = palette::kLeaf;
  disc.raycastTarget = false;
  Image& tick = kit::Element(done, "Tick").Add<Image>();
  RectTransform::Of(tick.GetObject()).Fill(7);
  tick.sprite = IconSet::Get().Of(Icon::Check);
  tick.color = palette::kOnColor;
  tick.raycastTarget = false;
  done.SetActive(false);
  menu.Complete.emplace_back(&done);
}

/// Puts the today looks after the normal looks: entry d normal, entry d + 7 today, in both label lists and the
/// progress texts.
template <class T>
void Reorder(std::vector<engine::Ref<T>>& pairs) {
  // Even positions are normal looks, odd ones today's. With seven cards the third day's pair, at 4
  // and 5, moves to 2 and 9. Run it once per list, after the last card: a second run would split
  // the sorted list by odd and even again and mix the days up.
  std::vector<engine::Ref<T>> normal, today;
  for (size_t i = 0; i < pairs.size(); ++i) (i % 2 == 0 ? normal : today).push_back(pairs[i]);
  normal.insert(normal.end(), today.begin(), today.end());
  pairs = std::move(normal);
}

// Builds the pet-won panel with all its entries stacked in the same area and hidden. An entry is
// found by its position in GetPetKind, so the loop has to add one for each k, the common part
// included.
void BuildGetPet(Object& wrapper, DailyAttendance& menu) {
  Object& holder = kit::Element(wrapper, "GetPet");
  RectTransform::Of(holder).Fill();
  kit::Scrim(holder);
  Object& panel = kit::Panel(holder, "Panel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kGetPetSize);
  for (size_t k = 0; k < kKindPets.size(); ++k) {
    Object& entry = kit::Element(panel, k == DailyAttendance::kEveryPetKind ? "Common" : "Pet");
    RectTransform::Of(entry).Fill();
    // The common part holds just the title. Its 0 in kKindPets only fills the slot and is not
    // looked up as a pet, because this branch takes it first.
    if (k == DailyAttendance::kEveryPetKind) {
      kit::TitleBand(entry, kGotPet, palette::kSun);
    } else {
      const PetKind* pet = PetKinds::ById(kKindPets[k]);
      Image& halo = kit::Element(entry, "Halo").Add<Image>();
      // The halo and the portrait share a centre: 80 + 170 / 2 and 90 + 150 / 2 are both 165 below
      // the panel's top.
      RectTransform::Of(halo.GetObject()).Place(Vec2(0.5f, 1), Vec2(0, -80), Vec2(170));
      halo.sprite = Theme::Get().Circle();
      halo.color = WithAlpha(palette::kSun, 0.35f);
      halo.raycastTarget = false;
      Object& portrait = kit::Element(entry, "Portrait");
      RectTransform::Of(portrait).Place(Vec2(0.5f, 1), Vec2(0, -90), Vec2(150));
      PetPortrait(portrait, pet->id);
      Text& name = Line(entry, "Name", pet->name, type::kTitle, palette::kInk);
      name.bold = true;
      RectTransform::Of(name.GetObject()).Place(Vec2(0.5f, 0), Vec2(0, 88), Vec2(300, 40));
    }
    entry.SetActive(false);
    menu.GetPetKind.emplace_back(&entry);
  }
  engine::Ref<DailyAttendance> screen = &menu;
  // The buttons belong to the panel and not to an entry, so they are there whichever pet is shown.
  // Each takes half the row, less a small gap towards the middle.
  Object& row = kit::Element(panel, "Buttons");
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + size::kControl));
  Button& later = IconTextButton(row, kLaterButton, Icon::Check, kit::Tone::Quiet);
  RectTransform::Of(later.GetObject()).Stretch(Vec2(0), Vec2(0.5f, 1), Vec2(0), Vec2(-space::kSmall, 0));
  later.onClick.AddListener([screen] { screen->GetPetClose(); });
  Button& go = IconTextButton(row, kGoToPets, Icon::Paw, kit::Tone::Primary);
  RectTransform::Of(go.GetObject()).Stretch(Vec2(0.5f, 0), Vec2(1), Vec2(space::kSmall, 0), Vec2(0));
  go.onClick.AddListener([screen] { screen->GetPetCloseAndGoToMenuPet(); });
  holder.SetActive(false);
  menu.GetPet = &holder;
}

}  // namespace

DailyAttendance& BuildSignInScreen(Object& shakeRoot) {
  DailyAttendance& menu =
      MakeScreen<DailyAttendance>(shakeRoot, "DailyAttendance", UIMenuBase::MenuType::DailyAttendance);
  // Ready-made faces for the menu to put on the cards, in the same shape as the sunk face a card
  // starts with.
  menu.Yellow = Face(palette::kSun);
  menu.DigYellow = Face(Rgb(0xF2A33A));
  menu.Bule = Face(palette::kSea);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = kit::Panel(wrapper, "Calendar");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, kTitle, palette::kSun);
  engine::Ref<DailyAttendance> screen = &menu;
  // The name comes from the header's constant, so code that looks the button up by name can share
  // it.
  Button& close = kit::IconButton(panel, kSignInCloseName, IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-(kTitleBand - size::kCompact) / 2), Vec2(size::kCompact));
  close.onClick.AddListener([screen] { screen->UIResponse_Close(); });

  Text& subtitle = Line(panel, "Subtitle", kSubtitle, type::kBody, palette::kInkMuted);
  RectTransform::Of(subtitle.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -kTitleBand - 40), Vec2(0, -kTitleBand - 4));

  // Four days on the first row, three on the second, the seventh twice as wide.
  float rowWidth = 4 * kCell.x + 3 * kGap;
  // The subtitle lies between 4 and 40 below the title band, so the cards begin at 44 below it.
  float top = -kTitleBand - 44;
  for (int d = 0; d < DailyAttendance::kDays; ++d) {
    int rowIndex = d < 4 ? 0 : 1;
    int column = d < 4 ? d : d - 4;
    Vec2 size = d == DailyAttendance::kDays - 1 ? Vec2(2 * kCell.x + kGap, kCell.y) : kCell;
    // x is the card's centre, measured from the panel's middle. Day 0 gets -424 + 100 = -324. Day
    // 6, in column 2 and 416 wide, gets -424 + 432 + 208 = 216 and ends at 424, flush with the row
    // above.
    float x = -rowWidth / 2 + static_cast<float>(column) * (kCell.x + kGap) + size.x / 2;
    float y = top - static_cast<float>(rowIndex) * (kCell.y + kGap);
    BuildCard(panel, menu, d, size);
    // BuildCard has just appended this card's button, so back() is the new card. This has to come
    // before the next card is built.
    RectTransform::Of(menu.QiandaoButton.back()->GetObject()).Place(Vec2(0.5f, 1), Vec2(x, y), size);
  }
  // QianDaoJinDu was filled in step with PetTextColor and needs the same new order, or its texts
  // would no longer match the objects.
  Reorder(menu.DiJiTianTextColor);
  Reorder(menu.PetTextColor);
  Reorder(menu.QianDaoJinDu);
  BuildGetPet(wrapper, menu);
  return menu;
}

}  // namespace borl::content
