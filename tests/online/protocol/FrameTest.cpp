// Frames of the online protocol against bytes worked out by hand from the wire format: the little-endian length
// and opcode, proto3 field order and defaults, varints of negative numbers and of the high field numbers, packed
// lists, fixed-width floats; the size limit; and the reader's cutting of a stream that arrives in pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"

namespace borl {
namespace {

using Bytes = std::vector<uint8_t>;

// Turns protobuf messages into frames with Frame::Append, compares the bytes, and runs framed
// bytes back through FrameReader until it has no more frames. A frame is two little-endian length
// bytes, two opcode bytes and the protobuf body; the length counts the opcode and body but not
// itself. The last two tests check OpcodeTable, which ties each message type to its opcode,
// against the descriptors of the generated proto file. This helper starts from an empty buffer,
// because Append adds to whatever the buffer already holds.
Bytes FrameOf(const google::protobuf::Message& message) {
  Bytes out;
  Frame::Append(out, message);
  return out;
}

TEST(FrameTest, FramesMatchLiteralBytes) {
  proto::C2R_HeartBeat heartBeat;  // every field at its default: length 2 and the opcode alone

  proto::C2R_Login login;
  // Set first but written last, since fields go out by number: the tag is 90 << 3 = 720, which as
  // a varint is 0xD0 0x05.
  login.set_rpcid(1);
  login.set_account("ab");
  login.set_password("123456");
  login.set_devversion(0.0f);  // the default: not written

  proto::R2C_Login refused;
  // A negative int32 is sign-extended to 64 bits before it is written, so the body is one tag byte
  // and ten varint bytes; with the opcode that makes 13, or 0x0D.
  refused.set_result(-1);

  proto::C2G_SyncPassTime passTime;
  // 1.5f has the bits 0x3FC00000, which stand in the frame lowest byte first as 00 00 C0 3F.
  passTime.set_passtime(1.5f);
  passTime.set_deadtime(2);

  proto::C2G_SyncLocation location;
  location.set_lat(1.0);

  proto::MP2C_Actor_SyncModeVote_Ntt votes;
  votes.add_votedata(1);
  // 300 needs two varint bytes: its low seven bits with the continuation bit give 0xAC, the rest
  // gives 0x02. One tag and the length 3 cover both list entries.
  votes.add_votedata(300);

  proto::D2C_HandleAddLike like;
  like.set_actorid(3);
  like.set_newlikecount(4);

  proto::C2C_Actor_Brocast relay;
  relay.set_accountid(7);
  relay.set_channel(1);
  // The explicit size keeps the zero bytes; built from the literal alone, the string would end at
  // the first zero and hold one byte.
  relay.set_info(std::string("\x05\x00\x00\x00\x2a", 5));

  proto::G2C_PlayerJoinGateTeam join;
  join.mutable_gamer()->set_ismaster(1);

  struct Case {
    const char* what;
    // A reference to the base class lets one table hold rows of different message types.
    const google::protobuf::Message& message;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty body", heartBeat, {0x02, 0x00, 0xD7, 0x00}},
      {"strings in field order, RpcId 90 as a two-byte tag, default float left out",
       login,
       {0x11, 0x00, 0x65, 0x00,                    // length 17, opcode 101
        0x12, 0x02, 'a', 'b',                      // Account 2
        0x1A, 0x06, '1', '2', '3', '4', '5', '6',  // Password 3
        0xD0, 0x05, 0x01}},                        // RpcId 90 = 1
      {"a negative int32 takes ten bytes",
       refused,
       {0x0D, 0x00, 0x66, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"float is fixed32", passTime, {0x09, 0x00, 0x80, 0x00, 0x0D, 0x00, 0x00, 0xC0, 0x3F, 0x10, 0x02}},
      {"double is fixed64", location, {0x0B, 0x00, 0x99, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
      {"repeated int32 is packed", votes, {0x07, 0x00, 0xB2, 0x00, 0x0A, 0x03, 0x01, 0xAC, 0x02}},
      {"ActorId 94 after the low fields", like, {0x07, 0x00, 0x98, 0x00, 0x08, 0x04, 0xF0, 0x05, 0x03}},
      {"bytes are length-delimited",
       relay,
       {0x0D, 0x00, 0xBE, 0x00, 0x08, 0x07, 0x10, 0x01, 0x1A, 0x05, 0x05, 0x00, 0x00, 0x00, 0x2A}},
      {"a nested record is length-delimited", join, {0x06, 0x00, 0x89, 0x00, 0x0A, 0x02, 0x10, 0x01}},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameOf(c.message), c.bytes) << c.what;
}

TEST(FrameTest, FramesFollowEachOtherInOneBuffer) {
  Bytes out;
  Frame::Append(out, proto::C2R_HeartBeat());
  Frame::Append(out, proto::C2G_PlayerLeaveGateTeam());
  EXPECT_EQ(out, (Bytes{0x02, 0x00, 0xD7, 0x00, 0x02, 0x00, 0x8B, 0x00}));
}

// The relay message's body is a 1-byte tag, a 3-byte length and the bytes: 65529 of them make a body of 65533,
// the largest that a frame carries.
TEST(FrameTest, TheLargestPayloadIs65535Bytes) {
  proto::C2C_Actor_Brocast relay;
  relay.set_info(std::string(65529, 'x'));
  Bytes out;
  Frame::Append(out, relay);
  // The first 2 is the length field, which its own value leaves out; 65535 is the opcode's 2 bytes
  // and the body's 65533.
  ASSERT_EQ(out.size(), 2u + 65535u);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(out[1], 0xFF);

  // One byte more makes the payload 65536, which a 16-bit length can't express.
  relay.set_info(std::string(65530, 'x'));
  // The buffer starts with content so that the last check can show a refused message leaves
  // earlier frames untouched, with no partial header behind them.
  Bytes before = {1, 2, 3};
  Bytes kept = before;
  try {
    Frame::Append(kept, relay);
    FAIL() << "a payload of 65536 bytes was framed";
  } catch (const FrameError& e) {
    EXPECT_EQ(e.kind, FrameError::Kind::TooLarge);
    EXPECT_STREQ(e.what(), "send packet too large: 65536");
  }
  EXPECT_EQ(kept, before);
}

TEST(FrameTest, ReaderCutsFramesFromPieces) {
  Bytes stream;
  proto::R2C_Login answer;
  answer.set_rpcid(9);
  answer.set_address("127.0.0.1:7101");
  Frame::Append(stream, answer);
  Frame::Append(stream, proto::C2R_HeartBeat());

  // Both frames in one read come out in order.
  FrameReader whole;
  whole.Append(stream.data(), stream.size());
  auto first = whole.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->opcode, OuterOpcode::R2C_Login);
  proto::R2C_Login decoded;
  ASSERT_TRUE(decoded.ParseFromArray(first->body, static_cast<int>(first->size)));
  EXPECT_EQ(decoded.rpcid(), 9);
  EXPECT_EQ(decoded.address(), "127.0.0.1:7101");
  auto second = whole.Next();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->opcode, OuterOpcode::C2R_HeartBeat);
  EXPECT_EQ(second->size, 0u);
  // With the stream used up, Next returns an empty result rather than throwing; an incomplete
  // frame gives the same answer below.
  EXPECT_FALSE(whole.Next());
  EXPECT_EQ(whole.Pending(), 0u);

  // The first frame split over three reads: nothing until its last byte, then exactly it.
  size_t firstSize = stream.size() - 4;
  FrameReader pieces;
  // A single byte is only half of the length field, so the reader can't even tell how much to wait
  // for.
  pieces.Append(stream.data(), 1);
  EXPECT_FALSE(pieces.Next());
  // Six bytes now complete the length and the opcode and bring two body bytes: the header alone
  // must not release a frame.
  pieces.Append(stream.data() + 1, 5);
  EXPECT_FALSE(pieces.Next());
  pieces.Append(stream.data() + 6, firstSize - 6);
  auto cut = pieces.Next();
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->opcode, OuterOpcode::R2C_Login);
  // The reported size is the body's alone: the frame less two length bytes and two opcode bytes.
  EXPECT_EQ(cut->size, firstSize - 4);
  EXPECT_FALSE(pieces.Next());
}

// The length includes the two-byte opcode, so 2 is the smallest one that can be valid. Lengths 0
// and 1 must throw at once, and the error carries the refused value.
TEST(FrameTest, ReaderRefusesLengthsBelowTwo) {
  for (uint8_t length : {0, 1}) {
    FrameReader reader;
    Bytes bytes = {length, 0x00, 0xD7, 0x00};
    reader.Append(bytes.data(), bytes.size());
    try {
      reader.Next();
      FAIL() << "length " << int(length) << " was read";
    } catch (const FrameError& e) {
      EXPECT_EQ(e.kind, FrameError::Kind::BadLength);
      EXPECT_EQ(e.value, length);
      EXPECT_EQ(std::string(e.what()), "recv packet size error:, 可能是外网探测端口: " + std::to_string(length));
    }
  }
}

TEST(FrameTest, ReadingResetsFieldsAndSkipsUnknownOnes) {
  proto::G2C_JoinTeamAck ack;
  ack.set_result(-6);
  ack.set_message("full");
  // Field 1 = 5, an unknown field 7 = 1, nothing else: Message must read as empty again.
  const Bytes body = {0x08, 0x05, 0x38, 0x01};
  // ParseFromArray clears the message before reading, so "full" goes although the body never
  // mentions field 2's text. The tag 0x38 is 7 << 3 with the varint type, which tells the parser
  // how to step over a field it doesn't know.
  ASSERT_TRUE(ack.ParseFromArray(body.data(), static_cast<int>(body.size())));
  EXPECT_EQ(ack.result(), 5);
  EXPECT_EQ(ack.message(), "");
}

TEST(OpcodeTableTest, EveryMessageHasOneOpcode) {
  const auto* file = proto::C2R_Login::descriptor()->file();
  const auto& all = OpcodeTable::All();
  // Equal counts, together with the loop's lookup of every type, leave no room for a missing type
  // or a surplus entry.
  ASSERT_EQ(all.size(), static_cast<size_t>(file->message_type_count()));
  for (int i = 0; i < file->message_type_count(); ++i) {
    const auto* type = file->message_type(i);
    // New hands ownership to the caller, hence the unique_ptr; the factory's prototype itself
    // stays shared.
    auto prototype = std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    const auto& entry = OpcodeTable::Of(*prototype);
    // Compares addresses: lookup by type and lookup by opcode must end at the same entry, not at
    // two equal ones.
    EXPECT_EQ(OpcodeTable::Find(entry.opcode), &entry) << type->name();
    EXPECT_EQ(entry.prototype->GetDescriptor(), type);
  }
  // Strictly ascending order also rules out two types sharing an opcode.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].opcode, all[i].opcode);
  EXPECT_EQ(OpcodeTable::Find(5), nullptr);
  EXPECT_EQ(OpcodeTable::OpcodeOf<proto::C2C_Actor_Brocast>(), 190);
}

// A response needs both an RpcId and an Error. The field number 91 alone doesn't settle it, as one
// row has its ActorId there.
TEST(OpcodeTableTest, ResponsesAreTheTypesWithRpcIdAndError) {
  struct Case {
    const google::protobuf::Message& message;
    bool hasRpcId;
    bool isResponse;
  };
  const Case cases[] = {
      {proto::C2R_Login::default_instance(), true, false},
      {proto::R2C_Login::default_instance(), true, true},
      {proto::G2C_MatchResult::default_instance(), true, true},      // Error 91 with Result at 92
      {proto::D2C_InitFriendData::default_instance(), true, false},  // 91 is its ActorId
      {proto::G2C_Actor_KickGamer_Ntt::default_instance(), true, false},
      {proto::C2C_Actor_Brocast::default_instance(), false, false},
      {proto::C_FriendData::default_instance(), false, false},
  };
  for (const auto& c : cases) {
    const auto& entry = OpcodeTable::Of(c.message);
    EXPECT_EQ(entry.rpcId != nullptr, c.hasRpcId) << c.message.GetTypeName();
    EXPECT_EQ(entry.IsResponse(), c.isResponse) << c.message.GetTypeName();
  }
  proto::G2C_MatchResult result;
  OpcodeTable::SetRpcId(result, 12);
  OpcodeTable::SetError(result, -3);
  EXPECT_EQ(result.rpcid(), 12);
  EXPECT_EQ(result.error(), -3);
  EXPECT_EQ(OpcodeTable::Error(result), -3);
  proto::C2C_Actor_Brocast relay;
  // Writing an RpcId to a type that has none throws instead of being ignored.
  EXPECT_THROW(OpcodeTable::SetRpcId(relay, 1), std::invalid_argument);
}

}  // namespace
}  // namespace borl
