/*
 * Describes the runner's side of a run to the component registry: carried items, the hero model,
 * the camera rig and the player body. Each registration names a component type and fills a table
 * that pairs field names with members of that type. The four tables are independent of one another
 * and share just the registry they are added to. RegisterRunContent calls the function after it
 * has registered its own types.
 */
#include "game/run/RunnerContent.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/motion/Curve.h"
#include "game/run/CameraController.h"
#include "game/run/GamePlayer.h"
#include "game/run/HandItem.h"
#include "game/run/HeroController.h"

namespace game {

// The registry is passed by reference and filled in place. The type is picked by the template
// argument and the string beside it is its run-time name, so a renamed class keeps its registered
// name until the string is changed as well.
void RegisterRunnerContent(engine::ComponentRegistry& registry) {
  // The smallest of the tables: effectRoot is the one member of HandItem that is named here. A
  // member without a row cannot be reached by name through this table.
  engine::RegisterComponent<HandItem>(registry, "HandItem", [](engine::FieldTable<HandItem>& f) {
    f.Field("effectRoot", &HandItem::effectRoot);
  });
  // The name and the pointer in a row are matched by hand. If two members share a type, swapping
  // their pointers still compiles and each name then fills the other member, so check both halves
  // of a row when adding one.
  engine::RegisterComponent<HeroController>(registry, "HeroController", [](engine::FieldTable<HeroController>& f) {
    f.Field("animator", &HeroController::animator);
    f.Field("showAnimCtl", &HeroController::showAnimCtl);
    f.Field("lstShowNodes", &HeroController::lstShowNodes);
    f.Field("boardNode", &HeroController::boardNode);
    f.Field("magnetNode", &HeroController::magnetNode);
    f.Field("bagNode", &HeroController::bagNode);
    f.Field("otherNode", &HeroController::otherNode);
    f.Field("headNode", &HeroController::headNode);
    f.Field("rootNode", &HeroController::rootNode);
    f.Field("objElasticShoes", &HeroController::objElasticShoes);
    // Jumps and runs are kept in separate lists for the plain, board and jetpack cases, each under
    // its own name, so one list can change without touching the others.
    f.Field("lstNormalJumps", &HeroController::lstNormalJumps);
    f.Field("lstBoardJumps", &HeroController::lstBoardJumps);
    f.Field("lstBoardRuns", &HeroController::lstBoardRuns);
    f.Field("lstJetpackRuns", &HeroController::lstJetpackRuns);
    f.Field("lstJetpackChangeLines", &HeroController::lstJetpackChangeLines);
    f.Field("lstDoubleJumps", &HeroController::lstDoubleJumps);
    // IsDebug is a field like the rest, so it can be set by name for a single hero without a
    // change to the code.
    f.Field("IsDebug", &HeroController::IsDebug);
  });
  // The follow times are separate rows for moving, jumping, falling, downhill, shoes, pogostick
  // and flight. A change to one of them leaves the others alone, as no row is derived from
  // another.
  engine::RegisterComponent<CameraController>(registry, "CameraController", [](engine::FieldTable<CameraController>& f) {
    f.Field("camera", &CameraController::camera);
    f.Field("animator", &CameraController::animator);
    f.Field("stateMachineHandler", &CameraController::stateMachineHandler);
    f.Field("followTarget", &CameraController::followTarget);
    f.Field("followTime", &CameraController::followTime);
    f.Field("warringDistanceY", &CameraController::warringDistanceY);
    // xMin and xMax are two plain rows; the table does not check that the first is the smaller.
    f.Field("xMin", &CameraController::xMin);
    f.Field("xMax", &CameraController::xMax);
    f.Field("moveFollowTime", &CameraController::moveFollowTime);
    f.Field("jumpFollowTime", &CameraController::jumpFollowTime);
    f.Field("fallingFollowTime", &CameraController::fallingFollowTime);
    f.Field("downhillFollowTime", &CameraController::downhillFollowTime);
    f.Field("elasticShoesStartY", &CameraController::elasticShoesStartY);
    f.Field("elasticShoesJumpingFollowTime", &CameraController::elasticShoesJumpingFollowTime);
    f.Field("elasticShoesFallingFollowTime", &CameraController::elasticShoesFallingFollowTime);
    f.Field("pogostickStartFollowTime", &CameraController::pogostickStartFollowTime);
    f.Field("pogostickFallingFollowTime", &CameraController::pogostickFallingFollowTime);
    f.Field("flyMaxY", &CameraController::flyMaxY);
    f.Field("flyFollowTime", &CameraController::flyFollowTime);
    // The spelling of the string matters, not just that of the member: data that names this field
    // must use "flyFollingFollowTime" letter for letter.
    f.Field("flyFollingFollowTime", &CameraController::flyFollingFollowTime);
    f.Field("tunnelCtrlTime", &CameraController::tunnelCtrlTime);
    f.Field("tunnelOffsetY", &CameraController::tunnelOffsetY);
    f.Field("tunnelRotationX", &CameraController::tunnelRotationX);
    f.Field("tunnelMaxY", &CameraController::tunnelMaxY);
  });
  // The body's table mixes links to other objects with tuning numbers and curves. The rows for the
  // ordinary jump, the super jump, the jetpack and the pogostick stand apart, so tuning one does
  // not alter the values of another.
  engine::RegisterComponent<GamePlayer>(registry, "GamePlayer", [](engine::FieldTable<GamePlayer>& f) {
    f.Field("objHeadNode", &GamePlayer::objHeadNode);
    f.Field("objBagNode", &GamePlayer::objBagNode);
    f.Field("objGetCoinPoint", &GamePlayer::objGetCoinPoint);
    f.Field("transCenterPoint", &GamePlayer::transCenterPoint);
    f.Field("objShadow", &GamePlayer::objShadow);
    f.Field("objElasticShoesChecker", &GamePlayer::objElasticShoesChecker);
    f.Field("myCollider", &GamePlayer::myCollider);
    f.Field("rollRadius", &GamePlayer::rollRadius);
    f.Field("rollHeight", &GamePlayer::rollHeight);
    f.Field("rollOffsetY", &GamePlayer::rollOffsetY);
    f.Field("moveOffset", &GamePlayer::moveOffset);
    f.Field("moveTime", &GamePlayer::moveTime);
    f.Field("moveRotateAngle", &GamePlayer::moveRotateAngle);
    f.Field("teleportTime", &GamePlayer::teleportTime);
    f.Field("jumpPower", &GamePlayer::jumpPower);
    f.Field("jumpTime", &GamePlayer::jumpTime);
    f.Field("skillAddJumpPower", &GamePlayer::skillAddJumpPower);
    f.Field("jumpCurve", &GamePlayer::jumpCurve);
    f.Field("superJumpPower", &GamePlayer::superJumpPower);
    f.Field("superJumpTime", &GamePlayer::superJumpTime);
    f.Field("jetpackHeight", &GamePlayer::jetpackHeight);
    f.Field("jetpackStartTime", &GamePlayer::jetpackStartTime);
    f.Field("pogostickHeight", &GamePlayer::pogostickHeight);
    f.Field("pogostickStartTime", &GamePlayer::pogostickStartTime);
    f.Field("pogostickCurve", &GamePlayer::pogostickCurve);
    // gravityY, superGravityY and gravityCurve are registered as given; no sign or scale is
    // applied here, so a value reaches the member in the convention its user expects.
    f.Field("gravityY", &GamePlayer::gravityY);
    f.Field("superGravityY", &GamePlayer::superGravityY);
    f.Field("gravityCurve", &GamePlayer::gravityCurve);
  });
}

}  // namespace game
