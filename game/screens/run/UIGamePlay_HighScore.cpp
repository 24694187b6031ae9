/*
 * Fills a HUD element from a top-run record: the score is written at once, while the head icon and
 * its frame arrive later through asynchronous sprite loads.
 */
#include "game/screens/run/UIGamePlay_HighScore.h"

#include "engine/core/Node.h"
#include "engine//assets/AssetStore.h"
#include "engine/core/Format.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/LeaderBoard.h"

namespace game {

void UIGamePlay_HighScore::SetName(const std::string& name) {
  if (engine::TextLabel* label = txtName.get()) label->text = name;
}

void UIGamePlay_HighScore::SetScore(int score) {
  if (engine::TextLabel* label = txtScore.get()) label->text = std::to_string(score);
}

void UIGamePlay_HighScore::Show(const TopRunData& data) {
  UIBase::Show();
  SetScore(data.Score);
  auto load = [this](const std::string& key, engine::Handle<engine::Image> target) {
    engine::Assets(engine()).LoadAsync<engine::SpriteAsset>(key).OnCompleted(
        [target](std::shared_ptr<engine::SpriteAsset> sprite) {
          // The handle is resolved when the load completes, so an image that is gone by then is
          // skipped; a null sprite leaves the old picture in place.
          engine::Image* image = target.get();
          if (image && sprite) image->sprite = sprite->sprite;
        });
  };
  load("toprun_head_" + std::to_string(data.HeadId), imgIcon);
  // A HeadFrameId of 3 gives "head_frame3": unlike the head key, this one has no underscore before
  // the number.
  load("head_frame" + std::to_string(data.HeadFrameId), imgFrame);
}

}  // namespace game
