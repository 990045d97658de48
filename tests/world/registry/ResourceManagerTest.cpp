// The world-object registry: its counters, registration, removal of builds, resources and interactables, and
// the authored objects that register themselves when they start.
#include "world/registry/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>

#include "items/Interactable.h"
#include "support/EngineTest.h"
#include "world/registry/AddToResources.h"
#include "world/registry/SharedId.h"

namespace borl {
namespace {

// Drives one registry per test, and checks it by reading its list and builds maps and the static
// counters. SetUp adds the component to a new object, and the tests then feed it directly through
// AddObject, AddBuild and AddResources, or indirectly by letting AddToResources start during a
// Step. Where a test asks whether an object was destroyed, it holds a Ref, runs a Step and then
// looks at the Ref, so the check does not depend on destruction being immediate.
class ResourceManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both counters are static and outlive a registry. They must be nonzero before the component
    // is added below, or the tests that expect ids from 0 would pass even if nothing reset them.
    ResourceManager::globalId = 57;  // what an earlier match left behind
    ResourceManager::generatorSeedOffset = 9;
    registry = &engine::Object::Create("Resources").Add<ResourceManager>();
  }

  engine::Object& Resource(const std::string& name, int32_t id) {
    auto& object = engine::Object::Create(name);
    object.Add<SharedId>().SetId(id);
    return object;
  }

  ResourceManager* registry = nullptr;
};

// RemoveObject counts its calls and leaves the object alone, so a test can tell a delegated
// removal from a destruction by the registry.
class CountingInteractable : public engine::Component, public Interactable {
 public:
  int removed = 0;
  void Interact() override {}
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t) override {}
  void RemoveObject() override { ++removed; }
  std::string GetName() override { return "grave"; }
  bool IsStarted() override { return false; }
};

TEST_F(ResourceManagerTest, AFreshMatchCountsIdsAndOffsetsFromZeroEachOnItsOwn) {
  EXPECT_EQ(ResourceManager::GetNextId(), 0);
  EXPECT_EQ(ResourceManager::GetNextId(), 1);
  // Two ids are gone by now, so a counter shared with the ids would give 2 here instead of 0.
  EXPECT_EQ(ResourceManager::GetNextGenOffset(), 0);
  EXPECT_EQ(ResourceManager::GetNextId(), 2);
  EXPECT_EQ(ResourceManager::GetNextGenOffset(), 1);
  EXPECT_EQ(ResourceManager::Instance.TryGet(), registry);
}

TEST_F(ResourceManagerTest, ASecondObjectUnderOneKeyIsRefusedOnceAndTheFirstStays) {
  auto& first = Resource("first", 4);
  auto& second = Resource("second", 4);
  registry->AddObject(4, first);
  registry->AddObject(4, second);
  ASSERT_EQ(registry->list.size(), 1u);
  EXPECT_EQ(registry->list.at(4).TryGet(), &first);
  // Counting the exact line catches both a silent refusal and a warning written twice.
  int messages = 0;
  for (const auto& line : LogLines()) {
    if (line == "Tried to add same key twice to resource manager, returning...") ++messages;
  }
  EXPECT_EQ(messages, 1);
}

TEST_F(ResourceManagerTest, ResourcesRegisterUnderTheIdOfTheirSharedObjectInListOrder) {
  auto& tree = engine::Object::Create("tree");
  // The id sits on a child of an inactive object, so the lookup has to search below the root and
  // include hidden objects. What gets registered is still the root, not the trunk.
  tree.AddChild("Trunk").Add<SharedId>().SetId(12);
  tree.SetActive(false);  // generated objects wait hidden for the culler
  auto& rock = Resource("rock", 3);
  auto& bare = engine::Object::Create("no id");
  // The object without an id comes before the rock in the same inner list, which shows that it is
  // skipped without ending the pass.
  registry->AddResources({{engine::Ref<engine::Object>(tree)}, {bare, rock}});
  ASSERT_EQ(registry->list.size(), 2u);
  EXPECT_EQ(registry->list.at(12).TryGet(), &tree);
  EXPECT_EQ(registry->list.at(3).TryGet(), &rock);
}

TEST_F(ResourceManagerTest, RemovingABuildClearsBothMapsAndDestroysIt) {
  auto& wall = Resource("wall", 20001);
  registry->AddObject(20001, wall);
  registry->AddBuild(20001, wall);
  engine::Ref<engine::Object> ref(wall);
  registry->RemoveItem(20001, false);
  EXPECT_TRUE(registry->list.empty());
  EXPECT_TRUE(registry->builds.empty());
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(ResourceManagerTest, RemovingATreeDestroysItAndASecondRemovalDoesNothing) {
  auto& tree = Resource("tree", 7);
  auto& other = Resource("other", 8);
  registry->AddObject(7, tree);
  registry->AddObject(8, other);
  engine::Ref<engine::Object> ref(tree);
  registry->RemoveItem(7, false);
  // Key 7 is already gone and 99 was never added. Both calls must return quietly and leave entry 8
  // in place.
  registry->RemoveItem(7, false);
  registry->RemoveItem(99, true);
  Step();
  EXPECT_FALSE(ref);
  ASSERT_EQ(registry->list.size(), 1u);
  EXPECT_TRUE(registry->list.at(8));
}

TEST_F(ResourceManagerTest, AnInteractableIsRemovedByItsOwnRemovalNotDestroyed) {
  auto& grave = Resource("grave", 30);
  auto& interact = grave.AddChild("Interact").Add<CountingInteractable>();
  registry->AddObject(30, grave);
  EXPECT_TRUE(registry->RemoveInteractItem(30));
  // The first call erased the entry, so the same key now reports false, just like 31, which was
  // never registered.
  EXPECT_FALSE(registry->RemoveInteractItem(30));
  EXPECT_FALSE(registry->RemoveInteractItem(31));
  Step();
  // This plain reference is still valid after the Step because the registry leaves the grave
  // itself standing.
  EXPECT_EQ(interact.removed, 1);
  EXPECT_TRUE(registry->list.empty());
}

TEST_F(ResourceManagerTest, AnAuthoredObjectTakesTheNextIdWhenItStartsAndStandsAtTheTop) {
  ResourceManager::GetNextId();  // 0 went to something placed before
  auto& camp = engine::Object::Create("Camp");
  auto& chest = camp.AddChild("Chief chest");
  auto& shared = chest.Add<SharedId>();
  chest.Add<AddToResources>();
  Step();
  EXPECT_EQ(shared.GetId(), 1);
  ASSERT_TRUE(registry->list.contains(1));
  EXPECT_EQ(registry->list.at(1).TryGet(), &chest);
  EXPECT_EQ(chest.Parent(), nullptr);
  EXPECT_EQ(chest.Get<AddToResources>(), nullptr);
  EXPECT_EQ(ResourceManager::GetNextId(), 2);
}

TEST_F(ResourceManagerTest, AnAuthoredObjectWithoutAnIdHolderSpendsItsIdAndJoinsNothing) {
  auto& bare = engine::Object::Create("bare");
  bare.Add<AddToResources>();
  Step();
  EXPECT_TRUE(registry->list.empty());
  // Id 0 was taken before the missing SharedId was noticed, so the next one is 1.
  EXPECT_EQ(ResourceManager::GetNextId(), 1);
}

}  // namespace
}  // namespace borl
