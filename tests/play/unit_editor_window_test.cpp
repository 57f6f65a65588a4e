// The unit editor's pop-up menus in "New (Poland)": what they list, and what
// choosing a status, a type, an owner, a sea location or a destination does
// to the boxes; the carrier box's label; tags out of their tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/gamefile.h"
#include "model/hexmap.h"
#include "model/nations.h"
#include "play/UeditFrm.h"
#include "tests/play/poland_fixture.h"

namespace {

using map_test::NewPoland;

// Each test starts with the editor open on a German corps, model, whose supply, morale, countdown
// and order are known numbers, with a German transport, carrier, as the unit that order points to.
// Tests then either pick menu items through choose() or call the editor directly, and read the
// boxes back. The editor is a reference to a window the fixture does not own, so whatever a test
// leaves in it has to be undone in TearDown.
class UnitEditorWindow : public NewPoland {
protected:
    void SetUp() override {
        start(1920, 1200);
        for (unit& u : units) {
            // The first match is kept. The corps must be on the map because later checks compare
            // its column and row with the boxes; the transport may have any status, since only its
            // id and name are used.
            if (!model && u.is_on_map() && u.nation() == GERMANY && u.type() == CORPS) model = &u;
            if (!carrier && u.nation() == GERMANY && u.type() == TRANSPORT) carrier = &u;
        }
        ASSERT_NE(model, nullptr);
        ASSERT_NE(carrier, nullptr);
        // The numbers differ from one another and from the defaults, so a box betrays its source:
        // 4 can only be the countdown, and a supply of 10 is the editor's default, not the unit's
        // 6.
        model->set_supply(6);
        model->set_morale(80);
        model->set_countdown(4);
        // A carried unit keeps its carrier's id in its order. The corps stays on the map, so the
        // id shows up only once SEA_TRANS is chosen.
        model->set_order(carrier->id());
        show(*model);
    }
    // The editor lets go of its unit before the base class takes the game down, so it holds no
    // pointer into the unit list past that point.
    void TearDown() override {
        ui::test::clear_answers();
        editor.hide();
        editor.set_edit_unit(nullptr);
        NewPoland::TearDown();
    }
    // Hiding first makes show_form a real reopening, which lays the panel out again. The ASSERT
    // leaves only this helper; the calling test runs on after a failure.
    void show(unit& u) {
        editor.hide();
        editor.set_edit_unit(&u);
        editor.show_form();
        process_pending();
        ASSERT_TRUE(editor.UnitEditPanel.visible());
    }
    // A right click on the label pops its menu up; the item is chosen.
    std::vector<std::string> choose(ui::Label& label, int item) {
        std::vector<std::string> captions;
        // The answer has to be queued before the right press, because it runs while the menu is
        // up. It captures locals by reference, which holds because process_pending() lets the menu
        // run before choose() returns. Callers pass -1 when they want only the captions.
        ui::test::push_answer([&](ui::test::ModalRun& run) {
            ASSERT_EQ(run.kind, ui::test::ModalKind::PopupMenu);
            for (int i = 0; i < run.menu->count(); ++i) {
                captions.push_back(run.menu->item(i)->caption());
                // The tag equals the position, so a status, type, nation or zone number can be
                // passed straight to choose() as the item.
                EXPECT_EQ(run.menu->item(i)->tag(), i);
            }
            run.item = item;
        });
        ui::test::right_press(label);
        process_pending();
        // Without this check a menu that never opened would go unnoticed by callers that ignore
        // the returned captions.
        EXPECT_FALSE(captions.empty()) << label.name() << " popped up no menu";
        return captions;
    }
    // Joins text and enabled state so one comparison covers both: an enabled box holding 6 gives
    // "6 e", a disabled one "6 d".
    static std::string on(const ui::Edit& e) { return e.text() + (e.enabled() ? " e" : " d"); }

    TUnitEditForm& editor = unit_editor_window();
    unit* model = nullptr;
    unit* carrier = nullptr;
};

TEST_F(UnitEditorWindow, TheMenusListTheGamesTables) {
    std::vector<std::string> statuses, types, seas, zones, owners;
    // The menus stop short of some tables: statuses are listed from 0 to 11, types to 12 and
    // owners to 22, though the editor also accepts status 12, type 13 and nation 30. Destinations
    // are the first seven entries of the same table that names the 26 sea locations.
    for (int i = 0; i < 12; ++i) statuses.push_back(unit_status_name(i));
    for (int i = 0; i < 13; ++i) types.push_back(unit_type_name(i));
    for (int i = 0; i < 26; ++i) seas.push_back(sea_zone_name(i));
    for (int i = 0; i < 7; ++i) zones.push_back(sea_zone_name(i));
    for (int i = 0; i < 23; ++i) owners.push_back(gamefile::format("%s(%i)", nations.name(i).c_str(), i));
    EXPECT_EQ(choose(editor.LocLbl, -1), statuses);
    EXPECT_EQ(choose(editor.UTypeLbl, -1), types);
    EXPECT_EQ(choose(editor.AmphibDestLbl, -1), zones);
    EXPECT_EQ(choose(editor.OwnerLbl, -1), owners);
    EXPECT_EQ(owners[GERMANY], nations.name(GERMANY) + "(1)");
    // The sea locations are the ships' menu: a ship's template shows its label.
    unit* ship = nullptr;
    for (unit& u : units)
        if (u.is_naval() && u.is_on_map()) ship = &u;
    ASSERT_NE(ship, nullptr);
    show(*ship);
    ASSERT_TRUE(editor.SeaLocLbl.visible());
    EXPECT_EQ(choose(editor.SeaLocLbl, -1), seas);
    // Showing the editor again builds the menus afresh, not twice over.
    show(*model);
    // This is the third showing, after SetUp and the ship, so menus that were only added to would
    // hold 36 and 69 items here.
    EXPECT_EQ(editor.LocPopupMenu->count(), 12);
    EXPECT_EQ(editor.OwnerPopupMenu->count(), 23);
}

// The boxes each status shows for the corps template (on the map, supply 6,
// morale 80, countdown 4, carried by the transport): the text and whether it
// is enabled ("e") or not ("d").
TEST_F(UnitEditorWindow, AStatusChosenShowsItsFields) {
    // The four box strings are in the form on() returns. Morale has only its enabled state here,
    // because its text follows a different rule, checked in the loop.
    struct Case {
        int status;
        std::string x, turns_left, supply, carrier;
        bool morale;
        std::string turns_label, carrier_label;
    };
    const std::string col = std::to_string(model->x()), row = std::to_string(model->y());
    const std::string carried = std::to_string(carrier->id());
    // The X box changes meaning with the status: a column on the map, a country number for
    // RECRUITABLE. The countdown of 4 appears only for the three statuses that wait for something,
    // and the carrier's id only at sea.
    const std::vector<Case> cases = {
        {ON_MAP, col + " e", "0 d", "6 e", "0 d", true, "Turns Left", "None"},
        {RECRUITABLE, std::to_string(model->recruit_country()) + " e", "0 d", "10 e", "0 d", false, "Turns Left",
         "None"},
        {IN_PRODUCTION, "0 d", "4 e", "10 d", "0 d", false, "Turns Left", "None"},
        {IN_RESERVE, "0 d", "4 e", "10 d", "0 d", false, "Partition", "None"},
        {ELIMINATED, "0 d", "4 e", "10 d", "0 d", false, "Till Bldable", "None"},
        {BUILDABLE, "0 d", "0 d", "10 d", "0 d", false, "Turns Left", "None"},
        {SEA_TRANS, "0 d", "0 d", "10 d", carried + " e", false, "Turns Left", carrier->name()},
        // Statuses without fields of their own keep the defaults.
        {EVAC, "0 d", "0 d", "10 e", "0 d", true, "Turns Left", "None"},
        {NEW, "0 d", "0 d", "10 e", "0 d", true, "Turns Left", "None"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the corps on the map, so no box can pass on a value left by
        // the case before.
        show(*model);
        // 55 is a marker that differs from the unit's morale of 80: if the box still reads 55 the
        // choice left it alone, and if it reads 80 it was filled from the unit.
        editor.MoralEdit.set_text("55");
        choose(editor.LocLbl, c.status);
        const std::string name = unit_status_name(c.status);
        EXPECT_EQ(editor.LocEdit.tag(), c.status) << name;
        EXPECT_EQ(editor.LocEdit.text(), name);
        EXPECT_EQ(on(editor.XEdit), c.x) << name;
        EXPECT_EQ(on(editor.TurnsLeftEdit), c.turns_left) << name;
        EXPECT_EQ(on(editor.SupplyEdit), c.supply) << name;
        EXPECT_EQ(on(editor.CarrierEdit), c.carrier) << name;
        EXPECT_EQ(editor.MoralEdit.enabled(), c.morale) << name;
        EXPECT_EQ(editor.MoralEdit.text(), c.status == ON_MAP ? "80" : "55") << name << ": only ON MAP fills it";
        EXPECT_EQ(editor.TurnsLeftLbl.caption(), c.turns_label) << name;
        EXPECT_EQ(editor.CarrierNameLbl.caption(), c.carrier_label) << name;
        EXPECT_EQ(on(editor.AmphibDestEdit), "0 d") << name;
        if (c.status == ON_MAP) {
            EXPECT_EQ(on(editor.YEdit), row + " e");
        }
        if (c.status == RECRUITABLE) {
            // The country number sits in X alone, so Y must be zero and locked.
            EXPECT_EQ(on(editor.YEdit), "0 d");
        }
    }
    // The editor changes no unit of the game.
    EXPECT_EQ(model->status(), ON_MAP);
    EXPECT_EQ(model->morale(), 80);
}

// A template's own status lays the panel out, whatever the editor showed
// before (here the corps on the map).
TEST_F(UnitEditorWindow, ATemplatesStatusLaysThePanelOut) {
    unit* reserve = nullptr;
    unit* aboard = nullptr;
    for (unit& u : units)
        if (u.nation() == GERMANY && u.is_land() && &u != model) {
            if (!reserve) reserve = &u;
            else if (!aboard) aboard = &u;
        }
    // Checking the second unit is enough, since it is filled only after the first.
    ASSERT_NE(aboard, nullptr);
    const int reserve_status = reserve->status(), aboard_status = aboard->status();
    reserve->set_status(IN_RESERVE);
    // 3 differs from the corps' countdown of 4, so a value left from the earlier showing would be
    // noticed.
    reserve->set_countdown(3);
    show(*reserve);
    EXPECT_EQ(editor.LocEdit.text(), unit_status_name(IN_RESERVE));
    EXPECT_EQ(editor.TurnsLeftLbl.caption(), "Partition");
    EXPECT_EQ(on(editor.TurnsLeftEdit), "3 e");
    EXPECT_FALSE(editor.CarrierEdit.enabled());

    aboard->set_status(SEA_TRANS);
    aboard->set_order(carrier->id());
    show(*aboard);
    EXPECT_EQ(editor.TurnsLeftLbl.caption(), "Turns Left");
    EXPECT_EQ(on(editor.CarrierEdit), std::to_string(carrier->id()) + " e");
    EXPECT_EQ(editor.CarrierNameLbl.caption(), carrier->name());

    // The corps' order still holds the transport's id, yet the box must return to 0: the status
    // decides whether the order is read as a carrier.
    show(*model);
    EXPECT_EQ(on(editor.CarrierEdit), "0 d");
    EXPECT_EQ(editor.TurnsLeftLbl.caption(), "Turns Left");
    reserve->set_status(reserve_status);
    aboard->set_status(aboard_status);
}

TEST_F(UnitEditorWindow, ATypeChosenLaysThePanelOutForItsDomain) {
    choose(editor.UTypeLbl, TRANSPORT);
    EXPECT_EQ(editor.UTypeEdit.tag(), TRANSPORT);
    EXPECT_EQ(editor.UTypeEdit.text(), unit_type_name(TRANSPORT));
    EXPECT_EQ(editor.StrLbl.caption(), "Str/Cap");
    EXPECT_EQ(editor.APLbl.caption(), "Raid value");
    EXPECT_EQ(editor.SupplyLbl.caption(), "Damage");
    EXPECT_FALSE(editor.EffEdit.enabled());
    EXPECT_FALSE(editor.MoralEdit.enabled());
    EXPECT_TRUE(editor.SupplyEdit.enabled());
    EXPECT_FALSE(editor.XLbl.visible());
    EXPECT_FALSE(editor.YLbl.visible());
    EXPECT_FALSE(editor.YEdit.visible());
    EXPECT_TRUE(editor.SeaLocLbl.visible());
    // The X box still holds the corps' column, and the ship layout reads that same number as a sea
    // location until another is chosen.
    EXPECT_EQ(editor.SeaLocLbl.caption(), sea_zone_name(model->x()));
    EXPECT_FALSE(editor.CarrierEdit.enabled());
    EXPECT_FALSE(editor.AmphibDestEdit.enabled());
    // A sea location and a destination chosen for the ship.
    choose(editor.SeaLocLbl, PORT_KIEL);
    EXPECT_EQ(editor.XEdit.text(), std::to_string(PORT_KIEL));
    EXPECT_EQ(editor.XEdit.tag(), PORT_KIEL);
    EXPECT_EQ(editor.SeaLocLbl.caption(), sea_zone_name(PORT_KIEL));
    choose(editor.AmphibDestLbl, NORTH_SEA);
    EXPECT_EQ(editor.AmphibDestEdit.text(), std::to_string(NORTH_SEA));
    EXPECT_EQ(editor.AmphibDestLbl.caption(), sea_zone_name(NORTH_SEA));

    choose(editor.UTypeLbl, ARMY);
    EXPECT_EQ(editor.UTypeEdit.tag(), ARMY);
    EXPECT_EQ(editor.StrLbl.caption(), "Strength");
    EXPECT_EQ(editor.APLbl.caption(), "AP");
    EXPECT_EQ(editor.SupplyLbl.caption(), "Supply");
    EXPECT_TRUE(editor.EffEdit.enabled());
    EXPECT_TRUE(editor.MoralEdit.enabled());
    EXPECT_TRUE(editor.YEdit.visible());
    EXPECT_FALSE(editor.SeaLocLbl.visible());
    // The ship's choice had put a zone name on this label, so the land layout must restore the
    // plain caption.
    EXPECT_EQ(editor.AmphibDestLbl.caption(), "Amphib Dest.");
    EXPECT_EQ(editor.fields().x, std::to_string(PORT_KIEL)) << "the box keeps its number";
}

TEST_F(UnitEditorWindow, AnOwnerChosenAndTheCarrierBoxsLabel) {
    EXPECT_EQ(editor.OwnerEdit.tag(), GERMANY) << "from the template";
    choose(editor.OwnerLbl, ITALY);
    EXPECT_EQ(editor.OwnerEdit.tag(), ITALY);
    EXPECT_EQ(editor.OwnerEdit.text(), nations.name(ITALY));
    EXPECT_EQ(editor.fields().nation, ITALY);

    // Setting the text is enough to update the label. The three outcomes are an id no unit has, a
    // unit that cannot carry (the corps itself), and a real transport, which shows its name.
    editor.CarrierEdit.set_text("999");
    EXPECT_EQ(editor.CarrierNameLbl.caption(), "No Unit.");
    editor.CarrierEdit.set_text(std::to_string(model->id()));
    EXPECT_EQ(editor.CarrierNameLbl.caption(), "Invalid");
    EXPECT_EQ(editor.fields().carrier, std::to_string(model->id())) << "kept all the same";
    editor.CarrierEdit.set_text(std::to_string(carrier->id()));
    EXPECT_EQ(editor.CarrierNameLbl.caption(), carrier->name());
}

// Tags past the tables read as their last entry; the line made of them keeps
// them there.
TEST_F(UnitEditorWindow, TagsOutOfTheirTablesReadAsTheLastEntry) {
    // The menus cannot offer 40, so the choose functions are called directly.
    editor.choose_location(40);
    EXPECT_EQ(editor.LocEdit.tag(), NO_LOCATION);
    EXPECT_EQ(editor.LocEdit.text(), unit_status_name(NO_LOCATION));
    editor.choose_type(40);
    EXPECT_EQ(editor.UTypeEdit.tag(), 13);
    EXPECT_EQ(editor.UTypeEdit.text(), unit_type_name(13));
    EXPECT_TRUE(editor.YEdit.visible()) << "an unknown type is laid out as a land unit";
    editor.choose_owner(40);
    EXPECT_EQ(editor.OwnerEdit.tag(), 30);
    EXPECT_EQ(editor.OwnerEdit.text(), nations.name(30));
    const unit_editor::fields f = editor.fields();
    EXPECT_EQ(f.status, NO_LOCATION);
    EXPECT_EQ(f.type, 13);
    EXPECT_EQ(f.nation, 30);
    // Entries inside the tables stay as chosen.
    editor.choose_location(12);
    // 12 lies past the menu's last item, 11, but inside the table, so it must not be pulled to the
    // last entry.
    EXPECT_EQ(editor.LocEdit.tag(), 12);
    editor.choose_type(13);
    EXPECT_EQ(editor.UTypeEdit.tag(), 13);
    editor.choose_owner(22);
    EXPECT_EQ(editor.OwnerEdit.tag(), 22);
}

}  // namespace

#include "model/game_options.h"
#include "play/MainForm.h"
#include "play/UnitList.h"

namespace {

// From the order of battle the editor opens beside it, clear of the main
// window, and wide enough that its caption is not cut.
TEST_F(UnitEditorWindow, ItOpensBesideTheOrderOfBattleClearOfTheMainWindow) {
    // SetUp left the editor open; hiding it lets the later visible() check prove that the edit
    // button opened it.
    editor.hide();
    options.set_allow_unit_edit(1);
    TUnitListForm list(Form1);
    list.set_left(160);
    list.set_top(100);
    list.show_form();
    // The order matters: the alliance decides what is loaded, loading fills the box, and only then
    // can its first row be selected.
    list.AllianceGroup.set_item_index(0);
    list.LoadBtnClick();
    list.UnitBox.set_item_index(0);
    list.UnitBoxClick();
    ASSERT_NE(list.selected_unit(), nullptr);
    list.EditBtnClick();
    EXPECT_TRUE(editor.visible());
    // Both right edges count, so the further one decides: with the main window ending at 1000 and
    // the list at 700, the editor must start at 1000 or beyond.
    EXPECT_GE(editor.left(), Form1->left() + Form1->frame_width());
    EXPECT_GE(editor.left(), list.left() + list.frame_width());
    EXPECT_EQ(editor.top(), list.top());
    // The bitmap is never drawn on; it only supplies a canvas to measure the caption in bold. A
    // caption 200 pixels wide needs a client width above 296.
    ui::Bitmap probe(1, 1);
    ui::Canvas c = probe.canvas();
    ui::Font f;
    f.bold = true;
    f.height = 12;
    c.set_font(f);
    EXPECT_GT(editor.client_width(), c.text_width(editor.caption()) + 96) << editor.caption();
    // The options are shared by the whole program, so the switch goes back to 0 for the tests that
    // follow.
    options.set_allow_unit_edit(0);
    list.hide();
}

}  // namespace
