// A room's save as the host's game stores it, for the play-throughs that continue an online versus run: two
// seats, a day and a little into its clock, so the sphere shrinks from the start. The host stands west of the
// island's centre in full health, the member east of it nearly spent, so that the member falls first. Both
// were saved high above the ground and fall onto it.
#pragma once

namespace borl::test {

inline constexpr const char* kVersusRoomOfTwo = R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerNetData>
  <players>
    <PlayerData>
      <seed>8675309</seed>
      <gameMode>Versus</gameMode>
      <friendlyFire>On</friendlyFire>
      <difficulty>Normal</difficulty>
      <position><x>-6</x><y>50</y><z>0</z></position>
      <hp>100</hp>
      <hunger>100</hunger>
      <stamina>100</stamina>
      <curTime>0.3</curTime>
      <totalTime>1.3</totalTime>
    </PlayerData>
    <PlayerData>
      <seed>8675309</seed>
      <gameMode>Versus</gameMode>
      <friendlyFire>On</friendlyFire>
      <difficulty>Normal</difficulty>
      <position><x>6</x><y>50</y><z>0</z></position>
      <hp>6</hp>
      <hunger>100</hunger>
      <stamina>100</stamina>
      <curTime>0.3</curTime>
      <totalTime>1.3</totalTime>
    </PlayerData>
  </players>
</PlayerNetData>
)";

}  // namespace borl::test
