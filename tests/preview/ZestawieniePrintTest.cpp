/*
 * Checks TForm14, the window that shows an HTML list, saves it and prints it. Tests hand it a
 * document through LoadHtml and then press its buttons or call PrintDocument. Saving is checked by
 * the bytes in the scratch folder, printing by the records of a TRecordingPrintTarget. The save
 * dialog and the preview are replaced through static hooks, which apply to all windows of the
 * class and must therefore be taken out again after use.
 */
#include "HtmlListDocument.h"
#include "Messages.h"
#include "PrintTarget.h"
#include "TestEnvironment.h"
#include "Zestawienie_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

namespace {

// Returns the raw bytes, without translating line ends, so that CR LF can be checked. A file that
// cannot be opened gives "<missing>", which keeps it apart from an empty file.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// LoadHtml takes its document as a unique_ptr, so each call needs a list of its own; the caller's
// lines stay untouched.
std::unique_ptr<QStringList> document(const QStringList& lines) {
    return std::make_unique<QStringList>(lines);
}

// A list of the given number of rows in the frame's markup.
QStringList listOf(int rows) {
    QStringList doc;
    HtmlList::WriteHead(doc, HtmlList::TStyle::Points8);
    HtmlList::OpenTable(doc);
    HtmlList::OpenHeaderRow(doc);
    HtmlList::WriteCell(doc, QStringLiteral("Lp."));
    HtmlList::WriteCell(doc, QStringLiteral("Nazwa"));
    HtmlList::CloseRow(doc);
    for (int row = 1; row <= rows; ++row) {
        HtmlList::OpenDataRow(doc);
        HtmlList::WriteCell(doc, QString::number(row));
        // The row's number is part of its text, so that the print test can look for single rows on
        // the pages.
        HtmlList::WriteCell(doc, QStringLiteral("Formatka %1").arg(row));
        HtmlList::CloseRow(doc);
    }
    HtmlList::WriteTotalsRow(doc, QStringLiteral("Razem: %1").arg(rows));
    HtmlList::CloseTable(doc);
    HtmlList::WriteEnd(doc);
    return doc;
}

// Replaces the save dialog with one that answers savePath. The path is read at the moment of the
// click, so a test may set it after creating its window.
class ListWindowTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        TForm14::SetSaveDialog([this](QWidget*) { return savePath; });
        Messages::clearShown();
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        TForm14::SetSaveDialog({});
        TestEnvironment::TearDown();
    }

    QString savePath;
};

// The file must hold the lines as given, markup and entities included, and not text rebuilt by the
// browser widget. The letters are written in Windows-1250, for example "ł" as B3, "ś" as 9C and
// "ć" as E6, and each line, even the empty one and the last, ends in CR LF.
TEST_F(ListWindowTest, SaveWritesTheLinesGivenAsTheyWereUnderAnHtmName) {
    TForm14 window;
    const QStringList lines = {QStringLiteral("<P>"), QStringLiteral("Długość &lt;b&gt; <TD colspan=\"10\">"),
                               QString(), QStringLiteral("</P>")};
    window.LoadHtml(document(lines));
    savePath = scratch(QStringLiteral("lista.txt"));
    window.SpeedButton2->click();
    EXPECT_FALSE(QFile::exists(savePath));
    EXPECT_EQ(fileBytes(scratch(QStringLiteral("lista.htm"))),
              QByteArray("<P>\r\nD\xb3ugo\x9c\xe6 &lt;b&gt; <TD colspan=\"10\">\r\n\r\n</P>\r\n"));
    EXPECT_TRUE(Messages::shown().empty());
}

// Only the last extension is replaced, so "lista.arkuszy.html" keeps its middle part. A dot in a
// folder name does not count, and a dot at the end of the name is not doubled.
TEST_F(ListWindowTest, TheSavedNameAlwaysEndsInHtm) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/p/lista.txt", "/p/lista.htm"}, {"/p/lista", "/p/lista.htm"},
        {"/p/lista.htm", "/p/lista.htm"}, {"/p/lista.arkuszy.html", "/p/lista.arkuszy.htm"},
        {"/p.d/lista", "/p.d/lista.htm"}, {"/p/lista.", "/p/lista.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm14::HtmPath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written)) << c.chosen;
}

TEST_F(ListWindowTest, SavingBeforeAnyDocumentOrAfterANullOneWritesAnEmptyFile) {
    TForm14 window;
    savePath = scratch(QStringLiteral("pusta.htm"));
    window.SpeedButton2->click();
    // An empty result means that the file was created with nothing in it; had it not been written,
    // fileBytes would return "<missing>".
    EXPECT_EQ(fileBytes(savePath), QByteArray());

    // A document is loaded first, so that the null one has something to clear.
    window.LoadHtml(document({QStringLiteral("<P>")}));
    window.LoadHtml(nullptr);
    EXPECT_TRUE(window.KeptDocument().isEmpty());
    window.SpeedButton2->click();
    EXPECT_EQ(fileBytes(savePath), QByteArray());
}

TEST_F(ListWindowTest, AFailedSaveIsReportedAndTheWindowStays) {
    TForm14 window;
    window.LoadHtml(document({QStringLiteral("<P>nowa</P>")}));
    // A folder that does not exist, and a name taken by a folder.
    QDir().mkpath(scratch(QStringLiteral("zajete.htm")));
    // The second name turns into "zajete.htm" only when the extension is changed, and so meets the
    // folder created above.
    for (const char* name : {"brak/lista.htm", "zajete.txt"}) {
        Messages::clearShown();
        savePath = scratch(QString::fromUtf8(name));
        window.SpeedButton2->click();
        ASSERT_EQ(Messages::shown().size(), 1u) << name;
        // The message has to name the path that was really tried, with the .htm extension, and not
        // the one chosen in the dialog.
        EXPECT_TRUE(Messages::shown().front().text.contains(TForm14::HtmPath(savePath))) << name;
        EXPECT_EQ(Messages::shown().front().icon, Messages::Icon::Error) << name;
    }
    // The folder must still be a folder, and the loaded document must still be there for another
    // attempt.
    EXPECT_TRUE(QFileInfo(scratch(QStringLiteral("zajete.htm"))).isDir());
    EXPECT_EQ(window.KeptDocument(), QStringList({QStringLiteral("<P>nowa</P>")}));
}

// Escape turns "<b>Bok" into "&lt;b&gt;Bok": the browser shows the original characters, while the
// kept document holds the escaped ones.
TEST_F(ListWindowTest, LoadingAgainReplacesTheShownDocumentAndProjectTextsShowLiterally) {
    TForm14 window;
    window.LoadHtml(document({QStringLiteral("<P>pierwsza</P>")}));
    window.LoadHtml(document(
        {QStringLiteral("<P>") + HtmlList::Escape(QStringLiteral("<b>Bok")) + QStringLiteral("</P>")}));
    EXPECT_EQ(window.wb1->toPlainText(), QStringLiteral("<b>Bok"));
    EXPECT_EQ(window.KeptDocument(), QStringList({QStringLiteral("<P>&lt;b&gt;Bok</P>")}));
}

TEST_F(ListWindowTest, ThePreviewButtonPreviewsTheLoadedDocumentOnly) {
    TForm14 window;
    TForm14* previewed = nullptr;
    // The runner only notes which window it was called for, so no preview opens. The first click,
    // without a document, must not reach it.
    TForm14::SetPreviewRunner([&previewed](TForm14& shown) { previewed = &shown; });
    window.SpeedButton1->click();
    EXPECT_EQ(previewed, nullptr);
    window.LoadHtml(document(listOf(1)));
    window.SpeedButton1->click();
    // Removed before the checks, as the runner refers to a local variable of this test.
    TForm14::SetPreviewRunner({});
    EXPECT_EQ(previewed, &window);
    EXPECT_EQ(window.SpeedButton1->toolTip(), QStringLiteral("Drukuj"));
    EXPECT_EQ(window.Button1->text(), QStringLiteral("Zamknij"));
}

// A list of 150 rows that has to run over several pages. PrintDocument returns the number of
// pages, which must agree with what the target recorded.
TEST_F(ListWindowTest, PrintingPaginatesWithTheFooterOnEveryPage) {
    TForm14 window;
    window.setWindowTitle(QStringLiteral("Lista formatek"));
    window.LoadHtml(document(listOf(150)));
    TRecordingPrintTarget target(QSizeF(210, 297), 10, 150);
    const int pages = window.PrintDocument(target);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(target.PageCount(), pages);

    for (int page = 0; page < pages; ++page) {
        QStringList texts;
        for (const TPrintRecord& record : target.Records())
            if (record.Page == page && record.Op == QStringLiteral("text")) texts << record.Text;
        // The records count pages from 0, the printed footer from 1. The total has to be on the
        // first page too, so the footer depends on the number of pages being known.
        EXPECT_TRUE(texts.contains(QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages))) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Lista formatek"))) << page;
    }
    // Every row is printed once, on some page.
    QString printed;
    // Each text ends in a line break here, so that a search for "Formatka 1" does not also find
    // "Formatka 15" or "Formatka 150".
    for (const TPrintRecord& record : target.Records())
        if (record.Op == QStringLiteral("text")) printed += record.Text.trimmed() + u'\n';
    for (int row : {1, 75, 150})
        EXPECT_EQ(printed.count(QStringLiteral("Formatka %1\n").arg(row)), 1) << row;
}

// The lower limit: one page still gets its footer, with 1 as both the page and the total.
TEST_F(ListWindowTest, AShortListIsOnePageWithItsFooter) {
    TForm14 window;
    window.setWindowTitle(QStringLiteral("Lista arkuszy"));
    window.LoadHtml(document(listOf(3)));
    TRecordingPrintTarget target(QSizeF(210, 297), 10, 150);
    EXPECT_EQ(window.PrintDocument(target), 1);
    bool footer = false;
    for (const TPrintRecord& record : target.Records())
        footer = footer || record.Text == QStringLiteral("Strona 1 z 1");
    EXPECT_TRUE(footer);
}

} // namespace

// The list window is designed taller than a laptop screen of 768 pixels; it
// opens inside the screen, its title bar and buttons reachable.
TEST_F(ListWindowTest, OpensInsideTheAvailableScreenArea) {
    TForm14 window;
    window.show();
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.geometry())) << window.geometry().height();
}
