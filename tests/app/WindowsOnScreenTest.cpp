// Every window the main window opens comes up with its whole frame, title bar
// and close box first, inside the part of the screen that the desktop's
// panels leave free; on a 1366 x 768 screen too (the suite runs these tests
// once more on such a screen).
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "ScreenFit.h"
#include "View_listaf_params.h"
#include "Wizualizacja.h"
#include "Zestawienie_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <set>

namespace {

std::string describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string nameOf(const QWidget& window) {
    return window.objectName().toStdString() + " \"" + window.windowTitle().toStdString() + '"';
}

// The frame as the window manager draws it around the window's place, once
// the window is on the screen: as wide as any frame drawn so far, and at
// least a title bar and a border. A maximised window is the window manager's
// to fit.
void expectFrameOnScreen(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << nameOf(window);
    if (window.isMaximized()) return;
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.geometry().marginsAdded(ScreenFit::FrameMargins(&window));
    EXPECT_TRUE(available.contains(frame))
        << nameOf(window) << ": frame " << describe(frame) << ", screen " << describe(available);
}

bool isFramedWindow(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// The commands of a window: its menu items and buttons that do something
// other than switch an option.
QList<QAction*> commandsOf(const QList<QAction*>& actions) {
    QList<QAction*> commands;
    for (QAction* action : actions) {
        if (action->menu())
            commands << commandsOf(action->menu()->actions());
        else if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
                 !action->isCheckable())
            commands << action;
    }
    return commands;
}

// Buttons that drop a menu open only the menu.
QList<QAbstractButton*> buttonsOf(const QWidget& window, const std::set<const QAbstractButton*>& except) {
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (button->isEnabled() && button->isVisible() && !button->isCheckable() && !except.count(button) &&
            !(tool && tool->menu()))
            buttons << button;
    }
    return buttons;
}

class WindowsOnScreenTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The start: the main window maximised, and the projects manager it
        // offers, closed.
        const OnModal<TProjectsManagerForm> manager([](TProjectsManagerForm& m) {
            expectFrameOnScreen(m);
            m.CloseButtonClick();
        });
        Form1->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&manager] { return manager.count() > 0; }));
    }
};

TEST_F(WindowsOnScreenTest, EveryWindowMadeAtTheStart) {
    int checked = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == Form1 || window->isVisible() || !isFramedWindow(*window)) continue;
        window->show();
        expectFrameOnScreen(*window);
        window->hide();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// Every command of the main window's menus and buttons, on a project with a
// part and a sheet; every window they open is looked at and closed. The
// part list's column choice is confirmed, so that the list comes; in the
// preview of the cutting run every command is given too, its lists and the
// saw programs' settings among them.
TEST_F(WindowsOnScreenTest, EveryWindowTheMainWindowOpens) {
    addPart(QStringLiteral("Bok"), 720, 560, 4);
    Form1->SheetList.Add(QStringLiteral("Płyta"), 2800, 2070, 2, 0, QString(), true, false);
    Form1->FillPartListView();
    Form1->FillSheetListView();
    Form1->ListaF->setCurrentItem(Form1->ListaF->topLevelItem(0));
    Form1->ListaA->setCurrentItem(Form1->ListaA->topLevelItem(0));

    QStringList seen;
    const OnModal<QDialog> user(
        [&seen](QDialog& window) {
            seen << window.windowTitle();
            expectFrameOnScreen(window);
            if (dynamic_cast<TForm8*>(&window)) window.accept();
            if (auto* preview = dynamic_cast<TForm4*>(&window)) {
                for (QAction* command : commandsOf(preview->CutProgramMenu->actions()))
                    command->trigger();
                for (QAbstractButton* button : buttonsOf(
                         *preview, {preview->OkButton, preview->CancelButton, preview->CutProgramButton}))
                    button->click();
                preview->Label25Click();
            }
        },
        OnModal<QDialog>::Every);
    for (QAction* command : commandsOf(Form1->menuBar()->actions())) {
        // Quitting, and the hidden test procedures, open nothing to look at.
        if (command != Form1->Zamknijprogram1 && command != Form1->duzo1 && command != Form1->N4331)
            command->trigger();
    }
    for (QAbstractButton* button : buttonsOf(*Form1, {}))
        button->click();

    for (const int list : {51, 227, 236, 238})
        EXPECT_TRUE(seen.contains(TLUM->Translate(list))) << TLUM->Translate(list).toStdString();
    EXPECT_GT(seen.size(), 25);
}

} // namespace
