#pragma once
#include "engine/reflect/EnumNames.h"

namespace engine {

// Easing curves: f(0) = 0 and f(1) = 1; Back and Elastic overshoot in between.
enum class Ease {
  Unset = 0,  // the tween's default (OutQuad)
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t in [0, 1] (clamped). overshoot is the Back curves' overshoot.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

}  // namespace engine

SQUAD_ENUM_NAMES(engine::Ease, "Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                 "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint",
                 "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic",
                 "OutElastic", "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce",
                 "InOutBounce");
