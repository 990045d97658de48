// The settings screen: on/off switches, drop-downs and sliders over pages chosen by tabs. It holds no settings
// of its own: every row is filled from the stored record when the screen opens, and every change goes straight
// to CurrentSettings, which stores it and applies it at once. Opened from the main menu its exit button quits
// the game; opened in a match the same button only closes the screen. The reset button brings back the
// defaults.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/settings/Setting.h"
#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace borl {

class CurrentSettings;
class UISelectButton;
struct PlayerSave;

class UIMenuSettings : public UIMenuBase {
 public:
  /// typeId: opened from the main menu; the in-match menu passes kInMatch.
  static constexpr int kFromMenu = 0;
  static constexpr int kInMatch = 1;
  static constexpr const char* kExitText = "退出游戏";
  static constexpr const char* kConfirmText = "确定";

  // The drop-downs' options, in value order.
  static constexpr std::array<const char*, 3> kShadowQuality = {"禁用", "硬阴影", "软阴影"};
  static constexpr std::array<const char*, 4> kShadowResolution = {"低", "中", "高", "极高"};
  static constexpr std::array<const char*, 4> kShadowDistance = {"低", "中", "高", "极高"};
  static constexpr std::array<const char*, 3> kShadowCascades = {"无", "两倍", "四倍"};
  static constexpr std::array<const char*, 4> kTextureResolution = {"低", "中", "高", "极高"};
  static constexpr std::array<const char*, 4> kAntiAliasing = {"关闭", "x2", "x4", "x8"};
  static constexpr std::array<const char*, 3> kBloom = {"关闭", "低质量", "高质量"};

  // --- authored ---
  engine::Ref<engine::ui::Text> exitGame;
  /// The tab buttons and their pages, one for one.
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  std::vector<engine::Ref<engine::Object>> selectObj;

  engine::Ref<MyBoolSetting> camShake;
  engine::Ref<MyBoolSetting> grass;
  engine::Ref<MyBoolSetting> tutorial;
  engine::Ref<ScrollSettings> shadowQuality;
  engine::Ref<ScrollSettings> shadowResolution;
  engine::Ref<ScrollSettings> shadowDistance;
  engine::Ref<ScrollSettings> shadowCascades;
  engine::Ref<ScrollSettings> textureQuality;
  engine::Ref<ScrollSettings> antiAliasing;
  engine::Ref<MyBoolSetting> softParticles;
  engine::Ref<ScrollSettings> bloom;
  engine::Ref<MyBoolSetting> motionBlur;
  engine::Ref<MyBoolSetting> ao;
  engine::Ref<SliderSetting> volume;
  engine::Ref<SliderSetting> music;
  engine::Ref<SliderSetting> Sensitivity;

  // --- state ---
  int typeId = kFromMenu;
  int curSelectIndex = 0;

  /// Sets the use of the screen and the exit button's label; called before the screen is opened.
  void SetType(int type);
  /// Opens tab `index`.
  void setSelect(int index);
  /// Fills every row from the stored record; the first time, then binds each row to its setter.
  void UpdateSave();
  /// Quits the game from the main menu; closes the screen in a match.
  void OnClickExitGame();
  /// Replaces the record by the defaults, shows them and applies them.
  void ResetSaveFile();

  void Init() override;

  /// One row of the screen: its widget, the field of the record it shows and the setter it changes.
  struct Row;
  static std::span<const Row> Rows();

 protected:
  void OnEnable() override;

 private:
  void Fill(const Row& row, const PlayerSave& record);
  void Apply(const Row& row);

  bool bound_ = false;
};

}  // namespace borl
