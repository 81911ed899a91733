// Small hostile workbooks loaded into the parts import window, as the program
// does when a workbook is chosen: for each, how long the load takes, the
// longest time the message loop did not run (how long the window would not
// paint), the program's own peak memory above what it had before the load,
// and what the window said.
//
// workbook_bench [FILE...]
//   Without files: the files in the shared hostile-workbooks folder and
//   made-up files of the same kinds (written to a scratch folder). Each file
//   is loaded in a process of its own, so that every peak is that file's.
// workbook_bench --one FILE
//   Loads one file and prints its line.
// workbook_bench --write FOLDER
//   Writes the made-up files into the folder.
#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Messages.h"
#include "Registry.h"
#include "Xlsimportform1_unit1.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// From now on the peak is measured afresh.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The program's texts in Polish, from the language file built beside the
// bench.
void loadTexts(const QString& programFolder) {
    const QString built = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& name : {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")})
        QFile::copy(built + name, programFolder + name);
    QFile settings(Folders::DataPath(QStringLiteral("jezyk.ini")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[jezyki]\ndomyslny=lang0\nile=2\nlang0=Polski\nlang1=English\n");
    settings.close();
    auto* client = new TXMLTlumaczenie(programFolder, QStringLiteral("TARNIK"));
    client->SelectLanguage();
    TLUM.reset(client);
}

int loadOne(const QString& path) {
    QTemporaryDir scratch;
    Folders::setProgramFolderOverride(scratch.path() + u'/');
    Folders::setUserDataFolderOverride(scratch.path());
    TRegistry::setStorageFolder(scratch.path());
    loadTexts(scratch.path() + u'/');
    QString said;
    Messages::setResponder([&said](const Messages::Request& request) {
        said = request.text.simplified();
        return Messages::mrOk;
    });

    TXLSImportForm1 window(nullptr);
    window.show();
    QApplication::processEvents();
    const long baseline = statusKb("VmRSS");
    resetPeak();

    QElapsedTimer sinceTurn;
    qint64 longestGap = 0;
    QTimer turns;
    turns.setInterval(5);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
    QElapsedTimer clock;
    clock.start();
    sinceTurn.start();
    turns.start();
    // The first turn of the loop comes once the load lets it.
    QTimer::singleShot(0, [] {});
    const bool loaded = window.LoadWorkbook(path);
    longestGap = std::max(longestGap, sinceTurn.elapsed());
    const double seconds = double(clock.elapsed()) / 1000.0;
    turns.stop();
    const long peak = statusKb("VmHWM");

    QString outcome;
    if (!loaded) {
        outcome = QStringLiteral("refused: ") + said;
    } else {
        const QAbstractItemModel* grid = window.StringGrid1->model();
        outcome = QStringLiteral("read: %1 sheets, grid %2 x %3")
                      .arg(window.ListView1->topLevelItemCount())
                      .arg(grid->rowCount())
                      .arg(grid->columnCount());
        if (!said.isEmpty()) outcome += QStringLiteral("; said: ") + said;
    }
    std::printf("%-44s %8.2f %9lld %10.0f  %s\n", QFileInfo(path).fileName().toUtf8().constData(), seconds,
                static_cast<long long>(longestGap), double(peak - baseline) / 1024.0,
                outcome.toUtf8().constData());
    return 0;
}

// --- Made-up files of the same kinds as the shared ones --------------------

using Parts = std::vector<std::pair<const char*, std::string>>;

bool writePackage(const QString& path, const Parts& parts) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) return false;
    }
    return zip_close(archive) == 0;
}

std::string repeat(const std::string& text, int64_t times) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size() * static_cast<size_t>(times)));
    for (int64_t i = 0; i < times; ++i)
        out += text;
    return out;
}

Parts ods(const std::string& tables) {
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"content.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)" +
             tables + "</office:spreadsheet></office:body></office:document-content>"}};
}

const char* const kNumberCell = R"(<table:table-cell office:value-type="float" office:value="1"/>)";

std::string odsText(const std::string& text, int columns) {
    return R"(<table:table-cell table:number-columns-repeated=")" + std::to_string(columns) +
           R"(" office:value-type="string"><text:p>)" + text + "</text:p></table:table-cell>";
}

std::string columnName(int column) {
    std::string name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// An ".xlsx" whose sheets all use one part; sharedStrings is optional.
Parts xlsx(int sheets, const std::string& sheetData, const std::string& sharedStrings = {}) {
    std::string rels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    std::string list;
    for (int s = 1; s <= sheets; ++s) {
        rels +=
            R"(<Relationship Id="rId)" + std::to_string(s) +
            R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
        list += R"(<sheet name="S)" + std::to_string(s) + R"(" sheetId=")" + std::to_string(s) +
                R"(" r:id="rId)" + std::to_string(s) + R"("/>)";
    }
    if (!sharedStrings.empty())
        rels +=
            R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    rels += "</Relationships>";
    Parts parts = {
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
             list + "</sheets></workbook>"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty())
        parts.push_back({"xl/sharedStrings.xml",
                         R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>)" +
                             sharedStrings + "</t></si></sst>"});
    return parts;
}

std::vector<std::pair<const char*, std::function<Parts()>>> madeUpFiles() {
    const std::string board = repeat("Płyta wiórowa 18mm ", 21);
    return {
        // One cell at the last column of a million rows.
        {"sparse-ods-1m-rows-last-column.ods",
         [] {
             return ods(
                 R"(<table:table table:name="A"><table:table-row table:number-rows-repeated="999999"><table:table-cell table:number-columns-repeated="16383"/>)" +
                 std::string(kNumberCell) + "</table:table-row></table:table>");
         }},
        // Five cells ten columns apart on each of 200 000 rows.
        {"sparse-ods-200k-rows-5-cells.ods",
         [] {
             const std::string gap = R"(<table:table-cell table:number-columns-repeated="9"/>)";
             return ods(
                 R"(<table:table table:name="A"><table:table-row table:number-rows-repeated="199999">)" +
                 repeat(kNumberCell + gap, 5) + "</table:table-row></table:table>");
         }},
        // Ten cells ten columns apart on each of 100 000 rows.
        {"sparse-xlsx-100k-rows.xlsx",
         [] {
             std::string rows;
             for (int r = 1; r <= 99990; ++r) {
                 rows += "<row r=\"" + std::to_string(r) + "\">";
                 for (int c = 0; c < 100; c += 10)
                     rows += "<c r=\"" + columnName(c) + std::to_string(r) + "\"><v>1</v></c>";
                 rows += "</row>";
             }
             return xlsx(1, rows);
         }},
        // 1.5 million sheets of one cell.
        {"ods-1500k-sheets-one-cell.ods",
         [] {
             return ods(repeat(R"(<table:table table:name="S"><table:table-row>)" + std::string(kNumberCell) +
                                   "</table:table-row></table:table>",
                               1500000));
         }},
        // 100 000 sheets, all one part of ten cells.
        {"xlsx-100k-sheets.xlsx", [] { return xlsx(100000, R"(<row r="1"><c r="A1"><v>1</v></c></row>)"); }},
        // 700 000 rows of a number each, every number another: near the most
        // the program may have to keep.
        {"unique-ods-700k-rows-numbers.ods",
         [] {
             std::string rows;
             for (int r = 0; r < 700000; ++r)
                 rows += R"(<table:table-row><table:table-cell office:value-type="float" office:value=")" +
                         std::to_string(1000000 + r) + R"("/></table:table-row>)";
             return ods(R"(<table:table table:name="A">)" + rows + "</table:table>");
         }},
        // A 400-character text in a million cells, by a shared string.
        {"amplify-xlsx-1m-cells-400ch.xlsx",
         [board] {
             std::string rows;
             for (int r = 1; r <= 100000; ++r)
                 rows += "<row r=\"" + std::to_string(r) + "\">" + repeat(R"(<c t="s"><v>0</v></c>)", 10) +
                         "</row>";
             return xlsx(1, rows, board);
         }},
        // A 32 000-character text repeated into a million cells.
        {"amplify-ods-1m-cells-32k.ods",
         [] {
             return ods(R"(<table:table table:name="A"><table:table-row table:number-rows-repeated="61">)" +
                        odsText(repeat("Płyta wiórowa 18mm ", 1684), 16384) +
                        "</table:table-row></table:table>");
         }},
    };
}

QStringList writeMadeUpFiles(const QString& folder) {
    QStringList files;
    for (const auto& [name, parts] : madeUpFiles()) {
        const QString path = folder + u'/' + QString::fromLatin1(name);
        if (writePackage(path, parts()))
            files << path;
        else
            std::fprintf(stderr, "cannot write %s\n", name);
    }
    return files;
}

QStringList benchFiles(const QString& scratch) {
    QStringList files;
    const QDir shared(QStringLiteral(TARNIK_SHARED_DIR "/fixtures/hostile-workbooks"));
    for (const QString& name :
         shared.entryList({QStringLiteral("*.ods"), QStringLiteral("*.xlsx"), QStringLiteral("*.xls")},
                          QDir::Files, QDir::Name))
        files << shared.filePath(name);
    return files + writeMadeUpFiles(scratch);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the table: the platform's notes and the program's log lines go.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == u"--one") return loadOne(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == u"--write") return writeMadeUpFiles(arguments[1]).isEmpty();

    QTemporaryDir scratch;
    if (arguments.isEmpty()) arguments = benchFiles(scratch.path());
    std::printf("%-44s %8s %9s %10s  %s\n", "file", "seconds", "frozen-ms", "peak-MB", "outcome");
    std::fflush(stdout);
    for (const QString& file : arguments) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QApplication::applicationFilePath(), {QStringLiteral("--one"), file});
        if (!one.waitForFinished(300000)) {
            one.kill();
            one.waitForFinished();
            std::printf("%-44s did not finish in 300 s\n", QFileInfo(file).fileName().toUtf8().constData());
        } else if (one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0) {
            std::printf("%-44s the bench died (%d)\n", QFileInfo(file).fileName().toUtf8().constData(),
                        one.exitCode());
        }
        std::fflush(stdout);
    }
    return 0;
}
