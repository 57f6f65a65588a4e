// The about box: the game's picture with its title and version, shown
// without waiting by the main window's "Info" menu.
#pragma once

#include "ui/controls.h"

class TAboutBox : public ui::Form {
public:
    TAboutBox();
    ui::Image Picture;
    ui::Label TitleLbl, VersionLbl;
};

extern TAboutBox* AboutBox;
