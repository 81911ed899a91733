// Message boxes: the button Enter presses, in a real box and as recorded.

#include "Messages.h"
#include "ModalDialog.h"
#include "TestEnvironment.h"

#include <QMessageBox>
#include <QTest>

namespace {

// A set of buttons, the default asked for (0 for none) and the button that must end up as the
// default. A default that the box lacks counts as none: Ok asked of a yes/no box gives No.
struct Case {
    const char* name;
    unsigned buttons;
    unsigned asked;
    Messages::Button expected;
};

// Without a default of its own, a question defaults to the answer that
// changes and deletes nothing.
const Case kCases[] = {
    {"yes/no", Messages::YesNo, 0, Messages::No},
    {"yes/no/cancel", Messages::YesNoCancel, 0, Messages::Cancel},
    {"ok/cancel", Messages::OkCancel, 0, Messages::Cancel},
    {"ok", Messages::Ok, 0, Messages::Ok},
    {"yes asked for", Messages::YesNo, Messages::Yes, Messages::Yes},
    {"no asked for", Messages::YesNoCancel, Messages::No, Messages::No},
    {"a button the box lacks", Messages::YesNo, Messages::Ok, Messages::No},
};

class MessagesTest : public TestEnvironment {};

} // namespace

TEST_F(MessagesTest, EnterPressesTheDefaultButton) {
    // Without a responder, show opens a real box for the helper below to act on.
    Messages::setResponder({});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OnModal<QMessageBox> enter([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        // This call blocks until the box closes, so the helper that presses Enter has to exist
        // before it.
        const int answer = Messages::show(
            {QStringLiteral("?"), QStringLiteral("UWAGA"), Messages::Icon::Question, c.buttons, c.asked});
        EXPECT_EQ(answer, Messages::codeOf(c.expected));
    }
}

TEST_F(MessagesTest, TheRecordAndTheResponderSeeTheDefaultButton) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The record is emptied for each case, so the size of 1 checked below counts this case's
        // message only.
        Messages::clearShown();
        unsigned seen = 0;
        // The request arrives with its default already settled: yes/no with 0 asked for is seen
        // here as No. The code returned plays no part in the checks.
        Messages::setResponder([&seen](const Messages::Request& request) {
            seen = request.defaultButton;
            return Messages::mrOk;
        });
        Messages::show({QStringLiteral("?"), QString(), Messages::Icon::Question, c.buttons, c.asked});
        EXPECT_EQ(seen, unsigned(c.expected));
        ASSERT_EQ(Messages::shown().size(), 1u);
        EXPECT_EQ(Messages::shown()[0].defaultButton, unsigned(c.expected));
    }
}
