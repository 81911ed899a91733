#pragma once

// The forms and data modules that the start-up creates but whose windows are
// not built yet. Each keeps its place in the start-up order and its global;
// the commands that need one stay disabled until it is filled in. When one is
// built in its own unit, its class leaves this file and the entry point
// includes that unit instead.

#include "Class_lista_arkuszy.h"
#include "Filtr_wlk.h"
#include "Modul_bazvn.h"
#include "Vndbconfform1.h"
// The stock windows are built; their users here reach them as before.
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class TBaseView : public QDialog {};
class TMagazynDod : public QDialog {};
class TForm14 : public QDialog {};
class TForm8 : public QDialog {};
class TForm11 : public QDialog {};

class TForm17 : public QDialog {};
class TFormImportSzaf : public QDialog {};
class TChangeMaterialsForm : public QDialog {};

// The projects manager: the one way to save a project.
class TProjectsManagerForm : public QDialog {
public:
    // Saves the current project; Messages::mrYes when it was saved,
    // Messages::mrCancel when not. Nothing can be saved until the projects
    // manager is built, so closing with parts needs the answer "no".
    virtual int SaveCurrent();
};

class TProjectNameDialog : public QDialog {};
class TFormWydrukEtykietek : public QDialog {};

extern TBaseView* BaseView;
extern TFiltr_wielkosci* Filtr_wielkosci;
extern TMagazynDod* MagazynDod;
extern TForm14* Form14;
extern TForm8* Form8;
extern TForm11* Form11;
extern TForm17* Form17;
extern TFormImportSzaf* FormImportSzaf;
extern TChangeMaterialsForm* ChangeMaterialsForm;
extern TProjectsManagerForm* ProjectsManagerForm;
extern TProjectNameDialog* ProjectNameDialog;
extern TFormWydrukEtykietek* FormWydrukEtykietek;
