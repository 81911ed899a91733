#pragma once

// The forms and data modules that the start-up creates but whose windows are
// not built yet. Each keeps its place in the start-up order and its global;
// the commands that need one stay disabled until it is filled in. When one is
// built in its own unit, its class leaves this file and the entry point
// includes that unit instead.

#include "Class_dodatki.h"
#include "Class_lista_arkuszy.h"
#include "Filtr_wlk.h"
#include "Modul_bazvn.h"
#include "Vndbconfform1.h"
// The stock windows are built; their users here reach them as before.
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"
// The label window is built; the start-up reaches it as before.
#include "preview/Wydruketykietek_form.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class TBaseView : public QDialog {};
// The extras window: the project's extra items, which the project file
// carries.
class TMagazynDod : public QDialog {
public:
    ListaDodatkow ProjectList;
};
class TForm11 : public QDialog {};

class TFormImportSzaf : public QDialog {};
class TChangeMaterialsForm : public QDialog {};

extern TBaseView* BaseView;
extern TFiltr_wielkosci* Filtr_wielkosci;
extern TMagazynDod* MagazynDod;
extern TForm11* Form11;
extern TFormImportSzaf* FormImportSzaf;
extern TChangeMaterialsForm* ChangeMaterialsForm;
