// Naval logistics: what transports carry and how much room they have left,
// loading and unloading land units, the readiness of transports at every
// impulse, ships fleeing ports the enemy has taken, the artificial harbours
// an invasion lands, the raid points ships take from enemy convoys, the
// ships' speed, and the counts of ships and transports the windows, the
// invasion and the computer opponent ask for.
#pragma once

class unit;

// --- transports and cargo --------------------------------------------------------

// The space taken aboard the transport with the id: the cargo size of every
// unit carried (SEA_TRANS, or EVAC in its evacuation form) whose order field
// holds the id.
int transport_cargo(int transport_id);
bool transport_is_empty(const unit& transport);
// The TRANSPORT whose id the carried unit's order field holds; null when
// that is no transport.
unit* carrier_of(const unit& u);
// A used transport has no room left; any other has its capacity less its
// cargo. False without a transport.
bool transport_has_room(const unit* transport, int size);
// Takes the land unit aboard when the transport has room for it, its type
// can be carried and it has an action point left: status SEA_TRANS, order
// field the transport's id, counter hidden, selection cleared, logged. False
// (nothing changes) otherwise.
bool load_unit_on_transport(unit& transport, unit& u, bool evacuation);
// Puts the carried unit ON MAP on the hex: its nation takes the hex, an army
// group gets "Stand & Die!" (not after an evacuation), a harbour its two
// turns, and its transport (when it still exists) is marked unloaded.
void unload_unit_from_transport(unit& u, int x, int y);
// The transport has loaded or unloaded this impulse: used, one AP spent, and
// no destination any more once it is empty.
void mark_unloaded(unit& transport);
// Every ON MAP TRANSPORT of the side (by its nation's alliance) ready again:
// unused, its APs at their maximum.
void reset_transports(int side);
// Every ON MAP TRANSPORT that is empty loses its destination.
void free_idle_transports();
// The side's ON MAP transports bound for the zone enter it as the 1st FLEET;
// true when one of them belongs to a nation at war.
bool release_transports(int side, int zone);
// Units of nations at war may share a transport (and a landing) with any
// nation at war; a neutral nation's units only with their own nation.
bool can_share_transport(int a, int b);

// --- capacities at a location, for the side to move -------------------------------
// Over the side's ON MAP ships there whose role is TRANSPORTER or whose type
// is TRANSPORT.
int sea_transport_capacity(int location);
// A used transport counts with its whole capacity, any other with its cargo.
int used_transport_capacity(int location);
// The largest room left in one unused transport; 0 when none.
int max_free_transport_capacity(int location);

// --- counts (ON MAP units; a transport of side s has a nation on side s) ------------
int count_unused_transports(int nation);
// Britain and the USA pool their transports.
int count_transports_pooled(int nation);
int count_loaded_transports_to(int side, int zone);
int count_loaded_transports_at(int side, int location);
int count_empty_transports_at(int side, int location);
int count_all_transports_at(int side, int location);
// At the locations first .. last, in one walk of the unit list.
int count_all_transports_within(int side, int first_location, int last_location);
int count_side_transports_at(int side, int location);
int count_used_transports_at(int side, int location);
int count_side_ships_at(int location, int side, bool computer_only);
int count_ships_in_linked_ports(int zone, int side);
int count_ships_marked_to_move();
// The active ESCORTs and CARRIERs of the side at the location that have not
// bombarded this impulse; with `mark` the first n of them in list order are
// marked used. The result counts them all, not only the n marked.
int count_unused_warships_at(int side, int location, bool mark, int n);

// --- ports, harbours, raids, speed ----------------------------------------------------

// The side's ships lying in a port now controlled by the other side sail to
// the sea zone next to it, one line each in the message window. A port that
// touches no sea zone (Saratov) keeps its ships.
void escape_lost_ports(int side);
// Once a turn: every artificial harbour on the map counts down; a player's
// harbour is offered for removal, and at 0 it is gone.
void check_artificial_harbors();
// A computer-played nation's harbour stays; a player's is removed when
// depleted or when the player answers "Remove".
bool ask_harbor_removal(unit& harbour);
// The points the side's ships in the zone take from an enemy convoy there,
// each step a line in the message window.
int total_raid_points(int zone, int side);
int role_raid_points(int zone, int side, int role);
int raid_roll(unit& ship);
// Knots: ESCORT 32, TRANSPORT 12, CARRIER 30, SUB 20, others 0; halved when
// damaged.
int ship_speed(const unit& ship);
