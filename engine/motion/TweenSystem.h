// The pool of running tweens of one engine and the step that advances them, in creation order,
// in Engine::Step's animate phase (the app adds it after the AnimatorSystem, so
// tweens write after animators). Slots come in blocks of 1024, made up front for
// the capacity given; when every slot is in use another block is added, at
// creation time only, so that a frame never allocates.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"

namespace engine {

class Transform;

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(size_t capacity = 1024);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Advances every tween that existed when the call began, in creation order.
  void Animate(float dtSec) override;

  // Tweens that have not ended.
  size_t activeCount() const { return activeCount_; }
  size_t capacity() const { return blocks_.size() * kBlockSize; }
  // The source of shake directions; seed it to replay shakes exactly.
  Random& random() { return random_; }

  // See Tween::Kill.
  int Kill(ObjectId target, bool complete);

 private:
  friend class TweenHandle;
  friend class Tween;
  friend TweenHandle detail::StartCustomTween(Object*, detail::TweenInterp, std::function<glm::vec4()>,
                                              std::function<void(const glm::vec4&)>, const glm::vec4&, float);

  static constexpr size_t kBlockSize = 1024;
  static constexpr uint32_t kNone = UINT32_MAX;

  enum class Phase : uint8_t { Free, Delayed, Playing, Ended };
  enum class Kind : uint8_t {
    Position, LocalPosition,          // axis 0..2 for one axis, 3 for all
    Rotation, LocalRotation,          // RotateMode::Fast
    EulerAngles, LocalEulerAngles,    // RotateMode::FastBeyond360
    RotationAdd, LocalRotationAdd,    // RotateMode::LocalAxisAdd
    Scale, Jump, Shake, Custom,
  };

  // What a step reads and writes, kept small so that a frame walks memory in order.
  struct Slot {
    uint32_t generation = 1;
    Phase phase = Phase::Free;
    Kind kind = Kind::Custom;
    uint8_t axis = 3;
    detail::TweenInterp interp = detail::TweenInterp::Lerp;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool backwards = false;
    bool hasTarget = false;
    ObjectId target;
    int loops = 1;
    int64_t cycle = 0;
    float delayLeftSec = 0.0f;
    float durationSec = 0.0f;
    float cycleTimeSec = 0.0f;
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    glm::vec4 extra{0.0f};  // jump: power, hop count
  };
  // What only some tweens need, kept apart from the hot data.
  struct Extras {
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    std::vector<glm::vec3> shakePoints;  // offsets visited in turn; the last is zero
  };
  struct Block {
    Slot slots[kBlockSize];
    Extras extras[kBlockSize];
  };

  Slot& SlotAt(uint32_t index) { return blocks_[index / kBlockSize]->slots[index % kBlockSize]; }
  Extras& ExtrasAt(uint32_t index) { return blocks_[index / kBlockSize]->extras[index % kBlockSize]; }
  // The live slot behind a handle, or nullptr.
  Slot* Resolve(const TweenHandle& handle);
  TweenHandle HandleOf(uint32_t index);
  // Sets the live tween's onUpdate or onComplete; refused (one log line) while one of its callbacks runs.
  void ReplaceCallback(const TweenHandle& handle, std::function<void()> Extras::*which, std::function<void()> callback);

  static TweenHandle StartTransform(Kind kind, Transform& transform, const glm::vec4& end, float durationSec,
                                    uint8_t axis);
  uint32_t Create(Kind kind, Object* target, const glm::vec4& end, float durationSec);
  void AddBlock();
  void Step(uint32_t index, float dtSec);
  bool Begin(uint32_t index);
  void Write(uint32_t index, float progress);
  float Progress(const Slot& slot) const;
  float FinalProgress(const Slot& slot) const;
  void Complete(uint32_t index);
  void End(Slot& slot);
  void CallUpdate(uint32_t index);
  void Compact();
  template <class Fn>
  bool Guarded(const char* what, Fn&& fn);

  uint32_t serial_ = 0;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::vector<uint32_t> order_;  // slot indices in creation order
  std::vector<uint32_t> free_;
  size_t activeCount_ = 0;
  uint32_t runningCallback_ = kNone;  // the slot whose callback is running
  Random random_;
};

}  // namespace engine
