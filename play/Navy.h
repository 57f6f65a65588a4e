// The navy window: the naval map of the side to move. Over the sea chart one
// box per sea zone, port and Saratov shows the ships lying there (the Axis
// row above the Allied one), and the moving stack the side's ships marked to
// move. The player selects a box and opens the ship list, moves the marked
// ships there, places new ships in a port or sets the fleet roles of a zone;
// the window shows the free transport capacity of the selected zone and the
// route of a convoy. The rules live in warfare/naval_moves.h.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ui/controls.h"
#include "ui/graphics.h"

class TNavyForm : public ui::Form {
public:
    static constexpr int locations = 30;
    static constexpr int convoys = 6;

    explicit TNavyForm(ui::Form* owner = nullptr);

    void reset_controls();
    void update_buttons();
    // Redraws every box.
    void FormPaint();
    void ShipPanelClick(int location);
    void SelectBtnClick();
    void MoveToBtnClick();
    void NewBtnClick();
    void FormBtnClick();
    // The handler of all six convoy buttons; the convoy is the button's tag.
    void CanadaCvBtnClick(int convoy);

    int selected_location() const { return selected_; }
    bool convoy_shown() const { return !route_.empty(); }
    // What the box of a location drew at its last redraw.
    int axis_ships_drawn(int location) const { return boxes_[std::size_t(location)].axis; }
    int allied_ships_drawn(int location) const { return boxes_[std::size_t(location)].allied; }
    ui::Panel& box_panel(int location) const { return *boxes_[std::size_t(location)].panel; }
    ui::PaintBox& box_surface(int location) const { return *boxes_[std::size_t(location)].surface; }

    ui::Image Image1;
    ui::Panel TopPanel;
    ui::Label Label1;
    ui::Label Label3;
    ui::Panel TransPanel;
    ui::PaintBox TransBox;
    ui::Button SelectBtn, NewBtn, MoveToBtn, FormBtn;
    ui::Panel ConvoyPanel;
    ui::Label ConvoyLabel;
    std::array<std::unique_ptr<ui::Button>, convoys> ConvoyBtn;  // CanadaCvBtn .. AmericaCvBtn

private:
    struct location_record {
        std::unique_ptr<ui::Panel> panel;
        std::unique_ptr<ui::PaintBox> surface;
        int axis = 0;
        int allied = 0;
    };
    void draw_box(int location);
    void paint_box(int location);
    void paint_transport();
    void show_selection();
    bool on_route(int location) const;

    std::array<location_record, locations> boxes_;
    int selected_ = 30;
    std::vector<int> route_;
};

// "Navy": the navy window at Left 40, Top 40 over the owner, shown modally.
void run_navy_window(ui::Form* owner);
