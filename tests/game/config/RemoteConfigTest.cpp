#include <gtest/gtest.h>

#include "game/config/RemoteConfig.h"

namespace game {
namespace {

TEST(RemoteConfig, UpdateConfigMarksTheValuesUpdatedOnceAndChangesNoValue) {
  // Nothing else in the program updates the configuration, so the flag starts clear here.
  EXPECT_FALSE(RemoteConfig::updated());
  RemoteConfig::UpdateConfig();
  EXPECT_TRUE(RemoteConfig::updated());
  RemoteConfig::UpdateConfig();
  EXPECT_TRUE(RemoteConfig::updated());
  EXPECT_EQ(RemoteConfig::baseSkin, 2201);
  EXPECT_EQ(RemoteConfig::baseBoard, 101);
  EXPECT_EQ(RemoteConfig::reviveTime, 5);
}

}  // namespace
}  // namespace game
