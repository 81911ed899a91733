/*
 * Feeds cutter files, held as text, to the reader and checks three outcomes: the refusal message,
 * the fields of the plan it fills, and the two saw programs made from that plan. Files go in
 * through read(), which returns a plan or lets TCutterFileError through. A fresh plan has no tree
 * yet, so Build() runs before CutterPrograms() walks it and returns the Scm and Altendorf texts.
 * The last test drives the same path with random files, and one test on its own checks how program
 * text becomes file bytes.
 */
#include "Cutterimporter.h"
#include "SawProgramText.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// The sheet of the programs' worked examples: 2800 x 2070, trims of 10,
// kerf 4; a strip 1000 wide cut into two pieces of 600, one of 400 and
// waste.
const std::string StripPlan = "SHEET;2800;2070;10;10;10;10;4;\n"
                              "CUT;1010;10;1010;2060;0;1;\n"
                              "CUT;10;610;1010;610;0;2;\n"
                              "CUT;10;1214;1010;1214;0;2;\n"
                              "CUT;10;1618;1010;1618;0;2;\n"
                              "USEFUL;10;10;1000;600;\n"
                              "USEFUL;10;614;1000;600;\n"
                              "USEFUL;10;1218;1000;400;\n";

// The stream lives only for this call. A refusal is not caught here, so callers that expect one
// have to catch TCutterFileError themselves.
TCutManagerPtr read(const std::string& text) {
    std::istringstream in(text);
    return ReadCutterFile(in);
}

// Folds both outcomes into one string, so that accepted and refused files can stand in the same
// table. Only the reading is tried, not Build(), and an exception of another type passes through
// and fails the test.
std::string errorOf(const std::string& text) {
    try {
        read(text);
    } catch (const TCutterFileError& error) {
        return error.what();
    }
    return "(accepted)";
}

} // namespace

TEST(CutterImport, RefusedFiles) {
    const std::string sheet = "SHEET;2800;2070;10;10;10;10;4;\n";
    // The fields before the filler take 22 characters, so the line has 22 + 106 = 128, one more
    // than the 127 that the message is expected to quote.
    const std::string longLine = "USEFUL;10;10;1000;600;" + std::string(106, 'x');
    struct Case {
        std::string file;
        std::string message;
    };
    // Messages are compared whole, so the quoted line counts to its last character. The byte 1A
    // ends the file: after a complete board the rest is ignored and the file is accepted, but
    // straight after the sheet line it leaves no board and the file is refused. Text written after
    // \x1A in a literal must not begin with a hex digit, since the escape would swallow it.
    const Case cases[] = {
        // A line that is needed and not there reads as an empty line, with
        // or without a line feed after the last one.
        {"", "Invalid line: "},
        {"SHEETS;2800;2070;10;10;10;10;4;\n", "Sheet line expected"},
        {"sheet;2800;2070;10;10;10;10;4;\n", "Sheet line expected"},
        {"CUT;1;2;3;4;5;6;\n", "Sheet line expected"},
        {"SHEET;2800;2070;10;10;10;10;4;x\n",
         "Unexpected data at the end of line: SHEET;2800;2070;10;10;10;10;4;x"},
        {"SHEET;2800;2070;10;10;10;10\n", "Invalid line: SHEET;2800;2070;10;10;10;10"},
        {sheet, "Invalid line: "},
        {"SHEET;2800;2070;10;10;10;10;4;", "Invalid line: "},
        {sheet + "CUT;1010;10;1010;2060;0;1;\n", "Invalid line: "},
        {sheet + "CUT;1010;10;1010;2060;0;1;", "Invalid line: "},
        {sheet + "CUT;1;2;3;4;5;6;7;\n", "Unexpected data at the end of line: CUT;1;2;3;4;5;6;7;"},
        {sheet + "BOARD;1;2;3;4;\n", "Invalid board type: BOARD"},
        {sheet + "useful;1;2;3;4;\n", "Invalid board type: useful"},
        {sheet + "USEFUL;10;10;1000;\n", "Invalid line: USEFUL;10;10;1000;"},
        {sheet + "USEFUL;10;10;1000;600;\n\n", "Invalid line: "},
        {sheet + "USEFUL;10;;1000;600;\n", "Invalid line: USEFUL;10;;1000;600;"},
        {sheet + "USEFUL;10;-;1000;600;\n", "Invalid line: USEFUL;10;-;1000;600;"},
        {sheet + "USEFUL;10;x5;1000;600;\n", "Invalid line: USEFUL;10;x5;1000;600;"},
        {sheet + "USEFUL;10;99999999999;1000;600;\n", "Invalid line: USEFUL;10;99999999999;1000;600;"},
        {sheet + longLine + "\n", "Invalid line: " + longLine.substr(0, 127)},
        {sheet + "WASTE;1;2;3;4;\x1AUSEFUL;1;2;3;4;\n", "(accepted)"},
        {sheet + "\x1AUSEFUL;1;2;3;4;\n", "Invalid line: "},
    };
    for (const Case& c : cases) {
        // Many rows expect the same message, so a failure has to show the file text to tell which
        // row it came from.
        SCOPED_TRACE(c.file);
        EXPECT_EQ(errorOf(c.file), c.message);
    }
}

TEST(CutterImport, FieldsAndLineEnds) {
    // Carriage returns before line feeds, signs and blanks before numbers,
    // text after the digits, anything after a board's fourth field, and a
    // last line without a line feed.
    const TCutManagerPtr plan = read("SHEET; 2800;+2070;10;12.5;10;10;4;\r\n"
                                     "CUT;1010;10;1010;2060;0;-1;\r\n"
                                     "USEFUL;10;10;1000;2050;Bok;ABS;\r\n"
                                     "WASTE;1014;10;1776;2050;");
    // The third to sixth numbers of the sheet line are trims. Reading 12.5 stops at the point and
    // gives 12, so the usable width is 2800 - 10 - 12 = 2778 and the usable height 2070 - 10 - 10
    // = 2050.
    EXPECT_EQ(plan->TrimLeft, 10);
    EXPECT_EQ(plan->TrimRight, 12);
    EXPECT_EQ(plan->UsableWidth, 2778);
    EXPECT_EQ(plan->UsableHeight, 2050);
    EXPECT_EQ(plan->Kerf, 4);
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the end of
    // the list.
    ASSERT_EQ(plan->CutInputs.size(), 1u);
    // Positions in the file count from the sheet's corner, those in the plan from the corner
    // inside the trims: 1010 - 10 = 1000 across and 2060 - 10 = 2050 down. Sizes are not shifted.
    EXPECT_EQ(plan->CutInputs[0].X1, 1000);
    EXPECT_EQ(plan->CutInputs[0].Y2, 2050);
    EXPECT_EQ(plan->CutInputs[0].Kind, -1);
    ASSERT_EQ(plan->BoardInputs.size(), 2u);
    EXPECT_EQ(plan->BoardInputs[0].Kind, BoardKindUseful);
    // The fifth field, Bok, is skipped and not taken as the name, which is why programs made from
    // such files have empty names.
    EXPECT_EQ(plan->BoardInputs[0].Name, "");
    EXPECT_EQ(plan->BoardInputs[0].Height, 2050);
    EXPECT_EQ(plan->BoardInputs[1].Kind, BoardKindWaste);
    EXPECT_EQ(plan->BoardInputs[1].X, 1004);
    // Reading only fills the input lists; the tree is still to be made by Build().
    EXPECT_EQ(plan->Root, nullptr);
}

TEST(CutterImport, PlanBecomesBothPrograms) {
    const TCutManagerPtr plan = read(StripPlan);
    // Without this step Root would still be null, and the SCM writer gives an empty text for a
    // null root.
    plan->Build();
    const TCutterPrograms programs = CutterPrograms(*plan);

    EXPECT_EQ(programs.Scm, "[Intestazione]\n"
                            "Descrizione=\n"
                            "Lunghezza=2800\n"
                            "Larghezza=2070\n"
                            "Spessore=18.000000\n"
                            "AltPacco=18.000000\n"
                            "[Righe]\n"
                            "NumeroRighe=8\n"
                            "1=P,1000,1\n"
                            "2=RY,10,1\n"
                            "3=Y,600,2\n"
                            "4=RX,10,1\n"
                            "5=X*\n"
                            "6=Y,400,1\n"
                            "7=RX,10,1\n"
                            "8=X*\n"
                            "[Dati]\n"
                            "NumeroDati=2\n"
                            "1=,,2,,,,1000,600,18,,,2,,F,F,F,F\n"
                            "2=,,1,,,,1000,400,18,,,1,,F,F,F,F\n"
                            "[Riferimenti]\n"
                            "1=\n"
                            "2=\n"
                            "3=(1)\n"
                            "4=\n"
                            "5=\n"
                            "6=(2)\n");

    // Positions across are mirrored: the strip from 10 to 1010 starts at 2800 - 1010 = 1790. A
    // trim cut takes 10 - 4 = 6, the kerf being the rest of the trim. The second length in an ACUT
    // record is what remains after the cut plus 100: two pieces of 600 leave 2060 - 2 * 604 = 852,
    // written as 952. Those two pieces share one ACUT record but have a LINE record apiece.
    const std::string altendorfRecords = "ACUT (0;1;1x 2800 * 6;trim_t;* 2800;2800 * 2070 * "
                                         "19;1;2800;6;1;1x;P;6;S;A;H;49;U;A;L;2160;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (0;2;1x 2800 * 2060;;* 2800;2800 * 2060 * "
                                         "19;0;2800;2060;1;1x;L;2060;S;A;H;49;U;A;P;96;U;G;S;0;U;A;M;19;U;"
                                         "A)\n"
                                         "ACUT (1;3;1x 6 * 2060;trim_l;* 2060;2800 * 2060 * "
                                         "19;1;6;2060;1;1x;P;6;S;A;H;49;U;A;L;2890;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (1;4;1x 1000 * 2060;;* 2060;2790 * 2060 * "
                                         "19;0;1000;2060;1;1x;L;1000;S;A;H;49;U;A;P;1886;U;G;S;0;U;A;M;19;"
                                         "U;A)\n"
                                         "ACUT (2;5;2x 1000 * 600;;* 1000;1000 * 2060 * "
                                         "19;1;1000;600;2;2x;P;600;S;A;H;49;U;A;L;952;U;G;S;0;U;A;M;19;U;A)\n"
                                         "ACUT (2;6;1x 1000 * 400;;* 1000;1000 * 852 * "
                                         "19;1;1000;400;1;1x;L;400;S;A;H;49;U;A;P;548;U;G;S;0;U;A;M;19;U;A)\n"
                                         "\n"
                                         "BLOCK (0;0;0;2800;2070;\"2800\";;;\"2070\";1;4)\n"
                                         "BLOCK (1;0;10;2800;2070;\"2800\";;;\"2060\";1;4)\n"
                                         "BLOCK (2;1790;10;2790;2070;\"1000\";;;\"2060\";1;4)\n"
                                         "\n"
                                         "LINE (0;1;0;6;2800;6;1;1;1;1;1;1)\n"
                                         "LINE (0;2;0;2070;2800;2070;1;1;1;1;1;1)\n"
                                         "LINE (1;3;2794;10;2794;2070;1;1;1;1;1;1)\n"
                                         "LINE (1;4;1790;10;1790;2070;1;1;1;1;1;1)\n"
                                         "LINE (2;5;1790;610;2790;610;1;1;1;1;1;1)\n"
                                         "LINE (2;5;1790;1214;2790;1214;1;1;1;1;1;1)\n"
                                         "LINE (2;6;1790;1618;2790;1618;1;1;1;1;1;1)\n";
    // The sizes are unsigned, so with a shorter text the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GT(programs.Altendorf.size(), altendorfRecords.size());
    EXPECT_EQ(programs.Altendorf.substr(programs.Altendorf.size() - altendorfRecords.size()),
              altendorfRecords);
    // Searching backwards from position 0 can match only at the very start. The text between this
    // head and the records above is not compared, and the marks %0, %2 and %3 are expected to be
    // still unfilled.
    EXPECT_EQ(programs.Altendorf.rfind("VER (%0)\nID (\"%2\";%3)\nCANVAS (15;35;540;420)\n", 0), 0u);
}

TEST(CutterImport, ProgramFilesEndEveryLineWithCarriageReturnAndLineFeed) {
    // One line end more than the text has is put at the end: two line feeds become three pairs,
    // and an empty text still gives one.
    EXPECT_EQ(SawProgramText::FileBytes("[Righe]\nNumeroRighe=0\n"),
              QByteArray("[Righe]\r\nNumeroRighe=0\r\n\r\n"));
    EXPECT_EQ(SawProgramText::FileBytes(""), QByteArray("\r\n"));
}

// Any file, however odd its numbers, is either refused with a message or
// gives a plan whose tree both writers can walk.
TEST(CutterImport, OddFilesAreRefusedOrWritten) {
    // With a fixed seed this generator gives the same sequence on every run, so a failing round
    // can be repeated. Adding or moving a draw changes all the files after it, and with them the
    // accepted count.
    std::mt19937 random(1712);
    auto number = [&] {
        switch (random() % 20) {
        case 0:
            // The cast to a signed type comes before the subtraction; the generator's unsigned
            // numbers would wrap round instead of going down to -1000.
            return std::to_string(int64_t(random() % 5000) - 1000);
        case 1:
            return std::to_string(int32_t(random()));
        case 2:
            return std::string("x");
        default:
            return std::to_string(random() % 3000);
        }
    };
    // A line of the keyword and count numbers; now and then one field more
    // or less.
    auto line = [&](const std::string& keyword, int count) {
        // One line in 15 draws a change of -1, 0 or +1, so a third of those keep their count after
        // all.
        if (random() % 15 == 0) count += int(random() % 3) - 1;
        std::string text = keyword;
        for (int f = 0; f < count; ++f)
            text += ";" + number();
        // About one line in 30 ends with a carriage return and line feed and has no closing
        // semicolon.
        return text + (random() % 30 ? ";\n" : "\r\n");
    };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string file = line("SHEET", 7);
        for (int i = int(random() % 8); i > 0; --i)
            file += line("CUT", 6);
        // At least one board line is written, because a file without any would be refused before
        // reaching the writers.
        for (int i = int(random() % 8) + 1; i > 0; --i)
            file += line(random() % 3 ? "USEFUL" : "WASTE", 4);
        try {
            const TCutManagerPtr plan = read(file);
            // Build() and the writers stand inside the try as well, so a plan may also be refused
            // after reading. Any other exception fails the test.
            plan->Build();
            CutterPrograms(*plan);
            ++accepted;
        } catch (const TCutterFileError& error) {
            EXPECT_FALSE(std::string(error.what()).empty());
        }
    }
    // Guards the test itself: if nearly all of the 3000 files were refused, the writers would
    // hardly be tried.
    EXPECT_GT(accepted, 200);
}
