#include "engine/physics/Rigidbody.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {
namespace {

uint64_t bodyEpoch = 1;

const RegisterComponent<Rigidbody> registerRigidbody("Rigidbody", [](FieldTable<Rigidbody>& f) {
  f.Field("isKinematic", &Rigidbody::isKinematic);
  f.Field("sleepThreshold", &Rigidbody::sleepThreshold);
});

}  // namespace

Rigidbody::~Rigidbody() { ++bodyEpoch; }

void Rigidbody::OnEnabled() { ++bodyEpoch; }
void Rigidbody::OnDisabled() { ++bodyEpoch; }

uint64_t Rigidbody::epoch() { return bodyEpoch; }

}  // namespace engine
