#pragma once

// The main settings of the program under the current user's key
// "\SOFTWARE\Bertolan\Tarnik2", reached through the main window. Every value
// of the key that the main window keeps is declared once below, with its name,
// its stored type and what a read gives when it is missing; WriteSettings and
// ReadSettings go through these declarations only.

#include "SettingsValues.h"

#include <QString>
#include <QStringList>

namespace MainSettings {

using namespace SettingsValue;

// The values in the order WriteSettings writes them.
inline constexpr Text Name{u"Name"};                        // the window's caption; never read
inline constexpr FlagText Odpady1{u"Odpady1", false};       // Move_odpady
inline constexpr FlagText Odpady2{u"Odpady2", false};       // Move_odpady1
inline constexpr FlagText Odpady3{u"Odpady3", false};       // take used sheets off
inline constexpr FlagText Odpady4{u"Odpady4", false};       // take used parts off
inline constexpr NumberText Odpady_szer{u"Odpady_szer", 0}; // minimum offcut width
inline constexpr NumberText Odpady_dl{u"Odpady_dl", 0};     // minimum offcut length
inline constexpr FlagText Kontrola_materialow{u"Kontrola_materialow", false};
inline constexpr FlagText DomyslneSortowanieFormatek{u"DomyslneSortowanieFormatek", false};
inline constexpr FlagText Sortowanie_arkuszy{u"Sortowanie_arkuszy", false};
inline constexpr DecimalText Rzaz{u"Rzaz", 4.0}; // the kerf in mm
inline constexpr Integer GruboscOkleiny{u"GruboscOkleiny"};
inline constexpr Integer FrezWstepny{u"FrezWstepny"};
inline constexpr NumberText MAL{u"MAL", 10}; // sheet margins l, p, g, d
inline constexpr NumberText MAP{u"MAP", 10};
inline constexpr NumberText MAG{u"MAG", 10};
inline constexpr NumberText MAD{u"MAD", 10};
inline constexpr NumberText FAL{u"FAL", 0}; // part over-sizes l, p, g, d
inline constexpr NumberText FAP{u"FAP", 0};
inline constexpr NumberText FAG{u"FAG", 0};
inline constexpr NumberText FAD{u"FAD", 0};
inline constexpr Boolean REMEMBER{u"REMEMBER"};
inline constexpr Boolean ELEMENTSOUT{u"ELEMENTSOUT"}; // same item as Odpady4
// Shows the test procedure's menu item when a non-zero number; written "0".
inline constexpr NumberText tryb_testu{u"tryb_testu", 0};
inline constexpr Boolean AutoMagazyn{u"AutoMagazyn"};
// 1 only offcuts, 2 only factory sheets, 3 offcuts first, 0 none.
inline constexpr Integer OpcjeAutoMagazynu{u"OpcjeAutoMagazynu"};
// Default grain of new parts: 1 along, 2 across, 3 none, 0 none chosen.
inline constexpr Integer WyborStruktury{u"WyborStruktury"};
// Caption of the chosen cabinet base; empty when none is chosen.
inline constexpr Text WybranaBazaSzafek{u"WybranaBazaSzafek"};
// Cutting mode 1, 2 or 3; 0 for the advanced mode.
inline constexpr Integer RodzajOptymalizacji{u"RodzajOptymalizacji"};

// Values of the same key that WriteSettings leaves alone.
// The projects folder; missing or empty means the default folder.
inline constexpr Text SaveDirectory{u"SaveDirectory"};
// Row of the projects manager's list selected at the last save.
inline constexpr Integer LastUsedProject{u"LastUsedProject"};
// Order auto-numbering: description, next counter (missing: 1), date on.
inline constexpr Text orderDescr{u"orderDescr"};
inline constexpr Integer orderCount{u"orderCount"};
inline constexpr Boolean orderWithDate{u"orderWithDate"};

// Written with the name dictionaries, not by WriteSettings: the unit choice of
// the part and sheet dialogs (true: centimetres).
inline constexpr Boolean InterfejsProgramuCm{u"InterfejsProgramuCm"};

} // namespace MainSettings

// The main window's view under MainViewSettingsKey.
namespace MainViewSettings {

// Little-endian 32-bit words: for each of four lists (parts, sheets, the
// stock window's two) its column count and widths, then the window's left,
// top, width and height.
inline constexpr SettingsValue::Binary Columns{u"Columns"};

} // namespace MainViewSettings

// Copies the state of the main window's option controls into the key and
// rewrites the cabinet-base folders. False when an error stopped it.
bool WriteSettings();
// The same, appending the name of each value to written as it is written.
bool WriteSettings(QStringList* written);
// Applies the stored values to the main window's option controls.
bool ReadSettings();
// Writes the window's first-start state when the key does not exist yet.
void WriteDefaultSettingsOnFirstRun();

// Installations of the maker's products, as the maker's installation lists in
// the settings store name them; the lists are read, never created.
// The folder of the latest kitchen-product installation that still holds the
// product's library; empty when there is none.
QString FindKitchenInstallation();
// The installation folders of the maker's products, without duplicates, in
// ascending byte order.
QStringList FindProductInstallations();
// Fills the kitchen-product data module's cabinet-base folders: the product's
// own folder when it holds the product, the installations, then the folders
// remembered in the settings; each folder once, whatever its letter case.
// False when an error stopped it (the folders found so far stay).
bool BuildBasePathList();
// Makes project files open in this program from the desktop's file manager.
// A failure is logged, never shown: false then.
bool RegisterProjectFileType();
