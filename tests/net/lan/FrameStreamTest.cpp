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

TEST(FrameStream, ALengthNoFrameCanHaveBreaksTheStream) {
  struct Case {
    const char* what;
    Bytes prefix;
  };
  const Case cases[] = {
      {"zero", {0, 0, 0, 0}},
      {"negative", {0xff, 0xff, 0xff, 0xff}},
      {"over a mebibyte", {0x01, 0x00, 0x10, 0x00}},
      {"text", {'G', 'E', 'T', ' '}},
  };
  for (const auto& c : cases) {
    FrameStream s;
    Bytes data = {0x01, 0, 0, 0, 7};
    data.insert(data.end(), c.prefix.begin(), c.prefix.end());
    EXPECT_EQ(s.Append(data), (std::vector<Bytes>{{7}})) << c.what;  // what came before is kept
    EXPECT_TRUE(s.Broken()) << c.what;
    EXPECT_TRUE(s.Append(Bytes{0x01, 0, 0, 0, 7}).empty()) << c.what;
    EXPECT_EQ(s.Pending(), 0u) << c.what;
  }
  FrameStream exact;
  Bytes largest = {0x00, 0x00, 0x10, 0x00};  // 1 MiB: still a frame
  exact.Append(largest);
  EXPECT_FALSE(exact.Broken());
}

}  // namespace
}  // namespace borl
