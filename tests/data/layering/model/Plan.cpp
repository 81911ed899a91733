// A model unit that reaches up into the app: the layering check must name it.
#include "Plan.h"
#include "Mainform.h"
#include "platform/Codepage.h"
#include <QString>
