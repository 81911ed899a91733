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

#include <QDialog>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QTreeWidget;

// Data module of the stock database.
class TBazaDanych : public QObject {};

// The sheet stock window. The main window reads its stock list, applies its
// margins to it, keeps the widths of its two list views and takes its state
// images.
class TMagazynWnd : public QDialog {
public:
    TMagazynWnd();
    ListaArkuszy StockSheets;
    ListaArkuszy ProjectSheets;
    QTreeWidget* ListaA = nullptr;
    QTreeWidget* ListaA1 = nullptr;
    // Image 1 marks a row without pieces in the stock and after the minus
    // key in the main window; image 2 a part whose quantity is below 1.
    std::vector<QIcon> ImageList1;
};

class TBaseView : public QDialog {};
class TMagazynDod : public QDialog {};
class TForm14 : public QDialog {};
class TForm8 : public QDialog {};
class TForm11 : public QDialog {};

class TForm16 : public QDialog {};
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

extern TBazaDanych* BazaDanych;
extern TMagazynWnd* MagazynWnd;
extern TBaseView* BaseView;
extern TFiltr_wielkosci* Filtr_wielkosci;
extern TMagazynDod* MagazynDod;
extern TForm14* Form14;
extern TForm8* Form8;
extern TForm11* Form11;
extern TForm16* Form16;
extern TForm17* Form17;
extern TFormImportSzaf* FormImportSzaf;
extern TChangeMaterialsForm* ChangeMaterialsForm;
extern TProjectsManagerForm* ProjectsManagerForm;
extern TProjectNameDialog* ProjectNameDialog;
extern TFormWydrukEtykietek* FormWydrukEtykietek;
