#include "play/MainForm.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : ui::Form("Form1") {
    set_caption("Menu");
    set_bounds(1, 1, 123, 522);
    set_color(ui::clTeal);
    set_stay_on_top(true);
    set_system_menu_only(true);
}
