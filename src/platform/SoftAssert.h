#pragma once

#include "Logging.h"

// For conditions that cannot happen: logs the condition with file and line and
// runs the given action (usually a return), never aborts. Bad input is not
// handled here; it gets a message for the user.
#define TN_ASSERT(cond, action)                                                                        \
    do {                                                                                               \
        if (!(cond)) {                                                                                 \
            qCWarning(lcTarnik).noquote()                                                              \
                << QStringLiteral("SOFT ASSERT: \"%1\" in %2:%3")                                      \
                       .arg(QString::fromUtf8(#cond), QString::fromUtf8(__FILE__))                     \
                       .arg(__LINE__);                                                                 \
            action;                                                                                    \
        }                                                                                              \
    } while (false)
