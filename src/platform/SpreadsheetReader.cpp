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

constexpr const char* kReaderName = "tarnik_workbook_reader";
// The processor time the reader may take: a workbook of kMaxCells cells
// takes some two seconds. Whatever the file, the program has the workbook or
// the reason within some five seconds. A sanitizer's build reads some three
// times slower.
constexpr int kTimeLimitSeconds = kSanitized ? 12 : 4;
// How long the program waits for the reader's answer: it ends a reader that
// waits for something, or gets no processor on a busy machine.
constexpr int kWaitLimitMs = 30000;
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
int waitLimitMs = kWaitLimitMs;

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

// The answer's table of texts: a text gets its number where a cell first
// holds it.
class TextTable {
public:
    // The text's number, and whether the text is new to the table.
    std::pair<uint32_t, bool> number(const QString& text) {
        const auto known = byData_.constFind(text.constData());
        if (known != byData_.cend()) return {*known, false};
        auto found = byText_.constFind(text);
        const bool added = found == byText_.cend();
        if (added) found = byText_.insert(text, static_cast<uint32_t>(byText_.size()));
        byData_.insert(text.constData(), *found);
        return {*found, added};
    }

private:
    QHash<QString, uint32_t> byText_;
    // Cells that repeat one cell share its text's data: their text is found
    // without being read again.
    QHash<const QChar*, uint32_t> byData_;
};

// The answer of a workbook, each text once; a refusal when it would be
// larger than the program takes.
std::string workbookAnswer(const Workbook& book) {
    std::string out(1, 'W');
    TextTable texts;
    for (const Sheet& sheet : book.sheets) {
        out.push_back('S');
        putText(out, sheet.name);
        for (const auto& [row, cells] : sheet.cells) {
            for (const auto& [column, text] : cells) {
                const auto [number, added] = texts.number(text);
                if (added) {
                    out.push_back('T');
                    putText(out, text);
                    if (static_cast<int64_t>(out.size()) > kMaxAnswer)
                        return refusalAnswer({Refusal::TooLarge, answerTooLarge()});
                }
                out.push_back('C');
                putInteger(out, static_cast<uint32_t>(row), 4);
                putInteger(out, static_cast<uint32_t>(column), 4);
                putInteger(out, number, 4);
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
    if (argc != 3 || QString::fromUtf8(argv[2]).size() != 1)
        return refusalAnswer({Refusal::Damaged, QStringLiteral("the reader takes a path and a separator")});
    const QString path = QFile::decodeName(argv[1]);
    const QChar separator = QString::fromUtf8(argv[2]).front();
    Failure failure;
    const auto format = formatOf(path, failure);
    if (!format) return refusalAnswer(failure);
    QString reason;
    const auto book =
        *format == Format::Xls ? readXls(path, separator, &reason) : readZipped(path, separator, &reason);
    if (!book)
        return refusalAnswer({refusalOf(reason), reason.isEmpty() ? QStringLiteral("damaged file") : reason});
    return workbookAnswer(*book);
}

// The refusal the reader gives when its processor time is up, made before
// the time runs: the signal only writes it, unless the answer is being
// written already.
std::string timeUpAnswer;
volatile sig_atomic_t answering = 0;

extern "C" void timeUp(int) {
    if (answering) return;
    if (::write(STDOUT_FILENO, timeUpAnswer.data(), timeUpAnswer.size()) < 0) _exit(1);
    _exit(0);
}

// The reader's own limits: its address space, its processor time (the
// signal at the soft limit, the end at the hard one), and an end with the
// program that started it or, should that not come, a while after the
// program would have ended it.
void limitReader() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(static_cast<unsigned>(kWaitLimitMs / 1000 * 2));
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    timeUpAnswer =
        refusalAnswer({Refusal::TookTooLong,
                       QStringLiteral("damaged file: reading takes more than %1 s").arg(kTimeLimitSeconds)});
    std::signal(SIGXCPU, timeUp);
    const rlimit time{kTimeLimitSeconds, kTimeLimitSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &time);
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

// Takes the reader's answer as it comes, record by record, within the
// extent, the sheets and the cells a workbook may hold: the program holds no
// more of the answer than a record, and its events go on while it comes.
class AnswerDecoder {
public:
    // Takes the next bytes of the answer; false, with the reason, once the
    // answer is larger than the program takes or breaks the limits.
    bool take(const QByteArray& bytes, Failure& failure) {
        received_ += bytes.size();
        if (received_ > kMaxAnswer) {
            failure = {Refusal::TooLarge,
                       QStringLiteral("damaged file: the reader's answer is larger than %1 MB")
                           .arg(kMaxAnswer >> 20)};
            return false;
        }
        pending_ += bytes;
        qsizetype at = 0;
        for (qsizetype size = 0;
             part_ != Part::Bad && (size = recordSize(at)) >= 0 && pending_.size() - at >= size; at += size)
            if (size == 0 || !record(at)) part_ = Part::Bad;
        pending_.remove(0, at);
        if (part_ == Part::Bad) failure = badAnswer();
        return part_ != Part::Bad;
    }

    // The workbook of the whole answer, or null with the reason.
    std::optional<Workbook> finish(Failure& failure) {
        if (part_ == Part::End && pending_.isEmpty()) {
            if (!refusal_) return std::move(book_);
            failure = *refusal_;
        } else {
            failure = badAnswer();
        }
        return std::nullopt;
    }

private:
    static Failure badAnswer() {
        return {Refusal::Damaged, QStringLiteral("damaged file: the reader gave a bad answer")};
    }

    enum class Part { Start, Records, End, Bad };

    uint32_t integer(qsizetype at, int bytes) const {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(pending_[at + i])) << (8 * i);
        return value;
    }
    // The text whose length stands at at.
    QString text(qsizetype at) const {
        return QString::fromUtf8(pending_.constData() + at + 4, static_cast<qsizetype>(integer(at, 4)));
    }

    // The size of the record at at: -1 while its length is still to come, 0
    // for a record that cannot be there.
    qsizetype recordSize(qsizetype at) const {
        const qsizetype left = pending_.size() - at;
        if (left < 1) return -1;
        // A record of head bytes and a text.
        const auto withText = [&](qsizetype head) -> qsizetype {
            if (left < head + 4) return -1;
            const uint32_t length = integer(at + head, 4);
            return length > kMaxAnswer ? 0 : head + 4 + static_cast<qsizetype>(length);
        };
        const char type = pending_[at];
        if (part_ == Part::Start) return type == 'W' ? 1 : type == 'E' ? withText(2) : 0;
        if (part_ != Part::Records) return 0;
        switch (type) {
        case 'S':
        case 'T':
            return withText(1);
        case 'C':
            return 13;
        case 'Z':
            return 5;
        default:
            return 0;
        }
    }

    // Takes the whole record at at.
    bool record(qsizetype at) {
        const char type = pending_[at];
        if (part_ == Part::Start) {
            part_ = type == 'W' ? Part::Records : Part::End;
            if (type == 'W') return true;
            const uint32_t kind = integer(at + 1, 1);
            refusal_ = Failure{static_cast<Refusal>(kind), text(at + 2)};
            return kind <= static_cast<uint32_t>(Refusal::NoReader) && !refusal_->text.isEmpty();
        }
        switch (type) {
        case 'S':
            if (book_.sheets.size() >= static_cast<size_t>(kMaxSheets)) return false;
            book_.sheets.push_back(Sheet{text(at + 1), {}});
            return true;
        case 'T':
            if (static_cast<int64_t>(texts_.size()) >= kMaxCells) return false;
            texts_.push_back(text(at + 1));
            return true;
        case 'C':
            return cell(integer(at + 1, 4), integer(at + 5, 4), integer(at + 9, 4));
        default:
            book_.sheetsLeftOut = integer(at + 1, 4);
            part_ = Part::End;
            return true;
        }
    }

    bool cell(uint32_t row, uint32_t column, uint32_t number) {
        if (book_.sheets.empty() || cells_ >= kMaxCells || row >= static_cast<uint32_t>(kMaxRows) ||
            column >= static_cast<uint32_t>(kMaxColumns) || number >= texts_.size() ||
            texts_[number].isEmpty())
            return false;
        auto& cells = book_.sheets.back().cells;
        // The reader sends the cells row by row, left to right.
        auto& line = cells.try_emplace(cells.end(), static_cast<int>(row))->second;
        line.insert_or_assign(line.end(), static_cast<int>(column), texts_[number]);
        ++cells_;
        return true;
    }

    int64_t received_ = 0;
    QByteArray pending_;
    Part part_ = Part::Start;
    Workbook book_;
    std::optional<Failure> refusal_;
    // The answer's table of texts, each shared by the cells that hold it.
    std::vector<QString> texts_;
    int64_t cells_ = 0;
};

QString readerProgram() {
    if (!testReader.isEmpty()) return testReader;
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return folder + u'/' + QLatin1String(kReaderName);
}

// Runs the reader on the file and takes its answer under the size cap and
// the time limit; null, with the reason, when it gives no workbook.
std::optional<Workbook> askReader(const QString& path, QChar separator, Failure& failure) {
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
    AnswerDecoder answer;
    for (;;) {
        const bool more = reader.waitForReadyRead(kTurnMs);
        const bool taken = answer.take(reader.readAllStandardOutput(), failure);
        if (taken && !more && reader.state() == QProcess::NotRunning) break;
        if (taken && clock.elapsed() > waitLimitMs)
            failure = {
                Refusal::TookTooLong,
                QStringLiteral("damaged file: reading did not finish in %1 s").arg(waitLimitMs / 1000.0)};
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
    return answer.finish(failure);
}

// The workbook; for none, the reason is told.
std::optional<Workbook> told(std::optional<Workbook> book, const Failure& failure, QString* errorText,
                             Refusal* refusal) {
    if (!book) {
        if (errorText) *errorText = failure.text;
        if (refusal) *refusal = failure.kind;
    }
    return book;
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
    if (formatOf(path, failure)) book = askReader(path, decimalSeparator, failure);
    return told(std::move(book), failure, errorText, refusal);
}

std::optional<Workbook> workbookOfAnswer(const QByteArray& answer, qsizetype pieceSize, QString* errorText,
                                         Refusal* refusal) {
    AnswerDecoder decoder;
    Failure failure;
    std::optional<Workbook> book;
    bool taken = true;
    for (qsizetype at = 0; taken && at < answer.size(); at += std::max<qsizetype>(pieceSize, 1))
        taken = decoder.take(answer.mid(at, std::max<qsizetype>(pieceSize, 1)), failure);
    if (taken) book = decoder.finish(failure);
    return told(std::move(book), failure, errorText, refusal);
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
    answering = 1;
    return writeAll(STDOUT_FILENO, answer) ? 0 : 1;
}

int64_t readerMemoryLimit() {
    return kSanitized ? 0 : kMemoryLimit;
}

void setReaderForTests(const QString& program, const QStringList& arguments, int limitMs) {
    testReader = program;
    testArguments = arguments;
    waitLimitMs = limitMs > 0 ? limitMs : kWaitLimitMs;
}

} // namespace Spreadsheet
