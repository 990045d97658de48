/*
 * Serves nicknames from one table that the first request loads from the content folder and later
 * requests share; both picks go through that same table.
 */
#include "online/names/RandomNames.h"

#include <mutex>

#include "engine/assets/AssetPaths.h"
#include "engine/math/Random.h"
#include "items/registry/TableReader.h"

namespace borl {
namespace {

constexpr const char* kShownName = "tables/nicknames.json";

}  // namespace

const std::vector<std::string>& RandomNames::RandomNameArray() {
  static std::vector<std::string> table;
  static std::once_flag once;
  // A Load that throws leaves the flag unset, so the next call tries the file again.
  std::call_once(once, [] { table = Load(engine::assets::AssetPaths::Root() / "tables" / "nicknames.json"); });
  return table;
}

const std::string& RandomNames::GetRandomName() {
  const auto& names = RandomNameArray();
  return names[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(names.size())))];
}

const std::string& RandomNames::GetRandomName(int32_t index) {
  const auto& names = RandomNameArray();
  const auto count = static_cast<int64_t>(names.size());
  int64_t at = static_cast<int64_t>(index) % count;
  // The remainder keeps the sign of the index: with 5 names, -1 gives -1, which becomes 4, the
  // last name.
  if (at < 0) at += count;
  return names[static_cast<size_t>(at)];
}

std::vector<std::string> RandomNames::Load(const std::filesystem::path& file) {
  auto [document, root] = TableReader::Open(file, kShownName);
  root.AllowOnly({"nicknames"});
  std::vector<std::string> names;
  for (const TableReader& entry : root["nicknames"].Entries()) names.push_back(entry.Text());
  // Both picks rely on this check: an empty table would mean a modulo by zero.
  if (names.empty()) root["nicknames"].Fail("the table holds no nickname");
  return names;
}

}  // namespace borl
