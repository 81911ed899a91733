/*
 * Checks how the stored value of a spreadsheet cell becomes text, and how a workbook is put
 * together from such texts. A number format, given as a code or as a built-in number, is first
 * sorted into a NumberKind. That kind, the serial number and the epoch then decide the text, while
 * dates stored as ISO texts are converted on their own. The builder test adds a sheet before its
 * first put and takes the finished book last.
 */
#include "WorkbookCells.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Spreadsheet::NumberKind;

TEST(WorkbookCellsTest, NumberFormatsTellDatesAndTimes) {
    struct Case {
        const char* code;
        NumberKind kind;
    };
    // Letters in quotes do not count, so a quoted "mm" leaves a number, and colour or locale
    // brackets are passed over. An m means months unless hours or seconds stand beside it: mmm is
    // a date, mm:ss a time. Hours, minutes or seconds in brackets make a duration, and a code with
    // both a date and a time is a date.
    for (const Case& c : {Case{"General", NumberKind::Number}, Case{"0.00", NumberKind::Number},
                          Case{"#,##0 \"mm\"", NumberKind::Number}, Case{"0.00E+00", NumberKind::Number},
                          Case{"[Red]0;\"d\"0", NumberKind::Number}, Case{"yyyy-mm-dd", NumberKind::Date},
                          Case{"d/m/yy", NumberKind::Date}, Case{"[$-415]mmmm yyyy", NumberKind::Date},
                          Case{"mmm", NumberKind::Date}, Case{"yyyy-mm-dd hh:mm:ss", NumberKind::Date},
                          Case{"hh:mm", NumberKind::Time}, Case{"mm:ss", NumberKind::Time},
                          Case{"[h]:mm", NumberKind::Duration}, Case{"[mm]:ss", NumberKind::Duration},
                          Case{"[ss].00", NumberKind::Duration}, Case{"[Red][h]:mm:ss", NumberKind::Duration},
                          Case{"\"Data:\" 0", NumberKind::Number}})
        EXPECT_EQ(Spreadsheet::numberFormatKind(QString::fromUtf8(c.code)), c.kind) << c.code;
    // A built-in format is a bare number with no code to look into. Neighbours can differ: 45 is a
    // time, 46 a duration.
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(14), NumberKind::Date);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(22), NumberKind::Date);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(20), NumberKind::Time);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(45), NumberKind::Time);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(46), NumberKind::Duration);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(2), NumberKind::Number);
    EXPECT_EQ(Spreadsheet::builtinNumberFormatKind(49), NumberKind::Number);
}

TEST(WorkbookCellsTest, SerialNumbersBecomeDatesOfTheirEpoch) {
    struct Case {
        double serial;
        NumberKind kind;
        bool epoch1904;
        const char* text;
    };
    // The fraction of a serial is the time of day: 0.5208333 x 86400 gives 45000 seconds,
    // 12:30:00. Times round to whole seconds, so 0.999999999 becomes midnight of day 1 and is
    // written without a time. The same day lies 1462 apart in the two epochs, 45366 against 43904.
    for (const Case& c : {
             Case{1, NumberKind::Date, false, "1900-01-01"},
             // The 1900 system counts a 29 February 1900 that never was.
             Case{59, NumberKind::Date, false, "1900-02-28"},
             Case{61, NumberKind::Date, false, "1900-03-01"},
             Case{45366, NumberKind::Date, false, "2024-03-15"},
             Case{45367.520833333336, NumberKind::Date, false, "2024-03-16 12:30:00"},
             Case{0, NumberKind::Date, true, "1904-01-01"},
             Case{43904, NumberKind::Date, true, "2024-03-15"},
             Case{0.5, NumberKind::Time, false, "12:00:00"},
             Case{45366.25, NumberKind::Time, false, "2024-03-15 06:00:00"},
             Case{0.999999999, NumberKind::Time, false, "1900-01-01"},
             Case{45366, NumberKind::Number, false, "45366"},
             // Out of the calendar: the number as it is.
             Case{-1, NumberKind::Date, false, "-1"},
             Case{3e6, NumberKind::Date, false, "3000000"},
             Case{0.5, NumberKind::Date, false, "0.5"},
             // Durations count their hours on past a day, in either epoch.
             Case{12.3, NumberKind::Duration, false, "295:12:00"},
             Case{12.3, NumberKind::Duration, true, "295:12:00"},
             Case{0.000694, NumberKind::Duration, false, "00:01:00"},
             Case{-0.5, NumberKind::Duration, false, "-12:00:00"},
             Case{3e6, NumberKind::Duration, false, "3000000"},
         })
        EXPECT_EQ(Spreadsheet::serialText(c.serial, c.kind, c.epoch1904, u'.'), QString::fromUtf8(c.text))
            << c.serial;
}

TEST(WorkbookCellsTest, IsoDatesAsTheReadersWriteThem) {
    EXPECT_EQ(Spreadsheet::isoDateText(u"2024-03-15"_s), u"2024-03-15"_s);
    // Midnight is left out and a fraction of a second is cut off. A day missing from the calendar,
    // or another order of the parts, gives an empty text.
    EXPECT_EQ(Spreadsheet::isoDateText(u"2024-03-15T00:00:00"_s), u"2024-03-15"_s);
    EXPECT_EQ(Spreadsheet::isoDateText(u"2024-03-16T12:30:05.250"_s), u"2024-03-16 12:30:05"_s);
    EXPECT_EQ(Spreadsheet::isoDateText(u"2024-02-30"_s), QString());
    EXPECT_EQ(Spreadsheet::isoDateText(u"15.03.2024"_s), QString());
}

TEST(WorkbookCellsTest, CellsOutsideTheExtentAreDroppedAndOnlyNewCellsCount) {
    Spreadsheet::WorkbookBuilder builder;
    builder.addSheet(u"A"_s);
    // The row comes first in put, but the column comes first in cellText. A cell beyond the extent
    // still returns true and takes no room.
    EXPECT_TRUE(builder.put(Spreadsheet::kMaxRows, 0, u"poza"_s));
    EXPECT_TRUE(builder.put(0, Spreadsheet::kMaxColumns, u"poza"_s));
    EXPECT_TRUE(builder.put(2, 1, u"x"_s));
    EXPECT_TRUE(builder.put(2, 1, u"y"_s));
    EXPECT_TRUE(builder.put(1, 5, u"z"_s));
    EXPECT_TRUE(builder.put(1, 5, QString()));
    // One cell is left to count: y replaced x in the same place, and the empty text gave back the
    // room z had taken.
    EXPECT_EQ(builder.room(), Spreadsheet::kMaxCells - 1);
    EXPECT_TRUE(builder.put(2, 1, u"nadpisana"_s));
    EXPECT_EQ(builder.room(), Spreadsheet::kMaxCells - 1);
    const Spreadsheet::Workbook book = builder.take();
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].cellText(1, 2), u"nadpisana"_s);
    EXPECT_EQ(book.sheets[0].cellText(5, 1), QString());
}
