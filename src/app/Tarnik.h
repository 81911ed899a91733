#pragma once

// The program's entry point, kept in the library so that tests run the real
// start-up.

#include <cstdint>
#include <memory>

class QString;

class QApplication;

// Makes the application, runs the program until it ends and returns 0.
int RunTarnik(int argc, char** argv);

// The program's application object: what an event handler throws is shown
// with the exception dialog instead of ending the program. argc must outlive
// it.
std::unique_ptr<QApplication> MakeTarnikApplication(int& argc, char** argv);

// The same inside an application object that already exists (QApplication
// or a test's): start-up, message loop, and the end of every window.
int RunTarnikLoop();

// Start-up without the message loop: the application object, the
// translation client and the forms and data modules in their order, then the
// database folders. The main form is not shown.
void StartTarnik();

// Destroys the forms and data modules, newest first, and the application
// object. Safe to call when nothing was started.
void FinishTarnik();

// Qt's own texts (the standard buttons of message boxes, the file and print
// dialogs) in the language of the user interface: the locale name of a
// language number of "jezyk.ini" ("pl" for 0), empty for one Qt has none for.
QString QtTranslationLocale(int32_t language);
// Installs Qt's translations for the language number from the folder Qt's
// library information names, in place of those installed before; false when
// there are none for it (Qt then speaks English).
bool InstallQtTranslations(int32_t language);
