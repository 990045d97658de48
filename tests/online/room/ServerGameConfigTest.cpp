// The online room record: its fresh values, the two countdowns, and what the end of a match resets.
#include <gtest/gtest.h>

#include "online/room/ServerGameConfig.h"

namespace borl {
namespace {

// Drives one room record directly, without a server: a fresh one is read, Update is given elapsed
// seconds, and ExitGame is called on a record filled beforehand. Together the tests fix which
// fields belong to a single match and which outlive it.
TEST(ServerGameConfig, AFreshRecordIsOnlineWithNoRoomYet) {
  ServerGameConfig fresh;
  EXPECT_TRUE(fresh.mRemoteMode);
  EXPECT_EQ(fresh.mServerGameState, -1);
  EXPECT_EQ(fresh.mEvent, "");
  EXPECT_FALSE(fresh.mConnect || fresh.mLogin || fresh.mReConnect || fresh.mStopServer);
}

TEST(ServerGameConfig, CountdownsStopAtZeroAndNeverGoBelow) {
  ServerGameConfig room;
  room.mRecruitTime = 0.05f;
  room.mNewPlayerTime = 300;
  room.Update(0.1f);
  // 0.05 - 0.1 would be -0.05; the countdown is cut off at exactly zero.
  EXPECT_EQ(room.mRecruitTime, 0.0f);
  EXPECT_FLOAT_EQ(room.mNewPlayerTime, 299.9f);
  room.Update(0.1f);
  EXPECT_EQ(room.mRecruitTime, 0.0f);
  room.mRecruitTime = -2;  // a value below zero is left as it is
  room.Update(0.1f);
  EXPECT_EQ(room.mRecruitTime, -2.0f);
}

TEST(ServerGameConfig, LeavingAMatchResetsItsFieldsAndKeepsTheLastPushedRoom) {
  ServerGameConfig room;
  // The values set here differ from a fresh record's, so a field that ExitGame wrongly reset would
  // show.
  room.mRemoteMode = false;
  room.mEvent = "Net_";
  room.mLogin = true;
  room.mPlayerNum = 3;
  room.mServerGameState = 2;
  room.mMapId = 4;
  room.mSeed = 99;
  room.mGameMode = 1;
  room.mRecruitTime = 5;
  room.mInviteList = {10, 11};
  room.mReadGame = room.mLoadGame = true;
  EXPECT_TRUE(room.ExistInviteList(11));

  room.ExitGame();
  EXPECT_FALSE(room.ExistInviteList(10) || room.ExistInviteList(11));
  EXPECT_EQ(room.mPlayerNum, 0);
  EXPECT_EQ(room.mServerGameState, -1);
  EXPECT_FALSE(room.mReadGame || room.mLoadGame);
  // Still false, although a fresh record has true: ExitGame doesn't rebuild the whole record.
  EXPECT_FALSE(room.mRemoteMode);
  EXPECT_EQ(room.mEvent, "Net_");
  EXPECT_TRUE(room.mLogin);
  EXPECT_EQ(room.mMapId, 4);
  EXPECT_EQ(room.mSeed, 99);
  EXPECT_EQ(room.mGameMode, 1);
  EXPECT_EQ(room.mRecruitTime, 5.0f);
}

}  // namespace
}  // namespace borl
