// Workshop orders through the engine, and every accepted sheet's saw
// programs read back by parsers of their own: each useful part must come out
// of the programs with its size and its count.

#include "Optimization2dx_engine.h"
#include "Optimization2dx_module.h"
#include "TestEnvironment.h"

#include "Tsawprogramgeneratoraltendorf.h"
#include "Tsawprogramgeneratorscm.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

constexpr int Kerf = 4;
using Sizes = std::map<std::pair<int, int>, int>; // (width, height) -> pieces

std::vector<std::vector<int>> readCsv(const QString& path) {
    QFile file(path);
    std::vector<std::vector<int>> rows;
    if (!file.open(QIODevice::ReadOnly)) return rows;
    file.readLine();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        std::vector<int> row;
        for (const QByteArray& f : fields)
            row.push_back(f.toInt());
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator))
        out.push_back(field);
    return out;
}

// The ".saw" program: every ACUT record of a useful piece is count pieces
// of w x h; the trim pieces are named for their trim (or not at all).
Sizes altendorfPieces(const std::string& program) {
    Sizes pieces;
    for (const std::string& line : split(program, '\n')) {
        if (line.rfind("ACUT (", 0) != 0) continue;
        const std::vector<std::string> f = split(line.substr(6, line.size() - 7), ';');
        if (f.at(6) != "1" || f.at(3).empty() || f.at(3) == "trim_l" || f.at(3) == "trim_t") continue;
        pieces[{std::stoi(f.at(7)), std::stoi(f.at(8))}] += std::stoi(f.at(9));
    }
    return pieces;
}

// The ".prg" program read as the saw cuts it: rows of levels 0 to 4 cut
// pieces off the current piece of their level one after the other (each
// cut takes the kerf too); a rest row takes what is left. A piece below
// which no row cuts is a part when its row has a data line, or when it is a
// rest (waste at the end of a level is never written).
class ScmReader {
public:
    explicit ScmReader(const std::string& program) {
        std::string section;
        for (const std::string& line : split(program, '\n')) {
            if (line.size() > 2 && line.front() == '[') {
                section = line;
                continue;
            }
            const size_t eq = line.find('=');
            const std::string key = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            if (section == "[Intestazione]" && key == "Lunghezza") length_ = std::stoi(value);
            if (section == "[Intestazione]" && key == "Larghezza") width_ = std::stoi(value);
            if (section == "[Righe]" && key != "NumeroRighe") rows_.push_back(value);
            if (section == "[Dati]" && key != "NumeroDati") data_.push_back(split(value.substr(2), ','));
            if (section == "[Riferimenti]")
                refs_.push_back(value.empty() ? -1 : std::stoi(value.substr(1, value.size() - 2)) - 1);
        }
    }

    // The parts; a fault found on the way is added to faults.
    Sizes Parts(int startLevel, std::vector<std::string>& faults) {
        faults_ = &faults;
        size_t at = 0;
        Node(startLevel, length_, width_, at, 1);
        if (at != rows_.size()) faults.push_back("rows left over from row " + std::to_string(at + 1));
        return parts_;
    }

private:
    static int levelOf(const std::string& row) {
        static const std::string letters = "PYXUV";
        if (row.rfind("RY", 0) == 0) return 1;
        if (row.rfind("RX", 0) == 0) return 2;
        return int(letters.find(row.front()));
    }
    static bool isCut(const std::string& row) { return row.size() > 1 && row[1] == ','; }

    // Whether a cut row comes before the next row of level or above.
    bool cutsBelow(size_t at, int level) const {
        for (; at < rows_.size() && levelOf(rows_[at]) > level; ++at)
            if (isCut(rows_[at])) return true;
        return false;
    }

    // The rows of a piece of the given level and size, from at on; the
    // piece's parts count times over.
    void Node(int level, int w, int h, size_t& at, int count) {
        int remaining = level % 2 == 0 ? w : h;
        while (at < rows_.size() && levelOf(rows_[at]) == level) {
            const std::string row = rows_[at];
            const size_t index = at++;
            if (row.front() == 'R') continue; // a trim of the sheet's edge
            int n = 1;
            int size = remaining;
            if (isCut(row)) {
                const std::vector<std::string> f = split(row, ',');
                size = std::stoi(f.at(1));
                n = level == 0 ? 1 : std::stoi(f.at(2));
                remaining -= n * (size + Kerf);
            }
            const int pw = level % 2 == 0 ? size : w;
            const int ph = level % 2 == 0 ? h : size;
            if (cutsBelow(at, level)) {
                Node(level + 1, pw, ph, at, count * n);
                continue;
            }
            // Rest rows of the piece itself: the piece is not cut. Below a
            // cut row without data they are a strip's rest, which is a part;
            // a single one is the saw's return to the level after waste.
            int deepest = level;
            while (at < rows_.size() && levelOf(rows_[at]) > level)
                deepest = std::max(deepest, levelOf(rows_[at++]));
            const int ref = index < refs_.size() ? refs_[index] : -1;
            if (isCut(row) && ref < 0 && deepest < level + 2) continue; // waste
            if (ref >= 0) {
                const std::vector<std::string>& d = data_.at(size_t(ref));
                if (std::stoi(d.at(0)) != n || std::stoi(d.at(4)) != pw || std::stoi(d.at(5)) != ph)
                    faults_->push_back("row " + std::to_string(index + 1) + " does not match its data line");
            }
            parts_[{pw, ph}] += count * n;
        }
    }

    int length_ = 0;
    int width_ = 0;
    std::vector<std::string> rows_;
    std::vector<std::vector<std::string>> data_;
    std::vector<int> refs_;
    Sizes parts_;
    std::vector<std::string>* faults_ = nullptr;
};

class WorkshopSawProgramsTest : public TestEnvironment {};

} // namespace

TEST_F(WorkshopSawProgramsTest, EveryPartComesOutOfBothProgramsWithItsSize) {
    // The orders of the engine benchmark, beside the tests' own data.
    const QString dir =
        QDir::cleanPath(QStringLiteral(TARNIK_TEST_DATA "/../../bench/engine_bench/workshop")) + u'/';
    int sheetsChecked = 0;
    int partsChecked = 0;
    for (int order = 1; order <= 20; ++order) {
        const QString name = QStringLiteral("workshop_%1").arg(order, 2, 10, QLatin1Char('0'));
        ListaArkuszy sheets;
        sheets.Kerf = float(Kerf);
        for (const std::vector<int>& s : readCsv(dir + name + QStringLiteral("_sheets.csv")))
            sheets.Add(QStringLiteral("S%1").arg(s.at(0)), s.at(1), s.at(2), s.at(3), 0,
                       QStringLiteral("MDF"), true, false);
        sheets.SetMarginsAll(10, 10, 10, 10);
        ListaFormatek parts;
        for (const std::vector<int>& p : readCsv(dir + name + QStringLiteral("_parts.csv")))
            parts.AddPart(QStringLiteral("P%1").arg(p.at(0)), p.at(1), p.at(2), p.at(3), p.at(4) ? 2 : 0,
                          false, false, false, false, QStringLiteral("MDF"), QString(), 0, 0);
        ASSERT_FALSE(parts.Parts.empty()) << name.toStdString();

        TModuleOpt2DX module(CreateOptimizationEngine(1));
        QProgressBar bar;
        uint8_t mode = 0;
        ASSERT_TRUE(module.Init(mode, &bar));
        ASSERT_TRUE(module.LoadData(&sheets, &parts, QString()));
        ASSERT_TRUE(module.Run());
        ListaArkuszy results;
        results.Kerf = sheets.Kerf;
        ASSERT_TRUE(module.BuildCutPlans(&results));

        int sheetNumber = 0;
        for (const arkusz& sheet : results.Sheets) {
            if (!sheet.Used) continue;
            const std::string where = name.toStdString() + " sheet " + std::to_string(++sheetNumber);
            ASSERT_TRUE(sheet.CutPlan && sheet.CutPlan->Root) << where;
            Sizes expected;
            for (const formatka& part : sheet.PlacedParts->Parts)
                expected[{part.Width, part.Length}] += 1;

            for (const bool margins : {false, true}) {
                TSawProgramGeneratorAltendorf altendorf(margins, 1600);
                sheet.CutPlan->GenerateProgram(altendorf);
                EXPECT_EQ(altendorfPieces(altendorf.GetProgramText()), expected)
                    << where << " margins " << margins;
            }

            TSawProgramGeneratorScm scm(false);
            sheet.CutPlan->GenerateProgram(scm);
            std::vector<std::string> faults;
            const int start = sheet.CutPlan->Root->CutDirection == CutDirectionH ? 1 : 0;
            EXPECT_EQ(ScmReader(scm.GetProgramText()).Parts(start, faults), expected) << where;
            EXPECT_TRUE(faults.empty()) << where << ": " << (faults.empty() ? "" : faults.front());
            // The sheet's trims add trim rows only: the parts' data stay.
            TSawProgramGeneratorScm withTrims(true);
            sheet.CutPlan->GenerateProgram(withTrims);
            const std::string text = scm.GetProgramText();
            const std::string trimmed = withTrims.GetProgramText();
            EXPECT_EQ(trimmed.substr(trimmed.find("[Dati]"),
                                     trimmed.find("[Riferimenti]") - trimmed.find("[Dati]")),
                      text.substr(text.find("[Dati]"), text.find("[Riferimenti]") - text.find("[Dati]")))
                << where;
            ++sheetsChecked;
            for (const auto& [size, count] : expected)
                partsChecked += count;
        }
    }
    RecordProperty("sheets", sheetsChecked);
    RecordProperty("parts", partsChecked);
    EXPECT_GE(sheetsChecked, 100);
}
