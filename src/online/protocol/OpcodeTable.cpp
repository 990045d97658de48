/*
 * Builds one lookup table that ties each listed message type to its opcode and to the descriptors
 * of its request id and error fields. BuildEntries fills and sorts the entries, Index adds a
 * second lookup by type, and TheIndex creates both on the first call and shares them from then on.
 * Find goes from a number to an entry, Of from a message to its entry. The request id and error
 * accessors go through Of and then use reflection, so they work on a message whose concrete type
 * the caller does not know.
 */
#include "online/protocol/OpcodeTable.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"

namespace borl {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Field numbers, not opcodes: they are looked up inside each message type while the table is
// built.
constexpr int kRpcIdField = 90;
constexpr int kErrorField = 91;

// Returns the field only if it exists, is singular and is declared exactly int32; otherwise null.
// The strictness protects the accessors below, because protobuf reflection aborts when GetInt32 or
// SetInt32 is used on a field of another C++ type or on a repeated one.
const FieldDescriptor* Int32Field(const Descriptor& type, int number) {
  const FieldDescriptor* field = type.FindFieldByNumber(number);
  if (field == nullptr || field->is_repeated() || field->type() != FieldDescriptor::TYPE_INT32) return nullptr;
  return field;
}

// Makes the table row for one generated type. This function template shares its name with the
// nested struct OpcodeTable::Entry: here in the namespace, Entry<T>(...) calls the function, while
// inside the members of OpcodeTable the plain name means the struct.
template <class T>
OpcodeTable::Entry Entry(uint16_t opcode) {
  // The default instance and its descriptor live as long as the program, so the row can keep bare
  // pointers to them without owning anything.
  const Message& prototype = T::default_instance();
  const Descriptor& type = *prototype.GetDescriptor();
  OpcodeTable::Entry entry;
  entry.opcode = opcode;
  entry.prototype = &prototype;
  // Null for a type without such a field; RpcId then reports 0 and SetRpcId throws.
  entry.rpcId = Int32Field(type, kRpcIdField);
  // Field 91 is the follower pushes' ActorId (an int64): only an int32 named Error beside a request id makes a
  // response.
  const FieldDescriptor* error = Int32Field(type, kErrorField);
  if (entry.rpcId != nullptr && error != nullptr && error->name() == "Error") entry.error = error;
  // The lambda captures nothing, so it converts to the plain function pointer in the row. The cast
  // is unchecked: the message passed in must really be a T, which holds when the row was found by
  // the message's own type. The result holds exactly a const T*, so std::any_cast must ask for
  // that type, const included. It does not own the message, which must outlive it.
  entry.typedPointer = [](const Message& message) { return std::any(static_cast<const T*>(&message)); };
  return entry;
}

// Lists the rows by topic, not by number. A new message needs a constant in OuterOpcode and a row
// here; without the row, Find returns null for its opcode and Of throws for its type. Type and
// constant are written separately in each row and the compiler does not compare them, so a
// mismatched pair would build and give the type a wrong opcode.
std::vector<OpcodeTable::Entry> BuildEntries() {
  std::vector<OpcodeTable::Entry> entries = {
      // Login, connection and heartbeat
      Entry<proto::C2R_Login>(OuterOpcode::C2R_Login),
      Entry<proto::R2C_Login>(OuterOpcode::R2C_Login),
      Entry<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate),
      Entry<proto::G2C_LoginGate>(OuterOpcode::G2C_LoginGate),
      Entry<proto::C2R_HeartBeat>(OuterOpcode::C2R_HeartBeat),
      Entry<proto::R2C_HeartBeat>(OuterOpcode::R2C_HeartBeat),
      Entry<proto::C2G_SwitchHeartBeatState>(OuterOpcode::C2G_SwitchHeartBeatState),
      Entry<proto::G2C_ForceUpdate>(OuterOpcode::G2C_ForceUpdate),
      Entry<proto::G2C_Actor_KickGamer_Ntt>(OuterOpcode::G2C_Actor_KickGamer_Ntt),
      Entry<proto::C2R_Ping>(OuterOpcode::C2R_Ping),
      Entry<proto::R2C_Ping>(OuterOpcode::R2C_Ping),

      // Profile and rank
      Entry<proto::C2G_Rename>(OuterOpcode::C2G_Rename),
      Entry<proto::C2G_ChangeAvatar>(OuterOpcode::C2G_ChangeAvatar),
      Entry<proto::C2G_ChangeCharacterID>(OuterOpcode::C2G_ChangeCharacterID),
      Entry<proto::G2C_SyncPlayerData>(OuterOpcode::G2C_SyncPlayerData),
      Entry<proto::C_PlayerData>(OuterOpcode::C_PlayerData),
      Entry<proto::G2C_SyncRankData>(OuterOpcode::G2C_SyncRankData),
      Entry<proto::C_RankData>(OuterOpcode::C_RankData),
      Entry<proto::G2C_SyncBattleData>(OuterOpcode::G2C_SyncBattleData),
      Entry<proto::C_BattleData>(OuterOpcode::C_BattleData),
      Entry<proto::D2C_SettleRank>(OuterOpcode::D2C_SettleRank),

      // Followers, likes, search and nearby players
      Entry<proto::D2C_InitFriendData>(OuterOpcode::D2C_InitFriendData),
      Entry<proto::D2C_SyncFriendAdd>(OuterOpcode::D2C_SyncFriendAdd),
      Entry<proto::D2C_SyncFriendRemove>(OuterOpcode::D2C_SyncFriendRemove),
      Entry<proto::D2C_SyncFriendPlayerState>(OuterOpcode::D2C_SyncFriendPlayerState),
      Entry<proto::C_FriendData>(OuterOpcode::C_FriendData),
      Entry<proto::C2G_MakeFriendReq>(OuterOpcode::C2G_MakeFriendReq),
      Entry<proto::G2C_MakeFriendAck>(OuterOpcode::G2C_MakeFriendAck),
      Entry<proto::C2G_RemoveFriendReq>(OuterOpcode::C2G_RemoveFriendReq),
      Entry<proto::G2C_RemoveFriendAck>(OuterOpcode::G2C_RemoveFriendAck),
      Entry<proto::C2G_SearchPlayerReq>(OuterOpcode::C2G_SearchPlayerReq),
      Entry<proto::G2C_SearchPlayerAck>(OuterOpcode::G2C_SearchPlayerAck),
      Entry<proto::C2G_AddLike>(OuterOpcode::C2G_AddLike),
      Entry<proto::D2C_HandleAddLike>(OuterOpcode::D2C_HandleAddLike),
      Entry<proto::C2G_SyncLocation>(OuterOpcode::C2G_SyncLocation),
      Entry<proto::C2G_GetNearByReq>(OuterOpcode::C2G_GetNearByReq),
      Entry<proto::G2C_GetNearByAck>(OuterOpcode::G2C_GetNearByAck),
      Entry<proto::C_NearFriendData>(OuterOpcode::C_NearFriendData),

      // Game state, clear times and leaderboards
      Entry<proto::C2G_SyncLocalGameState>(OuterOpcode::C2G_SyncLocalGameState),
      Entry<proto::C2G_SyncPassTime>(OuterOpcode::C2G_SyncPassTime),
      Entry<proto::C2G_SyncMultiPassTime>(OuterOpcode::C2G_SyncMultiPassTime),
      Entry<proto::SyncMultiPassGamer>(OuterOpcode::SyncMultiPassGamer),
      Entry<proto::C2G_QueryRankListReq>(OuterOpcode::C2G_QueryRankListReq),
      Entry<proto::G2C_QueryRankListAck>(OuterOpcode::G2C_QueryRankListAck),
      Entry<proto::RankListData>(OuterOpcode::RankListData),
      Entry<proto::C2G_QueryMultiPassRankDataReq>(OuterOpcode::C2G_QueryMultiPassRankDataReq),
      Entry<proto::G2C_QueryMultiPassRankDataAck>(OuterOpcode::G2C_QueryMultiPassRankDataAck),
      Entry<proto::MultiPassRankData>(OuterOpcode::MultiPassRankData),
      Entry<proto::MultiPassGamer>(OuterOpcode::MultiPassGamer),

      // Party
      Entry<proto::C2G_GateTeamInviteOther>(OuterOpcode::C2G_GateTeamInviteOther),
      Entry<proto::G2C_GateTeamInvite>(OuterOpcode::G2C_GateTeamInvite),
      Entry<proto::D2C_GateTeamWorldInvite>(OuterOpcode::D2C_GateTeamWorldInvite),
      Entry<proto::C2G_JoinTeamReq>(OuterOpcode::C2G_JoinTeamReq),
      Entry<proto::G2C_JoinTeamAck>(OuterOpcode::G2C_JoinTeamAck),
      Entry<proto::C2G_PlayerLeaveGateTeam>(OuterOpcode::C2G_PlayerLeaveGateTeam),
      Entry<proto::G2C_PlayerEnterGateTeam>(OuterOpcode::G2C_PlayerEnterGateTeam),
      Entry<proto::G2C_PlayerJoinGateTeam>(OuterOpcode::G2C_PlayerJoinGateTeam),
      Entry<proto::G2C_PlayerLeaveGateTeam>(OuterOpcode::G2C_PlayerLeaveGateTeam),
      Entry<proto::G2C_GateTeamDismiss>(OuterOpcode::G2C_GateTeamDismiss),
      Entry<proto::G2C_SyncGateTeamState>(OuterOpcode::G2C_SyncGateTeamState),
      Entry<proto::G2C_SyncTeamCharacterIDChange>(OuterOpcode::G2C_SyncTeamCharacterIDChange),
      Entry<proto::C2G_GateTeamBrocast>(OuterOpcode::C2G_GateTeamBrocast),
      Entry<proto::G2C_Actor_GateTeamBrocast>(OuterOpcode::G2C_Actor_GateTeamBrocast),
      Entry<proto::C_MatchGamer>(OuterOpcode::C_MatchGamer),
      Entry<proto::C2G_RandomInvite>(OuterOpcode::C2G_RandomInvite),

      // Matchmaking and the online match
      Entry<proto::C2G_StartMatch>(OuterOpcode::C2G_StartMatch),
      Entry<proto::GamerBundle>(OuterOpcode::GamerBundle),
      Entry<proto::G2C_MatchResult>(OuterOpcode::G2C_MatchResult),
      Entry<proto::C2MH_CancleMatch>(OuterOpcode::C2MH_CancleMatch),
      Entry<proto::MH2C_CancleMatchResult>(OuterOpcode::MH2C_CancleMatchResult),
      Entry<proto::Actor_GamerEnterRoom_Ntt>(OuterOpcode::Actor_GamerEnterRoom_Ntt),
      Entry<proto::GamerInfo>(OuterOpcode::GamerInfo),
      Entry<proto::Actor_GamerJoinRoom_Ntt>(OuterOpcode::Actor_GamerJoinRoom_Ntt),
      Entry<proto::Actor_MatchSucess_Ntt>(OuterOpcode::Actor_MatchSucess_Ntt),
      Entry<proto::Actor_SyncGameState_Ntt>(OuterOpcode::Actor_SyncGameState_Ntt),
      Entry<proto::MP2C_Actor_SwitchHost>(OuterOpcode::MP2C_Actor_SwitchHost),
      Entry<proto::MP2C_Actor_ModeVoteResult_Ntt>(OuterOpcode::MP2C_Actor_ModeVoteResult_Ntt),
      Entry<proto::MP2C_Actor_SyncModeVote_Ntt>(OuterOpcode::MP2C_Actor_SyncModeVote_Ntt),
      Entry<proto::C2MP_Actor_SelectTeam_Ntt>(OuterOpcode::C2MP_Actor_SelectTeam_Ntt),
      Entry<proto::C2MP_Actor_SelectMode_Ntt>(OuterOpcode::C2MP_Actor_SelectMode_Ntt),
      Entry<proto::MP2C_Actor_SyncTeam_Ntt>(OuterOpcode::MP2C_Actor_SyncTeam_Ntt),
      Entry<proto::GameInfo>(OuterOpcode::GameInfo),
      Entry<proto::BattleInfo>(OuterOpcode::BattleInfo),
      Entry<proto::MP2C_Actor_SyncBattleInfo>(OuterOpcode::MP2C_Actor_SyncBattleInfo),
      Entry<proto::MP2C_SyncPowerUpGenerate>(OuterOpcode::MP2C_SyncPowerUpGenerate),
      Entry<proto::C2C_PowerUpGet>(OuterOpcode::C2C_PowerUpGet),
      Entry<proto::MP2C_FinalActionStart>(OuterOpcode::MP2C_FinalActionStart),
      Entry<proto::MP2C_GuideSwitchOpen>(OuterOpcode::MP2C_GuideSwitchOpen),
      Entry<proto::C2C_Actor_Brocast>(OuterOpcode::C2C_Actor_Brocast),
      Entry<proto::C2MP_Actor_DashEnd>(OuterOpcode::C2MP_Actor_DashEnd),
      Entry<proto::C2C_Actor_SwitchGoldState>(OuterOpcode::C2C_Actor_SwitchGoldState),
      Entry<proto::C2MP_Actor_Killed>(OuterOpcode::C2MP_Actor_Killed),
      Entry<proto::MP2C_Actor_Kill>(OuterOpcode::MP2C_Actor_Kill),
      Entry<proto::C2MP_Actor_SyncPR_Ntt>(OuterOpcode::C2MP_Actor_SyncPR_Ntt),
      Entry<proto::MP2C_Actor_Revive>(OuterOpcode::MP2C_Actor_Revive),
      Entry<proto::GamerData>(OuterOpcode::GamerData),
      Entry<proto::SyncGamerData>(OuterOpcode::SyncGamerData),
      Entry<proto::MP2C_Actor_SyncPR_Ntt>(OuterOpcode::MP2C_Actor_SyncPR_Ntt),
      Entry<proto::C2MP_Actor_LoadSceneOver_Ntt>(OuterOpcode::C2MP_Actor_LoadSceneOver_Ntt),
      Entry<proto::MP2C_Actor_MapChange_Ntt>(OuterOpcode::MP2C_Actor_MapChange_Ntt),
      Entry<proto::MapInfo>(OuterOpcode::MapInfo),
      Entry<proto::C2MP_Actor_LevelCompleted_Ntt>(OuterOpcode::C2MP_Actor_LevelCompleted_Ntt),
      Entry<proto::MP2C_Actor_LevelCompleted_Ntt>(OuterOpcode::MP2C_Actor_LevelCompleted_Ntt),
      Entry<proto::C2MP_Actor_LevelFailed_Ntt>(OuterOpcode::C2MP_Actor_LevelFailed_Ntt),
      Entry<proto::MP2C_Actor_LevelFailed_Ntt>(OuterOpcode::MP2C_Actor_LevelFailed_Ntt),
      Entry<proto::C2G_LeaveGame_NttReq>(OuterOpcode::C2G_LeaveGame_NttReq),
      Entry<proto::G2C_LeaveGame_NttAck>(OuterOpcode::G2C_LeaveGame_NttAck),
      Entry<proto::MP2C_Actor_LeaveGame_Ntt>(OuterOpcode::MP2C_Actor_LeaveGame_Ntt),
      Entry<proto::C2C_Actor_SwitchFouces>(OuterOpcode::C2C_Actor_SwitchFouces),
      Entry<proto::MH2C_Actor_MatchingGamerChange_Ntt>(OuterOpcode::MH2C_Actor_MatchingGamerChange_Ntt),
      Entry<proto::G2C_MatchingGamerChange_Ntt>(OuterOpcode::G2C_MatchingGamerChange_Ntt),

      // Chat and feedback
      Entry<proto::C2G_TalkTo>(OuterOpcode::C2G_TalkTo),
      Entry<proto::D2C_TalkGet>(OuterOpcode::D2C_TalkGet),
      Entry<proto::C2G_Feedback_Ntt>(OuterOpcode::C2G_Feedback_Ntt),

      // Match rooms
      Entry<proto::MatchRoomDetail>(OuterOpcode::MatchRoomDetail),
      Entry<proto::MatchRoomBundle>(OuterOpcode::MatchRoomBundle),
      Entry<proto::MatchGamerBundle>(OuterOpcode::MatchGamerBundle),
      Entry<proto::C2G_CreateMatchRoom_Req>(OuterOpcode::C2G_CreateMatchRoom_Req),
      Entry<proto::G2C_CreateMatchRoom_Ack>(OuterOpcode::G2C_CreateMatchRoom_Ack),
      Entry<proto::C2G_JoinMatchRoom_Req>(OuterOpcode::C2G_JoinMatchRoom_Req),
      Entry<proto::G2C_JoinMatchRoom_Ack>(OuterOpcode::G2C_JoinMatchRoom_Ack),
      Entry<proto::C2G_LeaveMatchRoom_Req>(OuterOpcode::C2G_LeaveMatchRoom_Req),
      Entry<proto::G2C_LeaveMatchRoom_Ack>(OuterOpcode::G2C_LeaveMatchRoom_Ack),
      Entry<proto::C2G_MatchRoomStart_Req>(OuterOpcode::C2G_MatchRoomStart_Req),
      Entry<proto::G2C_MatchRoomStart_Ack>(OuterOpcode::G2C_MatchRoomStart_Ack),
      Entry<proto::C2G_GetMatchRoom_Req>(OuterOpcode::C2G_GetMatchRoom_Req),
      Entry<proto::G2C_GetMatchRoom_Ack>(OuterOpcode::G2C_GetMatchRoom_Ack),
      Entry<proto::MH2C_Actor_MatchRoomClose>(OuterOpcode::MH2C_Actor_MatchRoomClose),
      Entry<proto::MH2C_Actor_GamerJoin>(OuterOpcode::MH2C_Actor_GamerJoin),
      Entry<proto::MH2C_Actor_GamerLeave>(OuterOpcode::MH2C_Actor_GamerLeave),

      // Maps and units
      Entry<proto::C2M_TestRequest>(OuterOpcode::C2M_TestRequest),
      Entry<proto::M2C_TestResponse>(OuterOpcode::M2C_TestResponse),
      Entry<proto::Actor_TransferRequest>(OuterOpcode::Actor_TransferRequest),
      Entry<proto::Actor_TransferResponse>(OuterOpcode::Actor_TransferResponse),
      Entry<proto::C2G_EnterMap>(OuterOpcode::C2G_EnterMap),
      Entry<proto::G2C_EnterMap>(OuterOpcode::G2C_EnterMap),
      Entry<proto::UnitInfo>(OuterOpcode::UnitInfo),
      Entry<proto::M2C_CreateUnits>(OuterOpcode::M2C_CreateUnits),
      Entry<proto::Frame_ClickMap>(OuterOpcode::Frame_ClickMap),
      Entry<proto::M2C_PathfindingResult>(OuterOpcode::M2C_PathfindingResult),
      Entry<proto::G2C_Test>(OuterOpcode::G2C_Test),
  };
  // Find does a binary search and depends on this order. The sort also fixes the order that All
  // exposes: C2R_Login (101) comes first and C2G_RandomInvite (241) last, although the latter is
  // listed in the middle. Opcodes must be unique, because with two equal ones Find would reach
  // only one of them.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.opcode < b.opcode; });
  return entries;
}

// Holds the sorted rows and a map from message descriptor to row. The map stores addresses of
// elements in the vector, so the vector must not grow, shrink or be sorted again once the map is
// filled. A copied Index would still point into the rows of its source.
struct Index {
  std::vector<OpcodeTable::Entry> entries = BuildEntries();
  std::unordered_map<const Descriptor*, const OpcodeTable::Entry*> byType;

  // The rows are complete and sorted by the time this body runs, since the member initializer of
  // the vector comes first. Filling the map before the sort would leave its pointers on the wrong
  // rows.
  Index() {
    // A descriptor has one address per generated type, so the pointer itself serves as the key.
    // emplace keeps the first row if a type were listed twice.
    for (const auto& entry : entries) byType.emplace(entry.prototype->GetDescriptor(), &entry);
  }
};

// A function-local static is built on the first call, even when that call comes from the
// initialization of another static object. The language makes this first construction thread-safe,
// and the const result is only read afterwards, so lookups need no lock.
const Index& TheIndex() {
  static const Index index;
  return index;
}

}  // namespace

// The reference refers to the shared static table, so callers may keep it and pointers to its
// elements while the program runs.
const std::vector<OpcodeTable::Entry>& OpcodeTable::All() {
  return TheIndex().entries;
}

// Binary search for the first row whose opcode is not below the one asked for, followed by a test
// for equality.
const OpcodeTable::Entry* OpcodeTable::Find(uint16_t opcode) {
  const auto& entries = TheIndex().entries;
  auto found = std::lower_bound(entries.begin(), entries.end(), opcode,
                                [](const Entry& e, uint16_t op) { return e.opcode < op; });
  // Both tests are needed. Opcode 242 is above the last row, so the search gives end(), which must
  // not be dereferenced. Opcode 100 gives the row of 101, which is not a match. Both cases return
  // null, while 170 returns the row of G2C_Test.
  return found != entries.end() && found->opcode == opcode ? &*found : nullptr;
}

// Looks up the exact type by its descriptor, so the message's contents play no part and an empty
// message works as well. Frame::Append without an opcode argument relies on this, and its throw
// for an unlisted type happens before any output is written.
const OpcodeTable::Entry& OpcodeTable::Of(const Message& message) {
  const auto& byType = TheIndex().byType;
  auto found = byType.find(message.GetDescriptor());
  // A message built from another descriptor pool, such as a dynamic one, also ends here, even if
  // its type name is the same.
  if (found == byType.end()) {
    throw std::invalid_argument(fmt::format("{} is not an online message", message.GetTypeName()));
  }
  return *found->second;
}

// A result of 0 is ambiguous: the type may have no request id, or the id may be unset. Check the
// row's rpcId where the difference matters.
int32_t OpcodeTable::RpcId(const Message& message) {
  const Entry& entry = Of(message);
  return entry.rpcId ? message.GetReflection()->GetInt32(message, entry.rpcId) : 0;
}

// Unlike the getter, this refuses a type without the field: a silently dropped id would leave the
// sender with nothing to match a reply to. The throw comes before the message is changed.
void OpcodeTable::SetRpcId(Message& message, int32_t rpcId) {
  const Entry& entry = Of(message);
  if (!entry.rpcId) throw std::invalid_argument(fmt::format("{} has no request id", message.GetTypeName()));
  message.GetReflection()->SetInt32(&message, entry.rpcId, rpcId);
}

// Reads field 91 only where the row marks it as an error. A follower push holding ActorId 5000 in
// that field therefore gives 0, not 5000. As with RpcId, 0 may also be the stored value.
int32_t OpcodeTable::Error(const Message& message) {
  const Entry& entry = Of(message);
  return entry.error ? message.GetReflection()->GetInt32(message, entry.error) : 0;
}

// Needs a type with both the request id and the int32 Error field; having a request id alone, as a
// plain request does, is not enough and throws with the message unchanged.
void OpcodeTable::SetError(Message& message, int32_t error) {
  const Entry& entry = Of(message);
  if (!entry.error) throw std::invalid_argument(fmt::format("{} is not a response", message.GetTypeName()));
  message.GetReflection()->SetInt32(&message, entry.error, error);
}

}  // namespace borl
