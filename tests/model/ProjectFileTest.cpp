/*
 * Pins the binary project format from both sides: a project built in code must write out
 * identically to a stored fixture, and fixtures of versions 100, 101 and 102 must read back with
 * known values. Later tests cut or patch the version 102 bytes at offsets worked out from the
 * record sizes, which separates a damaged file from one that merely ends early in its tail. The
 * optional members of Content tell which tail values a file held. The remaining tests cover
 * overlong texts, a project without records, and merging parts into a list that already has some.
 */
#include "ProjectFile.h"
#include "ProjectTestFiles.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using namespace ProjectTestFiles;

TEST(ProjectFileTest, SmallProjectIsWrittenByteForByteAsTheRecordLayoutsGiveIt) {
    const QByteArray expected = fixture("small_v102.tnp");
    ASSERT_EQ(expected.size(), 7448);
    const QByteArray written = SmallProject().write();
    // Stops here on a length mismatch, because the loop below indexes both arrays with the same i.
    // Comparing byte by byte names the first differing offset, which can be looked up in the
    // section sizes further down.
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        ASSERT_EQ(quint8(written[i]), quint8(expected[i])) << "first difference at byte " << i;
}

TEST(ProjectFileTest, SmallProjectReadsBackWithEveryValue) {
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(fixture("small_v102.tnp"), content));
    EXPECT_EQ(content.FileVersion, 102);
    EXPECT_EQ(content.texts, SmallProject().texts);

    // The counts are asserted, not just expected, since the lines after them index into the lists.
    ASSERT_EQ(content.Parts.Count(), 2);
    const formatka& side = content.Parts.Parts[0];
    EXPECT_EQ(side.Name, QStringLiteral("Bok szafki"));
    EXPECT_EQ(side.Material, QStringLiteral("Dąb sonoma"));
    EXPECT_EQ(side.EdgeText, QStringLiteral("PCV 2|ABS|PCV 1|ABS"));
    EXPECT_EQ(side.Designer, QStringLiteral("Żaneta"));
    EXPECT_EQ(side.OrderNumber, QStringLiteral("ZL/7"));
    EXPECT_EQ(side.NetWidth, 412);
    EXPECT_EQ(side.NetLength, 597);
    EXPECT_EQ(side.Quantity, 2);
    EXPECT_EQ(side.Grain, 1);
    EXPECT_EQ(std::vector<int>({side.EdgeL, side.EdgeP, side.EdgeG, side.EdgeD}),
              std::vector<int>({1, 0, 1, 0}));
    EXPECT_EQ(content.Parts.Parts[1].Name, QStringLiteral("Półka"));
    EXPECT_EQ(content.Parts.Parts[1].Quantity, 4);

    ASSERT_EQ(content.Sheets.Count(), 1);
    // The name gives the length first, so 2800x2070 goes with a Width of 2070 and a Length of
    // 2800.
    EXPECT_EQ(content.Sheets.Sheets[0].Name, QStringLiteral("Płyta 2800x2070"));
    EXPECT_EQ(content.Sheets.Sheets[0].Width, 2070);
    EXPECT_EQ(content.Sheets.Sheets[0].Length, 2800);
    EXPECT_EQ(content.Sheets.CuttingMode, 2);

    ASSERT_EQ(content.Extras.Count(), 1);
    EXPECT_EQ(content.Extras.Items[0].Nazwa, QStringLiteral("Zawias puszkowy"));
    EXPECT_EQ(content.Extras.Items[0].Uwagi, QStringLiteral("z prowadnikiem"));
    EXPECT_EQ(content.Extras.Items[0].Jm, QStringLiteral("szt."));
    EXPECT_FLOAT_EQ(content.Extras.Items[0].Cena, 3.25f);
    EXPECT_FLOAT_EQ(content.Extras.Items[0].Ilosc, 8.0f);

    // Comparing with a filled optional fails on a missing value as well as on a wrong one.
    EXPECT_EQ(content.Kerf, std::optional<float>(4.5f));
    EXPECT_EQ(content.Margins, std::optional<ProjectFile::Sides>({10, 10, 12, 12}));
    EXPECT_EQ(content.Oversizes, std::optional<ProjectFile::Sides>({2, 2, 1, 1}));
    EXPECT_EQ(content.EdgeBand, std::make_optional(std::make_pair(2, 1)));
}

TEST(ProjectFileTest, Version101HasWidePartRecordsAndNoEdgeBandValues) {
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(fixture("old_v101.tnp"), content));
    EXPECT_EQ(content.FileVersion, 101);
    EXPECT_EQ(content.texts.OrderDescription, QStringLiteral("Szafa"));
    EXPECT_EQ(content.texts.Town, QStringLiteral("Kraków"));
    ASSERT_EQ(content.Parts.Count(), 1);
    EXPECT_EQ(content.Parts.Parts[0].Name, QStringLiteral("Wieniec"));
    EXPECT_EQ(content.Parts.Parts[0].NetLength, 900);
    EXPECT_EQ(content.Parts.Parts[0].Grain, 2);
    ASSERT_EQ(content.Sheets.Count(), 1);
    EXPECT_EQ(content.Sheets.CuttingMode, 3);
    EXPECT_EQ(content.Kerf, std::optional<float>(3.0f));
    EXPECT_EQ(content.Margins, std::optional<ProjectFile::Sides>({5, 6, 7, 8}));
    EXPECT_EQ(content.Oversizes, std::optional<ProjectFile::Sides>({1, 0, 1, 0}));
    // The absent pair shows as an empty optional, while the sheet list's own two fields stay at 0.
    EXPECT_FALSE(content.EdgeBand);
    EXPECT_EQ(content.Sheets.EdgeBandThickness, 0);
    EXPECT_EQ(content.Sheets.InitialMilling, 0);
}

TEST(ProjectFileTest, Version100WithoutMagicHasNarrowPartRecordsAndMayEndAfterThem) {
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(fixture("old_v100.tnp"), content));
    EXPECT_EQ(content.FileVersion, 100);
    EXPECT_EQ(content.texts.OrderDescription, QStringLiteral("Stare"));
    ASSERT_EQ(content.Parts.Count(), 2);
    EXPECT_EQ(content.Parts.Parts[0].Name, QStringLiteral("Drzwiczki"));
    EXPECT_EQ(content.Parts.Parts[0].NetWidth, 396);
    EXPECT_EQ(content.Parts.Parts[0].NetLength, 713);
    EXPECT_EQ(content.Parts.Parts[0].EdgeD, 1);
    EXPECT_EQ(content.Parts.Parts[1].Name, QStringLiteral("Cokół"));
    EXPECT_EQ(content.Parts.Parts[1].Active, 0);
    EXPECT_EQ(content.Sheets.CuttingMode, 1);
    // The list has a kerf of 1.0 although the file supplied none. Only the empty optional below
    // tells the two situations apart, so a caller must test it and not the list's value.
    EXPECT_EQ(content.Sheets.Kerf, 1.0f);
    EXPECT_FALSE(content.Kerf);
    EXPECT_FALSE(content.Margins);
    EXPECT_FALSE(content.Oversizes);
}

// Offsets into small_v102.tnp: 34 bytes of opening, 1564 of texts, 18 of
// part-list header, 2 x 2100 of parts, 800 of sheet, 788 of extra item,
// then kerf (4), margins (16), over-sizes (16), edge-band values (8).
constexpr int textsEnd = 34 + 1564;
constexpr int partsStart = textsEnd + 18;
// 1616 + 4200 + 800 + 788 = 7404. The 44 bytes of tail values after it bring the file to 7448.
constexpr int extrasEnd = partsStart + 4200 + 800 + 788;

TEST(ProjectFileTest, FileCutInsideAnySectionIsRefused) {
    const QByteArray whole = fixture("small_v102.tnp");
    // Each length ends inside a section, never on a boundary of the tail. For example extrasEnd +
    // 4 + 15 has the kerf but 15 of the 16 margin bytes, and extrasEnd + 36 + 4 holds half of the
    // edge-band values; both must fail, though every record before them is complete.
    for (int length :
         {0, 10, 16, 30, 100, textsEnd - 1, textsEnd + 7, partsStart + 2099, partsStart + 4200 + 5,
          extrasEnd - 1, extrasEnd + 2, extrasEnd + 4 + 15, extrasEnd + 20 + 3, extrasEnd + 36 + 4}) {
        ProjectFile::Content content;
        const ReadStatus status = ProjectFile::Read(whole.left(length), content);
        EXPECT_FALSE(status.ok) << "cut at " << length;
        EXPECT_FALSE(status.detail.isEmpty()) << "cut at " << length;
    }
}

// The counterpart of the test above: the same tail, cut exactly between values. The values have a
// fixed order, so one can be present only if those before it are. At extrasEnd + 20 the kerf (4)
// and margins (16) are there, and the over-sizes and edge band are reported as absent.
TEST(ProjectFileTest, FileEndingBetweenTailValuesIsAnOlderWritersFile) {
    const QByteArray whole = fixture("small_v102.tnp");
    struct Case {
        int length;
        bool kerf, margins, oversizes, edgeBand;
    };
    for (const Case& c :
         {Case{extrasEnd, false, false, false, false}, Case{extrasEnd + 4, true, false, false, false},
          Case{extrasEnd + 20, true, true, false, false}, Case{extrasEnd + 36, true, true, true, false},
          Case{extrasEnd + 44, true, true, true, true}}) {
        ProjectFile::Content content;
        ASSERT_TRUE(ProjectFile::Read(whole.left(c.length), content)) << "ends at " << c.length;
        EXPECT_EQ(content.Kerf.has_value(), c.kerf) << c.length;
        EXPECT_EQ(content.Margins.has_value(), c.margins) << c.length;
        EXPECT_EQ(content.Oversizes.has_value(), c.oversizes) << c.length;
        EXPECT_EQ(content.EdgeBand.has_value(), c.edgeBand) << c.length;
        EXPECT_EQ(content.Parts.Count(), 2);
    }
}

TEST(ProjectFileTest, DamagedLengthsAndCountsAreRefusedBeforeAnythingIsRead) {
    const QByteArray whole = fixture("small_v102.tnp");
    // Works on a copy, so each case damages one field of an otherwise good file. The value is
    // written in little-endian order whatever the host uses.
    auto patched = [&](int offset, qint32 value) {
        QByteArray bytes = whole;
        qToLittleEndian<qint32>(value, bytes.data() + offset);
        return bytes;
    };
    struct Case {
        const char* what;
        int offset;
        qint32 value;
    };
    // The bad values range from absurd to barely wrong. An extra-item count of 2 asks for 788
    // bytes more than the single stored record, and only 44 bytes follow it. Lengths of 256 and 7
    // are one above the 255 and 6 characters that the texts can hold, as the next test shows.
    for (const Case& c :
         {Case{"part count", 18, 0x7fffffff}, Case{"negative part count", 18, -1},
          Case{"sheet count", 22, 1000000}, Case{"extra-item count", 26, 2},
          Case{"order description length", 34 + 1536, 256}, Case{"postal code length", 34 + 1548, 7},
          Case{"negative town length", 34 + 1552, -3}}) {
        ProjectFile::Content content;
        EXPECT_FALSE(ProjectFile::Read(patched(c.offset, c.value), content).ok) << c.what;
    }
}

TEST(ProjectFileTest, LongTextsAreCutToTheirFields) {
    SmallProject project;
    // Both texts are longer than their fields. Writing must shorten the stored length along with
    // the text, or reading would refuse the file as in the test above.
    project.texts.CustomerName = QString(300, u'ś');
    project.texts.PostalCode = QStringLiteral("12-3456789");
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(project.write(), content));
    EXPECT_EQ(content.texts.CustomerName, QString(255, u'ś'));
    EXPECT_EQ(content.texts.PostalCode, QStringLiteral("12-345"));
}

TEST(ProjectFileTest, EmptyProjectKeepsItsSettings) {
    const ProjectFile::Texts texts;
    ListaFormatek parts;
    ListaArkuszy sheets;
    sheets.Kerf = 3.0f;
    sheets.CuttingMode = 4;
    const ListaDodatkow extras;
    // The margins are passed separately, as the last member, whereas kerf and cutting mode travel
    // in the sheet list. With no records the file still has its opening, texts, part-list header
    // and full tail: 1660 bytes.
    const QByteArray bytes = ProjectFile::Write({texts, parts, sheets, extras, {1, 2, 3, 4}});
    EXPECT_EQ(bytes.size(), 34 + 1564 + 18 + 4 + 16 + 16 + 8);
    ProjectFile::Content content;
    ASSERT_TRUE(ProjectFile::Read(bytes, content));
    EXPECT_EQ(content.Parts.Count(), 0);
    EXPECT_EQ(content.Sheets.CuttingMode, 4);
    EXPECT_EQ(content.Kerf, std::optional<float>(3.0f));
    EXPECT_EQ(content.Margins, std::optional<ProjectFile::Sides>({1, 2, 3, 4}));
    EXPECT_EQ(content.Oversizes, std::optional<ProjectFile::Sides>({0, 0, 0, 0}));
}

TEST(ProjectFileTest, MergeReadsOnlyTheParts) {
    ListaFormatek parts;
    // A part already in the list shows that reading appends: it must stay first, followed by the
    // two from the file.
    parts.AddPartSimple(QStringLiteral("Plecy"), 500, 700, 1);
    ASSERT_TRUE(ProjectFile::ReadParts(fixture("small_v102.tnp"), parts));
    ASSERT_EQ(parts.Count(), 3);
    EXPECT_EQ(parts.Parts[0].Name, QStringLiteral("Plecy"));
    EXPECT_EQ(parts.Parts[1].Name, QStringLiteral("Bok szafki"));
    EXPECT_EQ(parts.Parts[2].Name, QStringLiteral("Półka"));

    const QByteArray whole = fixture("small_v102.tnp");
    // The last two cuts lie behind the complete part records, yet ReadParts must still fail. The
    // list is shared by all three attempts, so the final count of 3 proves that none of them added
    // a part before failing.
    for (int length : {partsStart + 3000, extrasEnd - 1, extrasEnd + 30})
        EXPECT_FALSE(ProjectFile::ReadParts(whole.left(length), parts)) << "cut at " << length;
    EXPECT_EQ(parts.Count(), 3);
}

} // namespace
