// The controls of the key persons page (the head, suffix "D", and the chief
// accountant, "B") and of the contact persons page.
#pragma once
#include "plugins/questionnaires/common/personids.h"

namespace ebrinthal {

// The values are matched to the structure's members by place alone, so one added or dropped shifts
// those after it. The suffix completes parameter names: "SecondName" becomes "SecondNameD". An
// address is given by its first id and the page takes the next one too, so 1559 stands for 1559
// and 1560. Ids are unique within one dialog template only: 1038 and 1065 are other controls on
// the general data page.
inline constexpr quest::KeyPersonIds kHead{"D",
                                           "Сведения о руководителе",
                                           1122,
                                           1121,
                                           1123,
                                           1124,
                                           1083,
                                           1093,
                                           1274,
                                           1452,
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
                                           1559,
                                           1561,
                                           1110,
                                           1090};
// The page also uses many of these ids as plain numbers: kAccountantBlock, the month lists and the
// tab stops repeat them. An id changed here must be changed there, or its control stops following
// the accountant's presence.
inline constexpr quest::KeyPersonIds kAccountant{"B",
                                                 "Сведения о главном бухгалтере",
                                                 1128,
                                                 1129,
                                                 1130,
                                                 1131,
                                                 1085,
                                                 1115,
                                                 1275,
                                                 1453,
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
                                                 1563,
                                                 1565,
                                                 1140,
                                                 1156};
// The help buttons of a key person's block: beside the citizenship (the
// head's only), the number, the personal number, the issuer and the experience.
inline constexpr WORD kHeadHelp[5] = {1516, 1508, 1509, 1510, 1511};
// The 0 holds the first place, so the same index means the same field in both arrays: 1512 at
// index 1 answers to the head's 1508.
inline constexpr WORD kAccountantHelp[5] = {0, 1512, 1513, 1514, 1515};

// A reference keeps the array type where a plain auto would make a pointer. Person n, 1 or 2, is
// kContacts[n - 1] and the other one is kContacts[2 - n].
inline constexpr auto& kContacts = quest::kContactPersons;

} // namespace ebrinthal
