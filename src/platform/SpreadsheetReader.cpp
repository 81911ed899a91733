#include "SpreadsheetReader.h"

#include "OdsWorkbook.h"
#include "WorkbookCells.h"
#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"
#include "ZipPackage.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

namespace Spreadsheet {

namespace {

// --- The guarded child ----------------------------------------------------
//
// Every workbook is read in a child process: a damaged or hostile file can
// make a reader write outside its buffers, take all the memory or never end.
// The child runs under a memory and a time limit and sends the sheets and
// cells up a pipe; whatever happens to it, the program only sees an answer
// that is complete or a file reported as damaged.
//
// The answer, all numbers little-endian: 'E' and a text, the reason the
// workbook cannot be read; or 'W' u32 sheet count, then per sheet its name
// and its cells, each a 1 byte, u32 row, u32 column and the text, closed by
// a 0 byte; then 'Z'. A text is u32 length and UTF-8 bytes.

constexpr int kTimeLimitMs = 30000;
// Address space the child may take beyond what the program has already.
constexpr int64_t kMemoryLimit = int64_t{1} << 30;
void (*childStart)() = nullptr;
int timeLimitMs = kTimeLimitMs;
int64_t memoryLimit = kMemoryLimit;

void putInteger(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putText(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    putInteger(out, static_cast<uint64_t>(utf8.size()), 4);
    out.append(utf8.constData(), static_cast<size_t>(utf8.size()));
}

std::string answerOf(const std::optional<Workbook>& book, const QString& error) {
    std::string out;
    if (!book) {
        out.push_back('E');
        putText(out, error.isEmpty() ? QStringLiteral("damaged file") : error);
        return out;
    }
    out.push_back('W');
    putInteger(out, book->sheets.size(), 4);
    for (const Sheet& sheet : book->sheets) {
        putText(out, sheet.name);
        for (const auto& [row, cells] : sheet.cells) {
            for (const auto& [column, text] : cells) {
                out.push_back(1);
                putInteger(out, static_cast<uint32_t>(row), 4);
                putInteger(out, static_cast<uint32_t>(column), 4);
                putText(out, text);
            }
        }
        out.push_back(0);
    }
    out.push_back('Z');
    return out;
}

extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));

// The child dies plainly: no crash handler inherited from the parent (a
// fuzzer's, a sanitizer's) reports its death as the parent's.
void plainDeath() {
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signalNumber, SIG_DFL);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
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

// The child may grow by memoryLimit. A sanitizer reserves terabytes of
// address space for itself and gets no limit.
void limitMemory() {
    if (kSanitized) return;
    char statm[64] = {};
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t n = ::read(fd, statm, sizeof statm - 1);
    ::close(fd);
    if (n <= 0) return;
    const auto pages = std::strtoull(statm, nullptr, 10);
    const auto limit = static_cast<rlim_t>(pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) +
                                           static_cast<uint64_t>(memoryLimit));
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

[[noreturn]] void runChild(int answerPipe, const ChildReader& reader) {
    plainDeath();
    limitMemory();
    std::string answer;
    try {
        if (childStart) childStart();
        QString error;
        const auto book = reader(&error);
        answer = answerOf(book, error);
    } catch (const std::bad_alloc&) {
        answer =
            answerOf(std::nullopt,
                     QStringLiteral("damaged file: reading needs more than %1 MB").arg(memoryLimit >> 20));
    }
    size_t written = 0;
    while (written < answer.size()) {
        const ssize_t n = ::write(answerPipe, answer.data() + written, answer.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        written += static_cast<size_t>(n);
    }
    _exit(0);
}

// Reads the pipe to its end; false when the time limit passes first.
bool readAnswer(int answerPipe, std::string& answer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMs);
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{answerPipe, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::read(answerPipe, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        answer.append(buffer, static_cast<size_t>(n));
    }
}

// The child's answer, or null with the reason it gave none.
std::optional<std::string> askChild(const ChildReader& reader, QString* errorText) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        if (errorText) *errorText = QStringLiteral("the workbook reader cannot start: %1").arg(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        if (errorText) *errorText = QStringLiteral("the workbook reader cannot start: %1").arg(error);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], reader);
    }
    ::close(fds[1]);
    std::string answer;
    const bool finished = readAnswer(fds[0], answer);
    ::close(fds[0]);
    if (!finished) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    QString failure;
    if (!finished)
        failure = QStringLiteral("damaged file: reading did not finish in %1 s").arg(timeLimitMs / 1000.0);
    else if (WIFSIGNALED(status))
        failure = QStringLiteral("damaged file: the reader stopped on signal %1").arg(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure = QStringLiteral("damaged file: the reader failed (%1)").arg(WEXITSTATUS(status));
    if (!failure.isEmpty()) {
        if (errorText) *errorText = failure;
        return std::nullopt;
    }
    return answer;
}

// Reads the child's answer; every read fails once the answer runs short.
class AnswerReader {
public:
    explicit AnswerReader(const std::string& answer) : answer_(answer) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && position_ == answer_.size(); }
    uint64_t integer(int bytes) {
        if (!take(static_cast<size_t>(bytes))) return 0;
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(answer_[position_ - bytes + i]))
                     << (8 * i);
        return value;
    }
    char byte() { return static_cast<char>(integer(1)); }
    QString text() {
        const auto length = static_cast<size_t>(integer(4));
        if (!take(length)) return QString();
        return QString::fromUtf8(answer_.data() + position_ - length, static_cast<qsizetype>(length));
    }

private:
    bool take(size_t bytes) {
        if (!ok_ || answer_.size() - position_ < bytes) return ok_ = false;
        position_ += bytes;
        return true;
    }
    const std::string& answer_;
    size_t position_ = 0;
    bool ok_ = true;
};

bool readSheet(AnswerReader& in, Sheet& sheet) {
    for (char type = in.byte(); in.ok() && type != 0; type = in.byte()) {
        const auto row = static_cast<uint32_t>(in.integer(4));
        const auto column = static_cast<uint32_t>(in.integer(4));
        const QString text = in.text();
        if (type != 1 || row >= static_cast<uint32_t>(kMaxRows) ||
            column >= static_cast<uint32_t>(kMaxColumns))
            return false;
        if (!text.isEmpty()) sheet.cells[static_cast<int>(row)][static_cast<int>(column)] = text;
    }
    return in.ok();
}

std::optional<Workbook> workbookOf(const std::string& answer, QString* errorText) {
    AnswerReader in(answer);
    const char kind = in.byte();
    if (kind == 'E') {
        const QString reason = in.text();
        if (in.atEnd()) {
            if (errorText) *errorText = reason;
            return std::nullopt;
        }
    } else if (kind == 'W') {
        Workbook book;
        const auto sheetCount = static_cast<uint32_t>(in.integer(4));
        for (uint32_t s = 0; s < sheetCount && in.ok(); ++s) {
            Sheet sheet{in.text(), {}};
            if (!readSheet(in, sheet)) break;
            book.sheets.push_back(std::move(sheet));
        }
        if (in.byte() == 'Z' && in.atEnd()) return book;
    }
    if (errorText) *errorText = QStringLiteral("damaged file: the reader gave a short answer");
    return std::nullopt;
}

// --- The readers of each format, run in the child ------------------------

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
        builder.addSheet(QString::fromStdString(sheet.name));
        for (const XlsWorkbook::Cell& cell : sheet.cells) {
            const QString text =
                cell.isNumber ? numberText(cell.number, separator) : QString::fromStdString(cell.text);
            if (!builder.put(cell.row, cell.column, text)) return fail(WorkbookBuilder::tooManyCells());
        }
    }
    return builder.take();
}

} // namespace

std::optional<Workbook> readInChild(const ChildReader& reader, QString* errorText) {
    const auto answer = askChild(reader, errorText);
    if (!answer) return std::nullopt;
    return workbookOf(*answer, errorText);
}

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

std::optional<Workbook> read(const QString& path, QChar decimalSeparator, QString* errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText) *errorText = file.errorString();
        return std::nullopt;
    }
    const QByteArray head = file.peek(8);
    file.close();
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == compoundFile)
        return readInChild([&](QString* error) { return readXls(path, decimalSeparator, error); }, errorText);
    if (head.startsWith("PK"))
        return readInChild([&](QString* error) { return readZipped(path, decimalSeparator, error); },
                           errorText);
    if (errorText) *errorText = QStringLiteral("not a workbook");
    return std::nullopt;
}

void setChildForTests(void (*start)(), int limitMs, int64_t memoryBytes) {
    childStart = start;
    timeLimitMs = limitMs > 0 ? limitMs : kTimeLimitMs;
    memoryLimit = memoryBytes > 0 ? memoryBytes : kMemoryLimit;
}

} // namespace Spreadsheet
