#pragma once

#include "Application.h"
#include "Mainform.h"
#include "Messages.h"
#include "ProjectNameDialog.h"
#include "ProjectsManager.h"
#include "Tarnik.h"
#include "TestEnvironment.h"
#include "Unit17.h"
// The windows and data modules the start-up creates, which the tests reach
// through their globals.
#include "Modul_bazvn.h"
#include "stock/Magazyn_formatek.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Magazynform.h"
#include "stock/Moduldanych.h"
#include "stock/Zmagazynformatek.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <vector>

// Runs the program's real start-up (without the message loop) in a test's
// own folders and settings, and ends it after the test.
class MainWindowFixture : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        TForm1::SetPrinterQuery([] { return false; });
        StartTarnik();
        ASSERT_NE(Form1, nullptr);
        Messages::clearShown();
    }
    void TearDown() override {
        FinishTarnik();
        TForm1::SetPrinterQuery({});
        TestEnvironment::TearDown();
    }

    // Answers every message box with code and keeps the requests.
    void answerWith(int code) {
        Messages::setResponder([code](const Messages::Request&) { return code; });
    }

    static void addPart(const QString& name, int width, int length, int quantity,
                        const QString& material = {}) {
        const int index = Form1->PartList.AddPartSimple(name, width, length, quantity);
        Form1->PartList.Parts[size_t(index)].Material = material;
    }
};
