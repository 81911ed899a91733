// The tests' helper for modal dialogs: it acts from inside the dialog's own
// event loop, closes what it leaves open, and fails loudly when no dialog
// comes.

#include "ModalDialog.h"

#include <QMessageBox>
#include <gtest/gtest-spi.h>

namespace {

TEST(OnModal, ActsInsideTheDialogsLoopAndRejectsWhatItLeavesOpen) {
    QDialog dialog;
    bool wasModal = false;
    {
        const OnModal<QDialog> user([&](QDialog& shown) {
            wasModal = &shown == &dialog && QApplication::activeModalWidget() == &dialog;
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_TRUE(wasModal);

    const OnModal<QDialog> accept([](QDialog& shown) { shown.accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(OnModal, NoDialogIsAFailure) {
    EXPECT_NONFATAL_FAILURE({ const OnModal<QDialog> user([](QDialog&) {}); }, "no modal");
    // A dialog shown without exec() is not modal and does not count.
    QDialog modeless;
    EXPECT_NONFATAL_FAILURE(
        {
            const OnModal<QDialog> user([](QDialog&) {});
            modeless.show();
            QCoreApplication::processEvents();
            modeless.hide();
        },
        "no modal");
}

TEST(OnModal, OnlyDialogsOfItsTypeAndEachOneInEveryMode) {
    const OnModal<QMessageBox> boxes([](QMessageBox&) {}, OnModal<QMessageBox>::Every);
    QDialog dialog;
    {
        const OnModal<QDialog> other([](QDialog&) {});
        dialog.exec();
    }
    EXPECT_EQ(boxes.count(), 0);
    QMessageBox box;
    box.exec();
    box.exec();
    EXPECT_EQ(boxes.count(), 2);
}

TEST(OnModal, OnceActsOnTheFirstDialogOnly) {
    QDialog first, second;
    int acted = 0;
    const OnModal<QDialog> once([&acted](QDialog&) { ++acted; });
    first.exec();
    const OnModal<QDialog> closer([](QDialog&) {}, OnModal<QDialog>::Every);
    second.exec();
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(closer.count(), 1);
}

} // namespace
