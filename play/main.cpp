// The program's entry point: the long-lived windows made in their order with
// every hook installed (start_program), then the message loop until the main
// window closes.
//
// The order: TForm1, TMapForm, TResearchForm, TBomberForm, TPopupForm,
// TMenuForm, TUnitOptionsForm, TUnitInsertForm, TPoliticForm, TGinfoForm,
// TMouseMapForm, TAboutBox, TResultsForm, TMenuHandicapForm, TUnitEditForm;
// each window the game has is made in its place.
#include "play/startup.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ui::init_application(argc, argv);
    return ui::run_application(start_program);
}
