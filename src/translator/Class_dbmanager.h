#pragma once

#include "Module_readonly.h"
#include "translator.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

// A view of one store: the rows of one language and module (module compared
// without case), with a current row that the text look-ups move.
class TFilerObject {
public:
    TFilerObject(std::shared_ptr<const TTextTable> table, const TReadOnlyDM* store, int32_t language,
                 const QString& module);

    const TReadOnlyDM* store() const { return Store; }
    int textLength(int number);
    void text(char* buffer, int number);
    int count() const { return static_cast<int>(Rows.size()); }

private:
    bool FilterRecord(const TTextRecord& record) const;
    const TTextRecord* find(int number);

    std::shared_ptr<const TTextTable> Table;
    const TReadOnlyDM* Store;
    QString ModuleName;
    int32_t Language;
    std::vector<const TTextRecord*> Rows;
    QHash<int, const TTextRecord*> ByNumber;
    const TTextRecord* Current = nullptr;
};

// The process-wide manager: one store per language file name (case ignored),
// loaded once and shared by every view of it, freed with its last view.
class TDBManager {
public:
    TDBManager();
    ~TDBManager();

    bool OpenDB(TDBTransDescriptor* descriptor);
    void CloseDB(TDBTransDescriptor* descriptor);
    int GetTextLength(TDBTransDescriptor* descriptor, int number);
    void GetText(TDBTransDescriptor* descriptor, char* buffer, int number);
    int GetCount(TDBTransDescriptor* descriptor);

private:
    struct StoreEntry {
        QString name;
        std::unique_ptr<TReadOnlyDM> store;
    };
    StoreEntry* findStore(const QString& name);
    TFilerObject* findView(const TDBTransDescriptor* descriptor);

    // The client looks texts up from more than one thread; one lock keeps the
    // lists and each view's current row whole.
    std::mutex Lock;
    std::vector<StoreEntry> Stores;
    std::vector<std::unique_ptr<TFilerObject>> Views;
};
