/*
 * Checks how a FrameStream turns reads of any size into whole frames. Append takes the bytes of
 * one read, returns the frames that are now complete without their four-byte length, and keeps an
 * unfinished rest, which Pending counts. A length of zero or less empties the buffer and the
 * stream goes on; a length over 1 MiB breaks it, and Append then returns nothing more.
 */
#include "net/lan/FrameStream.h"

#include <gtest/gtest.h>

namespace borl {
namespace {

using Bytes = Packet::Bytes;

TEST(FrameStream, FramesComeOutWholeHoweverTheReadsCutThem) {
  const Bytes a = {0x05, 0, 0, 0, 1, 2, 3, 4, 5};
  const Bytes b = {0x01, 0, 0, 0, 9};  // one byte long: its prefix must survive a read that ends after it
  Bytes stream = a;
  stream.insert(stream.end(), b.begin(), b.end());

  struct Case {
    const char* what;
    std::vector<size_t> cuts;  // read sizes
  };
  // Each row adds up to 14 bytes: 4 + 5 for the first frame and 4 + 1 for the second.
  const Case cases[] = {
      {"both in one read", {14}},
      {"split over three reads", {3, 4, 7}},
      {"every byte alone", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"prefix of the second ends a read", {13, 1}},
      {"prefix split in two", {11, 3}},
  };
  for (const auto& c : cases) {
    FrameStream s;
    std::vector<Bytes> frames;
    size_t at = 0;
    for (size_t n : c.cuts) {
      for (auto& f : s.Append(std::span<const uint8_t>(stream.data() + at, n))) frames.push_back(f);
      at += n;
    }
    EXPECT_EQ(frames, (std::vector<Bytes>{{1, 2, 3, 4, 5}, {9}})) << c.what;
    EXPECT_EQ(s.Pending(), 0u) << c.what;
    EXPECT_FALSE(s.Broken()) << c.what;
  }
}

TEST(FrameStream, ALengthOfZeroOrLessThrowsAwayWhatIsBufferedAndTheStreamGoesOn) {
  const Bytes lengths[] = {{0, 0, 0, 0}, {0xff, 0xff, 0xff, 0xff}};
  for (const auto& length : lengths) {
    FrameStream s;
    Bytes data = {0x01, 0, 0, 0, 7};
    data.insert(data.end(), length.begin(), length.end());
    // The final 0x02 would begin a new prefix; Pending() at 0 shows that it went too.
    data.insert(data.end(), {0x01, 0, 0, 0, 8, 0x02});  // lost with the bad length
    EXPECT_EQ(s.Append(data), (std::vector<Bytes>{{7}})) << int(length[0]);
    EXPECT_EQ(s.Pending(), 0u) << int(length[0]);
    EXPECT_FALSE(s.Broken()) << int(length[0]);
    EXPECT_EQ(s.Append(Bytes{0x01, 0, 0, 0, 9}), (std::vector<Bytes>{{9}})) << int(length[0]);
  }
}

TEST(FrameStream, ALengthOverAMebibyteBreaksTheStream) {
  // The first is 0x00100001, one byte over the limit. The letters, read as a little-endian length,
  // give 0x20544547, about 542 million.
  const Bytes prefixes[] = {{0x01, 0x00, 0x10, 0x00}, {'G', 'E', 'T', ' '}};
  for (const auto& prefix : prefixes) {
    FrameStream s;
    Bytes data = {0x01, 0, 0, 0, 7};
    data.insert(data.end(), prefix.begin(), prefix.end());
    EXPECT_EQ(s.Append(data), (std::vector<Bytes>{{7}})) << int(prefix[0]);  // what came before is kept
    EXPECT_TRUE(s.Broken()) << int(prefix[0]);
    EXPECT_TRUE(s.Append(Bytes{0x01, 0, 0, 0, 7}).empty()) << int(prefix[0]);
    EXPECT_EQ(s.Pending(), 0u) << int(prefix[0]);
  }
  FrameStream exact;
  Bytes largest = {0x00, 0x00, 0x10, 0x00};  // 1 MiB: still a frame
  exact.Append(largest);
  EXPECT_FALSE(exact.Broken());
  // Only the prefix has arrived, and it stays buffered until its body comes.
  EXPECT_EQ(exact.Pending(), 4u);
}

}  // namespace
}  // namespace borl
