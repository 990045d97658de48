// The fuzz targets: each takes one input of untrusted bytes, feeds it to one reader of outside data, and
// aborts (with a line saying why) on a fault that a sanitizer would not see, such as a handler's exception that
// escaped its dispatch or a result that breaks the reader's own contract. A fuzz program runs one of them under
// libFuzzer; the replay test runs each over its kept cases in the normal build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace borl::fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

/// Packets from the clients of a running match, through the host's dispatch table.
int HostPackets(const uint8_t* data, size_t size);
/// Packets from the host of a running match, through the client's dispatch table.
int ClientPackets(const uint8_t* data, size_t size);
/// Bytes from an online server, through the game's session and its push bus, at the main menu.
int OnlineFrames(const uint8_t* data, size_t size);
/// Bytes from an online client to the realm and the gate of a server on loopback.
int ServerFrames(const uint8_t* data, size_t size);
/// A stored run, read and replayed into a running match.
int SavedGames(const uint8_t* data, size_t size);
/// The launch settings file and the stored settings record.
int Settings(const uint8_t* data, size_t size);
/// Rich text, parsed and laid out.
int RichText(const uint8_t* data, size_t size);

/// Stops the process with `why` on the error stream: a fault that the fuzzer must keep the input of.
[[noreturn]] void Fault(const char* target, const char* why);

}  // namespace borl::fuzz
