/*
 * Builds the data that report tests print and reads back what was printed. One group of helpers
 * fills Host.Sheets with result sheets and renumbers their parts, another supplies a sheet order
 * and settings for the print, and the last finds the pages on which a text was recorded. The
 * sheets have to be added before the order is taken, because the order is counted from the list at
 * that moment. The decimal separator and MaterialColours are shared state, so they are set before
 * each test and put back after it.
 */
#pragma once

#include "MaterialColours.h"
#include "NumberForms.h"
#include "PreviewFixture.h"
#include "PrintTarget.h"
#include "ReportCanvas.h"
#include "ReportPrintJob.h"

#include <QDateTime>

// Result sheets of three materials and the settings of a report over them.
class ReportTest : public PreviewTest {
protected:
    // The base fixture is set up first and torn down last, so the changes made here lie inside its
    // lifetime.
    void SetUp() override {
        PreviewTest::SetUp();
        NumberForms::SetDecimalSeparator(QStringLiteral(","));
        MaterialColours.clear();
    }
    void TearDown() override {
        NumberForms::SetDecimalSeparator(QString());
        MaterialColours.clear();
        PreviewTest::TearDown();
    }

    // Bands the sides of a placed part with the kinds given; an empty kind
    // leaves the side bare.
    static void Band(formatka& part, const QString& l, const QString& p, const QString& g, const QString& d) {
        // Flag and kind of a side come from the same argument, so a flag is true exactly when its
        // kind is not empty. All four sides are written, so banding a part again leaves nothing of
        // the earlier call.
        part.EdgeL = !l.isEmpty();
        part.EdgeP = !p.isEmpty();
        part.EdgeG = !g.isEmpty();
        part.EdgeD = !d.isEmpty();
        part.EdgeKindL = l;
        part.EdgeKindP = p;
        part.EdgeKindG = g;
        part.EdgeKindD = d;
    }

    // Four result sheets in list order: "Płyta" (2 pieces) and "PŁYTA"
    // (3 pieces) of one kind, "Dąb", and an "Orzech" the user did not accept.
    void MakeThreeMaterials() {
        ListaArkuszy& sheets = *Host.Sheets;
        arkusz& first = AddResult(
            sheets, QStringLiteral("Płyta"), QStringLiteral("Biały"),
            {{QStringLiteral("Bok"), 700, 500, 10, 10}, {QStringLiteral("Wieniec"), 600, 300, 720, 10}},
            {{QStringLiteral("Odpad 1"), 1000, 500, 1400, 10}});
        // With the 3 pieces of the second sheet this makes 5, the count expected where the two
        // spellings are summed as one material.
        first.Quantity = 2;
        first.CutLength = 12341;
        Band(first.PlacedParts->Parts[0], QStringLiteral("PCV"), QString(), QStringLiteral("PCV"), QString());
        Band(first.PlacedParts->Parts[1], QString(), QString(), QString(), QString());
        arkusz& second = AddResult(sheets, QStringLiteral("PŁYTA"), QStringLiteral("Biały"),
                                   {{QStringLiteral("Półka"), 600, 400, 10, 10}});
        second.Quantity = 3;
        second.CutLength = 5000;
        Band(second.PlacedParts->Parts[0], QStringLiteral("PCV"), QString(), QString(), QString());
        arkusz& third = AddResult(sheets, QStringLiteral("Dąb"), QStringLiteral("Dąb"),
                                  {{QStringLiteral("Front"), 800, 300, 10, 10}}, {}, 2070, 2800);
        third.CutLength = 2000;
        Band(third.PlacedParts->Parts[0], QString(), QString(), QStringLiteral("ABS 2"),
             QStringLiteral("ABS 2"));
        arkusz& fourth = AddResult(sheets, QStringLiteral("Orzech"), QStringLiteral("Orzech"),
                                   {{QStringLiteral("Drzwi"), 500, 500, 10, 10}});
        // The sheet stays in the list, so the list holds four sheets while only three count as
        // accepted.
        fourth.Used = 0;
        fourth.CutLength = 1000;
        RenumberPlacedParts(sheets, false);
    }

    // Adds a sheet with count small parts, for long part tables.
    arkusz& AddManyParts(int count) {
        arkusz& sheet = AddResult(*Host.Sheets, QStringLiteral("Duża"), QStringLiteral("MDF"), {});
        sheet.CutLength = 100;
        for (int i = 0; i < count; ++i) {
            const int at =
                sheet.PlacedParts->AddPart(QStringLiteral("Część %1").arg(i + 1), 50, 40, 1, 0, false, false,
                                           false, false, QStringLiteral("MDF"), QString(), 0, 0);
            // Forty parts to a row, with steps of 60 and 50 that leave a gap of 10 around parts of
            // 50 by 40. Part index 41 lies at 10 + 1 * 60 = 70 and 10 + 1 * 50 = 60.
            sheet.PlacedParts->Parts[size_t(at)].LayAt(10 + (i % 40) * 60, 10 + (i / 40) * 50);
        }
        RenumberPlacedParts(*Host.Sheets, false);
        return sheet;
    }

    // Plain list order, unaccepted sheets included: after MakeThreeMaterials on an empty list it
    // is 0, 1, 2, 3.
    std::vector<int> ListOrder() const {
        std::vector<int> order;
        for (int i = 0; i < Host.Sheets->Count(); ++i)
            order.push_back(i);
        return order;
    }

    // Returned by value, so a test can switch on the parts it needs without touching another
    // test's settings.
    static TReportSettings Settings() {
        TReportSettings s;
        s.SheetPages = true;
        s.MaterialsSummary = false;
        s.OptimisationInfo = false;
        s.From = 1;
        s.To = 99;
        s.DescriptionKind = 0;
        s.NumberingOrder = 0;
        s.PartTable = false;
        s.MarginLeft = s.MarginRight = s.MarginUp = s.MarginDown = 10;
        s.DescriptionFont.Name = QStringLiteral("DejaVu Sans");
        s.DescriptionFont.Size = 10;
        s.PartFont.Name = QStringLiteral("DejaVu Sans");
        s.PartFont.Size = 8;
        return s;
    }

    static QString Foot() { return QStringLiteral("Stopka"); }

    // The page of every printed text equal to text.
    static QList<int> PagesOf(const TRecordingPrintTarget& target, const QString& text) {
        // One entry for each matching text in print order, repeats kept: twice on page 1 and once
        // on page 3 gives 1, 1, 3. No match gives an empty list.
        QList<int> pages;
        for (const TPrintRecord& r : target.Records())
            if (r.Op == QStringLiteral("text") && r.Text == text) pages << r.Page;
        return pages;
    }
    static QList<int> PagesStartingWith(const TRecordingPrintTarget& target, const QString& text) {
        // Looser than PagesOf: "Część 1" also finds "Część 10".
        QList<int> pages;
        for (const TPrintRecord& r : target.Records())
            if (r.Op == QStringLiteral("text") && r.Text.startsWith(text)) pages << r.Page;
        return pages;
    }
};
