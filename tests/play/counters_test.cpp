// The unit counters on the map window: where they stand, what they show,
// when they are seen, and what clicks on them do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/general_data.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "model/unit.h"
#include "model/unit_list.h"
#include "model/upkeep.h"
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/counters.h"
#include "tests/model/model_fixture.h"
#include "tests/play/layout_check.h"
#include "tests/play/map_fixture.h"
#include "ui/testing.h"

namespace {

using map_test::add_unit;
using map_test::MapTest;

// Checks unit counters through the real map window, comparing panels, labels and pictures with the
// state of the units behind them. The fixture builds a small war first; each test then adds units,
// changes them through unit setters, counter functions or simulated mouse presses, and reads the
// result from the counter's view. Setters and views are separate steps: a test that changes a flag
// usually calls a refresh or repaint before it looks at the label. The map window, the options and
// the counter links are shared by the whole program, so what a test changes there has to be put
// back.
constexpr ui::TColor german_colour = 0x303030, polish_colour = 0x2020C0, greek_colour = 0xC08040;

// Germany (Axis) and Poland (Allied) at war on a plain map, Greece and
// Hungary neutral on their sides; the Axis moves.
class Counters : public MapTest {
protected:
    // Nations and map come before the window is shown, and no unit is made here, so each test adds
    // its units to a finished setting. Both sides start as human players with nothing hidden; a
    // test of hiding must switch that on itself.
    void SetUp() override {
        ASSERT_TRUE(game_data.read(dir.write("gdata.sce", test_files::sections(" 0 4 1  3 0 0 0 0 0 0 5 6 50"))));
        map_test::plain_map(1, POLAND);
        model_test::add_nation(GERMANY, AXIS).colour = german_colour;
        nations.find_by_id(GERMANY)->text_colour_index = 16;  // white
        model_test::add_nation(POLAND, ALLIED).colour = polish_colour;
        nations.find_by_id(POLAND)->text_colour_index = 17;  // yellow
        model_test::add_nation(GREECE, ALLIED_FRIENDLY).colour = greek_colour;
        model_test::add_nation(HUNGARY, AXIS_FRIENDLY);
        // The strips hold the unit pictures, so they are loaded before a test makes its first
        // counter.
        map.counters().load_strips();
        map.set_bounds(0, 0, 800, 600);
        // With the scroll at zero, a panel's left and top are its place on the map picture, which
        // the position checks count on.
        map.MapBox.set_scroll(0, 0);
        map.show_form();
        map.set_selected_unit(nullptr);
        options.set_axis_computer(false);
        options.set_allied_computer(false);
        game_menu().set_computer_hidden(0);
        // Saved before a test can replace the links, so that TearDown has the program's own set to
        // give back.
        installed_links = links_of_counters();
    }
    void TearDown() override {
        // The program's own links come back for the tests after this one.
        links_of_counters() = installed_links;
        map.hide();
        options.set_axis_computer(false);
        game_menu().set_computer_hidden(0);
    }
    counter_links installed_links;
    // The unit must have a counter, since the result is a reference taken from the pointer looked
    // up. Ships, for example, have none.
    counter_view& view(const unit& u) {
        counter_view* v = map.counters().view(u);
        EXPECT_NE(v, nullptr);
        return *v;
    }
    ui::TColor label_colour(const unit& u) { return view(u).label.font().color; }

    TMapForm& map = map_window();
};

// Positions follow a grid of 40 pixels. Hex (5, 7) gives left 40 * 5 + 20 + 6 = 226 and top 40 * 7
// + 12 = 292; hex (6, 8) lacks the half-hex shift of 20 and gives 246 and 332.
TEST_F(Counters, StandAtTheirCounterPointsWithTheirLabels) {
    unit& a = add_unit(1, ARMY, GERMANY, 5, 7, 80, 4);
    unit& b = add_unit(2, CORPS, POLAND, 6, 8, 35, 2);
    EXPECT_EQ(view(a).panel.left(), 40 * 5 + 20 + 6);
    EXPECT_EQ(view(a).panel.top(), 40 * 7 + 12);
    EXPECT_EQ(view(a).panel.width(), 30);
    EXPECT_EQ(view(a).panel.height(), 32);
    EXPECT_EQ(view(a).label.left(), 1);
    EXPECT_EQ(view(a).label.top(), 17);
    EXPECT_EQ(view(a).label.width(), 26);  // the whole label shows, not only its first figure
    EXPECT_EQ(view(a).label.height(), 13);
    EXPECT_EQ(view(a).picture.left(), 2);
    EXPECT_EQ(view(a).picture.width(), 26);
    EXPECT_EQ(view(b).panel.left(), 40 * 6 + 6);
    EXPECT_EQ(view(b).panel.top(), 40 * 8 + 12);
    EXPECT_TRUE(view(a).panel.visible());
    // Strength is kept in tenths: 80 is shown as 8, followed by the action points, 4.
    EXPECT_EQ(view(a).label.caption(), "8  4");
    EXPECT_EQ(view(b).label.caption(), "4  2");  // 3.5 rounds to even
    EXPECT_EQ(view(a).panel.color(), german_colour);
    EXPECT_EQ(view(a).panel.popup_menu(), &map.OverrunPopup);
    EXPECT_EQ(label_colour(a), ui::clWhite);  // white until refreshed with colour
    // Counters lie over the picture: they move with it when it scrolls.
    EXPECT_EQ(view(a).panel.parent(), &map.MapBox);

    // Placing the unit is enough to move its panel; no refresh is called in between.
    a.place_at_hex(9, 9);
    EXPECT_EQ(view(a).panel.left(), 40 * 9 + 20 + 6);
    EXPECT_EQ(view(a).panel.top(), 40 * 9 + 12);
    // Hex (0, 0) is refused and the unit keeps its old place, so x is still 9.
    a.place_at_hex(0, 0);  // never a position
    EXPECT_EQ(a.x(), 9);
    a.change_status(IN_RESERVE);
    EXPECT_FALSE(view(a).panel.visible());
    // The unit in reserve still counts: its counter is hidden, not destroyed.
    EXPECT_EQ(map.counters().count(), 2);
}

// The strip is chosen by group. Russia and France have groups of their own, while the smaller
// nations here fall into 1 or 2 by their present alliance, so Greece moves from 2 to 1 when it
// turns neutral and back again afterwards.
TEST_F(Counters, PictureFromTheNationGroupsStrip) {
    EXPECT_EQ(unit_counters::group_of(RUSSIA), 0);
    EXPECT_EQ(unit_counters::group_of(FRANCE), 5);
    EXPECT_EQ(unit_counters::group_of(HUNGARY), 1);  // Axis side
    EXPECT_EQ(unit_counters::group_of(GREECE), 2);   // Allied side
    EXPECT_EQ(unit_counters::group_of(POLAND), 2);
    nations.set_alliance(GREECE, NEUTRAL);
    EXPECT_EQ(unit_counters::group_of(GREECE), 1);
    nations.set_alliance(GREECE, ALLIED_FRIENDLY);

    unit& g = add_unit(1, AFV, GREECE, 10, 10);
    const ui::Bitmap image = map.counters().strip(2).image(AFV);
    ASSERT_FALSE(image.empty());
    const ui::Bitmap& picture = view(g).picture.picture();
    ASSERT_EQ(picture.width(), 26);
    ASSERT_EQ(picture.height(), 15);
    // Counts the pixels that are not background. Without it, a strip of plain lime would pass the
    // comparison below although no figure was drawn.
    int drawn = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 26; ++x) {
            const ui::TColor s = image.pixel(x, y) & 0xFFFFFF;
            // Lime in the strip marks the background and is replaced by the nation's colour; other
            // pixels are copied as they are. The mask leaves only the three colour bytes to
            // compare.
            EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, s == ui::clLime ? greek_colour : s) << x << "," << y;
            drawn += s != ui::clLime;
        }
    EXPECT_GT(drawn, 20);
    // A type with no picture keeps the counter colour.
    unit& none = add_unit(2, NOUNIT, GREECE, 12, 10);
    EXPECT_EQ(view(none).picture.picture().pixel(13, 7) & 0xFFFFFF, greek_colour);
}

// The type is looked at before the nation: a German AFV and a harbor have fixed colours, and the
// Polish army takes its nation's.
TEST_F(Counters, ColoursOfPanelAndLabel) {
    unit& afv = add_unit(1, AFV, GERMANY, 5, 5);
    unit& harbor = add_unit(2, HARBOR, GERMANY, 7, 5);
    unit& army = add_unit(3, ARMY, POLAND, 9, 5);
    EXPECT_EQ(counter_colour(afv), counter_german_afv);
    EXPECT_EQ(counter_colour(harbor), counter_harbor);
    EXPECT_EQ(counter_colour(army), polish_colour);
    // This unit stands outside the unit list. For a SUB, create_counter makes nothing, and the
    // colour asked for is counter_none.
    unit ship;
    ship.set_type(SUB);
    ship.set_nation(GERMANY);
    ship.create_counter();
    EXPECT_FALSE(ship.has_counter());
    EXPECT_EQ(counter_colour(ship), counter_none);

    refresh_counter(army, true);
    EXPECT_EQ(label_colour(army), ui::clYellow);
    refresh_counter(afv, true);
    EXPECT_EQ(label_colour(afv), ui::clWhite);
    army.set_used(true);
    refresh_counter(army, true);
    EXPECT_EQ(label_colour(army), label_used);
    EXPECT_EQ(counter_label_colour(army, label_used), label_used_on_silver);
    army.set_used(false);
    // Repainting has to bring back the label's colour as well as the panel's, once the unit is no
    // longer used.
    repaint_counter(army);
    EXPECT_EQ(label_colour(army), ui::clYellow);
}

// The reset must do two things for a used unit: clear the flag and redraw the label in the
// nation's colour. The unit that was never used shows that the reset leaves a correct label as it
// was.
TEST_F(Counters, TheImpulseResetRefreshesLabelsWithTheirColours) {
    unit& fresh = add_unit(1, ARMY, POLAND, 5, 5);
    unit& attacked = add_unit(2, ARMY, POLAND, 7, 5);
    EXPECT_EQ(label_colour(fresh), ui::clYellow);  // as made: the nation's label colour
    attacked.set_used(true);
    refresh_counter(attacked, true);
    // Makes sure the label really had the used colour, or the check after the reset would prove
    // nothing.
    ASSERT_EQ(label_colour(attacked), label_used);
    reset_for_impulse();
    EXPECT_FALSE(attacked.is_used());
    EXPECT_EQ(label_colour(fresh), ui::clYellow);
    EXPECT_EQ(label_colour(attacked), ui::clYellow);
}

// A star takes the place of the action points for a used plane and for a prepared paratroop or
// engineer. An unused plane and an unprepared engineer show the figure.
TEST_F(Counters, LabelTexts) {
    struct Case {
        int type;
        bool used;
        int order;
        const char* text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {ARMY, false, 0, "8  4"},        {PLANE, false, 0, "8  4"},  {PLANE, true, 0, " 8 *"},
        {PARATROOP, false, ORDER_PREPARED, " 8 *"}, {ENGINEER, false, ORDER_PREPARED, " 8 *"},
        {ENGINEER, false, 0, "8  4"},
    };
    // clang-format on
    int id = 1;
    // The id is also the column, so each unit stands on a hex of its own.
    for (const Case& c : cases) {
        unit& u = add_unit(id, c.type, GERMANY, id, 3);
        u.set_used(c.used);
        u.set_order(c.order);
        EXPECT_EQ(counter_label_text(u), c.text) << unit_type_name(c.type);
        // The flag and the order are set after the counter was made, so the label is written again
        // before its caption is read.
        refresh_label(u, false);
        EXPECT_EQ(view(u).label.caption(), c.text);
        ++id;
    }
    // 123 tenths are 12.3 and shown as 12, which with 12 action points fills both halves of the
    // label.
    unit& big = add_unit(id, ARMY, GERMANY, 20, 3, 123, 12);
    EXPECT_EQ(counter_label_text(big), "12 12");
}

// The options are set before the units are made, because the German counter must be hidden from
// the start. Visibility is worked out when a counter is refreshed, not continuously, so the order
// of moves and refreshes matters in each step.
TEST_F(Counters, ComputerHiddenUnitsShowOnlyNextToAnEnemy) {
    options.set_axis_computer(true);
    game_menu().set_computer_hidden(1);
    unit& german = add_unit(1, ARMY, GERMANY, 20, 20);
    unit& pole = add_unit(2, ARMY, POLAND, 30, 30);
    EXPECT_FALSE(german.is_visible());
    EXPECT_FALSE(view(german).panel.visible());
    EXPECT_TRUE(view(pole).panel.visible());
    const hex_pos next = hex_grid.neighbour(DIR_E, 20, 20);
    move_to_hex(pole, next.x, next.y);
    EXPECT_TRUE(view(german).panel.visible());  // the neighbours follow the move
    // Stopping uses up the action points, so the label ends in 0. The German counter is now out of
    // contact but stays in view until it is refreshed itself.
    move_and_stop(pole, 30, 30);
    EXPECT_EQ(pole.aps(), 0);
    EXPECT_EQ(view(pole).label.caption(), "8  0");
    EXPECT_TRUE(view(german).panel.visible());  // only the new hex's neighbours follow
    refresh_counter(german, false);
    EXPECT_FALSE(view(german).panel.visible());
    // Changing the setting alone does not redraw the counter; the refresh after it does.
    game_menu().set_computer_hidden(0);
    refresh_counter(german, false);
    EXPECT_TRUE(view(german).panel.visible());
}

// Highlighting must keep the label readable and the change visible, whatever colours the counter
// already has. The order matters: a second highlight without a repaint between them gives grey
// instead of white.
TEST_F(Counters, HighlightRules) {
    unit& german = add_unit(2, ARMY, GERMANY, 7, 5);
    ASSERT_EQ(label_colour(german), ui::clWhite);
    highlight_counter(german, highlight_own);  // white label on white becomes black
    EXPECT_EQ(view(german).panel.color(), highlight_own);
    EXPECT_EQ(label_colour(german), ui::clBlack);
    unit& u = add_unit(1, ARMY, POLAND, 5, 5);
    highlight_counter(u, highlight_own);
    highlight_counter(u, highlight_own);  // already white: grey instead
    EXPECT_EQ(view(u).panel.color(), 0x808080u);
    EXPECT_EQ(label_colour(u), ui::clBlack);
    repaint_counter(u);
    EXPECT_EQ(view(u).panel.color(), polish_colour);
    u.set_used(true);
    // Gives the label the used colour first, so that the next highlight meets a label of its own
    // colour.
    refresh_label(u, true);
    ASSERT_EQ(label_colour(u), label_used);
    highlight_counter(u, highlight_other);  // a label of the panel's colour turns grey
    EXPECT_EQ(view(u).panel.color(), highlight_other);
    EXPECT_EQ(label_colour(u), 0x808080u);
}

TEST_F(Counters, ClicksSelectAndCancel) {
    unit& own = add_unit(1, ARMY, GERMANY, 10, 10);
    const hex_pos e = hex_grid.neighbour(DIR_E, 10, 10);
    unit& enemy = add_unit(2, ARMY, POLAND, e.x, e.y);
    std::vector<std::string> shown;
    counter_links links;
    // Keeps only the first line of each report, enough to tell which unit was shown and how often.
    links.show_unit_info = [&](const unit_info& info) { shown.push_back(info.lines.front()); };
    int options = 0;
    links.show_unit_options = [&](unit&) { ++options; };
    links_of_counters() = links;
    // Switched on so that the selection can be seen to switch it off.
    Form1->NewBtn.set_enabled(true);

    ui::test::click(view(own).label);
    EXPECT_EQ(map.selected_unit(), &own);
    EXPECT_EQ(view(own).panel.color(), highlight_own);
    EXPECT_FALSE(Form1->NewBtn.enabled());
    EXPECT_EQ(options, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "U1                  Morale: 100%");

    ui::test::click(view(enemy).picture);
    EXPECT_EQ(map.selected_unit(), &enemy);
    EXPECT_EQ(view(enemy).panel.color(), highlight_other);
    EXPECT_EQ(view(own).panel.color(), german_colour);  // its selection ended
    // Still 1: the options are offered for the unit of the side to move, not for the enemy.
    EXPECT_EQ(options, 1);

    // Clicking a selected unit again keeps it selected.
    ui::test::click(view(own).panel);
    ui::test::click(view(own).panel);
    // White and not grey: a highlight laid over a white panel would give 0x808080, so the second
    // click must have restored the panel first.
    EXPECT_EQ(view(own).panel.color(), highlight_own);

    // A right press on an enemy next to the selected unit offers the overrun.
    ui::test::push_answer([&](ui::test::ModalRun& run) {
        EXPECT_EQ(run.kind, ui::test::ModalKind::PopupMenu);
        EXPECT_EQ(run.menu, &map.OverrunPopup);
        // Leaves the menu without choosing an item, so no overrun takes place.
        run.item = -1;
    });
    ui::test::right_press(view(enemy).panel);
    EXPECT_EQ(ui::test::modal_log().size(), 1u);
    // The press moves the map's current hex to the enemy, while the selection stays with the
    // attacker.
    EXPECT_EQ(map.hex_x(), e.x);
    EXPECT_EQ(map.hex_y(), e.y);
    EXPECT_EQ(map.selected_unit(), &own);

    // A right press on the selected unit cancels the selection.
    Form1->OOPSBtn.on_click = [] {};
    // The button's own handler is replaced by an empty one, so the checks below see what the
    // counter's right press does by itself.
    Form1->OOPSBtn.set_enabled(true);
    ui::test::right_press(view(own).label);
    EXPECT_EQ(map.selected_unit(), nullptr);
    EXPECT_FALSE(Form1->OOPSBtn.enabled());
    EXPECT_EQ(view(own).panel.color(), german_colour);
    // Still the one menu from before: cancelling opened none.
    EXPECT_EQ(ui::test::modal_log().size(), 1u);
    Form1->OOPSBtn.on_click = [form = Form1] { form->OOPSBtnClick(); };

    // With an enemy selected, right presses do nothing.
    ui::test::click(view(enemy).panel);
    ui::test::right_press(view(own).panel);
    EXPECT_EQ(map.selected_unit(), &enemy);
    // The links hold references to local variables of this test and must be dropped before those
    // go out of scope.
    links_of_counters() = {};
}

// A counter is a panel with a label and a picture on it, and a press on a child must not be
// handled once by the child and again by the panel. Each selection reports the unit once, so the
// reports count the clicks.
TEST_F(Counters, OnePressRunsTheClickOnceWhereverItLands) {
    unit& u = add_unit(1, ARMY, POLAND, 5, 5);
    int clicks = 0;
    counter_links links;
    links.show_unit_info = [&](const unit_info&) { ++clicks; };
    links_of_counters() = links;
    // On the label, on the picture and on the panel's own edge: each is one
    // press of the window system, and one selection.
    for (ui::Point at : {ui::Point{10, 22}, ui::Point{10, 6}, ui::Point{1, 30}}) {
        // The label covers rows 17 to 29 and the picture starts at column 2, so (10, 22) is on the
        // label, (10, 6) on the picture, and (1, 30) on the panel alone.
        clicks = 0;
        ui::test::user_click(view(u).panel, at.x, at.y);
        EXPECT_EQ(clicks, 1) << at.x << "," << at.y;
    }
    EXPECT_EQ(map.selected_unit(), &u);
    links_of_counters() = {};
}

TEST_F(Counters, LabelsFitTheirCounters) {
    // Two figures of combat value: the widest labels a counter shows.
    unit& army = add_unit(1, ARMY, GERMANY, 5, 5, 150, 4);
    unit& plane = add_unit(2, PLANE, GERMANY, 7, 5, 150, 4);
    plane.set_used(true);
    // Writes the star into the caption before the layout is measured.
    refresh_label(plane, false);
    EXPECT_EQ(view(army).label.caption(), "15 4");
    EXPECT_EQ(view(plane).label.caption(), "15 *");
    for (const unit* u : {&army, &plane}) {
        std::vector<std::string> faults;
        layout_check::check_control(view(*u).panel, faults);
        EXPECT_TRUE(faults.empty()) << layout_check::joined(faults);
    }
}

// Clearing the unit list must take the panels out of the window and end the selection, or the map
// would keep pointing at a unit that is gone.
TEST_F(Counters, FreedWithTheirUnits) {
    unit& u = add_unit(1, ARMY, GERMANY, 10, 10);
    add_unit(2, ARMY, GERMANY, 12, 10);
    map.set_selected_unit(&u);
    // Counted after both counters exist. The box has other children too, so the difference of 2 is
    // checked and not an empty box.
    const int before = int(map.MapBox.children().size());
    units.clear();
    EXPECT_EQ(map.counters().count(), 0);
    EXPECT_EQ(int(map.MapBox.children().size()), before - 2);
    EXPECT_EQ(map.selected_unit(), nullptr);
}

// The first flag chooses between the full sheet and a single line with the hex and the name; the
// second puts the notice on top and changes the colour. Strengths are in tenths, so 75 and 90 read
// 7.5 and 9.0, and the name is padded to 20 characters.
TEST_F(Counters, InformationLines) {
    unit& u = add_unit(1, ARMY, GERMANY, 10, 10, 75, 4);
    u.set_name("Army Group C");
    u.set_morale(87);
    u.set_efficiency(64);
    u.set_full_strength_tenths(90);
    u.set_supply(7);
    const unit_info d = unit_info_lines(u, true, false);
    EXPECT_EQ(d.colour, ui::clWhite);
    EXPECT_EQ(d.lines, (std::vector<std::string>{"Army Group C        Morale: 87%", "",
                                                 "Strength: 7.5 (9.0)  Eff: 64%", "",
                                                 "AP Max.  4              Supply: 7"}));
    u.set_stand_and_die(1);
    // The unit's own stand-and-die setting changes only the colour here; the notice line needs the
    // flag in the call.
    EXPECT_EQ(unit_info_lines(u, true, false).colour, 0x800000u);
    const unit_info sad = unit_info_lines(u, true, true);
    EXPECT_EQ(sad.colour, 0x0000FFu);
    EXPECT_EQ(sad.lines.front(), "Stand & Die!");
    EXPECT_EQ(unit_info_lines(u, false, false).lines,
              std::vector<std::string>{"10 / 10    Army Group C "});
}

// The upkeep's unit information (the "HOLD - Stand and Die" handicap) goes to
// the panel as the counters give it.
TEST_F(Counters, TheUpkeepShowsUnitsThroughTheCounters) {
    unit& u = add_unit(1, ARMY, GERMANY, 10, 10);
    std::vector<std::string> shown;
    counter_links links;
    links.show_unit_info = [&](const unit_info& info) { shown = info.lines; };
    // Set after the upkeep's link was installed, so the upkeep has to look up the counters' links
    // when it is called and not keep an earlier copy.
    links_of_counters() = links;
    ASSERT_TRUE(links_of_upkeep().show_unit_info);
    links_of_upkeep().show_unit_info(u, true);
    // This test never sets stand-and-die on the unit: the true passed to the link is what brings
    // the notice.
    EXPECT_EQ(shown, unit_info_lines(u, true, true).lines);
    EXPECT_EQ(shown.front(), "Stand & Die!");
    links_of_counters() = {};
}

}  // namespace
