// A tutorial trigger volume on the Guider layer: the runner's contact passes its
// step and text to the tutorial overlay and the run hub.
#pragma once
#include <string>

#include "game/track/MapObject.h"
#include "game/track/TrackTypes.h"

namespace game {

class GuideTrigger : public MapObject {
 public:
  GuideType guideType = GuideType::Arrow_Up;
  std::string guideText;

  void CallStart() override {}
};

}  // namespace game
