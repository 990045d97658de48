// Writes to a transform: one that leaves the pose as it was is no change (the stamp stays, and what mirrors the
// pose has nothing to bring up to date); any other, even of a sign of zero, is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl::test {
namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

// Adds nothing of its own to EngineTest; it gives these tests their own suite name.
class TransformWriteTest : public EngineTest {};

// One write to try, with `changes` saying whether the stamp must move; the label names the case
// when the check fails.
struct WriteCase {
  std::string label;
  std::function<void(Transform&)> write;
  bool changes;
};

TEST_F(TransformWriteTest, OnlyAWriteThatChangesThePoseGrowsTheStamp) {
  // The cases capture these values by reference and the loop sets the same ones as the starting
  // pose, so a "same" write repeats them exactly. Doubling the quaternion alters its four
  // components but not the rotation it stands for, so that write must leave the stamp alone too.
  const Vec3 position(1, 2, 3);
  const Quat rotation = engine::Euler(0, 30, 0);
  const Vec3 scale(2);
  const WriteCase cases[] = {
      {"the same position", [&](Transform& t) { t.SetLocalPosition(position); }, false},
      {"the same rotation", [&](Transform& t) { t.SetLocalRotation(rotation); }, false},
      {"the same rotation, unnormalised", [&](Transform& t) { t.SetLocalRotation(rotation * 2.0f); }, false},
      {"the same scale", [&](Transform& t) { t.SetLocalScale(scale); }, false},
      {"the same pose at once", [&](Transform& t) { t.SetLocal(position, rotation); }, false},
      {"another position", [&](Transform& t) { t.SetLocalPosition(position + Vec3(0, 0, 1e-4f)); }, true},
      {"another rotation", [&](Transform& t) { t.SetLocalRotation(engine::Euler(0, 31, 0)); }, true},
      {"another scale", [&](Transform& t) { t.SetLocalScale(Vec3(2, 2, 2.5f)); }, true},
      {"another pose at once", [&](Transform& t) { t.SetLocal(position, engine::Euler(0, 31, 0)); }, true},
  };
  for (const WriteCase& c : cases) {
    // The offset parent makes the child's world position (6, 2, 3) while its local one stays (1,
    // 2, 3), so a write compared with the world pose by mistake would show.
    engine::Object& parent = engine::Object::Create("Parent");
    parent.transform().SetLocalPosition(Vec3(5, 0, 0));
    Transform& t = parent.AddChild("Child").transform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    // Read after the three setup writes, so that the case's own write alone can account for a
    // difference.
    uint64_t before = t.Stamp();
    c.write(t);
    EXPECT_EQ(t.Stamp() != before, c.changes) << c.label;
    parent.DestroyImmediate();
  }
}

TEST_F(TransformWriteTest, ASignOfZeroIsAChange) {
  Transform& t = engine::Object::Create("Thing").transform();
  uint64_t before = t.Stamp();
  // -0.0f == 0.0f holds in floating point, so a plain comparison of values would take this write
  // for no change.
  t.SetLocalPosition(Vec3(-0.0f, 0, 0));
  EXPECT_NE(t.Stamp(), before) << "-0 differs from 0 in its bits, and the pose keeps what was written";
  // The sign bit is asked for directly, since comparing with 0 would pass for either sign.
  EXPECT_TRUE(std::signbit(t.LocalPosition().x));
}

}  // namespace
}  // namespace borl::test
