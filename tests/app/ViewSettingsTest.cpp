/*
 * Checks how the main window's column widths and rectangle are kept in the registry and brought
 * back. The value is one block of little-endian 32-bit words: four width lists, each led by its
 * count, then left, top, width and height. Most tests place the window, store a block made with
 * words(), load it through LoadVisualSettings or FormActivate, and compare rect(). The window is
 * placed first so that a value which was not applied can be told from one that was.
 */
#include "MainWindowFixture.h"

#include "Obsluga_rejestrow.h"
#include "Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>
#include <QtEndian>

namespace {

const QString viewKey = QString::fromLatin1(MainViewSettingsKey);

QByteArray words(std::initializer_list<int32_t> values) {
    QByteArray block;
    for (int32_t value : values) {
        char bytes[4];
        qToLittleEndian<int32_t>(value, bytes);
        block.append(bytes, 4);
    }
    return block;
}

class ViewSettingsTest : public MainWindowFixture {
protected:
    static void store(const QByteArray& block) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(viewKey, true));
        MainViewSettings::Columns.write(registry, block);
    }
    // A missing key and an unreadable value both come back as an empty block, so a comparison
    // fails with a readable difference.
    static QByteArray stored() {
        TRegistry registry;
        if (!registry.OpenKeyReadOnly(viewKey)) return {};
        return MainViewSettings::Columns.read(registry).value_or(QByteArray());
    }
    static void placeWindow(int left, int top, int width, int height) {
        Form1->move(left, top);
        Form1->resize(width, height);
    }
    // x() and y() count from the window's frame, as move() does, and width() and height() leave
    // the frame out, as resize() does. The rectangle therefore matches what placeWindow was given.
    static QRect rect() { return QRect(Form1->x(), Form1->y(), Form1->width(), Form1->height()); }
};

TEST_F(ViewSettingsTest, WidthsAndRectangleAreWrittenInTheirLayoutAndTheRectangleComesBack) {
    // Each list starts from a base of its own, 40, 60, 70 or 80, and each column adds its index,
    // so swapped lists or columns would show in the block.
    for (int i = 0; i < 8; ++i)
        Form1->ListaF->setColumnWidth(i, 40 + i);
    for (int i = 0; i < 7; ++i)
        Form1->ListaA->setColumnWidth(i, 60 + i);
    for (int i = 0; i < 7; ++i) {
        MagazynWnd->ListaA->setColumnWidth(i, 70 + i);
        MagazynWnd->ListaA1->setColumnWidth(i, 80 + i);
    }
    placeWindow(20, 30, 700, 520);

    Form1->SaveVisualSettings();

    EXPECT_EQ(stored(), words({8,  40, 41, 42, 43, 44, 45, 46, 47, 7,  60, 61, 62, 63, 64, 65, 66,  7,  70,
                               71, 72, 73, 74, 75, 76, 7,  80, 81, 82, 83, 84, 85, 86, 20, 30, 700, 520}));

    // The window and one column are moved away from the saved values, so the load has to bring the
    // rectangle back and leave the column at 99.
    placeWindow(5, 6, 660, 500);
    Form1->ListaF->setColumnWidth(1, 99);
    Form1->LoadVisualSettings();
    EXPECT_EQ(rect(), QRect(20, 30, 700, 520));
    // Widths are kept but not applied.
    EXPECT_EQ(Form1->ListaF->columnWidth(1), 99);
}

TEST_F(ViewSettingsTest, ValuesOutsideTheScreenOrEmptyAreNotApplied) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    placeWindow(10, 10, 700, 520);
    // The four zeros are empty width lists. Each value is judged by itself: a left equal to the
    // screen width and a width of 0 are dropped, so 10 and 700 stay, while top 50 and height 500
    // are taken.
    store(words({0, 0, 0, 0, screen.width(), 50, 0, 500}));
    Form1->LoadVisualSettings();
    EXPECT_EQ(rect(), QRect(10, 50, 700, 500));
    // This load starts from the result of the last one: a top equal to the screen height and a
    // height of -1 are dropped, which keeps 50 and 500.
    store(words({0, 0, 0, 0, 30, screen.height(), 690, -1}));
    Form1->LoadVisualSettings();
    EXPECT_EQ(rect(), QRect(30, 50, 690, 500));
    EXPECT_FALSE(Form1->isMaximized());
}

// A rectangle kept on a larger screen: the side panel with its run button
// would lie beyond the edge here.
TEST_F(ViewSettingsTest, AStoredRectangleThatDoesNotFitTheScreenOpensTheWindowMaximised) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QRect stored;
        const char* what;
    } cases[] = {
        {QRect(0, 0, 1920, 1050), "wider and higher"},
        {QRect(0, 0, available.width() + 1, 500), "one pixel wider"},
        {QRect(200, 10, available.width() - 100, 500), "fits in size, reaches past the right edge"},
        {QRect(10, 200, 660, available.height() - 150), "reaches past the bottom"},
    };
    for (const auto& c : cases) {
        // The case before left the window maximised, so the state is reset; otherwise the next
        // check would pass without the load doing anything.
        Form1->setWindowState(Qt::WindowNoState);
        placeWindow(10, 20, 700, 520);
        store(words({0, 0, 0, 0, c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height()}));
        Form1->LoadVisualSettings();
        EXPECT_TRUE(Form1->windowState() & Qt::WindowMaximized) << c.what;
        EXPECT_NE(Form1->size(), c.stored.size()) << c.what;
    }
    // One that fits is used as it was.
    Form1->setWindowState(Qt::WindowNoState);
    // Left 40 plus a width of available - 40 ends exactly at the edge, and the same goes for 45 at
    // the bottom: touching the edge still fits.
    store(words({0, 0, 0, 0, 40, 45, available.width() - 40, available.height() - 45}));
    Form1->LoadVisualSettings();
    EXPECT_FALSE(Form1->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(rect(), QRect(40, 45, available.width() - 40, available.height() - 45));
}

TEST_F(ViewSettingsTest, ShortDataKeepsTheValuesItLacks) {
    placeWindow(10, 20, 700, 520);
    // One width of 50, three empty lists, then only left and top. Width and height are missing, so
    // 700 x 520 stays.
    store(words({1, 50, 0, 0, 0, 40, 45}));
    Form1->LoadVisualSettings();
    EXPECT_EQ(rect(), QRect(40, 45, 700, 520));
}

TEST_F(ViewSettingsTest, DamagedValueIsIgnored) {
    // The first two blocks carry a usable rectangle after the bad count, so applying any of it
    // would move the window to 40,45. The last one needs its explicit size, since the zero byte
    // would end the text.
    const QByteArray damaged[] = {
        words({-3, 0, 0, 0, 40, 45, 660, 500}),   // negative count
        words({1000, 0, 0, 0, 40, 45, 660, 500}), // count beyond the data
        words({2, 50}),                           // widths cut short
        QByteArray("\x01\x00", 2),                // not even one word
    };
    for (const QByteArray& block : damaged) {
        placeWindow(10, 20, 700, 520);
        store(block);
        Form1->LoadVisualSettings();
        EXPECT_EQ(rect(), QRect(10, 20, 700, 520)) << block.toHex().constData();
    }
    // A value of another type reads as missing.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(viewKey, true));
    // Written under the same name, the text takes the place of the last damaged block.
    registry.WriteString(MainViewSettings::Columns.name.toString(), QStringLiteral("0,0,0,0,40,45"));
    Form1->LoadVisualSettings();
    EXPECT_EQ(rect(), QRect(10, 20, 700, 520));
}

TEST_F(ViewSettingsTest, SettingsAreAppliedAtTheFirstActivationOnly) {
    store(words({0, 0, 0, 0, 40, 45, 660, 500}));
    Form1->FormActivate();
    EXPECT_EQ(rect(), QRect(40, 45, 660, 500));
    EXPECT_TRUE(Form1->SettingsRead());
    // The user moves the window; a dialog closes and the window is active
    // again: the stored rectangle does not come back.
    placeWindow(100, 110, 700, 520);
    Form1->FormActivate();
    EXPECT_EQ(rect(), QRect(100, 110, 700, 520));
}

TEST_F(ViewSettingsTest, EveryActivationPutsTheMarginEditsOnTheStockSheets) {
    MagazynWnd->StockSheets.Add(QStringLiteral("s"), 2070, 2800, 1, 0, QString(), true, false);
    // The first activation puts the stored margins into the edits.
    Form1->FormActivate();
    Form1->Amargin_l->setText(QStringLiteral("12"));
    Form1->Amargin_d->setText(QStringLiteral("x"));
    Form1->FormActivate();
    // 12 comes from the edit just changed, 10 from the margins the first activation put there, and
    // the x, which is no number, counts as 0.
    const arkusz& sheet = MagazynWnd->StockSheets.Sheets[0];
    EXPECT_EQ(sheet.MarginL, 12);
    EXPECT_EQ(sheet.MarginP, 10);
    EXPECT_EQ(sheet.MarginD, 0);
    Form1->Amargin_l->setText(QStringLiteral("3"));
    Form1->FormActivate();
    EXPECT_EQ(MagazynWnd->StockSheets.Sheets[0].MarginL, 3);
}

} // namespace
