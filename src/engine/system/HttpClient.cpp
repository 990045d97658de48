#include "engine/system/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "engine/system/Log.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr const char* kUserAgent = "borl";
constexpr int kFirstErrorStatus = 400;
constexpr float kMillisecondsPerSecond = 1000;

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  static size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    size_t bytes = size * count;
    if (request->result_.body.size() + bytes > request->limits_.bytes) {
      request->tooLarge_ = true;
      return 0;  // ends the transfer
    }
    request->result_.body.append(data, bytes);
    return bytes;
  }

  static void Finish(Transfer& transfer, CURLcode code) {
    HttpRequest& request = *transfer.request;
    HttpResult& result = request.result_;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    if (request.tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = fmt::format("the answer is larger than {} bytes", request.limits_.bytes);
      result.body.clear();
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = fmt::format("no whole answer within {} s", request.limits_.seconds);
    } else if (code != CURLE_OK) {
      result.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    } else if (result.status >= kFirstErrorStatus) {
      result.error = fmt::format("HTTP {}", result.status);
    }
    request.done_ = true;
    if (!result.error.empty()) log::Debug("GET {} failed: {}", request.url_, result.error);
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  InitialiseOnce();
  impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) throw std::runtime_error("the HTTP client could not start");
}

HttpClient::~HttpClient() {
  for (auto& transfer : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi, transfer->easy);
    curl_easy_cleanup(transfer->easy);
  }
  curl_multi_cleanup(impl_->multi);
}

std::shared_ptr<const HttpRequest> HttpClient::Get(std::string url, HttpLimits limits) {
  auto request = std::make_shared<HttpRequest>();
  request->url_ = std::move(url);
  request->limits_ = limits;
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    request->result_.error = "the HTTP client could not make a request";
    request->done_ = true;
    return request;
  }
  CURL* easy = transfer->easy;
  long milliseconds = std::max(1L, static_cast<long>(limits.seconds * kMillisecondsPerSecond));
  curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.bytes));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library can decode
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  CURLMcode added = curl_multi_add_handle(impl_->multi, easy);
  if (added != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->result_.error = curl_multi_strerror(added);
    request->done_ = true;
    return request;
  }
  impl_->transfers.push_back(std::move(transfer));
  return request;
}

size_t HttpClient::PendingCount() const {
  return impl_->transfers.size();
}

void HttpClient::Poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    CURLcode code = message->data.result;
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [easy](const auto& t) { return t->easy == easy; });
    if (it == impl_->transfers.end()) continue;
    Impl::Finish(**it, code);
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    impl_->transfers.erase(it);
  }
}

}  // namespace engine
