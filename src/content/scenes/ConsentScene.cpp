/*
 * Builds the first scene in three stages: the platform service objects, the version blocker on a
 * canvas of its own, and the consent panel whose buttons call PrivacyScene. The blocker and the
 * consent controller are each created inactive, given their references and only then activated, so
 * their components do not run with empty fields. Button listeners hold engine::Ref handles to
 * those components, because they are called long after the building functions have returned.
 */
#include "content/scenes/ConsentScene.h"

#include "core/config/RunForever.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "platform/account/HuaWeiAccount.h"
#include "platform/account/PrivacyScene.h"
#include "platform/account/SDKManager.h"
#include "platform/analytics/TalkingDataSDKHost.h"
#include "platform/analytics/UmengSDKHost.h"
#include "platform/location/DeviceId.h"
#include "platform/location/LocationHelp.h"
#include "platform/sdk/SDK.h"
#include "platform/voice/GMESDKHost.h"
#include "ui/blocker/VersionBlocker.h"

namespace borl {

namespace {

using engine::Vec2;
using namespace engine::ui;

constexpr int kBridgeLookup = 1;
constexpr Vec2 kPanelSize{640, 420};
constexpr float kButtonHeight = 56;
constexpr Vec2 kBlockerSize{560, 320};
constexpr int kBlockerOrder = 1000;

constexpr const char* kNotice =
    "欢迎来到游戏！在开始之前，请仔细阅读《隐私政策》和《用户协议》。我们会按照其中的说明收集和使用必要的信息，"
    "用于账号登录、游戏存档和改进服务。点击“同意”即表示您已阅读并同意上述条款。";

/// The consent panel over a sea backdrop: the notice, the two documents and the two answers.
engine::Object& ConsentPanel(engine::Object& canvas, engine::Ref<PrivacyScene> scene) {
  engine::Object& root = kit::Element(canvas, "Consent");
  RectTransform::Of(root).Fill();
  kit::Scrim(root);
  engine::Object& panel = kit::Panel(root, "Consent Panel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, "隐私政策和用户协议");

  Text& notice = kit::Label(panel, kNotice, type::kBody, palette::kInk);
  // The notice fills what the rest of the panel leaves free. Its bottom inset is two button rows
  // of 56 plus three large gaps (under, between and above the rows), and 72 is kept at the top for
  // the title band. Adding a row means raising the bottom inset too.
  RectTransform::Of(notice.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 1), Vec2(space::kLarge, kButtonHeight * 2 + space::kLarge * 3),
               Vec2(-space::kLarge, -72));

  // Makes a strip of buttons across the panel's width, with `bottom` measured up from the panel's
  // lower edge. It captures by reference, which is fine only because it is used inside this
  // function.
  auto row = [&](const char* name, float bottom) -> engine::Object& {
    engine::Object& actions = kit::Element(panel, name);
    RectTransform::Of(actions).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, bottom),
                                       Vec2(-space::kLarge, bottom + kButtonHeight));
    RowLayout& layout = actions.Add<RowLayout>();
    layout.spacing = space::kMedium;
    layout.expandWidth = true;
    layout.expandHeight = true;
    return actions;
  };
  // Sits above the answers: their own gap, their height of 56 and one more gap.
  engine::Object& links = row("Documents", space::kLarge * 2 + kButtonHeight);
  // The handle is captured by value, since the parameter is gone by the time a button is pressed.
  kit::MakeButton(links, "《隐私政策》", kit::Tone::Quiet).onClick.AddListener([scene] { scene->PrivacyURL(); });
  kit::MakeButton(links, "《用户协议》", kit::Tone::Quiet).onClick.AddListener([scene] { scene->AgreementURL(); });
  engine::Object& answers = row("Answers", space::kLarge);
  kit::MakeButton(answers, "不同意", kit::Tone::Secondary).onClick.AddListener([scene] { scene->DisagreePrivacy(); });
  kit::MakeButton(answers, "同意", kit::Tone::Primary).onClick.AddListener([scene] { scene->AgreePrivacy(); });
  return root;
}

/// The blocker's own canvas, above every other, alive for the whole run: a notice, the go button and the
/// close button.
void BuildBlocker() {
  engine::Object& holder = engine::Object::Create("VersionBlocker");
  // Kept inactive until the last line of this function, when the canvas, text and close button
  // have all been assigned.
  holder.SetActive(false);
  VersionBlocker& blocker = holder.Add<VersionBlocker>();
  engine::Object& root = engine::Object::Create("Blocker Canvas");
  root.SetParent(&holder, false);
  root.Add<Canvas>().sortOrder = kBlockerOrder;
  kit::Scrim(root);
  engine::Object& panel = kit::Panel(root, "Blocker Panel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kBlockerSize);
  kit::TitleBand(panel, "提示");
  Text& text = kit::Label(panel, "", type::kLabel, palette::kInk, TextAlign::Center);
  // The bottom inset leaves room for one button row with a large gap below and above it.
  RectTransform::Of(text.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 1), Vec2(space::kLarge, kButtonHeight + space::kLarge * 2),
               Vec2(-space::kLarge, -72));
  engine::Ref<VersionBlocker> ref = &blocker;
  Button& go = kit::MakeButton(panel, "确定", kit::Tone::Primary);
  // Anchored to the middle of the bottom edge; half the button's height is added so that its lower
  // side, not its centre, keeps the large gap.
  RectTransform::Of(go.GetObject())
      .Place(Vec2(0.5f, 0), Vec2(0, space::kLarge + kButtonHeight / 2), Vec2(220, kButtonHeight));
  go.GetObject().SetName("Blocker Go");
  go.onClick.AddListener([ref] { ref->OnClickGo(); });
  Button& close = kit::MakeButton(panel, "关闭", kit::Tone::Quiet);
  RectTransform::Of(close.GetObject()).Place(Vec2(1, 1), Vec2(-70, -36), Vec2(110, 44));
  close.GetObject().SetName("Blocker Close");
  close.onClick.AddListener([ref] { ref->OnClickClose(); });
  // Hidden on its own account before the holder is activated, so the component starts running
  // while its canvas stays out of sight.
  root.SetActive(false);
  blocker.canvas = &root;
  blocker.txt = &text;
  blocker.btn_close = &close.GetObject();
  holder.SetActive(true);
}

}  // namespace

void BuildConsentScene() {
  // The bridge comes first: the configuration loader waits for its channel codes, and the channel manager
  // reads them.
  engine::Object::Create(SDK::kObjectName).Add<SDK>();
  engine::Object::Create(SDKManager::kObjectName).Add<SDKManager>();
  engine::Object::Create(HuaWeiAccount::kObjectName).Add<HuaWeiAccount>();
  engine::Object& analytics = engine::Object::Create("UmengSDKHost");
  analytics.DontDestroyOnLoad();
  analytics.Add<UmengSDKHost>();
  engine::Object::Create("TalkingDataSDKHost").Add<TalkingDataSDKHost>();
  // The location and the device identifier, answered by the phone's device bridge; the lookup is the bridge's.
  engine::Object& location = engine::Object::Create("LocationManager");
  // The mark is on the object, so both the location and the identifier components outlive the
  // scene with it.
  location.DontDestroyOnLoad();
  location.Add<LocationHelp>().useType = kBridgeLookup;
  location.Add<DeviceId>();
  // The voice service's host: it runs, dormant, for the whole run.
  engine::Object::Create(GMESDKHost::kObjectName).Add<GMESDKHost>();
  engine::Object::Create("RunForever").Add<RunForever>();
  BuildBlocker();

  engine::Object& canvas = engine::Object::Create("Canvas");
  canvas.Add<Canvas>();
  engine::Object& backdrop = kit::Element(canvas, "Backdrop");
  RectTransform::Of(backdrop).Fill();
  backdrop.Add<Image>().color = palette::kSea;
  engine::Object& controller = engine::Object::Create("PrivacyScene");
  // The panel's buttons need the scene component and the component needs the panel. The component
  // is therefore added first, on an inactive object, then the panel is built around it, and
  // activation comes last.
  controller.SetActive(false);
  PrivacyScene& scene = controller.Add<PrivacyScene>();
  scene.panel = &ConsentPanel(canvas, &scene);
  controller.SetActive(true);
}

}  // namespace borl
