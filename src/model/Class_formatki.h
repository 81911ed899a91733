#pragma once

#include "Klasa_bazowa.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

// Font styles of a part's drawing, one bit each, kept in one byte.
enum TFontStyle : uint8_t {
    fsBold = 0x01,
    fsItalic = 0x02,
    fsUnderline = 0x04,
    fsStrikeOut = 0x08,
};
using TFontStyles = uint8_t;

// One part to be cut (also an offcut on a result sheet). Entered with its
// finished (net) size; the cutting (gross) size is the net size plus the
// over-size of each side, minus the edge-band thickness of each banded side,
// plus the initial milling of each banded side.
class formatka : public Plyta {
public:
    formatka();

    bool operator==(const formatka&) const = default;

    // "l", "p", "g" or "d": the side's edge flag is non-zero.
    bool HasEdge(const QString& side) const;

    // Banded edge length of all pieces of the part, and per side, in mm.
    double EdgeLengthTotal() const;
    double EdgeLengthL() const;
    double EdgeLengthG() const;
    double EdgeLengthP() const;
    double EdgeLengthD() const;

    // Sets the over-sizes; the cutting size is recomputed from the net size
    // without edge allowances (the next ApplyEdgeAllowance brings them back).
    void SetOversize(int32_t l, int32_t p, int32_t g, int32_t d);
    // The same thickness and milling go to every banded side.
    void ApplyEdgeAllowance(const int32_t& thickness, const int32_t& milling);
    int32_t MaxEdgeThickness() const;
    int32_t MaxMilling() const;
    // Sets the finished size; keeps the over-sizes and the largest allowance.
    void SetSize(int32_t width, int32_t length);
    // A quarter turn clockwise.
    void Rotate();
    // What the list operations carry from a part to the records made from it.
    void CopyAttributesTo(formatka& target) const;
    // The equality rule of merging: sizes, grain, material, banded sides and
    // edge-band kinds; names, quantities and numbers do not count.
    bool IsSameAs(const formatka& other) const;

    QString CabinetName;
    QString CabinetInfo;
    int32_t FontSize = 8;
    QString FontName;
    TFontStyles FontStyle = 0;
    int32_t PartNumber = -1;
    int32_t LengthScaleOffset = 0;
    int32_t WidthScaleOffset = 0;
    int32_t SourceId = 0;
    int32_t WidthScaleRule = 0;
    int32_t LengthScaleRule = 0;
    QString WidthScaleGroup;
    QString LengthScaleGroup;
    QString Position;
    QString Commission;
    int32_t RotationCount = 0;
    int32_t EdgeThicknessL = 0;
    int32_t EdgeThicknessP = 0;
    int32_t EdgeThicknessG = 0;
    int32_t EdgeThicknessD = 0;
    int32_t MillingL = 0;
    int32_t MillingP = 0;
    int32_t MillingG = 0;
    int32_t MillingD = 0;
    uint8_t QuantityCovered = 0;
    QString Customer2;
    QString Customer1;
    QString Designer;
    QString DesignerNote;
    QString OrderNumber;
    // The sixth order text: where a placed part lies in its sheet's tree of
    // cuts, "_%03d" per level, outermost first. Not kept in the part record.
    QString PositionCode;
};

// The grain code as text: "Brak", "Wszerz" or "Wzdłuż" (any other code "Brak").
QString GrainText(const Plyta& part);
// The sides whose edge flag is exactly 1, as "L ", "P ", "G ", "D " in this
// order, or "Brak" when none.
QString EdgeBandingText(const Plyta& part);

// Orders texts by the bytes of their code page 1250 form, as the program's
// own string comparisons do (a text that begins another comes first).
struct AnsiLess {
    bool operator()(const QString& a, const QString& b) const;
};
// Banded edge length per edge-band kind, in mm.
using EdgeLengthMap = std::map<QString, float, AnsiLess>;

// An ordered list of parts with the settings of the strip-filling search and
// of the ordering by column. A record's Index equals its position, except in
// the records made by SplitIntoPieces.
class ListaFormatek {
public:
    ListaFormatek() = default;

    void Clear();
    int Count() const { return static_cast<int>(Parts.size()); }

    int AddPart(const QString& name, int32_t width, int32_t length, int32_t quantity, int32_t grain,
                bool edgeL, bool edgeP, bool edgeG, bool edgeD, const QString& material,
                const QString& edgeText, int32_t widthScaleOffset, int32_t lengthScaleOffset);
    int AddPartSimple(const QString& name, int32_t width, int32_t length, int32_t quantity);
    // False, changing nothing, for an index outside the list.
    bool RemovePart(int index);
    // Moves one piece of part (at index in partList) to target, laid at the
    // part's first corner, and removes the part's record from partList.
    static int MovePiece(int index, const formatka& part, ListaFormatek& partList, ListaFormatek& target);

    int ExpandToSingleParts(ListaFormatek& target, bool onlyActive) const;
    int ExpandToSinglePartsNumbered(ListaFormatek& target, bool onlyActive) const;
    int CopyActiveTo(ListaFormatek& target) const;
    int CopyActiveWithSourceTo(ListaFormatek& target, bool withSource) const;
    int CopyActiveAtLeast(ListaFormatek& target, int32_t minWidth, int32_t minLength) const;

    int32_t CountPieces(const QString& material) const;
    int32_t TotalPieces() const;
    void SetOversizeAll(int32_t l, int32_t p, int32_t g, int32_t d);
    int32_t OversizeOfSide(const QString& side) const;
    void ApplyEdgeAllowanceAll(const int32_t& thickness, const int32_t& milling);
    void Renumber();

    float ActiveArea();
    double ActiveAreaTotal();
    float ActiveNetAreaTotal() const;
    // All parts, active or not: 2 x (cutting width + cutting length) x
    // quantity, in running metres.
    float PerimeterTotal() const;
    void SetFontSizeAll(int32_t size);
    float EdgeLengthByMaterial(EdgeLengthMap& lengths, int32_t factor) const;

    void MergeIdentical(const bool& dropEmpty, const bool& joinNames);
    void MergeSameSourceId();
    std::vector<formatka> SplitIntoPieces() const;
    void Consolidate(bool merge, const bool& dropEmpty, const bool& joinNames);
    int32_t AssignNumbers(int32_t start);

    // Appends count parts named "test" of random sizes between 100 and the
    // maxima; appends nothing when a maximum is below 100.
    void AddRandomTestParts(int count, int32_t maxWidth, int32_t maxLength);
    // The same with a fixed seed, so that a run can be repeated.
    void AddRandomTestParts(int count, int32_t maxWidth, int32_t maxLength, uint32_t seed);

    // Orders by gross size: column 1 by length then width, column 2 by width
    // then length; direction "ASC" or "DESC" (exact). Stable; indices stay.
    void BubbleSort(int column, const QString& direction);

    // Orders by one of eight keys in the direction the flag selects, then
    // renumbers. Defined with the orders in sorting/.
    void Sort(int32_t key, uint8_t flag);

    std::vector<formatka> Parts;
    uint8_t MatchMaterial = 1;
    int32_t FitThreshold = 91;
    int32_t SortKey = 1;
    uint8_t SortFlag = 0;

private:
    // Appends a record made from the part's entered data and attributes.
    static int appendCopy(const formatka& part, int32_t quantity, ListaFormatek& target);
    template <typename Finish> int expandPieces(ListaFormatek& target, bool onlyActive, Finish finish) const;
};
