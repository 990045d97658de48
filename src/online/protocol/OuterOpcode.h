// The opcode of every online message: the 2-byte number that stands before its body in a frame. One constant per
// message of Outer.proto, named exactly as the message; records, which only travel nested, have one too.
// Opcodes from kFirstUnusedChannel on belong to a second channel that the game does not use.
#pragma once

#include <cstdint>

namespace borl {

// These numbers go over the wire, so changing one breaks the exchange with any peer that still
// uses the old value. They run from 101 to 241 with no gap and no repeat, but are grouped here by
// topic, so the next free number is not the one after the last line. A new value must be unique
// and stay below kFirstUnusedChannel. In a frame the number is stored low byte first: 241 becomes
// the bytes F1 00.
struct OuterOpcode {
  /// Frames with this opcode or above are dropped unread.
  static constexpr uint16_t kFirstUnusedChannel = 10001;

  // Login, connection and heartbeat
  static constexpr uint16_t C2R_Login = 101;
  // Each direction of an exchange has its own opcode. OpcodeTable recognizes a response by its
  // fields, not by its number or its name.
  static constexpr uint16_t R2C_Login = 102;
  static constexpr uint16_t C2G_LoginGate = 103;
  static constexpr uint16_t G2C_LoginGate = 104;
  // The numbers of a group need not be adjacent: this one jumps from 104 to 215, so a topic cannot
  // be tested with a number range.
  static constexpr uint16_t C2R_HeartBeat = 215;
  static constexpr uint16_t R2C_HeartBeat = 216;
  static constexpr uint16_t C2G_SwitchHeartBeatState = 217;
  static constexpr uint16_t G2C_ForceUpdate = 156;
  static constexpr uint16_t G2C_Actor_KickGamer_Ntt = 220;
  // 168 and 169 fall between the map and unit opcodes 167 and 170.
  static constexpr uint16_t C2R_Ping = 168;
  static constexpr uint16_t R2C_Ping = 169;

  // Profile and rank
  static constexpr uint16_t C2G_Rename = 107;
  static constexpr uint16_t C2G_ChangeAvatar = 108;
  // Sits between C2G_StartMatch (200) and G2C_MatchResult (202) in number, though it belongs to
  // the profile group.
  static constexpr uint16_t C2G_ChangeCharacterID = 201;
  static constexpr uint16_t G2C_SyncPlayerData = 110;
  // A record needs its number for the type lookup too: OpcodeTable has a row for it, so
  // OpcodeTable::Of accepts a C_PlayerData taken out of its parent instead of throwing.
  static constexpr uint16_t C_PlayerData = 109;
  static constexpr uint16_t G2C_SyncRankData = 105;
  static constexpr uint16_t C_RankData = 106;
  static constexpr uint16_t G2C_SyncBattleData = 125;
  static constexpr uint16_t C_BattleData = 111;
  static constexpr uint16_t D2C_SettleRank = 157;

  // Followers, likes, search and nearby players
  static constexpr uint16_t D2C_InitFriendData = 112;
  static constexpr uint16_t D2C_SyncFriendAdd = 113;
  static constexpr uint16_t D2C_SyncFriendRemove = 114;
  static constexpr uint16_t D2C_SyncFriendPlayerState = 124;
  static constexpr uint16_t C_FriendData = 115;
  // In this group each request is followed by its acknowledgement at the next number, here 117 and
  // 118. That is not a general rule, so look up the counterpart by name rather than adding one.
  static constexpr uint16_t C2G_MakeFriendReq = 117;
  static constexpr uint16_t G2C_MakeFriendAck = 118;
  static constexpr uint16_t C2G_RemoveFriendReq = 119;
  static constexpr uint16_t G2C_RemoveFriendAck = 120;
  static constexpr uint16_t C2G_SearchPlayerReq = 121;
  static constexpr uint16_t G2C_SearchPlayerAck = 122;
  static constexpr uint16_t C2G_AddLike = 151;
  static constexpr uint16_t D2C_HandleAddLike = 152;
  static constexpr uint16_t C2G_SyncLocation = 153;
  static constexpr uint16_t C2G_GetNearByReq = 154;
  static constexpr uint16_t G2C_GetNearByAck = 155;
  static constexpr uint16_t C_NearFriendData = 116;

  // Game state, clear times and leaderboards
  static constexpr uint16_t C2G_SyncLocalGameState = 123;
  static constexpr uint16_t C2G_SyncPassTime = 128;
  static constexpr uint16_t C2G_SyncMultiPassTime = 129;
  // Not the same type as MultiPassGamer (132); the two have separate rows in the table and cannot
  // stand in for each other.
  static constexpr uint16_t SyncMultiPassGamer = 130;
  static constexpr uint16_t C2G_QueryRankListReq = 126;
  static constexpr uint16_t G2C_QueryRankListAck = 127;
  static constexpr uint16_t RankListData = 135;
  static constexpr uint16_t C2G_QueryMultiPassRankDataReq = 133;
  static constexpr uint16_t G2C_QueryMultiPassRankDataAck = 134;
  static constexpr uint16_t MultiPassRankData = 131;
  static constexpr uint16_t MultiPassGamer = 132;

  // Party
  static constexpr uint16_t C2G_GateTeamInviteOther = 143;
  // The invitation messages are close in name and number: 141 and 142 come from the server side,
  // 143 goes to it.
  static constexpr uint16_t G2C_GateTeamInvite = 141;
  static constexpr uint16_t D2C_GateTeamWorldInvite = 142;
  static constexpr uint16_t C2G_JoinTeamReq = 144;
  static constexpr uint16_t G2C_JoinTeamAck = 145;
  // Differs from G2C_PlayerLeaveGateTeam (138) only in its prefix. Both are valid opcodes, so
  // confusing them raises no error when a frame is written with an explicit opcode.
  static constexpr uint16_t C2G_PlayerLeaveGateTeam = 139;
  static constexpr uint16_t G2C_PlayerEnterGateTeam = 136;
  static constexpr uint16_t G2C_PlayerJoinGateTeam = 137;
  static constexpr uint16_t G2C_PlayerLeaveGateTeam = 138;
  static constexpr uint16_t G2C_GateTeamDismiss = 140;
  static constexpr uint16_t G2C_SyncGateTeamState = 146;
  static constexpr uint16_t G2C_SyncTeamCharacterIDChange = 147;
  static constexpr uint16_t C2G_GateTeamBrocast = 148;
  static constexpr uint16_t G2C_Actor_GateTeamBrocast = 149;
  static constexpr uint16_t C_MatchGamer = 150;
  // The highest number in use, and therefore the last row of OpcodeTable::All; 242 is free.
  static constexpr uint16_t C2G_RandomInvite = 241;

  // Matchmaking and the online match
  static constexpr uint16_t C2G_StartMatch = 200;
  static constexpr uint16_t GamerBundle = 199;
  static constexpr uint16_t G2C_MatchResult = 202;
  // The spelling is part of the identifier: the table's row refers to this constant by it, so a
  // rename has to be made there as well.
  static constexpr uint16_t C2MH_CancleMatch = 203;
  static constexpr uint16_t MH2C_CancleMatchResult = 204;
  static constexpr uint16_t Actor_GamerEnterRoom_Ntt = 173;
  static constexpr uint16_t GamerInfo = 171;
  // Entering (173) and joining (176) a room are separate messages with separate rows.
  static constexpr uint16_t Actor_GamerJoinRoom_Ntt = 176;
  static constexpr uint16_t Actor_MatchSucess_Ntt = 174;
  static constexpr uint16_t Actor_SyncGameState_Ntt = 187;
  static constexpr uint16_t MP2C_Actor_SwitchHost = 175;
  static constexpr uint16_t MP2C_Actor_ModeVoteResult_Ntt = 177;
  static constexpr uint16_t MP2C_Actor_SyncModeVote_Ntt = 178;
  static constexpr uint16_t C2MP_Actor_SelectTeam_Ntt = 179;
  static constexpr uint16_t C2MP_Actor_SelectMode_Ntt = 180;
  static constexpr uint16_t MP2C_Actor_SyncTeam_Ntt = 181;
  static constexpr uint16_t GameInfo = 182;
  static constexpr uint16_t BattleInfo = 183;
  static constexpr uint16_t MP2C_Actor_SyncBattleInfo = 184;
  static constexpr uint16_t MP2C_SyncPowerUpGenerate = 185;
  static constexpr uint16_t C2C_PowerUpGet = 186;
  static constexpr uint16_t MP2C_FinalActionStart = 188;
  static constexpr uint16_t MP2C_GuideSwitchOpen = 189;
  static constexpr uint16_t C2C_Actor_Brocast = 190;
  static constexpr uint16_t C2MP_Actor_DashEnd = 191;
  static constexpr uint16_t C2C_Actor_SwitchGoldState = 192;
  // Easily mixed up with MP2C_Actor_Kill (194), the next number, which is a different type.
  static constexpr uint16_t C2MP_Actor_Killed = 193;
  static constexpr uint16_t MP2C_Actor_Kill = 194;
  static constexpr uint16_t C2MP_Actor_SyncPR_Ntt = 195;
  static constexpr uint16_t MP2C_Actor_Revive = 196;
  static constexpr uint16_t GamerData = 197;
  static constexpr uint16_t SyncGamerData = 198;
  // Its C2MP namesake is 195, ten lower, so the number of one direction cannot be computed from
  // the other.
  static constexpr uint16_t MP2C_Actor_SyncPR_Ntt = 205;
  static constexpr uint16_t C2MP_Actor_LoadSceneOver_Ntt = 206;
  static constexpr uint16_t MP2C_Actor_MapChange_Ntt = 207;
  static constexpr uint16_t MapInfo = 172;
  // 208 to 211 alternate between the C2MP and the MP2C form, first for completed and then for
  // failed levels.
  static constexpr uint16_t C2MP_Actor_LevelCompleted_Ntt = 208;
  static constexpr uint16_t MP2C_Actor_LevelCompleted_Ntt = 209;
  static constexpr uint16_t C2MP_Actor_LevelFailed_Ntt = 210;
  static constexpr uint16_t MP2C_Actor_LevelFailed_Ntt = 211;
  static constexpr uint16_t C2G_LeaveGame_NttReq = 212;
  static constexpr uint16_t G2C_LeaveGame_NttAck = 213;
  static constexpr uint16_t MP2C_Actor_LeaveGame_Ntt = 214;
  static constexpr uint16_t C2C_Actor_SwitchFouces = 218;
  // 221 and 222 share the rest of their names but are two types; a receiver interested in both has
  // to handle both opcodes.
  static constexpr uint16_t MH2C_Actor_MatchingGamerChange_Ntt = 221;
  static constexpr uint16_t G2C_MatchingGamerChange_Ntt = 222;

  // Chat and feedback
  static constexpr uint16_t C2G_TalkTo = 239;
  static constexpr uint16_t D2C_TalkGet = 240;
  // Numbered well below its two neighbours, 239 and 240.
  static constexpr uint16_t C2G_Feedback_Ntt = 219;

  // Match rooms
  static constexpr uint16_t MatchRoomDetail = 223;
  // This group is the one long run in which the order here matches the numbers, from 223 to 238
  // without a break.
  static constexpr uint16_t MatchRoomBundle = 224;
  static constexpr uint16_t MatchGamerBundle = 225;
  static constexpr uint16_t C2G_CreateMatchRoom_Req = 226;
  static constexpr uint16_t G2C_CreateMatchRoom_Ack = 227;
  static constexpr uint16_t C2G_JoinMatchRoom_Req = 228;
  static constexpr uint16_t G2C_JoinMatchRoom_Ack = 229;
  static constexpr uint16_t C2G_LeaveMatchRoom_Req = 230;
  static constexpr uint16_t G2C_LeaveMatchRoom_Ack = 231;
  static constexpr uint16_t C2G_MatchRoomStart_Req = 232;
  static constexpr uint16_t G2C_MatchRoomStart_Ack = 233;
  static constexpr uint16_t C2G_GetMatchRoom_Req = 234;
  static constexpr uint16_t G2C_GetMatchRoom_Ack = 235;
  static constexpr uint16_t MH2C_Actor_MatchRoomClose = 236;
  static constexpr uint16_t MH2C_Actor_GamerJoin = 237;
  static constexpr uint16_t MH2C_Actor_GamerLeave = 238;

  // Maps and units
  static constexpr uint16_t C2M_TestRequest = 158;
  static constexpr uint16_t M2C_TestResponse = 159;
  static constexpr uint16_t Actor_TransferRequest = 160;
  static constexpr uint16_t Actor_TransferResponse = 161;
  static constexpr uint16_t C2G_EnterMap = 162;
  static constexpr uint16_t G2C_EnterMap = 163;
  static constexpr uint16_t UnitInfo = 164;
  static constexpr uint16_t M2C_CreateUnits = 165;
  static constexpr uint16_t Frame_ClickMap = 166;
  static constexpr uint16_t M2C_PathfindingResult = 167;
  // The end of this list but not of the numbering: 170 lies in the middle of the range.
  static constexpr uint16_t G2C_Test = 170;
};

}  // namespace borl
