// The rules of an entrepreneur's questionnaire: the entrepreneur's page, then
// the fill date of the attachments.
#include <cstdlib>

#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "rules.h"

namespace ebrinthal {

// Returning true means a rule failed and the check is over, so the order of the calls decides
// which problem the user sees first. The || chain stops at the first failing group, and the three
// question rules run once all four groups have passed.
bool Rules::Entrepreneur() {
    m_page = 1;
    if (EntrepreneurPerson() || EntrepreneurProperty() || EntrepreneurActivity() || EntrepreneurLines())
        return true;
    if (Questions({{"Quest1", "Quest1Det", 1415, 1523},
                   {"Quest2", "Quest2Det", 1417, 1524},
                   {"Quest3", "Quest3Det", 1419, 1525}}))
        return true;
    // m_page moves to 2 after everything on the first page has passed, so a stop in an earlier
    // rule leaves it at 1. Rules added for the first page must go above this line.
    m_page = 2;
    return v.DateOf("003").ToLong() == 0 && Param("003", 1115);
}

// Fields are tested one at a time and the first bad one ends the method, so later tests may rely
// on earlier ones: the birth date is known to be filled in by the time the document date is
// compared with it.
bool Rules::EntrepreneurPerson() {
    const Date now;
    if (Empty("FIOMarker")) return Param("FIOMarker", 1300);
    if (Empty("SecondNameIP")) return Param("SecondNameIP", 1462);
    // For choice fields -1 counts as not answered, while 0 is a valid answer, as the ResidentIP
    // test for the personal number below shows.
    if (N("ResidentIP") == -1) return Param("ResidentIP", 1304);
    if (N("Sex") == -1) return Param("Sex", 1301);
    const Date birth = v.DateOf("Birthday");
    if (birth.ToLong() == 0) return Param("Birthday", 1302);
    if (birth > now) return Say("Дата рождения не должна быть больше текущей", 1302);
    if (N("CountryIP") == -1) return Param("CountryIP", 1303);
    if (Empty("PlaceBirthIP")) return Param("PlaceBirthIP", 1527);
    // Document types 1, 2 and 3 are accepted; 0, -1 or 4 stops here.
    const long doc = N("TypeDocIP");
    if (doc < 1 || doc > 3) return Param("TypeDocIP", 1454);
    if (Empty("SeriesIP")) return Param("SeriesIP", 1305);
    // The personal number is demanded when ResidentIP is 0; with another value the field may stay
    // empty.
    if (Empty("PersonalNumberIP") && N("ResidentIP") == 0) return Param("PersonalNumberIP", 1307);
    if (Empty("IssuedIP")) return Param("IssuedIP", 1309);
    const Date given = v.DateOf("DateGiveIP");
    if (given.ToLong() == 0) return Param("DateGiveIP", 1308);
    if (given > now) return Say("Дата выдачи документа не должна быть больше текущей", 1308);
    // The comparison is strict, so a document issued on the day of birth is refused along with an
    // earlier one. Both dates are non-zero here, otherwise the method would have returned above.
    if (!(given > birth)) return Say("Дата выдачи документа не может меньше либо равна дате рождения", 1308);
    const AddressRule registration{"CountryAdrIP",
                                   "TypeLocalityIP",
                                   "LocalityIP",
                                   "TypeStreetIP",
                                   "StreetIP",
                                   "AddressIP",
                                   1464,
                                   1452,
                                   1313,
                                   1453,
                                   1314};
    if (Address(registration, "Должен быть указан адрес по месту регистрации (прописки) ИП")) return true;
    // Unlike the registration rule, this one also passes true and the SameAddrRegIP field. The
    // numbers are message codes in the same order as in the rule above, so the two lists must be
    // kept parallel.
    const AddressRule residence{"CountryAdrIP2",
                                "TypeLocalityIP2",
                                "LocalityIP2",
                                "TypeStreetIP2",
                                "StreetIP2",
                                "AddressIP2",
                                1466,
                                1456,
                                1322,
                                1457,
                                1323,
                                true,
                                "SameAddrRegIP"};
    if (Address(residence, "Должен быть указан адрес места жительства ИП")) return true;
    if (Empty("TelHouseIP")) return Param("TelHouseIP", 1329);
    // Being filled in is not enough: GetPhoneKind must classify the number as kind 1. The empty
    // test comes first, so blank text never reaches the classifier.
    if (Empty("TelMobIP") || TelKindEdit::GetPhoneKind(v.Text("TelMobIP")) != 1)
        return Param("TelMobIP", 1330);
    if (Empty("TelWorkIP")) return Param("TelWorkIP", 1331);
    if (Mail("EmailIP", 1333)) return true;
    if (N("MarriedIP") == -1) return Param("MarriedIP", 1334);
    if (N("EducationIP") < 0) return Param("EducationIP", 1338);
    // Values 0 to 6 pass; -1 and 7 are both reported.
    const long military = N("MilitaryService");
    return (military < 0 || military > 6) && Param("MilitaryService", 1340);
}

bool Rules::EntrepreneurProperty() {
    quest::Rows<quest::sAutoRow> cars;
    // The rows are read before the HaveAutoIP answer is looked at, so a table that Read rejects
    // stops the check whatever the answer is. The answer then matters for an empty table: 0
    // requires at least one row. Realty below follows the same pattern.
    if (Read(AutoSpec(), "_TableAuto", cars, 1360)) return true;
    if (N("HaveAutoIP") < 0) return Param("HaveAutoIP", 1361);
    if (N("HaveAutoIP") == 0 && cars.empty()) return Param("_TableAuto", 1360);
    quest::Rows<quest::sRealtyRow> realty;
    if (Read(RealtySpec(false), "_TableRealty", realty, 1365)) return true;
    if (N("HaveRealtyIP") < 0) return Param("HaveRealtyIP", 1363);
    if (N("HaveRealtyIP") == 0 && realty.empty()) return Param("_TableRealty", 1365);
    // One non-zero flag out of the six is enough. HaveNotCard is in the list too, so stating that
    // there are no cards also counts as an answer.
    bool cards = false;
    for (const char* name : {"HaveNotCard", "VisaElectronMarvo", "VisaElectronOther", "VisaClassicGold",
                             "VisaClassicOther", "CardOtherBank"})
        cards = cards || N(name) != 0;
    if (!cards) return Say("Укажите сведения о наличии банковских карт", 1368);
    return Borrowed(
        1, 1374, 1386,
        "Требуется указать сведения о наличии поручительств за кого-либо, в т.ч. как физического лица");
}

bool Rules::EntrepreneurActivity() {
    if (N("RegOrgan") == -1) return Param("RegOrgan", 1455);
    // The order matters: CheckUNN, which is given the database connection, is called for a
    // non-empty number and skipped for a blank one.
    if (Empty("UNP") || !CheckUNN(v.Text("UNP"), MainConnection)) return Param("UNP", 1034);
    if (v.DateOf("DateReg").ToLong() == 0) return Param("DateReg", 1050);
    if (Empty("RegNum")) return Param("RegNum", 1049);
    quest::Rows<quest::sBankDetailsRow> banks;
    if (Read(BankDetailsSpec(), "_TableBankDetails", banks, 1060)) return true;
    if (banks.empty()) return Say("Должны быть указаны банковские реквизиты", 1060);
    // Either part of the total experience will do: 0 years and 5 months passes, 0 years and 0
    // months does not.
    if (N("TotalExpYIP") < 1 && N("TotalExpMIP") < 1) return Param("TotalExpYIP", 1532);
    // Years and months are folded into one figure so that periods can be compared directly. Equal
    // periods pass; a part larger than the total is refused.
    const long total = Months("TotalExpYIP", "TotalExpMIP");
    if (total < Months("CurrentExpYIP", "CurrentExpMIP"))
        return Say("Опыт работы в качестве ИП не должен превосходить общий стаж работы", 1534);
    if (total < Months("ExpActivitiesYIP", "ExpActivitiesMIP"))
        return Say("Опыт работы данным видом деятельности не должен превосходить общий стаж работы", 1536);
    if (MainActivities()) return true;
    // One of the two headcounts is sufficient; the message appears when both are blank.
    if (Empty("EmpQuantityLastYear") && Empty("EmpQuantityCurYear"))
        return Say("Необходимо указать среднесписочное количество сотрудников за предыдущий либо текущий год",
                   1135);
    quest::Rows<quest::sRealtyRow> places;
    if (Read(RealtySpec(true), "_TableRealtyJuridic", places, 1366)) return true;
    if (N("HaveRealtyJuridic") < 0) return Param("HaveRealtyJuridic", 1367);
    // Here the answer that requires rows is 1, whereas for the cars and realty in
    // EntrepreneurProperty it is 0.
    if (N("HaveRealtyJuridic") == 1 && places.empty())
        return Say("Введите информацию о месторасположении пунктов продаж, производства, офиса, склада",
                   1366);
    if (Partners(2, 1182) || Partners(3, 1189)) return true;
    if (Borrowed(
            0, 1216, 1388,
            "Требуется указать сведения о привлеченных заемных средствах, в т.ч. как физ. лица (кредитах , "
            "займах, гарантиях, лизинге)"))
        return true;
    return Debts();
}

// The property and income of the entrepreneur's layout.
bool Rules::EntrepreneurLines() {
    // ReadLines must come first in the chain because CurrentPeriod works on the rows it fills in.
    quest::Rows<quest::sInfoRow> lines;
    if (ReadLines(quest::InfoTable::Assets, "_TableInfoAssets", lines, 1191) || ReportDates(1191) ||
        CurrentPeriod(lines, "_TableInfoAssets", "Сведения об имуществе", 1191, false))
        return true;
    // Lines 03 and 08 of the form: the 15th and the 28th.
    const bool full = lines.size() >= 28;
    // Picks Sum2 for the current period and Sum1 for the other one. A row beyond the end of the
    // table, or taken being false, yields 0, so callers need no bounds check of their own. atof
    // also gives 0 for text that does not start with a number.
    auto at = [&lines](size_t i, bool current, bool taken) {
        return taken && i < lines.size() ? std::atof(current ? lines[i]->Sum2 : lines[i]->Sum1) : 0.0;
    };
    // A date is required when its column has a non-zero amount in row 15 or 28. With fewer than 28
    // rows full is false, the amounts all read as 0 and this test asks for no date.
    if ((v.DateOf("Date1Assets").ToLong() == 0 && (at(14, false, full) != 0 || at(27, false, full) != 0)) ||
        (v.DateOf("Date2Assets").ToLong() == 0 && (at(14, true, full) != 0 || at(27, true, full) != 0)))
        return Say("Введите дату в таблице \"Сведения об имуществе\"", 1191);
    // This comparison passes true for taken, so it also applies to a short table. With 20 rows and
    // 500 in the 15th, the missing 28th reads as 0 and the mismatch is reported; if both are 0 or
    // both missing, they agree.
    for (bool current : {false, true})
        if (at(14, current, true) != at(27, current, true))
            return Say("Сведения об имуществе: строка 03 должна быть равна строке 08", 1191);
    quest::Rows<quest::sInfoRow> income;
    if (ReadLines(quest::InfoTable::Income, "_TableInfoIncome", income, 1198) ||
        CurrentPeriod(income, "_TableInfoIncome", "Сведения о доходах", 1198, false))
        return true;
    // Index 12 is the 13th row, and a shorter table gives 0, which makes the month count optional.
    // A non-zero amount there demands that CountMonthIncome differ from 0.
    const double months13 = income.size() >= 13 ? std::atof(income[12]->Sum2) : 0.0;
    return months13 != 0 && N("CountMonthIncome") == 0 &&
           Say("Введите число месяцев в таблице \"Сведения о доходах\"", 1198);
}

} // namespace ebrinthal
