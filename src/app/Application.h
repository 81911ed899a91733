#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// The application object of the program: it owns the forms and data modules
// made at start-up, knows which form is the main one, and ends the message
// loop. Forms are destroyed in the reverse order of their creation, each
// global cleared as its object goes.
class TApplication {
public:
    TApplication() = default;
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates one T, stores it in global and takes ownership. The first
    // widget created this way becomes the main form.
    template <typename T> T* CreateForm(T*& global, const QString& name) {
        T* object = new T();
        object->setObjectName(name);
        global = object;
        adopt(object, name, [&global] { global = nullptr; });
        return object;
    }

    // Records a start-up step that is not a form (the translation client).
    void NoteCreated(const QString& name) { CreationOrder.append(name); }

    QWidget* MainForm() const { return mainForm_; }

    // Destroys the owned objects, newest first, clearing their globals.
    void DestroyForms();

    // Ends the message loop; the windows are not asked to close.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The exception dialog: shows the message of what reached the loop.
    void ShowException(const QString& message);

    QString Title;
    // Names in the order in which they came into being.
    QStringList CreationOrder;

private:
    struct Owned {
        QObject* object;
        std::function<void()> clearGlobal;
    };
    void adopt(QObject* object, const QString& name, std::function<void()> clearGlobal);

    std::vector<Owned> owned_;
    QWidget* mainForm_ = nullptr;
    bool terminated_ = false;
};

// The program's one application object; null before start-up and after it
// has ended.
extern TApplication* Application;
