// The consent step where the start-up road begins. The consent panel shows until the player has agreed once;
// meanwhile the player's city is looked up from the public address, and a city of the list makes the channel
// login required. With consent on record and the lookup answered, the channel manager's login starts; its
// success loads the next scene.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Runtime.h"

namespace borl {

class PrivacyScene : public engine::Component {
 public:
  static constexpr const char* kConsentKey = "OppoPrivary";
  static constexpr int kAgreed = 1;
  /// Launch settings: the lookup service's address, and the two pages the panel links to.
  static constexpr const char* kIpServiceSetting = "privacy.ipService";
  static constexpr const char* kPolicySetting = "privacy.policyUrl";
  static constexpr const char* kAgreementSetting = "privacy.agreementUrl";
  /// A lookup that has not answered by then counts as failed, so a silent service cannot hold the start.
  static constexpr float kLookupSeconds = 5;

  struct AreaData {
    std::string addr;
    std::string country;
    std::string province;
    std::string city;
    std::string isp;
    std::string latitude;
    std::string longitude;
    template <class A>
    void Fields(A& a) {
      a("addr", addr);
      a("country", country);
      a("province", province);
      a("city", city);
      a("isp", isp);
      a("latitude", latitude);
      a("longitude", longitude);
    }
  };
  struct UrlData {
    int code = 0;
    std::string msg;
    std::string message;
    std::optional<AreaData> data;
    template <class A>
    void Fields(A& a) {
      a("code", code);
      a("msg", msg);
      a("message", message);
      a("data", data);
    }
  };

  /// The consent panel (authored).
  engine::Ref<engine::Object> panel;
  std::array<std::string, 8> writeArea{"北京", "上海", "广州", "深圳", "杭州", "南京", "武汉", "长沙"};
  bool canLogin = false;

  static bool HasConsent();
  /// Whether the lookup's reply asks for a login; throws for a reply that is no such record.
  bool NeedsLogin(std::string_view reply) const;

  engine::Routine CheckAreaOfIPAddress();
  void AgreePrivacy();
  void DisagreePrivacy();
  void PrivacyURL();
  void AgreementURL();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static void OpenSetting(const char* key);
};

}  // namespace borl
