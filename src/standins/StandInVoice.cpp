/*
 * Plays a voice service without sound: room and microphone are flags, and a clip is a small text
 * file holding a length and a speaker. Calls answer at once with a code, while later outcomes
 * collect in pending_ and are handed over as JSON when the caller uses "poll". "init" has to
 * succeed before entering rooms, recording, uploading and downloading work, and a room must be
 * entered before the microphone can go on. Uploading copies a clip into the storage folder under a
 * new id, and downloading copies it back by that id.
 */
#include "standins/StandInVoice.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/DataFolder.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/LaunchConfig.h"

namespace borl::standins {

using engine::PhoneArgs;
using engine::PhoneValue;

namespace {

// "stopRecording" writes this as the first line and ReadClip demands it exactly, so changing it
// makes clips already stored unreadable.
constexpr const char* kClipHeader = "borl voice clip";
// Must match the sixteen digits NewFileId pads to, or IsFileId would refuse the ids that uploads
// hand out.
constexpr size_t kFileIdLength = 16;

/// A new file id: random lower-case hex digits.
std::string NewFileId() {
  static std::mt19937_64 random{std::random_device{}()};
  return fmt::format("{:016x}", random());
}

/// A file id names a file of the storage folder, so it may hold hex digits only: nothing that climbs out of it.
bool IsFileId(const std::string& id) {
  return id.size() == kFileIdLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// An unset setting reads as 0, which the callers take as success.
int Setting(const char* key) {
  return static_cast<int>(engine::LaunchConfig::Get().Int(key, 0));
}

}  // namespace

StandInVoice::StandInVoice() : MethodTable(kClassName) {
  Add("setLogPath", [](PhoneArgs args) {
    Arg(args, 0).AsText();
    return PhoneValue();
  });
  Add("setAppVersion", [](PhoneArgs args) {
    Arg(args, 0).AsText();
    return PhoneValue();
  });
  Add("poll", [this](PhoneArgs) { return PhoneValue(Poll()); });

  // --- set-up ---
  Add("init", [this](PhoneArgs args) {
    const std::string& appId = Arg(args, 0).AsText();
    const std::string& userId = Arg(args, 1).AsText();
    if (appId.empty() || !std::all_of(appId.begin(), appId.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return PhoneValue(kBadAppId);
    // A refusal here or above returns before any field changes, so an earlier successful "init"
    // stays in force.
    if (int code = Setting(kInitSetting); code != 0) return PhoneValue(code);
    initialised_ = true;
    userId_ = userId;
    return PhoneValue(0);
  });
  // Unlike "exitRoom", this leaves the room without queuing an entry.
  Add("uninit", [this](PhoneArgs) {
    initialised_ = false;
    inRoom_ = false;
    micOn_ = false;
    return PhoneValue(0);
  });
  Add("genAuthBuffer", [](PhoneArgs args) {
    // A token that stands for the service's signed buffer: derived from all four parts, revealing none.
    std::string joined = fmt::format("{}\n{}\n{}\n{}", Arg(args, 0).AsInt(), Arg(args, 1).AsText(),
                                     Arg(args, 2).AsText(), Arg(args, 3).AsText());
    return PhoneValue(fmt::format("{:016x}", std::hash<std::string>{}(joined)));
  });
  Add("pttApplyAuthBuffer",
      [this](PhoneArgs args) { return PhoneValue(initialised_ && !Arg(args, 0).AsText().empty() ? 0 : kNotReady); });
  Add("checkMicPermission", [](PhoneArgs) { return PhoneValue(0); });

  // --- rooms ---
  Add("enterRoom", [this](PhoneArgs args) {
    Arg(args, 0).AsText();
    Arg(args, 1).AsInt();
    if (!initialised_ || Arg(args, 2).AsText().empty()) return PhoneValue(kNotReady);
    // The call returns 0 even when the room is refused: with the setting at 5, inRoom_ becomes
    // false and the code 5 arrives through "poll".
    int code = Setting(kRoomSetting);
    inRoom_ = code == 0;
    Queue({.kind = "enterRoom", .code = code});
    return PhoneValue(0);
  });
  Add("exitRoom", [this](PhoneArgs) {
    if (!inRoom_) return PhoneValue(kNotReady);
    // Has to run before micOn_ is cleared, and puts the player's loss of audio ahead of the
    // "exitRoom" entry.
    if (micOn_) Queue({.kind = "endpoints", .eventId = kNoAudio, .ids = {userId_}});
    inRoom_ = false;
    micOn_ = false;
    Queue({.kind = "exitRoom"});
    return PhoneValue(0);
  });
  Add("isRoomEntered", [this](PhoneArgs) { return PhoneValue(inRoom_); });
  Add("enableMic", [this](PhoneArgs args) {
    bool on = Arg(args, 0).AsBool();
    // Compared with the old micOn_, so repeating the same value queues nothing. Outside a room the
    // microphone stays off, yet the call returns 0.
    if (inRoom_ && on != micOn_) Queue({.kind = "endpoints", .eventId = on ? kHasAudio : kNoAudio, .ids = {userId_}});
    micOn_ = inRoom_ && on;
    return PhoneValue(0);
  });
  Add("enableSpeaker", [](PhoneArgs args) {
    Arg(args, 0).AsBool();
    return PhoneValue(0);
  });
  for (const char* list : {"addAudioBlackList", "removeAudioBlackList"}) {
    Add(list, [this](PhoneArgs args) {
      Arg(args, 0).AsText();
      return PhoneValue(inRoom_ ? 0 : kNotReady);
    });
  }
  // There is no microphone to measure.
  Add("getMicLevel", [](PhoneArgs) { return PhoneValue(0); });
  Add("getPttMicLevel", [](PhoneArgs) { return PhoneValue(0); });

  // --- voice messages ---
  Add("startRecording", [this](PhoneArgs args) {
    const std::string& path = Arg(args, 0).AsText();
    if (!initialised_) return PhoneValue(kNotReady);
    // Refused before the fields are touched, so the running recording keeps its path and start
    // time.
    if (recording_) return PhoneValue(kBusy);
    if (int code = Setting(kRecordSetting); code != 0) return PhoneValue(code);
    recording_ = true;
    recordPath_ = path;
    recordStart_ = engine::Time::UnscaledNow();
    return PhoneValue(0);
  });
  Add("stopRecording", [this](PhoneArgs) {
    if (!recording_) return PhoneValue(kNotReady);
    recording_ = false;
    double seconds = engine::Time::UnscaledNow() - recordStart_;
    std::ofstream out(recordPath_, std::ios::binary | std::ios::trunc);
    // Three lines: the header, the seconds and the speaker's user id. A recording from 10.0 to
    // 12.5 stores "2.500".
    out << kClipHeader << '\n' << fmt::format("{:.3f}", seconds) << '\n' << userId_ << '\n';
    // Closing flushes the file before its state is tested, so a write that fails at this point
    // still gives kFileError.
    out.close();
    Queue({.kind = "recordComplete", .code = out ? 0 : kFileError, .path = recordPath_});
    return PhoneValue(0);
  });
  Add("uploadFile", [this](PhoneArgs args) {
    const std::string& path = Arg(args, 0).AsText();
    if (!initialised_) return PhoneValue(kNotReady);
    double seconds = 0;
    std::string speaker;
    std::string fileId;
    // Stands unless ReadClip accepts the file, so a missing file and one that is no clip give the
    // same code.
    int code = kBadClip;
    if (ReadClip(path, seconds, speaker)) {
      fileId = NewFileId();
      std::error_code error;
      // This error is not tested by itself: copy_file sets it anew, and fails if the folder is
      // missing.
      std::filesystem::create_directories(Storage(), error);
      std::filesystem::copy_file(path, Storage() / fileId, std::filesystem::copy_options::overwrite_existing, error);
      code = error ? kFileError : 0;
      // Poll leaves out an empty id, so a failed upload names no stored file.
      if (error) fileId.clear();
    }
    Queue({.kind = "uploadComplete", .code = code, .path = path, .fileId = fileId});
    return PhoneValue(0);
  });
  Add("downloadFile", [this](PhoneArgs args) {
    const std::string& fileId = Arg(args, 0).AsText();
    const std::string& path = Arg(args, 1).AsText();
    if (!initialised_) return PhoneValue(kNotReady);
    int code = kNoSuchClip;
    // The id's form is checked before a path is built from it; a malformed id and an unknown one
    // both end as kNoSuchClip.
    if (IsFileId(fileId) && std::filesystem::is_regular_file(Storage() / fileId)) {
      std::error_code error;
      std::filesystem::copy_file(Storage() / fileId, path, std::filesystem::copy_options::overwrite_existing, error);
      code = error ? kFileError : 0;
    }
    Queue({.kind = "downloadComplete", .code = code, .path = path, .fileId = fileId});
    return PhoneValue(0);
  });
  Add("playFile", [this](PhoneArgs args) {
    const std::string& path = Arg(args, 0).AsText();
    Arg(args, 1).AsInt();  // the voice effect: a clip without sound sounds the same with any
    // Must come before playPath_ is replaced, as FinishPlayback reports the old path. The old clip
    // ends even if the new one cannot be read.
    if (playing_) FinishPlayback(0);
    double seconds = 0;
    std::string speaker;
    if (!ReadClip(path, seconds, speaker)) {
      Queue({.kind = "playComplete", .code = kBadClip, .path = path});
      return PhoneValue(0);
    }
    playing_ = true;
    playPath_ = path;
    // Nothing fires at this moment: a clip of 2.5 seconds started at 10 ends at 12.5, and the
    // first Poll from then on reports it.
    playEnd_ = engine::Time::UnscaledNow() + seconds;
    return PhoneValue(0);
  });
  Add("stopPlayFile", [this](PhoneArgs) {
    if (!playing_) return PhoneValue(kNotReady);
    FinishPlayback(0);
    return PhoneValue(0);
  });
}

// The length is read with the classic locale, matching the decimal point that "stopRecording"
// writes, whatever the global locale is. An unreadable or negative length refuses the clip, while
// a missing speaker line does not. On false, seconds may already have been overwritten.
bool StandInVoice::ReadClip(const std::filesystem::path& path, double& seconds, std::string& speaker) {
  std::ifstream in(path, std::ios::binary);
  std::string header, length;
  if (!std::getline(in, header) || header != kClipHeader || !std::getline(in, length)) return false;
  std::istringstream number(length);
  number.imbue(std::locale::classic());
  if (!(number >> seconds) || seconds < 0) return false;
  std::getline(in, speaker);
  return true;
}

std::filesystem::path StandInVoice::Storage() {
  return engine::Runtime::Current().Service<engine::DataFolder>().Path() / kStorageFolder;
}

void StandInVoice::FinishPlayback(int code) {
  playing_ = false;
  Queue({.kind = "playComplete", .code = code, .path = playPath_});
}

std::string StandInVoice::Poll() {
  // Checked before the queue is looked at, so the end of playback goes out in this same answer.
  if (playing_ && engine::Time::UnscaledNow() >= playEnd_) FinishPlayback(0);
  // No news is an empty string, not an empty array.
  if (pending_.empty()) return {};
  engine::JsonDocument document;
  engine::JsonValue root = document.Root();
  root.MakeArray();
  for (const Pending& p : pending_) {
    engine::JsonValue entry = root.Append();
    entry.MakeObject();
    entry.Member("kind").SetString(p.kind);
    entry.Member("code").SetInteger(p.code);
    if (!p.path.empty()) entry.Member("path").SetString(p.path);
    if (!p.fileId.empty()) entry.Member("fileId").SetString(p.fileId);
    // Zero marks an entry without an event, so an event code must be non-zero to be sent.
    if (p.eventId != 0) entry.Member("eventId").SetInteger(p.eventId);
    if (!p.ids.empty()) {
      engine::JsonValue ids = entry.Member("ids");
      ids.MakeArray();
      for (const std::string& id : p.ids) ids.Append().SetString(id);
    }
  }
  // Entries are delivered once; a caller that drops the answer loses them.
  pending_.clear();
  return document.ToString();
}

}  // namespace borl::standins
