/*
 * Puts the check's message format and the two currency captions into the resource string table
 * under their ids.
 */
#include "checkids.h"
#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

void AddCheckResources(orn::res::Table& table) {
    table.strings[IDS_PARAM_NOT_SET] = "Параметр \"%s\" не задан либо выбрано некорректное значение.";
    table.strings[IDS_BYR] = "BYR - до деноминации";
    table.strings[IDS_BYN] = "BYN - после деноминации";
}

} // namespace ebrinthal
