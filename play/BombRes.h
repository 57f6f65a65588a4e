// The bombing results window: one raid's outcome, shown modally at the start
// of a turn: the hits on the target with its picture, the bombers that got
// through, turned back or were shot down, the interceptors and the bombs as
// rows of icons, and the damage the hits did.
#pragma once

#include "economy/bomber.h"
#include "ui/controls.h"
#include "ui/graphics.h"

class TBombResultsForm : public ui::Form {
public:
    static constexpr int client_width = 460;
    static constexpr int client_height = 424;
    static constexpr int target_width = 96, target_height = 64;

    explicit TBombResultsForm(ui::Form* owner = nullptr);

    // The labels, pictures and damage list of the raid.
    void fill(const bomber_raid& raid);
    void CloseBtnClick();

    ui::Label TitleLbl, HitCountLbl, HitsLbl;
    ui::Label ClearedLbl, RetreatLbl, ShotLbl, InterceptorLbl, BombLbl;
    ui::Image FactoryImage, HarborImage, OilImage;
    ui::Image ClearedImage, RetreatImage, ShotImage, InterceptorImage, BombImage;
    ui::ListBox ResultsListBox;
    ui::Button CloseBtn;
};

// The raid's results window at Top 50, Left 150, filled and shown modally.
void show_bomb_results(const bomber_raid& raid);
