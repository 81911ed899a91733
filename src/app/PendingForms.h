#pragma once

// The forms and data modules that the start-up creates but whose windows are
// not built yet. Each keeps its place in the start-up order and its global;
// the commands that need one stay disabled until it is filled in. When one is
// built in its own unit, its class leaves this file and the entry point
// includes that unit instead.

#include "Class_dodatki.h"
#include "Class_lista_arkuszy.h"
#include "Filtr_wlk.h"
// The wardrobe import window is built; its users here reach it as before.
#include "Importszaf_form.h"
#include "Modul_bazvn.h"
#include "Vndbconfform1.h"
// The stock windows are built; their users here reach them as before.
#include "stock/Magazyn_formatek.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"
// The label window is built; the start-up reaches it as before.
#include "preview/Wydruketykietek_form.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

extern TFiltr_wielkosci* Filtr_wielkosci;
