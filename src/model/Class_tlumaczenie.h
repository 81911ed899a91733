#pragma once

#include "translator/translator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

// One language entry of "jezyk.ini".
struct TJezyki {
    int32_t Number = 0; // the entry's position, 0 first
    QString Key;        // "lang" followed by the number
    QString Name;       // display name; nothing reads it
};

// What "jezyk.ini" holds: the chosen key and the language entries.
struct TLanguageChoice {
    QString DefaultKey;
    std::vector<TJezyki> Languages;
};
// Reads the bytes of "jezyk.ini". A file without the section "jezyki" (empty,
// cut short, not an ini file at all) holds no choice: nullopt, and the
// language dialog asks again as for a missing file. The count under "ile" is
// kept to the entries the dialog writes.
std::optional<TLanguageChoice> ReadLanguageChoice(const QByteArray& ini);

// Turns a text number into the text the user sees: from the language file
// "translation.xgz" through the translator library, else from the built-in
// Polish texts, else "No translation". The program has one, reached through
// TLUM.
class TXMLTlumaczenie {
public:
    // Loads the translator library from folder (no other folder is searched)
    // and prepares the descriptor for the language file there. Never fails:
    // without the library or the folder, the built-in texts serve.
    TXMLTlumaczenie(const QString& folder, const QString& moduleKey);
    ~TXMLTlumaczenie();
    TXMLTlumaczenie(const TXMLTlumaczenie&) = delete;
    TXMLTlumaczenie& operator=(const TXMLTlumaczenie&) = delete;

    // Chooses the language from "jezyk.ini" (asking the user first when the
    // language file exists and "jezyk.ini" does not) and opens the library's
    // view; true when a view is open.
    bool SelectLanguage();

    // Never fails and never returns an empty text. Safe from any thread.
    QString Translate(int32_t number) const;

    // The text of a number in every language the client knows, the current
    // one first, then the built-in one; languages without the text are left
    // out. Each other language opens a view of its own, so callers look up
    // what they need once, not per row.
    QStringList TranslateInEveryLanguage(int32_t number) const;
    // The same, looked up once per number for the life of the client, for
    // callers that ask per row.
    QStringList EveryLanguageTexts(int32_t number) const;

    // The number of texts in the open view; 0 without one.
    int32_t TextCount() const;

    // What the client settled on, for the start-up code and tests.
    bool libraryLoaded() const { return Library != nullptr; }
    bool opened() const { return Opened; }
    int32_t language() const { return Descriptor.Language; }
    const QString& defaultKey() const { return DefaultKey; }
    const std::vector<TJezyki>& languages() const { return Languages; }
    QString languageFilePath() const;
    // Where "jezyk.ini" is read and written: the user's data folder, as the
    // choice is the user's, not the program's.
    QString languageSettingsPath() const;

private:
    void takeChoice(const TLanguageChoice& choice);
    bool open();
    // The text of number in an open view; empty when it has none. The
    // library may throw; the caller holds Lock.
    QString readText(TDBTransDescriptor& view, int32_t number) const;

    void* Library = nullptr;
    translator::OpenDBFunction OpenDBProc = nullptr;
    translator::CloseDBFunction CloseDBProc = nullptr;
    translator::GetTextLengthFunction GetTextLengthProc = nullptr;
    translator::GetTextFunction GetTextProc = nullptr;
    translator::GetCountFunction GetCountProc = nullptr;
    QString DefaultKey;
    QString Folder;
    std::vector<TJezyki> Languages;
    QByteArray FileNameText;
    QByteArray ModuleText;
    // The library moves the view's current row on each look-up, so the two
    // calls of one look-up must not interleave with another's.
    mutable std::mutex Lock;
    mutable TDBTransDescriptor Descriptor{nullptr, nullptr, 0, nullptr};
    mutable std::mutex CacheLock;
    mutable std::map<int32_t, QStringList> EveryLanguageCache;
    bool Opened = false;
};

// The program's one translation client. Looking a text up through it never
// crashes: before the client is created and after it is deleted, the
// built-in texts serve.
class TTranslationClientPointer {
public:
    TTranslationClientPointer() = default;
    ~TTranslationClientPointer();
    TTranslationClientPointer(const TTranslationClientPointer&) = delete;
    TTranslationClientPointer& operator=(const TTranslationClientPointer&) = delete;

    // The client, or one that serves the built-in texts when there is none.
    TXMLTlumaczenie* operator->() const;
    // True while the program's client exists.
    explicit operator bool() const { return Client.load() != nullptr; }
    TXMLTlumaczenie* get() const { return Client.load(); }
    // Takes over client (may be null) and deletes the previous one.
    void reset(TXMLTlumaczenie* client = nullptr);

private:
    std::atomic<TXMLTlumaczenie*> Client{nullptr};
};

extern TTranslationClientPointer TLUM;

// The text of a number in the user's language: what every window shows.
QString UserText(int32_t number);

// Why a field of whole numbers refused a typed character, for the tip at the
// field: no decimal separator, sign or letter goes into whole millimetres or
// a count unseen.
QString WholeNumberRefusal();
