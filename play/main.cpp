// The program's entry point: create the long-lived windows in their order and
// run the message loop until the main window closes.
#include "play/MainForm.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ui::init_application(argc, argv);
    return ui::run_application([] { Form1 = new TForm1(); });
}
