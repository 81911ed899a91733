/*
 * Cleans texts, compares pieces and converts line ends for the saw-program writers. The functions
 * share no state.
 */
#include "SawProgramText.h"

namespace SawProgramText {

std::string Clean(std::string_view text, std::string_view separators) {
    std::string clean(text);
    for (char& c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte keeps values from 0x80 up, such as accented letters, out of the
        // control range.
        if (byte < 0x20 || byte == 0x7F || separators.find(c) != std::string_view::npos) c = ' ';
    }
    return clean;
}

bool SameUsefulPiece(const TCutPart& a, const TCutPart& b) {
    return a.Kind == PartKindUseful && b.Kind == PartKindUseful && a.Name == b.Name && a.Flag1 == b.Flag1 &&
           a.Flag2 == b.Flag2 && a.Flag3 == b.Flag3 && a.Flag4 == b.Flag4 && a.Text1 == b.Text1 &&
           a.Text2 == b.Text2 && a.Text3 == b.Text3 && a.Text4 == b.Text4;
}

bool SameGroup(const TCutPartPtr& a, const TCutPartPtr& b) {
    // Comes first because the next line dereferences both pointers.
    if (!TCutPart::SameLayout(a, b)) return false;
    return SameUsefulPiece(*a, *b) || (a->Kind == PartKindWaste && b->Kind == PartKindWaste);
}

QByteArray FileBytes(const std::string& programText) {
    QByteArray bytes;
    // The sixteenth is an estimate for added carriage returns; more of them just make the array
    // grow.
    bytes.reserve(qsizetype(programText.size() + programText.size() / 16 + 2));
    for (char c : programText) {
        if (c == '\n') bytes.append('\r');
        bytes.append(c);
    }
    bytes.append("\r\n");
    return bytes;
}

} // namespace SawProgramText
