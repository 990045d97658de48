/*
 * Turns a login request into a gate address and key, with the table of links kept on the logic
 * context. The handlers given to each accepted link run on its network thread and only post there:
 * a frame goes to the login check, a close takes the link out of the table. The table holds each
 * link until then, and its size tells the server's stop when the realm is done.
 */
#include "server/Realm.h"

#include <spdlog/spdlog.h>
#include <asio/post.hpp>

#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "server/Gate.h"

namespace borl::server {

Realm::Realm(asio::io_context& logic, Store& store, GateKeys& keys, const ServerConfig& config, uint16_t gatePort)
    : logic_(logic), store_(store), keys_(keys), config_(config), gatePort_(gatePort) {}

void Realm::Accept(std::shared_ptr<Link> link) {
  links_[link->Id()] = link;
  link->ArmDeadline(config_.loginWindow);
  link->Start(
      [this](Link& from, uint16_t opcode, std::string_view body) {
        // The body is copied because the view dies with the call, and the shared pointer keeps the
        // link alive until the posted work has run.
        asio::post(logic_, [this, link = from.shared_from_this(), opcode, body = std::string(body)] {
          OnFrame(*link, opcode, body);
        });
      },
      [this](Link& from) { asio::post(logic_, [this, id = from.Id()] { links_.erase(id); }); });
}

void Realm::CloseAll() {
  auto links = links_;
  for (auto& [id, link] : links) link->Close("the server stops");
}

void Realm::OnFrame(Link& link, uint16_t opcode, std::string_view body) {
  proto::C2R_Login request;
  if (opcode != OuterOpcode::C2R_Login || !request.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    link.Close(fmt::format("opcode {} at the realm", opcode));
    return;
  }
  proto::R2C_Login answer;
  answer.set_rpcid(request.rpcid());
  // Any client version is welcome, an absent one too: the server speaks only this protocol.
  if (!SameSecret(request.password(), config_.password)) {
    answer.set_error(ErrorCode::kWrongPassword);
    spdlog::info("a login from {} with a wrong password", link.Remote());
  } else if (request.account().empty()) {
    answer.set_error(ErrorCode::kNoDevice);
  } else {
    try {
      AccountRecord account = store_.LoginDevice(DeviceDigest(request.account()), Gate::NowMs());
      std::string host = config_.advertise.empty() ? link.LocalAddress() : config_.advertise;
      answer.set_address(fmt::format("{}:{}", host, gatePort_));
      answer.set_key(keys_.Issue(account.id, GateKeys::Clock::now()));
      spdlog::info("account {} passed the realm from {}", account.id, link.Remote());
    } catch (const std::exception& error) {
      spdlog::error("the realm login failed: {}", error.what());
      // Clearing drops whatever was set before the throw, and the rpcid with it, which is why that
      // is set again.
      answer.Clear();
      answer.set_rpcid(request.rpcid());
      answer.set_error(ErrorCode::kServerFault);
    }
  }
  link.Send(OpcodeTable::OpcodeOf<proto::R2C_Login>(), answer);
}

}  // namespace borl::server
