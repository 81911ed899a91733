#include "PendingForms.h"

#include "Messages.h"

TBaseView* BaseView = nullptr;
TFiltr_wielkosci* Filtr_wielkosci = nullptr;
TMagazynDod* MagazynDod = nullptr;
TForm14* Form14 = nullptr;
TForm8* Form8 = nullptr;
TForm11* Form11 = nullptr;
TForm17* Form17 = nullptr;
TFormImportSzaf* FormImportSzaf = nullptr;
TChangeMaterialsForm* ChangeMaterialsForm = nullptr;
TProjectsManagerForm* ProjectsManagerForm = nullptr;
TProjectNameDialog* ProjectNameDialog = nullptr;
TFormWydrukEtykietek* FormWydrukEtykietek = nullptr;

int TProjectsManagerForm::SaveCurrent() {
    return Messages::mrCancel;
}
