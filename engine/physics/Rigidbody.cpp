/*
 * One process-wide counter backs the epoch; starting at 1 makes a stored 0 stale.
 */
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

uint64_t bodyEpoch = 1;

}  // namespace

Rigidbody::~Rigidbody() { ++bodyEpoch; }

void Rigidbody::OnEnabled() { ++bodyEpoch; }
void Rigidbody::OnDisabled() { ++bodyEpoch; }

uint64_t Rigidbody::epoch() { return bodyEpoch; }

}  // namespace engine
