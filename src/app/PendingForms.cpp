#include "PendingForms.h"

TBaseView* BaseView = nullptr;
TFiltr_wielkosci* Filtr_wielkosci = nullptr;
TMagazynDod* MagazynDod = nullptr;
TForm11* Form11 = nullptr;
TFormImportSzaf* FormImportSzaf = nullptr;
TChangeMaterialsForm* ChangeMaterialsForm = nullptr;
