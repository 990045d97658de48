#include "content/screens/DayBanner.h"

#include "content/screens/ScreenKit.h"
#include "core/match/DayUi.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/ui/Canvas.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr const char* kSound = "new_day";
// The band's place: centred a little above the middle of the screen, as wide as a long phone is.
constexpr Vec2 kBandAnchor{0.5f, 0.68f};
constexpr Vec2 kBandSize{760, 150};
constexpr float kBandBlur = 60;
constexpr float kDayTextSize = 72;
constexpr Color kDayColour = Rgb(0xFFE7B0);
constexpr Color kBand = Color(0.03f, 0.05f, 0.09f, 0.55f);

}  // namespace

DayUi& BuildDayBanner(Object& parent) {
  Object& banner = kit::Element(parent, "Day Banner");
  RectTransform::Of(banner).Place(kBandAnchor, Vec2(0), kBandSize);

  // A soft-edged band that keeps the letters readable over a bright sky or a dark sea.
  Object& band = kit::Element(banner, "Band");
  RectTransform::Of(band).Fill();
  Image& glow = band.Add<Image>();
  glow.sprite = Theme::Get().Shadow(radius::kLarge, kBandBlur);
  glow.type = ImageType::Sliced;
  glow.color = kBand;
  glow.raycastTarget = false;

  Text& day = kit::Label(banner, DayUi::DayText(0), kDayTextSize, kDayColour, TextAlign::Center);
  day.GetObject().SetName("Day");
  day.bold = true;
  day.wrap = false;
  RectTransform::Of(day.GetObject()).Fill();

  auto& ui = parent.Add<DayUi>();
  ui.dayText = day;
  ui.defaultScale = day.transform().LocalScale();
  ui.banner = banner;
  ui.backdrop = glow;
  auto& sfx = banner.Add<engine::AudioSource>();
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound(kSound)) sfx.clip = sounds.Sound(kSound);
  ui.sfx = sfx;
  banner.SetActive(false);
  return ui;
}

DayUi& MakeDayBannerCanvas(int sortOrder) {
  Object& root = Object::Create("DayCanvas");
  root.Add<Canvas>().sortOrder = sortOrder;
  return BuildDayBanner(root);
}

}  // namespace borl::content
