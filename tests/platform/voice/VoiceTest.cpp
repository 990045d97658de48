#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/config/ConfigDyncmicClient.h"
#include "engine/system/LaunchConfig.h"
#include "platform/StartupFixture.h"
#include "platform/voice/GMESDKHost.h"
#include "platform/voice/VoiceDelegates.h"
#include "platform/voice/VoiceSdk.h"
#include "standins/StandInVoice.h"

namespace borl {
namespace {

namespace fs = std::filesystem;
using standins::StandInVoice;

/// The stand-in phone, with a note of every microphone switch that reaches the voice SDK.
class ListeningPhone : public engine::PhoneSide {
 public:
  std::vector<bool> micSwitches;
  bool HasClass(std::string_view className) override { return phone_.HasClass(className); }
  engine::PhoneValue CallStatic(std::string_view className, std::string_view method, engine::PhoneArgs args) override {
    if (className == StandInVoice::kClassName && method == "enableMic" && !args.empty())
      micSwitches.push_back(args[0].AsBool());
    return phone_.CallStatic(className, method, args);
  }
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs args) override {
    return phone_.CallActivity(method, args);
  }

 private:
  // Answers every call; this class adds nothing but the note.
  standins::StandInPhone phone_;
};

class VoiceTest : public test::StartupTest {
 protected:
  void SetUp() override {
    test::StartupTest::SetUp();
    UsePhone(phone);
    // The static counter numbers the recordings. Starting it at 0 lets tests expect 0.silk and
    // 1.silk whatever ran before.
    AudioRecordDelegateImpl::sUid = 0;
  }
  void TearDown() override {
    // The voice SDK is shared between tests, so it is reset before the base fixture is taken down.
    VoiceSdk::Get().Reset();
    test::StartupTest::TearDown();
  }

  // Settings that the host takes on when it is added, such as its app id and key, have to be in
  // place before this call. The listeners write into the fixture's lists, so the order of entries
  // is the order of events.
  GMESDKHost& MakeHost() {
    GMESDKHost& made = engine::Object::Create(GMESDKHost::kObjectName).Add<GMESDKHost>();
    made.OnVoiceChatStartPlay.AddListener([this](std::string path) { played.push_back("start " + Name(path)); });
    made.OnVoiceChatStopPlay.AddListener([this](std::string path) {
      played.push_back("stop " + Name(path));
      EXPECT_FALSE(fs::exists(path)) << "a played download is deleted before its end is told";
    });
    made.OnVoiceChatStartSpeak.AddListener([this](std::string id) { speaking.push_back("+" + id); });
    made.OnVoiceChatStopSpeak.AddListener([this](std::string id) { speaking.push_back("-" + id); });
    return made;
  }
  static std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

  /// Records a clip held for `seconds` and lets it upload; returns the upload's file id.
  std::string RecordAndUpload(GMESDKHost& host, float seconds) {
    host.StartRecord();
    Advance(seconds);
    host.StopRecord();
    Step(2);  // the recording completes, then its upload starts and completes
    Step(2);
    // The field keeps the latest upload's id, so the result is copied out before the next
    // recording replaces it. It is empty if no upload has succeeded.
    return host.mDownloadUrl;
  }

  std::shared_ptr<ListeningPhone> phone = std::make_shared<ListeningPhone>();
  std::vector<std::string> played;
  std::vector<std::string> speaking;
};

TEST_F(VoiceTest, AMessageIsRecordedInTheDataFolderUploadedDownloadedAndPlayedInTurn) {
  GMESDKHost& host = MakeHost();
  host.Init("player-1");
  ASSERT_TRUE(host.isInit);

  std::string first = RecordAndUpload(host, 0.5f);
  ASSERT_FALSE(first.empty()) << "the upload returns a file id";
  EXPECT_TRUE(fs::exists(DataDir() / "0.silk")) << "the recording lies inside the data folder";
  std::string second = RecordAndUpload(host, 0.25f);
  ASSERT_FALSE(second.empty());
  // Each upload gets its own id, so the two downloads below can be told apart.
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::exists(DataDir() / "1.silk"));

  std::vector<std::string> downloaded;
  host.OnVoiceChatDownloadComplete.AddListener(
      [&](std::string id, std::string path) { downloaded.push_back(id + " " + Name(path)); });
  host.DownloadFile(first);
  host.DownloadFile(second);
  Step();
  // Downloads are numbered apart from recordings: two recordings came before, yet the first
  // download is 0.silk_down.
  EXPECT_EQ(downloaded, (std::vector<std::string>{first + " 0.silk_down", second + " 1.silk_down"}));

  // Both arrived before the first finished playing: they play one after the other, in the order they came.
  Advance(2);
  // The clips last 0.5 and 0.25 seconds, so both fit in the two seconds. Playing them at once
  // would put the second start before the first stop.
  EXPECT_EQ(played, (std::vector<std::string>{"start 0.silk_down", "stop 0.silk_down", "start 1.silk_down",
                                              "stop 1.silk_down"}));
  EXPECT_FALSE(host.mIsPlaying);
  EXPECT_TRUE(fs::exists(DataDir() / "0.silk")) << "recordings are kept";
}

TEST_F(VoiceTest, EachWaitingOperationTakesOnlyItsOwnCompletion) {
  GMESDKHost& host = MakeHost();
  host.Init("player-1");
  std::string clip = RecordAndUpload(host, 0.2f);
  ASSERT_FALSE(clip.empty());

  // A download of an unknown clip fails in the same poll as a good one completes: the good one still plays.
  std::vector<std::string> downloaded;
  host.OnVoiceChatDownloadComplete.AddListener([&](std::string id, std::string) { downloaded.push_back(id); });
  // Asked for first on purpose: if the good download took whichever completion came first, it
  // would receive this failure.
  host.DownloadFile("0123456789abcdef");
  host.DownloadFile(clip);
  Step();
  EXPECT_EQ(downloaded, std::vector<std::string>{clip});
  Advance(1);
  // The failed download used up number 0, so the clip that plays is 1.silk_down.
  EXPECT_EQ(played, (std::vector<std::string>{"start 1.silk_down", "stop 1.silk_down"}));
  EXPECT_TRUE(Logged("DownloadFile Failed 4104"));

  // Two uploads in flight at once, the first of a file that is no clip: each reports on its own file.
  fs::path notAClip = DataDir() / "notes.txt";
  std::ofstream(notAClip) << "not a clip\n";
  std::vector<std::string> uploads;
  // The two delegates wait for the same kind of completion at the same time, and have to tell
  // their own by the file it names.
  FileUploadDelegateImpl a([&](int code, const std::string& path, const std::string&) {
    uploads.push_back(Name(path) + " " + std::to_string(code));
  });
  FileUploadDelegateImpl b([&](int code, const std::string& path, const std::string& fileId) {
    uploads.push_back(Name(path) + " " + std::to_string(code) + (fileId.empty() ? "" : " id"));
  });
  a.start(notAClip.string());
  b.start((DataDir() / "0.silk").string());
  Step();
  Step();
  // A failure reports its own path and code with no file id, while the clip's upload reports 0 and
  // an id.
  EXPECT_EQ(uploads, (std::vector<std::string>{"notes.txt 4103", "0.silk 0 id"}));
  // A delegate unsubscribes once its completion has come; one left behind would be called again
  // for later uploads.
  EXPECT_EQ(VoiceSdk::Get().Subscribers(VoiceSdk::Completion::UploadComplete), 0u) << "each delivered once";
}

TEST_F(VoiceTest, AFailedRoomEntryLeavesTheMicrophoneOff) {
  GMESDKHost& host = MakeHost();
  engine::LaunchConfig::Get().Set(StandInVoice::kRoomSetting, "1001");
  // No Init comes first here; the call takes the player's id along with the room.
  host.EnterRoom("room-7", "player-1");
  Step(3);
  EXPECT_FALSE(host.IsRoomEntered());
  // The microphone is opened on a successful entry, not on the request, so a refusal sends no
  // switch at all.
  EXPECT_TRUE(phone->micSwitches.empty()) << "no microphone opened";
  EXPECT_TRUE(Logged("EnterRoom Failed 1001"));

  // Outside a room, leaving still switches the microphone off.
  host.ExitRoom();
  Step();
  EXPECT_EQ(phone->micSwitches, std::vector<bool>{false});
  EXPECT_TRUE(speaking.empty());

  engine::LaunchConfig::Get().Set(StandInVoice::kRoomSetting, "0");
  host.EnterRoom("room-7", "player-1");
  Step(3);
  EXPECT_TRUE(host.IsRoomEntered());
  // The leading false is left from the ExitRoom above; the successful entry adds just the true.
  EXPECT_EQ(phone->micSwitches, (std::vector<bool>{false, true}));
  EXPECT_EQ(speaking, std::vector<std::string>{"+player-1"}) << "once in, the open microphone is heard";
  host.ExitRoom();
  Step(2);
  EXPECT_FALSE(host.IsRoomEntered());
  // Leaving the room also ends the player's speaking, so a listener is not left with someone who
  // seems to talk on.
  EXPECT_EQ(speaking, (std::vector<std::string>{"+player-1", "-player-1"}));
}

TEST_F(VoiceTest, SetUpFailuresAndRefusalsChangeNothing) {
  GMESDKHost& host = MakeHost();
  // The setting makes the SDK answer the set-up with code 3. The host stays uninitialised, and a
  // later Init may try again, as the next step shows.
  engine::LaunchConfig::Get().Set(StandInVoice::kInitSetting, "3");
  host.Init("player-1");
  EXPECT_FALSE(host.isInit);
  EXPECT_TRUE(Logged("Init Failed 3"));

  engine::LaunchConfig::Get().Set(StandInVoice::kInitSetting, "0");
  host.Init("player-1");
  ASSERT_TRUE(host.isInit);
  size_t lines = LogLines().size();
  host.Init("player-2");
  EXPECT_TRUE(host.isInit);
  // One more line is the whole effect of a second Init: it reports and does not set up again for
  // player-2.
  EXPECT_EQ(LogLines().size(), lines + 1);
  EXPECT_TRUE(Logged("already initialized"));

  // A recording the SDK refuses to start leaves both queues as they were.
  engine::LaunchConfig::Get().Set(StandInVoice::kRecordSetting, "9");
  int delivered = 0;
  // A refusal is reported as code -1 with an empty path.
  AudioRecordDelegateImpl refused([&](int code, const std::string& path) {
    ++delivered;
    EXPECT_EQ(code, -1);
    EXPECT_EQ(path, "");
  });
  refused.start();
  // The callback has run before start returns, without a Step, so whoever calls start has to be
  // ready for it at that point.
  EXPECT_EQ(delivered, 1) << "at once";
  host.StartRecord();
  // Stopping a recording that did not start is accepted too, and no upload follows.
  host.StopRecord();
  Step(3);
  EXPECT_TRUE(host.mRecordedFileList.empty());
  EXPECT_TRUE(host.mPlayFileList.empty());
  EXPECT_TRUE(host.mDownloadUrl.empty());

  host.UnInit();
  EXPECT_FALSE(host.isInit);
  host.UnInit();
  // A second UnInit just logs, as a second Init does.
  EXPECT_TRUE(Logged("not initialized"));
}

TEST_F(VoiceTest, TheConfigurationReachesOnlyTheFourSetters) {
  GMESDKHost& host = MakeHost();
  // The outer key picks the host and the inner keys look like its methods. Init, StartRecord and
  // EnterRoom are listed to show that they are not called. Values may be strings or numbers: "3"
  // and 2 both arrive as integers.
  host.InitSDK(R"({"GMESDKHost": {"Init": "player-9", "StartRecord": "", "SetAPPID": "42", "SetAuthKey": "k2",
                   "SetType": "3", "SetSDK": 2, "EnterRoom": "room"}})");
  EXPECT_EQ(host.APPID, "42");
  EXPECT_EQ(host.AUTH_KEY, "k2");
  EXPECT_EQ(ConfigDyncmicClient::ins.ChatType, 3);
  EXPECT_EQ(ConfigDyncmicClient::ins.ChatSdk, 2);
  // The frames give a recording or a room entry that had been started by mistake time to show.
  Step(3);
  EXPECT_FALSE(host.isInit) << "the configuration cannot start the host";
  EXPECT_TRUE(host.mRecordedFileList.empty());

  // Text that is empty, malformed, not an object or meant for another host is passed over without
  // an exception, and the earlier app id stays.
  for (const char* ignored : {"", "{}", R"({"Other": {"SetAPPID": "7"}})", "not json", "[1]"}) {
    host.InitSDK(ignored);
    EXPECT_EQ(host.APPID, "42") << ignored;
  }
  // Text that is not a number leaves the previous values, 3 and 2, in place.
  host.SetType("three");
  host.SetSDK("");
  EXPECT_EQ(ConfigDyncmicClient::ins.ChatType, 3);
  EXPECT_EQ(ConfigDyncmicClient::ins.ChatSdk, 2);
  // Both refusals are logged under the same words, so the line from SetSDK is counted here too.
  EXPECT_EQ(std::count_if(LogLines().begin(), LogLines().end(),
                          [](const std::string& l) { return l.find("chat SetType Err:") != std::string::npos; }),
            2);
}

TEST_F(VoiceTest, TheAppIdAndKeyAreSettingsThatNeverReachTheLog) {
  // Set before MakeHost, because the host has already read them when the checks below run, with no
  // Step between.
  engine::LaunchConfig::Get().Set(GMESDKHost::kAppIdSetting, "90817263");
  engine::LaunchConfig::Get().Set(GMESDKHost::kAuthKeySetting, "Zq8-secret-Wv3");
  GMESDKHost& host = MakeHost();
  EXPECT_EQ(host.APPID, "90817263");
  EXPECT_EQ(host.AUTH_KEY, "Zq8-secret-Wv3");
  // Entering a room, recording, leaving and shutting down each get a chance to log the id or the
  // key before the log is searched.
  host.EnterRoom("room-1", "player-1");
  RecordAndUpload(host, 0.1f);
  host.ExitRoom();
  host.UnInit();
  // An app id that is not made of digits makes Init fail, and the message for that must not quote
  // it either.
  host.SetAPPID("not digits");
  host.Init("player-1");
  EXPECT_FALSE(host.isInit);
  Step(2);
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("90817263"), std::string::npos) << line;
    EXPECT_EQ(line.find("Zq8-secret-Wv3"), std::string::npos) << line;
    EXPECT_EQ(line.find("not digits"), std::string::npos) << line;
  }

  engine::LaunchConfig::Get().Erase(GMESDKHost::kAppIdSetting);
  engine::LaunchConfig::Get().Erase(GMESDKHost::kAuthKeySetting);
  // A second host is needed, since the first one already holds its own values; with the settings
  // erased, this one falls back to the defaults.
  GMESDKHost& plain = engine::Object::Create("Second").Add<GMESDKHost>();
  EXPECT_EQ(plain.APPID, GMESDKHost::kDefaultAppId);
  EXPECT_EQ(plain.AUTH_KEY, GMESDKHost::kDefaultAuthKey);
}

}  // namespace
}  // namespace borl
