// The pets that follow players: a pending equip request taken over once, the local player's pet made beside
// it and announced a frame later, a pet taken off announced too, remote avatars never announcing, the pet
// running to catch up and jumping back when left far behind, and the lobby stand's pet picture.
#include <gtest/gtest.h>

#include "content/pets/PetTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/WorldOverlay.h"
#include "net/NetTest.h"
#include "ui/pets/LobbyPet.h"
#include "ui/pets/PetFollow.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/PetManager.h"

namespace borl {
namespace {

constexpr uint64_t kMe = 7;
constexpr uint64_t kHost = 11;
constexpr int32_t kSwitchPet = static_cast<int32_t>(PacketId::PlayerPetSwitch);

class PetFollowTest : public test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({kMe, kHost});
    LocalClient::serverHost = kHost;
  }

  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }

  /// A player body at `at` whose name the store knows, with its pet follower.
  PetFollow& Body(bool local, glm::vec3 at = glm::vec3(10, 2, 10)) {
    Store().SetString("Avatar", "Ada");
    engine::Object& body = engine::Object::Create("Avatar");
    body.transform().SetPosition(at);
    auto& follow = body.Add<PetFollow>();
    follow.IsMainPlayer = local;
    return follow;
  }

  /// The pet ids sent in client packets 104 since the last call.
  std::vector<int32_t> Announced() {
    std::vector<int32_t> ids;
    for (const auto& r : relayed) {
      Packet p(r.info);
      p.ReadInt();  // length
      if (p.ReadInt() == kSwitchPet) ids.push_back(p.ReadInt());
    }
    relayed.clear();
    return ids;
  }
};

TEST_F(PetFollowTest, APendingEquipRequestIsTakenOverOnce) {
  Store().SetInt(PetKinds::kRequestKey, 3);
  content::BuildPetManager();
  EXPECT_EQ(Store().GetInt(PetKinds::kSelectedKey), PetKinds::kGuardian);
  EXPECT_EQ(Store().GetInt(PetKinds::kRequestKey), PetKinds::kRequestTaken);
  Store().SetInt(PetKinds::kSelectedKey, PetKinds::kWolf);
  Body(true);
  Step();
  EXPECT_EQ(Store().GetInt(PetKinds::kSelectedKey), PetKinds::kWolf);
}

TEST_F(PetFollowTest, TheLocalPetComesBesideThePlayerAndIsAnnouncedAFrameLater) {
  content::BuildPetManager();
  Store().SetInt(PetKinds::kSelectedKey, PetKinds::kWolf);
  PetFollow& follow = Body(true);
  Step();  // the start
  ASSERT_TRUE(follow.PetInstance);
  EXPECT_EQ(follow.PetInstance->transform().Position(), glm::vec3(8, 2, 10));
  ASSERT_TRUE(follow.PetName);
  EXPECT_EQ(follow.PetName->text, "<color=#00FF00>Ada的宠物</color>");
  EXPECT_FLOAT_EQ(follow.speed, 2.5f);
  EXPECT_TRUE(Announced().empty());
  Step();
  EXPECT_EQ(Announced(), std::vector<int32_t>{PetKinds::kWolf});

  // Switching at once tells the others at once; taking the pet off tells them too.
  follow.SwitchPet(PetKinds::kDave);
  EXPECT_EQ(Announced(), std::vector<int32_t>{PetKinds::kDave});
  follow.SwitchPet(PetKinds::kNoPet);
  Step();
  EXPECT_FALSE(follow.PetInstance);
  EXPECT_EQ(runtime().Find("Pet"), nullptr);
  EXPECT_EQ(Announced(), std::vector<int32_t>{PetKinds::kNoPet});
  // Without a pet following, there is nothing to take off.
  follow.SwitchPet(PetKinds::kNoPet);
  EXPECT_TRUE(Announced().empty());
}

TEST_F(PetFollowTest, WithoutAPetOrAsARemoteAvatarNothingIsSent) {
  content::BuildPetManager();
  struct Case {
    bool local;
    int32_t stored;
    int32_t switched;
    bool pet;
  };
  const Case cases[] = {
      {true, PetKinds::kNoPet, PetKinds::kNoPet, false},
      {true, PetKinds::kNeverChosen, 6, false},  // an id without a pet
      {false, PetKinds::kNeverChosen, PetKinds::kWyvern, true},
  };
  for (const Case& c : cases) {
    Store().SetInt(PetKinds::kSelectedKey, c.stored);
    PetFollow& follow = Body(c.local);
    Step(2);
    follow.SwitchPet(c.switched);
    Step(2);
    EXPECT_EQ(static_cast<bool>(follow.PetInstance), c.pet) << c.switched;
    EXPECT_TRUE(Announced().empty()) << c.switched;
    if (!c.local && follow.PetInstance) {
      EXPECT_EQ(follow.PetName->text, "<color=#FFFF00>Ada的宠物</color>");
    }
    follow.GetObject().DestroyImmediate();
  }
}

TEST_F(PetFollowTest, ThePetRunsToCatchUpAndJumpsBackFromAfar) {
  content::BuildPetManager();
  Store().SetInt(PetKinds::kSelectedKey, PetKinds::kWolf);
  PetFollow& follow = Body(true, glm::vec3(0, 2, 0));
  Step();
  engine::Object& pet = *follow.PetInstance;
  auto gap = [&] { return glm::distance(pet.transform().Position(), follow.transform().Position()); };

  pet.transform().SetPosition(glm::vec3(0, 2, -6));
  Step();
  EXPECT_LT(gap(), 6.0f);
  EXPECT_TRUE(follow.anim->GetBool("Run"));
  int frames = 0;
  while (follow.anim->GetBool("Run") && frames++ < 600) Step();
  EXPECT_LT(gap(), PetFollow::kCatchUpDistance);
  EXPECT_GT(gap(), PetFollow::kCatchUpDistance - 0.2f);  // it stopped in the frame it came within reach
  float resting = gap();
  Step(30);
  EXPECT_FLOAT_EQ(gap(), resting);

  pet.transform().SetPosition(glm::vec3(150, 2, 0));
  Step();
  EXPECT_EQ(pet.transform().Position(), follow.transform().Position());
  EXPECT_FALSE(follow.anim->GetBool("Run"));
}

TEST_F(PetFollowTest, TheLobbyStandShowsThePetAndIgnoresUnknownIds) {
  engine::Object& stand = engine::Object::Create("Stand");
  auto& pet = stand.Add<LobbyPet>();
  for (int i = 0; i < PetKinds::kDisplayEntries; ++i) pet.PetList.emplace_back(&stand.AddChild(std::to_string(i)));
  auto shown = [&] {
    int which = -1;
    for (int i = 0; i < PetKinds::kDisplayEntries; ++i) {
      if (pet.PetList[static_cast<size_t>(i)]->ActiveSelf()) which = i;
    }
    return which;
  };
  struct Case {
    int32_t id;
    int entry;  // -1: none
  };
  const Case cases[] = {{5, 4}, {2, 1}, {1, 0}, {6, 0}, {-3, 0}, {0, -1}, {99, -1}};
  for (const Case& c : cases) {
    pet.SetPet(c.id);
    EXPECT_EQ(shown(), c.entry) << c.id;
  }
}

}  // namespace
}  // namespace borl
