/*
 * Runs voice rooms and recorded voice messages on top of VoiceSdk. OnCreate reads the app settings
 * and calls Run, which subscribes the room handlers; EnterRoom initialises the SDK on demand, and
 * its completion switches on microphone and speaker. Voice messages pass through two queues that
 * OnUpdate works off, one of recordings to upload and one of downloads to play. The handlers hold
 * a Ref to the host instead of a bare pointer, so an answer that comes after its destruction is
 * dropped.
 */
#include "platform/voice/GMESDKHost.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "engine/system/DataFolder.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/system/StackTrace.h"
#include "platform/voice/VoiceDelegates.h"
#include "platform/voice/VoiceSdk.h"

namespace borl {

namespace {

using Completion = VoiceSdk::Completion;

VoiceSdk& Sdk() {
  return VoiceSdk::Get();
}

// The whole text must be the number: "-5" gives -5, while "", " 5", "+5" and "12a" throw
// invalid_argument. A number too large for int throws out_of_range.
int ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc::result_out_of_range) throw std::out_of_range("the number is out of range");
  if (error != std::errc() || at != end) throw std::invalid_argument("the text is not a whole number");
  return value;
}

/// The call stack where a setting failed, innermost first, for the error line.
std::string StackText() {
  // Frames without a function name are left out; two frames A and B give "A < B".
  std::string text;
  for (const engine::StackFrame& frame : engine::CurrentStack(1)) {
    if (frame.function.empty()) continue;
    if (!text.empty()) text += " < ";
    text += frame.function;
  }
  return text;
}

/// A JSON value as the text a setter takes: a text as it stands, a number in decimal.
bool AsSetterText(const engine::JsonValue& value, std::string& text) {
  if (auto s = value.GetString()) {
    text = std::string(*s);
  } else if (auto i = value.GetInteger()) {
    text = std::to_string(*i);
  } else if (auto d = value.GetDouble()) {
    text = fmt::format("{}", *d);
  } else {
    return false;
  }
  return true;
}

std::string DataFolderPath() {
  return engine::Runtime::Current().Service<engine::DataFolder>().Path().string();
}

}  // namespace

void GMESDKHost::OnCreate() {
  ins = this;
  APPID = engine::LaunchConfig::Get().String(kAppIdSetting, kDefaultAppId);
  AUTH_KEY = engine::LaunchConfig::Get().String(kAuthKeySetting, kDefaultAuthKey);
  Run();
  GetObject().DontDestroyOnLoad();
}

// Runs once per host. OnUpdate and EnterRoom do nothing until it has, and the tokens it collects
// are what OnDestroy needs to unsubscribe.
void GMESDKHost::Run() {
  if (hasRun) return;
  hasRun = true;
  Sdk().Call("setLogPath", {DataFolderPath()});
  Sdk().Call("setAppVersion", {DevConfig::ClientVersion});
  engine::Ref<GMESDKHost> self = this;
  auto on = [this](Completion kind, VoiceSdk::Handler handler) {
    roomHandlers_.push_back(Sdk().Subscribe(kind, std::move(handler)));
  };
  on(Completion::EnterRoom, [self](const VoiceSdk::Result& r) {
    if (auto* host = self.TryGet()) host->OnEnterRoomComplete(r.code, r.info);
  });
  for (Completion ignored :
       {Completion::ExitRoom, Completion::RoomTypeChanged, Completion::ChangeRoomType, Completion::Event}) {
    on(ignored, [](const VoiceSdk::Result&) {});
  }
  on(Completion::Endpoints, [self](const VoiceSdk::Result& r) {
    if (auto* host = self.TryGet()) host->OnEndpointsUpdateInfo(r.eventId, static_cast<int>(r.ids.size()), r.ids);
  });
}

void GMESDKHost::OnUpdate() {
  if (!hasRun) return;
  Sdk().Poll();
  // Play called during playback stops the current file instead of starting the new one, so the
  // queue waits until mIsPlaying is down. One file at most is started per frame.
  if (!mPlayFileList.empty() && !mIsPlaying) {
    std::string next = std::move(mPlayFileList.front());
    mPlayFileList.pop_front();
    Play(next);
  }
  // Uploads do not wait for one another; each frame starts one more while recordings are queued.
  if (!mRecordedFileList.empty()) {
    std::string next = std::move(mRecordedFileList.front());
    mRecordedFileList.pop_front();
    UploadFile(next);
  }
}

void GMESDKHost::OnDestroy(engine::DestroyReason) {
  // Cleared only if it still points here, so a host created later keeps its place.
  if (ins.TryGet() == this) ins = nullptr;
  UnInit();
  for (int token : roomHandlers_) Sdk().Unsubscribe(token);
  roomHandlers_.clear();
}

// --- set-up ---

void GMESDKHost::InitSDK(const std::string& jsonConfig) {
  // Expects an object under the key kObjectName whose keys are setter names, such as {"SetType":
  // 2}. Empty or malformed text, unknown keys and values that are neither text nor number are
  // passed over, and the remaining keys still apply.
  if (jsonConfig.empty()) return;
  engine::JsonDocument document;
  try {
    document = engine::JsonDocument::Parse(jsonConfig);
  } catch (const engine::JsonError& e) {
    engine::log::Warn("voice configuration: {}", e.what());
    return;
  }
  engine::JsonValue root = document.Root();
  if (!root.IsObject()) return;
  auto entry = root.Find(kObjectName);
  if (!entry || !entry->IsObject()) return;
  // Only the four setters can be named; a configuration reaches nothing else of the host.
  using Setter = void (GMESDKHost::*)(const std::string&);
  static const std::map<std::string_view, Setter> kSetters{{"SetAPPID", &GMESDKHost::SetAPPID},
                                                           {"SetAuthKey", &GMESDKHost::SetAuthKey},
                                                           {"SetType", &GMESDKHost::SetType},
                                                           {"SetSDK", &GMESDKHost::SetSDK}};
  for (std::string_view key : entry->Keys()) {
    auto setter = kSetters.find(key);
    if (setter == kSetters.end()) continue;
    std::string text;
    if (!AsSetterText(*entry->Find(key), text)) continue;
    (this->*(setter->second))(text);
  }
}

void GMESDKHost::SetAPPID(const std::string& appID) {
  // Init and EnterRoom read APPID when they are called, so a new value counts from the next call.
  APPID = appID;
}

void GMESDKHost::SetAuthKey(const std::string& authKey) {
  AUTH_KEY = authKey;
}

// `into` is assigned only when the whole text parses. A configured 2.5 arrives as "2.5", is logged
// as an error and leaves the old setting.
void GMESDKHost::ParseChatSetting(const std::string& text, int& into) {
  try {
    into = ParseInt(text);
  } catch (const std::exception& e) {
    engine::log::Error("chat SetType Err:{} {} {}", e.what(), StackText(), text);
  }
}

void GMESDKHost::SetType(const std::string& type) {
  ParseChatSetting(type, ConfigDyncmicClient::ins.ChatType);
}

void GMESDKHost::SetSDK(const std::string& sdk) {
  ParseChatSetting(sdk, ConfigDyncmicClient::ins.ChatSdk);
}

// The id is kept as text for the SDK's "init", but "genAuthBuffer" takes it as a number.
bool GMESDKHost::AppIdNumber(int& number) const {
  try {
    number = ParseInt(APPID);
    return true;
  } catch (const std::exception& e) {
    engine::log::Error("the voice app id is not usable: {}", e.what());
    return false;
  }
}

// Gives an empty text when the SDK returns nothing or something that is not text. Init passes an
// empty room id for voice messages, EnterRoom the id of the room.
std::string GMESDKHost::AuthBuffer(int appId, const std::string& roomId, const std::string& userId) const {
  engine::PhoneValue buffer = Sdk().Call("genAuthBuffer", {appId, roomId, userId, AUTH_KEY});
  try {
    return buffer.IsNothing() ? std::string() : buffer.AsText();
  } catch (const engine::PhoneError&) {
    return {};
  }
}

// Once it has succeeded, further calls return at once, whatever user id they bring. The app id is
// checked before "init", so an id that is not a number never reaches the SDK.
void GMESDKHost::Init(const std::string& userId) {
  if (isInit) {
    engine::log::Info("already initialized");
    return;
  }
  int appId = 0;
  if (!AppIdNumber(appId)) return;
  int code = Sdk().CallCode("init", {APPID, userId});
  if (code != 0) {
    engine::log::Info("Init Failed {}", code);
    return;
  }
  Sdk().CallCode("pttApplyAuthBuffer", {AuthBuffer(appId, "", userId)});
  // The permission code is only logged; initialisation counts as done whatever it is.
  engine::log::Info("Check permission Code is {}", Sdk().CallCode("checkMicPermission"));
  isInit = true;
}

void GMESDKHost::UnInit() {
  if (!isInit) {
    engine::log::Info("not initialized");
    return;
  }
  int code = Sdk().CallCode("uninit");
  if (code == 0) {
    // Lowered only on success, so after a failure UnInit can be called again.
    isInit = false;
  } else {
    engine::log::Info("UnInit Failed {}", code);
  }
}

// --- rooms ---

void GMESDKHost::EnterRoom(const std::string& roomID, const std::string& userId) {
  if (roomID.empty() || !hasRun) return;
  // Returns at once when the SDK is already initialised, so callers need not call Init themselves.
  Init(userId);
  int appId = 0;
  if (!AppIdNumber(appId)) return;
  Sdk().CallCode("enterRoom", {roomID, VoiceSdk::kStandardRoom, AuthBuffer(appId, roomID, userId)});
}

// Microphone and speaker are switched on here and not in EnterRoom, because only this answer tells
// that the room was entered.
void GMESDKHost::OnEnterRoomComplete(int err, const std::string& errInfo) {
  if (err != 0) {
    engine::log::Info("EnterRoom Failed {} {}", err, errInfo);
    return;
  }
  EnableMic(true);
  EnableSpeaker(true);
}

void GMESDKHost::ExitRoom() {
  if (IsRoomEntered()) {
    int code = Sdk().CallCode("exitRoom");
    if (code != 0) engine::log::Info("ExitRoom Failed {}", code);
  }
  // Both are switched off even when no room was entered or leaving it failed.
  EnableMic(false);
  EnableSpeaker(false);
}

// Picks the start or the stop event by the id and raises it once for each user in the list. Other
// event ids are ignored, and so is the count, since the list knows its size.
void GMESDKHost::OnEndpointsUpdateInfo(int eventID, int, const std::vector<std::string>& openIdList) {
  engine::ui::Event<std::string>* event = nullptr;
  if (eventID == VoiceSdk::kEventHasAudio) event = &OnVoiceChatStartSpeak;
  if (eventID == VoiceSdk::kEventNoAudio) event = &OnVoiceChatStopSpeak;
  if (event == nullptr) return;
  for (const std::string& id : openIdList) event->Invoke(id);
}

void GMESDKHost::EnableMic(bool isEnabled) {
  Sdk().CallCode("enableMic", {isEnabled});
}

void GMESDKHost::EnableSpeaker(bool isEnabled) {
  Sdk().CallCode("enableSpeaker", {isEnabled});
}

// No answer, or one that is not a boolean, counts as not being in a room.
bool GMESDKHost::IsRoomEntered() {
  engine::PhoneValue answer = Sdk().Call("isRoomEntered");
  try {
    return !answer.IsNothing() && answer.AsBool();
  } catch (const engine::PhoneError&) {
    return false;
  }
}

void GMESDKHost::AddAudioBlackList(const std::string& userId) {
  Sdk().CallCode("addAudioBlackList", {userId});
}

void GMESDKHost::RemoveAudioBlackList(const std::string& userId) {
  Sdk().CallCode("removeAudioBlackList", {userId});
}

int GMESDKHost::GetMicLevel() {
  // A negative answer becomes 0, so callers get a level of 0 or more.
  return std::max(0, Sdk().CallCode("getMicLevel"));
}

int GMESDKHost::GetPttMicLevel() {
  return std::max(0, Sdk().CallCode("getPttMicLevel"));
}

// --- voice messages ---

void GMESDKHost::StartRecord() {
  // The handler only queues the path; OnUpdate does the upload. A recording that ends with a code
  // other than 0 is not queued.
  engine::Ref<GMESDKHost> self = this;
  AudioRecordDelegateImpl recording([self](int code, const std::string& path) {
    if (code != 0) return;
    if (auto* host = self.TryGet()) host->mRecordedFileList.push_back(path);
  });
  recording.start();
}

void GMESDKHost::StopRecord() {
  // Queues nothing itself: the recorded file reaches the upload queue through the handler set in
  // StartRecord.
  Sdk().CallCode("stopRecording");
}

void GMESDKHost::UploadFile(const std::string& recordedFile) {
  if (recordedFile.empty()) return;
  engine::Ref<GMESDKHost> self = this;
  FileUploadDelegateImpl upload([self](int code, const std::string&, const std::string& fileId) {
    if (code != 0) {
      engine::log::Info("UploadFile Failed {}", code);
      return;
    }
    // Holds one id only, so the upload that finishes last replaces the earlier one.
    if (auto* host = self.TryGet()) host->mDownloadUrl = fileId;
  });
  upload.start(recordedFile);
}

void GMESDKHost::DownloadFile(const std::string& downloadUrl) {
  if (downloadUrl.empty()) return;
  // The counter gives each download its own file: 3 makes "3.silk_down", the next one
  // "4.silk_down". It is raised before the download starts, so overlapping downloads do not share
  // a path.
  std::string path = fmt::format("{}/{}.silk_down", DataFolderPath(), sUid);
  ++sUid;
  engine::Ref<GMESDKHost> self = this;
  FileDownloadDelegateImpl download([self](int code, const std::string& filePath, const std::string& fileId) {
    if (code != 0) {
      engine::log::Info("DownloadFile Failed {}", code);
      return;
    }
    auto* host = self.TryGet();
    if (host == nullptr) return;
    // A finished download is queued for playback without further request; OnUpdate plays it once
    // nothing else is playing.
    host->mPlayFileList.push_back(filePath);
    host->OnVoiceChatDownloadComplete.Invoke(fileId, filePath);
  });
  download.start(downloadUrl, path);
}

// During playback a call acts as a stop, and `fileToPlay` is not played. The file is deleted when
// playback ends, so pass only one that is no longer needed afterwards.
void GMESDKHost::Play(const std::string& fileToPlay) {
  if (mIsPlaying) {
    Sdk().CallCode("stopPlayFile");
    return;
  }
  if (fileToPlay.empty()) return;
  // Raised before the start, so that the handler's reset to false cannot be overwritten if it runs
  // early.
  mIsPlaying = true;
  engine::Ref<GMESDKHost> self = this;
  AudioPlayDelegateImpl playback([self](int, const std::string& filePath) {
    auto* host = self.TryGet();
    if (host == nullptr) return;
    // Lowered before the event, so a listener that calls Play starts its file instead of sending a
    // stop.
    host->mIsPlaying = false;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing, so the stop event is still
    // raised. Listeners get the path after the removal and should use it as a name, not open the
    // file.
    std::filesystem::remove(filePath, ignored);
    host->OnVoiceChatStopPlay.Invoke(filePath);
  });
  playback.start(fileToPlay);
  OnVoiceChatStartPlay.Invoke(fileToPlay);
}

}  // namespace borl
