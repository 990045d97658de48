// What one relayed packet costs on a busy server: a real server on loopback with 125 parties of 8 in their
// match, every member sending in-match packets to the next member of its party at a steady pace, 100,000 a second
// in all. The load is paced, not a flood: each sender keeps to its schedule whatever the answers do, so the queue
// stays bounded and the time measured is the relay's own. Each packet carries the time it was written; the figure
// `relay_p99_ms` is the 99th percentile of the time from the sender's write to the receiver's read.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "server/Server.h"
#include "support/Figure.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kParties = 125;
constexpr int kMembers = 8;
constexpr double kPacketsPerSecond = 100000;
constexpr size_t kInfoBytes = 64;  // a typical in-match packet: a position, a hit, a state change
constexpr int kLoadThreads = 4;
constexpr auto kWarmUp = 1s;
constexpr auto kMeasured = 4s;
constexpr auto kTick = 1ms;
constexpr auto kDrain = 500ms;  // after the last send, for the last packets to arrive
constexpr const char* kPassword = "271828";
constexpr double kPercentile = 0.99;

/// A client that reads frames synchronously until the one it waits for, for the set-up.
class SetupReader {
 public:
  explicit SetupReader(asio::ip::tcp::socket& socket) : socket_(socket) {}

  template <class T>
  T Until() {
    uint16_t wanted = borl::OpcodeTable::OpcodeOf<T>();
    while (true) {
      while (auto frame = reader_.Next()) {
        if (frame->opcode != wanted) continue;
        T message;
        message.ParseFromArray(frame->body, static_cast<int>(frame->size));
        return message;
      }
      uint8_t chunk[4096];
      size_t n = socket_.read_some(asio::buffer(chunk));
      reader_.Append(chunk, n);
    }
  }

  /// Bytes read past the last frame handed out, for the reader that takes over.
  borl::FrameReader& Reader() { return reader_; }

 private:
  asio::ip::tcp::socket& socket_;
  borl::FrameReader reader_;
};

void Write(asio::ip::tcp::socket& socket, const google::protobuf::Message& message) {
  std::vector<uint8_t> bytes;
  borl::Frame::Append(bytes, message);
  asio::write(socket, asio::buffer(bytes));
}

/// One member of one party, on one of the load threads.
struct Member {
  explicit Member(asio::io_context& context) : socket(context) {}
  asio::ip::tcp::socket socket;
  std::unique_ptr<SetupReader> setup;
  int64_t account = 0;
  int64_t target = 0;  // the next member of its party
  std::vector<uint8_t> outbox;
  std::vector<uint8_t> writing;
  std::vector<uint8_t> readBuffer = std::vector<uint8_t>(64 * 1024);
};

/// The latencies one load thread measured, in milliseconds, and its counts.
struct Tally {
  std::vector<double> latencies;
  int64_t sent = 0;
  int64_t received = 0;
};

struct LoadThread {
  asio::io_context context;
  std::vector<std::unique_ptr<Member>> members;
  Tally tally;
  Clock::time_point start;
  Clock::time_point measureFrom;
  Clock::time_point measureUntil;
  std::atomic<bool> sending{true};
  borl::proto::C2C_Actor_Brocast packet;
  size_t nextSender = 0;
  std::unique_ptr<asio::steady_timer> timer;
};

void Flush(Member& member) {
  if (!member.writing.empty() || member.outbox.empty()) return;
  member.writing.swap(member.outbox);
  asio::async_write(member.socket, asio::buffer(member.writing), [&member](asio::error_code error, size_t) {
    member.writing.clear();
    if (!error) Flush(member);
  });
}

void Read(LoadThread& load, Member& member) {
  member.socket.async_read_some(asio::buffer(member.readBuffer), [&load, &member](asio::error_code error, size_t n) {
    if (error) return;
    Clock::time_point now = Clock::now();
    borl::FrameReader& reader = member.setup->Reader();
    reader.Append(member.readBuffer.data(), n);
    while (auto frame = reader.Next()) {
      if (frame->opcode != borl::OuterOpcode::C2C_Actor_Brocast) continue;
      borl::proto::C2C_Actor_Brocast packet;
      if (!packet.ParseFromArray(frame->body, static_cast<int>(frame->size)) || packet.info().size() < 8) continue;
      int64_t sentAt = 0;
      std::memcpy(&sentAt, packet.info().data(), sizeof(sentAt));
      Clock::time_point sent{Clock::duration(sentAt)};
      ++load.tally.received;
      if (sent >= load.measureFrom && sent < load.measureUntil) {
        load.tally.latencies.push_back(std::chrono::duration<double, std::milli>(now - sent).count());
      }
    }
    Read(load, member);
  });
}

/// Sends what this thread's share of the schedule says is due by now, round the thread's members.
void Tick(LoadThread& load, double packetsPerSecond) {
  if (!load.sending) return;
  Clock::time_point now = Clock::now();
  if (now >= load.measureUntil) {
    load.sending = false;
    return;
  }
  double due = std::chrono::duration<double>(now - load.start).count() * packetsPerSecond;
  std::string info(kInfoBytes, 'p');
  while (static_cast<double>(load.tally.sent) < due) {
    Member& member = *load.members[load.nextSender];
    load.nextSender = (load.nextSender + 1) % load.members.size();
    int64_t stamp = Clock::now().time_since_epoch().count();
    std::memcpy(info.data(), &stamp, sizeof(stamp));
    load.packet.set_accountid(member.target);
    load.packet.set_info(info);
    borl::Frame::Append(member.outbox, load.packet);
    Flush(member);
    ++load.tally.sent;
  }
  load.timer->expires_after(kTick);
  load.timer->async_wait([&load, packetsPerSecond](asio::error_code error) {
    if (!error) Tick(load, packetsPerSecond);
  });
}

void Relay(benchmark::State& state) {
  // A line for each of a thousand logins would bury the figures.
  spdlog::default_logger()->set_level(spdlog::level::warn);
  for (auto _ : state) {
    borl::server::ServerConfig config;
    config.database = ":memory:";
    config.realmPort = 0;
    config.gatePort = 0;
    config.password = kPassword;
    borl::server::Server server(config);
    std::thread serving([&server] { server.Run(); });

    // Log every member in, thread by thread, then form each party and start its match.
    std::vector<std::unique_ptr<LoadThread>> loads;
    for (int t = 0; t < kLoadThreads; ++t) loads.push_back(std::make_unique<LoadThread>());
    std::vector<std::vector<Member*>> parties(kParties);
    for (int p = 0; p < kParties; ++p) {
      LoadThread& load = *loads[static_cast<size_t>(p % kLoadThreads)];
      for (int m = 0; m < kMembers; ++m) {
        auto member = std::make_unique<Member>(load.context);
        asio::ip::tcp::socket realm(load.context);
        realm.connect(server.RealmEndpoint());
        borl::proto::C2R_Login login;
        login.set_rpcid(1);
        login.set_account("bench device " + std::to_string(p * kMembers + m));
        login.set_password(kPassword);
        Write(realm, login);
        SetupReader realmReader(realm);
        auto answer = realmReader.Until<borl::proto::R2C_Login>();
        member->socket.connect(server.GateEndpoint());
        member->socket.set_option(asio::ip::tcp::no_delay(true));
        member->setup = std::make_unique<SetupReader>(member->socket);
        borl::proto::C2G_LoginGate gate;
        gate.set_rpcid(2);
        gate.set_key(answer.key());
        Write(member->socket, gate);
        member->account = member->setup->Until<borl::proto::G2C_LoginGate>().userid();
        parties[static_cast<size_t>(p)].push_back(member.get());
        load.members.push_back(std::move(member));
      }
    }
    for (auto& party : parties) {
      Member& master = *party.front();
      for (size_t m = 1; m < party.size(); ++m) {
        borl::proto::C2G_GateTeamInviteOther invite;
        invite.set_userid(party[m]->account);
        Write(master.socket, invite);
        auto invitation = party[m]->setup->Until<borl::proto::G2C_GateTeamInvite>();
        borl::proto::C2G_JoinTeamReq join;
        join.set_rpcid(3);
        join.set_gateteamactorid(invitation.gateteamactorid());
        join.set_key(invitation.key());
        Write(party[m]->socket, join);
        if (party[m]->setup->Until<borl::proto::G2C_JoinTeamAck>().result() != 0) {
          state.SkipWithError("a member could not join its party");
          break;
        }
      }
      borl::proto::C2G_StartMatch start;
      start.set_rpcid(4);
      Write(master.socket, start);
      if (master.setup->Until<borl::proto::G2C_MatchResult>().error() != 0) state.SkipWithError("a match was refused");
      for (Member* member : party) member->setup->Until<borl::proto::MP2C_Actor_MapChange_Ntt>();
      for (size_t m = 0; m < party.size(); ++m) party[m]->target = party[(m + 1) % party.size()]->account;
    }

    Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (auto& load : loads) {
      load->start = start;
      load->measureFrom = start + kWarmUp;
      load->measureUntil = start + kWarmUp + kMeasured;
      load->timer = std::make_unique<asio::steady_timer>(load->context);
      for (auto& member : load->members) Read(*load, *member);
      double share = kPacketsPerSecond * static_cast<double>(load->members.size()) / (kParties * kMembers);
      asio::post(load->context, [&load = *load, share] { Tick(load, share); });
      threads.emplace_back([&load = *load] { load.context.run_until(load.measureUntil + kDrain); });
    }
    for (auto& thread : threads) thread.join();
    server.Stop();
    serving.join();

    std::vector<double> latencies;
    int64_t sent = 0;
    int64_t received = 0;
    for (auto& load : loads) {
      latencies.insert(latencies.end(), load->tally.latencies.begin(), load->tally.latencies.end());
      sent += load->tally.sent;
      received += load->tally.received;
    }
    if (latencies.empty()) {
      state.SkipWithError("no relayed packet arrived");
      break;
    }
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double fraction) {
      return latencies[std::min(latencies.size() - 1,
                                static_cast<size_t>(fraction * static_cast<double>(latencies.size())))];
    };
    double seconds = std::chrono::duration<double>(kWarmUp + kMeasured).count();
    bench::ReportFigure(state, "relay_p99_ms", at(kPercentile), "ms");
    bench::ReportFigure(state, "relay_p50_ms", at(0.5), "ms");
    bench::ReportFigure(state, "relay_rate", static_cast<double>(sent) / seconds, "packets/s");
    bench::ReportFigure(state, "relay_lost", static_cast<double>(sent - received), "count");
  }
}

}  // namespace

BENCHMARK(Relay)->Unit(benchmark::kMillisecond)->Iterations(1);
