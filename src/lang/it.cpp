// The "it" table: only what differs from the default table; every other key falls back to "en".
#include "lang/StringTable.h"

namespace quivera {

const StringTable& italianStrings() {
    static const StringTable table{
        "it",
        {
            {"OK", "Ok"},
            {"CANCEL", "Annulla"},
            {"NOTIFICATION_FOR_LAZY",
             "Se non ti dai da fare rischi di essere eliminato. Rientra subito nella casa del "
             "Quivera."},
        }};
    return table;
}

}  // namespace quivera
