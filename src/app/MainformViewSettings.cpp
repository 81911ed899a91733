// The view settings of the main window: the column widths of its lists and
// of the stock window's lists, and its own rectangle.
#include "Mainform.h"

#include "Obsluga_rejestrow.h"
#include "Registry.h"
#include "ViewSettingsBlock.h"
#include "stock/Magazynform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>
#include <QtEndian>

#include <algorithm>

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

    // The widths are kept but not applied. A damaged value is ignored whole.
    const std::optional<TStoredPlacement> stored = ReadStoredPlacement(*block);
    if (!stored) return;
    const int32_t left = stored->Left.value_or(x());
    const int32_t top = stored->Top.value_or(y());
    const int32_t w = stored->Width.value_or(width());
    const int32_t h = stored->Height.value_or(height());

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(0, 0);
    QRect rect(x(), y(), width(), height());
    if (screenSize.width() > left) rect.moveLeft(left);
    if (screenSize.height() > top) rect.moveTop(top);
    if (w > 0) rect.setWidth(w);
    if (h > 0) rect.setHeight(h);
    // A rectangle kept from a larger screen would leave the side panel and
    // its run button out of reach here: the window opens maximised, as on a
    // first start.
    if (!FitsAvailableScreen(rect)) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    move(rect.topLeft());
    resize(rect.size());
}

bool TForm1::FitsAvailableScreen(const QRect& rect) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&rect](const QScreen* screen) { return screen->availableGeometry().contains(rect); });
}
