/*
 * Calls the phone's side by method name and passes completions to their subscribers. Poll delivers
 * the results queued by Post first, then asks the phone for a JSON array, turns its entries into
 * Results through Read and hands them to Deliver, which runs the handlers of that kind under the
 * runtime's guard. Subscribers are known by token instead of position, so the list may change
 * while a completion is being delivered.
 */
#include "platform/voice/VoiceSdk.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/scene/Runtime.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/Log.h"

namespace borl {

namespace {

using Completion = VoiceSdk::Completion;

// Both directions of the lookup use this table. A kind left out of it would get an empty name from
// NameOf, and Poll would skip its entries as unreadable.
constexpr std::array<std::pair<Completion, const char*>, 10> kNames{{
    {Completion::EnterRoom, "enterRoom"},
    {Completion::ExitRoom, "exitRoom"},
    {Completion::RoomTypeChanged, "roomTypeChanged"},
    {Completion::ChangeRoomType, "changeRoomType"},
    {Completion::Event, "event"},
    {Completion::Endpoints, "endpoints"},
    {Completion::RecordComplete, "recordComplete"},
    {Completion::UploadComplete, "uploadComplete"},
    {Completion::DownloadComplete, "downloadComplete"},
    {Completion::PlayComplete, "playComplete"},
}};

std::string TextOf(const engine::JsonValue& entry, std::string_view key) {
  auto value = entry.Find(key);
  if (!value) return {};
  auto text = value->GetString();
  return text ? std::string(*text) : std::string();
}

// A missing key or a value that is no integer reads as 0, so an entry without a code arrives with
// code 0.
int IntOf(const engine::JsonValue& entry, std::string_view key) {
  auto value = entry.Find(key);
  if (!value) return 0;
  auto number = value->GetInteger();
  return number ? static_cast<int>(*number) : 0;
}

// Only a known kind is required; other fields fall back to 0 or empty. For example, kind
// "endpoints" with eventId 5 and ids ["a", 7] gives code 0, event 5 and the single id "a", since 7
// is not text.
bool Read(const engine::JsonValue& entry, VoiceSdk::Result& result) {
  if (!entry.IsObject()) return false;
  auto kind = entry.Find("kind");
  if (!kind || !kind->GetString() || !VoiceSdk::KindOf(*kind->GetString(), result.kind)) return false;
  result.code = IntOf(entry, "code");
  result.path = TextOf(entry, "path");
  result.fileId = TextOf(entry, "fileId");
  result.info = TextOf(entry, "info");
  result.eventId = IntOf(entry, "eventId");
  if (auto ids = entry.Find("ids"); ids && ids->IsArray()) {
    for (size_t i = 0; i < ids->Size(); ++i) {
      if (auto id = ids->At(i).GetString()) result.ids.emplace_back(*id);
    }
  }
  return true;
}

}  // namespace

VoiceSdk& VoiceSdk::Get() {
  static VoiceSdk sdk;
  return sdk;
}

const char* VoiceSdk::NameOf(Completion kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "";
}

bool VoiceSdk::KindOf(std::string_view name, Completion& kind) {
  for (const auto& [k, n] : kNames) {
    if (name == n) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Tokens count up from 1, so a token of 0 belongs to no subscriber.
int VoiceSdk::Subscribe(Completion kind, Handler handler) {
  subscribers_.push_back({++lastToken_, kind, std::move(handler)});
  return lastToken_;
}

void VoiceSdk::Unsubscribe(int token) {
  std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
}

size_t VoiceSdk::Subscribers(Completion kind) const {
  return static_cast<size_t>(
      std::count_if(subscribers_.begin(), subscribers_.end(), [kind](const Subscriber& s) { return s.kind == kind; }));
}

// The token count is not set back, so a token kept from before the reset cannot remove a later
// subscriber. Results still queued by Post are dropped as well.
void VoiceSdk::Reset() {
  subscribers_.clear();
  posted_.clear();
}

void VoiceSdk::Post(Result result) {
  posted_.push_back(std::move(result));
}

engine::PhoneValue VoiceSdk::Call(std::string_view method, const std::vector<engine::PhoneValue>& args) const {
  try {
    return engine::Runtime::Current().Service<engine::PhoneBridge>().OpenClass(kClassName).CallStatic(method, args);
  } catch (const std::exception& e) {
    engine::log::Warn("{}.{}: {}", kClassName, method, e.what());
    return {};
  }
}

int VoiceSdk::CallCode(std::string_view method, const std::vector<engine::PhoneValue>& args) const {
  engine::PhoneValue answer = Call(method, args);
  // A failure thrown inside Call has already been logged there, so nothing is logged here.
  if (answer.IsNothing()) return kUnreachable;
  try {
    return answer.AsInt();
  } catch (const engine::PhoneError& e) {
    engine::log::Warn("{}.{}: {}", kClassName, method, e.what());
    return kUnreachable;
  }
}

void VoiceSdk::Poll() {
  // The queue is emptied before delivery: a result that a handler posts meanwhile goes into the
  // fresh queue and waits for the next poll, leaving the list being walked unchanged.
  std::vector<Result> posted = std::exchange(posted_, {});
  for (const Result& result : posted) Deliver(result);
  // A phone without the voice service is asked every frame: its absence is not worth a line each time.
  std::string text;
  try {
    const auto& bridge = engine::Runtime::Current().Service<engine::PhoneBridge>();
    if (!bridge.HasSide()) return;
    text = bridge.OpenClass(kClassName).CallStatic("poll").AsText();
  } catch (const engine::PhoneError&) {
    return;
  }
  if (text.empty()) return;
  engine::JsonDocument document;
  try {
    document = engine::JsonDocument::Parse(text);
  } catch (const engine::JsonError& e) {
    engine::log::Warn("{}.poll: {}", kClassName, e.what());
    return;
  }
  engine::JsonValue root = document.Root();
  if (!root.IsArray()) return;
  for (size_t i = 0; i < root.Size(); ++i) {
    Result result;
    if (!Read(root.At(i), result)) {
      engine::log::Warn("{}.poll: completion {} cannot be read", kClassName, i);
      continue;
    }
    Deliver(result);
  }
}

void VoiceSdk::Deliver(const Result& result) {
  // Handlers unsubscribe themselves, and may subscribe others, while the completion is delivered.
  std::vector<int> tokens;
  // Tokens are collected first and looked up again one by one: a subscriber removed by an earlier
  // handler is skipped, and one added during the delivery does not get this completion.
  for (const Subscriber& s : subscribers_) {
    if (s.kind == result.kind) tokens.push_back(s.token);
  }
  for (int token : tokens) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [token](const Subscriber& s) { return s.token == token; });
    if (it == subscribers_.end()) continue;
    // The handler is copied because it may unsubscribe itself or add subscribers, which would
    // destroy or move the stored function while it runs.
    Handler handler = it->handler;
    engine::Runtime::Current().Guarded("voice completion", [&] { handler(result); });
  }
}

}  // namespace borl
