// One-shot adapters over the voice SDK's completions: each starts one operation (record, upload, download,
// play) and turns the completion of that operation into one call of the caller's handler.
//
// An adapter subscribes when it is made and waits for the completion of its own operation, told by the file's
// path (and, for a download, the file id): completions of other operations of the same kind pass it by. Once
// its own has come it calls the handler and unsubscribes. The waiting outlives the adapter object, so an
// adapter made for one call may be dropped after its start. An operation the SDK refuses to start completes
// with the refusal's code on the next poll (a refused recording at once, with -1 and no path).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/voice/VoiceSdk.h"

namespace borl {

class VoiceDelegate {
 public:
  VoiceDelegate(const VoiceDelegate&) = delete;
  VoiceDelegate& operator=(const VoiceDelegate&) = delete;
  /// An adapter dropped before its start stops waiting.
  virtual ~VoiceDelegate();

 protected:
  using Deliver = std::function<void(const VoiceSdk::Result&)>;
  VoiceDelegate(VoiceSdk::Completion kind, Deliver deliver);

  /// The operation on `path` (with `fileId`, when not empty) has started: its completion is awaited.
  void Await(std::string path, std::string fileId = {});
  /// Completes now with `result`, unless it has completed already.
  void CompleteNow(const VoiceSdk::Result& result);
  /// Completes with the SDK's refusal `code` on the next poll.
  void Refused(int code);

 private:
  struct Waiting {
    VoiceSdk::Completion kind;
    int token = 0;
    bool started = false;
    bool done = false;
    std::string path;
    std::string fileId;
    Deliver deliver;
  };
  static void Finish(Waiting& waiting, const VoiceSdk::Result& result);
  std::shared_ptr<Waiting> waiting_;
};

class AudioRecordDelegateImpl : public VoiceDelegate {
 public:
  using Handler = std::function<void(int code, const std::string& path)>;
  /// Numbers the recording files from 0 in every run of the app.
  static inline int sUid = 0;

  explicit AudioRecordDelegateImpl(Handler handler);
  /// Starts recording to a new file in the data folder.
  void start();
};

class FileUploadDelegateImpl : public VoiceDelegate {
 public:
  using Handler = std::function<void(int code, const std::string& path, const std::string& fileId)>;
  explicit FileUploadDelegateImpl(Handler handler);
  void start(const std::string& filePath);
};

class FileDownloadDelegateImpl : public VoiceDelegate {
 public:
  using Handler = std::function<void(int code, const std::string& path, const std::string& fileId)>;
  explicit FileDownloadDelegateImpl(Handler handler);
  /// Downloads the clip `fileId` to `filePath`.
  void start(const std::string& fileId, const std::string& filePath);
};

class AudioPlayDelegateImpl : public VoiceDelegate {
 public:
  using Handler = std::function<void(int code, const std::string& path)>;
  /// The SDK's plain voice, without an effect.
  static constexpr int kNoEffect = 0;

  explicit AudioPlayDelegateImpl(Handler handler);
  void start(const std::string& filePath);
  /// Plays the file with one of the SDK's voice effects.
  void startwithVoiceType(const std::string& filePath, int voicetype);
};

}  // namespace borl
