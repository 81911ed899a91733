/*
 * Serves translated texts to callers that hold a descriptor. OpenDB loads the named language file,
 * or reuses the store already loaded for it, and ties a view of one language and module to the
 * descriptor; the look-ups go from the descriptor to that view and on to its row. The lock is held
 * for the whole of a call, because a look-up also moves the view's current row. CloseDB drops the
 * view and, with the last one on a file, the store.
 */
#include "Class_dbmanager.h"

#include "Proc_logger.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {
QString textOf(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}
} // namespace

TFilerObject::TFilerObject(std::shared_ptr<const TTextTable> table, const TReadOnlyDM* store,
                           int32_t language, const QString& module)
    : Table(std::move(table)), Store(store), ModuleName(module), Language(language) {
    // Rows and ByNumber hold pointers into the table, so the view keeps its own share of it; the
    // rows stay valid even if the store lets go of them.
    for (const TTextRecord& record : *Table) {
        if (!FilterRecord(record)) continue;
        Rows.push_back(&record);
        // Where a number occurs twice, the first row in table order wins.
        if (!ByNumber.contains(record.TextNr)) ByNumber.insert(record.TextNr, &record);
    }
}

bool TFilerObject::FilterRecord(const TTextRecord& record) const {
    return record.Lang == Language && record.Modul.compare(ModuleName, Qt::CaseInsensitive) == 0;
}

const TTextRecord* TFilerObject::find(int number) {
    // Asking for the length and then the text of one number takes this shortcut the second time. A
    // failed search leaves Current where it was.
    if (Current && Current->TextNr == number) return Current;
    const TTextRecord* found = ByNumber.value(number, nullptr);
    if (found) Current = found;
    return found;
}

// Gives -1 for a number without a row and 0 for a null text. For a text that is present, even an
// empty one, the answer is the fixed buffer size, not the text's own length.
int TFilerObject::textLength(int number) {
    const TTextRecord* record = find(number);
    if (!record) return -1;
    if (!record->Text) return 0;
    return translator::TextBufferSize;
}

void TFilerObject::text(char* buffer, int number) {
    const TTextRecord* record = find(number);
    // Without a text the buffer is left as it was; no terminator is written.
    if (!buffer || !record || !record->Text) return;
    // A text holds at most 512 characters, so it always fits; the cut only
    // guards the buffer should that ever not hold.
    const size_t size = std::min<size_t>(record->Text->size(), translator::TextBufferSize - 1);
    std::memcpy(buffer, record->Text->constData(), size);
    buffer[size] = '\0';
}

TDBManager::TDBManager() {
    TRANSLATOR_LOG("");
}

TDBManager::~TDBManager() {
    TRANSLATOR_LOG("");
}

TDBManager::StoreEntry* TDBManager::findStore(const QString& name) {
    for (StoreEntry& entry : Stores)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

TFilerObject* TDBManager::findView(const TDBTransDescriptor* descriptor) {
    // The descriptor's pointer is just compared with the views held here, and used once it matches
    // one of them.
    if (!descriptor || !descriptor->View) return nullptr;
    for (const auto& view : Views)
        if (view.get() == descriptor->View) return view.get();
    return nullptr;
}

bool TDBManager::OpenDB(TDBTransDescriptor* descriptor) {
    if (!descriptor) throw std::invalid_argument("No translation descriptor");
    std::lock_guard guard(Lock);
    const QString fileName = textOf(descriptor->FileName);
    StoreEntry* entry = findStore(fileName);
    if (!entry) {
        auto store = std::make_unique<TReadOnlyDM>();
        store->fileName = fileName;
        store->OpenFile();
        // A file of another type loads nothing; such a store is never kept,
        // so that a later open tries the file again.
        if (!store->isOpen()) throw std::runtime_error("Cannot perform this operation on a closed dataset");
        Stores.push_back({fileName, std::move(store)});
        entry = &Stores.back();
    }
    ++entry->store->useCount;
    Views.push_back(std::make_unique<TFilerObject>(entry->store->data(), entry->store.get(),
                                                   descriptor->Language, textOf(descriptor->Module)));
    descriptor->View = Views.back().get();
    return true;
}

void TDBManager::CloseDB(TDBTransDescriptor* descriptor) {
    std::lock_guard guard(Lock);
    if (!descriptor) return;
    StoreEntry* entry = findStore(textOf(descriptor->FileName));
    TFilerObject* view = findView(descriptor);
    // Only a view of that file counts: a close that finds none must not take
    // the file away from the views still open on it.
    if (!entry || !view || view->store() != entry->store.get()) return;
    --entry->store->useCount;
    // The view goes before its store, to which it holds a plain pointer.
    Views.erase(std::find_if(Views.begin(), Views.end(), [&](const auto& v) { return v.get() == view; }));
    if (entry->store->useCount <= 0) Stores.erase(Stores.begin() + (entry - Stores.data()));
}

int TDBManager::GetTextLength(TDBTransDescriptor* descriptor, int number) {
    std::lock_guard guard(Lock);
    TFilerObject* view = findView(descriptor);
    return view ? view->textLength(number) : -1;
}

void TDBManager::GetText(TDBTransDescriptor* descriptor, char* buffer, int number) {
    std::lock_guard guard(Lock);
    if (TFilerObject* view = findView(descriptor)) view->text(buffer, number);
}

int TDBManager::GetCount(TDBTransDescriptor* descriptor) {
    std::lock_guard guard(Lock);
    TFilerObject* view = findView(descriptor);
    return view ? view->count() : 0;
}
