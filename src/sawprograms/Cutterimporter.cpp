#include "Cutterimporter.h"

#include "Tsawprogramgeneratoraltendorf.h"
#include "Tsawprogramgeneratorscm.h"

#include <cctype>
#include <istream>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// The longest line the format has, line end not counted.
constexpr size_t MaxLineLength = 127;
constexpr int32_t ImportRipFence = 1600;

// The file's lines as a text-mode read gives them.
class LineReader {
public:
    explicit LineReader(std::istream& in) : text_(std::istreambuf_iterator<char>(in), {}) {
        const size_t end = text_.find('\x1A');
        if (end != std::string::npos) text_.resize(end);
    }

    // The next line, or none once a read has reached the end of the input.
    // The read that reaches the end gives the empty line after the last line
    // feed (or the whole of an empty input); a last line counts even without
    // a line feed after it.
    std::optional<std::string> next() {
        if (atEnd_) return std::nullopt;
        if (at_ >= text_.size()) {
            atEnd_ = true;
            return std::string();
        }
        size_t end = text_.find('\n', at_);
        const bool hasFeed = end != std::string::npos;
        if (!hasFeed) end = text_.size();
        std::string line = text_.substr(at_, end - at_);
        at_ = hasFeed ? end + 1 : end;
        if (hasFeed && !line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    std::string require() {
        std::optional<std::string> line = next();
        if (!line) throw TCutterFileError("Unexpected end of file");
        return *std::move(line);
    }

    // The last read reached the end of the input.
    bool atEnd() const { return atEnd_; }

private:
    std::string text_;
    size_t at_ = 0;
    bool atEnd_ = false;
};

// The fields of one line, taken one after the other.
class Fields {
public:
    explicit Fields(std::string line) : line_(std::move(line)) {
        if (line_.size() > MaxLineLength) fail();
    }

    std::string text() {
        const size_t end = line_.find(';', at_);
        if (end == std::string::npos) fail();
        std::string field = line_.substr(at_, end - at_);
        at_ = end + 1;
        return field;
    }

    // Leading blanks, an optional sign and the digits; what follows the
    // digits inside the field does not count. A field without digits, or
    // one whose number does not fit, refuses the line.
    int32_t number() {
        const std::string field = text();
        size_t i = 0;
        while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
            ++i;
        bool negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
        const size_t digits = i;
        int64_t value = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            value = value * 10 + (field[i] - '0');
            if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) fail();
        }
        if (i == digits) fail();
        if (negative) value = -value;
        if (value > std::numeric_limits<int32_t>::max()) fail();
        return static_cast<int32_t>(value);
    }

    void expectEnd() const {
        if (at_ < line_.size()) throw TCutterFileError("Unexpected data at the end of line: " + line_);
    }

private:
    [[noreturn]] void fail() const {
        throw TCutterFileError("Invalid line: " + line_.substr(0, MaxLineLength));
    }

    std::string line_;
    size_t at_ = 0;
};

} // namespace

TCutManagerPtr ReadCutterFile(std::istream& in) {
    LineReader lines(in);
    Fields sheet(lines.require());
    if (sheet.text() != "SHEET") throw TCutterFileError("Sheet line expected");
    int32_t v[7];
    for (int32_t& value : v)
        value = sheet.number();
    sheet.expectEnd();
    auto plan = std::make_shared<TCutManager>(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);

    Fields line(lines.require());
    std::string keyword = line.text();
    while (keyword == "CUT") {
        int32_t c[6];
        for (int32_t& value : c)
            value = line.number();
        line.expectEnd();
        plan->AddCut(c[0], c[1], c[2], c[3], c[5]);
        line = Fields(lines.require());
        keyword = line.text();
    }

    for (;;) {
        int32_t b[4];
        for (int32_t& value : b)
            value = line.number();
        if (keyword == "USEFUL")
            plan->AddUseful(std::string(), b[0], b[1], b[2], b[3], 0, 0, 0, 0, std::string(), std::string(),
                            std::string(), std::string());
        else if (keyword == "WASTE")
            plan->AddWaste(b[0], b[1], b[2], b[3]);
        else
            throw TCutterFileError("Invalid board type: " + keyword);
        std::optional<std::string> next = lines.next();
        if (!next || lines.atEnd()) break;
        line = Fields(*std::move(next));
        keyword = line.text();
    }
    return plan;
}

TCutterPrograms CutterPrograms(const TCutManager& plan) {
    TSawProgramGeneratorAltendorf altendorf(true, ImportRipFence);
    plan.GenerateProgram(altendorf);
    TSawProgramGeneratorScm scm(true);
    plan.GenerateProgram(scm);
    return {altendorf.GetProgramText(), scm.GetProgramText()};
}
