#include "content/scenes/match/MatchScene.h"

#include "content/screens/LoadingScreen.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace borl::content {
namespace {

using engine::Object;

// Where the waiting camera hangs over the sea, looking at the island's middle.
constexpr engine::Vec3 kLobbyCameraPosition{0, 220, -900};
constexpr engine::Vec3 kIslandMiddle{0, 20, 0};
// Draws the loading cover over the match's own interface.
constexpr int kCoverSortOrder = 100;

void LocalPlayer(Object& root) {
  root.SetName("LocalPlayer");
  root.SetTag("Local");
  // TODO(PlayerMovement): the local player's body, camera and vitals.
}

void OnlinePlayer(Object& root) {
  root.SetName("OnlinePlayer");
  // TODO(OnlinePlayer): another player's avatar, which follows its packets.
}

void BuildHub() {
  Object& root = Object::Create("GameManager");
  Object& mapGenerator = root.AddChild("MapGenerator");
  // TODO(MapGenerator): the height-map generator and terrain of the island.
  Object& navmesh = root.AddChild("GenerateNavmesh");
  // TODO(GenerateNavmesh): the navigation surface over the island.
  Object& resources = root.AddChild("ResourceGen");
  resources.SetActive(false);
  // TODO(ResourceGenerator): the resource, structure and spawn-zone generators, in their two waves.

  Object& camera = root.AddChild("LobbyCamera");
  camera.transform().SetPosition(kLobbyCameraPosition);
  camera.transform().SetForward(kIslandMiddle - kLobbyCameraPosition);
  camera.Add<engine::Camera>();

  auto& hub = root.Add<GameManager>();
  hub.mapGenerator = mapGenerator;
  hub.generateNavmesh = navmesh;
  hub.resourceGen = resources;
  hub.lobbyCamera = camera;
  hub.localPlayerPrefab = LocalPlayer;
  hub.localPlayerPrefab_TPS = LocalPlayer;
  hub.playerPrefab = OnlinePlayer;
  // TODO(PlayerRagdoll), TODO(Grave), TODO(ZoneController): the ragdoll, grave and versus zone templates.
  // TODO(DayUi), TODO(GameOverUi), TODO(ExtraUI): the match's interface.
  // TODO(Layers): whatIsGround = the mask of the "Ground" layer, once the game names its layers.
}

void BuildLoadingCover() {
  MakeLoadingCover(kCoverSortOrder, true);
}

}  // namespace

void BuildMatchScene() {
  BuildHub();
  BuildLoadingCover();
}

}  // namespace borl::content
