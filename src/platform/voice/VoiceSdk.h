// The voice service's SDK as the app reaches it: a class on the phone's side, called by method name. Its
// completions (a room entered or left, a clip recorded, uploaded, downloaded or played, room members' audio)
// wait on that side until the game polls, once a frame; the poll hands them over and they are delivered here,
// on the main thread, to every subscriber of their kind.
//
// A call that cannot reach the SDK, or that it refuses, is logged and answers kUnreachable, so a missing voice
// service never stops the game. The ids, keys and authentication buffers that pass through are never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/PhoneBridge.h"

namespace borl {

class VoiceSdk {
 public:
  static constexpr const char* kClassName = "borl.voice.VoiceSdk";
  /// The answer of a call that did not reach the SDK.
  static constexpr int kUnreachable = -1;
  /// The room type of a standard room.
  static constexpr int kStandardRoom = 1;
  /// The endpoints events that the game reads: members began, or stopped, having audio.
  static constexpr int kEventHasAudio = 5;
  static constexpr int kEventNoAudio = 6;

  /// The kinds of completion; their names are those the poll reports.
  enum class Completion {
    EnterRoom,
    ExitRoom,
    RoomTypeChanged,
    ChangeRoomType,
    Event,
    Endpoints,
    RecordComplete,
    UploadComplete,
    DownloadComplete,
    PlayComplete,
  };

  /// One completion; each kind fills what it has.
  struct Result {
    Completion kind = Completion::Event;
    int code = 0;
    std::string path;
    std::string fileId;
    std::string info;
    int eventId = 0;
    std::vector<std::string> ids;
  };
  using Handler = std::function<void(const Result&)>;

  /// The SDK of this process.
  static VoiceSdk& Get();

  /// Adds a subscriber to one kind; the returned number removes it.
  int Subscribe(Completion kind, Handler handler);
  void Unsubscribe(int token);
  /// Subscribers of a kind.
  size_t Subscribers(Completion kind) const;
  /// Drops every subscriber, for a new run of the app.
  void Reset();

  /// Calls a method that answers a code (0 success); kUnreachable when the call failed.
  int CallCode(std::string_view method, const std::vector<engine::PhoneValue>& args = {}) const;
  /// Calls a method for its result; nothing when the call failed.
  engine::PhoneValue Call(std::string_view method, const std::vector<engine::PhoneValue>& args = {}) const;

  /// Takes the SDK's pending completions and delivers them in the order they came. An entry that cannot be
  /// read is logged and skipped; a phone without the SDK has none.
  void Poll();
  /// Delivers one completion to the subscribers of its kind, as a poll would.
  void Deliver(const Result& result);
  /// Queues a completion that the game makes itself (an operation the SDK refused to start) for the next poll,
  /// so that its subscribers hear of it as of any other.
  void Post(Result result);

  /// The kind of a name the poll reports, and back.
  static const char* NameOf(Completion kind);
  static bool KindOf(std::string_view name, Completion& kind);

 private:
  struct Subscriber {
    int token;
    Completion kind;
    Handler handler;
  };
  std::vector<Subscriber> subscribers_;
  std::vector<Result> posted_;
  int lastToken_ = 0;
};

}  // namespace borl
