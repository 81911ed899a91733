// The preview's report command: the print options window over the accepted
// result sheets, from which the report is printed.

#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "Opcje_druku.h"
#include "Wizualizacja.h"

#include <QListWidget>

void TForm4::SpeedButton1Click() {
    Drukujraportoptymalizacji1Click();
    update();
}

void TForm4::Drukujraportoptymalizacji1Click() {
    const ListaArkuszy* sheets = Host() ? Host()->ResultSheets() : nullptr;
    int accepted = 0;
    for (int i = 0; sheets && i < ListView1->count(); ++i) {
        const int index = ListView1->item(i)->data(Qt::UserRole).toInt();
        if (index >= 0 && index < sheets->Count() && sheets->Sheets[size_t(index)].Used) ++accepted;
    }
    if (accepted == 0) {
        Messages::show({TLUM->Translate(315), TLUM->Translate(3), Messages::Icon::Error, Messages::Ok}, this);
        return;
    }
    TForm9 options(this, this);
    options.SetSheetCount(accepted);
    options.exec();
}
