#include "PendingForms.h"

TBaseView* BaseView = nullptr;
TFiltr_wielkosci* Filtr_wielkosci = nullptr;
TFormImportSzaf* FormImportSzaf = nullptr;
