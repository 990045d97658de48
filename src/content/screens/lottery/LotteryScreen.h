// The match's prize wheel and the HUD button that opens it.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class InputCancasRoot;
class UIMenuLottery;
}  // namespace borl

namespace borl::content {

UIMenuLottery& BuildLotteryScreen(engine::Object& shakeRoot);
/// The wheel's button on the HUD's top row, shown by the HUD's panel when the configuration opens the wheel.
void BuildLotteryButton(engine::Object& layer, InputCancasRoot& root);

}  // namespace borl::content
