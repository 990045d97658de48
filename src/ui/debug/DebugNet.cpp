/*
 * Once a second the traffic counters are sampled into fields, and on each frame while the overlay
 * is shown those fields and the current match state are turned into text and drawn. BandWidth runs
 * on a repeating timer started in OnStart, whether or not the overlay is visible. OnUpdate smooths
 * the frame time, asks Text for one newline-separated string, then splits it again to place each
 * line. The two agree on a format: every line ends in a newline, and the size tag begins the first
 * small line.
 */
#include "ui/debug/DebugNet.h"

#include <malloc.h>

#include <fmt/format.h>
#include <tuple>

#include "combat/mobs/MobManager.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/SystemInfo.h"
#include "engine/ui/DebugGui.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/client/NetStatus.h"
#include "player/movement/PlayerMovement.h"
#include "world/registry/ResourceManager.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

// The sampled totals are labelled as per-second figures without any division, so this has to stay
// at 1 for the labels to hold.
constexpr float kSampleEvery = 1;  // seconds
constexpr float kSmoothing = 0.1f;
constexpr int32_t kOkayPing = 60;
constexpr int32_t kBadPing = 100;
// Where the overlay's first line sits: window pixels from the top left.
constexpr float kMargin = 12;
constexpr float kLineGap = 4;
constexpr float kSmallLines = 0.7f;
constexpr float kPlateWidth = 460;
constexpr engine::ui::Color kPlate{0, 0, 0, 0.8f};
// Only a marker for OnUpdate, which strips it and scales by kSmallLines, so a change to one needs
// the same change to the other.
constexpr const char* kSmallTag = "<size=70%>";

const char* Bool(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void DebugNet::OnCreate() {
  Instance = this;
}

void DebugNet::OnStart() {
  InvokeRepeating(&DebugNet::BandWidth, kSampleEvery, kSampleEvery);
}

void DebugNet::OnDestroy(engine::DestroyReason) {
  // A newer overlay may already have taken Instance, and its registration must survive the end of
  // this one.
  if (Instance.TryGet() == this) Instance.Reset();
}

void DebugNet::ToggleConsole() {
  if (auto* overlay = Instance.TryGet()) overlay->shown = !overlay->shown;
}

void DebugNet::BandWidth() {
  byteUp = static_cast<float>(ClientSend::bytesSent);
  // Reading and zeroing in one exchange loses nothing that is counted between the two.
  byteDown = static_cast<float>(LocalClient::byteDown.exchange(0));
  pSent = static_cast<float>(ClientSend::packetsSent);
  pReceived = static_cast<float>(LocalClient::packetsReceived.exchange(0));
  ClientSend::bytesSent = 0;
  ClientSend::packetsSent = 0;
}

const char* DebugNet::PingColour(int32_t ms) {
  if (ms < kOkayPing) return "green";
  if (ms < kBadPing) return "yellow";
  return "red";
}

std::string DebugNet::Text() const {
  std::string text;
  auto line = [&text](const std::string& l) { text += l + "\n"; };
  // Zero until the first timed frame, hence the guard on the division. A value of 0.02 reads "20.0
  // ms (50 fps)".
  if (fpsOn && deltaTime > 0) line(fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, 1 / deltaTime));
  if (speedOn) {
    float speed = 0;
    if (auto* movement = PlayerMovement::Instance.TryGet()) {
      glm::vec3 v = movement->GetVelocity();
      // Horizontal speed only: falling or jumping straight up reads as 0.
      speed = glm::length(glm::vec2(v.x, v.z));
    }
    line(fmt::format("m/s: {:.1f}", speed));
  }
  if (pingOn) {
    int32_t ping = NetStatus::GetPing();
    line(fmt::format("<color=\"{}\">ping: {}ms <color=\"black\">", PingColour(ping), ping));
  }
  if (bandwidthOn) {
    line(fmt::format("byte up/s:    {}", byteUp));
    line(fmt::format("byte down/s : {}", byteDown));
    line(fmt::format("packet up/s : {}", pSent));
    line(fmt::format("packet down/s : {}", pReceived));
  }
  // Added without a newline, so that it becomes the start of the next line, where OnUpdate looks
  // for it.
  text += kSmallTag;
  auto& runtime = engine::Runtime::Current();
  size_t active = 0;
  const size_t total = runtime.RootCount();
  for (size_t i = 0; i < total; ++i) {
    if (runtime.RootAt(i).ActiveSelf()) ++active;
  }
  line(fmt::format("gos active: {} | gos total {}", active, total));
  line(fmt::format("server ip:    {}", LocalClient::ip));
  auto* resources = ResourceManager::Instance.TryGet();
  line(fmt::format("resources hashmap size: {}", resources != nullptr ? resources->list.size() : 0));
  auto* mobs = MobManager::Instance.TryGet();
  line(fmt::format("active mobs: {}", mobs != nullptr ? mobs->mobs.size() : 0));
  line(fmt::format("active mobs: {} /  / {}", mobs != nullptr ? mobs->GetActiveEnemies() : 0,
                   GameLoop::CurrentMobCap()));
  auto* hub = GameManager::instance.TryGet();
  line(fmt::format("hp multiplier: {}", hub != nullptr ? hub->MobHpMultiplier() : 0.0f));
  line(fmt::format("damage multiplier: {}", hub != nullptr ? hub->MobDamageMultiplier() : 0.0f));
  // The shifts by 20 turn bytes into mebibytes; the second figure adds memory-mapped blocks to the
  // main heap.
  const struct mallinfo2 heap = mallinfo2();
  line(fmt::format("ramTotal: {}mb | {}mb / {}mb", heap.uordblks >> 20, (heap.arena + heap.hblkhd) >> 20,
                   engine::SystemInfo::MemoryMegabytes()));
  // No desktop platform client ships with the game, so the host has no friend-list name.
  line(fmt::format("Server host: {} ()", LocalClient::serverHost));
  line(fmt::format("My server id: {}", LocalClient::myId));
  line(fmt::format("Am server owner: {}", Bool(LocalClient::serverOwner)));
  auto* zones = MobZoneManager::Instance.TryGet();
  line(fmt::format("Amount of mob zones: {}", zones != nullptr ? zones->zones.size() : 0));
  line(fmt::format("Only rock: {}", Bool(hub != nullptr && hub->onlyRock)));
  line(fmt::format("Damage taken by any players: {}", Bool(hub != nullptr && hub->damageTaken)));
  line(fmt::format("Any powerups picked up by any players: {}", Bool(hub != nullptr && hub->powerupsPickedup)));
  return text;
}

void DebugNet::OnUpdate() {
  if (!shown || !(fpsOn || speedOn || pingOn || bandwidthOn)) return;
  float frame = engine::Time::UnscaledDeltaTime();
  // Moves a tenth of the way to the new frame time: from 0, steady 0.02 s frames give 0.002, then
  // 0.0038. It stands still while the overlay is hidden and resumes from the old value.
  if (frame > 0) deltaTime += (frame - deltaTime) * kSmoothing;
  // The lines are drawn one by one from the top left, the ones after the size tag smaller; the plate behind
  // them keeps them readable on any ground.
  const std::string all = Text();
  const float top = engine::Input::Get().ScreenSize().y - kMargin;
  float y = top;
  float size = engine::ui::DebugGui::kTextSize;
  // Lines are collected before drawing because the plate goes underneath them and its height
  // depends on the last line's y.
  std::vector<std::tuple<float, float, std::string>> placed;
  size_t start = 0;
  for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string l = all.substr(start, end - start);
    if (l.starts_with(kSmallTag)) {
      // The reduced size stays in force for all the lines that follow.
      size *= kSmallLines;
      l.erase(0, std::string_view(kSmallTag).size());
    }
    y -= size + kLineGap;
    placed.emplace_back(y, size, std::move(l));
  }
  auto& gui = engine::ui::DebugGui::Get();
  // y grows upwards here; the two extra margins carry the plate from below the last line to the
  // window's top edge.
  gui.Box(engine::ui::Rect{{0, y - kMargin}, {kPlateWidth, top - y + 2 * kMargin}}, kPlate);
  for (const auto& [lineY, lineSize, l] : placed) gui.Label({kMargin, lineY}, l, engine::ui::Color(1.0f), lineSize);
}

}  // namespace borl
