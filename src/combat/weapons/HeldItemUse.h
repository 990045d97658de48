// What using the held item means, whichever body uses it: the first-person arms (UseInventory) and the
// third-person body (PlayerMovement) each play it with their own animator, but a press swings, eats or draws by
// the same rules, a meal ends the same way and a bow shoots the same volley. Those shared rules live here.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace engine {
class Animator;
}

namespace borl {

class InventoryItem;

/// What a player's body is doing, as packets carry it to the other peers.
enum class PlayerAnimation : int32_t { Attack = 0, Eat = 1, Charge = 2 };

namespace held {

/// The states of use that the machines of both bodies offer; a trigger of the same name enters each, and a
/// clip playing for one has the state's name in its own.
constexpr const char* kIdle = "Idle";
constexpr const char* kAttack = "Attack";
constexpr const char* kEat = "Eat";
constexpr const char* kCharge = "Charge";
constexpr const char* kChargeHold = "ChargeHold";
constexpr const char* kShoot = "Shoot";

/// What a press does with an item.
enum class UseKind { Swing, Eat, Draw };

/// Seconds at use speed 1 from the press to the swing's whoosh and to the first bite's sound.
constexpr float kSwingSoundDelay = 0.15f;
constexpr float kEatSoundDelay = 0.3f;
/// Share of the eating time at which the food is eaten; letting go before that eats nothing.
constexpr float kEatAt = 0.95f;

UseKind KindOf(const InventoryItem& item);
/// The item's attack speed raised by the attack-speed powerups.
float UseSpeed(const InventoryItem& item);
/// The bow powerup's factor on draw speed, arrow force and arrow damage; 1 without it.
float RobinMultiplier();
void SendAnimation(PlayerAnimation animation, bool started);

/// The draw of a bow on `layer` of `animator`, 0 .. 1: 1 once the full draw is held ("ChargeHold"), the
/// progress through "Charge" while that plays, 0 in any other state (a release that never drew).
float DrawCharge(const engine::Animator& animator, int layer);

/// The end of a meal held to the end: the food's heal, stamina and hunger, the peers told, one of the stack used.
void FinishMeal(const InventoryItem& food);

/// Shoots the bow's volley from the arrows cell of the bag: one arrow per `nArrows` while arrows remain, fanned by
/// `angleDelta` about the camera's up axis, 0.5 below the camera, each told to the peers. Arrows take `rotation`
/// until they turn along their flight. Returns the number shot; 0 when the cell is empty.
int ShootVolley(const InventoryItem& bow, float charge, glm::quat rotation);

/// The arrow the next shot would loose: the stack in the bag's arrow cell, or none.
const InventoryItem* NextArrow();

}  // namespace held
}  // namespace borl
