/*
 * Each adapter's constructor wraps the caller's handler in a Deliver function and subscribes for
 * one kind of completion; its start then stores what to wait for through Await and calls the SDK.
 * Await comes before that call, so the path to match is already set when an answer or a refusal is
 * handled. A matching completion and CompleteNow both end in Finish, which closes the shared
 * Waiting, unsubscribes and calls the handler.
 */
#include "platform/voice/VoiceDelegates.h"

#include <fmt/format.h>

#include <utility>

#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"

namespace borl {

namespace {

/// The refusal code of a recording that did not start.
constexpr int kRecordRefused = -1;

std::string DataFolderPath() {
  return engine::Runtime::Current().Service<engine::DataFolder>().Path().string();
}

}  // namespace

VoiceDelegate::VoiceDelegate(VoiceSdk::Completion kind, Deliver deliver) : waiting_(std::make_shared<Waiting>()) {
  waiting_->kind = kind;
  waiting_->deliver = std::move(deliver);
  // The subscription keeps the waiting alive until its completion; the adapter object may go first.
  waiting_->token = VoiceSdk::Get().Subscribe(kind, [w = waiting_](const VoiceSdk::Result& result) {
    // Until Await has run the stored path is empty, and a completion without a path would match
    // it; the started flag prevents that.
    if (!w->started || w->done || result.path != w->path) return;
    // An empty file id matches any: an upload is told by its path alone, and the id in its result
    // goes on to the handler.
    if (!w->fileId.empty() && result.fileId != w->fileId) return;
    Finish(*w, result);
  });
}

VoiceDelegate::~VoiceDelegate() {
  if (!waiting_->started && !waiting_->done) VoiceSdk::Get().Unsubscribe(waiting_->token);
}

void VoiceDelegate::Finish(Waiting& waiting, const VoiceSdk::Result& result) {
  // The waiting is closed and unsubscribed before the handler runs, so it cannot fire again if the
  // handler starts or delivers something itself.
  waiting.done = true;
  VoiceSdk::Get().Unsubscribe(waiting.token);  // the waiting lives on in this call's copy of the handler
  if (waiting.deliver) waiting.deliver(result);
}

void VoiceDelegate::Await(std::string path, std::string fileId) {
  waiting_->path = std::move(path);
  waiting_->fileId = std::move(fileId);
  waiting_->started = true;
}

void VoiceDelegate::CompleteNow(const VoiceSdk::Result& result) {
  if (waiting_->done) return;
  // Finish drops the subscription's share of the waiting, and the handler may destroy the adapter;
  // this copy keeps the waiting valid until Finish returns.
  std::shared_ptr<Waiting> keep = waiting_;
  Finish(*keep, result);
}

// Copies the awaited path and file id into the result, so that it passes the same match as a real
// completion; Await must therefore have run first. Posting it lets start return before the handler
// is called.
void VoiceDelegate::Refused(int code) {
  VoiceSdk::Result result;
  result.kind = waiting_->kind;
  result.code = code;
  result.path = waiting_->path;
  result.fileId = waiting_->fileId;
  VoiceSdk::Get().Post(std::move(result));
}

// --- the four adapters ---

AudioRecordDelegateImpl::AudioRecordDelegateImpl(Handler handler)
    : VoiceDelegate(VoiceSdk::Completion::RecordComplete, [h = std::move(handler)](const VoiceSdk::Result& r) {
        if (h) h(r.code, r.path);
      }) {}

void AudioRecordDelegateImpl::start() {
  // Every recording is a file of its own in the data folder.
  std::string path = fmt::format("{}/{}.silk", DataFolderPath(), sUid);
  // From 0, the files are 0.silk, 1.silk and so on; a refused recording uses up its number too.
  ++sUid;
  Await(path);
  if (VoiceSdk::Get().CallCode("startRecording", {path}) != 0) {
    VoiceSdk::Result refused;
    refused.kind = VoiceSdk::Completion::RecordComplete;
    // Whatever nonzero code the SDK answered, the handler gets this one.
    refused.code = kRecordRefused;
    CompleteNow(refused);
  }
}

FileUploadDelegateImpl::FileUploadDelegateImpl(Handler handler)
    : VoiceDelegate(VoiceSdk::Completion::UploadComplete, [h = std::move(handler)](const VoiceSdk::Result& r) {
        if (h) h(r.code, r.path, r.fileId);
      }) {}

void FileUploadDelegateImpl::start(const std::string& filePath) {
  Await(filePath);
  if (int code = VoiceSdk::Get().CallCode("uploadFile", {filePath}); code != 0) Refused(code);
}

FileDownloadDelegateImpl::FileDownloadDelegateImpl(Handler handler)
    : VoiceDelegate(VoiceSdk::Completion::DownloadComplete, [h = std::move(handler)](const VoiceSdk::Result& r) {
        if (h) h(r.code, r.path, r.fileId);
      }) {}

void FileDownloadDelegateImpl::start(const std::string& fileId, const std::string& filePath) {
  // Await takes the path first, while the SDK's method below takes the file id first.
  Await(filePath, fileId);
  if (int code = VoiceSdk::Get().CallCode("downloadFile", {fileId, filePath}); code != 0) Refused(code);
}

AudioPlayDelegateImpl::AudioPlayDelegateImpl(Handler handler)
    : VoiceDelegate(VoiceSdk::Completion::PlayComplete, [h = std::move(handler)](const VoiceSdk::Result& r) {
        if (h) h(r.code, r.path);
      }) {}

void AudioPlayDelegateImpl::start(const std::string& filePath) {
  startwithVoiceType(filePath, kNoEffect);
}

void AudioPlayDelegateImpl::startwithVoiceType(const std::string& filePath, int voicetype) {
  Await(filePath);
  if (int code = VoiceSdk::Get().CallCode("playFile", {filePath, voicetype}); code != 0) Refused(code);
}

}  // namespace borl
