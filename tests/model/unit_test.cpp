// The unit record: codes, field setters, derived values, naval meanings, the
// "UNITS" line and section.
#include <functional>
#include <sstream>

#include "model/file_check.h"
#include "model/limits.h"

#include "record_sections.h"
#include "unit_fixture.h"

using unit_test::UnitTest;

namespace {

std::string units_text() { return model_test::written(units); }

// The "UNITS" section around the given record lines.
std::string units_section(const std::vector<std::string>& lines) {
    std::string t = "\r\nUNITS\r\n";
    for (const std::string& l : lines) t += l + "\r\n";
    return t + "ENDUNITS\r\n";
}

std::vector<int> list_ids() {
    std::vector<int> ids;
    for (const unit& u : units) ids.push_back(u.id());
    return ids;
}

}  // namespace

// ---------------------------------------------------------------------------
// The record

TEST(UnitRecord, StartValues) {
    unit u;
    EXPECT_EQ(u.name(), "NO INIT");
    EXPECT_EQ(u.id(), 0);
    EXPECT_EQ(u.type(), NOUNIT);
    EXPECT_EQ(u.nation(), NO_NATION);
    EXPECT_EQ(u.strength_tenths(), 1);
    EXPECT_EQ(u.status(), NO_LOCATION);
    EXPECT_EQ(u.morale(), 1);
    EXPECT_EQ(u.supply(), 10);
    EXPECT_EQ(u.order(), ORDER_NONE);
    EXPECT_FALSE(u.has_counter());
    EXPECT_EQ(u.next(), nullptr);
}

TEST(UnitRecord, SettersClampWhereTheRecordSays) {
    unit u;
    u.set_ap(-3);
    EXPECT_EQ(u.aps(), 0);
    u.set_ap(2);
    u.add_ap(-5);
    EXPECT_EQ(u.aps(), 0);
    u.set_morale(-1);
    EXPECT_EQ(u.morale(), 0);
    u.set_supply(-4);
    EXPECT_EQ(u.supply(), 0);
    u.set_countdown(3);
    u.add_countdown(-9);
    EXPECT_EQ(u.countdown(), 0);
    u.set_strength_tenths(5);
    u.add_strength(-8);
    EXPECT_EQ(u.strength_tenths(), 0);
    u.add_efficiency(-3);
    EXPECT_EQ(u.efficiency(), 0);
    u.add_ap_max(-10);
    EXPECT_EQ(u.ap_max(), 1);
    u.add_full_strength(-20);
    EXPECT_EQ(u.full_strength_tenths(), 0);
    u.set_cost(3);
    u.add_cost(-5);
    EXPECT_EQ(u.cost(), 0);
    // Codes outside their tables never reach the name tables.
    u.set_type(14);
    EXPECT_EQ(u.type(), NOUNIT);
    u.set_status(13);
    EXPECT_EQ(u.status(), NO_LOCATION);
    u.set_nation(23);
    EXPECT_EQ(u.nation(), NO_NATION);
    u.set_nation(22);
    EXPECT_EQ(u.nation(), 22);
}

TEST(UnitRecord, NameHoldsTwelveCharactersWithoutControlCharacters) {
    unit u;
    u.set_name("15th Panzer Korps");
    EXPECT_EQ(u.name(), "15th Panzer ");
    u.set_name("Army\r\nX");
    EXPECT_EQ(u.name(), "Army  X");
}

TEST(UnitRecord, NameTables) {
    EXPECT_EQ(unit_type_name(ARMY_GROUP), "ARMY GROUP");
    EXPECT_EQ(unit_type_name(LIMITED_AG), "LIMITED AG");
    EXPECT_EQ(unit_type_name(NOUNIT), "NOUNIT");
    EXPECT_EQ(unit_type_name(14), "??");
    EXPECT_EQ(unit_type_name(-1), "??");
    EXPECT_EQ(unit_status_name(IN_PROD_DIS), "IN_PROD (DIS)");
    EXPECT_EQ(unit_status_name(NO_LOCATION), "NO_LOC");
    EXPECT_EQ(unit_status_name(13), "??");
    std::string letters;
    for (int s = 0; s < UNIT_STATUS_COUNT; ++s) letters += unit_status_letter(s);
    EXPECT_EQ(letters, "MBPRDESVGINTX");
    EXPECT_EQ(fleet_role_name(TRANSPORTER), "TRANSPORTER");
    EXPECT_EQ(fleet_role_name(MAX_SHIP_ROLE), "MAX_SHIP_ROLE");
    EXPECT_EQ(fleet_role_name(7), "??");
    EXPECT_EQ(sea_zone_name(-1), "NO LOC");
    EXPECT_EQ(sea_zone_name(32), "NO LOC");
    EXPECT_EQ(sea_zone_name(1), location_name(1));
}

TEST(UnitRecord, TypeTablesAndOrders) {
    const int domains[UNIT_TYPE_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 0};
    for (int t = 0; t < UNIT_TYPE_COUNT; ++t) EXPECT_EQ(unit_type_domain(t), domains[t]) << t;
    for (int t = 0; t < UNIT_TYPE_COUNT; ++t) EXPECT_EQ(is_transportable_type(t), t <= LIMITED_AG && t != HARBOR) << t;
    EXPECT_EQ(unit_attack_range(PARATROOP, false), 4);
    EXPECT_EQ(unit_attack_range(PLANE, false), 7);
    EXPECT_EQ(unit_attack_range(PLANE, true), 4);
    EXPECT_EQ(unit_attack_range(CORPS, true), 1);
    // clang-format off
    const int choices[8][2] = {{1, ARMY}, {2, ENGINEER}, {3, PARATROOP}, {4, LIMITED_AG},
                               {5, AFV},  {6, ARMY_GROUP}, {0, CORPS},   {7, CORPS}};
    // clang-format on
    for (auto& c : choices) EXPECT_EQ(ai_buy_choice_type(c[0]), c[1]) << c[0];
    EXPECT_TRUE(unit_type_rank_not_above(CORPS, ARMY));
    EXPECT_FALSE(unit_type_rank_not_above(AFV, ARMY));
    EXPECT_TRUE(unit_type_rank_not_above(ARMY_GROUP, ARMY_GROUP));
    EXPECT_TRUE(unit_type_rank_not_above(HARBOR, PLANE));  // 7 <= 9
    EXPECT_TRUE(unit_type_rank_above(CORPS, CORPS));
    EXPECT_TRUE(unit_type_rank_above(PLANE, HARBOR));
    EXPECT_FALSE(unit_type_rank_above(ARMY, AFV));
}

TEST(UnitRecord, NavalMeaningsOfTheFields) {
    unit ship;
    ship.set_type(TRANSPORT);
    ship.set_sea_zone(PORT_KIEL);
    ship.set_fleet_role(TRANSPORTER);
    EXPECT_EQ(ship.x(), PORT_KIEL);
    EXPECT_EQ(ship.sea_zone(), PORT_KIEL);
    EXPECT_EQ(ship.fleet_role(), TRANSPORTER);
    ship.set_full_strength_tenths(300);
    EXPECT_EQ(ship.transport_capacity(), 300);
    ship.set_order_zone(NO_LOC);
    EXPECT_EQ(ship.order_zone(), NO_LOC);
    ship.set_used(true);
    EXPECT_TRUE(ship.is_used_transport());
    ship.set_marked_to_move(true);
    EXPECT_TRUE(ship.is_marked_to_move());
    EXPECT_EQ(ship.efficiency(), MARK_TO_MOVE);
    ship.set_marked_to_insert(true);
    EXPECT_FALSE(ship.is_marked_to_move());
    EXPECT_TRUE(ship.is_marked_to_insert());
    ship.set_marked_to_insert(false);
    EXPECT_EQ(ship.efficiency(), 0);
    ship.set_damage(-2);  // damaged in the battle now fought
    EXPECT_EQ(ship.damage(), -2);
    EXPECT_FALSE(ship.is_damaged());
    ship.set_damage(3);
    EXPECT_TRUE(ship.is_damaged());
    EXPECT_FALSE(ship.is_sunk());
    ship.set_damage(SHIP_SUNK_DAMAGE);
    EXPECT_TRUE(ship.is_sunk());
    ship.set_ap_max(3);
    ship.set_ap(3);
    EXPECT_FALSE(ship.has_moved());
    ship.use_ap();
    EXPECT_TRUE(ship.has_moved());

    unit corps;
    corps.set_type(CORPS);
    corps.set_full_strength_tenths(300);
    EXPECT_EQ(corps.transport_capacity(), 0);
    EXPECT_FALSE(corps.is_damaged());  // supply 10 of a land unit is no damage
}

TEST(UnitRecord, SmallDerivedValues) {
    unit u;
    u.set_type(CORPS);
    u.set_build_time(4);
    u.set_status(BUILDABLE);
    EXPECT_EQ(u.build_time(), 4);
    u.set_status(DISSOLVED);
    EXPECT_EQ(u.build_time(), 1);
    u.set_status(IN_PROD_DIS);
    EXPECT_EQ(u.build_time(), 1);
    u.set_countdown(COUNTDOWN_BOUGHT);
    EXPECT_TRUE(u.is_bought());
    u.set_status(IN_PRODUCTION);
    EXPECT_TRUE(u.is_bought());
    u.set_countdown(97);
    EXPECT_FALSE(u.is_bought());

    const int cargo[4][3] = {{500, 20, 10}, {499, 10, 5}, {900, 20, 10}, {0, 10, 5}};
    for (auto& c : cargo) {
        u.set_full_strength_tenths(c[0]);
        EXPECT_EQ(u.cargo_size(false), c[1]) << c[0];
        EXPECT_EQ(u.cargo_size(true), c[2]) << c[0];
    }

    u.set_efficiency(75);
    u.set_ap(3);
    u.take_heavy_losses();
    EXPECT_EQ(u.aps(), 0);
    EXPECT_EQ(u.morale(), 7);
    EXPECT_EQ(u.strength_tenths(), 10);

    u.set_stand_and_die(1);
    EXPECT_TRUE(u.has_stand_and_die());
    u.set_stand_and_die(2);
    EXPECT_EQ(u.countdown(), 0);

    u.set_type(PARATROOP);
    u.set_prepared(true);
    EXPECT_TRUE(u.is_prepared_paratroop());
    EXPECT_FALSE(u.is_fortifying_engineer());
    u.set_type(ENGINEER);
    EXPECT_TRUE(u.is_fortifying_engineer());
    u.set_prepared(false);
    EXPECT_FALSE(u.is_fortifying_engineer());

    u.set_type(PLANE);
    u.set_used(true);
    EXPECT_TRUE(u.is_on_guard());
    u.set_type(CORPS);
    EXPECT_FALSE(u.is_on_guard());
    for (int t : {ARMY_GROUP, LIMITED_AG}) {
        u.set_type(t);
        EXPECT_TRUE(u.is_army_group());
        EXPECT_TRUE(u.is_ag_or_harbor());
    }
    u.set_type(HARBOR);
    EXPECT_FALSE(u.is_army_group());
    EXPECT_TRUE(u.is_ag_or_harbor());
}

// ---------------------------------------------------------------------------
// Values on the map

TEST_F(UnitTest, StrengthCombatAndAttackValues) {
    unit& u = add_unit(1, CORPS, GERMANY);
    u.set_strength_tenths(85);
    u.set_morale(80);
    EXPECT_DOUBLE_EQ(u.strength(), 8.5);
    EXPECT_DOUBLE_EQ(u.full_strength(), 10.0);
    EXPECT_DOUBLE_EQ(u.combat_value(), 8.5 * 80 * 0.01);
    EXPECT_DOUBLE_EQ(u.attack_value(2, false), 8.5 * 0.85 * 0.8);
    EXPECT_DOUBLE_EQ(u.attack_value(1, false), 8.5 * 0.7 * 0.8);
    EXPECT_DOUBLE_EQ(u.attack_value(1, true), 8.5 * 0.77 * 0.8);  // the overrun factor wins
    u.set_strength_tenths(1);
    EXPECT_DOUBLE_EQ(u.strength(), 0.1);
    u.set_strength_tenths(0);
    EXPECT_DOUBLE_EQ(u.strength(), 0.0);
    EXPECT_DOUBLE_EQ(u.combat_value(), 0.0);

    unit& transport = add_unit(2, TRANSPORT, GERMANY);
    EXPECT_DOUBLE_EQ(transport.strength(), 0.0);
}

// (0,0) stands for "no hex": placing there leaves the unit where it is, while
// the hexes beside it on the first row and column are real places.
TEST_F(UnitTest, PlacingOnTheNoHexLeavesTheUnitWhereItIs) {
    unit& u = add_unit(1, CORPS, GERMANY);
    u.place_at_hex(0, 0);
    EXPECT_EQ(u.x(), 10);
    EXPECT_EQ(u.y(), 10);
    for (auto [x, y] : {std::pair{1, 0}, {0, 1}}) {
        u.place_at_hex(x, y);
        EXPECT_EQ(u.x(), x);
        EXPECT_EQ(u.y(), y);
    }
    unit& held = add_unit(2, CORPS, GERMANY, BUILDABLE);
    held.place_at_hex(3, 4);
    EXPECT_EQ(held.x(), 10);
}

TEST_F(UnitTest, BritishHomeDefenderCountsDouble) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(5, 10).owner = BRITAIN;   // British Isles, British
    m.at(12, 10).owner = BRITAIN;  // British, outside the Isles
    m.at(6, 10).owner = GERMANY;   // British Isles, not British
    load_map(m);
    unit& home = add_unit(1, CORPS, BRITAIN, ON_MAP, 5, 10);
    EXPECT_TRUE(home.is_on_british_home_hex());
    EXPECT_DOUBLE_EQ(home.strength(), 20.0);
    EXPECT_DOUBLE_EQ(home.combat_value(), 20.0);
    EXPECT_DOUBLE_EQ(home.attack_value(2, false), 20.0 * 0.85);
    EXPECT_DOUBLE_EQ(add_unit(2, CORPS, BRITAIN, ON_MAP, 12, 10).strength(), 10.0);
    EXPECT_DOUBLE_EQ(add_unit(3, CORPS, BRITAIN, ON_MAP, 6, 10).strength(), 10.0);
    EXPECT_DOUBLE_EQ(add_unit(4, PLANE, BRITAIN, ON_MAP, 5, 10).strength(), 10.0);
    EXPECT_DOUBLE_EQ(add_unit(5, CORPS, GERMANY, ON_MAP, 5, 10).strength(), 10.0);
    EXPECT_TRUE(add_unit(6, CORPS, BRITAIN, ON_MAP, 12, 10).is_allied_on_british_hex());
    EXPECT_FALSE(add_unit(7, CORPS, GERMANY, ON_MAP, 12, 10).is_allied_on_british_hex());
}

TEST_F(UnitTest, FullActionPointsInMud) {
    model_test::test_map m = unit_test::fixture_map();
    m.at(20, 20).weather_zone = unit_test::mud_zone;
    load_map(m);
    unit& dry = add_unit(1, PLANE, GERMANY, ON_MAP, 10, 10);
    EXPECT_TRUE(dry.has_full_aps());
    dry.set_ap(2);
    EXPECT_FALSE(dry.has_full_aps());
    unit& mud = add_unit(2, PLANE, GERMANY, ON_MAP, 20, 20);
    EXPECT_EQ(mud.weather(), 1);
    EXPECT_FALSE(mud.has_full_aps());  // 4 of 4 is not full in MUD
    mud.set_ap(2);
    EXPECT_TRUE(mud.has_full_aps());
}

// ---------------------------------------------------------------------------
// The "UNITS" line and section

TEST(UnitLine, FormatLaysOutEveryField) {
    unit u;
    u.set_name("7th Army");
    u.set_id(123);
    u.set_type(ARMY);
    u.set_nation(GERMANY);
    u.set_full_strength_tenths(150);
    u.set_strength_tenths(140);
    u.set_ap_max(4);
    u.set_ap(3);
    u.set_efficiency(90);
    u.set_morale(85);
    u.set_cost(12);
    u.set_build_time(3);
    u.set_status(ON_MAP);
    u.set_position(19, 14);
    u.set_supply(10);
    u.set_used(true);
    u.set_order(-1);
    u.set_countdown(0);
    EXPECT_EQ(u.format(), "7th Army        123  3  1 150 140  4  3  90  85 12  3  0 19 14  10  1  -1  0");
}

// A save and a load give the list back in its order, every field as it was:
// the save of what was read is the save again.
TEST_F(UnitTest, ASaveAndALoadGiveTheListBackInItsOrder) {
    unit& a = add_unit(11, ARMY, GERMANY, ON_MAP, 19, 14);
    a.set_countdown(400);
    a.set_order(300);
    unit& b = add_unit(12, ESCORT, BRITAIN);
    b.set_sea_zone(NORTH_SEA);
    b.set_fleet_role(RAIDER);
    b.set_damage(4);
    unit& c = add_unit(13, PLANE, RUSSIA, IN_RESERVE, 0, 0);
    c.set_used(true);
    c.set_morale(0);
    c.set_cost(35);
    c.set_build_time(2);
    c.set_efficiency(65);
    ASSERT_EQ(list_ids(), (std::vector<int>{13, 12, 11}));
    const std::string original = units_text();
    EXPECT_EQ(original.substr(0, 9), "\r\nUNITS\r\n");
    EXPECT_EQ(original.substr(original.size() - 10), "ENDUNITS\r\n");
    std::vector<std::string> lines;
    for (const unit& u : units) lines.push_back(u.format());

    units.clear();
    ASSERT_TRUE(units.read(file("x\r\n" + original)));
    EXPECT_EQ(list_ids(), (std::vector<int>{13, 12, 11}));
    std::vector<std::string> back;
    for (const unit& u : units) back.push_back(u.format());
    EXPECT_EQ(back, lines);
    EXPECT_EQ(units_text(), original);
    EXPECT_EQ(shown(), 0);
}

TEST_F(UnitTest, LongNameIsCutSoTheRecordSurvivesTheReload) {
    unit& u = add_unit(42, AFV, GERMANY, ON_MAP, 20, 21);
    u.set_name("Grossdeutschland");  // 16 characters
    u.set_cost(17);
    ASSERT_EQ(u.name(), "Grossdeutsch");
    const std::string line = u.format();
    units.clear();
    ASSERT_TRUE(units.read(file(units_section({line}))));
    unit* back = units.find_by_id(42);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "Grossdeutsch");
    EXPECT_EQ(back->type(), AFV);
    EXPECT_EQ(back->cost(), 17);
    EXPECT_EQ(back->x(), 20);
    EXPECT_EQ(back->y(), 21);
    EXPECT_EQ(back->format(), line);
}

TEST_F(UnitTest, ReaderTakesTheNameColumnAndClampsMorale) {
    // Name column of 12 characters followed by blanks; morale 200, -5, 0;
    // a used value of 5; an empty line; a line that stops early.
    ASSERT_TRUE(units.read(file(units_section({
        "Twelve Chars      1  2  1 100 100  4  4 100 200 10  2  0 10 10  10  5  -1  0",
        "Minus\t            2  2  1 100 100  4  4 100  -5 10  2  0 10 11  10  0  -1  0",
        "Zero              3  2  1 100 100  4  4 100   0 10  2  0 10 12  10  0  -1  0",
        "",
        "Short             4  3",
    }))));
    ASSERT_EQ(list_ids(), (std::vector<int>{1, 2, 3, 0, 4}));
    unit* twelve = units.find_by_id(1);
    EXPECT_EQ(twelve->name(), "Twelve Chars");
    EXPECT_EQ(twelve->morale(), 150);
    EXPECT_TRUE(twelve->is_used());
    EXPECT_EQ(units.find_by_id(2)->name(), "Minus");
    EXPECT_EQ(units.find_by_id(2)->morale(), 1);
    EXPECT_EQ(units.find_by_id(3)->morale(), 0);
    unit* empty = units.first()->next()->next()->next();
    EXPECT_EQ(empty->name(), "NO INIT");
    EXPECT_EQ(empty->status(), NO_LOCATION);
    unit* short_line = units.find_by_id(4);
    EXPECT_EQ(short_line->type(), ARMY);
    EXPECT_EQ(short_line->nation(), NO_NATION);
    EXPECT_EQ(short_line->status(), NO_LOCATION);
    EXPECT_EQ(short_line->morale(), 1);
}

TEST_F(UnitTest, ReaderLeavesOutLinesWithUnknownCodesOnly) {
    ASSERT_TRUE(units.read(file(units_section({
        "Good One          1  2  1 100 100  4  4 100 100 10  2  0 10 10  10  0  -1  0",
        "Bad Type          2 14  1 100 100  4  4 100 100 10  2  0 10 11  10  0  -1  0",
        "Bad Nation        3  2 25 100 100  4  4 100 100 10  2  0 10 12  10  0  -1  0",
        "Bad Status        4  2  1 100 100  4  4 100 100 10  2 13 10 13  10  0  -1  0",
        "Negative          5 -1  1 100 100  4  4 100 100 10  2  0 10 14  10  0  -1  0",
        "Good Two          6  8  1 100 100  4  4 100 100 10  2  0 11 10  10  0  -1  0",
    }))));
    EXPECT_EQ(list_ids(), (std::vector<int>{1, 6}));
    // The check before a load refuses such codes; the reader says nothing.
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{});
}

// The reader's rules, which the check reads with: bytes (type, nation,
// status) are their low eight bits, the used flag is set by any number but
// 0, APs and the countdown below 0 are 0, a morale below 0 is 1 and one above
// the limit the limit. Such a line loads with no word, and so does a harbour
// unit that is finished, waiting at sea at "NO LOC" on no transport (no
// transport carries one).
TEST_F(UnitTest, ReaderAndCheckHoldTheNumbersByTheReadRules) {
    const std::string text = file(units_section({
        "Held            1 258 257 100 100  4 -4 100 -5 10  2 256 10 10  10  2  -1 -3",
        "Capped          2  2  1 100 100  4  4 100 999 10  2  0 11 10  10 -1  -1  0",
        "Mulberry B    267  4  2 100 100  0  0 100 100 10  2  6 30  0  10  0  -1  0",
    }));
    file_findings found;
    u_list::check_file(text, found);
    EXPECT_EQ(found.refusal, "");
    EXPECT_TRUE(found.notes.empty());
    ASSERT_TRUE(units.read(text));
    EXPECT_EQ(shown(), 0);
    const unit* held = units.find_by_id(1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type(), CORPS);
    EXPECT_EQ(held->nation(), GERMANY);
    EXPECT_EQ(held->status(), ON_MAP);
    EXPECT_EQ(held->aps(), 0);
    EXPECT_EQ(held->morale(), 1);
    EXPECT_TRUE(held->is_used());
    EXPECT_EQ(held->countdown(), 0);
    const unit* capped = units.find_by_id(2);
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->morale(), MORALE_LIMIT);
    EXPECT_TRUE(capped->is_used());
    EXPECT_TRUE(model_test::popup_lines().empty());
}

// The check before a load takes the numbers the rules count with and refuses
// what would overflow or run past the columns that keep it: a walk of more
// APs than the two columns carry, strengths and costs whose sums over every
// unit of a game pass 2^31, a reserve unit's countdown past the highest
// partition id.
TEST_F(UnitTest, TheCheckTakesWhatTheGameHoldsAndRefusesWhatRunsLong) {
    // One unit's line, as the writer writes it, changed by `change`.
    auto line_of = [](int type, const std::function<void(unit&)>& change) {
        unit u;
        u.set_name("Edge");
        u.set_id(7);
        u.set_type(type);
        u.set_nation(GERMANY);
        u.set_status(ON_MAP);
        if (unit_type_domain(type) == NAVAL_DOMAIN)
            u.set_position(NORTH_SEA, FIRST_FLEET);
        else
            u.set_position(10, 10);
        u.set_full_strength_tenths(100);
        u.set_strength_tenths(100);
        u.set_supply(0);
        change(u);
        return u.format();
    };
    auto check = [this](const std::string& line) {
        file_findings found;
        u_list::check_file(file(units_section({line})), found);
        return found.refusal;
    };
    const auto aps = [](int n) { return [n](unit& u) { u.set_ap_max(n), u.set_ap(n); }; };
    const auto strength = [](int n) {
        return [n](unit& u) { u.set_full_strength_tenths(n), u.set_strength_tenths(n); };
    };
    const auto reserve = [](int countdown) {
        return [countdown](unit& u) { u.set_status(IN_RESERVE), u.set_position(0, 0), u.set_countdown(countdown); };
    };
    // A ship's efficiency is its mark.
    const auto efficiency = [](int n) { return [n](unit& u) { u.set_efficiency(n); }; };
    // clang-format off
    const std::pair<std::string, std::string> cases[] = {
        {line_of(ARMY_GROUP, aps(ap_max_ceiling)),      ""},
        {line_of(PLANE, aps(ap_max_ceiling + 1)),       "UNITS line 3: AP max 100 is outside 0..99"},
        {line_of(ESCORT, aps(ap_max_ceiling)),          ""},
        {line_of(SUB, aps(ap_max_ceiling + 1)),         "UNITS line 3: AP max 100 is outside 0..99"},
        {line_of(CORPS, strength(strength_ceiling_tenths)), ""},
        {line_of(CORPS, strength(strength_ceiling_tenths + 1)), "UNITS line 3: full strength 10000 is outside 0..9999"},
        {line_of(ARMY, reserve(max_partition_id)),      ""},
        {line_of(ARMY, reserve(max_partition_id + 1)),  "UNITS line 3: countdown 2351 is outside 0..2350"},
        {line_of(AFV, [](unit& u) { u.set_cost(cost_ceiling); }),     ""},
        {line_of(AFV, [](unit& u) { u.set_cost(cost_ceiling + 1); }), "UNITS line 3: cost 100000 is outside 0..99999"},
        {line_of(AFV, [](unit& u) { u.set_supply(999); }),  ""},
        {line_of(AFV, [](unit& u) { u.set_supply(1000); }), "UNITS line 3: supply 1000 is outside 0..999"},
        {line_of(CORPS, efficiency(efficiency_ceiling)),     ""},
        {line_of(CORPS, efficiency(efficiency_ceiling + 1)), "UNITS line 3: efficiency 1000 is outside 0..999"},
        {line_of(ESCORT, efficiency(MARK_TO_INSERT)),   ""},
        {line_of(ESCORT, efficiency(efficiency_ceiling + 1)), "UNITS line 3: efficiency 1000 is outside 0..999"},
        // What the reader holds is what the check holds: APs and the
        // countdown below 0 are 0, a morale below 0 is 1, a used flag of 2 is set.
        {line_of(CORPS, [](unit& u) { u.set_morale(999); }), ""},
    };
    // clang-format on
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(check(line), expected);
    }
}

TEST_F(UnitTest, ReaderLeavesOutASecondUnitOfAnIdAlreadyRead) {
    // Two empty lines make two records of no unit, both kept: they are no
    // units, whose ids could clash. A later line that repeats the id of a
    // unit read before is left out, the first one kept.
    ASSERT_TRUE(units.read(file(units_section({
        "First             7  2  1 100 100  4  4 100 100 10  2  0 10 10  10  0  -1  0",
        "",
        "Second            7  8  1 100 100  4  4 100 100 10  2  0 11 10  10  0  -1  0",
        "",
        "Third             8  2  1 100 100  4  4 100 100 10  2  0 12 10  10  0  -1  0",
    }))));
    EXPECT_EQ(list_ids(), (std::vector<int>{7, 0, 0, 8}));
    EXPECT_EQ(units.find_by_id(7)->name(), "First");
    // The check before a load refuses the ids' clash and says what the
    // empty lines make; the reader says nothing.
    EXPECT_EQ(model_test::popup_lines(), std::vector<std::string>{});
}

TEST_F(UnitTest, ReaderFailures) {
    EXPECT_FALSE(units.read(missing()));
    EXPECT_EQ(shown(), 0);  // added, not shown
    EXPECT_EQ(model_test::popup_lines(), (std::vector<std::string>{"could not open " + missing()}));
    EXPECT_TRUE(world.calls.empty());  // the reader asks nothing of the windows
    units.make_counters();
    EXPECT_EQ(world.calls, (std::vector<std::string>{"strips", "icons"}));  // the icons are loaded all the same

    messages().clear_lines();
    EXPECT_FALSE(units.read(file("\r\nUNIT\r\nENDUNITS\r\n")));
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"UNITS not found!"}));
    EXPECT_TRUE(units.is_empty());
}

// The reader makes units only; the load road's next step makes their
// counters, which show the units where the file has them: the load takes no
// hex, whoever stands on it (the hexes' controllers are the file's).
TEST_F(UnitTest, TheCountersOfTheUnitsReadAreMadeForLandAndAirUnits) {
    for (int x : {10, 11, 12, 13}) hex_grid.set_controller(x, 10, BRITAIN);
    ASSERT_TRUE(units.read(file(units_section({
        "Corps             1  2  1 100 100  4  4 100 100 10  2  0 10 10  10  0  -1  0",
        "Plane             2  8  1 100 100  4  4 100 100 10  2  0 11 10  10  0  -1  0",
        "Ship              3  9  1 100 100  4  4 100 100 10  2  0  1  0   0  0  -1  0",
        "Reserve           4  2  1 100 100  4  4 100 100 10  2  3  0  0  10  0  -1  0",
        "Axis              5  2  1 100 100  4  4 100 100 10  2  0 13 10  10  0  -1  0",
        "Allied            6  2  2 100 100  4  4 100 100 10  2  0 13 10  10  0  -1  0",
    }))));
    EXPECT_TRUE(world.calls.empty());
    EXPECT_FALSE(units.find_by_id(1)->has_counter());
    EXPECT_EQ(hex_grid.controller(10, 10), BRITAIN);
    units.make_counters();
    EXPECT_EQ(world.calls, (std::vector<std::string>{"strips", "icons"}));
    unit* corps = units.find_by_id(1);
    EXPECT_TRUE(corps->has_counter());
    EXPECT_TRUE(corps->counter().shown);
    EXPECT_TRUE(corps->counter().minimap_mark);
    EXPECT_TRUE(units.find_by_id(2)->counter().shown);
    EXPECT_FALSE(units.find_by_id(3)->has_counter());
    unit* reserve = units.find_by_id(4);
    EXPECT_TRUE(reserve->has_counter());
    EXPECT_FALSE(reserve->counter().shown);
    for (int x : {10, 11, 12, 13}) EXPECT_EQ(hex_grid.controller(x, 10), BRITAIN) << x;

    units.clear();
    EXPECT_EQ(world.calls.size(), 2u + 5u);  // one free call per counter
    clear_units_and_icons();
    ASSERT_FALSE(world.calls.empty());
    EXPECT_EQ(world.calls.back(), "free icons");
}
