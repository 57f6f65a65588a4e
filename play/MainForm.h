// The main command window, captioned "Menu".
#pragma once

#include "ui/controls.h"

class TForm1 : public ui::Form {
public:
    TForm1();
};

extern TForm1* Form1;
