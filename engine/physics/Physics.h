// The physics module: colliders, bodies, layers, contact events and queries over
// Bullet's collision world. There are no dynamics: nodes move by their transforms.
//
// Colliders (Collider.h)    BoxCollider, SphereCollider, CapsuleCollider; isTrigger, center,
//                           bounds(), attachedRigidbody(); component enable puts them in and out.
// Bodies (Rigidbody.h)      a marker on a node: its colliders (and those below it) get events.
// Layers (LayerTable.h)     32 named layers and the collision matrix, from "physics/layers.json";
//                           LayerMask::NameToLayer, LayerMask::GetMask.
// Events (Collision.h)      OnTriggerEnter/Exit(Collider&), OnCollisionEnter(const Collision&),
//                           raised after each fixed step by the collision pass.
// Queries (PhysicsSystem.h) Raycast, RaycastAll, Linecast, CapsuleCastAll, OverlapCapsule on
//                           Physics(engine), each with a layer mask and a trigger flag.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
