/*
 * Implements the application object: start-up objects gather in one list, which the destructor
 * empties, while ending the loop and reporting errors go to Qt and Messages.
 */
#include "Application.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QWidget>

TApplication* Application = nullptr;

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::adopt(QObject* object, const QString& name, std::function<void()> clearGlobal) {
    CreationOrder.append(name);
    owned_.push_back({object, std::move(clearGlobal)});
    if (!mainForm_ && object->isWidgetType()) mainForm_ = static_cast<QWidget*>(object);
}

void TApplication::DestroyForms() {
    while (!owned_.empty()) {
        Owned last = std::move(owned_.back());
        owned_.pop_back();
        if (last.object == mainForm_) mainForm_ = nullptr;
        delete last.object;
        // Cleared after the delete, so a destructor can still reach its own object through the
        // global.
        last.clearGlobal();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const QString& message) {
    Messages::show({message, Title, Messages::Icon::Error, Messages::Ok});
}
