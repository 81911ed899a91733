/*
 * Serves the program's texts by number, from the translator library while a view of the language
 * file is open and otherwise from the built-in texts. The constructor binds the library;
 * SelectLanguage then reads or asks for the language and opens the view, and until that succeeds
 * look-ups fall through to the built-in texts. Lock serialises the library calls, CacheLock guards
 * the per-number cache, and where both are held CacheLock is taken first. TLUM leads to the client
 * and puts a built-in one in its place while there is none.
 */
#include "Class_tlumaczenie.h"

#include "BuiltinTexts.h"
#include "Codepage.h"
#include "Folders.h"
#include "Form_wybierzjezyk.h"
#include "Logging.h"
#include "Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

#include <algorithm>

TTranslationClientPointer TLUM;

QString UserText(int32_t number) {
    return TLUM->Translate(number);
}

// With a client this gives text 164, a colon and the range of digits; without one, the range
// alone, which needs no translation.
QString WholeNumberRefusal() {
    const QString digits = QStringLiteral("0\u20139");
    return TLUM ? UserText(164) + QStringLiteral(": ") + digits : digits;
}

namespace {

const QString LanguageFileName = QStringLiteral("translation.xgz");
const QString LanguageSettingsName = QStringLiteral("jezyk.ini");
const QString LanguageSection = QStringLiteral("jezyki");

// Yields null when the library lacks the name, so each pointer is tested before a call is made
// through it.
template <typename Function> Function bind(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The keys of one section of an ini file, keys and section compared without
// case as the system the file format comes from does; nullopt when the
// section is not there.
std::optional<QHash<QString, QString>> readIniSection(const QByteArray& bytes, const QString& section) {
    QHash<QString, QString> values;
    bool found = false;
    bool inSection = false;
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray& raw : lines) {
        // The split is at the line feed, so trimming also drops the carriage return of CRLF line
        // ends.
        const QString line = Codepage::decode(raw).trimmed();
        if (line.startsWith(u'[')) {
            inSection = line.endsWith(u']') &&
                        line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0) continue;
        const QString key = line.left(equals).trimmed().toLower();
        // The first of several equal keys wins, also across repeated sections of the same name.
        // Keys are stored in lower case, so look-ups must use lower case too.
        if (!values.contains(key)) values.insert(key, line.mid(equals + 1).trimmed());
    }
    if (!found) return std::nullopt;
    return values;
}

std::optional<TLanguageChoice> readLanguageChoiceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read that broke off midway counts as no file, so a partial list is not taken for the
    // user's choice.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return ReadLanguageChoice(bytes);
}

} // namespace

TXMLTlumaczenie::TXMLTlumaczenie(const QString& folder, const QString& moduleKey) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    Folder = folder.endsWith(u'/') ? folder : folder + u'/';
    const QByteArray libraryPath =
        QFile::encodeName(Folder + QString::fromLatin1(translator::LibraryFileName));
    // The path contains a slash, so dlopen takes exactly this file and searches no library
    // folders. RTLD_NOW makes an unresolved function fail here rather than at a later call.
    Library = dlopen(libraryPath.constData(), RTLD_NOW | RTLD_LOCAL);
    if (Library) {
        OpenDBProc = bind<translator::OpenDBFunction>(Library, translator::OpenDBName);
        CloseDBProc = bind<translator::CloseDBFunction>(Library, translator::CloseDBName);
        GetTextLengthProc = bind<translator::GetTextLengthFunction>(Library, translator::GetTextLengthName);
        GetTextProc = bind<translator::GetTextFunction>(Library, translator::GetTextName);
        GetCountProc = bind<translator::GetCountFunction>(Library, translator::GetCountName);
    } else if (QFileInfo::exists(QFile::decodeName(libraryPath))) {
        OutputDebugString(QStringLiteral("The translator library cannot be loaded: %1")
                              .arg(QString::fromLocal8Bit(dlerror())));
    }
    FileNameText = (Folder + LanguageFileName).toUtf8();
    ModuleText = moduleKey.toUtf8();
    // The descriptor borrows these pointers, so FileNameText and ModuleText must not change while
    // it is in use. After the early return above FileName stays null, which languageFilePath turns
    // into an empty path and SelectLanguage into false.
    Descriptor.FileName = FileNameText.constData();
    Descriptor.Module = ModuleText.constData();
    Descriptor.Language = 0;
}

TXMLTlumaczenie::~TXMLTlumaczenie() {
    std::lock_guard guard(Lock);
    // The view is closed first, as dlclose may unmap the code that CloseDBProc points to.
    if (Opened && CloseDBProc) CloseDBProc(&Descriptor);
    if (Library) dlclose(Library);
}

QString TXMLTlumaczenie::languageFilePath() const {
    return Descriptor.FileName ? QString::fromUtf8(Descriptor.FileName) : QString();
}

QString TXMLTlumaczenie::languageSettingsPath() const {
    return Folders::DataPath(LanguageSettingsName);
}

std::optional<TLanguageChoice> ReadLanguageChoice(const QByteArray& ini) {
    const std::optional<QHash<QString, QString>> values = readIniSection(ini, LanguageSection);
    if (!values) return std::nullopt;
    bool ok = false;
    int count = values->value(QStringLiteral("ile")).toInt(&ok);
    // A missing, unparsable or zero count becomes 10, and 5000 is cut to 10 below; "ile=3" gives
    // lang0 to lang2, and a negative count gives no entries.
    if (!ok || count == 0) count = TWybierzJezyk::IniLanguageCount;
    // No language beyond those can have been chosen; a huge count would only
    // build entries nobody reads.
    count = std::min(count, TWybierzJezyk::IniLanguageCount);
    TLanguageChoice choice;
    choice.DefaultKey = values->value(QStringLiteral("domyslny"));
    for (int n = 0; n < count; ++n) {
        const QString key = QStringLiteral("lang%1").arg(n);
        choice.Languages.push_back({n, key, values->value(key)});
    }
    return choice;
}

void TXMLTlumaczenie::takeChoice(const TLanguageChoice& choice) {
    DefaultKey = choice.DefaultKey;
    Languages = choice.Languages;
}

bool TXMLTlumaczenie::SelectLanguage() {
    const QString languageFile = languageFilePath();
    if (languageFile.isEmpty() || !QFileInfo(languageFile).isFile()) return false;
    const QString settings = languageSettingsPath();

    std::optional<TLanguageChoice> choice = readLanguageChoiceFile(settings);
    if (!choice) {
        TWybierzJezyk dialog;
        WybierzJezyk = &dialog;
        dialog.IniPath = settings;
        dialog.exec();
        WybierzJezyk = nullptr;
        // The language file may have gone while the dialog was waiting for the user.
        if (!QFileInfo(languageFile).isFile()) return false;
        if (dialog.written()) choice = readLanguageChoiceFile(settings);
        // A choice that could not be kept holds for this run rather than
        // ask again and again.
        if (!choice) choice = ReadLanguageChoice(TWybierzJezyk::iniContent(dialog.chosenIndex()));
    }
    takeChoice(choice.value_or(TLanguageChoice{}));

    // "domyslny=lang3" matches the entry with the key "lang3" and selects language 3. The
    // comparison minds case; without a match, as for the "lang-1" written when no item was
    // selected, the language stays as it was, 0 after construction.
    for (const TJezyki& entry : Languages) {
        if (entry.Key == DefaultKey) {
            Descriptor.Language = entry.Number;
            break;
        }
    }

    if (Library && OpenDBProc) {
        try {
            // The chosen language is tried first, then 1 and then 0, English and Polish in the
            // dialog's list. Descriptor.Language keeps the number that opened, which
            // TranslateInEveryLanguage later skips.
            Opened = open();
            if (!Opened) {
                Descriptor.Language = 1;
                Opened = open();
            }
            if (!Opened) {
                Descriptor.Language = 0;
                Opened = open();
            }
        } catch (const std::exception& e) {
            // The language file cannot be read: say so once; the built-in
            // texts serve.
            Opened = false;
            Messages::error(QString::fromUtf8(e.what()));
        }
    }
    // Texts looked up before the language file was open lack its languages.
    std::lock_guard guard(CacheLock);
    EveryLanguageCache.clear();
    return Opened;
}

// The caller must have checked OpenDBProc and must not hold Lock, which is not recursive. The low
// byte of the result alone decides: 0x100 would count as failure.
bool TXMLTlumaczenie::open() {
    std::lock_guard guard(Lock);
    return (OpenDBProc(&Descriptor) & 0xFF) != 0;
}

namespace {

void logTextError(int32_t number, const std::exception& e) {
    OutputDebugString(QStringLiteral("Text %1: %2").arg(number).arg(QString::fromUtf8(e.what())));
}

} // namespace

QString TXMLTlumaczenie::readText(TDBTransDescriptor& view, int32_t number) const {
    const int length = GetTextLengthProc(&view, number);
    if (length <= 0) return {};
    // The extra zero byte leaves room for a terminator, and fromUtf8 reads up to the first zero
    // byte.
    QByteArray buffer(length + 1, '\0');
    GetTextProc(&view, buffer.data(), number);
    return QString::fromUtf8(buffer.constData());
}

QString TXMLTlumaczenie::Translate(int32_t number) const {
    QString text;
    if (Opened && GetTextLengthProc && GetTextProc) {
        std::lock_guard guard(Lock);
        try {
            text = readText(Descriptor, number);
        } catch (const std::exception& e) {
            logTextError(number, e);
        }
    }
    // A missing text and an exception both leave text empty, so either way the next source steps
    // in.
    if (text.isEmpty()) text = BuiltinTexts::text(number);
    if (text.isEmpty()) text = QStringLiteral("No translation");
    return text;
}

QStringList TXMLTlumaczenie::TranslateInEveryLanguage(int32_t number) const {
    // This must come before Lock is taken below, because Translate takes the same mutex.
    QStringList texts{Translate(number)};
    if (Opened && OpenDBProc && CloseDBProc && GetTextLengthProc && GetTextProc) {
        std::lock_guard guard(Lock);
        for (const TJezyki& entry : Languages) {
            if (entry.Number == Descriptor.Language) continue;
            // A separate descriptor for the same file and module leaves the current view's
            // language and row alone.
            TDBTransDescriptor other{Descriptor.FileName, Descriptor.Module, entry.Number, nullptr};
            try {
                // A view that did not open is skipped without a close, whereas a failed read
                // further down is logged and still reaches CloseDBProc.
                if ((OpenDBProc(&other) & 0xFF) == 0) continue;
            } catch (const std::exception& e) {
                logTextError(number, e);
                continue;
            }
            try {
                const QString text = readText(other, number);
                if (!text.isEmpty()) texts.append(text);
            } catch (const std::exception& e) {
                logTextError(number, e);
            }
            CloseDBProc(&other);
        }
    }
    const QString builtin = BuiltinTexts::text(number);
    if (!builtin.isEmpty()) texts.append(builtin);
    // The first of equal texts is kept, so the current language's text stays in front.
    texts.removeDuplicates();
    return texts;
}

QStringList TXMLTlumaczenie::EveryLanguageTexts(int32_t number) const {
    // Held during the whole look-up, so threads asking for the same number do the work once. Lock
    // is taken inside it, so code that holds Lock must not call this method.
    std::lock_guard guard(CacheLock);
    auto found = EveryLanguageCache.find(number);
    if (found == EveryLanguageCache.end())
        found = EveryLanguageCache.emplace(number, TranslateInEveryLanguage(number)).first;
    return found->second;
}

int32_t TXMLTlumaczenie::TextCount() const {
    if (!Opened || !GetCountProc) return 0;
    std::lock_guard guard(Lock);
    return GetCountProc(&Descriptor);
}

TTranslationClientPointer::~TTranslationClientPointer() {
    reset();
}

TXMLTlumaczenie* TTranslationClientPointer::operator->() const {
    if (TXMLTlumaczenie* client = Client.load()) return client;
    // The empty folder makes the constructor return early, so this client has no library and its
    // look-ups go straight to the built-in texts. It is built on first use, which the language
    // makes thread-safe for a local static.
    static TXMLTlumaczenie builtinOnly{QString(), QStringLiteral("TARNIK")};
    return &builtinOnly;
}

// The swap comes before the delete, so a look-up that starts meanwhile does not get the client
// being destroyed. Pointers handed out earlier end with the old client, and the new one must not
// be the one already held.
void TTranslationClientPointer::reset(TXMLTlumaczenie* client) {
    delete Client.exchange(client);
}
