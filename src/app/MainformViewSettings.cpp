// The view settings of the main window: the column widths of its lists and
// of the stock window's lists, and its own rectangle.
#include "Mainform.h"

#include "Obsluga_rejestrow.h"
#include "PendingForms.h"
#include "Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>
#include <QtEndian>

#include <optional>

namespace {

QString viewSettingsKey() {
    return QString::fromLatin1(MainViewSettingsKey);
}

void appendWord(QByteArray& block, int32_t value) {
    char bytes[4];
    qToLittleEndian<int32_t>(value, bytes);
    block.append(bytes, 4);
}

void appendColumns(QByteArray& block, const QTreeWidget* view) {
    const int count = view ? view->columnCount() : 0;
    appendWord(block, count);
    for (int i = 0; i < count; ++i)
        appendWord(block, view->columnWidth(i));
}

// Reads little-endian words from the stored block; a read past its end
// gives nothing.
class WordReader {
public:
    explicit WordReader(const QByteArray& block) : block_(block) {}
    std::optional<int32_t> next() {
        if (position_ + 4 > block_.size()) return std::nullopt;
        const int32_t value = qFromLittleEndian<int32_t>(block_.constData() + position_);
        position_ += 4;
        return value;
    }
    // Steps over count words; false when the block does not hold them.
    bool skip(int32_t count) {
        if (count < 0 || qsizetype(count) > (block_.size() - position_) / 4) return false;
        position_ += qsizetype(count) * 4;
        return true;
    }

private:
    const QByteArray& block_;
    qsizetype position_ = 0;
};

} // namespace

void TForm1::SaveVisualSettings() {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(viewSettingsKey(), true)) return;
    QByteArray block;
    appendColumns(block, ListaF);
    appendColumns(block, ListaA);
    appendColumns(block, MagazynWnd ? MagazynWnd->ListaA : nullptr);
    appendColumns(block, MagazynWnd ? MagazynWnd->ListaA1 : nullptr);
    appendWord(block, x());
    appendWord(block, y());
    appendWord(block, width());
    appendWord(block, height());
    MainViewSettings::Columns.write(registry, block);
    registry.CloseKey();
}

void TForm1::LoadVisualSettings() {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.KeyExists(viewSettingsKey()) || !registry.OpenKey(viewSettingsKey(), false)) return;
    const std::optional<QByteArray> block = MainViewSettings::Columns.read(registry);
    registry.CloseKey();
    if (!block || block->isEmpty()) return;

    WordReader reader(*block);
    // The widths are kept but not applied. A count that is negative or runs
    // past the stored data means the value is damaged: it is ignored whole.
    for (int list = 0; list < 4; ++list) {
        const std::optional<int32_t> count = reader.next();
        if (!count) return;
        if (!reader.skip(*count)) return;
    }
    int32_t left = x();
    int32_t top = y();
    int32_t w = width();
    int32_t h = height();
    for (int32_t* value : {&left, &top, &w, &h})
        if (const std::optional<int32_t> stored = reader.next()) *value = *stored;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(0, 0);
    QRect rect(x(), y(), width(), height());
    if (screenSize.width() > left) rect.moveLeft(left);
    if (screenSize.height() > top) rect.moveTop(top);
    if (w > 0) rect.setWidth(w);
    if (h > 0) rect.setHeight(h);
    move(rect.topLeft());
    resize(rect.size());
}
