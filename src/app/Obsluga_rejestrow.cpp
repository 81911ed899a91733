#include "Obsluga_rejestrow.h"

#include "Mainform.h"
#include "Registry.h"

#include <QAction>

namespace {
QString mainKey() {
    return QString::fromLatin1(MainSettingsKey);
}
} // namespace

bool WriteSettings() {
    if (!Form1) return false;
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(mainKey(), true)) return true;
    registry.WriteString(QStringLiteral("Name"), Form1->windowTitle());
    registry.CloseKey();
    return true;
}

bool ReadSettings() {
    return true;
}

void WriteDefaultSettingsOnFirstRun() {
    if (!Form1) return;
    Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(true);
    Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(true);
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.KeyExists(mainKey())) WriteSettings();
}
