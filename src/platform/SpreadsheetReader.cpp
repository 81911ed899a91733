#include "SpreadsheetReader.h"

#include "OdsWorkbook.h"
#include "WorkbookCells.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"
#include "ZipPackage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <exception>
#include <iterator>
#include <new>
#include <string>

namespace Spreadsheet {

namespace {

// --- The reader program ----------------------------------------------------
//
// Every workbook is read by a program of its own: a damaged or hostile file
// can make a reader write outside its buffers, take all the memory or never
// end. The reader runs under a memory and a time limit and writes the sheets
// and cells to its standard output; whatever happens to it, the program only
// takes an answer that is complete and within its own limits, or a reason.
//
// The answer, all numbers little-endian, a text as u32 length and UTF-8
// bytes: 'E', a u8 Refusal and a text, the reason the workbook is not read;
// or 'W' and records, ended by 'Z' and a u32, the number of sheets left out.
// A record is 'S' and a text, a sheet and its name; 'T' and a text, the next
// text of the answer's table (numbered from 0), sent before the first cell
// that holds it; or 'C', a u32 row, a u32 column and a u32 text number, a
// cell of the last sheet.

constexpr const char* kReaderName = "tarnik_workbook_reader";
// Long enough for a workbook of kMaxCells cells on a slow machine.
constexpr int kTimeLimitMs = 10000;
// The reader's address space: its code and libraries, the workbook's
// unpacked parts and its cells.
constexpr int64_t kMemoryLimit = int64_t{1} << 30;
// The largest answer the program takes: a million cells with texts of some
// twenty characters each.
constexpr int64_t kMaxAnswer = int64_t{32} << 20;
// How often the program's events are processed while the reader works.
constexpr int kTurnMs = 20;

QString testReader;
QStringList testArguments;
int timeLimitMs = kTimeLimitMs;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Failure {
    Refusal kind = Refusal::Damaged;
    QString text;
};

void putInteger(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putText(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    putInteger(out, static_cast<uint64_t>(utf8.size()), 4);
    out.append(utf8.constData(), static_cast<size_t>(utf8.size()));
}

std::string refusalAnswer(const Failure& failure) {
    std::string out(1, 'E');
    putInteger(out, static_cast<uint64_t>(failure.kind), 1);
    putText(out, failure.text);
    return out;
}

QString answerTooLarge() {
    return QStringLiteral("damaged file: the cells' texts take more than %1 MB").arg(kMaxAnswer >> 20);
}

// The answer of a workbook, each text once; a refusal when it would be
// larger than the program takes.
std::string workbookAnswer(const Workbook& book) {
    std::string out(1, 'W');
    QHash<QString, uint32_t> numbers;
    for (const Sheet& sheet : book.sheets) {
        out.push_back('S');
        putText(out, sheet.name);
        for (const auto& [row, cells] : sheet.cells) {
            for (const auto& [column, text] : cells) {
                auto number = numbers.constFind(text);
                if (number == numbers.cend()) {
                    number = numbers.insert(text, static_cast<uint32_t>(numbers.size()));
                    out.push_back('T');
                    putText(out, text);
                    if (static_cast<int64_t>(out.size()) > kMaxAnswer)
                        return refusalAnswer({Refusal::TooLarge, answerTooLarge()});
                }
                out.push_back('C');
                putInteger(out, static_cast<uint32_t>(row), 4);
                putInteger(out, static_cast<uint32_t>(column), 4);
                putInteger(out, *number, 4);
            }
        }
    }
    out.push_back('Z');
    putInteger(out, static_cast<uint64_t>(std::min<int64_t>(book.sheetsLeftOut, UINT32_MAX)), 4);
    if (static_cast<int64_t>(out.size()) > kMaxAnswer)
        return refusalAnswer({Refusal::TooLarge, answerTooLarge()});
    return out;
}

// The kind of a format reader's reason.
Refusal refusalOf(const QString& reason) {
    if (reason.contains(u"password")) return Refusal::PasswordProtected;
    if (reason.startsWith(u"not a")) return Refusal::Unsupported;
    if (reason == WorkbookBuilder::tooManyCells()) return Refusal::TooManyCells;
    if (reason.contains(u"unpacks to more than")) return Refusal::TooLarge;
    return Refusal::Damaged;
}

// ".xlsx", ".xlsm" and ".ods": zip packages, told apart by their parts.
std::optional<Workbook> readZipped(const QString& path, QChar separator, QString* errorText) {
    ZipPackage package;
    if (!package.open(path, errorText)) return std::nullopt;
    if (package.contains(QStringLiteral("[Content_Types].xml")) ||
        package.contains(QStringLiteral("_rels/.rels")))
        return readXlsx(package, separator, errorText);
    if (package.contains(QStringLiteral("content.xml"))) return readOds(package, separator, errorText);
    if (errorText) *errorText = QStringLiteral("not a workbook");
    return std::nullopt;
}

// ".xls": Excel 5 to 2003 workbooks in a compound file.
std::optional<Workbook> readXls(const QString& path, QChar separator, QString* errorText) {
    const auto fail = [errorText](const QString& reason) {
        if (errorText) *errorText = reason;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    XlsWorkbook::Book book;
    std::string reason = "cannot be read";
    if (!XlsWorkbook::read(reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()), book, reason))
        return fail(QString::fromStdString(reason));
    WorkbookBuilder builder;
    for (const XlsWorkbook::Sheet& sheet : book.sheets) {
        if (!builder.addSheet(QString::fromStdString(sheet.name))) continue;
        for (const XlsWorkbook::Cell& cell : sheet.cells) {
            const QString text =
                cell.isNumber ? numberText(cell.number, separator) : QString::fromStdString(cell.text);
            if (!builder.put(cell.row, cell.column, text)) return fail(WorkbookBuilder::tooManyCells());
        }
    }
    return builder.take();
}

enum class Format { Xls, Zipped };

// The format of the file by its first bytes; null, with the reason, for a
// file that cannot be opened or is no workbook.
std::optional<Format> formatOf(const QString& path, Failure& failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failure = {Refusal::CannotOpen, file.errorString()};
        return std::nullopt;
    }
    const QByteArray head = file.peek(8);
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == compoundFile) return Format::Xls;
    if (head.startsWith("PK")) return Format::Zipped;
    failure = {Refusal::Unsupported, QStringLiteral("not a workbook")};
    return std::nullopt;
}

// What the reader answers for its arguments: the path and the separator.
std::string answerFor(int argc, char** argv) {
    if (argc != 3)
        return refusalAnswer({Refusal::Damaged, QStringLiteral("the reader takes a path and a separator")});
    const QString path = QFile::decodeName(argv[1]);
    const QString separator = QString::fromUtf8(argv[2]);
    Failure failure;
    const auto format = formatOf(path, failure);
    if (!format || separator.size() != 1) return refusalAnswer(failure);
    QString reason;
    const auto book = *format == Format::Xls ? readXls(path, separator[0], &reason)
                                             : readZipped(path, separator[0], &reason);
    if (!book)
        return refusalAnswer({refusalOf(reason), reason.isEmpty() ? QStringLiteral("damaged file") : reason});
    return workbookAnswer(*book);
}

// The reader's own limits: its address space, a time after which it ends
// even if nobody waits for it, and an end with the program that started it.
void limitReader() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::alarm(static_cast<unsigned>(kTimeLimitMs / 1000 * 2));
    if (readerMemoryLimit() > 0) {
        const auto limit = static_cast<rlim_t>(readerMemoryLimit());
        const rlimit bound{limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
    }
}

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// --- The program's side ----------------------------------------------------

// Reads the reader's answer; every read fails once the answer runs short.
class AnswerReader {
public:
    explicit AnswerReader(const QByteArray& answer) : answer_(answer) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && position_ == answer_.size(); }
    uint32_t integer(int bytes) {
        if (!take(bytes)) return 0;
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(answer_[position_ - bytes + i]))
                     << (8 * i);
        return value;
    }
    char byte() { return static_cast<char>(integer(1)); }
    QString text() {
        const auto length = static_cast<qsizetype>(integer(4));
        if (!take(length)) return QString();
        return QString::fromUtf8(answer_.constData() + position_ - length, length);
    }

private:
    bool take(qsizetype bytes) {
        if (!ok_ || answer_.size() - position_ < bytes) return ok_ = false;
        position_ += bytes;
        return true;
    }
    const QByteArray& answer_;
    qsizetype position_ = 0;
    bool ok_ = true;
};

// Takes the cells of an answer into the workbook, within the extent, the
// sheets and the cells a workbook may hold; false for an answer that breaks
// them or runs short.
bool readRecords(AnswerReader& in, Workbook& book) {
    std::vector<QString> texts;
    int64_t cells = 0;
    for (char record = in.byte(); in.ok(); record = in.byte()) {
        if (record == 'Z') {
            book.sheetsLeftOut = in.integer(4);
            return in.atEnd();
        }
        if (record == 'S' && book.sheets.size() < static_cast<size_t>(kMaxSheets)) {
            book.sheets.push_back(Sheet{in.text(), {}});
        } else if (record == 'T' && static_cast<int64_t>(texts.size()) < kMaxCells) {
            texts.push_back(in.text());
        } else if (record == 'C' && !book.sheets.empty() && cells < kMaxCells) {
            const uint32_t row = in.integer(4);
            const uint32_t column = in.integer(4);
            const uint32_t number = in.integer(4);
            if (row >= static_cast<uint32_t>(kMaxRows) || column >= static_cast<uint32_t>(kMaxColumns) ||
                number >= texts.size() || texts[number].isEmpty())
                return false;
            auto& sheetCells = book.sheets.back().cells;
            // The reader sends the cells row by row, left to right.
            auto& line =
                sheetCells.emplace_hint(sheetCells.end(), static_cast<int>(row), std::map<int, QString>())
                    ->second;
            line.insert_or_assign(line.end(), static_cast<int>(column), texts[number]);
            ++cells;
        } else {
            return false;
        }
    }
    return false;
}

std::optional<Workbook> workbookOf(const QByteArray& answer, Failure& failure) {
    AnswerReader in(answer);
    const char kind = in.byte();
    if (kind == 'E') {
        const auto refusal = in.integer(1);
        const QString reason = in.text();
        if (in.atEnd() && refusal <= static_cast<uint32_t>(Refusal::NoReader)) {
            failure = {static_cast<Refusal>(refusal), reason};
            return std::nullopt;
        }
    } else if (kind == 'W') {
        Workbook book;
        if (readRecords(in, book)) return book;
    }
    failure = {Refusal::Damaged, QStringLiteral("damaged file: the reader gave a bad answer")};
    return std::nullopt;
}

QString readerProgram() {
    if (!testReader.isEmpty()) return testReader;
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + u'/' + QLatin1String(kReaderName);
}

// Runs the reader on the file and gives its answer, read under the size cap
// and the time limit; null, with the reason, when it gives none.
std::optional<QByteArray> askReader(const QString& path, QChar separator, Failure& failure) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.start(readerProgram(), testArguments + QStringList{path, QString(separator)});
    if (!reader.waitForStarted()) {
        failure = {Refusal::NoReader, QStringLiteral("the workbook reader %1 cannot start: %2")
                                          .arg(reader.program(), reader.errorString())};
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    QByteArray answer;
    for (;;) {
        const bool more = reader.waitForReadyRead(kTurnMs);
        answer += reader.readAllStandardOutput();
        if (answer.size() > kMaxAnswer)
            failure = {Refusal::TooLarge,
                       QStringLiteral("damaged file: the reader's answer is larger than %1 MB")
                           .arg(kMaxAnswer >> 20)};
        else if (!more && reader.state() == QProcess::NotRunning)
            break;
        else if (clock.elapsed() > timeLimitMs)
            failure = {
                Refusal::TookTooLong,
                QStringLiteral("damaged file: reading did not finish in %1 s").arg(timeLimitMs / 1000.0)};
        if (!failure.text.isEmpty()) {
            reader.kill();
            reader.waitForFinished();
            return std::nullopt;
        }
        // The windows paint meanwhile; nothing the user does reaches them.
        if (sinceTurn.elapsed() >= kTurnMs && QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceTurn.restart();
        }
    }
    if (reader.exitStatus() == QProcess::CrashExit)
        failure = {Refusal::Damaged,
                   QStringLiteral("damaged file: the reader stopped on signal %1").arg(reader.exitCode())};
    else if (reader.exitCode() != 0)
        failure = {Refusal::Damaged,
                   QStringLiteral("damaged file: the reader failed (%1)").arg(reader.exitCode())};
    if (!failure.text.isEmpty()) return std::nullopt;
    return answer;
}

} // namespace

QString Sheet::cellText(int column, int row) const {
    const auto found = cells.find(row);
    if (found == cells.end()) return QString();
    const auto cell = found->second.find(column);
    return cell == found->second.end() ? QString() : cell->second;
}

QChar systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

QString numberText(double value, QChar decimalSeparator) {
    if (!std::isfinite(value)) return QString();
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (decimalSeparator != u'.') text.replace(u'.', decimalSeparator);
    return text;
}

std::optional<Workbook> read(const QString& path, QChar decimalSeparator, QString* errorText,
                             Refusal* refusal) {
    Failure failure;
    std::optional<Workbook> book;
    if (formatOf(path, failure)) {
        if (const auto answer = askReader(path, decimalSeparator, failure))
            book = workbookOf(*answer, failure);
    }
    if (!book) {
        if (errorText) *errorText = failure.text;
        if (refusal) *refusal = failure.kind;
    }
    return book;
}

int readerMain(int argc, char** argv, void (*start)()) {
    limitReader();
    std::string answer;
    try {
        if (start) start();
        answer = answerFor(argc, argv);
    } catch (const std::bad_alloc&) {
        answer = refusalAnswer(
            {Refusal::TooLarge,
             QStringLiteral("damaged file: reading needs more than %1 MB").arg(kMemoryLimit >> 20)});
    } catch (const std::exception& error) {
        answer = refusalAnswer(
            {Refusal::Damaged,
             QStringLiteral("damaged file: the reader failed: %1").arg(QString::fromUtf8(error.what()))});
    } catch (...) {
        answer = refusalAnswer({Refusal::Damaged, QStringLiteral("damaged file: the reader failed")});
    }
    return writeAll(STDOUT_FILENO, answer) ? 0 : 1;
}

int64_t readerMemoryLimit() {
    return kSanitized ? 0 : kMemoryLimit;
}

void setReaderForTests(const QString& program, const QStringList& arguments, int limitMs) {
    testReader = program;
    testArguments = arguments;
    timeLimitMs = limitMs > 0 ? limitMs : kTimeLimitMs;
}

} // namespace Spreadsheet
