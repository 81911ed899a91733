/*
 * Keeps the name dictionaries in memory and on disk and lets combo boxes edit them. The lists
 * belong to the caller and are reached through an array indexed in TDictionary order.
 * CreateDictionaries should run before LoadDictionaries, because loading leaves a list alone when
 * its file cannot be read and the default entry then remains. Toggling changes a list in memory;
 * the files change when SaveDictionaries runs.
 */
#include "Slowniki.h"

#include "AtomicFile.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Folders.h"
#include "Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

struct TDictionaryDescription {
    const char* FileName;
    int DefaultText; // text number, or -1 for the entry "0"
};

// Indexed by TDictionary, so the rows must stay in the order of that enumeration.
constexpr std::array<TDictionaryDescription, DictionaryCount> Descriptions{{
    {"sl_tf.slk", 10},
    {"sl_nf.slk", 27},
    {"sl_mat.slk", 26},
    {"sl_na.slk", 230},
    {"sl_ro.slk", 10},
    {"sl_rop.slk", -1},
}};

QString dictionaryPath(int dictionary) {
    return DictionaryFolder() + QString::fromLatin1(Descriptions[dictionary].FileName);
}

// Leading and trailing blanks and control characters do not count.
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 32) return false;
    return true;
}

} // namespace

QString DictionaryFileName(TDictionary dictionary) {
    return QString::fromLatin1(Descriptions[dictionary].FileName);
}

// A text number of 0 or more needs the translation client to exist; the literal "0" does not.
QString DictionaryDefaultEntry(TDictionary dictionary) {
    const int text = Descriptions[dictionary].DefaultText;
    return text < 0 ? QStringLiteral("0") : TLUM->Translate(text);
}

QString DictionaryFolder() {
    return Folders::DataPath(QStringLiteral("slowniki")) + u'/';
}

void CreateDictionaries(const TDictionarySet& lists) {
    for (int i = 0; i < DictionaryCount; ++i)
        *lists[i] = QStringList{DictionaryDefaultEntry(static_cast<TDictionary>(i))};
}

void LoadDictionaries(const TDictionarySet& lists) {
    for (int i = 0; i < DictionaryCount; ++i)
        ReadDictionaryFile(dictionaryPath(i), *lists[i]);
}

bool SaveDictionaries(const TDictionarySet& lists) {
    // The result is not tested: if the folder cannot be made, the writes below fail and are
    // reported file by file.
    QDir().mkpath(DictionaryFolder());
    bool allWritten = true;
    for (int i = 0; i < DictionaryCount; ++i) {
        const QString path = dictionaryPath(i);
        QString reason;
        if (WriteDictionaryFile(path, *lists[i], &reason)) continue;
        allWritten = false;
        Messages::show(
            {QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason),
             TLUM->Translate(3), Messages::Icon::Warning, Messages::Ok});
    }
    return allWritten;
}

// The QStringList objects stay alive and can be filled again; just their entries go.
void FreeDictionaries(const TDictionarySet& lists) {
    for (QStringList* list : lists)
        list->clear();
}

// Cuts the bytes into lines and decodes each one. For "a\r\nb" the CR at index 1 is followed by
// LF, so i moves by 2, start becomes 3 and the rest "b" is added after the loop. An empty line
// between two breaks gives an empty entry, and empty input gives an empty list.
QStringList ParseDictionaryText(const QByteArray& bytes) {
    QByteArray text = bytes;
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0) text.truncate(nul);
    QStringList entries;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        entries.append(Codepage::decode(text.constData() + start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) entries.append(Codepage::decode(text.constData() + start, text.size() - start));
    return entries;
}

QByteArray DictionaryFileBytes(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries) {
        bytes += Codepage::encode(entry);
        bytes += "\r\n";
    }
    return bytes;
}

bool ReadDictionaryFile(const QString& path, QStringList& entries) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // A read that fails partway returns before the assignment, so the caller's list is never half
    // replaced.
    if (file.error() != QFileDevice::NoError) return false;
    entries = ParseDictionaryText(bytes);
    return true;
}

bool WriteDictionaryFile(const QString& path, const QStringList& entries, QString* errorText) {
    return AtomicFile::write(path, DictionaryFileBytes(entries), errorText);
}

// Folds national letters too: "dąb" finds "DĄB" here, while DictionaryIndexOf treats them as
// different.
int DictionaryFind(const QString& text, const QStringList& dictionary) {
    for (int i = 0; i < dictionary.size(); ++i)
        if (QString::compare(dictionary[i], text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int DictionaryIndexOf(const QString& text, const QStringList& dictionary) {
    const QByteArray key = Codepage::upperAscii(Codepage::encode(text));
    for (int i = 0; i < dictionary.size(); ++i)
        if (Codepage::upperAscii(Codepage::encode(dictionary[i])) == key) return i;
    return -1;
}

void ToggleDictionaryEntry(QComboBox* combo, QStringList& dictionary, bool addWithoutQuestion,
                           QStringList* parallelList, const QString& parallelValue) {
    const QString text = combo->currentText();
    if (isBlank(text)) return;
    // The position decides the case: 0 is the protected default, above 0 is a removal, and -1 is
    // an addition. An entry already present needs no work when adding without a question.
    const int found = DictionaryFind(text, dictionary);
    if (found == 0 || (found > 0 && addWithoutQuestion)) return;
    if (found > 0) {
        if (Messages::question(TLUM->Translate(231), TLUM->Translate(3)) == Messages::mrYes) {
            dictionary.removeAt(found);
            // The parallel list may be shorter than the dictionary, so the position is tested
            // before it is removed.
            if (parallelList && found < parallelList->size()) parallelList->removeAt(found);
        }
        // The combo is refilled and set to entry 0 even when the user answers no. An addition
        // leaves the combo's items alone, so the caller refills them.
        combo->clear();
        combo->addItems(dictionary);
        combo->setCurrentIndex(0);
        return;
    }
    if (!addWithoutQuestion &&
        Messages::question(TLUM->Translate(232), TLUM->Translate(3)) != Messages::mrYes)
        return;
    dictionary.append(text);
    if (parallelList) parallelList->append(parallelValue);
}

// clear() would also wipe the edit field, so the text is saved first. Signals are blocked
// meanwhile, and the previous blocking state is restored instead of simply being switched off,
// which respects a caller that had already blocked them. In a combo that is not editable, a text
// no longer listed gives index -1, so nothing is selected.
void SetComboItems(QComboBox* combo, const QStringList& items) {
    const QString text = combo->currentText();
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItems(items);
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    combo->blockSignals(blocked);
}
