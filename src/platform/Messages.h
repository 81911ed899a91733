#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Message boxes in the shape the program asks for them: a text, a caption, an
// icon, a set of buttons, and the pressed button as a result code.
namespace Messages {

// Result codes, as the program compares them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

enum class Icon { None, Information, Warning, Error, Question };

// Button sets; combinations as flags.
enum Button : unsigned {
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
};
inline constexpr unsigned OkCancel = Ok | Cancel;
inline constexpr unsigned YesNo = Yes | No;
inline constexpr unsigned YesNoCancel = Yes | No | Cancel;

struct Request {
    QString text;
    QString caption;
    Icon icon = Icon::None;
    unsigned buttons = Ok;
    // The button that Enter presses. Left 0, it is the answer that changes
    // and deletes nothing: Cancel where offered, else No, else the first
    // offered button.
    unsigned defaultButton = 0;
};

// The button Enter presses in the request's box.
Button defaultButtonOf(const Request& request);
// The result code of one button.
int codeOf(Button button);

// Shows a modal message box and returns the result code of the pressed button
// (mrCancel when it is closed without a button where Cancel is offered, else
// the first offered button's code). The request is recorded, and handed to a
// responder, with its default button filled in.
int show(const Request& request, QWidget* parent = nullptr);

// Shorthands.
int information(const QString& text, const QString& caption = QString());
int warning(const QString& text, const QString& caption = QString());
int error(const QString& text, const QString& caption = QString());
int question(const QString& text, const QString& caption, unsigned buttons = YesNo,
             unsigned defaultButton = 0);

// Tests answer message boxes without showing them: the responder gets each
// request and returns the code of the button "pressed". The record keeps
// every request shown since the last clear.
using Responder = std::function<int(const Request&)>;
void setResponder(Responder responder);
const std::vector<Request>& shown();
void clearShown();

} // namespace Messages
