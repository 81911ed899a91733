#include "Tarnik.h"

#include "Logging.h"
#include "Messages.h"

#include <QApplication>
#include <QMainWindow>

#include <exception>
#include <memory>

int RunTarnik(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnik4"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnik"));
    try {
        auto window = std::make_unique<QMainWindow>();
        window->setObjectName(QStringLiteral("Form1"));
        window->setWindowTitle(QStringLiteral("Tarnik"));
        window->resize(1024, 700);
        window->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        Messages::error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Messages::error(QString());
    }
    return 0;
}
