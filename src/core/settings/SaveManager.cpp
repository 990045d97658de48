/*
 * Moves the settings record between memory and one XML string in the key-value store. Creation
 * loads it; a missing key or an XmlError leads to NewSave, which resets the record and writes it
 * at once.
 */
#include "core/settings/SaveManager.h"

#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/system/XmlRecord.h"

namespace borl {

namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

}  // namespace

void SaveManager::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
  } else {
    Instance = this;
  }
  Load();
}

void SaveManager::Load() {
  if (!Store().Has(kStoreKey)) {
    NewSave();
    return;
  }
  try {
    std::optional<PlayerSave> stored = engine::ReadXml<PlayerSave>(Store().GetString(kStoreKey));
    // An empty result joins the path of malformed XML: the catch below replaces it with the
    // defaults.
    if (!stored) throw engine::XmlError("the stored record is empty");
    state = std::move(*stored);
    // Repaired names change only the record in memory; the store gets them with the next Save.
    if (int replaced = state.RepairKeyBindings(); replaced > 0) {
      engine::log::Warn("{} stored key bindings name no key; they are back at their defaults", replaced);
    }
  } catch (const engine::XmlError& e) {
    engine::log::Error("the stored settings cannot be read ({}); they start again from the defaults", e.what());
    NewSave();
  }
}

void SaveManager::Save() {
  Store().SetString(kStoreKey, engine::WriteXml(state));
}

void SaveManager::NewSave() {
  state = PlayerSave{};
  Save();
  engine::log::Info("Creating new save file");
}

}  // namespace borl
