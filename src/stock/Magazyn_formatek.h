#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ByteReader;
class QListWidget;
class QPushButton;
class QSplitter;
class QTreeWidget;

// One reusable part description of the parts base.
class TFormatkaM {
public:
    int32_t Length = 0;
    int32_t Width = 0;
    // Bit 0 side l, bit 1 side p, bit 2 side g, bit 3 side d.
    int32_t EdgeFlags = 0;
    // The base's own coding: 0 none, 1 along, anything else across.
    int32_t Grain = 0;
    QString PartName;
    QString Text2;
    QString Text3;
    QString SetName;

    bool operator==(const TFormatkaM&) const = default;

    // The flags of sides l, p, g and d.
    std::array<bool, 4> GetEdgeFlags() const;

    // One record in file order (grain before the edge flags).
    void Write(QByteArray& out) const;
    // False, leaving the reader where it was, when the data ends inside the
    // record or a length points beyond it.
    bool Read(ByteReader& in);
};

// A string of the base file: int32 length, then the code page 1250 bytes.
void WriteLenString(const QString& text, QByteArray& out);
// False, consuming nothing, when the length is negative or larger than what
// the data still holds.
bool ReadLenString(ByteReader& in, QString& text);

// The parts base: the records in insertion or file order. Every change made
// here is announced through OnChange.
class TMagazynF {
public:
    TMagazynF() = default;
    ~TMagazynF();
    TMagazynF(const TMagazynF&) = delete;
    TMagazynF& operator=(const TMagazynF&) = delete;

    std::vector<std::unique_ptr<TFormatkaM>> Records;
    std::function<void()> OnChange;

    // Takes the record over and announces it; a null record is ignored.
    TFormatkaM* Add(std::unique_ptr<TFormatkaM> record);
    // A blank record appended without an announcement.
    TFormatkaM* NewRecord();
    void Clear();
    // The set names of the records, each once (letter case ignored), in
    // record order; empty names are left out.
    void CollectSetNames(QStringList* names) const;

    // What the last load found. A base whose file was of another kind or
    // damaged holds none of its records and is not written over it.
    enum class LoadState { NotLoaded, Loaded, OtherKind, Damaged };
    LoadState State = LoadState::NotLoaded;
    bool LoadFailed() const { return State == LoadState::OtherKind || State == LoadState::Damaged; }
};

// The bytes of the file "magazynf.bin" for the base.
QByteArray BazaFormatekBytes(const TMagazynF& base);
// Reads the file's bytes into records; false with the reason when the header
// differs or the data is cut short or inconsistent. Nothing is trusted
// before it is checked against what the data still holds.
// OtherKind marks a file without the header.
bool ReadBazaFormatek(const QByteArray& bytes, std::vector<std::unique_ptr<TFormatkaM>>& records,
                      QString& why, bool* otherKind = nullptr);

// Writes the base to path through a temporary file; false with the reason on
// failure, the old file then being left whole.
bool SaveBazaFormatek(const TMagazynF& base, const QString& path, QString* why = nullptr);
// False when no file exists at path (the base untouched) or when it could not
// be read: the base is then empty, State tells why and the reason, naming
// the file, is in why. True when every record was read.
bool LoadBazaFormatek(TMagazynF& base, const QString& path, QString* why = nullptr);

// The tool window of the parts base. The base is read from "magazynf.bin" in
// the program's data folder when the window is made and written back when it
// is destroyed at program end.
class TForm11 : public QDialog {
public:
    explicit TForm11(QWidget* owner = nullptr);
    ~TForm11() override;

    std::unique_ptr<TMagazynF> MagazynF;

    QListWidget* ListBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Refills the set names and the parts of the chosen set.
    void FillList();
    void FormDestroy();
    void Button2Click();

    // Where the base lives.
    static QString BasePath();

    // The texts of a record's columns.
    static QString GrainText(int32_t grain);
    static QString EdgeText(int32_t flags);

private:
    bool saved_ = false;
};

extern TForm11* Form11;
