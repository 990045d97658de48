/*
 * Builds three pieces of pet interface: the lobby's pet screen, the HUD's pet panel and the note
 * of the food clock. Each public builder creates its component (UIMenuPet, UISwitchPet or
 * UIPetFood), lays out the objects and stores the ones the component changes later in its fields;
 * presses come back through listeners that hold a Ref to it. PetPortrait and FoodPicture supply
 * the pictures for all three by attaching a ModelPicture. Pet pages and floating notes are built
 * hidden, so nothing of them appears until their component turns them on.
 */
#include "content/screens/pets/PetScreens.h"

#include <string>

#include "content/pets/PetTemplates.h"
#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "ui/pets/ModelPicture.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/UIMenuPet.h"
#include "ui/pets/UIPetFood.h"
#include "ui/pets/UISwitchPet.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr const char* kTitle = "宠物";
constexpr const char* kFeedLabel = "喂养";
constexpr const char* kNotOwnedNote = "尚未拥有 · 完成每日签到即可获得";
constexpr const char* kNoFoodNote = "宠物口粮不足！";
constexpr const char* kFoodComing = "宠物口粮";
constexpr const char* kFoodPlus = "+1";
constexpr const char* kFoodModel = "item_cooked_meat";
constexpr const char* kSwitchLabel = "切换";
constexpr const char* kFoodGiftLabel = "口粮 +5";

constexpr Vec2 kPanelSize(860, 540);
constexpr float kTitleBand = 72;
constexpr float kStageWidth = 330;
constexpr float kPortrait = 232;
constexpr float kArrow = 48;
// The row of buttons with a margin above and below it. The stage and the details both end at this
// height, and BuildActions fills the band.
constexpr float kBottomBand = size::kControl + 2 * space::kLarge;
constexpr float kNoteWidth = 300;
constexpr float kNoteHeight = 48;
// The lobby note rests at this height over the panel's bottom and floats to twice it.
constexpr float kNoteRest = 100;

// The HUD's panel: at the top, right of the vitals, as tall as they are.
constexpr Vec2 kPetPanelSize(340, 126);
// Measured from the top left corner of the HUD, so a negative y goes down.
constexpr Vec2 kPetPanelAt(336, -24);
constexpr float kPetColumn = 92;
constexpr float kPetPortrait = 56;
constexpr float kLevelSize = 13;
// The note rests this far below the panel's bottom and floats up to it.
constexpr float kNoteBelow = 240;
constexpr Color kHudPill(0.05f, 0.07f, 0.11f, 0.55f);
constexpr Color kHudText(1, 1, 1, 0.95f);

// The food clock's note.
constexpr Vec2 kFoodNoteSize(220, 52);
constexpr float kFoodNoteTop = -220;

Text& Line(Object& parent, const char* name, std::string words, float size, Color color,
           TextAlign align = TextAlign::Left) {
  Text& text = kit::Label(parent, std::move(words), size, color, align);
  text.GetObject().SetName(name);
  return text;
}

// Returns an Image without a sprite: the caller sets one or passes the object to PetPortrait or
// FoodPicture. It takes no presses, so it can lie over a button without blocking it.
Image& Picture(Object& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
  Object& o = kit::Element(parent, name);
  RectTransform::Of(o).Place(anchor, at, size);
  Image& image = o.Add<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// --- the lobby's screen ---

void BuildStage(Object& panel, UIMenuPet& menu) {
  // Fills the left of the panel between the band of actions and the title band. The arrows belong
  // to the stage and not to a page, so they stay while the pages change.
  Object& stage = kit::Panel(panel, "Stage", palette::kSurfaceSunk, radius::kLarge);
  RectTransform::Of(stage).Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(space::kLarge, kBottomBand),
                                   Vec2(space::kLarge + kStageWidth, -kTitleBand - space::kMedium));
  engine::Ref<UIMenuPet> screen = &menu;
  // One page for each kind, in the order of PetKinds::All(). That order becomes the index in
  // PetSelect, so changing it changes what an index of the screen means.
  for (const PetKind& pet : PetKinds::All()) {
    Object& page = kit::Element(stage, pet.name);
    RectTransform::Of(page).Fill();
    // Built before the portrait so that it lies behind it, 20 wider, which shows as a rim 10 wide.
    Image& halo = Picture(page, "Halo", Vec2(0.5f, 0.55f), Vec2(0), Vec2(kPortrait + 20));
    halo.sprite = Theme::Get().Circle();
    halo.color = WithAlpha(palette::kSun, 0.35f);
    // Picture has already added an Image, which PetPortrait finds and uses instead of adding
    // another.
    PetPortrait(Picture(page, "Portrait", Vec2(0.5f, 0.55f), Vec2(0), Vec2(kPortrait)).GetObject(), pet.id);
    Text& name = Line(page, "Name", pet.name, type::kTitle, palette::kInk, TextAlign::Center);
    name.bold = true;
    RectTransform::Of(name.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, space::kSmall), Vec2(0, 48));
    // The pages lie on the same area, so two active at once would cover each other. All start
    // hidden, and the screen has to turn one on.
    page.SetActive(false);
    menu.PetSelect.emplace_back(&page);
  }
  Button& left = kit::IconButton(stage, "Previous", IconSet::Get().Of(Icon::Back), kit::Tone::Secondary);
  RectTransform::Of(left.GetObject()).Place(Vec2(0, 0.55f), Vec2(space::kSmall, 0), Vec2(kArrow));
  left.onClick.AddListener([screen] { screen->LeftButton(); });
  Button& right = kit::IconButton(stage, "Next", IconSet::Get().Of(Icon::Back), kit::Tone::Secondary);
  RectTransform::Of(right.GetObject()).Place(Vec2(1, 0.55f), Vec2(-space::kSmall, 0), Vec2(kArrow));
  // The icon is the same Back arrow as on the left button; a scale of -1 on x mirrors it to point
  // the other way.
  right.GetObject().transform().SetLocalScale(glm::vec3(-1, 1, 1));
  right.onClick.AddListener([screen] { screen->RightButton(); });
}

void BuildDetails(Object& panel, UIMenuPet& menu) {
  Object& details = kit::Element(panel, "Details");
  // The left edge skips the margin, the stage and one more margin, which keeps the details clear
  // of the stage if kStageWidth changes.
  RectTransform::Of(details).Stretch(Vec2(0, 0), Vec2(1, 1), Vec2(2 * space::kLarge + kStageWidth, kBottomBand),
                                     Vec2(-space::kLarge, -kTitleBand - space::kMedium));
  Text& name = Line(details, "NameLv", "", type::kTitle, palette::kInk);
  name.bold = true;
  name.wrap = false;
  // The 130 kept free on the right holds the state chip, 120 wide, and a gap of 10.
  RectTransform::Of(name.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -44), Vec2(-130, 0));
  menu.PetNameLv = &name;

  // The state chip: equipped or not, at the top right.
  Object& chip = kit::Panel(details, "State", palette::kSurfaceSunk, radius::kMedium);
  RectTransform::Of(chip).Place(Vec2(1, 1), Vec2(0, -4), Vec2(120, 36));
  Text& state = Line(chip, "StateText", "", type::kCaption, palette::kSea, TextAlign::Center);
  state.bold = true;
  RectTransform::Of(state.GetObject()).Fill();
  // The field takes the chip's object, not the Text inside it, so the backing goes with whatever
  // is done to it.
  menu.PetText = &chip;

  Text& intro = Line(details, "Introduce", "", type::kBody, palette::kInk);
  RectTransform::Of(intro.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(0, -150), Vec2(0, -56));
  menu.PetIntroduce = &intro;
  Text& ability = Line(details, "Ability", "", type::kBody, palette::kInk);
  // The ability takes what height is left. From the bottom up, the cost row ends at 30, the note
  // on ownership runs from 36 to 72 and the ability starts at 76; from the top, the introduction
  // ends at 150 and the ability begins at 160.
  RectTransform::Of(ability.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 1), Vec2(0, 76), Vec2(0, -160));
  menu.PetAbility = &ability;

  Text& notOwned = Line(details, "NotOwned", kNotOwnedNote, type::kBody, palette::kCoral);
  notOwned.bold = true;
  RectTransform::Of(notOwned.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0, 36), Vec2(0, 72));
  Object& cost = kit::Element(details, "Cost");
  RectTransform::Of(cost).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(0), Vec2(0, 30));
  FoodPicture(Picture(cost, "CostIcon", Vec2(0, 0.5f), Vec2(0), Vec2(28)).GetObject());
  Text& costText = Line(cost, "CostText", "", type::kCaption, palette::kInkMuted);
  costText.wrap = false;
  RectTransform::Of(costText.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(34, 0), Vec2(0));
  // This too is the whole row, icon and text together, and not a Text.
  menu.PetFoodConsumeText = &cost;

  // Holds the note for a pet the player does not own. It is left active here, unlike the pages and
  // the floating note.
  menu.IsHavePetText = &notOwned.GetObject();
}

void BuildActions(Object& panel, UIMenuPet& menu) {
  engine::Ref<UIMenuPet> screen = &menu;
  Object& band = kit::Element(panel, "Actions");
  RectTransform::Of(band).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                  Vec2(-space::kLarge, space::kLarge + size::kControl));

  Object& food = kit::Element(band, "Food");
  // As wide as the stage above it, so the food count lines up with the stage and the buttons with
  // the details.
  RectTransform::Of(food).Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(0), Vec2(kStageWidth, 0));
  FoodPicture(Picture(food, "FoodIcon", Vec2(0, 0.5f), Vec2(0), Vec2(44)).GetObject());
  Text& count = Line(food, "FoodCount", "", type::kLabel, palette::kInk);
  count.bold = true;
  count.wrap = false;
  RectTransform::Of(count.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(52, 0), Vec2(0));
  menu.PetFood = &count;

  Button& feed = IconTextButton(band, kFeedLabel, Icon::Plus, kit::Tone::Accent);
  // Feed stands to the left of the equip button: 180 for that button and a gap of 16 make 196.
  RectTransform::Of(feed.GetObject()).Place(Vec2(1, 0.5f), Vec2(-196, 0), Vec2(180, size::kControl));
  feed.onClick.AddListener([screen] { screen->FeedButton(); });
  menu.PetFoodButton = &feed;

  Button& equip = IconTextButton(band, UIMenuPet::kEquip, Icon::Paw, kit::Tone::Primary);
  equip.GetObject().SetName("Equip");
  RectTransform::Of(equip.GetObject()).Place(Vec2(1, 0.5f), Vec2(0), Vec2(180, size::kControl));
  equip.onClick.AddListener([screen] { screen->EquipButton(); });
  // The button's builder creates the caption inside it, so it is looked up among the children. The
  // screen gets the Text itself and can change the wording of the one button.
  menu.EquipPetText = equip.GetObject().GetInChildren<Text>(true);

  // A gift of pet food, authored hidden: nothing in the game shows it.
  Button& gift = kit::MakeButton(band, kFoodGiftLabel, kit::Tone::Quiet);
  gift.GetObject().SetName("FoodGift");
  RectTransform::Of(gift.GetObject()).Place(Vec2(0.5f), Vec2(0), Vec2(120, size::kControl));
  gift.onClick.AddListener([screen] { screen->SetPetFood(0); });
  gift.GetObject().SetActive(false);
}

void BuildLobbyNote(Object& panel, UIMenuPet& menu) {
  // A base without height on the panel's bottom edge. The note's position, and with it FoodPos, is
  // measured from here.
  Object& holder = kit::Element(panel, "FoodNoteArea");
  RectTransform::Of(holder).Place(Vec2(0.5f, 0), Vec2(0), Vec2(kNoteWidth, 0));
  Object& note = kit::Element(holder, "FoodNote");
  RectTransform::Of(note).Place(Vec2(0.5f, 0), Vec2(0, kNoteRest), Vec2(kNoteWidth, kNoteHeight));
  Image& back = note.Add<Image>();
  back.sprite = Theme::Get().RoundedRect(radius::kMedium);
  back.type = ImageType::Sliced;
  back.color = palette::kCoral;
  back.raycastTarget = false;
  Image& icon = Picture(note, "Icon", Vec2(0, 0.5f), Vec2(space::kSmall, 0), Vec2(34));
  FoodPicture(icon.GetObject());
  Text& text = Line(note, "Text", kNoFoodNote, type::kLabel, palette::kOnColor, TextAlign::Center);
  text.bold = true;
  text.wrap = false;
  // The left inset of 48 clears the icon, 34 wide after its small margin.
  RectTransform::Of(text.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(48, 0), Vec2(-space::kMedium, 0));
  note.SetActive(false);
  // Backing, text and icon are three separate graphics with no CanvasGroup over them, so a change
  // of opacity has to reach each one.
  menu.FoodTextUI = &back;
  menu.FoodTextUIText = &text;
  menu.FoodTextUIImage = &icon;
  // Must equal the position the note was placed at above, as this is where the screen takes the
  // note to be at rest; both use kNoteRest for that reason.
  menu.FoodPos = Vec2(0, kNoteRest);
}

}  // namespace

// Works on a bare element as well as on one that already has an Image, which it reuses. Call it
// once for an object, since each call with a known model adds another ModelPicture.
void PetPortrait(Object& o, int petId) {
  auto* image = o.Get<Image>();
  if (image == nullptr) image = &o.Add<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  std::string_view model = PetModel(petId);
  // A pet without a model gets no ModelPicture and its Image stays without a picture. The name is
  // copied into a string because a string_view does not own its characters.
  if (!model.empty()) o.Add<ModelPicture>().model = std::string(model);
}

// The same steps as PetPortrait with one fixed model, so the food looks alike on the lobby screen,
// the HUD panel and the clock's note.
void FoodPicture(Object& o) {
  auto* image = o.Get<Image>();
  if (image == nullptr) image = &o.Add<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  o.Add<ModelPicture>().model = kFoodModel;
}

// The component comes first, since every part built after it writes into its fields. `menuPets`
// are objects the caller has already made; this function only passes them on to the screen.
UIMenuPet& BuildPetScreen(Object& shakeRoot, const std::vector<engine::Ref<Object>>& menuPets) {
  UIMenuPet& menu = MakeScreen<UIMenuPet>(shakeRoot, "Pet", UIMenuBase::MenuType::Pet);
  Object& root = menu.GetObject();
  kit::Scrim(root).GetObject().SetName("Background");
  Object& wrapper = kit::Element(root, "Wrapper");
  RectTransform::Of(wrapper).Fill();
  Object& panel = kit::Panel(wrapper, "PetPanel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, kTitle);
  engine::Ref<UIMenuPet> screen = &menu;
  Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-(kTitleBand - size::kCompact) / 2), Vec2(size::kCompact));
  close.onClick.AddListener([screen] { screen->UIResponse_Close(); });
  BuildStage(panel, menu);
  BuildDetails(panel, menu);
  BuildActions(panel, menu);
  // Built last, so that the note floats over the stage, the details and the buttons.
  BuildLobbyNote(panel, menu);
  menu.PetShow = menuPets;
  return menu;
}

// --- the HUD's panel ---

UISwitchPet& BuildPetPanel(Object& hud) {
  Object& panel = kit::Element(hud, "PetPanel");
  RectTransform::Of(panel).Place(Vec2(0, 1), kPetPanelAt, kPetPanelSize);
  Image& back = panel.Add<Image>();
  back.sprite = Theme::Get().RoundedRect(radius::kSmall);
  back.type = ImageType::Sliced;
  back.color = kHudPill;
  // Sits on the panel itself, so hiding the panel object would take the component with it.
  auto& pets = panel.Add<UISwitchPet>();
  engine::Ref<UISwitchPet> owner = &pets;

  // The left column: the page of the pet shown (no pet, then the four), each a picture and a name, and the
  // switch under them.
  for (int page = 0; page < UISwitchPet::kPages; ++page) {
    // Ids run one ahead of the pages: page 0 asks for id 1, page 1 for id 2.
    int32_t id = page + 1;
    // Null when no pet has this id. Such a page becomes "NoPet", with a faded paw and a fixed
    // name, so each use of `kind` below needs its check.
    const PetKind* kind = PetKinds::ById(id);
    Object& o = kit::Element(panel, kind != nullptr ? kind->name : "NoPet");
    // The lowest 44 of the column stay free for the switch button, which every page shares.
    RectTransform::Of(o).Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(space::kSmall, 44), Vec2(kPetColumn, -space::kTiny));
    Object& picture = kit::Element(o, "Portrait");
    RectTransform::Of(picture).Place(Vec2(0.5f, 1), Vec2(0), Vec2(kPetPortrait));
    if (kind != nullptr) {
      PetPortrait(picture, id);
    } else {
      Image& paw = picture.Add<Image>();
      paw.sprite = IconSet::Get().Of(Icon::Paw);
      paw.color = WithAlpha(kHudText, 0.5f);
      paw.raycastTarget = false;
    }
    Text& name = Line(o, "Name", kind != nullptr ? kind->name : "无宠物", type::kCaption, kHudText, TextAlign::Center);
    name.bold = true;
    name.fontSize = 14;
    RectTransform::Of(name.GetObject()).Stretch(Vec2(0), Vec2(1, 0), Vec2(0), Vec2(0, 36));
    o.SetActive(false);
    // Entered for the page without a pet as well, so the index in Selected is the page number and
    // not an index into PetKinds.
    pets.Selected.emplace_back(&o);
  }
  Button& next = kit::MakeButton(panel, kSwitchLabel, kit::Tone::Secondary);
  RectTransform::Of(next.GetObject())
      .Stretch(Vec2(0), Vec2(0, 0), Vec2(space::kSmall, space::kSmall), Vec2(kPetColumn, space::kSmall + 30));
  next.onClick.AddListener([owner] { owner->SwitchPet(); });
  // The kit's caption is made for larger buttons; this one is only 30 high, so the text is made
  // smaller if there is one.
  if (auto* caption = next.GetObject().GetInChildren<Text>(true)) caption->fontSize = type::kCaption;

  // The right column: the level and bonuses over the food and the feed button.
  Text& level = Line(panel, "Level", " ", kLevelSize, kHudText);
  level.wrap = false;
  // Begins to the right of the pet column and ends 42 above the bottom, over the food row, which
  // is 30 high.
  RectTransform::Of(level.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(kPetColumn + space::kMedium, 42), Vec2(-space::kSmall, -space::kTiny));
  pets.PetPropertyText = &level;

  Object& foodRow = kit::Element(panel, "Food");
  RectTransform::Of(foodRow).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(kPetColumn + space::kMedium, space::kSmall),
                                     Vec2(-space::kSmall, space::kSmall + 30));
  FoodPicture(Picture(foodRow, "FoodIcon", Vec2(0, 0.5f), Vec2(0), Vec2(24)).GetObject());
  Text& food = Line(foodRow, "FoodCount", "", type::kCaption, kHudText);
  food.wrap = false;
  // Keeps 28 free on the left for the icon of 24 and 68 on the right for the feed button of 64, a
  // gap of 4 each.
  RectTransform::Of(food.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(28, 0), Vec2(-68, 0));
  pets.PetFood = &food;
  Button& feed = kit::MakeButton(foodRow, kFeedLabel, kit::Tone::Accent);
  RectTransform::Of(feed.GetObject()).Place(Vec2(1, 0.5f), Vec2(0), Vec2(64, 30));
  if (auto* caption = feed.GetObject().GetInChildren<Text>(true)) caption->fontSize = type::kCaption;
  feed.onClick.AddListener([owner] { owner->FeedButton(0); });
  pets.PetFeedButton = &feed;

  // The note floats up from below the panel towards it.
  Object& area = kit::Element(panel, "NoteArea");
  // Equal lower and upper offsets give an area as wide as the panel and without height, 240 below
  // its bottom edge.
  RectTransform::Of(area).Stretch(Vec2(0), Vec2(1, 0), Vec2(0, -kNoteBelow), Vec2(0, -kNoteBelow));
  Object& note = kit::Element(area, "Note");
  // Counted from that area, a rest height of 100 puts the note 140 below the panel. At twice that
  // height it would be 40 below, and being 40 high it would just touch the panel.
  RectTransform::Of(note).Place(Vec2(0.5f, 0), Vec2(0, kNoteRest), Vec2(kPetPanelSize.x, 40));
  Image& noteBack = note.Add<Image>();
  noteBack.sprite = Theme::Get().RoundedRect(radius::kMedium);
  noteBack.type = ImageType::Sliced;
  noteBack.color = palette::kCoral;
  noteBack.raycastTarget = false;
  Text& noteText = Line(note, "Text", "", type::kCaption, palette::kOnColor, TextAlign::Center);
  noteText.bold = true;
  noteText.wrap = false;
  RectTransform::Of(noteText.GetObject()).Fill();
  note.SetActive(false);
  // FoodText is the backing's Image, while FoodTextText is the Text on it.
  pets.FoodText = &noteBack;
  pets.FoodTextText = &noteText;
  // The same point as in the Place call above; change the two together.
  pets.FoodPos = Vec2(0, kNoteRest);
  return pets;
}

// --- the food clock ---

UIPetFood& BuildPetFoodNote(Object& parent) {
  Object& holder = kit::Element(parent, "PetFoodClock");
  RectTransform::Of(holder).Place(Vec2(0.5f, 1), Vec2(0, kFoodNoteTop), Vec2(kFoodNoteSize.x, 0));
  // The clock sits on the holder, which stays active. On the note it would be switched off along
  // with it by SetActive(false) below.
  auto& clock = holder.Add<UIPetFood>();
  Object& note = kit::Element(holder, "PetFoodNote");
  RectTransform::Of(note).Place(Vec2(0.5f, 0), Vec2(0), kFoodNoteSize);
  Image& back = note.Add<Image>();
  back.sprite = Theme::Get().RoundedRect(radius::kLarge);
  back.type = ImageType::Sliced;
  back.color = UIPetFood::kBacking;
  back.raycastTarget = false;
  Object& icon = kit::Element(note, "Image1");
  RectTransform::Of(icon).Place(Vec2(0, 0.5f), Vec2(12, 0), Vec2(40));
  FoodPicture(icon);
  Text& caption = Line(note, "Image3", kFoodComing, type::kBody, UIPetFood::kCaption, TextAlign::Left);
  caption.bold = true;
  caption.wrap = false;
  // The icon ends at 12 + 40 = 52, so the caption starts 6 after it, and the 60 kept free on the
  // right leave room for the "+1".
  RectTransform::Of(caption.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(58, 0), Vec2(-60, 0));
  Text& plus = Line(note, "Image2", kFoodPlus, type::kLabel, UIPetFood::kWhite, TextAlign::Right);
  plus.bold = true;
  plus.wrap = false;
  RectTransform::Of(plus.GetObject()).Stretch(Vec2(0), Vec2(1), Vec2(0), Vec2(-space::kMedium, 0));
  note.SetActive(false);
  clock.PetFoodText = &note;
  clock.Image1 = &icon;
  // Image2 and Image3 hold the objects of texts, the "+1" and the caption; only Image1 is a
  // picture. The numbers do not follow the order from left to right, which is 1, 3, 2.
  clock.Image2 = &plus.GetObject();
  clock.Image3 = &caption.GetObject();
  // Zero matches the note's own offset from the holder, so the holder's place alone decides where
  // the note appears.
  clock.FoodPos = Vec2(0);
  return clock;
}

}  // namespace borl::content
