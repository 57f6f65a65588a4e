// An impulse of Poland played by synthetic clicks on the map window's picture,
// its counters, its pop-up menus, the unit-orders window and the main
// window's commands, each step checked against the game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/politics.h"
#include "model/bases.h"
#include "model/hexmap.h"
#include "model/log_file.h"
#include "model/nations.h"
#include "play/InsUnit.h"
#include "play/TransTgt.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/UnitOpts.h"
#include "play/counters.h"
#include "play/results.h"
#include "play/startup.h"
#include "tests/play/answers.h"
#include "tests/play/layout_check.h"
#include "tests/play/map_pixels.h"
#include "tests/play/poland_fixture.h"
#include "warfare/movement.h"
#include "warfare/placement.h"

namespace {

using map_test::NewPoland;

class ClickRoad : public NewPoland {
protected:
    void SetUp() override {
        start(1920, 1200);
        ASSERT_EQ(game_data.side(), AXIS);
        ASSERT_LE(game_data.impulse(), 2);
        // Results are closed, assaults confirmed, questions answered yes.
        ui::test::set_modal_handler([this](ui::test::ModalRun& run) {
            runs.push_back(run.form_name);
            if (run.form_name == "AssSelectForm") run.result = ui::ModalResult::Yes;
            else if (run.form_name == "ResultsForm") ResultsForm->CloseBtn.click();
            else play_test::play_on(run);
        });
    }
    void TearDown() override {
        ui::test::clear_modal_handler();
        ui::test::clear_answers();
        if (UnitOptionsForm) UnitOptionsForm->hide();
        install_hooks();
        NewPoland::TearDown();
    }

    TMapForm& map = map_window();

    // A picture pixel of the hex, found through the map's own mask.
    ui::Point pixel_of(int c, int r) { return map_test::pixel_of(map, c, r); }
    void press(int c, int r, ui::MouseButton b) {
        const ui::Point p = pixel_of(c, r);
        ui::test::mouse_down(map.MapImage, b, p.x, p.y);
        ui::process_messages();
    }
    void left_click(int c, int r) { press(c, r, ui::MouseButton::Left); }
    void right_click(int c, int r) { press(c, r, ui::MouseButton::Right); }
    counter_view& counter(unit& u) {
        counter_view* v = map.counters().view(u);
        EXPECT_NE(v, nullptr);
        return *v;
    }
    void select(unit& u) {
        ui::test::click(counter(u).panel);
        ASSERT_EQ(map.selected_unit(), &u);
    }
    void deselect() {
        if (unit* u = map.selected_unit()) right_click(u->x(), u->y());
        ASSERT_EQ(map.selected_unit(), nullptr);
    }

    // A German land unit with full APs and an empty neighbour it can step to.
    unit* german_walker(hex_pos& to) {
        for (unit& u : units) {
            if (!u.is_on_map() || !u.is_land() || u.nation() != GERMANY || u.aps() < 2 || u.is_army_group()) continue;
            for (int d = 0; d < 6; ++d) {
                const hex_pos n = hex_grid.neighbour(d, u.x(), u.y());
                if (!hex_grid.is_on_map(n.x, n.y) || units.has_unit_at(n.x, n.y)) continue;
                if (hex_grid.controller(n.x, n.y) != GERMANY) continue;
                if (!step_allowed(u.x(), u.y(), n.x, n.y, u.aps(), -1, -1, GERMANY, true, false, false)) continue;
                to = n;
                return &u;
            }
        }
        return nullptr;
    }
    // A Polish land unit with a German land unit next to it that can attack it.
    static bool polish_target(unit*& attacker, unit*& defender) {
        for (unit& d : units) {
            if (!d.is_on_map() || !d.is_land() || d.nation() != POLAND) continue;
            for (unit& a : units)
                if (a.is_on_map() && a.is_land() && a.nation() == GERMANY && a.aps() >= 1 &&
                    a.can_attack_adjacent(d.x(), d.y(), d)) {
                    attacker = &a;
                    defender = &d;
                    return true;
                }
        }
        return false;
    }
    std::string game_log_text() {
        game_log.close();
        return dir.read("runtime/templog.log");
    }

    std::vector<std::string> runs;
};

TEST_F(ClickRoad, AnImpulseOfPolandPlayedByClicks) {
    // --- select a German unit and move it by a left click ----------------------------
    hex_pos to{};
    unit* walker = german_walker(to);
    ASSERT_NE(walker, nullptr);
    const hex_pos from{walker->x(), walker->y()};
    const int aps = walker->aps();
    select(*walker);
    left_click(to.x, to.y);
    EXPECT_EQ(map.hex_x(), to.x);
    EXPECT_EQ(map.hex_y(), to.y);
    EXPECT_EQ(walker->x(), to.x);
    EXPECT_EQ(walker->y(), to.y);
    EXPECT_LT(walker->aps(), aps);
    EXPECT_TRUE(Form1->OOPSBtn.enabled());

    // --- OOPS returns it, even with an enemy unit selected meanwhile -------------------
    unit* attacker = nullptr;
    unit* defender = nullptr;
    ASSERT_TRUE(polish_target(attacker, defender));
    const hex_pos enemy_at{defender->x(), defender->y()};
    select(*defender);
    ASSERT_TRUE(Form1->OOPSBtn.enabled());
    ui::test::click(Form1->OOPSBtn);
    EXPECT_EQ(walker->x(), from.x);
    EXPECT_EQ(walker->y(), from.y);
    EXPECT_EQ(walker->aps(), aps);
    EXPECT_EQ(defender->x(), enemy_at.x);
    EXPECT_EQ(defender->y(), enemy_at.y);
    EXPECT_FALSE(Form1->OOPSBtn.enabled());
    deselect();

    // --- overrun through the counter's pop-up menu -------------------------------------
    ASSERT_TRUE(polish_target(attacker, defender));
    const std::string overrun_name = defender->name();
    const int attacker_aps = attacker->aps();
    select(*attacker);
    ui::test::push_answer([](ui::test::ModalRun& run) {
        ASSERT_EQ(run.kind, ui::test::ModalKind::PopupMenu);
        ASSERT_EQ(run.menu->item(1)->caption(), "Overrun!");
        run.item = 1;
    });
    ui::test::right_press(counter(*defender).panel);
    EXPECT_LT(attacker->aps(), attacker_aps);
    EXPECT_NE(game_log_text().find("Overrun! " + overrun_name + " attacked by "), std::string::npos);
    game_log.open_append(game_log_name);
    deselect();

    // --- assault: the Polish unit clicked, then "Assault" -------------------------------
    ASSERT_TRUE(polish_target(attacker, defender));
    const std::string assault_name = defender->name();
    select(*defender);
    ASSERT_TRUE(Form1->AssaultBtn.enabled());
    runs.clear();
    ui::test::click(Form1->AssaultBtn);
    EXPECT_EQ(runs.back(), "ResultsForm");
    EXPECT_EQ(map.selected_unit(), nullptr);
    EXPECT_FALSE(Form1->AssaultBtn.enabled());
    EXPECT_NE(game_log_text().find(assault_name + " Assaulted by "), std::string::npos);
    game_log.open_append(game_log_name);

    // --- a new unit placed beside a German city -------------------------------------------
    unit* recruit = nullptr;
    for (unit& u : units)
        if (u.nation() == GERMANY && u.type() == CORPS && !u.is_on_map()) recruit = &u;
    ASSERT_NE(recruit, nullptr);
    recruit->set_status(NEW);
    hex_pos place{-1, -1};
    for (const base& b : bases)
        for (int d = 0; d < 6 && place.x < 0; ++d) {
            const hex_pos n = hex_grid.neighbour(d, b.x(), b.y());
            if (hex_grid.is_on_map(n.x, n.y) && hex_grid.owner(b.x(), b.y()) == GERMANY &&
                new_unit_offered(n.x, n.y, false, false) && recruit->is_insertable(AXIS, b.partition(), 1, false))
                place = n;
        }
    ASSERT_GE(place.x, 0);
    left_click(place.x, place.y);
    ASSERT_TRUE(Form1->NewBtn.enabled());
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "UnitInsertForm");
        auto& form = static_cast<TUnitInsertForm&>(*run.form);
        EXPECT_EQ(form.UListLabel.caption(), "AXIS UNITS AVAILABLE");
        const auto& listed = form.list().listed();
        const auto at = std::find(listed.begin(), listed.end(), recruit);
        ASSERT_NE(at, listed.end());
        EXPECT_FALSE(form.InsertBtn.enabled());
        form.UnitBox.click_item(int(at - listed.begin()));
        ASSERT_TRUE(form.InsertBtn.enabled());
        ui::test::click(form.InsertBtn);
    });
    ui::test::click(Form1->NewBtn);
    EXPECT_EQ(recruit->status(), ON_MAP);
    EXPECT_EQ(recruit->x(), place.x);
    EXPECT_EQ(recruit->y(), place.y);
    EXPECT_EQ(recruit->aps(), 0);
    EXPECT_TRUE(recruit->counter().shown);
    EXPECT_FALSE(Form1->NewBtn.enabled());

    // --- war declared on a neutral through the map's pop-up menu ------------------------
    int neutral = -1;
    hex_pos neutral_hex{};
    for (int y = 0; y < map_rows && neutral < 0; ++y)
        for (int x = 0; x < map_columns && neutral < 0; ++x) {
            const int n = hex_grid.controller(x, y);
            if (hex_grid.is_on_map(x, y) && !hex_grid.is_sea(x, y) && nations.alliance(n) == NEUTRAL &&
                politic_state::update_war_button(n))
                neutral = n, neutral_hex = {x, y};
        }
    ASSERT_GE(neutral, 0);
    const std::string question = "Declare WAR on " + nations.name(neutral) + "?";
    // Popped twice: the first time left by choosing nothing.
    for (int item : {-1, 1}) {
        ui::test::push_answer([&, item](ui::test::ModalRun& run) {
            ASSERT_EQ(run.kind, ui::test::ModalKind::PopupMenu);
            ASSERT_EQ(run.menu->count(), 2);
            EXPECT_EQ(run.menu->item(0)->caption(), "Exit");
            EXPECT_EQ(run.menu->item(1)->caption(), question);
            run.item = item;
        });
        right_click(neutral_hex.x, neutral_hex.y);
        EXPECT_EQ(nations.is_at_war(neutral), item == 1);
    }
    EXPECT_TRUE(nations.is_on_side(neutral, ALLIED));

    // --- the impulse ends ---------------------------------------------------------------
    const int impulse = game_data.impulse();
    ui::test::click(Form1->EndBtn);
    EXPECT_TRUE(std::filesystem::exists(dir.file("save/Imp" + std::to_string(impulse) + ".vhx")));
    EXPECT_EQ(game_data.side(), AXIS) << "the Allies are played by the computer";
    EXPECT_GT(game_data.impulse(), impulse);
}

// A left click while a unit of the side not to move is selected cancels the
// selection and moves nothing; a right click on a hex where no war can be
// declared pops no menu.
TEST_F(ClickRoad, ClicksThatOnlyCancelOrDescribe) {
    unit* attacker = nullptr;
    unit* defender = nullptr;
    ASSERT_TRUE(polish_target(attacker, defender));
    const hex_pos at{defender->x(), defender->y()};
    select(*defender);
    left_click(at.x + 1, at.y);
    EXPECT_EQ(map.selected_unit(), nullptr);
    EXPECT_EQ(defender->x(), at.x);
    // Germany's own hex: no war on the side to move.
    ui::test::clear_modal_log();
    right_click(attacker->x(), attacker->y());
    for (const ui::test::ModalRun& run : ui::test::modal_log())
        EXPECT_NE(run.kind, ui::test::ModalKind::PopupMenu);
}

// OPERAT, a reachable hex clicked (MOVE enabled), then another unit's counter
// right-pressed, which makes its hex the clicked one: MOVE finds the hex taken
// and moves nothing.
TEST_F(ClickRoad, AnOperationalMoveChecksItsTargetAgain) {
    unit* mover = nullptr;
    unit* other = nullptr;
    hex_pos target{-1, -1};
    for (unit& u : units) {
        if (mover || !u.is_on_map() || u.nation() != GERMANY || !u.can_operational_move(AXIS)) continue;
        for (int y = 0; y < map_rows && target.x < 0; ++y)
            for (int x = 0; x < map_columns && target.x < 0; ++x)
                if (units.can_operational_move_to(u.x(), u.y(), x, y, AXIS) &&
                    hex_grid.walkpath_distance(u.x(), u.y(), x, y, 3, false) >= 2)
                    target = {x, y};
        if (target.x >= 0) mover = &u;
    }
    ASSERT_NE(mover, nullptr);
    for (unit& u : units)
        if (&u != mover && u.is_on_map() && u.is_land() && u.nation() == GERMANY) other = &u;
    ASSERT_NE(other, nullptr);
    const hex_pos from{mover->x(), mover->y()};
    const int moves = general_data::operational_moves(GERMANY);
    select(*mover);
    TUnitOptionsForm& orders = unit_options();
    ASSERT_TRUE(orders.visible());
    ASSERT_TRUE(orders.OperatBtn.enabled());
    ui::test::click(orders.OperatBtn);
    EXPECT_TRUE(orders.OperationalMoveBtn.visible());
    EXPECT_FALSE(orders.OperatBtn.visible());
    EXPECT_FALSE(orders.ReserveBtn.enabled());
    left_click(target.x, target.y);
    EXPECT_EQ(mover->x(), from.x) << "a left click walks nobody while the move waits";
    ASSERT_TRUE(orders.OperationalMoveBtn.enabled());
    ui::test::right_press(counter(*other).panel);
    ASSERT_EQ(map.hex_x(), other->x());
    ui::test::click(orders.OperationalMoveBtn);
    EXPECT_EQ(mover->x(), from.x);
    EXPECT_EQ(mover->y(), from.y);
    EXPECT_EQ(general_data::operational_moves(GERMANY), moves);
    EXPECT_FALSE(orders.OperationalMoveBtn.enabled());
    // The target clicked again: the move is made.
    left_click(target.x, target.y);
    ASSERT_TRUE(orders.OperationalMoveBtn.enabled());
    ui::test::click(orders.OperationalMoveBtn);
    EXPECT_EQ(mover->x(), target.x);
    EXPECT_EQ(mover->y(), target.y);
    EXPECT_EQ(mover->aps(), 0);
    EXPECT_EQ(general_data::operational_moves(GERMANY), moves - 1);
    EXPECT_EQ(map.selected_unit(), nullptr);
    EXPECT_FALSE(orders.visible());
}

// The three dialogs as a player sees them: laid out without clipped texts,
// and pictured (in the test's folder, and in VARNHOLT_DIALOG_SCREENSHOTS/
// when that folder is given).
void save_picture(const ui::Form& f, const std::string& name) {
    const std::vector<std::string> faults = layout_check::faults(f);
    EXPECT_TRUE(faults.empty()) << name << layout_check::joined(faults);
    const ui::Bitmap picture = f.grab();
    ASSERT_FALSE(picture.empty());
    ASSERT_TRUE(picture.save(name));
    if (const char* folder = std::getenv("VARNHOLT_DIALOG_SCREENSHOTS")) {
        ASSERT_TRUE(picture.save(std::string(folder) + "/" + name)) << folder;
    }
}

TEST_F(ClickRoad, PicturesOfTheOrdersPlacementAndTransportTargetDialogs) {
    hex_pos to{};
    unit* walker = german_walker(to);
    ASSERT_NE(walker, nullptr);
    select(*walker);
    ASSERT_TRUE(unit_options().visible());
    save_picture(unit_options(), "unit-orders.png");
    deselect();

    int shown = 0;
    for (unit& u : units)
        if (u.nation() == GERMANY && !u.is_on_map() && u.is_land() && shown < 6) {
            u.set_status(NEW);
            ++shown;
        }
    TUnitInsertForm insert(Form1);
    insert_request r;
    r.list_mode = NEW;
    r.side = AXIS;
    r.air_allowed = true;
    insert.setup(r);
    // Every new unit of the Axis is listed near Berlin's partition.
    for (const base& b : bases)
        if (b.x() == 19 && b.y() == 14) {
            r.partition = b.partition();
            insert.setup(r);
        }
    ASSERT_FALSE(insert.is_empty());
    insert.show_form();
    insert.UnitBox.click_item(0);
    EXPECT_TRUE(insert.InsertBtn.enabled());
    ui::process_messages();
    save_picture(insert, "unit-placement.png");
    insert.hide();

    TTransTargetForm target(Form1);
    target.setup(BALTIC_SEA);
    target.ZoneBtnClick(NORTH_SEA);
    target.show_form();
    ui::process_messages();
    EXPECT_EQ(target.ZoneLabel.caption(), sea_zone_name(NORTH_SEA));
    EXPECT_EQ(target.chosen_zone(), NORTH_SEA);
    EXPECT_TRUE(target.visible()) << "a zone button leaves the dialog open";
    save_picture(target, "transport-target.png");
    target.hide();
}

// The transport-target dialog closed without a zone gives none.
TEST_F(ClickRoad, TheTransportTargetClosedWithoutAZoneGivesNone) {
    ui::test::push_answer([](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "TransTargetForm");
        ui::test::click(static_cast<TTransTargetForm&>(*run.form).CloseBtn);
    });
    EXPECT_EQ(choose_transport_target(BALTIC_SEA), NO_ZONE);
}

// A saved Allied game of Jan/Feb 1940 (impulse 2) with French and British
// units waiting, loaded through File > Load.
class SavedGameClicks : public ClickRoad {
protected:
    void SetUp() override {
        ClickRoad::SetUp();
        std::filesystem::create_directories(dir.file("save"));
        const std::string save = dir.file("save/new-refused-janfeb1940.vhx");
        std::filesystem::copy_file(VARNHOLT_SOURCE_DIR "/tests/play/data/new-refused-janfeb1940.vhx", save);
        ui::test::push_answer([save](ui::test::ModalRun& run) {
            ASSERT_EQ(run.kind, ui::test::ModalKind::FileDialog);
            run.file = save;
        });
        ASSERT_TRUE(Form1->Load1->click());
        process_pending();
        ASSERT_EQ(game_data.side(), ALLIED);
        ASSERT_EQ(game_data.impulse(), 2);
    }
    static unit& unit_named(const std::string& name) {
        for (unit& u : units)
            if (u.name() == name) return u;
        ADD_FAILURE() << name;
        return *units.begin();
    }
    // Presses "Impulse" and answers the first question "Stop"; its lines.
    std::vector<std::string> reminder_lines() {
        std::vector<std::string> lines;
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.form_name, "PopupForm");
            for (int i = 0; i < popup().line_count(); ++i) lines.push_back(popup().line(i));
            ui::test::click(popup().NoButton);
        });
        ui::test::click(Form1->EndBtn);
        EXPECT_EQ(game_data.side(), ALLIED) << "Stop leaves the impulse running";
        return lines;
    }
};

// "New" is offered on the free hexes next to Paris, Cherbourg and London;
// next to Paris the French units are listed, and the rebuilt army placed
// keeps the 2 % morale it was destroyed with (no morale reduction, no floor).
TEST_F(SavedGameClicks, NewIsOfferedNextToParisCherbourgAndLondon) {
    struct Case {
        const char* city;
        hex_pos hex;
        bool offered;
    };
    const Case cases[] = {
        {"Paris", {9, 21}, true},      {"Paris, a hex with a unit", {10, 19}, false},
        {"Cherbourg", {6, 19}, true},  {"London", {9, 14}, true},
        {"Brest, two hexes off", {6, 20}, false},
    };
    for (const Case& c : cases) {
        left_click(c.hex.x, c.hex.y);
        EXPECT_EQ(Form1->NewBtn.enabled(), c.offered) << c.city;
    }
    unit& army = unit_named("4e Armee");
    ASSERT_EQ(army.morale(), 2);
    left_click(9, 20);
    ASSERT_TRUE(Form1->NewBtn.enabled());
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        ASSERT_EQ(run.form_name, "UnitInsertForm");
        auto& form = static_cast<TUnitInsertForm&>(*run.form);
        std::vector<std::string> names;
        for (const unit* u : form.list().listed()) names.push_back(u->name());
        EXPECT_EQ(names, (std::vector<std::string>{"2e DCR", "1re DCR", "Maginot Nord", "15e Region", "8e Armee",
                                                   "5e Armee", "4e Armee"}));
        const auto at = std::find(form.list().listed().begin(), form.list().listed().end(), &army);
        ASSERT_NE(at, form.list().listed().end());
        form.UnitBox.click_item(int(at - form.list().listed().begin()));
        ui::test::click(form.InsertBtn);
    });
    ui::test::click(Form1->NewBtn);
    EXPECT_EQ(army.status(), ON_MAP);
    EXPECT_EQ((hex_pos{army.x(), army.y()}), (hex_pos{9, 20}));
    EXPECT_EQ(army.morale(), 2);  // placed without the morale reduction
}

// A selected unit keeps "New" off wherever the player clicks; the reminder
// says so and names the cities the units may be placed by. After a right
// click "New" is offered again.
TEST_F(SavedGameClicks, TheReminderTellsWhyNewIsOff) {
    const std::vector<std::string> cities = {"British units: next to London and 20 more.",
                                             "French units: next to Paris and 26 more."};
    const std::string question = "You have new LAND/AIR units to place.";
    unit& moved = *units.find_at_hex(9, 19);
    moved.set_ap(0);  // it has moved: a click walks it nowhere
    select(moved);
    left_click(9, 20);
    EXPECT_EQ(map.selected_unit(), &moved);
    EXPECT_FALSE(Form1->NewBtn.enabled());
    EXPECT_EQ(reminder_lines(),
              (std::vector<std::string>{question,
                                        "New is off while " + moved.name() + " is selected; a right click on the map ends it.",
                                        cities[0], cities[1]}));
    right_click(9, 20);
    left_click(9, 20);
    EXPECT_TRUE(Form1->NewBtn.enabled());
    EXPECT_EQ(reminder_lines(), (std::vector<std::string>{question, cities[0], cities[1]}));
    // An enemy unit selected: the next click on the map ends its selection.
    unit* enemy = nullptr;
    for (unit& u : units)
        if (u.nation() == GERMANY && u.is_on_map() && u.is_land()) enemy = &u;
    ASSERT_NE(enemy, nullptr);
    select(*enemy);
    EXPECT_EQ(reminder_lines(), (std::vector<std::string>{question, cities[0], cities[1]}));
    right_click(9, 20);
    // Reserve units of a partition that is gone fit no hex.
    for (unit& u : units)
        if (u.status() == NEW) {
            u.set_status(IN_RESERVE);
            u.set_countdown(99);
        }
    EXPECT_EQ(reminder_lines(), (std::vector<std::string>{question, "British units: no free hex takes them now.",
                                                          "French units: no free hex takes them now."}));
}

}  // namespace
