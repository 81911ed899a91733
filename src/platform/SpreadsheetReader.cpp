#include "SpreadsheetReader.h"

#include "XlsWorkbook.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>

#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace Spreadsheet {

namespace {

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void put(Sheet& sheet, int row, int column, const QString& text) {
    if (row < 0 || column < 0) return;
    if (text.isEmpty()) {
        auto found = sheet.cells.find(row);
        if (found != sheet.cells.end()) found->second.erase(column);
        return;
    }
    sheet.cells[row][column] = text;
}

QString dateText(int year, int month, int day, int hour, int minute, double second) {
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(year, 4, 10, QLatin1Char('0'))
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(day, 2, 10, QLatin1Char('0'));
    if (hour != 0 || minute != 0 || second != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(hour, 2, 10, QLatin1Char('0'))
                    .arg(minute, 2, 10, QLatin1Char('0'))
                    .arg(static_cast<int>(second), 2, 10, QLatin1Char('0'));
    return text;
}

// --- .xlsx and .ods: liborcus hands every cell to these receivers ---------

class SharedStrings : public iface::import_shared_strings {
public:
    size_t append(std::string_view s) override { return push(fromUtf8(s)); }
    size_t add(std::string_view s) override { return push(fromUtf8(s)); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {
    }
    void append_segment(std::string_view s) override { segments_ += fromUtf8(s); }
    size_t commit_segments() override {
        const size_t index = push(segments_);
        segments_.clear();
        return index;
    }

    QString at(size_t index) const { return index < strings_.size() ? strings_[index] : QString(); }

private:
    size_t push(const QString& text) {
        strings_.push_back(text);
        return strings_.size() - 1;
    }
    std::vector<QString> strings_;
    QString segments_;
};

class SheetReceiver;

// A formula cell's stored result stands for the cell.
class FormulaReceiver : public iface::import_formula {
public:
    explicit FormulaReceiver(SheetReceiver& sheet) : sheet_(sheet) {}
    void set_position(row_t row, col_t col) override {
        row_ = row;
        col_ = col;
        result_.clear();
    }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override { result_ = fromUtf8(value); }
    void set_result_value(double value) override;
    void set_result_bool(bool value) override {
        result_ = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    void set_result_empty() override { result_.clear(); }
    void commit() override;

private:
    SheetReceiver& sheet_;
    row_t row_ = -1;
    col_t col_ = -1;
    QString result_;
};

class ArrayFormulaReceiver : public iface::import_array_formula {
public:
    explicit ArrayFormulaReceiver(SheetReceiver& sheet) : sheet_(sheet) {}
    void set_range(const orcus::spreadsheet::range_t&) override {}
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_result_string(row_t row, col_t col, std::string_view value) override;
    void set_result_value(row_t row, col_t col, double value) override;
    void set_result_bool(row_t row, col_t col, bool value) override;
    void set_result_empty(row_t, col_t) override {}
    void commit() override {}

private:
    SheetReceiver& sheet_;
};

class SheetReceiver : public iface::import_sheet {
public:
    SheetReceiver(Sheet& sheet, const SharedStrings& strings, QChar separator)
        : sheet_(sheet), strings_(strings), separator_(separator), formula_(*this), arrayFormula_(*this) {}

    iface::import_formula* get_formula() override { return &formula_; }
    iface::import_array_formula* get_array_formula() override { return &arrayFormula_; }
    void set_auto(row_t row, col_t col, std::string_view s) override { put(sheet_, row, col, fromUtf8(s)); }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t index) override {
        put(sheet_, row, col, strings_.at(index));
    }
    void set_value(row_t row, col_t col, double value) override {
        put(sheet_, row, col, numberText(value, separator_));
    }
    void set_bool(row_t row, col_t col, bool value) override {
        put(sheet_, row, col, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }
    void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        put(sheet_, row, col, dateText(year, month, day, hour, minute, second));
    }
    void set_format(row_t, col_t, size_t) override {}
    void set_format(row_t, col_t, row_t, col_t, size_t) override {}
    void fill_down_cells(row_t row, col_t col, row_t size) override {
        const QString text = sheet_.cellText(col, row);
        for (row_t r = 1; r <= size && r < kMaxRows - row; ++r)
            put(sheet_, row + r, col, text);
    }
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {kMaxRows, kMaxColumns}; }

    void setText(row_t row, col_t col, const QString& text) { put(sheet_, row, col, text); }
    void setNumber(row_t row, col_t col, double value) {
        put(sheet_, row, col, numberText(value, separator_));
    }
    QChar separator() const { return separator_; }

private:
    static constexpr row_t kMaxRows = 1048576;
    static constexpr col_t kMaxColumns = 16384;
    Sheet& sheet_;
    const SharedStrings& strings_;
    QChar separator_;
    FormulaReceiver formula_;
    ArrayFormulaReceiver arrayFormula_;
};

void FormulaReceiver::set_result_value(double value) {
    result_ = numberText(value, sheet_.separator());
}
void FormulaReceiver::commit() {
    sheet_.setText(row_, col_, result_);
}
void ArrayFormulaReceiver::set_result_string(row_t row, col_t col, std::string_view value) {
    sheet_.setText(row, col, fromUtf8(value));
}
void ArrayFormulaReceiver::set_result_value(row_t row, col_t col, double value) {
    sheet_.setNumber(row, col, value);
}
void ArrayFormulaReceiver::set_result_bool(row_t row, col_t col, bool value) {
    sheet_.setText(row, col, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

// Cell addresses of the A1 kind ("B7", "$B$7", "A1:C3") as the sheets of a
// workbook give their cells' positions.
class AddressReader : public iface::import_reference_resolver {
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
        orcus::spreadsheet::src_address_t result{0, 0, 0};
        size_t i = address.rfind('!');
        i = i == std::string_view::npos ? 0 : i + 1;
        long column = 0, row = 0;
        bool letters = false, digits = false;
        for (; i < address.size(); ++i) {
            const char c = address[i];
            if (c == '$') continue;
            if (c >= 'A' && c <= 'Z' && !digits && column <= kMaxColumn) {
                column = column * 26 + (c - 'A' + 1);
                letters = true;
            } else if (c >= 'a' && c <= 'z' && !digits && column <= kMaxColumn) {
                column = column * 26 + (c - 'a' + 1);
                letters = true;
            } else if (c >= '0' && c <= '9' && row <= kMaxRow) {
                row = row * 10 + (c - '0');
                digits = true;
            } else {
                throw std::invalid_argument("not a cell address");
            }
        }
        if (!letters || !digits || row < 1 || row > kMaxRow || column > kMaxColumn)
            throw std::invalid_argument("not a cell address");
        result.row = static_cast<row_t>(row - 1);
        result.column = static_cast<col_t>(column - 1);
        return result;
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const auto single = resolve_address(range);
            return {single, single};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }

private:
    static constexpr long kMaxRow = 1048576;
    static constexpr long kMaxColumn = 16384;
};

class WorkbookReceiver : public iface::import_factory {
public:
    explicit WorkbookReceiver(QChar separator) : separator_(separator) {}

    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_reference_resolver*
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override {
        return &addresses_;
    }
    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index, std::string_view name) override {
        if (index != static_cast<orcus::spreadsheet::sheet_t>(sheets_.size())) return nullptr;
        // Sheets and receivers keep their addresses: the reader holds them.
        sheets_.push_back(std::make_unique<Sheet>(Sheet{fromUtf8(name), {}}));
        receivers_.push_back(std::make_unique<SheetReceiver>(*sheets_.back(), strings_, separator_));
        return receivers_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        const QString wanted = fromUtf8(name);
        for (size_t i = 0; i < sheets_.size(); ++i)
            if (sheets_[i]->name == wanted) return receivers_[i].get();
        return nullptr;
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        if (index < 0 || static_cast<size_t>(index) >= receivers_.size()) return nullptr;
        return receivers_[static_cast<size_t>(index)].get();
    }
    void finalize() override {}

    Workbook take() {
        Workbook book;
        for (auto& sheet : sheets_)
            book.sheets.push_back(std::move(*sheet));
        return book;
    }

private:
    QChar separator_;
    SharedStrings strings_;
    AddressReader addresses_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::vector<std::unique_ptr<SheetReceiver>> receivers_;
};

std::optional<Workbook> readZipped(const QByteArray& bytes, QChar separator, QString* errorText) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    try {
        const orcus::format_t format = orcus::detect(data, static_cast<size_t>(bytes.size()));
        WorkbookReceiver receiver(separator);
        const std::string_view stream(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (format == orcus::format_t::xlsx) {
            orcus::orcus_xlsx reader(&receiver);
            reader.read_stream(stream);
        } else if (format == orcus::format_t::ods) {
            orcus::orcus_ods reader(&receiver);
            reader.read_stream(stream);
        } else {
            if (errorText) *errorText = QStringLiteral("not a workbook");
            return std::nullopt;
        }
        return receiver.take();
    } catch (const std::exception& e) {
        if (errorText) *errorText = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

// --- .xls: XlsWorkbook, in a child process --------------------------------
//
// The child reads the workbook and sends the sheets and cells up a pipe;
// whatever happens to the child, the program only sees an answer that is
// complete or a file reported as damaged.
//
// The answer, all numbers little-endian: 'E' and the reason when the file
// cannot be read; or 'W' u32 sheet count, then per sheet its name and its
// cells, each a type byte (2 number: 8 bytes of a double, 3 text), u32 row,
// u32 column and the value, closed by a 0 byte; then 'Z'. A text is u32
// length and UTF-8 bytes.

enum XlsValue : char { XlsEnd = 0, XlsNumber = 2, XlsText = 3 };

constexpr int kXlsTimeLimitMs = 60000;
void (*xlsChildStart)() = nullptr;
int xlsTimeLimitMs = kXlsTimeLimitMs;

void putInteger(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void putText(std::string& out, std::string_view text) {
    putInteger(out, text.size(), 4);
    out.append(text);
}

void putCell(std::string& out, const XlsWorkbook::Cell& cell) {
    out.push_back(cell.isNumber ? XlsNumber : XlsText);
    putInteger(out, cell.row, 4);
    putInteger(out, cell.column, 4);
    if (cell.isNumber) {
        uint64_t bits = 0;
        std::memcpy(&bits, &cell.number, sizeof bits);
        putInteger(out, bits, 8);
    } else {
        putText(out, cell.text);
    }
}

// Runs in the child: plain C++ only, no Qt.
std::string xlsAnswer(const char* localPath) {
    std::string out;
    std::string reason = "cannot be read";
    std::ifstream file(localPath, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    XlsWorkbook::Book book;
    if (!file || !XlsWorkbook::read(bytes.data(), bytes.size(), book, reason)) {
        out.push_back('E');
        putText(out, reason);
        return out;
    }
    out.push_back('W');
    putInteger(out, book.sheets.size(), 4);
    for (const XlsWorkbook::Sheet& sheet : book.sheets) {
        putText(out, sheet.name);
        for (const XlsWorkbook::Cell& cell : sheet.cells)
            putCell(out, cell);
        out.push_back(XlsEnd);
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

[[noreturn]] void runXlsChild(int answerPipe, const char* localPath) {
    plainDeath();
    if (xlsChildStart) xlsChildStart();
    const std::string answer = xlsAnswer(localPath);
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(xlsTimeLimitMs);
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
std::optional<std::string> askXlsChild(const QByteArray& localPath, QString* errorText) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        if (errorText) *errorText = QStringLiteral("the .xls reader cannot start: %1").arg(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        if (errorText) *errorText = QStringLiteral("the .xls reader cannot start: %1").arg(error);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        runXlsChild(fds[1], localPath.constData());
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
        failure = QStringLiteral("damaged file: reading did not finish in %1 s").arg(xlsTimeLimitMs / 1000.0);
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

bool readXlsSheet(AnswerReader& in, Sheet& sheet, QChar separator) {
    for (char type = in.byte(); in.ok() && type != XlsEnd; type = in.byte()) {
        const auto row = static_cast<uint32_t>(in.integer(4));
        const auto column = static_cast<uint32_t>(in.integer(4));
        QString text;
        if (type == XlsNumber) {
            const uint64_t bits = in.integer(8);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            text = numberText(value, separator);
        } else if (type == XlsText) {
            text = in.text();
        } else {
            return false;
        }
        if (row > 0x7FFFFFFF || column > 0xFFFF) return false;
        put(sheet, static_cast<int>(row), static_cast<int>(column), text);
    }
    return in.ok();
}

std::optional<Workbook> readXls(const QString& path, QChar separator, QString* errorText) {
    const auto answer = askXlsChild(QFile::encodeName(path), errorText);
    if (!answer) return std::nullopt;
    AnswerReader in(*answer);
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
            if (!readXlsSheet(in, sheet, separator)) break;
            book.sheets.push_back(std::move(sheet));
        }
        if (in.byte() == 'Z' && in.atEnd()) return book;
    }
    if (errorText) *errorText = QStringLiteral("damaged file: the reader gave a short answer");
    return std::nullopt;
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

std::optional<Workbook> read(const QString& path, QChar decimalSeparator, QString* errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText) *errorText = file.errorString();
        return std::nullopt;
    }
    const QByteArray head = file.peek(8);
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head == compoundFile) {
        file.close();
        return readXls(path, decimalSeparator, errorText);
    }
    if (!head.startsWith("PK")) {
        if (errorText) *errorText = QStringLiteral("not a workbook");
        return std::nullopt;
    }
    return readZipped(file.readAll(), decimalSeparator, errorText);
}

void setXlsChildForTests(void (*start)(), int timeLimitMs) {
    xlsChildStart = start;
    xlsTimeLimitMs = timeLimitMs > 0 ? timeLimitMs : kXlsTimeLimitMs;
}

} // namespace Spreadsheet
