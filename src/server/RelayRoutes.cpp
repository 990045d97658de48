/*
 * Keeps one route per linked account under a reader-writer lock: the setters and the start take it
 * alone, while lookups share it and run side by side.
 */
#include "server/RelayRoutes.h"

#include <mutex>

namespace borl::server {

void RelayRoutes::SetLink(int64_t account, std::shared_ptr<Link> link) {
  std::unique_lock lock(mutex_);
  if (link == nullptr) {
    routes_.erase(account);
  } else {
    routes_[account].link = std::move(link);
  }
}

void RelayRoutes::SetParty(int64_t account, int64_t party) {
  std::unique_lock lock(mutex_);
  auto found = routes_.find(account);
  if (found == routes_.end()) return;
  found->second.party = party;
  found->second.started = false;
}

void RelayRoutes::Start(const std::vector<int64_t>& members, const std::function<void()>& announce) {
  std::unique_lock lock(mutex_);
  // `announce` runs under the lock, so it must not call back into this class: the mutex is not
  // recursive.
  announce();
  for (int64_t member : members) {
    auto found = routes_.find(member);
    if (found != routes_.end()) found->second.started = true;
  }
}

std::shared_ptr<Link> RelayRoutes::Target(int64_t from, const Link& link, int64_t to) const {
  if (from == to) return nullptr;
  std::shared_lock lock(mutex_);
  auto sender = routes_.find(from);
  auto target = routes_.find(to);
  // The link must be the one on record: once an account has a newer link, packets from its old one
  // go nowhere.
  if (sender == routes_.end() || target == routes_.end() || sender->second.link.get() != &link) return nullptr;
  const Route& a = sender->second;
  const Route& b = target->second;
  if (a.party == 0 || a.party != b.party || !a.started || !b.started) return nullptr;
  return b.link;
}

}  // namespace borl::server
