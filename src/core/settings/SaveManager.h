// Owns the player's settings record: loads it from the key-value store when it is created, makes a default
// record when none is stored (or the stored one cannot be read), and writes the whole record back on every
// change. The store commits at the end of the frame; Save does not flush it.
#pragma once

#include "core/settings/PlayerSave.h"
#include "engine/scene/Runtime.h"

namespace borl {

class SaveManager : public engine::Component {
 public:
  /// The store key of the record.
  static constexpr const char* kStoreKey = "save";

  static inline engine::Ref<SaveManager> Instance;
  /// The record in use; setters change it field by field and then Save.
  PlayerSave state;

  void Load();
  void Save();
  /// Replaces the record with the defaults and saves it.
  void NewSave();

 protected:
  void OnCreate() override;
};

}  // namespace borl
