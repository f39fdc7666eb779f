// The controls of the persons the questionnaire names: the key persons (the
// director, suffix "D", and the chief accountant, "B") and the two contact
// persons. The templates, the pages and the check's focus answers share them.
#pragma once
#include "platform/win/types.h"
#include "plugins/questionnaires/common/personids.h"

namespace cordavi {

struct KeyPersonIds {
    const char* suffix;
    const char* caption; // of the page's block
    const char* who;     // in the check's messages
    WORD second, first, patronymic, country, birthday, place, placeText, docType, series, personal, issued,
        given;
    WORD tels[4]; // home, mobile, work, other
    WORD email, education[3], year, organiz[2];
    WORD exp[4];    // total years, months, current years, months
    WORD expOrg[3]; // the stay in the enterprise
    WORD helps[4];  // help buttons: number, personal number, issuer, experience
};

inline constexpr KeyPersonIds kDirector{"D",
                                        "Сведения о руководителе",
                                        "директор",
                                        1122,
                                        1121,
                                        1123,
                                        1124,
                                        1083,
                                        1093,
                                        1274,
                                        1465,
                                        1078,
                                        1080,
                                        1082,
                                        1081,
                                        {1126, 1127, 1092, 1111},
                                        1125,
                                        {1084, 1065, 1038},
                                        1086,
                                        {1506, 1077},
                                        {1528, 1529, 1530, 1531},
                                        {1112, 1113, 1114},
                                        {1508, 1509, 1510, 1511}};
inline constexpr KeyPersonIds kAccountant{"B",
                                          "Сведения о главном бухгалтере",
                                          "главный бухгалтер",
                                          1128,
                                          1129,
                                          1130,
                                          1131,
                                          1085,
                                          1115,
                                          1275,
                                          1466,
                                          1091,
                                          1117,
                                          1119,
                                          1118,
                                          {1149, 1150, 1151, 1152},
                                          1153,
                                          {1154, 1066, 1039},
                                          1155,
                                          {1504, 1074},
                                          {1532, 1533, 1534, 1535},
                                          {1161, 1162, 1163},
                                          {1512, 1513, 1514, 1515}};

// The contact persons' controls are the kit's.
using quest::ContactIds;
inline constexpr auto& kContacts = quest::kContactPersons;

} // namespace cordavi
