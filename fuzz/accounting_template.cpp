// The accounting template beside the program: its three lines, the edge
// allowance read from the third and the file name made from the first.
#include "support/FuzzSupport.h"

#include "AccountingExport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const TAccountingTemplate source = AccountingExport::ParseTemplate(FuzzSupport::bytes(data, size));
    AccountingExport::TemplateAllowance(source);
    TAccountingTemplate nameOnly;
    nameOnly.Name = source.Name;
    const QString path = AccountingExport::OutputPath(nameOnly, QStringLiteral("x"),
                                                      QDateTime(QDate(2024, 5, 17), QTime(14, 30)));
    // Whatever the template names, the file stays in the prefix's folder.
    FuzzSupport::require(!path.contains(u'/') && !path.contains(u'\\'), "the file name holds a separator");
    return 0;
}
