/*
 * Checks how the window's ConvertLayouts turns the optimiser's finished layouts into sheets with
 * placed parts and offcuts. The fixture prepares one part, one sheet with margins and a demand for
 * a single piece; each test then adds layouts of a chosen stock width and converts them into the
 * result list. Layouts, used stock and demands are shared outside the fixture, so they have to be
 * emptied between tests.
 */
#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Unit15.h"
#include "Unit15Form.h"

#include <gtest/gtest.h>

namespace {

// One result layout: a 100 x 50 piece in the corner of a stock rectangle of
// the given width and height 50; the strip right of it is the offcut.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        part.SetSize(100, 50);
        part.Name = QStringLiteral("Bok");
        sheet.Name = QStringLiteral("Plyta");
        sheet.Width = 2070;
        sheet.Length = 2800;
        sheet.SetMargins(10, 0, 20, 0);
        Demands::Dem item;
        item.w = 100;
        item.h = 50;
        item.part = &part;
        item.count = 1;
        demands.items = {item};
    }
    void TearDown() override {
        // These outlive the test but point at the part and the sheet inside the fixture, which are
        // destroyed with it.
        layouts.clear();
        usedStock.clear();
        demands = Demands();
    }

    // A layout and its stock are pushed together, so that the same index in both lists belongs to
    // one sheet.
    void addLayout(float stockWidth) {
        Stock stock;
        stock.w = stockWidth;
        stock.h = 50;
        stock.sheet = &sheet;
        auto grid = std::make_shared<GridLayout>();
        grid->demand = 0;
        grid->nx = grid->ny = 1;
        layouts.push_back(std::make_shared<CutLayout>(stock, grid, demands));
        usedStock.push_back(stock);
    }

    formatka part;
    arkusz sheet;
    ListaArkuszy source;
    ListaArkuszy result;
};

} // namespace

TEST_F(ConversionTest, OffcutsLoseTheKerfAndVanishWhenNothingIsLeft) {
    // The width left is stock less piece less kerf, cut to whole units: 103.5 - 100 - 4 = -0.5
    // leaves no offcut, and 110.9 - 100 - 1 = 9.9 leaves one of 9.
    struct Case {
        float stockWidth;
        float kerf;
        int offcutWidth; // -1: no offcut
    } cases[] = {{103.5f, 4, -1}, {110.9f, 1, 9}};
    for (const Case& c : cases) {
        TForm15 form;
        source.Kerf = c.kerf;
        form.sourceSheets = &source;
        form.resultSheets = &result;
        // The result list belongs to the fixture and conversion adds to it, so the sheet of the
        // case before must go first.
        result.Sheets.clear();
        layouts.clear();
        usedStock.clear();
        addLayout(c.stockWidth);
        form.ConvertLayouts();
        ASSERT_EQ(result.Count(), 1);
        const arkusz& converted = result.Sheets[0];
        EXPECT_EQ(converted.Used, 1);
        EXPECT_EQ(converted.Quantity, 1);
        EXPECT_EQ(converted.Name, QStringLiteral("Plyta"));
        ASSERT_EQ(converted.PlacedParts->Count(), 1);
        // The piece lies in the corner of the stock, so its place on the sheet is just the
        // margins, 10 across and 20 down.
        EXPECT_EQ(converted.PlacedParts->Parts[0].Corners[0], QPoint(10, 20));
        // The zero-height rest below the piece is dropped in every case.
        if (c.offcutWidth < 0) {
            EXPECT_EQ(converted.Offcuts->Count(), 0) << c.stockWidth;
            continue;
        }
        ASSERT_EQ(converted.Offcuts->Count(), 1);
        const formatka& offcut = converted.Offcuts->Parts[0];
        EXPECT_EQ(offcut.NetWidth, c.offcutWidth);
        // The kerf is taken off the height as well: 50 - 1 = 49.
        EXPECT_EQ(offcut.NetLength, 49);
        // The offcut starts right at the edge of the piece, 10 + 100 = 110; the kerf shortens it
        // but does not move it.
        EXPECT_EQ(offcut.Corners[0], QPoint(110, 20));
    }
}

TEST_F(ConversionTest, SecondConversionAddsOnlyNewLayouts) {
    TForm15 form;
    form.sourceSheets = &source;
    form.resultSheets = &result;
    addLayout(200);
    form.ConvertLayouts();
    // The same form converts again with no new layout, and nothing may be added twice. Once a
    // second layout is there, only that one is appended, with the next index counted from zero.
    form.ConvertLayouts();
    EXPECT_EQ(result.Count(), 1);
    addLayout(200);
    form.ConvertLayouts();
    ASSERT_EQ(result.Count(), 2);
    EXPECT_EQ(result.Sheets[1].Index, 1);
}
