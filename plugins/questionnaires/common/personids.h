// The controls of the persons a questionnaire names: a key person's block
// (the head, the chief accountant) and a contact person's. The templates,
// the pages and the checks' focus answers share them.
#pragma once
#include "platform/win/types.h"

namespace quest {

struct KeyPersonIds {
    const char* suffix;
    const char* caption; // of the page's block
    WORD second, first, patronymic, country, birthday, place, placeText, docType, series, personal, issued,
        given;
    WORD tels[4]; // home, mobile, work, other
    WORD email, education[3], year, organiz[2];
    WORD exp[4];                               // total years, months, current years, months
    WORD expOrg[3];                            // the stay in the enterprise
    WORD registration, residence, same, table; // the address edits (their buttons follow), the box, the grid
};

struct ContactIds {
    const char* caption;
    WORD kinds[3]; // head, chief accountant, another person
    WORD sur, name, sec, position, tel1, tel2, mob1, mob2, fax, email, quests[3];
};

// The contact persons page's two persons, the same on every questionnaire.
inline constexpr ContactIds kContactPersons[2] = {{"1-ое контактное лицо",
                                                   {1121, 1065, 1074},
                                                   1480,
                                                   1481,
                                                   1482,
                                                   1123,
                                                   1124,
                                                   1125,
                                                   1126,
                                                   1127,
                                                   1129,
                                                   1128,
                                                   {1130, 1131, 1132}},
                                                  {"2-ое контактное лицо",
                                                   {1133, 1067, 1075},
                                                   1483,
                                                   1484,
                                                   1485,
                                                   1135,
                                                   1136,
                                                   1137,
                                                   1138,
                                                   1139,
                                                   1140,
                                                   1141,
                                                   {1142, 1143, 1144}}};

} // namespace quest
