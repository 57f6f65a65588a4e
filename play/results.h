// The combat results window: a small tool window that shows the title of the
// action, the unit, the attack and defence values with the odds, the die and
// the odds column, a strip of pictures of the special effects and results,
// and on request the narration of every step. It keeps the report of the
// combat it was last given (warfare/combat_report.h) and reads it when it is
// shown or painted.
#pragma once

#include <memory>
#include <string>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/graphics.h"
#include "warfare/combat_report.h"

class TResultsForm : public ui::Form {
public:
    static constexpr int picture_width = 25;
    static constexpr int picture_height = 20;
    // The window's size with the narration list shown and hidden.
    static constexpr int list_shown_width = 320, list_shown_height = 320, shown_list_width = 290;
    static constexpr int list_hidden_width = 190, list_hidden_height = 210, hidden_list_width = 190;

    TResultsForm();
    ~TResultsForm() override;

    // --- the report it shows; each operation writes it and shows it -------------
    void reset_flags();
    void mark_special(int id);
    void mark_result(int code);
    void clear_lines();
    void add_line(const std::string& text);
    void fill_results(bool strike, const std::string& unit_name, float attack, float defence, int die, int column,
                      float ratio, int result, const std::string& title);
    void append_caption(const std::string& text);

    // The labels, caption and narration list from the report.
    void refresh();
    // The caption, with the window wide enough to show it whole.
    void show_caption(const std::string& text);
    // The combat's report at the remembered place: modally, or without
    // waiting while only this window takes input.
    void show_results(const combat_report& report, bool modal);
    const combat_report& report() const { return report_; }
    bool pictures_missing() const { return pictures_missing_; }

    // --- handlers -------------------------------------------------------------------
    void ImagePBoxPaint();
    void ShowListBtnClick();
    void CloseBtnClick();
    void FormClose();

    ui::Panel Panel1;
    ui::Label AttackLbl, UNameLbl, OddsLbl, DieTypeLbl, DieLbl, ColLbl, ResultsLbl;
    ui::PaintBox ImagePBox;
    ui::SpeedButton ShowListBtn;
    ui::BitButton CloseBtn;
    ui::ListBox ListBox1;
    ui::ImageList SpecialsImageList, ResultsImageList;

private:
    combat_report report_;
    bool pictures_missing_ = false;
    std::unique_ptr<ui::BusyGuard> holding_input_;
};

extern TResultsForm* ResultsForm;
TResultsForm& results_window();
