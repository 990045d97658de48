// The short notices of the questionnaire and the feedback form.
#pragma once

namespace borl {

class HelpToasts {
 public:
  static constexpr const char* kUnanswered = "需要填写所有的问题才能提交！";
  static constexpr const char* kNoContact = "联系方式不能为空(,,#ﾟДﾟ)";
  static constexpr const char* kNoMessage = "信息内容不能为空(｡ŏ_ŏ)";
  static constexpr const char* kSent = "发送成功!";
  static constexpr const char* kNoConnection = "网络连接中断，请重试";
  static constexpr float kSeconds = 3;

  /// A rising notice with this text.
  static void Show(const char* text);
};

}  // namespace borl
