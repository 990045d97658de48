/*
 * Hashes device identifiers, compares secrets and keeps pending gate keys in memory. Issue sweeps
 * out expired keys before adding one, while Redeem removes just the key it is given, so Pending
 * can count expired keys until the next Issue.
 */
#include "server/Credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

namespace borl::server {

namespace {

// Set before hashing so that a digest of this store is useless as the digest of the bare identifier elsewhere.
constexpr std::string_view kDeviceDomain = "borl device identifier\n";

}  // namespace

std::string DeviceDigest(std::string_view deviceId) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // The chain stops at the first failing step, so the digest is read only after all have
  // succeeded.
  bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(context, kDeviceDomain.data(), kDeviceDomain.size()) == 1 &&
            EVP_DigestUpdate(context, deviceId.data(), deviceId.size()) == 1 &&
            EVP_DigestFinal_ex(context, digest, &length) == 1;
  // Freed before the throw so that a failure does not leak it; a null context is accepted.
  EVP_MD_CTX_free(context);
  if (!ok) throw std::runtime_error("the device digest could not be computed");
  // The length is passed because raw digest bytes may include zeros.
  return std::string(reinterpret_cast<const char*>(digest), length);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The lengths may differ in time; the contents may not.
  if (a.size() != b.size()) return false;
  // CRYPTO_memcmp reads the same count from both, so the sizes must already match. Two empty texts
  // count as equal.
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

int64_t RandomNonZero() {
  int64_t value = 0;
  while (value == 0) {
    unsigned char bytes[sizeof(value)];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw std::runtime_error("the secure random generator failed");
    std::memcpy(&value, bytes, sizeof(value));
  }
  return value;
}

int64_t GateKeys::Issue(int64_t account, Clock::time_point now) {
  DropExpired(now);
  // Drawn again while it matches a pending key, which would otherwise have its grant overwritten.
  int64_t key = RandomNonZero();
  while (keys_.contains(key)) key = RandomNonZero();
  keys_[key] = {account, now + lifetime_};
  return key;
}

std::optional<int64_t> GateKeys::Redeem(int64_t key, Clock::time_point now) {
  auto found = keys_.find(key);
  if (found == keys_.end()) return std::nullopt;
  Grant grant = found->second;
  // Erased before the expiry check, so even a late attempt spends the key. One presented exactly
  // at its expiry time still passes.
  keys_.erase(found);
  if (grant.expires < now) return std::nullopt;
  return grant.account;
}

void GateKeys::DropExpired(Clock::time_point now) {
  std::erase_if(keys_, [now](const auto& entry) { return entry.second.expires < now; });
}

}  // namespace borl::server
