/*
 * Pins the byte layout Packet writes and the rules it reads by. A packet built from an id starts
 * with that id, the Write overloads append fields behind it, and WriteLength puts the byte count
 * in front. Reads move a cursor over a snapshot of the bytes, taken at construction from bytes or
 * by ToArray, so a later write stays unreadable until the next ToArray. A read that finds too few
 * bytes throws.
 */
#include "net/protocol/Packet.h"

#include <gtest/gtest.h>

#include <span>

namespace borl {
namespace {

using Bytes = Packet::Bytes;

// The prefix counts the id and the fields but not itself: no fields give 4, and "abc" gives 4 + 4
// + 3 = 11, which is 0x0b.
Bytes Frame(Packet p) {
  p.WriteLength();
  return p.ToArray();
}

TEST(Packet, EncodesEachTypeAsLittleEndianBytes) {
  struct Case {
    const char* what;
    void (*write)(Packet&);
    Bytes bytes;
  };
  const Case cases[] = {
      {"no fields", [](Packet&) {}, {0x04, 0, 0, 0, 0x07, 0, 0, 0}},
      {"string abc",
       [](Packet& p) { p.Write(std::string("abc")); },
       {0x0b, 0, 0, 0, 0x07, 0, 0, 0, 0x03, 0, 0, 0, 0x61, 0x62, 0x63}},
      {"empty string", [](Packet& p) { p.Write(std::string()); }, {0x08, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0}},
      {"chinese counts bytes",
       [](Packet& p) { p.Write(std::string("玩家")); },
       {0x0e, 0, 0, 0, 0x07, 0, 0, 0, 0x06, 0, 0, 0, 0xe7, 0x8e, 0xa9, 0xe5, 0xae, 0xb6}},
      {"true", [](Packet& p) { p.Write(true); }, {0x05, 0, 0, 0, 0x07, 0, 0, 0, 0x01}},
      {"int -2", [](Packet& p) { p.Write(int32_t{-2}); }, {0x08, 0, 0, 0, 0x07, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}},
      {"float 1.5", [](Packet& p) { p.Write(1.5f); }, {0x08, 0, 0, 0, 0x07, 0, 0, 0, 0x00, 0x00, 0xc0, 0x3f}},
      {"vector", [](Packet& p) { p.Write(glm::vec3(1, 0, -2)); }, {0x10, 0,    0, 0, 0x07, 0, 0, 0, 0, 0,
                                                                   0x80, 0x3f, 0, 0, 0,    0, 0, 0, 0, 0xc0}},
      {"byte", [](Packet& p) { p.Write(uint8_t{0xab}); }, {0x05, 0, 0, 0, 0x07, 0, 0, 0, 0xab}},
      {"raw bytes carry no count",
       [](Packet& p) {
         // The length here is 4 + 3 = 7. Nothing in the packet says how many raw bytes follow, so
         // a reader has to know the size by other means.
         const uint8_t raw[] = {1, 2, 3};
         p.Write(std::span<const uint8_t>(raw));
       },
       {0x07, 0, 0, 0, 0x07, 0, 0, 0, 0x01, 0x02, 0x03}},
      {"short -3", [](Packet& p) { p.Write(int16_t{-3}); }, {0x06, 0, 0, 0, 0x07, 0, 0, 0, 0xfd, 0xff}},
      {"long",
       [](Packet& p) { p.Write(int64_t{0x0102030405060708}); },
       {0x0c, 0, 0, 0, 0x07, 0, 0, 0, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {"rotation x y z w",
       [](Packet& p) { p.Write(glm::quat(1, 0, 2, 0)); },  // w, x, y, z
       {0x14, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x80, 0x3f}},
  };
  for (const auto& c : cases) {
    Packet p(7);
    c.write(p);
    EXPECT_EQ(Frame(std::move(p)), c.bytes) << c.what;
  }
}

TEST(Packet, ReadsBackWhatWasWritten) {
  // Fields carry no type tag, so the reads below must follow the order of the writes exactly.
  Packet out(29);
  out.Write(int32_t{42});
  out.Write(-3.25f);
  out.Write(false);
  out.Write(std::string("你好 world"));
  out.Write(glm::vec3(1, 2, 3));
  out.Write(glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
  out.WriteLength();
  Packet in(out.ToArray());
  // Length() now includes the four-byte prefix, while the prefix leaves itself out; hence the 4.
  EXPECT_EQ(in.ReadInt(), out.Length() - 4);
  EXPECT_EQ(in.ReadInt(), 29);
  EXPECT_EQ(in.ReadInt(), 42);
  EXPECT_EQ(in.ReadFloat(), -3.25f);
  EXPECT_FALSE(in.ReadBool());
  EXPECT_EQ(in.ReadString(), "你好 world");
  EXPECT_EQ(in.ReadVector3(), glm::vec3(1, 2, 3));
  EXPECT_EQ(in.ReadQuaternion(), glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
  EXPECT_EQ(in.UnreadLength(), 0);
}

TEST(Packet, AnyNonZeroByteReadsAsTrue) {
  Packet in(Bytes{0x02});
  EXPECT_TRUE(in.ReadBool());
}

TEST(Packet, ReadFailuresNameTheType) {
  Packet empty(Bytes{});
  try {
    empty.ReadInt();
    FAIL() << "read past the end";
  } catch (const PacketReadError& e) {
    EXPECT_STREQ(e.what(), "Could not read value of type 'int'!");
  }
  Packet twoBytes(Bytes{1, 2});
  EXPECT_THROW(twoBytes.ReadInt(), std::out_of_range);

  // The count 5 and three bytes: the string fails and the count has been consumed.
  Packet shortString(Bytes{5, 0, 0, 0, 'a', 'b', 'c'});
  try {
    shortString.ReadString();
    FAIL() << "short string";
  } catch (const PacketReadError& e) {
    EXPECT_STREQ(e.what(), "Could not read value of type 'string'!");
  }
  EXPECT_EQ(shortString.UnreadLength(), 3);

  // These bytes are the count -1, which must be refused before it is used as a size.
  Packet negative(Bytes{0xff, 0xff, 0xff, 0xff});
  EXPECT_THROW(negative.ReadString(), PacketReadError);
}

TEST(Packet, PeekingAndUnreading) {
  Packet in(Bytes{9, 0, 0, 0, 8, 0, 0, 0});
  // Passing false peeks: the cursor stays, so the second call sees 9 again and all 8 bytes remain
  // unread.
  EXPECT_EQ(in.ReadInt(false), 9);
  EXPECT_EQ(in.ReadInt(false), 9);
  EXPECT_EQ(in.UnreadLength(), 8);
  EXPECT_EQ(in.ReadInt(), 9);
  // After one consumed int this makes the same int readable again.
  in.Reset(false);
  EXPECT_EQ(in.ReadInt(), 9);
  EXPECT_EQ(in.ReadInt(), 8);
}

TEST(Packet, InsertIntPutsTheSlotInFront) {
  Packet p(3);
  p.WriteLength();
  // The length was written first, so it stays 4 and does not count the inserted 5.
  p.InsertInt(5);
  EXPECT_EQ(p.ToArray(), (Bytes{5, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(Packet, BytesWrittenAfterTheSnapshotAreNotYetReadable) {
  Packet p(Bytes{1, 0, 0, 0});
  p.Write(int32_t{2});
  EXPECT_EQ(p.ReadInt(), 1);
  EXPECT_THROW(p.ReadInt(), std::out_of_range);  // counted by the bound test, not in the snapshot
  // Called only to renew the snapshot. The cursor survives it, and the failed read did not move
  // it, so the next int is 2 and not 1.
  p.ToArray();
  EXPECT_EQ(p.ReadInt(), 2);
}

TEST(Packet, DisposeEmptiesOnce) {
  Packet p(4);
  p.Dispose();
  EXPECT_TRUE(p.Disposed());
  EXPECT_EQ(p.Length(), 0);
  // A second Dispose must do no harm.
  p.Dispose();
  EXPECT_EQ(p.Length(), 0);
}

}  // namespace
}  // namespace borl
