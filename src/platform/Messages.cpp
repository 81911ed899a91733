/*
 * Turns a request for a message box into a result code. The shorthands build a Request and go
 * through show(), which fills in the default button, records the request and then either asks the
 * installed responder or runs a modal QMessageBox. The responder and the record are shared by the
 * whole process.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace Messages {

namespace {
Responder& responder() {
    static Responder r;
    return r;
}
std::vector<Request>& record() {
    static std::vector<Request> r;
    return r;
}

struct ButtonMap {
    Button button;
    QMessageBox::StandardButton standard;
    int code;
};
// The order of the rows, not the flag values, decides which offered button counts as the first:
// Yes | Ok gives Yes although Ok has the lower bit.
constexpr ButtonMap kButtons[] = {
    {Yes, QMessageBox::Yes, mrYes},
    {No, QMessageBox::No, mrNo},
    {Ok, QMessageBox::Ok, mrOk},
    {Cancel, QMessageBox::Cancel, mrCancel},
    {Abort, QMessageBox::Abort, mrAbort},
    {Retry, QMessageBox::Retry, mrRetry},
    {Ignore, QMessageBox::Ignore, mrIgnore},
};

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int fallbackCode(unsigned buttons) {
    if (buttons & Cancel) return mrCancel;
    for (const auto& b : kButtons) {
        if (buttons & b.button) return b.code;
    }
    return mrOk;
}

// The first offered button; Ok when none is.
Button firstOffered(unsigned buttons) {
    for (const auto& b : kButtons) {
        if (buttons & b.button) return b.button;
    }
    return Ok;
}
} // namespace

Button defaultButtonOf(const Request& request) {
    const unsigned offered = request.buttons ? request.buttons : unsigned(Ok);
    // An explicit default counts only when it is one button of the box.
    for (const auto& b : kButtons) {
        // A combination equals no single row, so a default of Yes | No is ignored. So is Retry in
        // a Yes/No box, which then falls to No.
        if (request.defaultButton == b.button && (offered & b.button)) return b.button;
    }
    for (Button safe : {Cancel, No}) {
        if (offered & safe) return safe;
    }
    return firstOffered(offered);
}

int codeOf(Button button) {
    for (const auto& b : kButtons) {
        if (b.button == button) return b.code;
    }
    return mrNone;
}

int show(const Request& asked, QWidget* parent) {
    Request request = asked;
    request.defaultButton = defaultButtonOf(asked);
    // Recorded before the answer is known, so a box asked for from within the responder lands
    // after this one.
    record().push_back(request);
    if (responder()) return responder()(request);

    QMessageBox box(qtIcon(request.icon),
                    request.caption.isEmpty() ? qApp->applicationDisplayName() : request.caption,
                    request.text, QMessageBox::NoButton, parent);
    for (const auto& b : kButtons) {
        if (request.buttons & b.button) {
            QPushButton* button = box.addButton(b.standard);
            if (b.button == request.defaultButton) box.setDefaultButton(button);
        }
    }
    box.exec();
    // A box can close with no clicked button; standardButton() then gives NoButton, which matches
    // no row, and the fallback decides.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : kButtons) {
        if (clicked == b.standard) return b.code;
    }
    return fallbackCode(request.buttons);
}

int information(const QString& text, const QString& caption) {
    return show({text, caption, Icon::Information, Ok});
}

int warning(const QString& text, const QString& caption) {
    return show({text, caption, Icon::Warning, Ok});
}

int error(const QString& text, const QString& caption) {
    return show({text, caption, Icon::Error, Ok});
}

int question(const QString& text, const QString& caption, unsigned buttons, unsigned defaultButton) {
    return show({text, caption, Icon::Question, buttons, defaultButton});
}

// An empty function removes the responder and brings back the real boxes.
void setResponder(Responder r) {
    responder() = std::move(r);
}

// This is the live record: later boxes add to it and clearShown() empties it, so copy it to keep a
// state.
const std::vector<Request>& shown() {
    return record();
}

void clearShown() {
    record().clear();
}

} // namespace Messages
