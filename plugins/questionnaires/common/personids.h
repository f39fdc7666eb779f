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

} // namespace quest
