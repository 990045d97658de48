// The stand-in of the voice service's SDK, backed by files and with no screen. There is no microphone and no
// loudspeaker: a recording is a small clip file that notes how long the microphone was held open and who
// spoke, and playing a clip takes that long on the unscaled clock. Uploads go to a folder of the data folder
// that stands for the service's storage, under a new file id; downloads copy a stored clip back out.
//
// A voice room holds only this player: switching the microphone on or off in a room reports this player as
// starting or stopping to talk. Completions wait until the game polls, as the service's own do.
//
// Launch settings give the answers: "standins.voice.init" (the code of initialising), "standins.voice.room"
// (of entering a room) and "standins.voice.record" (of starting a recording); 0, the default, is success.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "standins/MethodTable.h"

namespace borl::standins {

class StandInVoice final : public MethodTable {
 public:
  static constexpr const char* kClassName = "borl.voice.VoiceSdk";
  static constexpr const char* kInitSetting = "standins.voice.init";
  static constexpr const char* kRoomSetting = "standins.voice.room";
  static constexpr const char* kRecordSetting = "standins.voice.record";
  /// The folder of the data folder that stands for the service's storage.
  static constexpr const char* kStorageFolder = "voice-storage";
  // Codes of failures.
  static constexpr int kBusy = 1;
  static constexpr int kNotReady = 2;
  static constexpr int kBadAppId = 7015;
  static constexpr int kFileError = 4101;
  static constexpr int kNoSuchClip = 4104;
  static constexpr int kBadClip = 4103;
  // The endpoints events for members that begin, or stop, having audio.
  static constexpr int kHasAudio = 5;
  static constexpr int kNoAudio = 6;

  StandInVoice();

  /// Reads a clip file's length in seconds; false when the file is not a clip.
  static bool ReadClip(const std::filesystem::path& path, double& seconds, std::string& speaker);

 private:
  struct Pending {
    std::string kind;
    int code = 0;
    std::string path;
    std::string fileId;
    int eventId = 0;
    std::vector<std::string> ids;
  };
  void Queue(Pending pending) { pending_.push_back(std::move(pending)); }
  std::string Poll();
  void FinishPlayback(int code);
  static std::filesystem::path Storage();

  std::vector<Pending> pending_;
  bool initialised_ = false;
  std::string userId_;
  bool inRoom_ = false;
  bool micOn_ = false;
  bool recording_ = false;
  std::string recordPath_;
  double recordStart_ = 0;
  bool playing_ = false;
  std::string playPath_;
  double playEnd_ = 0;
};

}  // namespace borl::standins
