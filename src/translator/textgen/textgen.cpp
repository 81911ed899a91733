// Build-time generator of the program's texts. Reads the text table
// (translations/texts.tsv) and writes the built-in Polish texts as C++ table
// rows and the language file "translation.xgz" (a gzip-compressed XML data
// packet, module TARNIK). Needs nothing but the standard library and zlib, so
// a fresh machine builds it like the rest.
//
// textgen <texts.tsv> <builtin.inc> <translation.xgz>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Texts with higher numbers go only into the language file.
constexpr int LastBuiltinText = 445;
constexpr int BuiltinLanguage = 0;
// Counted in characters, not bytes, like the WIDTH of the Text field in the packet.
constexpr size_t TextWidth = 512;
constexpr const char* Module = "TARNIK";

// An error that ends the run: main prints the message after the table's path and returns 1.
struct Failure {
    std::string message;
};

// Counts the bytes that start a UTF-8 character; the bytes C4 85 62 give 2.
size_t characters(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

int number(const std::string& field, int line) {
    size_t used = 0;
    int value = -1;
    try {
        // On text that is no number, or one too large for int, stoi throws and value stays -1,
        // which the test below refuses. A field such as 12a is read as 12 with used at 2 of 3
        // characters, and is refused for that.
        value = std::stoi(field, &used);
    } catch (const std::exception&) {
    }
    if (field.empty() || used != field.size() || value < 0)
        throw Failure{"line " + std::to_string(line) + ": \"" + field +
                      "\" is not a text or language number"};
    return value;
}

// (number, language) -> text
using Texts = std::map<std::pair<int, int>, std::string>;

// Reads the whole table or throws at the first bad row. Line numbers in the messages start at 1
// and include the blank and comment lines that are skipped.
Texts readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path};
    Texts texts;
    std::string row;
    for (int line = 1; std::getline(in, row); ++line) {
        // The file is read as binary, so a Windows line end leaves its carriage return on the row.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (row.empty() || row[0] == '#') continue;
        const size_t tab1 = row.find('\t');
        const size_t tab2 = tab1 == std::string::npos ? tab1 : row.find('\t', tab1 + 1);
        const size_t open = row.find('"');
        // The last quote closes the text, so quotes inside it need no escape, and whatever follows
        // the last one is ignored.
        const size_t close = row.rfind('"');
        // The text must open right after the second tab. If the row has a single quote mark, open
        // and close are the same position.
        if (tab2 == std::string::npos || open != tab2 + 1 || close == open)
            throw Failure{"line " + std::to_string(line) + ": expected number<TAB>language<TAB>\"text\""};
        const int textNumber = number(row.substr(0, tab1), line);
        const int language = number(row.substr(tab1 + 1, tab2 - tab1 - 1), line);
        std::string text;
        for (size_t i = open + 1; i < close; ++i) {
            // Just two escapes exist, backslash-n and a doubled backslash; a backslash before
            // another character stays as written. With a, backslash, n, b between the quotes, the
            // text becomes three characters, the middle one a line feed.
            if (row[i] == '\\' && i + 1 < close && (row[i + 1] == 'n' || row[i + 1] == '\\')) {
                text += row[i + 1] == 'n' ? '\n' : '\\';
                ++i;
            } else {
                text += row[i];
            }
        }
        // Measured after the escapes are resolved, since this is the form that is stored.
        if (characters(text) > TextWidth)
            throw Failure{"line " + std::to_string(line) + ": the text is longer than 512 characters"};
        // The map refuses a second entry for the same number and language instead of replacing the
        // first.
        if (!texts.emplace(std::make_pair(textNumber, language), text).second)
            throw Failure{"line " + std::to_string(line) + ": text " + std::to_string(textNumber) +
                          " of language " + std::to_string(language) + " appears twice"};
    }
    return texts;
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // A failed open or write stays recorded in the stream, so one test after the flush covers them
    // all.
    if (!out.flush()) throw Failure{"cannot write " + path};
}

// Gives one initialiser row for each built-in text, in number order because the map's key starts
// with the number. Line feeds, quotes and backslashes are escaped again so that each row stays a
// valid literal on one line.
std::string builtinTable(const Texts& texts) {
    std::ostringstream out;
    out << "// Generated from translations/texts.tsv; edit the table, not this file.\n";
    for (const auto& [key, text] : texts) {
        if (key.second != BuiltinLanguage || key.first > LastBuiltinText) continue;
        out << "{" << key.first << ", \"";
        for (char c : text) {
            if (c == '\n')
                out << "\\n";
            else if (c == '"' || c == '\\')
                out << '\\' << c;
            else
                out << c;
        }
        out << "\"},\n";
    }
    return out.str();
}

std::string xmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // An XML parser turns a plain line feed, carriage return or tab inside an attribute into a
        // space. Written as character references they survive the reading.
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\t':
            out += "&#9;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Builds the XML that readDataPacket can load: the field list comes before the rows, and Lang,
// Modul, TextNr and Text are the fields it requires.
std::string dataPacket(const Texts& texts) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<DATAPACKET Version=\"2.0\">\n<METADATA>\n<FIELDS>\n"
           "<FIELD attrname=\"ID\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>\n"
           "<FIELD attrname=\"Lang\" fieldtype=\"i4\" required=\"true\"/>\n"
           "<FIELD attrname=\"Modul\" fieldtype=\"string\" required=\"true\" WIDTH=\"32\"/>\n"
           "<FIELD attrname=\"TextNr\" fieldtype=\"i4\" required=\"true\"/>\n"
           "<FIELD attrname=\"Text\" fieldtype=\"string\" WIDTH=\"512\"/>\n"
           "<FIELD attrname=\"MaxSize\" fieldtype=\"i4\"/>\n"
           "<FIELD attrname=\"DataMod\" fieldtype=\"dateTime\"/>\n"
           "<FIELD attrname=\"Opis\" fieldtype=\"string\" WIDTH=\"256\"/>\n"
           "</FIELDS>\n"
           "<PARAMS AUTOINCVALUE=\""
        << texts.size() + 1
        << "\" PRIMARY_KEY=\"1\"/>\n"
           "</METADATA>\n<ROWDATA>\n";
    // Rows in the order of the unique index: language, module, number.
    std::map<std::pair<int, int>, const std::string*> byLanguage;
    // The source map is ordered by number first, so the key is turned round. The pointers refer to
    // texts, which outlives this map.
    for (const auto& [key, text] : texts)
        byLanguage[{key.second, key.first}] = &text;
    int id = 0;
    for (const auto& [key, text] : byLanguage)
        out << "<ROW ID=\"" << ++id << "\" Lang=\"" << key.first << "\" Modul=\"" << Module << "\" TextNr=\""
            << key.second << "\" Text=\"" << xmlAttribute(*text) << "\"/>\n";
    out << "</ROWDATA>\n</DATAPACKET>\n";
    return out.str();
}

void writeGzip(const std::string& path, const std::string& content) {
    gzFile gz = gzopen(path.c_str(), "wb9");
    if (!gz) throw Failure{"cannot write " + path};
    const bool written = gzwrite(gz, content.data(), static_cast<unsigned>(content.size())) ==
                         static_cast<int>(content.size());
    // The file must be closed whether or not the write succeeded, and closing can fail too because
    // it writes out the remaining compressed data. The incomplete file is then removed, so that a
    // build does not pick it up.
    if (gzclose(gz) != Z_OK || !written) {
        std::remove(path.c_str());
        throw Failure{"cannot write " + path};
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: textgen <texts.tsv> <builtin.inc> <translation.xgz>\n";
        return 2;
    }
    try {
        // The table is read and checked in full before either output is touched, so a bad row
        // leaves the earlier outputs as they were.
        const Texts texts = readTable(argv[1]);
        writeFile(argv[2], builtinTable(texts));
        writeGzip(argv[3], dataPacket(texts));
    } catch (const Failure& failure) {
        std::cerr << "textgen: " << argv[1] << ": " << failure.message << "\n";
        return 1;
    }
    return 0;
}
