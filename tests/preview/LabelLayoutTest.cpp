// A page of labels as a workshop prints it, at the resolutions of common
// printers and of the PDF route: every label looks alike, no two of its
// texts overlap, nothing leaves its cell, and the bars stay clear.

#include "Barcode.h"
#include "PreviewFixture.h"
#include "PrintTarget.h"
#include "ReportPrinter.h"
#include "RunProgram.h"
#include "Wydruketykietek_form.h"

#include "QStringPrinting.h"

#include <QComboBox>
#include <QDir>
#include <QLineF>
#include <QPushButton>
#include <QStandardPaths>

#include <map>

namespace {

// A report printer that hands the print run one given target.
class TFixedPrinter : public TReportPrinter {
public:
    explicit TFixedPrinter(TPrintTarget& target) : target_(target) {}
    TPrintTarget& Target() override { return target_; }
    bool Choose(QWidget*, const QString&) override { return true; }
    void Prepare(const QString&) override {}

private:
    TPrintTarget& target_;
};

// What one label was drawn with, in device pixels of the paper.
struct TLabelShapes {
    QRectF Cell;
    QRectF Inner;
    QList<std::pair<QString, QRectF>> Texts;
    QList<QRectF> Bars;
    QList<qreal> FontPoints;
};

class LabelLayoutTest : public PreviewTest {
protected:
    void TearDown() override {
        TReportPrinter::SetFactory(nullptr);
        PreviewTest::TearDown();
    }

    // One accepted sheet with twelve parts numbered 1 to 12, as a sheet of a
    // kitchen comes out of a cutting run: long and short names, banded edges
    // with and without kinds, grain, and the order's texts.
    void MakeRun() {
        const struct {
            const char* name;
            int32_t width, length, grain;
            const char* edges;
        } parts[] = {
            {"Bok lewy szafki dolnej", 720, 560, 2, "PCV 2 mm|PCV 2 mm|ABS 0,8|"},
            {"Bok prawy szafki dolnej", 720, 560, 2, "PCV 2 mm|PCV 2 mm|ABS 0,8|"},
            {"Wieniec", 564, 510, 1, "|PCV 2 mm||"},
            {"Półka", 562, 480, 0, "|ABS 0,8||"},
            {"Front szuflady górnej z uchwytem krawędziowym", 596, 140, 1,
             "ABS 2 mm|ABS 2 mm|ABS 2 mm|ABS 2 mm"},
            {"Front", 596, 716, 2, "ABS 2 mm|ABS 2 mm|ABS 2 mm|ABS 2 mm"},
            {"Blenda", 2070, 100, 1, "|||"},
            {"Cokół", 1800, 100, 1, "PCV|||"},
            {"Plecy", 716, 596, 0, "|||"},
            {"Drzwiczki szafki wiszącej nad zlewem", 396, 716, 2, "ABS 2 mm|ABS 2 mm|ABS 2 mm|ABS 2 mm"},
            {"Przegroda", 505, 1970, 2, "PCV 2 mm|||"},
            {"Dno", 1164, 560, 1, "|PCV 2 mm||"},
        };
        arkusz& sheet = AddResult(*Host.Sheets, QStringLiteral("Dąb sonoma 18"), QStringLiteral("Dąb"), {});
        int32_t number = 1;
        for (const auto& p : parts) {
            const QStringList kinds = QString::fromUtf8(p.edges).split(u'|');
            const int at =
                sheet.PlacedParts->AddPart(QString::fromUtf8(p.name), p.width, p.length, 1, p.grain,
                                           !kinds[0].isEmpty(), !kinds[1].isEmpty(), !kinds[2].isEmpty(),
                                           true, QStringLiteral("Dąb"), QString::fromUtf8(p.edges), 0, 0);
            formatka& part = sheet.PlacedParts->Parts[size_t(at)];
            part.PartNumber = number++;
            part.Customer1 = QStringLiteral("Kowalski");
            part.Customer2 = QStringLiteral("Jan");
            part.Designer = QStringLiteral("Nowak");
            part.DesignerNote = QStringLiteral("kuchnia");
            part.OrderNumber = QStringLiteral("Z/2026/117");
        }
        preview = MakePreview();
        ASSERT_EQ(ShowOptimisationResult(Host), 1);
    }

    // Prints the labels of the run with the label window through printer,
    // with the barcode symbology named (none when empty) and the face.
    void Print(const TReportPrinter::Factory& printer, const QString& symbology,
               const QString& face = QStringLiteral("Arial")) {
        TReportPrinter::SetFactory(printer);
        TFormWydrukEtykietek form(preview);
        form.show();
        form.FontDialogOne.Font.Name = face;
        form.BarcodeCombo->setCurrentIndex(symbology.isEmpty() ? -1 : form.BarcodeCombo->findText(symbology));
        form.ButtonPrintTheStuff->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    void PrintOn(TPrintTarget& target, const QString& symbology, const QString& face) {
        Print([&target] { return std::make_unique<TFixedPrinter>(target); }, symbology, face);
    }

    // The labels of a recorded page: each cell (the grey frame) with the
    // texts drawn in it (their white cells), its inner frame and its bars.
    static QList<TLabelShapes> Labels(const TRecordingPrintTarget& target) {
        QList<TLabelShapes> labels;
        QRectF lastCell;
        for (const TPrintRecord& r : target.Records()) {
            if (r.Op == QStringLiteral("rect") && r.Pen == QColor(192, 192, 192) && !r.Brush.isValid()) {
                labels.append(TLabelShapes());
                labels.last().Cell = r.Bounds();
            } else if (labels.isEmpty()) {
                continue;
            } else if (r.Op == QStringLiteral("rect") && r.Pen == QColor(Qt::black) && !r.Brush.isValid()) {
                labels.last().Inner = r.Bounds();
            } else if (r.Op == QStringLiteral("rect") && r.Brush == QColor(Qt::white)) {
                lastCell = r.Bounds();
            } else if (r.Op == QStringLiteral("text")) {
                labels.last().Texts.append({r.Text, lastCell});
                labels.last().FontPoints.append(r.FontPoints);
            } else if (r.Op == QStringLiteral("rect") && r.Brush == QColor(Qt::black)) {
                labels.last().Bars.append(r.Bounds());
            }
        }
        return labels;
    }

    // What is wrong with the labels: texts over each other, outside the
    // cell, or over the bars.
    static QStringList Faults(const QList<TLabelShapes>& labels) {
        QStringList faults;
        for (const TLabelShapes& label : labels) {
            const auto& texts = label.Texts;
            for (qsizetype i = 0; i < texts.size(); ++i) {
                if (!label.Cell.contains(texts[i].second))
                    faults << texts[i].first + QStringLiteral(" leaves");
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    if (texts[i].second.intersects(texts[j].second))
                        faults << texts[i].first + QStringLiteral(" / ") + texts[j].first;
                for (const QRectF& bar : label.Bars)
                    if (bar.intersects(texts[i].second)) {
                        faults << texts[i].first + QStringLiteral(" / bars");
                        break;
                    }
            }
            for (const QRectF& bar : label.Bars)
                if (!label.Inner.contains(bar)) {
                    faults << QStringLiteral("bars leave the frame");
                    break;
                }
        }
        return faults;
    }

    TForm4* preview = nullptr;
};

// The places of a label's texts and of its barcode in millimetres on the
// paper. The bars are whole device pixels wide, so a barcode is only as wide
// as that allows, centred on its place.
QList<QPointF> centresInMillimetres(const TLabelShapes& label, int dotsPerInch) {
    QList<QPointF> centres;
    for (const auto& text : label.Texts)
        centres << text.second.center() * 25.4 / dotsPerInch;
    QRectF barcode;
    for (const QRectF& bar : label.Bars)
        barcode = barcode.isNull() ? bar : barcode.united(bar);
    if (!barcode.isNull()) centres << barcode.center() * 25.4 / dotsPerInch;
    return centres;
}

TEST_F(LabelLayoutTest, TheTextsOfALabelNeverMeetAndLookAlikeAtEveryResolution) {
    MakeRun();
    for (const QString& face : {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")})
        for (const QString& symbology : {QString(), QStringLiteral("Code128")}) {
            SCOPED_TRACE((face + u' ' + symbology).toStdString());
            std::map<int, QList<TLabelShapes>> pages;
            for (const int dpi : {300, 600, 1200}) {
                TRecordingPrintTarget target(QSizeF(210, 297), 5, dpi);
                PrintOn(target, symbology, face);
                pages[dpi] = Labels(target);
                ASSERT_EQ(pages[dpi].size(), 12) << dpi;
                EXPECT_EQ(Faults(pages[dpi]), QStringList()) << dpi;
                for (const TLabelShapes& label : pages[dpi])
                    EXPECT_NE(label.Bars.isEmpty(), !symbology.isEmpty()) << dpi;
            }
            // The same sizes in points, everything in the same place on the
            // paper.
            for (qsizetype i = 0; i < 12; ++i)
                for (const int dpi : {300, 1200}) {
                    const TLabelShapes& label = pages[dpi][i];
                    const TLabelShapes& designed = pages[600][i];
                    EXPECT_EQ(label.FontPoints, designed.FontPoints) << dpi << " label " << i;
                    const QList<QPointF> at = centresInMillimetres(label, dpi);
                    const QList<QPointF> designedAt = centresInMillimetres(designed, 600);
                    ASSERT_EQ(at.size(), designedAt.size()) << dpi << " label " << i;
                    for (qsizetype j = 0; j < at.size(); ++j)
                        EXPECT_LT(QLineF(at[j], designedAt[j]).length(), 0.5) << dpi << " label " << i;
                }
        }
}

// The EAN-13 a part number becomes: twelve digits and the check digit.
QString ean13(int number) {
    const QString digits = QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0'));
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return digits + QString::number((10 - sum % 10) % 10);
}

TEST_F(LabelLayoutTest, LabelsPrintedToPdfReadBackAsTheirPartNumbers) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty()) GTEST_SKIP() << "pdftoppm or zbarimg is not installed";
    MakeRun();
    const struct {
        const char* symbology;
        const char* kind;
    } cases[] = {{"Code128", "CODE-128"}, {"Code39", "CODE-39"}, {"EAN13", "EAN-13"}};
    for (const auto& c : cases) {
        const QString symbology = QString::fromLatin1(c.symbology);
        // The file a user names when no printer is installed.
        const QString pdf = scratch(symbology + QStringLiteral(".pdf"));
        Print([pdf] { return std::make_unique<TQPrinterReportPrinter>(pdf); }, symbology);
        const QString picture = scratch(symbology);
        RunProgram(pdftoppm,
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, picture});
        const QStringList pages =
            QDir(scratch(QString())).entryList({symbology + QStringLiteral("-*.png")}, QDir::Files);
        ASSERT_EQ(pages, QStringList({symbology + QStringLiteral("-1.png")}));
        QStringList read = RunProgram(zbarimg, {QStringLiteral("-q"), scratch(pages.first())})
                               .split(u'\n', Qt::SkipEmptyParts);
        QStringList expected;
        for (int number = 1; number <= 12; ++number)
            expected << QString::fromLatin1(c.kind) + u':' +
                            (symbology == u"EAN13" ? ean13(number) : QString::number(number));
        read.sort();
        expected.sort();
        EXPECT_EQ(read, expected) << c.symbology;
    }
}

} // namespace
