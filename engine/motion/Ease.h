// Easing curves for tweens: a progress in 0..1 mapped to an eased progress.
// Ease::Unset stands for the library's default, OutQuad, so a component field
// left unset in content animates the way an unset tween does.
#pragma once
#include <array>
#include <utility>

#include "engine/core/EnumNames.h"

namespace engine {

enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
};

// What Ease::Unset means, and the ease of every tween that is not given one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t in 0..1 (t outside is clamped); 0 maps to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static constexpr std::array<std::pair<Ease, const char*>, 17> values{{
      {Ease::Unset, "Unset"},         {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},
      {Ease::OutSine, "OutSine"},     {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},
      {Ease::OutQuad, "OutQuad"},     {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},
      {Ease::OutCubic, "OutCubic"},   {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
      {Ease::OutQuart, "OutQuart"},   {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},
      {Ease::OutQuint, "OutQuint"},   {Ease::InOutQuint, "InOutQuint"},
  }};
};

}  // namespace engine
