// The preview's label command: a new label window over the result.

#include "Wizualizacja.h"
#include "Wydruketykietek_form.h"

void TForm4::SpeedButtonWydrukEtykietClick() {
    TFormWydrukEtykietek labels(this, this);
    labels.exec();
    update();
}
