/*
 * Drives the language dialog through its public members: which box item the default locale
 * selects, what OK writes to the ini file, and what happens when that write fails. The dialog
 * takes the default locale at construction, so a test sets it first, and IniPath is pointed at a
 * scratch file before OK is pressed. The default locale belongs to the whole process, so the
 * fixture puts the system's one back after each test.
 */
#include "FileSizeLimit.h"
#include "Form_wybierzjezyk.h"
#include "Messages.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

class LanguageDialogTest : public TestEnvironment {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        TestEnvironment::TearDown();
    }
};

TEST_F(LanguageDialogTest, PreselectsTheUsersLanguage) {
    // Serbian, Croatian and Bosnian share item 4. A language without an item gives -1, no
    // selection, rather than a fallback such as English.
    const std::pair<QLocale::Language, int> cases[] = {
        {QLocale::Polish, 0},    {QLocale::English, 1},  {QLocale::Czech, 2},   {QLocale::German, 3},
        {QLocale::Serbian, 4},   {QLocale::Croatian, 4}, {QLocale::Bosnian, 4}, {QLocale::Russian, 5},
        {QLocale::Hungarian, 7}, {QLocale::French, -1},  {QLocale::Slovak, -1},
    };
    for (const auto& [language, item] : cases) {
        QLocale::setDefault(QLocale(language));
        TWybierzJezyk dialog;
        EXPECT_EQ(dialog.Box->currentIndex(), item) << QLocale::languageToString(language).toStdString();
    }
    TWybierzJezyk dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select language"));
    EXPECT_EQ(dialog.Box->count(), 8);
    EXPECT_EQ(dialog.Box->itemText(4), QStringLiteral("Serb"));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    for (const Qt::WindowType hint :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(dialog.windowFlags() & hint) << hint;
    // A fixed size (nothing to maximise), wide enough for the whole caption.
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    QFont bold = dialog.font();
    bold.setBold(true);
    // The caption is measured in bold and gets 120 pixels more, with 177 as the floor: a caption
    // 40 wide still needs 177, one 100 wide needs 220.
    EXPECT_GE(dialog.width(),
              std::max(177, QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 120));
}

TEST_F(LanguageDialogTest, OkWritesTheChoiceAndTheTenLanguageKeys) {
    QLocale::setDefault(QLocale(QLocale::French));
    TWybierzJezyk dialog;
    dialog.IniPath = scratch(QStringLiteral("jezyk.ini"));
    dialog.show();
    dialog.reject(); // Escape does not close it
    EXPECT_TRUE(dialog.isVisible());
    dialog.okButton->click(); // nothing selected
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.written());
    EXPECT_EQ(dialog.chosenIndex(), -1);
    QFile file(dialog.IniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The default is lang followed by the chosen index, so no selection is stored as lang-1. The
    // ten names are written whatever was chosen and outnumber the eight items of the box.
    EXPECT_EQ(file.readAll(), QByteArray("[jezyki]\n"
                                         "domyslny=lang-1\n"
                                         "ile=10\n"
                                         "lang0=Polski\n"
                                         "lang1=English\n"
                                         "lang2=Czech\n"
                                         "lang3=German\n"
                                         "lang4=Bosnian\n"
                                         "lang5=Russian\n"
                                         "lang6=Croatian\n"
                                         "lang7=Hungarian\n"
                                         "lang8=Italian\n"
                                         "lang9=Spanish\n"));
}

TEST_F(LanguageDialogTest, AFullDiskKeepsTheOldChoiceAndNamesTheFile) {
    TWybierzJezyk dialog;
    dialog.IniPath = scratch(QStringLiteral("jezyk.ini"));
    const QByteArray old = TWybierzJezyk::iniContent(3);
    {
        // The inner block closes the file, which flushes the old content to disk before the dialog
        // replaces it.
        QFile file(dialog.IniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    dialog.show();
    dialog.Box->setCurrentIndex(1);
    {
        // With buffered output the failure shows up at flush or close, not in the write call, so
        // the dialog has to check that late. The block lifts the limit again before the results
        // are read.
        FileSizeLimit fullDisk(16); // the whole file fits the write buffer
        dialog.okButton->click();
    }
    EXPECT_FALSE(dialog.written());
    // A failed write still closes the dialog and reports the choice; written() is what tells the
    // caller that it was not stored.
    EXPECT_EQ(dialog.chosenIndex(), 1);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Unable to write to ") + dialog.IniPath);
    QFile file(dialog.IniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old bytes must survive unchanged, so the file may not be emptied before the new content
    // is known to be stored.
    EXPECT_EQ(file.readAll(), old);
}
