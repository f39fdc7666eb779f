// The rules of a legal entity's questionnaire: general information, key
// persons and the founders who are key persons, contact persons, activity and
// the fill date of the attachments.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/addressnames.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "plugins/questionnaires/common/trade.h"
#include "rules.h"

namespace ebrinthal {

// The order carries data: Enterprise reads the founders into m_founders, KeyPerson checks the
// persons, and Founders then copies those persons into the founders' rows. The groups called here
// set m_page themselves, so the two parameters tested between them are reported on the key
// persons' tab.
bool Rules::Company() {
    if (Enterprise() || KeyPerson(true) || (N("HaveB") == 1 && KeyPerson(false))) return true;
    if (Empty("DesisionToForm")) return Param("DesisionToForm", 1157);
    if (Empty("OrderToJoinPost")) return Param("OrderToJoinPost", 1158);
    if (Founders() || Contacts() || Activity()) return true;
    // The fill date is on a tab of its own; a date whose ToLong is 0 counts as not set.
    m_page = 5;
    return v.DateOf("003").ToLong() == 0 && Param("003", 1115);
}

// Besides checking, this rewrites the legal form in the query and leaves the founders' rows in
// m_founders for Founders to complete.
bool Rules::Enterprise() {
    m_page = 1;
    const Date now;
    // The same missing name is reported at one of two controls: 1486 when LegalClientNameOth is 0,
    // otherwise 1442.
    if (Empty("LegalClientName")) return Param("LegalClientName", N("LegalClientNameOth") == 0 ? 1486 : 1442);
    // The legal form is the dictionary's where the dictionary knows it.
    CString form = v.Text("LegalClientName");
    // All three values go in by pointer and are stored back together, so that the name, its code
    // and the typed mark stay in step.
    int code = static_cast<int>(N("LegalClientNameAn")), typed = static_cast<int>(N("LegalClientNameOth"));
    GetAnalytic487Name(&form, &code, &typed);
    v.Set("LegalClientName", form);
    v.SetLong("LegalClientNameAn", code);
    v.SetLong("LegalClientNameOth", typed);
    const CString client = v.Text("ClientName");
    if (client.IsEmpty()) return Param("ClientName", 1032);
    // Only a name that both begins and ends with a quote is refused: "Alpha" in quotes fails,
    // Trade house "Alpha" passes because its first character is a letter. The test for an empty
    // name above must stay first, since the last index would otherwise be -1.
    if (client[0] == '"' && client[client.GetLength() - 1] == '"') {
        CString text;
        text.Format(
            "Значение \"%s\" (%s) не должно содержать одновременно открывающих и замыкающих двойных ковычек",
            Caption("ClientName").GetString(), "ClientName");
        return Say(text, 1032);
    }
    if (N("ResidentCode") == -1) return Param("ResidentCode", 1272);
    // The closing false is countryFromOne: for the company's addresses a country of 0 is not taken
    // as missing, only -1 is.
    AddressRule legal{"CountryLegal",
                      "TypeLocalLegal",
                      "LocalityLegal",
                      "TypeStreetLegal",
                      "StreetLegal",
                      "AddressLegal",
                      1551,
                      1438,
                      1278,
                      1439,
                      1279,
                      false};
    if (Address(legal, "Должен быть указан юридический адрес") ||
        Premises("TypeFlatLegal", "FlatLegal", 1282, 1486))
        return true;
    AddressRule factual{"CountryFactual",
                        "TypeLocalFactual",
                        "LocalityFactual",
                        "TypeStreetFact",
                        "StreetFactual",
                        "AddressFactual",
                        1551,
                        1440,
                        1286,
                        1441,
                        1287,
                        false};
    if (Address(factual, "Должен быть указан фактический юридический адрес либо выбран признак \"Совпадает с "
                         "юридическим\""))
        return true;
    // Without FlatFactual in the query a type alone would be refused for a number the query does
    // not hold, so the pair is skipped then.
    if (v.Has("FlatFactual") && Premises("TypeFlatFactual", "FlatFactual", 1290, 1488)) return true;
    // One filled number of the three is enough.
    if (Empty("LegalTel1") && Empty("LegalTel2") && Empty("LegalTel3"))
        return Say("Должен быть указан хотя бы один контактный номер телефона.", 1037);
    if (Mail("LegalEmail", 1041)) return true;
    // The factual address's own telephones and mail are asked only while FactualIsLegal is 0.
    if (N("FactualIsLegal") == 0) {
        if (Empty("FactualTel1") && Empty("FactualTel2") && Empty("FactualTel3"))
            return Say("Должен быть указан хотя бы один контактный номер телефона.", 1044);
        if (Mail("FactualEmail", 1043)) return true;
    }
    // Code 0 is the resident. The registering body, UNP and the registration number are asked of
    // residents only, the dates and the funds of every company.
    const bool resident = N("ResidentCode") == 0;
    if (resident && N("RegOrgan") == -1) return Param("RegOrgan", 1450);
    // An empty UNP is refused before CheckUNN is called, and both failures give the same text.
    if (resident && (Empty("UNP") || !CheckUNN(v.Text("UNP"), MainConnection))) return Param("UNP", 1034);
    const Date reg = v.DateOf("DateReg"), begin = v.DateOf("DateBeginActivity");
    if (reg.ToLong() == 0) return Param("DateReg", 1050);
    // The current date itself passes; only a later one is refused.
    if (reg > now) return Say("Дата регистрации не должна быть больше текущей даты", 1050);
    if (begin.ToLong() == 0) return Param("DateBeginActivity", 1051);
    if (begin > now) return Say("Дата начала хоз.деятельности не должна быть больше текущей даты", 1051);
    if (resident && Empty("RegNum")) return Param("RegNum", 1049);
    // Zero and negative amounts are refused alike.
    if (!(v.Amount("Fund1") > 0)) return Param("Fund1", 1052);
    // Two currency codes are accepted; an unset or any other value is reported as not set.
    if (N("FundCur1") != 933 && N("FundCur1") != 974) return Param("FundCur1", 1466);
    if (!(v.Amount("Fund2") > 0)) return Param("Fund2", 1053);
    if (N("FundCur2") != 933 && N("FundCur2") != 974) return Param("FundCur2", 1467);
    // The rows go into the member, not into a local, because Founders works on them after the key
    // persons have passed.
    if (Read(quest::FundSpec(), "_TableFund", m_founders, 1054)) return true;
    if (m_founders.empty()) return Say("Введите информацию о распределении уставного фонда", 1054);
    CString error;
    // Both checks write to the same error; || stops at the first that fails, so its text is not
    // overwritten by the second.
    if (!quest::CheckFundMainJob(m_founders, {"_TableFund", Caption("_TableFund")}, error) ||
        !quest::CheckFundSharesTotal(m_founders, error))
        return Say(error, 1054);
    const long participates = N("IsOtherOrganiz");
    // Anything but 0 and 1 is no answer. Answer 1 needs rows, while rows left in the table under
    // answer 0 do not refuse.
    if (participates != 0 && participates != 1) return Param("IsOtherOrganiz", 1430);
    quest::Rows<sOtherOrganizRow> shares;
    if (Read(OtherOrganizSpec(), "_TableOtherOrganiz", shares, 1055)) return true;
    if (participates == 1 && shares.empty())
        return Say("Введите организации, в деятельности которых вы участвуете.", 1055);
    quest::Rows<quest::sBankDetailsRow> banks;
    if (Read(BankDetailsSpec(), "_TableBankDetails", banks, 1060)) return true;
    if (banks.empty()) return Say("Должны быть указаны банковские реквизиты", 1060);
    const struct {
        const char *answer, *detail;
        int ctrl, detailCtrl;
    } answers[] = {{"HasBranch", "BranchAddress", 1064, 1066}, {"InsiderCode", "InsiderDesc", 1273, 1067}};
    // In both questions 0 is the answer that needs the detail. Only -1 counts as unanswered here,
    // whereas Questions takes any negative value so.
    for (const auto& a : answers) {
        if (N(a.answer) == -1) return Param(a.answer, a.ctrl);
        if (N(a.answer) == 0 && Empty(a.detail)) return Param(a.detail, a.detailCtrl);
    }
    if (N("ClOtherVHGBCheck") != 0 && Empty("OtherClientVHGB")) return Param("OtherClientVHGB", 1072);
    if (N("RelatedCompany") == -1) return Param("RelatedCompany", 1073);
    // The last rule's outcome is the result: a description is needed only for answer 0.
    return N("RelatedCompany") == 0 && Empty("RelatedDesc") && Param("RelatedDesc", 1075);
}

namespace {

// The controls of a key person's rules: the director's, the chief accountant's.
struct KeyPersonIds {
    // Added to the stems of the parameter names, as in SecondNameD and SecondNameB.
    const char* suffix;
    const char* who; // in the messages of experience
    // Kept as a whole name, because the two differ in more than the suffix: TypeLocalityD and
    // TypeLocalB.
    const char* typeLocality;
    const char* typeStreet;
    // The two sets below are filled by position, so a field added or moved here must be added or
    // moved in both, or the later controls shift by one.
    int second, first, country, birthday, placeBirth, place, docType, series, personal, issued, given;
    int registration, typeLocalityCtrl, localityCtrl, typeStreetCtrl, streetCtrl;
    int residence, typeLocality2Ctrl, locality2Ctrl, typeStreet2Ctrl, street2Ctrl;
    int telMob, telWork, email, education, yearRelease, organizations;
    int totalExp, currentExp, expOrganiz, expOrganizVariant;
};

// After the four texts the numbers follow the order of the fields: 1122 is second, 1121 is first,
// 1124 is country.
const KeyPersonIds kDirectorIds{"D",           "директор", "TypeLocalityD",
                                "TypeStreetD", 1122,       1121,
                                1124,          1083,       1093,
                                1274,          1452,       1078,
                                1080,          1082,       1081,
                                1560,          1445,       1097,
                                1444,          1098,       1562,
                                1447,          1105,       1446,
                                1106,          1127,       1092,
                                1125,          1084,       1086,
                                1090,          1528,       1530,
                                1112,          1113};
// Control numbers repeat between tabs: 1450 is the street type of the residence here and RegOrgan
// in Enterprise. A control is therefore known only together with the refusal's tab.
const KeyPersonIds kAccountantIds{"B",          "главный бухгалтер",
                                  "TypeLocalB", "TypeStreetB",
                                  1128,         1129,
                                  1131,         1085,
                                  1115,         1275,
                                  1453,         1091,
                                  1117,         1119,
                                  1118,         1564,
                                  1449,         1135,
                                  1448,         1136,
                                  1566,         1451,
                                  1144,         1450,
                                  1145,         1150,
                                  1151,         1153,
                                  1154,         1155,
                                  1156,         1532,
                                  1534,         1161,
                                  1162};

} // namespace

// One set of rules serves both persons, so a change here touches the director and the chief
// accountant alike. The names come from a stem and the suffix, the controls from the chosen set.
bool Rules::KeyPerson(bool director) {
    m_page = 2;
    const KeyPersonIds& i = director ? kDirectorIds : kAccountantIds;
    const CString s = i.suffix;
    // Gives SecondNameD for the director. The result is a temporary, good for the call it is
    // passed to; a pointer into it must not be kept longer.
    auto name = [&s](const char* stem) { return CString(stem) + s; };
    const Date now;
    if (Empty(name("SecondName"))) return Param(name("SecondName"), i.second);
    if (Empty(name("FirstName"))) return Param(name("FirstName"), i.first);
    if (N(name("Country")) == -1) return Param(name("Country"), i.country);
    const Date birth = v.DateOf(name("Birthday"));
    if (birth.ToLong() == 0) return Param(name("Birthday"), i.birthday);
    if (birth > now) return Say("Дата рождения не может быть больше текущей", i.birthday);
    if (N(name("PlaceBirthday")) == -1) return Param(name("PlaceBirthday"), i.placeBirth);
    if (Empty(name("Place"))) return Param(name("Place"), i.place);
    const long doc = N(name("TypeDoc"));
    // Only document types 1 to 3 are accepted, so an unset type falls out as well.
    if (doc < 1 || doc > 3) return Param(name("TypeDoc"), i.docType);
    if (Empty(name("Series"))) return Param(name("Series"), i.series);
    // The personal number is asked only of persons whose country is 112.
    if (Empty(name("PersonalNumber")) && N(name("Country")) == 112)
        return Param(name("PersonalNumber"), i.personal);
    if (Empty(name("Issued"))) return Param(name("Issued"), i.issued);
    const Date given = v.DateOf(name("DateGive"));
    if (given.ToLong() == 0) return Param(name("DateGive"), i.given);
    if (given > now) return Say("Дата выдачи документа не может быть больше текущей", i.given);
    // Both dates are known by now to be set and not in the future. The issue date must be strictly
    // later, so a document given on the day of birth is refused.
    if (!(given > birth))
        return Say("Дата выдачи документа не может меньше либо равна дате рождения", i.given);
    const CString who = director ? "руководителя организации" : "главного бухгалтера";
    // AddressRule keeps bare pointers, so the built names must live in these arrays until both
    // Address calls are done. Passing name(...) straight into the rule would leave it pointing at
    // freed text.
    const CString reg[] = {name("CountryAdr"), i.typeLocality, name("Locality"),
                           i.typeStreet,       name("Street"), name("Address")};
    // The names of the residence have a 2 after the suffix, as in LocalityD2. The locality type is
    // TypeLocal for both persons here, unlike in the registration address.
    const CString res[] = {name("CountryAdr") + "2", name("TypeLocal") + "2", name("Locality") + "2",
                           name("TypeStreet") + "2", name("Street") + "2",    name("Address") + "2"};
    // The two fields left out keep their defaults: a country of 0 counts as missing, and no box
    // excuses a type without its name.
    const AddressRule registration{reg[0],         reg[1],           reg[2],         reg[3],
                                   reg[4],         reg[5],           i.registration, i.typeLocalityCtrl,
                                   i.localityCtrl, i.typeStreetCtrl, i.streetCtrl};
    const AddressRule residence{res[0],          res[1],
                                res[2],          res[3],
                                res[4],          res[5],
                                i.residence,     i.typeLocality2Ctrl,
                                i.locality2Ctrl, i.typeStreet2Ctrl,
                                i.street2Ctrl};
    if (Address(registration, "Должен быть указан адрес по месту регистрации (прописки) " + who) ||
        Address(residence, "Должен быть указан адрес по месту жительства " + who))
        return true;
    if (Empty(name("TelMob"))) return Param(name("TelMob"), i.telMob);
    if (Empty(name("TelWork"))) return Param(name("TelWork"), i.telWork);
    if (Mail(name("Email"), i.email)) return true;
    const long education = N(name("Education"));
    if (education < 0) return Param(name("Education"), i.education);
    // Education 0 to 2 needs the year of release and 3 or more must have none. A year given with 3
    // is reported at the education, not at the year.
    if (education < 3 && Empty(name("YearRelease"))) return Param(name("YearRelease"), i.yearRelease);
    if (education >= 3 && !Empty(name("YearRelease"))) return Param(name("Education"), i.education);
    quest::Rows<sOrganizationRow> organizations;
    if (Read(OrganizationSpec(director), name("_TableOrganiz"), organizations, i.organizations)) return true;
    // Only answer 1 demands rows; the table has been read by then, so a faulty text is refused
    // under any answer.
    if (N(name("HaveOrganiz")) == 1 && organizations.empty())
        return Say(director ? "Введите информацию об участии в других предприятиях (директор)"
                            : "Введите информацию об участии в других предприятиях (гл. бухгалтер)",
                   i.organizations);
    // The position and the date of appointment are asked of the director only.
    if (director) {
        if (Empty("PositionD")) return Param("PositionD", 1089);
        if (v.DateOf("DateAppointmentD").ToLong() == 0) return Param("DateAppointmentD", 1120);
    }
    // One part is enough: 0 years and 6 months pass.
    if (N(name("TotalExpY")) < 1 && N(name("TotalExpM")) < 1) return Param(name("TotalExpY"), i.totalExp);
    const long total = Months(name("TotalExpY"), name("TotalExpM"));
    CString text;
    // Compared in months: a total of 1 year 6 months is 18, so 1 year 7 months in the field, 19,
    // is refused, and an equal 18 passes.
    if (total < Months(name("CurrentExpY"), name("CurrentExpM"))) {
        text.Format("Опыт работы в данной отрасли (%s) не должен превосходить общий стаж работы", i.who);
        return Say(text, i.currentExp);
    }
    const long stay = N(name("ExpOrganiz"));
    if (stay < 0) return Param(name("ExpOrganiz"), i.expOrganiz);
    // Choice 1 needs a total of at least 12 months and choice 2 at least 37, so choice 2 with
    // exactly 3 years, 36 months, is refused. Other choices are not compared.
    if ((stay == 1 && total < 12) || (stay == 2 && total < 37)) {
        text.Format(
            "Неверно выбран вариант кол-ва лет стажа работы в данной организации (%s): должен быть не "
            "больше указанного значения общего стажа",
            i.who);
        return Say(text, i.expOrganizVariant);
    }
    return false;
}

// Overwrites the rows of founders who are also key persons with what the query holds about those
// persons, then stores the table again. It depends on Enterprise having filled m_founders.
bool Rules::Founders() {
    m_page = 2;
    const bool accountant = N("HaveB") != 0;
    for (auto& row : m_founders) {
        quest::sFundRow& r = *row;
        // TypeFiz 1 stands for the director and 2 for the chief accountant. Other rows, and those
        // whose TypeFund is not 1, keep their own data.
        if (r.TypeFund != 1 || (r.TypeFiz != 1 && r.TypeFiz != 2)) continue;
        const bool head = r.TypeFiz == 1;
        // The stored table is written only after the loop, so a refusal here leaves it as it was.
        if (!head && !accountant)
            return Say(
                "На вкладке \"Ключевые лица предприятия\" отсутствует информация о главном бухгалтере,\r\n"
                "который указан, как собственник. Заполните, пожалуйста, все недостающие сведения\r\n"
                "о главном бухгалтере на вкладке \"Ключевые лица предприятия\".",
                1505);
        const CString s = head ? "D" : "B";
        auto text = [this, &s](const char* stem) { return v.Text(CString(stem) + s); };
        // The target is taken by reference, so sizeof gives the size of the field's own array and
        // not of a pointer. A longer text is cut to fit and still ends in a null character.
        auto put = [](auto& to, const CString& from) {
            std::snprintf(to, sizeof to, "%s", from.GetString());
        };
        sAddress a = AddressOf(v, quest::kPersonAddresses[head ? 0 : 2]);
        // Called before the fields are copied, so that the row receives the address as it stands
        // after the call.
        a.MakeText(MainConnection);
        put(r.FirstFund, text("SecondName"));
        put(r.SecondFund, text("FirstName"));
        put(r.PatronymicFund, text("Patronymic"));
        r.CountryFund = a.Country;
        put(r.AddressFund, a.Address);
        put(r.IndexFund, a.Index);
        put(r.AreaFund, a.Area);
        put(r.RegionFund, a.Region);
        r.TypeLocalityFund = a.TypeLocality;
        put(r.LocalityFund, a.Locality);
        r.TypeStreetFund = a.TypeStreet;
        put(r.StreetFund, a.Street);
        put(r.HouseFund, a.House);
        put(r.HousingFund, a.Housing);
        r.TypeFlatFund = a.TypeFlat;
        put(r.FlatFund, a.Flat);
        r.TypeDocFund = static_cast<int>(N("TypeDoc" + s));
        put(r.SeriesFund, text("Series"));
        put(r.IssuedFund, text("Issued"));
        r.DateGiveFund = v.DateOf("DateGive" + s);
        put(r.PersonalFund, text("PersonalNumber"));
        // 0 for country 112 and 1 for any other, the same sense as ResidentCode, where 0 is the
        // resident.
        r.ResidentFund = N("Country" + s) != 112 ? 1 : 0;
        // Both the code and the text of the work place are emptied, whatever the row held before.
        r.WorkPlaceFund = 0;
        r.WorkPlaceOtherFund[0] = 0;
    }
    CString table;
    // The text is replaced only if the query has the parameter and the rows could be written;
    // otherwise the old text stays, and that does not refuse the document.
    if (v.Has("_TableFund") && quest::WriteTable(quest::FundSpec(), m_founders, table))
        v.Set("_TableFund", table);
    return false;
}

bool Rules::ContactPerson(int n) {
    // Puts the person's number into a parameter name: FIO%dSur with 1 gives FIO1Sur.
    auto key = [n](const char* format) {
        CString s;
        s.Format(format, n);
        return s;
    };
    // The controls of the two persons are not a fixed step apart, so they are listed and not
    // computed from n.
    const int sur = n == 1 ? 1480 : 1483, name = n == 1 ? 1481 : 1484, position = n == 1 ? 1123 : 1135,
              phone = n == 1 ? 1124 : 1136, mail = n == 1 ? 1128 : 1141;
    if (Empty(key("FIO%dSur"))) return Param(key("FIO%dSur"), sur);
    if (Empty(key("FIO%dName"))) return Param(key("FIO%dName"), name);
    // The full name is stored in FIO1 or FIO2 as soon as surname and name are there, even if a
    // later rule refuses. The third part is optional and brings its own space, so none is left at
    // the end.
    CString full = v.Text(key("FIO%dSur")) + " " + v.Text(key("FIO%dName"));
    if (!Empty(key("FIO%dSec"))) full += " " + v.Text(key("FIO%dSec"));
    v.Set(key("FIO%d"), full);
    if (Empty(key("Position%d"))) return Param(key("Position%d"), position);
    // Any one of the four numbers is enough.
    if (Empty(key("Tel1Face%d")) && Empty(key("Tel2Face%d")) && Empty(key("MobTel1Face%d")) &&
        Empty(key("MobTel2Face%d")))
        return Say("Должен быть заполнен хотя бы один контактный телефон.", phone);
    return Mail(key("Email%d"), mail);
}

bool Rules::Contacts() {
    m_page = 3;
    // Types 0 to 2 mean that the person is given; -1 or any other value means there is none.
    auto given = [this](const char* type) { return N(type) >= 0 && N(type) <= 2; };
    // True when none of the person's three question boxes is set.
    auto noQuestions = [this](int n) {
        CString a, b, c;
        a.Format("Quest1Face%d", n), b.Format("Quest2Face%d", n), c.Format("Quest3Face%d", n);
        return N(a) == 0 && N(b) == 0 && N(c) == 0;
    };
    if (!given("Type1") && !given("Type2")) return Say("Укажите хотя бы одно контактное лицо", 1121);
    if (given("Type1") && ContactPerson(1)) return true;
    if (noQuestions(1))
        return Say("Должен быть определен круг решаемых вопросов для 1-го контактного лица", 1130);
    // The second person is optional, and once given is held to the same rules as the first.
    if (!given("Type2")) return false;
    if (ContactPerson(2)) return true;
    return noQuestions(2) &&
           Say("Должен быть определен круг решаемых вопросов для 2-го контактного лица", 1142);
}

// The trade structure read with the box of no data for this year and written
// back; its month count.
bool Rules::Trade() {
    quest::Rows<sTradeRow> rows;
    const int noData = static_cast<int>(N("InfoAssetsNoData"));
    CString error, text;
    // A text that cannot be read refuses before anything is stored, so the query keeps it
    // unchanged.
    if (!quest::MakeVectorFromTradeStr(rows, v.Text("_TableTrade"), noData,
                                       {"_TableTrade", Caption("_TableTrade")}, error))
        return Say(error, 1143);
    quest::MakeStrFromTradeVector(rows, noData, text);
    // Stored before the month count is tested, so the rewritten table remains even when the count
    // is refused.
    v.Set("_TableTrade", text);
    const long months = N("QuantityMonth");
    // The count, 1 to 12, is asked only when the table has rows.
    return !rows.empty() && (months < 1 || months > 12) &&
           Say("Введите число месяцев в таблице \"Структура товарооборота\"", 1143);
}

bool Rules::Activity() {
    m_page = 4;
    // The figure of one of the two years is enough.
    if (Empty("EmpQuantityLastYear") && Empty("EmpQuantityCurYear"))
        return Say("Необходимо указать среднесписочное количество сотрудников за предыдущий либо текущий год",
                   1135);
    if (MainActivities() || Trade()) return true;
    // Without a sum the month count may stay empty; with one it must be from 1 to 12.
    if (v.Amount("AllSaleSum2") != 0 && (N("QuantMonthSale") < 1 || N("QuantMonthSale") > 12))
        return Say("Введите число месяцев в таблице \"Структура продаж\"", 1152);
    // Exactly 100 passes, 100.5 does not.
    if (v.Amount("CurEarnings") > 100)
        return Say("Значение Доли валютной выручки не должно быть больше 100%", 1153);
    quest::Rows<quest::sRealtyRow> realty;
    // Here as with the other tables of this tab, the text is read first, so an unreadable table is
    // refused before its question is looked at.
    if (Read(RealtySpec(true), "_TableRealtyJuridic", realty, 1365)) return true;
    if (N("HaveRealtyJuridic") < 0) return Param("HaveRealtyJuridic", 1363);
    if (N("HaveRealtyJuridic") == 1 && realty.empty())
        return Say("Введите информацию о недвижимом имуществе предприятия", 1365);
    quest::Rows<quest::sAssetsCompanyRow> assets;
    if (Read(AssetsSpec(), "_TableAssets", assets, 1177)) return true;
    if (N("HaveAssets") == 1 && assets.empty()) return Say("Введите имущество предприятия", 1177);
    // Variant 0 is the suppliers' table; the customers follow with variant 1.
    if (Partners(0, 1182)) return true;
    if (v.Amount("WeightGoods") > 100)
        return Say("Удельный вес импортного сырья/товаров не должен превосходить 100%", 1186);
    // Not answered, the question is named by its explanation.
    if (N("Difficulty") == -1) return Param("DifficultyDesc", 1187);
    if (N("Difficulty") == 0 && Empty("DifficultyDesc")) return Param("DifficultyDesc", 1188);
    if (Partners(1, 1189)) return true;
    // Form 1 brings in the balance and income lines. The title rules let only 0 and 1 through, so
    // 0 is the form without them.
    if (N("TypeFormQnLP") == 1 && CompanyLines()) return true;
    if (v.Amount("Absorption2") != 0 && N("AbsorptionMonth") == 0) return Param("AbsorptionMonth", 1200);
    if (v.Amount("CurEarnings2") > 100)
        return Say("Значение Доли валютной выручки не должно быть больше 100%", 1175);
    quest::Rows<quest::sTakingRow> receipts;
    if (Read(TakingSpec(), "_TableTaking", receipts, 1051)) return true;
    if (N("HaveTaking") < 0) return Param("HaveTaking", 1178);
    if (N("HaveTaking") == 1 && receipts.empty())
        return Say("Требуется указать сведения о поступлении на счет", 1051);
    // Sum[0] belongs to MonthTaking1 and Sum[5] to MonthTaking6. A month is needed only where some
    // row has a sum in its column, and its text is checked for a length of 7, not for its content.
    for (const auto& r : receipts)
        for (int k = 0; k < 6; ++k) {
            CString month;
            month.Format("MonthTaking%d", k + 1);
            if (r->Sum[k] != 0 && v.Text(month).GetLength() != 7)
                return Say("Месяцы поступления на счета в другие банки заданы некорректно", 1051);
        }
    quest::Rows<quest::sSponsorShipRow> sureties;
    if (Read(SponsorShipSpec(), "_TableSponsorship", sureties, 1203)) return true;
    if (N("HaveSponsorship") == 1 && sureties.empty())
        return Say("Требуется указать сведения о наличии поручительств за другое лицо", 1203);
    quest::Rows<quest::sBondRow> pledges;
    if (Read(BondSpec(), "_TableBond", pledges, 1209)) return true;
    if (N("HaveBond") == 1 && pledges.empty())
        return Say("Требуется указать сведения о предоставлении залога за другое лицо", 1209);
    if (Borrowed(
            0, 1216, 1388,
            "Требуется указать сведения о привлеченных заемных средствах: кредитах, гарантиях, факторинге в "
            "других банках; займах, лизинге") ||
        Debts())
        return true;
    // The last rules of the tab, so their outcome is returned directly.
    return Questions({{"Court", "CourtDet", 1249, 1512},
                      {"Lawsuit", "LawsuitDet", 1250, 1513},
                      {"Loans", "LoansDet", 1251, 1514}});
}

// The balance and income lines of the simplified form.
bool Rules::CompanyLines() {
    quest::Rows<quest::sInfoRow> lines;
    // The order matters: the rows must be read before CurrentPeriod looks at them, and where the
    // box of no data is set it takes out this year's sums before the totals are compared below.
    if (ReadLines(quest::InfoTable::Assets, "_TableInfoAssets", lines, 1191) || ReportDates(1191) ||
        CurrentPeriod(lines, "_TableInfoAssets", "Сведения об имуществе", 1191, true))
        return true;
    // Assets (line 300, the 19th) and liabilities (line 700, the 40th).
    auto at = [&lines](size_t i, bool current) {
        // A line beyond the end of the table counts as 0, so a short table is never read out of
        // range.
        return i < lines.size() ? std::atof(current ? lines[i]->Sum2 : lines[i]->Sum1) : 0.0;
    };
    // The previous period goes first. Its date is asked only when one of its own two totals is not
    // 0, so an empty column needs no date.
    for (bool current : {false, true})
        if (v.DateOf(current ? "Date2Assets" : "Date1Assets").ToLong() == 0 &&
            (at(18, current) != 0 || at(39, current) != 0))
            return Say("Введите дату в таблице \"Сведения об имуществе\"", 1191);
    // The numbers are compared exactly: 1500.5 equals 1500.50, while 1500.5 against 1500.51 is
    // refused. Two empty totals are 0 and 0 and pass.
    for (bool current : {false, true})
        if (at(18, current) != at(39, current))
            return Say("Сведения об имуществе: Актив (строка 300) не равен Пассиву (строка 700)", 1191);
    quest::Rows<quest::sInfoRow> income;
    // The income follows the same InfoAssetsNoData box as the balance, but the false lets its
    // previous period stay empty.
    if (ReadLines(quest::InfoTable::Income, "_TableInfoIncome", income, 1198) ||
        CurrentPeriod(income, "_TableInfoIncome", "Сведения о доходах", 1198, false))
        return true;
    // The sum of the 12th line decides whether dates are needed; with fewer lines it is 0 and none
    // are asked.
    const double current12 = income.size() >= 12 ? std::atof(income[11]->Sum2) : 0.0;
    // Once that sum is there both dates must be set; one alone is refused.
    return current12 != 0 &&
           (v.DateOf("Date1Income").ToLong() == 0 || v.DateOf("Date2Income").ToLong() == 0) &&
           Say("Введите дату в таблице \"Сведения о доходах\"", 1198);
}

} // namespace ebrinthal
