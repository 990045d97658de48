/*
 * Keeps the handlers in one process-wide map from event name to a list in order of adding. Tokens
 * come from a single counter shared by all names, so Remove needs no name and searches every list,
 * and a token is not handed out again after its handler is gone.
 */
#include "online/client/OnlineEvents.h"

#include <algorithm>
#include <utility>

namespace borl {

std::map<std::string, std::vector<OnlineEvents::Entry>, std::less<>>& OnlineEvents::Table() {
  static std::map<std::string, std::vector<Entry>, std::less<>> table;
  return table;
}

OnlineEvents::Token OnlineEvents::Add(std::string_view name, Handler handler) {
  Token token = next_++;
  auto found = Table().find(name);
  if (found == Table().end()) found = Table().emplace(std::string(name), std::vector<Entry>{}).first;
  found->second.push_back({token, std::move(handler)});
  return token;
}

void OnlineEvents::Remove(Token token) {
  for (auto it = Table().begin(); it != Table().end(); ++it) {
    auto& entries = it->second;
    auto entry = std::find_if(entries.begin(), entries.end(), [token](const Entry& e) { return e.token == token; });
    if (entry == entries.end()) continue;
    entries.erase(entry);
    // A name without handlers keeps no entry. Erasing it invalidates the loop's iterator, so the
    // return must follow at once.
    if (entries.empty()) Table().erase(it);
    return;
  }
}

void OnlineEvents::Run(std::string_view name) {
  auto found = Table().find(name);
  if (found == Table().end()) return;
  // A handler may add or remove handlers; this raise runs the ones that were there when it began.
  std::vector<Entry> handlers = found->second;
  for (const Entry& entry : handlers) {
    // An empty std::function can be registered; calling it would throw.
    if (entry.handler) entry.handler();
  }
}

size_t OnlineEvents::HandlerCount(std::string_view name) {
  auto found = Table().find(name);
  return found == Table().end() ? 0 : found->second.size();
}

}  // namespace borl
