// The voice service's host, alive for the whole run. It offers real-time voice rooms (enter and leave a room,
// microphone and speaker on or off, muting single members, who is talking) and push-to-talk voice messages:
// record a clip, upload it and keep the returned file id; download a clip by its file id and play it. Uploads
// and playbacks wait in queues, so that they start one a frame and clips play one after another.
//
// The host polls the SDK every frame once it has run; the SDK's completions arrive only from that poll, on
// the main thread. A feature that uses voice sets the app id and key (InitSDK, or SetAPPID and SetAuthKey,
// read at creation from the launch settings), initialises for its user (Init, or EnterRoom), records with
// StartRecord and StopRecord, fetches clips with DownloadFile and listens to the host's events. The app id and
// key are never logged.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Event.h"

namespace borl {

class GMESDKHost : public engine::Component {
 public:
  static constexpr const char* kObjectName = "GMESDKHost";
  /// The launch settings that hold the app id (decimal digits) and the key, from the vendor's console.
  static constexpr const char* kAppIdSetting = "voice.appId";
  static constexpr const char* kDefaultAppId = "1285730962";
  static constexpr const char* kAuthKeySetting = "voice.authKey";
  static constexpr const char* kDefaultAuthKey = "Qm4TpY8vLc2Rw9Gs";

  static inline engine::Ref<GMESDKHost> ins;

  bool hasRun = false;
  bool isInit = false;
  std::string APPID;
  std::string AUTH_KEY;

  /// A room member begins, or stops, talking (the member's id).
  engine::ui::Event<std::string> OnVoiceChatStartSpeak;
  engine::ui::Event<std::string> OnVoiceChatStopSpeak;
  /// A clip has been downloaded (file id, file path).
  engine::ui::Event<std::string, std::string> OnVoiceChatDownloadComplete;
  /// A clip starts, or has finished, playing (file path).
  engine::ui::Event<std::string> OnVoiceChatStartPlay;
  engine::ui::Event<std::string> OnVoiceChatStopPlay;

  /// Numbers the download files from 0 in every run of the app.
  int sUid = 0;
  /// Recorded files waiting for their upload, oldest first.
  std::deque<std::string> mRecordedFileList;
  /// The file id of the last successful upload.
  std::string mDownloadUrl;
  /// Downloaded files waiting to be played, oldest first.
  std::deque<std::string> mPlayFileList;
  bool mIsPlaying = false;

  // --- set-up ---
  /// Registers the SDK's room handlers, the first time only.
  void Run();
  /// Configuration by JSON: {"GMESDKHost": {"SetAPPID": ..., "SetAuthKey": ..., "SetType": ..., "SetSDK": ...}}
  /// calls those setters in the entry's order; any other key is skipped.
  void InitSDK(const std::string& jsonConfig);
  void SetAPPID(const std::string& appID);
  void SetAuthKey(const std::string& authKey);
  /// The configuration's chat type and chat service, as decimal text.
  void SetType(const std::string& type);
  void SetSDK(const std::string& sdk);
  void Init(const std::string& userId);
  void UnInit();

  // --- rooms ---
  void EnterRoom(const std::string& roomID, const std::string& userId);
  /// Microphone and speaker go on once the room is entered, and stay off when entering failed.
  void OnEnterRoomComplete(int err, const std::string& errInfo);
  void ExitRoom();
  void OnEndpointsUpdateInfo(int eventID, int count, const std::vector<std::string>& openIdList);
  void EnableMic(bool isEnabled);
  void EnableSpeaker(bool isEnabled);
  bool IsRoomEntered();
  void AddAudioBlackList(const std::string& userId);
  void RemoveAudioBlackList(const std::string& userId);
  /// The room's, and push-to-talk's, microphone level.
  int GetMicLevel();
  int GetPttMicLevel();

  // --- voice messages ---
  /// A successful recording joins the upload queue.
  void StartRecord();
  void StopRecord();
  void UploadFile(const std::string& recordedFile);
  /// A successful download joins the play queue.
  void DownloadFile(const std::string& downloadUrl);
  /// Stops the clip playing, if one is; else plays the file, which is deleted once it has played.
  void Play(const std::string& fileToPlay);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// The app id as the number the authentication buffer takes; false, logged, when it is none.
  bool AppIdNumber(int& number) const;
  std::string AuthBuffer(int appId, const std::string& roomId, const std::string& userId) const;
  void ParseChatSetting(const std::string& text, int& into);

  std::vector<int> roomHandlers_;
};

}  // namespace borl
