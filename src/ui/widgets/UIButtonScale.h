// Press feedback: the control shrinks while a pointer holds it down and returns to its normal scale on release.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace borl {

class UIButtonScale : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerUpHandler {
 public:
  engine::Vec3 clickDownScale{0.9f};
  engine::Vec3 normalScale{1.0f};

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
};

}  // namespace borl
