// "jezyk.ini", the language chosen at the first start, as start-up reads it.
#include "support/FuzzSupport.h"

#include "Class_tlumaczenie.h"
#include "Form_wybierzjezyk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::setUp();
    const std::optional<TLanguageChoice> choice = ReadLanguageChoice(FuzzSupport::bytes(data, size));
    if (choice)
        FuzzSupport::require(choice->Languages.size() <= size_t(TWybierzJezyk::IniLanguageCount),
                             "no more languages than the dialog writes");
    return 0;
}
