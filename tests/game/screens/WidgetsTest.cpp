// The trail and badge widgets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/widgets/LineTrail.h"
#include "game/screens/widgets/UIRedPoint.h"
#include "tests/game/screens/ScreensWorld.h"

namespace game::screenstest {
namespace {

// Checks the number badge and the line trail on objects built by hand, without booting the game.
// Each case makes its own object, lets frames run where the widget needs them, reads the result
// and destroys the object so that nothing carries over. The trail is tested both as a component
// moving the points of a LineRenderer and through its static smoothing function, where zero times
// could otherwise lead to a division by zero.
class Widgets : public ScreensWorld {};

TEST_F(Widgets, TheBadgeShowsOnlyANumberAboveZero) {
  struct Case {
    std::vector<int> shows;  // Show(n) in turn; -100 stands for Show() without a number
    bool hideAtEnd;
    std::string text;
    bool showing;
  };
  // Zero and negative numbers still show the badge, only without text. A later call replaces the
  // earlier text, so 12 followed by 0 ends empty, and Hide clears the text as well as the badge.
  const Case cases[] = {
      {{0}, false, "", true},         {{-2}, false, "", true},         {{3}, false, "3", true},
      {{3, 5}, false, "5", true},     {{3, -100}, false, "", true},    {{12, 0}, false, "", true},
      {{3}, true, "", false},
  };
  for (const Case& c : cases) {
    UIRedPoint* badge = MakePanel<UIRedPoint>("Badge");
    badge->txtNumber = Label(badge->node(), "Number");
    // Starts hidden, so that a showing badge can only be the work of Show.
    badge->node().SetActive(false);
    for (const int n : c.shows) n == -100 ? badge->Show() : badge->Show(n);
    if (c.hideAtEnd) badge->Hide();
    EXPECT_EQ(badge->txtNumber->text, c.text) << c.shows.size() << " shows, last " << c.shows.back();
    EXPECT_EQ(badge->IsShowing(), c.showing);
    engine::Destroy(&badge->node());
    Frames(1);
  }
}

// A trail object at (x, 0, 0) with a line of `points` points.
struct TrailWorld {
  engine::Node* node;
  LineTrail* trail;
  engine::LineRenderer* line;
};

class Trail : public ScreensWorld {
 protected:
  // Every point starts at the object's own position, and delay and spacing are set before any
  // frame runs, so the first update already sees the case's values.
  TrailWorld Make(float x, int points, float delaySec, float distance) {
    engine::Node* node = engine.activeScene().CreateNode("Trail");
    node->transform().SetLocalPosition({x, 0.0f, 0.0f});
    auto* line = node->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(points);
    for (int i = 0; i < points; ++i) line->SetPosition(i, {x, 0.0f, 0.0f});
    auto* trail = node->AddComponent<LineTrail>();
    trail->delayTime = delaySec;
    trail->pointsDistance = distance;
    return {node, trail, line};
  }
};

TEST_F(Trail, PointsLieBehindOrAheadByTheSideOfTheObject) {
  struct Case {
    float x;
    float side;
  };
  // The side depends on x: at 0 and 99 point 3 lies at z -1.5, at 150 it lies at +1.5. The cases
  // leave open where between 99 and 150 the side changes.
  for (const Case c : {Case{0.0f, -1.0f}, Case{99.0f, -1.0f}, Case{150.0f, 1.0f}}) {
    const TrailWorld t = Make(c.x, 4, 0.1f, 0.5f);
    Frames(2);
    for (int i = 1; i < 4; ++i)
      EXPECT_FLOAT_EQ(t.line->GetPosition(i).z, c.side * 0.5f * static_cast<float>(i)) << "x " << c.x << ", point " << i;
    engine::Destroy(t.node);
    Frames(1);
  }
}

TEST_F(Trail, EachPointFollowsTheOneBeforeWithTheDelay) {
  struct Case {
    float delaySec;
    bool arrivesAtOnce;
  };
  // A delay of zero or less means no smoothing. Both followers must then arrive within one frame,
  // so point 2 has to follow the new place of point 1, not its old one. With 0.2 s each point
  // trails the one before it.
  for (const Case c : {Case{0.0f, true}, Case{-1.0f, true}, Case{0.2f, false}}) {
    SCOPED_TRACE(c.delaySec);
    const TrailWorld t = Make(0.0f, 3, c.delaySec, 1.0f);
    Frames(1);
    t.node->transform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    Frames(1);
    for (int i = 1; i < 3; ++i) {
      const glm::vec3 p = t.line->GetPosition(i);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "point " << i;
      if (c.arrivesAtOnce) {
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        EXPECT_FLOAT_EQ(p.y, 1.0f);
      } else {
        EXPECT_GT(p.x, 0.0f) << "point " << i << " moved towards the one before";
        EXPECT_LT(p.x, t.line->GetPosition(i - 1).x) << "but not all the way";
      }
    }
    // Fifteen times the longest delay, enough for the last point to settle within the tolerance.
    Seconds(3.0f);
    EXPECT_NEAR(t.line->GetPosition(2).x, 2.0f, 1e-3f) << "and catches up when the object stands";
    engine::Destroy(t.node);
    Frames(1);
  }
}

TEST_F(Trail, ALineWithNoPointsOrOneIsValid) {
  for (const int points : {0, 1}) {
    const TrailWorld t = Make(3.0f, points, 0.0f, 1.0f);
    Frames(3);
    EXPECT_EQ(t.line->positionCount(), points);
    // Velocities belong to points that follow another one; with no point or a single one there is
    // no follower and the list stays empty.
    EXPECT_TRUE(t.trail->xPointVelocities.empty());
    if (points == 1) EXPECT_EQ(t.line->GetPosition(0), glm::vec3(3.0f, 0.0f, 0.0f));
    engine::Destroy(t.node);
    Frames(1);
  }
}

TEST(TrailSmoothDamp, NoTimeStaysAndNoDelayArrives) {
  struct Case {
    float smoothSec, dtSec, expected;
  };
  // Zero smoothing wins over a zero step: with both at zero the value still jumps from 1 to 5,
  // while 0.3 s of smoothing with no time passed stays at 1.
  for (const Case c : {Case{0.0f, 0.016f, 5.0f}, Case{0.3f, 0.0f, 1.0f}, Case{0.0f, 0.0f, 5.0f}}) {
    float velocity = 0.0f;
    const float out = LineTrail::SmoothDamp(1.0f, 5.0f, velocity, c.smoothSec, c.dtSec);
    EXPECT_FLOAT_EQ(out, c.expected) << c.smoothSec << " s smoothing, " << c.dtSec << " s step";
    // The velocity is passed by reference and can be fed into the next call, where an infinite or
    // NaN value would spoil the positions that follow.
    EXPECT_TRUE(std::isfinite(velocity));
  }
}

}  // namespace
}  // namespace game::screenstest
