/*
 * Gives Filtr_wielkosci its one definition, null until code elsewhere sets it.
 */
#include "PendingForms.h"

TFiltr_wielkosci* Filtr_wielkosci = nullptr;
