// The windows as a new user meets them, in Polish on a 1366 x 768 display
// (Xvfb): the main window with a project, the part dialog, a question box and
// the preview of a cutting run are photographed into the pictures folder
// ("look_main.png", "look_part_dialog.png", "look_message_box.png",
// "look_preview.png"). The question box's standard buttons must speak Polish.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "Edit_format.h"
#include "Mainform.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "OnceEvent.h"
#include "Optimization2dx_module.h"
#include "SmokeProject.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
#include "TestFolders.h"
#include "Wizualizacja.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

bool save(QWidget& window, const char* name) {
    const QString picture = PictureFolder() + QString::fromLatin1(name);
    const bool saved = window.grab().save(picture);
    std::printf("picture: %s %s\n", qPrintable(picture), saved ? "saved" : "NOT saved");
    return saved;
}

// Without a window manager nothing maximises a window: give it the screen.
void fillScreen(QWidget& window) {
    window.setGeometry(window.screen()->availableGeometry());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QTemporaryDir sandbox;
    if (!PrepareProgramSandbox(sandbox)) return 3;

    SmokeProgram program;

    SmokeKitchenProject(sandbox.filePath(QStringLiteral("Kuchnia.tnp")));

    bool sawMain = false, sawPartDialog = false, sawBox = false, sawPreview = false;
    QStringList buttons;

    const OnModal<TForm2> partDialog(
        [&](TForm2& dialog) { sawPartDialog = save(dialog, "look_part_dialog.png"); });
    const OnModal<QMessageBox> boxes(
        [&](QMessageBox& box) {
            if (box.standardButtons() == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
                for (QAbstractButton* button : box.buttons())
                    buttons << button->text();
                sawBox = save(box, "look_message_box.png");
                box.button(QMessageBox::Cancel)->click();
            } else if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
                yes->click(); // the run's result is taken over
            }
        },
        OnModal<QMessageBox>::Every);
    std::unique_ptr<OnceEvent> painted;
    const OnModal<TForm4> preview(
        [&](TForm4& form) {
            fillScreen(form);
            painted = std::make_unique<OnceEvent>(
                [&form](QObject* watched, QEvent* event) {
                    return watched == &form && event->type() == QEvent::Paint;
                },
                [&] {
                    sawPreview = save(form, "look_preview.png");
                    form.OkButton->click();
                });
            form.update();
        },
        OnModal<TForm4>::Once, OnModal<TForm4>::LeaveOpen);
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "the windows did not come in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    // Once the main window has painted at its size: its picture, then the
    // part dialog, a question and a cutting run, one after another.
    const OnceEvent shown(
        [](QObject* watched, QEvent* event) { return watched == Form1 && event->type() == QEvent::Paint; },
        [&] {
            Form1->SpeedButton19->click();
            Form1->CutThickEdit->setText(QStringLiteral("3,5"));
            Form1->SpeedButton4->click();
            sawMain = save(*Form1, "look_main.png");
            Form1->AddElementAction1->trigger();
            Messages::show({QStringLiteral("Zapisać projekt ?"), QStringLiteral("UWAGA"),
                            Messages::Icon::Question, Messages::YesNoCancel},
                           Form1);
            Form1->Rozkroj->trigger();
            QCoreApplication::exit(0);
        });
    Form1->show();
    fillScreen(*Form1);
    QApplication::exec();

    std::printf("buttons: %s\n", qPrintable(buttons.join(QStringLiteral(", "))));
    const bool polish = buttons.contains(QStringLiteral("&Tak")) &&
                        buttons.contains(QStringLiteral("&Nie")) &&
                        buttons.contains(QStringLiteral("Anuluj"));
    program.End();
    std::printf("main %d, part dialog %d, box %d (Polish %d), preview %d\n", int(sawMain), int(sawPartDialog),
                int(sawBox), int(polish), int(sawPreview));
    return sawMain && sawPartDialog && sawBox && polish && sawPreview ? 0 : 1;
}
