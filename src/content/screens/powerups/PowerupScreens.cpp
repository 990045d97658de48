/*
 * Builds the powerup row of the HUD and hands other classes the functions that make its parts.
 * BuildPowerupHud sets up the grid once and stores MakePowerupEntry in PowerupUI and MakeBurst in
 * the inventory, as functions rather than as finished objects. Both take an empty object and fill
 * it in, so they keep no state between calls.
 */
#include "content/screens/powerups/PowerupScreens.h"

#include "content/screens/ScreenKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/powerups/PowerupInventory.h"
#include "items/powerups/PowerupUI.h"
#include "presentation/effects/DestroyObject.h"
#include "presentation/effects/RandomSfx.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

// On the right under the day and coins, clear of the timed items down the left: up to seven a row, from the right.
constexpr float kRowTop = -96;
constexpr float kRowRight = -20;
constexpr float kEntry = 44;
constexpr float kEntryGap = 6;
constexpr int kPerRow = 7;
// Seven entries and the six gaps between them: 7 * 44 + 6 * 6 = 344. An eighth entry no longer
// fits and starts the next row.
constexpr float kRowWidth = kPerRow * kEntry + (kPerRow - 1) * kEntryGap;
constexpr float kNumberHeight = 24;
constexpr float kIconInset = 3;
constexpr glm::vec4 kEntryFace(0.05f, 0.07f, 0.11f, 0.55f);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);

// Both names are checked with HasSound before use, so a missing sound leaves its field as it was.
constexpr const char* kPickupSound = "pickup";
constexpr const char* kGoodSound = "task_complete";
constexpr int kBurstCount = 40;
constexpr float kBurstLife = 1.2f;

// Fills `root` with a burst that plays once: the rate is zero, so all 40 particles come from the
// single burst at time 0.
void MakeBurst(Object& root) {
  root.SetName("PowerupFx");
  auto& particles = root.Add<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = kBurstLife;
  particles.rateOverTime = 0;
  particles.bursts = {{0, kBurstCount}};
  particles.startLifetime = {0.6f, kBurstLife};
  particles.startSpeed = {2, 6};
  particles.startSize = {0.15f, 0.35f};
  particles.gravity = -0.2f;
  particles.drag = 1.5f;
  particles.shape.type = engine::EmitShape::Sphere;
  particles.shape.radius = 0.4f;
  particles.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  particles.sizeOverLife = engine::render::Curve(1.0f, 0.2f);
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.minDistance = 4;
  audio.maxDistance = 60;
  auto& sfx = root.Add<RandomSfx>();
  // The pickup chooses the chime before it rings.
  sfx.playOnAwake = false;
  sfx.source = audio;
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound(kPickupSound)) sfx.sounds = sounds.Variants(kPickupSound);
  // The longest particle lives 1.2, so a time of 1.2 + 1 = 2.2 lets the burst fade out before the
  // object goes.
  root.Add<DestroyObject>().time = kBurstLife + 1;
}

}  // namespace

// The icon takes its name from PowerupUI's own constant, so a rename there carries over to the
// entries made here.
void MakePowerupEntry(Object& o) {
  o.SetName("PowerupEntry");
  RectTransform::Of(o).sizeDelta = Vec2(kEntry);
  // The face takes the pointer for the tooltip; icon and number lie over it.
  Image& face = o.Add<Image>();
  face.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  face.type = engine::ui::ImageType::Sliced;
  face.color = kEntryFace;
  Object& iconObject = kit::Element(o, PowerupUI::kIconName);
  // The inset counts on both sides: 44 - 2 * 3 = 38 for the icon.
  RectTransform::Of(iconObject).Place(Vec2(0.5f), Vec2(0), Vec2(kEntry - 2 * kIconInset));
  Image& icon = iconObject.Add<Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  Text& number = kit::Label(o, "0", type::kCaption, kLight, TextAlign::BottomRight);
  number.bold = true;
  auto& numberRect = RectTransform::Of(number.GetObject());
  numberRect.Place(Vec2(1, 0), Vec2(-2, 0), Vec2(kEntry, kNumberHeight));
  // With the pivot in the bottom right corner, the offset of -2 sets the number's right edge just
  // inside the entry's.
  numberRect.pivot = Vec2(1, 0);
  o.Add<PowerupInfo>();
}

void BuildPowerupHud(Object& hud, PowerupInventory& inventory) {
  Object& row = kit::Element(hud, "PowerupRow");
  auto& rect = RectTransform::Of(row);
  // Room for three rows: 3 * 44 + 2 * 6 = 144. The pivot at the top right keeps that corner fixed
  // at the offset, with the row reaching left and down from it.
  rect.Place(Vec2(1, 1), Vec2(kRowRight, kRowTop), Vec2(kRowWidth, 3 * kEntry + 2 * kEntryGap));
  rect.pivot = Vec2(1, 1);
  auto& grid = row.Add<engine::ui::GridLayout>();
  grid.childAlignment = TextAlign::TopRight;
  grid.cellSize = Vec2(kEntry);
  grid.cellSpacing = Vec2(kEntryGap);
  row.Add<PowerupUI>().uiPrefab = MakePowerupEntry;

  inventory.powerupFx = MakeBurst;
  auto& sounds = engine::SoundLibrary::Get();
  if (sounds.HasSound(kGoodSound)) inventory.goodPowerupSfx = sounds.Sound(kGoodSound);
}

}  // namespace borl::content
