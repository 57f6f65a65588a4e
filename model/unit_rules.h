// The rules that decide whether a unit may take an order (guard, rebase,
// operational move, reserve) or be placed, beside the unit and list members
// that carry them out (declared in model/unit.h and model/unit_list.h).
#pragma once

class unit;

// Operational and reserve moves: an Axis-side unit on a hex owned by Russia
// passes only while Russia is at war and the Russian winter has begun.
bool russian_front_rule(const unit& u);
// Reserve moves of computer-played nations: an Axis unit in North Africa
// passes when the bases at Berlin (19,14) and (26,44) lie in different supply
// partitions, or else while Russia is at war or the Allies hold no base in
// Africa.
bool north_africa_rule(const unit& u);
// Placement in Russia by the hex owner: an owner other than Russia passes; on
// a Russian-owned hex a Russian unit passes, an Allied-side unit fails and an
// Axis-side unit fails until the Russian winter has begun.
bool valid_new_unit_in_russia(int owner, const unit& u);
// The Russian winter has begun (model/politics_flags.h).
bool russian_winter_has_begun();
