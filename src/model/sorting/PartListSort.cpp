#include "BoundedIntroSort.h"
#include "Class_formatki.h"
#include "PartOrders.h"

void ListaFormatek::Sort(int32_t key, uint8_t flag) {
    SortKey = key;
    SortFlag = flag;
    if (const PartOrders::Test before = PartOrders::testFor(key, flag != 0)) {
        // Parts the test cannot tell apart keep their order: the index, set
        // to the position first, decides between them. The renumbering below
        // overwrites it anyway.
        Renumber();
        BoundedIntroSort::sort(Parts, [before](const formatka& a, const formatka& b) {
            if (before(a, b)) return true;
            return !before(b, a) && a.Index < b.Index;
        });
    }
    Renumber();
}
