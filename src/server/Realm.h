// The realm: the first stop of a login. It checks the password that every client of this server shares, finds
// or makes the account of the device, and answers with the gate's address and a fresh key for the gate login.
// It answers nothing else; a link that sends anything else is closed, and every link is closed after the login
// window whatever it sent.
#pragma once

#include <asio/io_context.hpp>

#include <memory>
#include <string>
#include <unordered_map>

#include "server/Credentials.h"
#include "server/Link.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace borl::server {

class Realm {
 public:
  Realm(asio::io_context& logic, Store& store, GateKeys& keys, const ServerConfig& config, uint16_t gatePort);

  void Accept(std::shared_ptr<Link> link);
  void CloseAll();
  size_t OpenLinks() const { return links_.size(); }

 private:
  void OnFrame(Link& link, uint16_t opcode, std::string_view body);

  asio::io_context& logic_;
  Store& store_;
  GateKeys& keys_;
  const ServerConfig& config_;
  uint16_t gatePort_;
  std::unordered_map<uint64_t, std::shared_ptr<Link>> links_;
};

}  // namespace borl::server
