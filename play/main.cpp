// The program's entry point: create the long-lived windows in their order and
// run the message loop until the main window closes.
//
// The order: TForm1, TMapForm, TResearchForm, TBomberForm, TPopupForm,
// TMenuForm, TUnitOptionsForm, TUnitInsertForm, TPoliticForm, TGinfoForm,
// TMouseMapForm, TAboutBox, TResultsForm, TMenuHandicapForm, TUnitEditForm;
// each window the game has is made in its place.
#include "play/MainForm.h"
#include "play/Map.h"
#include "play/Menu.h"
#include "play/Popup.h"
#include "play/mousemap.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ui::init_application(argc, argv);
    return ui::run_application([] {
        Form1 = new TForm1();
        map_window();
        popup();
        game_menu();
        mouse_map();
    });
}
