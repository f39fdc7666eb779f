/*
 * Checks a questionnaire query before it is saved and prepares its values for print.
 * CheckQueryInternal wraps the query in CheckValues, makes sure it is bound to a registry
 * document, takes the form kind from that document and runs the matching chain of rules. A rule
 * returns true when it refuses, so chains joined with || stop at the first refusal, whose text,
 * control and page wait in Rules::refusal. Several rules also write values back (joined names,
 * founders, trade and period tables), so their order matters and a later refusal does not undo an
 * earlier write. The print values are written last, once nothing has refused.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "addressnames.h"
#include "checkvalues.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/founders.h"
#include "plugins/questionnaires/common/infolines.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/trade.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "printvalues.h"
#include "personids.h"
#include "resource.h"

namespace cordavi {

namespace {

// Shared by the whole module: LoadQueryType fills it, Caption searches it for the names shown in
// messages, and QueryTypeRecord hands out a reference to this same object, not a copy.
sQueryType g_type;

const char* const kNotBoundQuestion =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в "
    "реестре.\r\n\r\nЖелаете продолжить с выбором реестра?";

// Tab indexes of the pages the rules name.
enum {
    // These indexes fit the organisation's form. The entrepreneur's rules share only page 0 and
    // otherwise pass plain numbers: 1 for the personal data, 2 for the date "003", 3 for the
    // forecast. The organisation's forecast is passed as page 6.
    kStatementPage = 0,
    kGeneralPage = 1,
    kFacesPage = 2,
    kContactsPage = 3,
    kActivityPage = 4,
    kAttachedPage = 5
};

// The date parameters every form may hold: an impossible date among them
// ends the check, whatever is asked of it.
const char* const kDates[] = {"003",         "DateReg",          "DateBeginActivity", "BirthdayD",
                              "DateGiveD",   "DateAppointmentD", "BirthdayB",         "DateGiveB",
                              "Date1Assets", "Date2Assets",      "Date1Income",       "Date2Income",
                              "Birthday",    "DateGiveIP"};

// The rules of one call: each answers whether it refused.
class Rules {
public:
    // Holds the values by reference, so the CheckValues object must outlive the rules, and
    // whatever a rule sets is seen by the rules after it and by the print step.
    Rules(CheckValues& v, int formKind) : v(v), kind(formKind) {}

    CheckValues& v;
    int kind;
    // Meaningful only after a rule has returned true. CheckQueryInternal copies it out before the
    // Rules object goes away.
    Refusal refusal;

    // Returns true so that a rule can refuse in one statement, `return Standard(...)`. The name
    // may come from a temporary CString, because the message text is built before this call
    // returns.
    bool Standard(const char* fault, int ctrl, int page = -1) {
        refusal = StandardRefusal(fault, ctrl, page);
        return true;
    }
    bool Text(const CString& text, int ctrl, int page = -1) {
        refusal = {text, ctrl, page};
        return true;
    }

    bool Statement() {
        const int p = kStatementPage;
        if (kind == quest::kFormOrganisation) {
            // An organisation must have chosen 0 or 1 here before anything else is looked at,
            // since Activity later asks for the balance and income lines only when the value is 1.
            // No page is passed, so the caller's page stays as it was.
            const long type = v.Choice("TypeFormQnLP");
            if (type != 0 && type != 1) return Standard("TypeFormQnLP", 1003);
        }
        // An amount or term at or below zero is no request.
        if (v.Amount("AmountRequested").CompareFromStr(0) <= 0) return Standard("AmountRequested", 1006, p);
        if (v.Choice("CurrencyRequested") == -1) return Standard("CurrencyRequested", 1007, p);
        const double term = v.Number("TermFinancing");
        // The term must lie above 0 and not above 99: 0 is refused, 0.5 and 99 pass, 99.5 is
        // refused.
        if (term <= 0 || term > 99) return Standard("TermFinancing", 1008, p);
        if (v.AllZero({"FinancingTurnover", "OtherFinancing", "BuyOutFit", "BuyAuto", "BuyRealty",
                       "OtherFinFixed"}))
            return Text("Должен быть указан хотя бы один пункт в блоке \"Цель финансирования\"", 1009, p);
        // A ticked "other" box needs its explanation. The reverse is not refused: text left beside
        // a clear box passes.
        if (v.Counter("OtherFinancing") != 0 && v.Text("OtherFinancingStr").IsEmpty())
            return Standard("OtherFinancingStr", 1011, p);
        if (v.Counter("OtherFinFixed") != 0 && v.Text("OtherFinFixedStr").IsEmpty())
            return Standard("OtherFinFixedStr", 1016, p);
        if (v.AllZero({"GarantThird", "BondGoods", "BondAsset", "BondRealty", "BondAuto", "GarantDeposit",
                       "InsurRiskCredit", "InsurFinancingRisk", "BondRightsAsset", "OtherPropProv"}))
            return Text("Должен быть указан хотя бы один пункт в блоке \"Предлагаемое обеспечение\"", 1017,
                        p);
        if (v.Counter("OtherPropProv") != 0 && v.Text("OtherPropProvStr").IsEmpty())
            return Standard("OtherPropProvStr", 1027, p);
        if (kind == quest::kFormOrganisation) {
            // The web address is optional. Only a filled one goes to CheckWebAddress, whose own
            // message becomes the refusal.
            CString message;
            const CString site = v.Text("HttpAddress");
            if (!site.IsEmpty() && !CheckWebAddress(site, &message)) return Text(message, 1029, p);
        }
        return false;
    }

    // One contact person of the organisation's form: its name parts, its
    // full name written back, position, telephones, e-mail and questions.
    bool ContactPerson(int n, const ContactIds& ids) {
        const int p = kContactsPage;
        // Puts the person's number into a parameter name: with n = 2, "FIO%dSur" becomes
        // "FIO2Sur". Both contact persons therefore share one set of rules and differ only in the
        // control ids passed in.
        auto key = [n](const char* format) {
            CString s;
            s.Format(format, n);
            return s;
        };
        if (v.Text(key("FIO%dSur")).IsEmpty()) return Standard(key("FIO%dSur"), ids.sur, p);
        if (v.Text(key("FIO%dName")).IsEmpty()) return Standard(key("FIO%dName"), ids.name, p);
        // The full name is joined from the parts with single spaces, the third part only when it
        // is filled, so no trailing space appears. It is stored before the position and telephones
        // are checked, so it stays written even when one of those refuses.
        CString full;
        full.Format("%s %s", v.Text(key("FIO%dSur")).GetString(), v.Text(key("FIO%dName")).GetString());
        if (!v.Text(key("FIO%dSec")).IsEmpty()) full += " " + v.Text(key("FIO%dSec"));
        v.Set(key("FIO%d"), full);
        if (v.Text(key("Position%d")).IsEmpty()) return Standard(key("Position%d"), ids.position, p);
        const CString phones[] = {key("Tel1Face%d"), key("Tel2Face%d"), key("MobTel1Face%d"),
                                  key("MobTel2Face%d")};
        // One filled number among the four is enough here, and it may be a work number. Contacts
        // asks for a mobile separately, for the person who follows the credit deal.
        bool any = false;
        for (const CString& ph : phones)
            any |= !v.Text(ph).IsEmpty();
        if (!any) return Text("Должен быть заполнен хотя бы один контактный телефон.", ids.tel1, p);
        CString failingName;
        // The second mobile is tested before the first, so when both fail the message names the
        // first one. Empty numbers are skipped, as a mobile is not required at this point.
        for (const CString& m : {phones[3], phones[2]}) {
            const CString number = v.Text(m);
            if (number.IsEmpty()) continue;
            bool mobile = false;
            // The operator code must have a space in front of it: "375 29 1234567" is accepted,
            // while "375291234567" has no " 29" in it and is refused.
            for (const char* code : {" 29", " 33", " 44", " 25"})
                mobile |= number.Find(code) >= 0;
            if (!mobile) failingName = m;
        }
        if (!failingName.IsEmpty()) {
            CString text;
            text.Format("Параметр %s (%s) должен быть с кодом оператора 25, 29, 33 или 44.",
                        failingName.GetString(), Caption(failingName).GetString());
            return Text(text, ids.mob1, p);
        }
        CString message;
        const CString mail = v.Text(key("Email%d"));
        if (!mail.IsEmpty() && !CheckEMail(mail, &message)) return Text(message, ids.email, p);
        if (v.AllZero({key("Quest1Face%d"), key("Quest2Face%d"), key("Quest3Face%d")})) {
            CString text;
            text.Format("Должен быть определен круг решаемых вопросов для %d-го контактного лица", n);
            return Text(text, ids.quests[0], p);
        }
        return false;
    }

    bool Contacts() {
        const long type1 = v.Choice("Type1"), type2 = v.Choice("Type2");
        // An unset type falls outside 0..2 and means that the person is not given. The two persons
        // are not treated alike: a second type of 2 counts only beside a first person. Types -1
        // and 2 are refused as no contact at all, while types 0 and 2 have both persons checked.
        const bool first = type1 >= 0 && type1 <= 2, second = type2 >= 0 && type2 <= 2;
        if (!first && (type2 < 0 || type2 > 1))
            return Text("Укажите хотя бы одно контактное лицо", 1121, kContactsPage);
        if (first && ContactPerson(1, kContacts[0])) return true;
        if (second && ContactPerson(2, kContacts[1])) return true;
        // Someone follows the credit deal, and can be reached on a mobile.
        if (v.Counter("Quest3Face1") == 0 && v.Counter("Quest3Face2") == 0)
            return Text(
                "Круг решаемых вопросов \"текущая работа по сопровождению кредитной сделки\" должен быть "
                "отмечен хотя бы у одного контактного лица.",
                first ? 1132 : 1144, kContactsPage);
        const char* mobileNeeded =
            "Для контактного лица, у которого в блоке \"Круг решаемых вопросов\" указано значение \"текущая "
            "работа по "
            "сопровождению кредитной сделки\", должен быть обязательно заполнен номер мобильного телефона.";
        if (v.Counter("Quest3Face1") != 0 && Empty("MobTel1Face1") && Empty("MobTel2Face1"))
            return Text(mobileNeeded, 1126, kContactsPage);
        if (v.Counter("Quest3Face2") != 0 && Empty("MobTel1Face2") && Empty("MobTel2Face2"))
            return Text(mobileNeeded, 1138, kContactsPage);
        return false;
    }

    bool Empty(const char* name) { return v.Text(name).IsEmpty(); }
    // A default Date stands for today in this comparison, so today's own date is not in the future
    // and passes.
    static bool Future(const Date& d) { return d > Date(); }
    // An empty address passes. The chain ends in Text, which stores the refusal and returns true,
    // so the result is true only for an address that is filled and fails CheckEMail.
    bool Mail(const char* name, int ctrl, int page) {
        CString message;
        const CString mail = v.Text(name);
        return !mail.IsEmpty() && !CheckEMail(mail, &message) && Text(message, ctrl, page);
    }
    // A table's text read by its parser: refused with the parser's message.
    template <class Row>
    bool ReadRows(const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows, int ctrl,
                  int page) {
        // The parameter's name and caption go along so that the parser can name the table in its
        // message. The rows stay with the caller for the rules that follow, such as an emptiness
        // test or a check of totals.
        CString error;
        const quest::TableParam param{name, Caption(name)};
        if (!quest::ReadTable(spec, rows, v.Text(name), param, error)) return Text(error, ctrl, page);
        return false;
    }

    // A table switched by its answer: read; the answer given where it must
    // be (answerCtrl 0: it may stay open); rows asked for when it is "Да".
    template <class Row>
    bool Switched(const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows, int ctrl,
                  const char* answer, int answerCtrl, int page, const char* none, long yes = 1) {
        // Reading comes first, so a malformed table is refused even when the answer says there is
        // nothing to list. Rows that are present under a "no" answer are not refused, only missing
        // rows under a "yes".
        if (ReadRows(spec, name, rows, ctrl, page)) return true;
        // With answerCtrl 0 the open question is let through: HaveSponsorship and HaveBond are
        // passed this way, and an unanswered one then asks for no rows.
        if (answerCtrl && v.Choice(answer) < 0) return Standard(answer, answerCtrl, page);
        // The answer's value of "Да" is 1, or 0 where the answer is a plain radio index.
        if (v.Choice(answer) == yes && rows.empty()) return Text(none, ctrl, page);
        return false;
    }
    // Partners: read, at least one, their shares at most 100 together.
    bool Partners(int variant, int ctrl, int page) {
        // Odd variants are customers, even ones suppliers. The organisation uses 0 and 1, the
        // entrepreneur 2 and 3, and both store the rows under the same two parameter names.
        const bool customers = variant == 1 || variant == 3;
        quest::Rows<quest::sSupplierCustomerRow> rows;
        if (ReadRows(quest::SupplierCustomerSpec(variant), customers ? "_TableCustomer" : "_TableSupplier",
                     rows, ctrl, page))
            return true;
        if (rows.empty())
            return Text(customers ? "Необходимо заполнить информацию о покупателях"
                                  : "Необходимо заполнить информацию о поставщиках",
                        ctrl, page);
        CString error;
        if (!quest::CheckSharesTotal(rows, error)) return Text(error, ctrl, page);
        return false;
    }
    // The receipts: a sum of a month is refused while that month is not "MM.YYYY".
    bool Receipts(const char* none, int page) {
        quest::Rows<quest::sTakingRow> rows;
        if (Switched(quest::TakingSpec(), "_TableTaking", rows, 1051, "HaveTaking", 1178, page, none))
            return true;
        // Column k of the row belongs to the parameter numbered k + 1, so Sum[0] is covered by
        // MonthTaking1. Only the length of the month is tested, 7 characters as in "03.2020", and
        // columns with a zero sum may have no month.
        for (const auto& r : rows)
            for (int k = 0; k < 6; ++k) {
                CString month;
                month.Format("MonthTaking%d", k + 1);
                if (r->Sum[k] != 0 && v.Text(month).GetLength() != 7)
                    return Text("Месяцы поступления на счета в другие банки заданы некорректно.", 1051, page);
            }
        return false;
    }
    // Borrowed funds (variant 0) or guarantees: a repayment of a year is
    // refused while that year is not four digits.
    bool Borrowed(int variant, int ctrl, int answerCtrl, int page, const char* none) {
        quest::Rows<quest::sBorrowedFundsRow> rows;
        // The variant picks the table, its answer and its year parameters together. They must stay
        // matched, or repayments would be tested against the other table's years.
        const char* name = variant == 0 ? "_TableBorrowedFunds" : "_TableGuarantFunds";
        const char* answer = variant == 0 ? "HaveBorrowedFunds" : "HaveGuarantee";
        if (Switched(quest::BorrowedFundsSpec(variant), name, rows, ctrl, answer, answerCtrl, page, none))
            return true;
        for (const auto& r : rows)
            for (int k = 0; k < 6; ++k) {
                CString year;
                year.Format(variant == 0 ? "YearBorr%d" : "YearGuarant%d", k + 1);
                // Sum[2] of 500 needs a YearBorr3 (or YearGuarant3) of four characters. With a sum
                // of 0 the year may stay empty.
                if (r->Sum[k] != 0 && v.Text(year).GetLength() != 4)
                    return Text("График погашения задан некорректно.", ctrl, page);
            }
        return false;
    }

    // An address's rules: its block complete, and a locality or street with
    // its type and a type with its name, premises the same.
    struct AddressRuleIds {
        // The rule sets fill this struct by position, so the order of the fields is part of its
        // contract: two swapped ids of the same type still compile and send the user to the wrong
        // control. Note that the names go typeFlat, flat, while the controls go flatCtrl,
        // typeFlatCtrl.
        const char *country, *typeLocality, *locality, *address, *typeStreet, *street, *typeFlat, *flat;
        int block, typeLocalityCtrl, localityCtrl, typeStreetCtrl, streetCtrl, flatCtrl, typeFlatCtrl;
        bool flatOnlyWhenPresent; // the premises rules only where the query has the number
        bool flats = true;        // the premises have rules of their own
        const char* same = "";    // a name without its type is refused only while this box is clear
    };
    bool Address(const AddressRuleIds& a, const char* incomplete, int p) {
        // For country 112 the address is kept in parts, and a locality or its type is enough to
        // count as begun. For another country from 1 up, the single address text must be filled. A
        // country below 1 is incomplete whatever else is given.
        const long country = v.Choice(a.country);
        const bool complete =
            country >= 1 &&
            (country == 112 ? v.Choice(a.typeLocality) >= 1 || !Empty(a.locality) : !Empty(a.address));
        if (!complete) return Text(incomplete, a.block, p);
        // Name and type must come as a pair, and the refusal points at the missing half. With
        // country 112 and only a type chosen, the block counts as complete above, but the locality
        // is refused two steps further on.
        if (!Empty(a.locality) && v.Choice(a.typeLocality) < 1)
            return Standard(a.typeLocality, a.typeLocalityCtrl, p);
        if (Empty(a.locality) && v.Choice(a.typeLocality) > 0) return Standard(a.locality, a.localityCtrl, p);
        if (!Empty(a.street) && v.Choice(a.typeStreet) < 1)
            return Standard(a.typeStreet, a.typeStreetCtrl, p);
        if (Empty(a.street) && v.Choice(a.typeStreet) > 0) return Standard(a.street, a.streetCtrl, p);
        // The factual address sets this flag, so a query that does not have the premises number at
        // all skips the remaining rules, while one that has it goes through them.
        if (a.flatOnlyWhenPresent && !v.Has(a.flat)) return false;
        // A missing type becomes -1 and is handled like an unchosen one: a filled number with type
        // -1 or 0 is refused on the type, and a type above 0 with no number is refused on the
        // number.
        const long typeFlat = v.Has(a.typeFlat) ? v.Counter(a.typeFlat) : -1;
        if (typeFlat > 0 && Empty(a.flat)) return Standard(a.flat, a.flatCtrl, p);
        if (typeFlat < 1 && !Empty(a.flat)) return Standard(a.typeFlat, a.typeFlatCtrl, p);
        return false;
    }

    // "Общие сведения": the names, numbers, telephones, registration, fund,
    // bank accounts and the answers of the page.
    bool GeneralInformation() {
        const int p = kGeneralPage;
        // The missing name is reported on one of two controls, chosen by LegalClientNameOth, so
        // that the focus goes to the one that belongs to the chosen way of entering it.
        if (Empty("LegalClientName"))
            return Standard("LegalClientName", v.Choice("LegalClientNameOth") != 0 ? 1442 : 1486, p);
        // The legal form is the dictionary's where it knows it.
        CString name = v.Text("LegalClientName");
        // GetAnalytic487Name gets pointers to all three locals, and all three are stored again
        // afterwards, so the name, its code and the "other" mark stay consistent with each other
        // in the query.
        int code = static_cast<int>(v.Whole("LegalClientNameAn")), other = 0;
        GetAnalytic487Name(&name, &code, &other);
        v.Set("LegalClientName", name);
        v.SetLong("LegalClientNameAn", code);
        v.SetLong("LegalClientNameOth", other);
        const CString client = v.Text("ClientName");
        if (client.IsEmpty()) return Standard("ClientName", 1032, p);
        // Only a pair at the very ends is refused: "A" in quotes fails, while A "B" passes because
        // it does not begin with a quote. The length test keeps a lone quote character from being
        // taken for both ends.
        if (client.GetLength() > 1 && client[0] == '"' && client[client.GetLength() - 1] == '"') {
            CString text;
            text.Format(
                "Значение \"%s\" (%s) не должно содержать одновременно открывающих и замыкающих двойных "
                "ковычек",
                Caption("ClientName").GetString(), "ClientName");
            return Text(text, 1032, p);
        }
        if (v.Choice("ResidentCode") == -1) return Standard("ResidentCode", 1272, p);
        const AddressRuleIds legal{"CountryLegal",
                                   "TypeLocalLegal",
                                   "LocalityLegal",
                                   "AddressLegal",
                                   "TypeStreetLegal",
                                   "StreetLegal",
                                   "TypeFlatLegal",
                                   "FlatLegal",
                                   1551,
                                   1438,
                                   1278,
                                   1439,
                                   1279,
                                   1282,
                                   1486,
                                   false};
        if (Address(legal, "Должен быть указан юридический адрес", p)) return true;
        if (Empty("LegalTel1") && Empty("LegalTel2") && Empty("LegalTel3"))
            return Text("Должен быть указан хотя бы один контактный номер телефона.", 1037, p);
        if (Mail("LegalEmail", 1041, p)) return true;
        const AddressRuleIds factual{"CountryFactual",
                                     "TypeLocalFactual",
                                     "LocalityFactual",
                                     "AddressFactual",
                                     "TypeStreetFact",
                                     "StreetFactual",
                                     "TypeFlatFactual",
                                     "FlatFactual",
                                     1553,
                                     1440,
                                     1286,
                                     1441,
                                     1287,
                                     1290,
                                     1488,
                                     true};
        // This runs whether or not FactualIsLegal is set, so the factual address must be in the
        // values even when it equals the legal one. Only the telephones and e-mail below are
        // skipped for a set mark.
        if (Address(factual,
                    "Должен быть указан фактический юридический адрес либо выбран признак \"Совпадает с "
                    "юридическим\"",
                    p))
            return true;
        if (v.Counter("FactualIsLegal") == 0) {
            if (Empty("FactualTel1") && Empty("FactualTel2") && Empty("FactualTel3"))
                return Text("Должен быть указан хотя бы один контактный номер телефона.", 1044, p);
            if (Mail("FactualEmail", 1043, p)) return true;
        }
        // ResidentCode 0 adds three demands: the registering body, a UNP that passes CheckUNN, and
        // further down the registration number. For another answer these three may be empty.
        const long resident = v.Choice("ResidentCode");
        if (resident == 0 && v.Choice("RegOrgan") == -1) return Standard("RegOrgan", 1475, p);
        if (resident == 0 && (Empty("UNP") || !CheckUNN(v.Text("UNP"), MainConnection)))
            return Standard("UNP", 1034, p);
        // A date whose ToLong is 0 counts as not given, so this test comes before the comparison
        // with today, which would let an empty date pass as an early one.
        const Date reg = v.DateOf("DateReg"), begin = v.DateOf("DateBeginActivity");
        if (reg.ToLong() == 0) return Standard("DateReg", 1050, p);
        if (Future(reg)) return Text("Дата регистрации не должна быть больше текущей даты", 1050, p);
        if (begin.ToLong() == 0) return Standard("DateBeginActivity", 1051, p);
        if (Future(begin))
            return Text("Дата начала хоз.деятельности не должна быть больше текущей даты", 1051, p);
        if (resident == 0 && Empty("RegNum")) return Standard("RegNum", 1049, p);
        // Written as a negated "greater than", so a zero, a negative amount and a NaN are all
        // refused.
        if (!(v.Number("Fund1") > 0)) return Standard("Fund1", 1052, p);
        if (v.Counter("FundCur1") != 933 && v.Counter("FundCur1") != 974)
            return Standard("FundCur1", 1587, p);
        if (!(v.Number("Fund2") > 0)) return Standard("Fund2", 1053, p);
        if (v.Counter("FundCur2") != 933 && v.Counter("FundCur2") != 974)
            return Standard("FundCur2", 1588, p);
        // The rows go into the member, not a local, because FoundersWhoAreKeyPersons completes
        // them later from the key persons page and writes the table again.
        if (ReadRows(quest::FundSpec(), "_TableFund", founders, 1054, p)) return true;
        if (founders.empty()) return Text("Введите информацию о распределении уставного фонда", 1054, p);
        CString fundError;
        // The share total is checked only after the first check has passed, so fundError holds the
        // message of the one that failed.
        if (!quest::CheckFundMainJob(founders, {"_TableFund", Caption("_TableFund")}, fundError) ||
            !quest::CheckFundSharesTotal(founders, fundError))
            return Text(fundError, 1054, p);
        const long participates = v.Choice("IsOtherOrganiz");
        if (participates != 0 && participates != 1) return Standard("IsOtherOrganiz", 1430, p);
        quest::Rows<sOtherOrganizRow> shares;
        // The table is read before the answer is used, so malformed rows are refused even when the
        // client takes part in no other organisation.
        if (ReadRows(quest::OtherOrganizSpec(), "_TableOtherOrganiz", shares, 1055, p)) return true;
        if (participates == 1 && shares.empty())
            return Text("Введите организации, в деятельности которых вы участвуете.", 1055, p);
        quest::Rows<quest::sBankDetailsRow> banks;
        if (ReadRows(quest::BankDetailsSpec(), "_TableBankDetails", banks, 1060, p)) return true;
        if (banks.empty()) return Text("Должны быть указаны банковские реквизиты", 1060, p);
        if (v.Choice("HasBranch") == -1) return Standard("HasBranch", 1064, p);
        // In these questions 0 is the answer that calls for details, and -1 means no answer. The
        // same convention holds for InsiderCode and RelatedCompany below.
        if (v.Choice("HasBranch") == 0 && Empty("BranchAddress")) return Standard("BranchAddress", 1066, p);
        if (v.Choice("InsiderCode") == -1) return Standard("InsiderCode", 1273, p);
        if (v.Choice("InsiderCode") == 0 && Empty("InsiderDesc")) return Standard("InsiderDesc", 1067, p);
        if (v.Counter("ClOtherTLMCheck") != 0 && Empty("OtherClientTLM"))
            return Standard("OtherClientTLM", 1072, p);
        if (v.Choice("RelatedCompany") == -1) return Standard("RelatedCompany", 1073, p);
        if (v.Choice("RelatedCompany") == 0 && Empty("RelatedDesc")) return Standard("RelatedDesc", 1075, p);
        return false;
    }

    // One key person of the organisation (suffix "D" the director, "B" the
    // chief accountant): the controls of the rules in the person's order.
    bool KeyPerson(const KeyPersonIds& i) {
        // Parameter names are a base plus the suffix, "FirstName" with "D" giving "FirstNameD", so
        // one body serves both persons. The controls follow no such pattern and come from the
        // KeyPersonIds passed in.
        const int p = kFacesPage;
        const CString second = CString("SecondName") + i.suffix, first = CString("FirstName") + i.suffix;
        if (Empty(second)) return Standard(second, i.second, p);
        if (Empty(first)) return Standard(first, i.first, p);
        if (v.Choice(CString("Country") + i.suffix) == -1)
            return Standard(CString("Country") + i.suffix, i.country, p);
        const CString birthName = CString("Birthday") + i.suffix;
        const Date birth = v.DateOf(birthName);
        if (birth.ToLong() == 0) return Standard(birthName, i.birthday, p);
        if (Future(birth)) return Text("Дата рождения не может быть больше текущей", i.birthday, p);
        if (v.Choice(CString("PlaceBirthday") + i.suffix) == -1)
            return Standard(CString("PlaceBirthday") + i.suffix, i.place, p);
        if (Empty(CString("Place") + i.suffix)) return Standard(CString("Place") + i.suffix, i.placeText, p);
        const long doc = v.Choice(CString("TypeDoc") + i.suffix);
        if (doc < 1 || doc > 3) return Standard(CString("TypeDoc") + i.suffix, i.docType, p);
        if (Empty(CString("Series") + i.suffix)) return Standard(CString("Series") + i.suffix, i.series, p);
        // The personal number is required only with country 112. For another country an empty one
        // passes.
        if (Empty(CString("PersonalNumber") + i.suffix) && v.Choice(CString("Country") + i.suffix) == 112)
            return Standard(CString("PersonalNumber") + i.suffix, i.personal, p);
        if (Empty(CString("Issued") + i.suffix)) return Standard(CString("Issued") + i.suffix, i.issued, p);
        const CString givenName = CString("DateGive") + i.suffix;
        const Date given = v.DateOf(givenName);
        if (given.ToLong() == 0) return Standard(givenName, i.given, p);
        if (Future(given)) return Text("Дата выдачи документа не может быть больше текущей", i.given, p);
        // The comparison is strict, so a document given on the day of birth is refused too. Both
        // dates are known to be set by now, which keeps an empty one from deciding the result.
        if (!(given > birth))
            return Text("Дата выдачи документа не может меньше либо равна дате рождения", i.given, p);
        const bool director = i.suffix[0] == 'D';
        const CString s = i.suffix;
        // The names are not uniform: the director's registration uses "TypeLocalityD", the
        // accountant's "TypeLocalB", and both residences "TypeLocal" with the suffix and a 2.
        // Building them all by one pattern would read a parameter under the wrong name.
        const CString reg[] = {"CountryAdr" + s, (director ? "TypeLocality" : "TypeLocal") + s,
                               "Locality" + s,   "Address" + s,
                               "TypeStreet" + s, "Street" + s};
        const CString res[] = {"CountryAdr" + s + "2", "TypeLocal" + s + "2",  "Locality" + s + "2",
                               "Address" + s + "2",    "TypeStreet" + s + "2", "Street" + s + "2"};
        // The ids are listed in the order of the struct's controls: block, locality type,
        // locality, street type, street. They are copied by index into the rule set below, so a
        // reordering here moves the focus to the wrong control.
        const int regIds[] = {director ? 1560 : 1564, director ? 1445 : 1449, director ? 1097 : 1135,
                              director ? 1444 : 1448, director ? 1098 : 1136};
        const int resIds[] = {director ? 1562 : 1566, director ? 1447 : 1451, director ? 1105 : 1144,
                              director ? 1446 : 1450, director ? 1106 : 1145};
        const CString who = director ? "руководителя организации" : "главного бухгалтера";
        const AddressRuleIds registration{reg[0],    reg[1], reg[2],    reg[3],    reg[4],    reg[5],
                                          "",        "",     regIds[0], regIds[1], regIds[2], regIds[3],
                                          regIds[4], 0,      0,         false,     false};
        const AddressRuleIds residence{res[0],    res[1], res[2],    res[3],    res[4],    res[5],
                                       "",        "",     resIds[0], resIds[1], resIds[2], resIds[3],
                                       resIds[4], 0,      0,         false,     false};
        if (Address(registration, "Должен быть указан адрес по месту регистрации (прописки) " + who, p))
            return true;
        if (Address(residence, "Должен быть указан адрес по месту жительства " + who, p)) return true;
        if (Empty(CString("TelMob") + i.suffix)) return Standard(CString("TelMob") + i.suffix, i.tels[1], p);
        if (Empty(CString("TelWork") + i.suffix))
            return Standard(CString("TelWork") + i.suffix, i.tels[2], p);
        if (Mail(CString("Email") + i.suffix, i.email, p)) return true;
        const CString edu = CString("Education") + i.suffix, year = CString("YearRelease") + i.suffix;
        const long education = v.Choice(edu);
        if (education < 0) return Standard(edu, i.education[0], p);
        // Levels 0 to 2 need a year of graduation, and higher ones must not have one. A year left
        // beside level 3 is reported on the education control, as the choice and the year
        // contradict each other.
        if (education <= 2 && Empty(year)) return Standard(year, i.year, p);
        if (education > 2 && !Empty(year)) return Standard(edu, i.education[0], p);
        {
            const bool director = i.suffix[0] == 'D';
            const int grid = director ? 1090 : 1156;
            quest::Rows<sOrganizationRow> rows;
            if (ReadRows(quest::OrganizationSpec(director ? 0 : 1),
                         director ? "_TableOrganizD" : "_TableOrganizB", rows, grid, p))
                return true;
            // An empty table is refused only when the answer is 1, and an unanswered question is
            // let through. The rows are read in either case, so a malformed table is still found.
            if (v.Counter(CString("HaveOrganiz") + i.suffix) == 1 && rows.empty())
                return Text(director ? "Введите информацию об участии в других предприятиях (директор)"
                                     : "Введите информацию об участии в других предприятиях (гл. бухгалтер)",
                            grid, p);
        }
        // Position and date of appointment are asked of the director alone. The date only has to
        // be present: unlike birth and issue, it is not compared with today.
        if (i.suffix[0] == 'D') {
            if (Empty("PositionD")) return Standard("PositionD", 1089, p);
            if (v.DateOf("DateAppointmentD").ToLong() == 0) return Standard("DateAppointmentD", 1120, p);
        }
        // Turns a pair of choices into months, with unset or zero choices counting as nothing: 2
        // years and 5 months give 29, and -1 years with 7 months give 7, not -5.
        auto months = [this](const CString& y, const CString& m) {
            const long years = v.Choice(y), rest = v.Choice(m);
            return (years >= 1 ? 12 * years : 0) + (rest >= 1 ? rest : 0);
        };
        const CString ty = CString("TotalExpY") + i.suffix, tm = CString("TotalExpM") + i.suffix;
        const CString cy = CString("CurrentExpY") + i.suffix, cm = CString("CurrentExpM") + i.suffix;
        // At least one of the two parts must be 1 or more, so the total used in the comparisons
        // below is never 0.
        if (v.Choice(ty) < 1 && v.Choice(tm) < 1) return Standard(ty, i.exp[0], p);
        const long total = months(ty, tm);
        // Equal lengths pass: 29 months in all and 29 in the industry is accepted, 30 in the
        // industry is refused.
        if (total < months(cy, cm)) {
            CString text;
            text.Format("Опыт работы в данной отрасли (%s) не должен превосходить общий стаж работы", i.who);
            return Text(text, i.exp[2], p);
        }
        const CString exp = CString("ExpOrganiz") + i.suffix;
        const long stay = v.Choice(exp);
        if (stay < 0) return Standard(exp, i.expOrg[0], p);
        // The chosen span must fit into the whole experience: option 1 needs at least 12 months in
        // total, option 2 more than 36. With exactly 36 months option 2 is refused and 37 is
        // enough. The other options are not compared.
        if ((stay == 1 && total < 12) || (stay == 2 && total <= 36)) {
            CString text;
            text.Format(
                "Неверно выбран вариант кол-ва лет стажа работы в данной организации (%s): должен быть не "
                "больше указанного значения общего стажа",
                i.who);
            return Text(text, i.expOrg[1], p);
        }
        return false;
    }

    bool KeyPersons() {
        if (KeyPerson(kDirector)) return true;
        // The accountant's rules run only when HaveB is 1, so an enterprise without one is not
        // asked for that person's data.
        if (v.Counter("HaveB") == 1 && KeyPerson(kAccountant)) return true;
        if (Empty("DesisionToForm")) return Standard("DesisionToForm", 1157, kFacesPage);
        if (Empty("OrderToJoinPost")) return Standard("OrderToJoinPost", 1158, kFacesPage);
        // Comes last, because it copies the persons' names, documents and addresses into the
        // founders, and by now those values have passed their own rules.
        return FoundersWhoAreKeyPersons();
    }

    // The founders read by the general information's rules.
    quest::Rows<quest::sFundRow> founders;

    // A founder who is the head or the chief accountant takes that person's
    // data from the key persons page, and the table is written again.
    bool FoundersWhoAreKeyPersons() {
        for (auto& row : founders) {
            quest::sFundRow& r = *row;
            // Other founders keep what was typed for them: only TypeFund 1 with TypeFiz 1 (head)
            // or 2 (chief accountant) is overwritten.
            if (r.TypeFund != 1 || (r.TypeFiz != 1 && r.TypeFiz != 2)) continue;
            const bool head = r.TypeFiz == 1;
            // Without an accountant there is nothing to copy, so the founder marked as one is
            // refused before any of that row's fields are touched.
            if (!head && v.Counter("HaveB") == 0)
                return Text("На вкладке \"Ключевые лица предприятия\" отсутствует информация о главном "
                            "бухгалтере,\r\nкоторый указан, как собственник. Заполните, пожалуйста, все "
                            "недостающие сведения\r\nо главном бухгалтере на вкладке \"Ключевые лица "
                            "предприятия\".",
                            1505, kFacesPage);
            const CString s = head ? "D" : "B";
            // Takes the target by reference to the array, so that sizeof is the capacity of the
            // field. With a pointer it would be the size of the pointer. Longer text is cut to fit
            // and stays zero-terminated.
            auto put = [](auto& to, const CString& from) {
                std::snprintf(to, sizeof to, "%s", from.GetString());
            };
            put(r.FirstFund, v.Text("SecondName" + s));
            put(r.SecondFund, v.Text("FirstName" + s));
            put(r.PatronymicFund, v.Text("Patronymic" + s));
            // The address comes from the registration or residence set chosen by index, 0 for the
            // head and 2 for the accountant. All its parts are copied, so the row does not mix a
            // new street with an old house.
            sAddress a = AddressFromValues(v, kPersonAddresses[head ? 0 : 2]);
            a.MakeText(MainConnection);
            r.CountryFund = a.Country;
            put(r.AddressFund, a.Address);
            put(r.IndexFund, a.Index);
            put(r.AreaFund, a.Area);
            put(r.RegionFund, a.Region);
            put(r.LocalityFund, a.Locality);
            put(r.StreetFund, a.Street);
            put(r.HouseFund, a.House);
            put(r.HousingFund, a.Housing);
            put(r.FlatFund, a.Flat);
            r.TypeLocalityFund = a.TypeLocality;
            r.TypeStreetFund = a.TypeStreet;
            r.TypeFlatFund = a.TypeFlat;
            r.TypeDocFund = static_cast<int>(v.Whole("TypeDoc" + s));
            put(r.SeriesFund, v.Text("Series" + s));
            put(r.IssuedFund, v.Text("Issued" + s));
            r.DateGiveFund = v.DateOf("DateGive" + s);
            put(r.PersonalFund, v.Text("PersonalNumber" + s));
            // The founder's residence follows from the person's country: 112 gives 0, any other
            // value gives 1.
            r.ResidentFund = v.Whole("Country" + s) != 112 ? 1 : 0;
            // The place of work is cleared along with the copied data, so that nothing entered
            // earlier for this founder stays in the row.
            r.WorkPlaceFund = 0;
            r.WorkPlaceOtherFund[0] = 0;
        }
        CString text;
        // The rows live only in memory until this point. The parameter is replaced only when
        // WriteTable succeeds.
        if (quest::WriteTable(quest::FundSpec(), founders, text)) v.Set("_TableFund", text);
        return false;
    }

    // The main kinds of activity: read, at least one, their weights 100 together.
    bool MainActivities(int p) {
        // Used by both forms, with the tab passed in: the organisation has these rows on its
        // activity page, the entrepreneur on page 1. The weights are checked only for a table that
        // has rows.
        quest::Rows<sMainKindActivitiesRow> rows;
        if (ReadRows(quest::MainKindActivitiesSpec(), "_TableMKA", rows, 1137, p)) return true;
        if (rows.empty()) return Text("Должны быть заданы основные виды деятельности", 1137, p);
        CString error;
        if (!quest::CheckMKAWeights(rows, error)) return Text(error, 1137, p);
        return false;
    }

    bool Activity() {
        const int p = kActivityPage;
        // Either of the two years is enough. The refusal comes only when both are empty.
        if (Empty("EmpQuantityLastYear") && Empty("EmpQuantityCurYear"))
            return Text(
                "Необходимо указать среднесписочное количество сотрудников за предыдущий либо текущий год",
                1135, p);
        if (MainActivities(p)) return true;
        if (Trade(p)) return true;
        // Only the upper bound is tested here, and 100 itself passes. The share of imported goods
        // below is treated the same way.
        if (v.Number("CurEarnings") > 100)
            return Text("Значение Доли валютной выручки не должно быть больше 100%", 1153, p);
        quest::Rows<quest::sRealtyRow> realty;
        if (Switched(quest::RealtySpec(1), "_TableRealtyJuridic", realty, 1365, "HaveRealtyJuridic", 1363, p,
                     "Введите информацию о недвижимом имуществе предприятия"))
            return true;
        quest::Rows<quest::sAssetsCompanyRow> assets;
        if (ReadRows(quest::AssetsSpec(), "_TableAssets", assets, 1177, p)) return true;
        // Unlike the tables that go through Switched, an unanswered HaveAssets is not refused.
        // Only the value 1 makes rows necessary.
        if (v.Counter("HaveAssets") == 1 && assets.empty())
            return Text("Введите имущество предприятия", 1177, p);
        if (Partners(0, 1182, p)) return true;
        if (v.Number("WeightGoods") > 100)
            return Text("Удельный вес импортного сырья/товаров не должен превосходить 100%", 1186, p);
        // Not answered, the question is named by its explanation's caption.
        if (v.Choice("Difficulty") < 0) return Standard("DifficultyDesc", 1187, p);
        if (v.Choice("Difficulty") == 0 && Empty("DifficultyDesc"))
            return Standard("DifficultyDesc", 1188, p);
        if (Partners(1, 1189, p)) return true;
        if (Empty("DevProspect")) return Standard("DevProspect", 1190, p);
        // The month is required only when there is an amount for it. Text that atol reads as 0,
        // such as an empty one, counts as no month.
        if (v.Number("Absorption2") != 0 && std::atol(v.Text("AbsorptionMonth")) == 0)
            return Standard("AbsorptionMonth", 1200, p);
        if (Receipts("Требуется указать сведения о поступлении на счет", p)) return true;
        quest::Rows<quest::sSponsorShipRow> sureties;
        if (Switched(quest::SponsorShipSpec(), "_TableSponsorship", sureties, 1203, "HaveSponsorship", 0, p,
                     "Требуется указать сведения о наличии поручительств за другое лицо"))
            return true;
        quest::Rows<quest::sBondRow> pledges;
        if (Switched(quest::BondSpec(), "_TableBond", pledges, 1209, "HaveBond", 0, p,
                     "Требуется указать сведения о предоставлении залога за другое лицо"))
            return true;
        if (Borrowed(0, 1216, 1181, p,
                     "Требуется указать сведения о привлеченных заемных средствах: кредитах, гарантиях, "
                     "факторинге "
                     "в других банках; займах, лизинге"))
            return true;
        quest::Rows<quest::sDebtRow> debts;
        if (Switched(quest::DebtSpec(), "_TableDebt", debts, 1248, "HaveDebt", 1183, p,
                     "Требуется указать информацию о просроченной задолженности за последние 180 дней"))
            return true;
        // Balance and income belong to form type 1 of the organisation. For type 0 neither table
        // is read here, so its contents cannot refuse the query.
        if (v.Choice("TypeFormQnLP") == 1 && (BalanceLines(p) || IncomeLines(p))) return true;
        const struct {
            const char* choice;
            const char* detail;
            int ctrl, detailCtrl;
        } questions[] = {{"Court", "CourtDet", 1249, 1512},
                         {"Lawsuit", "LawsuitDet", 1250, 1513},
                         {"Loans", "LoansDet", 1251, 1514}};
        // Each question must be answered, and the answer 0 needs its explanation. The two controls
        // differ so that the focus goes to the answer or to the text, whichever is missing.
        for (const auto& q : questions) {
            if (v.Choice(q.choice) < 0) return Standard(q.choice, q.ctrl, p);
            if (v.Choice(q.choice) == 0 && Empty(q.detail)) return Standard(q.detail, q.detailCtrl, p);
        }
        return false;
    }

    // The trade structure read with the flag of no data for this year and
    // written back; its month count; this year's values gone without data.
    bool Trade(int p) {
        quest::Rows<sTradeRow> rows;
        // The flag takes part in both reading and writing, so the same value must be passed to
        // both calls for the text to be read back as it was written.
        const int noData = static_cast<int>(v.Counter("InfoAssetsNoData"));
        CString error, text;
        if (!quest::MakeVectorFromTradeStr(rows, v.Text("_TableTrade"), noData,
                                           {"_TableTrade", Caption("_TableTrade")}, error))
            return Text(error, 1143, p);
        quest::MakeStrFromTradeVector(rows, noData, text);
        v.Set("_TableTrade", text);
        const long months = std::atol(v.Text("QuantityMonth"));
        // A table without rows needs no month count. With rows it must be 1 to 12, and an empty or
        // non-numeric text gives 0 and is refused.
        if (!rows.empty() && (months < 1 || months > 12))
            return Text("Введите число месяцев в таблице \"Структура товарооборота\"", 1143, p);
        bool current = false;
        // A row counts for this year only when both its sum and its weight exceed the small
        // threshold, so a sum of 50 with a weight of 0 does not.
        for (const auto& r : rows)
            current = current || (r->TradeSum2 > 0.000001 && r->TradeWeight2 > 0.000001);
        if (noData == 1 && current) {
            // Without data for this year the second sum and weight become 0 and the currency -1 in
            // every row. The text stored above still has the old values, so it is made and stored
            // a second time.
            for (auto& r : rows)
                r->TradeSum2 = r->TradeWeight2 = 0, r->TradeCur2 = -1;
            quest::MakeStrFromTradeVector(rows, noData, text);
            v.Set("_TableTrade", text);
        }
        return false;
    }

    // A line's amount counts when it is there and not 0.
    static bool Filled(const char* amount) { return amount[0] && std::fabs(std::atof(amount)) > 0.000001; }
    // A position beyond the end counts as 0, so the fixed row numbers used by the balance and
    // income rules cannot read outside the list.
    static double AmountAt(const quest::Rows<quest::sInfoRow>& lines, size_t i, bool second) {
        return i < lines.size() ? std::atof(second ? lines[i]->Sum2 : lines[i]->Sum1) : 0.0;
    }
    // The lines of a table read from their parameter into the fixed list.
    bool ReadLines(quest::InfoTable table, int variant, const char* name, quest::Rows<quest::sInfoRow>& lines,
                   int ctrl, int p) {
        // The fixed lines are made first and then filled from the stored text. The rules below
        // find totals by position, so table and variant must be the same in both calls.
        quest::MakeInfoLines(table, variant, lines);
        CString error;
        if (!quest::MakeVectorFromInfoStr(table, variant, lines, v.Text(name), {name, Caption(name)}, error))
            return Text(error, ctrl, p);
        return false;
    }
    // This year's amounts, where there are no data for it, are taken out of
    // the stored table; the table must hold the period it speaks of.
    bool CurrentPeriod(quest::Rows<quest::sInfoRow>& lines, const char* name, const char* title, int ctrl,
                       int p, bool firstToo) {
        bool first = false, second = false;
        for (const auto& l : lines)
            first = first || Filled(l->Sum1), second = second || Filled(l->Sum2);
        const long noData = v.Counter("InfoAssetsNoData");
        CString text;
        // With the "no data" mark clear, at least one amount of the current period must be there.
        // Amounts within 0.000001 of zero do not count as filled.
        if (!second && noData == 0) {
            text.Format(
                "В таблице \"%s\" должны быть заполнены сведения о текущем периоде либо выбрано \"Нет "
                "данных\"",
                title);
            return Text(text, ctrl, p);
        }
        // Only the organisation's balance passes firstToo as true: when the current period is
        // declared empty, the previous one has to hold something.
        if (firstToo && !first && noData == 1) {
            text.Format("В таблице \"%s\" должны быть заполнены сведения о предыдущем периоде при выбранном "
                        "признаке \"Нет данных\"",
                        title);
            return Text(text, ctrl, p);
        }
        // Amounts that contradict the mark are removed, not refused. The lines are changed in
        // place, so the caller's later comparisons work on the same rows that were just stored.
        if (second && noData == 1) {
            quest::ClearSecondSums(lines);
            quest::MakeStrFromInfoVector(lines, 1, text);
            v.Set(name, text);
        }
        return false;
    }

    // The balance of the simplified form: its dates the first of a month not
    // after today, this year's lines or "Нет данных", and assets equal to liabilities.
    bool BalanceLines(int p, int variant = 0) {
        quest::Rows<quest::sInfoRow> lines;
        if (ReadLines(quest::InfoTable::Assets, variant, "_TableInfoAssets", lines, 1191, p)) return true;
        const char* const names[] = {"Date1Assets", "Date2Assets"};
        // Both dates go through ReportDateFault, the index telling it which of the two columns is
        // meant. The first text that is not empty becomes the refusal.
        for (int k = 0; k < 2; ++k)
            if (const CString text = ReportDateFault(v.DateOf(names[k]), k); !text.IsEmpty())
                return Text(text, 1191, p);
        // Must come before the totals are compared: it takes out the current period's amounts
        // under the "no data" mark, which would otherwise still be asked for a date and for equal
        // totals.
        if (CurrentPeriod(lines, "_TableInfoAssets", "Сведения об имуществе", 1191, p, variant == 0))
            return true;
        // Positions of the two totals in the fixed list, counted from 0: 18 and 39 in the
        // organisation's variant, 14 and 27 in the entrepreneur's. A change to the list of lines
        // has to be followed here.
        const size_t left = variant == 0 ? 18 : 14, right = variant == 0 ? 39 : 27;
        for (bool second : {false, true}) {
            const double assets = AmountAt(lines, left, second), liabilities = AmountAt(lines, right, second);
            if (v.DateOf(second ? "Date2Assets" : "Date1Assets").ToLong() == 0 &&
                (assets != 0 || liabilities != 0))
                return Text("Введите дату в таблице \"Сведения об имуществе\"", 1191, p);
        }
        // The totals are compared exactly, without a tolerance: 100.10 against 100.1 passes, since
        // both texts parse to the same number, while 100.10 against 100.11 is refused.
        for (bool second : {false, true})
            if (AmountAt(lines, left, second) != AmountAt(lines, right, second))
                return Text(variant == 0
                                ? "Сведения об имуществе: Актив (строка 300) не равен Пассиву (строка 700)"
                                : "Сведения об имуществе: строка 03 должна быть равна строке 08",
                            1191, p);
        return false;
    }

    bool IncomeLines(int p, int variant = 0) {
        quest::Rows<quest::sInfoRow> lines;
        if (ReadLines(quest::InfoTable::Income, variant, "_TableInfoIncome", lines, 1198, p)) return true;
        if (CurrentPeriod(lines, "_TableInfoIncome", "Сведения о доходах", 1198, p, false)) return true;
        // The entrepreneur's variant asks for a number of months instead of dates, and only when
        // the line at position 12 has an amount for the current period.
        if (variant == 1) {
            if (AmountAt(lines, 12, true) != 0 && v.Counter("CountMonthIncome") == 0)
                return Text("Введите число месяцев в таблице \"Сведения о доходах\"", 1198, p);
            return false;
        }
        // Each period is judged separately: an amount at position 11 needs the date of its own
        // column, and a column without one may stay undated.
        for (bool second : {false, true})
            if (v.DateOf(second ? "Date2Income" : "Date1Income").ToLong() == 0 &&
                AmountAt(lines, 11, second) != 0)
                return Text("Введите дату в таблице \"Сведения о доходах\"", 1198, p);
        return false;
    }

    bool Organisation() {
        // GeneralInformation has to run before KeyPersons, because it reads the founders whom
        // KeyPersons then completes. The other way round the founders would still be empty at that
        // step.
        if (GeneralInformation() || KeyPersons() || Contacts() || Activity()) return true;
        if (v.DateOf("003").ToLong() == 0) return Standard("003", 1115, kAttachedPage);
        return Forecast(0, 6);
    }

    // The forecast: read; its costs not below their parts; a period that
    // has the result of the row "total" must be named.
    bool Forecast(int mode, int page) {
        quest::Rows<quest::sFinActivitiesRow> rows;
        CString error;
        const quest::TableParam param{"_TableFinAct", Caption("_TableFinAct")};
        if (!quest::ReadFinActivities(rows, v.Text("_TableFinAct"), param, error, mode))
            return Text(error, 1264, page);
        // Reads one cell as a number, with a row beyond the end giving 0. Columns run from 0 to 5,
        // one for each period.
        auto value = [&rows](size_t r, int c) {
            return r < rows.size() ? std::atof(rows[r]->Value[c]) : 0.0;
        };
        // Column c goes with YearFinAct(c + 1): a non-zero total in column 0 while YearFinAct1 is
        // empty is refused. A column whose total is 0 may stay unnamed.
        auto periodsNamed = [&](size_t totalRow, const char* message) {
            for (int c = 0; c < 6; ++c) {
                CString year;
                year.Format("YearFinAct%d", c + 1);
                if (Empty(year) && value(totalRow, c) != 0) return Text(message, 1264, page);
            }
            return false;
        };
        // The entrepreneur's forecast has its total at row 14 and no further sums to compare, so
        // the cost rules below are for the organisation only.
        if (mode == 1)
            return periodsNamed(14, "Укажите периоды в таблице \"Прогнозные значения показателей финансовой "
                                    "деятельности индивидуального предпринимателя на срок запрашиваемого "
                                    "финансирования\"");
        // The rules below address rows by fixed number up to 21, the total, so a shorter table
        // passes here without being compared.
        if (rows.size() < 22) return false;
        // Row 1 must cover rows 2 to 5 in each period. With 100 in row 1 and 30, 30, 30 and 20
        // below it, the parts make 110 and the forecast is refused. A larger total passes.
        for (int c = 0; c < 6; ++c)
            if (value(1, c) < value(2, c) + value(3, c) + value(4, c) + value(5, c))
                return Text(
                    "Сумма затрат на производство продукции, работ, услуг не может быть меньше общей суммы",
                    1264, page);
        quest::Rows<quest::sFinActivitiesRow> added;
        const quest::TableParam param2{"_TableFinAct2", Caption("_TableFinAct2")};
        if (!quest::ReadFinActivities(added, v.Text("_TableFinAct2"), param2, error, 2))
            return Text(error, 1264, page);
        // Row 5 must cover row 6 and the rows of the second table together: with 50 in row 5, 20
        // in row 6 and added rows of 15 and 20, the parts make 55 and are refused.
        for (int c = 0; c < 6; ++c) {
            double others = value(6, c);
            for (const auto& r : added)
                others += std::atof(r->Value[c]);
            if (value(5, c) < others)
                return Text("Сумма прочих затрат не может быть меньше общей суммы", 1264, page);
        }
        return periodsNamed(21, "Укажите периоды в таблице \"Прогнозные значения показателей финансовой "
                                "деятельности предприятия на срок запрашиваемого финансирования\"");
    }

    // "О себе сообщаю следующее": the entrepreneur, the identity document,
    // telephones, education, registration, bank accounts and staff.
    bool AboutMyself() {
        const int p = 1;
        if (Empty("FIOMarker")) return Standard("FIOMarker", 1300, p);
        if (Empty("SecondNameIP")) return Standard("SecondNameIP", 1462, p);
        if (v.Choice("ResidentIP") == -1) return Standard("ResidentIP", 1304, p);
        if (v.Choice("Sex") == -1) return Standard("Sex", 1301, p);
        const Date birth = v.DateOf("Birthday");
        if (birth.ToLong() == 0) return Standard("Birthday", 1302, p);
        if (Future(birth)) return Text("Дата рождения не должна быть больше текущей", 1302, p);
        // Tests only that the query has the parameter, not which value it holds, unlike the
        // choices around it.
        if (!v.Has("CountryIP")) return Standard("CountryIP", 1303, p);
        if (Empty("PlaceBirthIP")) return Standard("PlaceBirthIP", 1527, p);
        // A missing document type becomes -1, so the range test below refuses it together with an
        // unknown one.
        const long doc = v.Has("TypeDocIP") ? v.Counter("TypeDocIP") : -1;
        if (doc < 1 || doc > 3) return Standard("TypeDocIP", 1467, p);
        if (Empty("SeriesIP")) return Standard("SeriesIP", 1305, p);
        // The personal number is demanded only when ResidentIP is 0. The document's other details
        // are required in either case.
        if (Empty("PersonalNumberIP") && v.Choice("ResidentIP") == 0)
            return Standard("PersonalNumberIP", 1307, p);
        if (Empty("IssuedIP")) return Standard("IssuedIP", 1309, p);
        const Date given = v.DateOf("DateGiveIP");
        if (given.ToLong() == 0) return Standard("DateGiveIP", 1308, p);
        if (Future(given)) return Text("Дата выдачи документа не должна быть больше текущей", 1308, p);
        if (!(given > birth))
            return Text("Дата выдачи документа не может меньше либо равна дате рождения", 1308, p);
        const AddressRuleIds registration{"CountryAdrIP",
                                          "TypeLocalityIP",
                                          "LocalityIP",
                                          "AddressIP",
                                          "TypeStreetIP",
                                          "StreetIP",
                                          "",
                                          "",
                                          1464,
                                          1452,
                                          1313,
                                          1453,
                                          1314,
                                          0,
                                          0,
                                          false,
                                          false};
        if (Address(registration, "Должен быть указан адрес по месту регистрации (прописки) ИП", p))
            return true;
        const AddressRuleIds residence{"CountryAdrIP2",
                                       "TypeLocalityIP2",
                                       "LocalityIP2",
                                       "AddressIP2",
                                       "TypeStreetIP2",
                                       "StreetIP2",
                                       "",
                                       "",
                                       1466,
                                       1456,
                                       1322,
                                       1457,
                                       1323,
                                       0,
                                       0,
                                       false,
                                       false,
                                       "SameAddrRegIP"};
        if (Address(residence, "Должен быть указан адрес места жительства ИП", p)) return true;
        if (v.Choice("HomeIP") < 0) return Standard("HomeIP", 1327, p);
        // Option 6 is the one that needs a description of its own. The other kinds of housing pass
        // without it.
        if (v.Choice("HomeIP") == 6 && Empty("OtherHomeIP")) return Standard("OtherHomeIP", 1328, p);
        if (Empty("TelHouseIP")) return Standard("TelHouseIP", 1329, p);
        // The mobile must be filled and be of kind 1 by GetPhoneKind. This differs from the
        // organisation's contacts, where the operator code is searched for in the text.
        if (Empty("TelMobIP") || TelKindEdit::GetPhoneKind(v.Text("TelMobIP")) != 1)
            return Standard("TelMobIP", 1330, p);
        if (Empty("TelWorkIP")) return Standard("TelWorkIP", 1331, p);
        if (Mail("EmailIP", 1333, p)) return true;
        if (v.Choice("MarriedIP") < 0) return Standard("MarriedIP", 1334, p);
        quest::Rows<quest::sCareRow> children, dependants;
        if (Switched(quest::CareSpec(0), "_TableChildCare", children, 1335, "HaveChild", 1376, p,
                     "Требуется указать сведения о наличии детей, не достигших 18 лет"))
            return true;
        if (Switched(quest::CareSpec(1), "_TableDependentCare", dependants, 1337, "HaveDependent", 1384, p,
                     "Требуется указать сведения о наличии других иждивенцев"))
            return true;
        const long education = v.Choice("EducationIP");
        if (education < 0) return Standard("EducationIP", 1338, p);
        // Same rule as for the key persons: levels 0 to 2 need the year, higher ones must not have
        // it.
        if (education <= 2 && Empty("YearReleaseIP")) return Standard("YearReleaseIP", 1339, p);
        if (education > 2 && !Empty("YearReleaseIP")) return Standard("EducationIP", 1338, p);
        if (v.Choice("MilitaryService") < 0 || v.Choice("MilitaryService") > 6)
            return Standard("MilitaryService", 1340, p);
        const long experience = v.Choice("ExperienceIP");
        if (experience < 0 || experience > 2) return Standard("ExperienceIP", 1347, p);
        if (experience == 2 && Empty("OtherExpIP")) return Standard("OtherExpIP", 1357, p);
        // Answers 0 and 2 ask for the organisation, its field, the position and the length of
        // work. Answer 1 skips all four.
        if (experience == 0 || experience == 2) {
            for (const auto& [name, ctrl] :
                 {std::pair{"NameOrganizIP", 1350}, {"ScopeIP", 1351}, {"PositionIP", 1352}})
                if (Empty(name)) return Standard(name, ctrl, p);
            const long years = v.Choice("ExperienceOrgIP");
            if (years < 0 || years > 2) return Standard("ExperienceOrgIP", 1354, p);
        }
        // The last argument is 0 because these answers are radio indexes where the first button is
        // "Да". With the default of 1, rows would be demanded from those who answered "no".
        quest::Rows<quest::sAutoRow> cars;
        if (Switched(quest::AutoSpec(), "_TableAuto", cars, 1360, "HaveAutoIP", 1361, p,
                     "Требуется указать сведения о наличии автомобилей в собственности клиента и его "
                     "супруги\\супруга",
                     0))
            return true;
        quest::Rows<quest::sRealtyRow> realty;
        if (Switched(quest::RealtySpec(0), "_TableRealty", realty, 1365, "HaveRealtyIP", 1363, p,
                     "Требуется указать сведения о наличии недвижимости в собственности клиента и его "
                     "супруги\\супруга",
                     0))
            return true;
        // At least one box must be set, and HaveNotCard is among them, so having no card is an
        // answer that has to be given as well.
        if (v.AllZero({"HaveNotCard", "VisaElectronMarvo", "VisaElectronOther", "VisaClassicGold",
                       "VisaClassicOther", "CardOtherBank"}))
            return Text("Укажите сведения о наличии банковских карт", 1368, p);
        if (Borrowed(
                1, 1374, 1386, p,
                "Требуется указать сведения о наличии поручительств за кого-либо, в т.ч. как физического "
                "лица"))
            return true;
        if (v.Choice("RegOrgan") == -1) return Standard("RegOrgan", 1476, p);
        if (Empty("UNP") || !CheckUNN(v.Text("UNP"), MainConnection)) return Standard("UNP", 1034, p);
        const Date reg = v.DateOf("DateReg");
        if (reg.ToLong() == 0) return Standard("DateReg", 1050, p);
        if (Future(reg)) return Text("Дата регистрации не должна быть больше текущей даты", 1050, p);
        if (Empty("RegNum")) return Standard("RegNum", 1049, p);
        quest::Rows<quest::sBankDetailsRow> banks;
        if (ReadRows(quest::BankDetailsSpec(), "_TableBankDetails", banks, 1060, p)) return true;
        if (banks.empty()) return Text("Должны быть указаны банковские реквизиты", 1060, p);
        // The experience in months: the whole of it at least as long as either part.
        auto months = [this](const char* years, const char* rest) {
            // Counts in months, with a negative part taken as 0: 3 years and an unset -1 give 36,
            // not 35.
            return std::max(0L, v.Counter(years)) * 12 + std::max(0L, v.Counter(rest));
        };
        if (v.Counter("TotalExpYIP") < 1 && v.Counter("TotalExpMIP") < 1)
            return Standard("TotalExpYIP", 1532, p);
        const long total = months("TotalExpYIP", "TotalExpMIP");
        // Each part is compared with the whole on its own, not their sum: with 60 months in all,
        // 40 as an entrepreneur and 50 in this activity both pass.
        if (total < months("CurrentExpYIP", "CurrentExpMIP"))
            return Text("Опыт работы в качестве ИП не должен превосходить общий стаж работы", 1534, p);
        if (total < months("ExpActivitiesYIP", "ExpActivitiesMIP"))
            return Text("Опыт работы данным видом деятельности не должен превосходить общий стаж работы",
                        1536, p);
        if (MainActivities(p)) return true;
        if (Empty("EmpQuantityLastYear") && Empty("EmpQuantityCurYear"))
            return Text(
                "Необходимо указать среднесписочное количество сотрудников за предыдущий либо текущий год",
                1135, p);
        quest::Rows<quest::sRealtyRow> places;
        if (Switched(quest::RealtySpec(1), "_TableRealtyJuridic", places, 1366, "HaveRealtyJuridic", 1367, p,
                     "Введите информацию о месторасположении пунктов продаж, производства, офиса, склада"))
            return true;
        // Variants 2 and 3 are the entrepreneur's suppliers and customers. Both tables need at
        // least one row, as in the organisation's form.
        if (Partners(2, 1182, p) || Partners(3, 1189, p)) return true;
        if (Borrowed(0, 1216, 1388, p,
                     "Требуется указать сведения о привлеченных заемных средствах, в т.ч. как физ. лица "
                     "(кредитах , "
                     "займах, гарантиях, лизинге)"))
            return true;
        quest::Rows<quest::sDebtRow> debts;
        if (Switched(quest::DebtSpec(), "_TableDebt", debts, 1248, "HaveDebt", 1183, p,
                     "Требуется указать информацию о просроченной задолженности за последние 180 дней"))
            return true;
        if (Receipts(
                "Требуется указать сведения о поступлениях на счета в других банках за последние 6 месяцев",
                p))
            return true;
        if (BalanceLines(p, 1) || IncomeLines(p, 1)) return true;
        return false;
    }

    bool Entrepreneur() {
        if (AboutMyself()) return true;
        // The forecast is checked before the date "003", although its tab comes later, so when
        // both are at fault the user is sent to the forecast first.
        if (Forecast(1, 3)) return true;
        if (v.DateOf("003").ToLong() == 0) return Standard("003", 1115, 2);
        return false;
    }
};

} // namespace

sQueryType& QueryTypeRecord() {
    return g_type;
}

// The check calls this at the start of each run, before any rule asks for a caption.
void LoadQueryType() {
    quest::LoadQueryType(g_type, kQueryType);
}

// The message names the document first and the registry second, so the arguments go to Format in
// the reverse of the parameter order. Both are long, and a swap would not be caught by the
// compiler.
CString UnknownFormText(long reestrId, long numDoc) {
    CString text;
    text.Format(
        "Не удалось определить вид анкеты, которую банк запрашивает по документу № %ld реестра № %ld.\r\n"
        "Анкету нельзя заполнить, пока банк не уточнит реестр документов.",
        numDoc, reestrId);
    return text;
}

// Gives an empty text for a name the loaded type does not have, or when LoadQueryType has not run,
// and the message then shows empty quotes instead of failing.
CString Caption(const char* name) {
    const sQueryTypeParam* def = g_type.FindParamByName(name);
    return def ? CString(def->NameParam) : CString();
}

Refusal StandardRefusal(const char* fault, int ctrl, int page) {
    CString text;
    // The text may come from the resources, so Format gets both the caption and the parameter
    // name, in that order. The built-in text has a single %s and uses just the caption.
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" не задан либо выбрано некорректное значение."),
                Caption(fault).GetString(), fault);
    return {text, ctrl, page};
}

// Returns 1 when the query passed and -11 when it was refused or the user gave up. With doChecks 0
// the binding and the rules are skipped, but the dates are still read and the print values still
// written. ctrlId and page may be null.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    // -11 is also what the refusals inside return, so a caller cannot tell the two apart by the
    // number.
    return orn::checkmsg::Guard("CCordaviDlg::CheckQueryInternal", -11, [&]() -> int {
        LoadQueryType();
        CheckValues v(*query);
        v.PrepareFundCurrencies();
        ClearPrintTargets(v);
        for (const char* d : kDates)
            v.DateOf(d); // an impossible date throws here
        v.Amount("AmountRequested");
        long reestrId = v.Whole("ReestrID"), numDoc = v.Whole("NumDoc");
        // Determined even when no checks are asked for, because WritePrintValues needs the kind as
        // well.
        int kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
        if (doChecks) {
            Refusal refusal;
            bool refused = false;
            if (reestrId < 1 || numDoc < 1) {
                // A query without a registry document can still be bound: after "yes" the user
                // picks one. Declining, or a selection that does not return 1, ends the check with
                // control -1 and leaves the page alone.
                if (::MessageBox(owner, kNotBoundQuestion, "Сообщение", MB_YESNO | MB_ICONQUESTION) !=
                    IDYES) {
                    if (ctrlId) *ctrlId = -1;
                    return -11;
                }
                CString error;
                if (quest::CallSelectReestrDoc(kQueryType, &reestrId, &numDoc, &error, window, nullptr) !=
                    1) {
                    ::MessageBox(owner, error.IsEmpty() ? kNotBoundQuestion : error.GetString(), "Сообщение",
                                 MB_OK | MB_ICONWARNING);
                    if (ctrlId) *ctrlId = -1;
                    return -11;
                }
                CString number;
                number.Format("%ld", reestrId);
                // Both numbers are stored back so that the query itself is bound from now on. This
                // happens before the rules run, and a later refusal does not take it back.
                v.Set("ReestrID", number);
                number.Format("%ld", numDoc);
                v.Set("NumDoc", number);
                // The kind found earlier belonged to the unbound numbers, so it has to be asked
                // for again. With the old one the rules of the wrong form, or none, would be
                // chosen.
                kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
            } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
                       rc != 1) {
                char text[kErrorTextSize] = {};
                GetErrorMessage(rc, text, *MainConnection);
                refusal = {CString(text), -1, -1};
                refused = true;
            }
            // The rules exist for two kinds only. Stopping here keeps an unknown kind from falling
            // into the entrepreneur's branch below, which takes whatever is not an organisation.
            if (!refused && kind != quest::kFormOrganisation && kind != quest::kFormEntrepreneur) {
                refusal = {UnknownFormText(reestrId, numDoc), -1, -1};
                refused = true;
            }
            if (!refused) {
                // The statement page is common to both forms and is checked first, then the chain
                // of the form's own kind.
                Rules rules(v, kind);
                refused = rules.Statement() ||
                          (kind == quest::kFormOrganisation ? rules.Organisation() : rules.Entrepreneur());
                if (refused) refusal = rules.refusal;
            }
            if (refused) {
                if (!refusal.text.IsEmpty())
                    ::MessageBox(owner, orn::checkmsg::OnTab(window, refusal.page, refusal.text), "Сообщение",
                                 MB_OK | MB_ICONWARNING);
                // A refusal with neither control nor page leaves both outputs as the caller set
                // them. A known control with page -1, as for TypeFormQnLP, sets the control and
                // keeps the caller's page.
                if (refusal.ctrl != -1 || refusal.page != -1) {
                    if (ctrlId) *ctrlId = refusal.ctrl;
                    if (page && refusal.page >= 0) *page = refusal.page;
                }
                return -11;
            }
        }
        // Runs after the rules because they may have changed the values: a cleared current period
        // or a founder's copied data has to be in place before the print values are made.
        WritePrintValues(v, kind);
        return 1;
    });
}

} // namespace cordavi
