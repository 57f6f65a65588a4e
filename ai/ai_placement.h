// The computer's placement of new and reserve units, in a fixed chain of
// passes for each unit type (threatened empty ports, Germany's Norway
// preparation and its Russian border, the most threatened bases), then at
// the bases with most enemy units near and at the capitals; and of new ships
// in home ports. A pass marks each base it worked on by lowering its
// priority by 100 (computer_bases.lower_priority), so that the next pick
// moves on; computer_bases.restore_priorities adds 100 back to every base
// below the "no threat" marker.
// Every loop ends: a round that placed nothing ends it.
#pragma once

class base;
class unit;

void place_type_for_side(int side);
void place_port_units(int power);
void place_at_port(int partition, int x, int y, int alliance);
void prepare_norway();
void insert_norway_army_group();
void reinforce_ggr();
void place_ggr_units();
void make_room_for_ggr(int nation, int n);
void place_at_threatened_bases(int power);
void place_side_at_front(int side);
void place_at_front(int power);
void place_side_at_capitals(int side);
void place_at_capital(int nation);

// Places on or around the base on (x, y) for the alliance until its
// priority is at most the target (or, with the GGR rule, the border is
// strong enough), then planes when asked, then marks the base; true when
// the partition ran out of reserve units.
bool place_on_base(int x, int y, int alliance, int target_priority, bool with_planes, bool ggr_rule, bool no_guard);
void place_air_units(int partition, int x, int y, int alliance, bool no_guard);
bool place_air_unit(unit& plane, int x, int y, int alliance, bool prefer_contact);
// The unit the placement dialog's computer picks would take for the nation
// in the partition; null when none (or the nation is human-played).
unit* pick_unit_to_place(bool plane, int partition, bool strength_pick, int limit, int nation);
// The base's priority changes by the (negative) value of the unit placed.
void lower_base_priority(base& b, int value, const unit& u);
void place_ships_in_port(int port);
