/*
 * Checks an application held as named query parameters and then derives the texts its print form
 * takes. CheckQueryInternal loads the query type, finds the applicant kind and, when checks are
 * asked for, runs Refused: the register link, the campaign's terms, the first tab, then
 * CompanyRules tab by tab. The first refusal ends the run and travels back in one Refusal record
 * that gives the message, the control and the tab. Checking also changes the query (legal form,
 * contact names, founders' table), and WritePrintValues reads those results, so it has to come
 * last.
 */
#include "check.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "campaign.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/textexchange.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/founders.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/rowcells.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/tabletexts.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "addressnames.h"
#include "resource.h"
#include "takingtable.h"

namespace faldoric {

namespace {

// One record shared by the whole program part: LoadQueryType fills it, QueryTypeRecord hands it
// out by reference, and the rules below look up parameter captions in it. It must be loaded before
// a refusal is worded, or the captions come out empty.
sQueryType g_type;

const char* const kNotBoundQuestion =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в "
    "реестре.\r\n\r\nЖелаете продолжить с выбором реестра?";

// A refusal: the text is shown as it is (empty: nothing shown); the control
// and the tab (-1: none named) that hold the value. The register's and the
// campaign's refusals name no control and leave the caller's as it was.
struct Refusal {
    // With an empty text CheckQueryInternal shows no message box but still refuses; this is how a
    // user's own "no" is passed on without telling him twice.
    CString text;
    int ctrl = -1;
    int page = -1;
    // When false, CheckQueryInternal does not write the caller's control id. When true it writes
    // ctrl even if that is -1, which clears an id left there before.
    bool namesCtrl = true;
};

// An absent parameter and a blank one both give an empty text here. Code that must tell them apart
// calls FindLast itself and tests for null.
CString Value(CLIENT_SQUERY::sQuery& q, const char* name) {
    const sInputParam* p = FindLast(q, name);
    return p ? p->Value : CString();
}

// A whole number: -1 when empty, 0 when absent (the register link and an
// address's codes, for which both are none).
long Whole(CLIENT_SQUERY::sQuery& q, const char* name) {
    const sInputParam* p = FindLast(q, name);
    if (!p) return 0;
    // Text with no leading digits reads as 0. The callers test for less than 1, so -1, 0 and such
    // text all end up as "none".
    return p->Value.IsEmpty() ? -1 : std::atol(p->Value);
}

// A choice (a dictionary code or a radio answer): -1, none, when empty or absent.
long Code(CLIENT_SQUERY::sQuery& q, const char* name) {
    const sInputParam* p = FindLast(q, name);
    // Zero is a real answer in this data (ResidentCode 0 is the resident), so a missing answer
    // needs a value of its own. Using Whole or Number here would make an absent question look
    // answered.
    return !p || p->Value.IsEmpty() ? -1 : std::atol(p->Value);
}

// A number or a check box's flag: 0 when empty, `absent` when the query lacks it.
long Number(CLIENT_SQUERY::sQuery& q, const char* name, long absent = 0) {
    const sInputParam* p = FindLast(q, name);
    // The caller picks the value for a missing parameter: the document type passes -1, which its
    // range test 1 to 3 refuses just as it refuses the 0 of an empty one.
    if (!p) return absent;
    return p->Value.IsEmpty() ? 0 : std::atol(p->Value);
}

// Whether the legal form is typed by hand: so when the flag is empty or absent.
long OtherLegalForm(CLIENT_SQUERY::sQuery& q) {
    const sInputParam* p = FindLast(q, "LegalClientNameOth");
    // The default of 1 decides which control Names points at when the legal form is missing, and
    // it is the starting value handed to GetAnalytic487Name.
    return !p || p->Value.IsEmpty() ? 1 : std::atol(p->Value);
}

// "Параметр "<caption>" не задан либо выбрано некорректное значение."
Refusal Standard(const char* fault, int ctrl, int page) {
    // The fault is the parameter's name in the query; the user sees its caption from the query
    // type. A name the type does not know gives an empty caption between the quotes instead of a
    // null pointer.
    const sQueryTypeParam* def = g_type.FindParamByName(fault);
    CString text;
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" не задан либо выбрано некорректное значение."),
                def ? def->NameParam : "");
    return {text, ctrl, page};
}

void SetWhere(CLIENT_SQUERY::sQuery& q, const char* name, long value) {
    CString text;
    text.Format("%ld", value);
    // Writes to every parameter of that name, while Put changes the last one alone, so after a new
    // register link no duplicate keeps the old number. A parameter the query lacks is not added.
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) p.Value = text;
}

// The balance value's date and amount: an unreadable text is logged and
// counts as empty.
Date GuardedDate(CLIENT_SQUERY::sQuery& q, const char* name, const char* place) {
    const CString text = Value(q, name);
    if (text.IsEmpty()) return Date(0L);
    // An exception from the date's constructor would otherwise end the whole check. Turned into
    // the empty date, it becomes an ordinary refusal of this one value, and place tells in the log
    // which call met it.
    try {
        return Date(text.GetString(), DATE_DDMMYYYY);
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place,
                            "Ошибка при преобразовании параметра в тип Date");
        return Date(0L);
    }
}

Money GuardedMoney(CLIENT_SQUERY::sQuery& q, const char* name, const char* place) {
    const CString text = Value(q, name);
    if (text.IsEmpty()) return Money(0.0);
    // As in GuardedDate, text that cannot be converted becomes zero, and the rules that use it
    // refuse an amount of zero or less.
    try {
        return Money(text.GetString());
    } catch (...) {
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place,
                            "Ошибка при преобразовании параметра в тип Money");
        return Money(0.0);
    }
}

// Writes the value where the query has the parameter.
void Put(CLIENT_SQUERY::sQuery& q, const char* name, const CString& value) {
    // The last of several duplicates is written, the same one that Value reads, so a value put
    // here is the one read back later.
    if (sInputParam* p = FindLast(q, name)) p->Value = value;
}

Date DateOf(CLIENT_SQUERY::sQuery& q, const char* name) {
    const CString text = Value(q, name);
    // Unlike GuardedDate this catches nothing: an exception on unreadable text leaves the check
    // and goes up to the Guard call in CheckQueryInternal. Day 0 stands for empty, which the rules
    // test with ToLong() == 0.
    return text.IsEmpty() ? Date(0L) : Date(text.GetString(), DATE_DDMMYYYY);
}

// An address stored in the query's parameters, its line made; its current
// text is the free text of a foreign address.
sAddress AddressOf(CLIENT_SQUERY::sQuery& q, const AddressParams& n) {
    sAddress a;
    // Whole gives -1 for an empty code and 0 for an absent one; both mean that no code was chosen.
    // The same holds for the type codes below.
    a.Country = static_cast<int>(Whole(q, n.country));
    a.Address = Value(q, n.address);
    a.Index = Value(q, n.index);
    a.Area = Value(q, n.area);
    a.Region = Value(q, n.region);
    a.TypeLocality = static_cast<int>(Whole(q, n.typeLocality));
    a.Locality = Value(q, n.locality);
    a.TypeStreet = static_cast<int>(Whole(q, n.typeStreet));
    a.Street = Value(q, n.street);
    a.House = Value(q, n.house);
    a.Housing = Value(q, n.housing);
    a.TypeFlat = static_cast<int>(Whole(q, n.typeFlat));
    a.Flat = Value(q, n.flat);
    // Has to come after all the parts are set, since the line is made from them; the callers then
    // take the result from Address.
    a.MakeText(MainConnection);
    return a;
}

// The company's rules of the general data page, in their order.
class CompanyRules {
public:
    CompanyRules(CLIENT_SQUERY::sQuery& q, Refusal& r) : q(q), r(r) {}

    // Each step returns true when it refused and has then filled r, so the chain stops at the
    // first refusal and the user is told of one thing at a time. The order matters: Registration
    // reads the founders into m_funds, and Founders, called at the end of Persons, changes those
    // rows and writes them back.
    bool Run() {
        return Names() || Addresses() || Registration() || Tables() || Answers() || Persons() || Contacts() ||
               Activity() || Attached() || Financial();
    }

private:
    // The tab of the general data. Founders still needs it by name after m_page has moved on.
    static constexpr int kPage = 1;
    CLIENT_SQUERY::sQuery& q;
    Refusal& r;

    // The tab put into refusals made by Std, Msg and Person. It starts on the general data and is
    // moved on at the head of Persons, Contacts, Activity, Attached and Financial, so a new group
    // of rules for another tab must set it before its first test.
    int m_page = kPage;
    // Filled by Registration and reused by Founders, which relies on the rows having passed the
    // table's own checks there.
    quest::Rows<quest::sFundRow> m_funds;
    // Returns true so that a rule can fill the refusal and leave in one return statement; Msg does
    // the same for a ready text.
    bool Std(const char* fault, int ctrl) {
        r = Standard(fault, ctrl, m_page);
        return true;
    }
    bool Msg(const CString& text, int ctrl) {
        r = {text, ctrl, m_page};
        return true;
    }
    bool Empty(const char* name) { return Value(q, name).IsEmpty(); }
    bool Mail(const char* name, int ctrl) {
        CString message;
        const CString mail = Value(q, name);
        // An empty address passes. The conditions run from left to right, so Msg fills the refusal
        // only after CheckEMail has rejected the text and supplied the message.
        return !mail.IsEmpty() && !CheckEMail(mail, &message) && Msg(message, ctrl);
    }

    bool Names() {
        // The control to go to depends on how the legal form is given: 1442 when it is typed by
        // hand, 1486 when it is chosen from the dictionary.
        if (Empty("LegalClientName")) return Std("LegalClientName", OtherLegalForm(q) != 0 ? 1442 : 1486);
        // The legal form between its code and its text, written back.
        CString name = Value(q, "LegalClientName");
        int code = static_cast<int>(Code(q, "LegalClientNameAn"));
        int other = static_cast<int>(OtherLegalForm(q));
        // Takes all three by pointer and may change each of them, which is why the name, the code
        // and the flag are all stored again below, before later rules and the print values read
        // them.
        GetAnalytic487Name(&name, &code, &other);
        if (sInputParam* p = FindLast(q, "LegalClientName")) p->Value = name;
        SetWhere(q, "LegalClientNameAn", code);
        SetWhere(q, "LegalClientNameOth", other);
        const CString client = Value(q, "ClientName");
        if (client.IsEmpty()) return Std("ClientName", 1032);
        // Refuses a name wrapped in quotes as a whole: "Alpha" with both quotes is refused, while
        // Firm "Alpha" passes because it starts with a letter. The length test keeps a name that
        // is one quote sign from counting as both ends.
        if (client.GetLength() >= 2 && client[0] == '"' && client[client.GetLength() - 1] == '"') {
            const sQueryTypeParam* def = g_type.FindParamByName("ClientName");
            CString text;
            text.Format(
                "Значение \"%s\" (%s) не должно содержать одновременно открывающих и замыкающих двойных "
                "ковычек",
                def ? def->NameParam : "", "ClientName");
            return Msg(text, 1032);
        }
        if (Code(q, "ResidentCode") == -1) return Std("ResidentCode", 1272);
        return false;
    }

    // A block's address: its country, a settlement or the free text, and
    // each name with its type.
    bool Address(const char* country, const char* typeLocal, const char* locality, const char* address,
                 const char* typeStreet, const char* street, const CString& missing, int ids[4],
                 int button = 1551) {
        // Country 112 needs a settlement and any other country needs the free text. The first test
        // refuses only when both the settlement's type and its name are missing. With country 112,
        // type 3 and no name it passes, and the pair test below then refuses at the name's
        // control, ids[1].
        const long c = Whole(q, country);
        if (c < 1 || (c == 112 && Whole(q, typeLocal) < 1 && Empty(locality)) || (c != 112 && Empty(address)))
            return Msg(missing, button);
        // From here a type and its name must come together, for the settlement and for the street.
        // ids holds the controls in the order of the tests: type of locality, locality, type of
        // street, street.
        if (!Empty(locality) && Whole(q, typeLocal) < 1) return Std(typeLocal, ids[0]);
        if (Empty(locality) && Whole(q, typeLocal) > 0) return Std(locality, ids[1]);
        if (!Empty(street) && Whole(q, typeStreet) < 1) return Std(typeStreet, ids[2]);
        if (Empty(street) && Whole(q, typeStreet) > 0) return Std(street, ids[3]);
        return false;
    }

    bool Addresses() {
        int legal[4] = {1438, 1278, 1439, 1279};
        if (Address("CountryLegal", "TypeLocalLegal", "LocalityLegal", "AddressLegal", "TypeStreetLegal",
                    "StreetLegal", "Должен быть указан юридический адрес", legal))
            return true;
        const sInputParam* typeFlat = FindLast(q, "TypeFlatLegal");
        // Absent gives -1 and empty gives 0; both mean no type, so the two tests below cover all
        // cases: a type without a number and a number without a type.
        const long flatType = typeFlat ? (typeFlat->Value.IsEmpty() ? 0 : std::atol(typeFlat->Value)) : -1;
        if (flatType > 0 && Empty("FlatLegal")) return Std("FlatLegal", 1282);
        if (flatType <= 0 && !Empty("FlatLegal")) return Std("TypeFlatLegal", 1486);
        if (Empty("LegalTel1") && Empty("LegalTel2") && Empty("LegalTel3"))
            return Msg("Должен быть указан хотя бы один контактный номер телефона.", 1037);
        if (Mail("LegalEmail", 1041)) return true;
        int factual[4] = {1440, 1286, 1441, 1287};
        if (Address("CountryFactual", "TypeLocalFactual", "LocalityFactual", "AddressFactual",
                    "TypeStreetFact", "StreetFactual",
                    "Должен быть указан фактический юридический адрес либо выбран признак \"Совпадает с "
                    "юридическим\"",
                    factual))
            return true;
        // The factual flat is tested only when the query has that parameter at all; an older or
        // shorter set of parameters passes without it.
        if (FindLast(q, "FlatFactual")) {
            const long t = Whole(q, "TypeFlatFactual");
            if (t > 0 && Empty("FlatFactual")) return Std("FlatFactual", 1290);
            if (t < 1 && !Empty("FlatFactual")) return Std("TypeFlatFactual", 1488);
        }
        // With the "same as legal" flag set, the telephones and the mail of the factual address
        // are not asked for. The address itself was tested above whatever the flag says, so the
        // flag does not excuse an empty one.
        if (Number(q, "FactualIsLegal") == 0) {
            if (Empty("FactualTel1") && Empty("FactualTel2") && Empty("FactualTel3"))
                return Msg("Должен быть указан хотя бы один контактный номер телефона.", 1044);
            if (Mail("FactualEmail", 1043)) return true;
        }
        return false;
    }

    bool Registration() {
        // Answer 0 is the resident. The registering body, the tax number and the registration
        // number are asked of residents alone; the two dates and the founders are asked of
        // everyone.
        const bool resident = Code(q, "ResidentCode") == 0;
        if (resident && Code(q, "RegOrgan") == -1) return Std("RegOrgan", 1475);
        // The empty test comes first, so CheckUNN, which is given the database connection, is
        // called only when there is a number to check.
        if (resident && (Empty("UNP") || !CheckUNN(Value(q, "UNP"), MainConnection))) return Std("UNP", 1034);
        Date now;
        // Both dates must be given and may not lie in the future; they are not compared with each
        // other.
        const Date reg = DateOf(q, "DateReg"), begin = DateOf(q, "DateBeginActivity");
        if (reg.ToLong() == 0) return Std("DateReg", 1050);
        if (reg > now) return Msg("Дата регистрации не должна быть больше текущей даты", 1050);
        if (begin.ToLong() == 0) return Std("DateBeginActivity", 1051);
        if (begin > now) return Msg("Дата начала хоз.деятельности не должна быть больше текущей даты", 1051);
        if (resident && Empty("RegNum")) return Std("RegNum", 1049);
        // Read returns true when it refused. The rows stay in m_funds for Founders, which runs
        // later from Persons.
        if (Read(quest::FundSpec(), "_TableFund", m_funds, 1054)) return true;
        if (m_funds.empty()) return Msg("Введите информацию о распределении уставного фонда", 1054);
        CString message;
        // The second check runs only if the first one passed, so message holds the text of the
        // check that failed.
        if (!quest::CheckFundMainJob(m_funds, Param("_TableFund"), message) ||
            !quest::CheckFundSharesTotal(m_funds, message))
            return Msg(message, 1054);
        return false;
    }

    quest::TableParam Param(const char* name) {
        const sQueryTypeParam* def = g_type.FindParamByName(name);
        return {name, def ? CString(def->NameParam) : CString()};
    }

    // A founder who is the head or the chief accountant takes that person's
    // data as the key persons page holds them; the table is written back.
    bool Founders() {
        for (auto& f : m_funds) {
            // Only rows with TypeFund 1 and TypeFiz 1 (the head) or 2 (the chief accountant) are
            // overwritten; the other founders keep what was typed for them.
            if (f->TypeFund != 1 || (f->TypeFiz != 1 && f->TypeFiz != 2)) continue;
            const bool head = f->TypeFiz == 1;
            // Copying from an accountant who was not entered would blank the founder's row, so the
            // user is sent to the key persons tab, which m_page names at this point.
            if (!head && Number(q, "HaveB") == 0)
                return Msg("На вкладке \"Ключевые лица предприятия\" отсутствует информация о главном "
                           "бухгалтере,\r\nкоторый указан, как собственник. Заполните, пожалуйста, все "
                           "недостающие сведения\r\nо главном бухгалтере на вкладке \"Ключевые лица "
                           "предприятия\".",
                           1505);
            // The letter ends the names of that person's parameters, so the lines below read the
            // same fields for either one, for example SecondNameD or SecondNameB.
            const char* w = head ? "D" : "B";
            // Entry 0 is used for the head and entry 2 for the accountant; this depends on the
            // order of kPersonAddresses, so reordering that table would give a founder the wrong
            // address.
            const sAddress a = AddressOf(q, kPersonAddresses[head ? 0 : 2]);
            quest::PutText(f->FirstFund, Value(q, N("SecondName", w)));
            quest::PutText(f->SecondFund, Value(q, N("FirstName", w)));
            quest::PutText(f->PatronymicFund, Value(q, N("Patronymic", w)));
            f->CountryFund = a.Country;
            quest::PutText(f->IndexFund, a.Index);
            quest::PutText(f->AreaFund, a.Area);
            quest::PutText(f->RegionFund, a.Region);
            f->TypeLocalityFund = a.TypeLocality;
            quest::PutText(f->LocalityFund, a.Locality);
            f->TypeStreetFund = a.TypeStreet;
            quest::PutText(f->StreetFund, a.Street);
            quest::PutText(f->HouseFund, a.House);
            quest::PutText(f->HousingFund, a.Housing);
            f->TypeFlatFund = a.TypeFlat;
            quest::PutText(f->FlatFund, a.Flat);
            quest::PutText(f->AddressFund, a.Address);
            f->TypeDocFund = static_cast<int>(Number(q, N("TypeDoc", w), -1));
            quest::PutText(f->SeriesFund, Value(q, N("Series", w)));
            quest::PutText(f->IssuedFund, Value(q, N("Issued", w)));
            quest::PutText(f->PersonalFund, Value(q, N("PersonalNumber", w)));
            f->DateGiveFund = DateOf(q, N("DateGive", w));
            // The founder's flag is 0 for country 112 and 1 for another or a missing country, the
            // same sense as ResidentCode, where 0 is the resident.
            f->ResidentFund = Code(q, N("Country", w)) != 112 ? 1 : 0;
            // The place of work is not taken from the key persons tab: code and text are blanked,
            // so whatever the row held before is dropped.
            f->WorkPlaceFund = 0;
            f->WorkPlaceOtherFund[0] = 0;
        }
        // The head's data that hold the cell separator cannot go into the
        // table: told on the founders' table, never left out in silence.
        CString text;
        if (!quest::WriteTable(quest::FundSpec(), m_funds, text)) {
            // Built by hand and not with Msg, because m_page is already 2 here and the user has to
            // be taken to the founders' table on the general tab.
            r = {quest::SeparatorMessage(), 1054, kPage};
            return true;
        }
        // Reached only when all rows could be written, so a refused table leaves the query's text
        // as it was.
        Put(q, "_TableFund", text);
        return false;
    }

    template <class Row>
    bool Read(const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows, int ctrl) {
        // Turns the answer of ReadTable round: that one is true on success, this one is true on
        // refusal, with the reader's own error shown at ctrl. An empty table is not judged here;
        // callers that need rows test for that themselves.
        CString error;
        const sQueryTypeParam* def = g_type.FindParamByName(name);
        const quest::TableParam param{name, def ? CString(def->NameParam) : CString()};
        return !quest::ReadTable(spec, rows, Value(q, name), param, error) && Msg(error, ctrl);
    }

    bool Tables() {
        // Only 0 and 1 are accepted. The table is read for either answer, so a malformed text is
        // refused even when the answer is 0, but rows are demanded only for 1.
        const long other = Code(q, "IsOtherOrganiz");
        if (other != 0 && other != 1) return Std("IsOtherOrganiz", 1430);
        quest::Rows<sOtherOrganizRow> organizations;
        if (Read(quest::OtherOrganizSpec(), "_TableOtherOrganiz", organizations, 1055)) return true;
        if (other == 1 && organizations.empty())
            return Msg("Введите организации, в деятельности которых вы участвуете.", 1055);
        quest::Rows<quest::sBankDetailsRow> banks;
        if (Read(quest::BankDetailsSpec(), "_TableBankDetails", banks, 1060)) return true;
        if (banks.empty()) return Msg("Должны быть указаны банковские реквизиты", 1060);
        return false;
    }

    bool Answers() {
        if (Code(q, "StatusPredpr") == -1) return Std("StatusPredpr", 1586);
        const long insider = Code(q, "InsiderCode");
        if (insider == -1) return Std("InsiderCode", 1273);
        // For this question and for RelatedCompany the answer 0 is the one that needs a
        // description. WritePrintValues keeps to the same sense and blanks the description when
        // the answer is 1.
        if (insider == 0 && Empty("InsiderDesc")) return Std("InsiderDesc", 1067);
        if (Number(q, "ClOtherDKVCheck") != 0 && Empty("OtherClientDKV")) return Std("OtherClientDKV", 1072);
        const long related = Code(q, "RelatedCompany");
        if (related == -1) return Std("RelatedCompany", 1073);
        if (related == 0 && Empty("RelatedDesc")) return Std("RelatedDesc", 1075);
        return false;
    }

    // The rules of one key person, "D" the head or "B" the chief accountant.
    struct PersonRule {
        // The letter that N appends to a parameter's base name to reach this person's value.
        const char* w;
        // Ends the address messages, so it is kept in the genitive case.
        const char* whose;
        // These and the numbers below are control ids, given by position in the two tables of
        // Persons; adding or moving a field means changing both tables in step.
        int second, first, country, birthday, place, placeText, docType, series, personal, issued, given;
        int reg[5], home[5]; // button, type of locality, locality, type of street, street
        // Given in full because the two names are not built alike: TypeLocalityD for the head but
        // TypeLocalB for the accountant.
        const char* regTypeLocality;
        int tel, email, education, year;
    };

    // Builds a parameter's name from base, letter and suffix: CountryAdr, D and 2 give
    // CountryAdrD2, the country of the head's second address.
    CString N(const char* base, const char* w, const char* suffix = "") { return CString(base) + w + suffix; }

    bool Person(const PersonRule& p) {
        // Std for a person's field: the letter is added to the base name before the caption is
        // looked up.
        auto standard = [&](const char* base, int ctrl) {
            const CString name = N(base, p.w);
            r = Standard(name, ctrl, m_page);
            return true;
        };
        const char* w = p.w;
        if (Empty(N("SecondName", w))) return standard("SecondName", p.second);
        if (Empty(N("FirstName", w))) return standard("FirstName", p.first);
        if (Code(q, N("Country", w)) == -1) return standard("Country", p.country);
        Date now;
        const Date birthday = DateOf(q, N("Birthday", w)), given = DateOf(q, N("DateGive", w));
        if (birthday.ToLong() == 0) return standard("Birthday", p.birthday);
        if (birthday > now) return Msg("Дата рождения не может быть больше текущей", p.birthday);
        if (Code(q, N("PlaceBirthday", w)) == -1) return standard("PlaceBirthday", p.place);
        if (Empty(N("Place", w))) return standard("Place", p.placeText);
        // Only the document types 1 to 3 are accepted. An absent type reads as -1 and an empty one
        // as 0, so both are refused by the same test.
        const long doc = Number(q, N("TypeDoc", w), -1);
        if (doc < 1 || doc > 3) return standard("TypeDoc", p.docType);
        if (Empty(N("Series", w))) return standard("Series", p.series);
        // The personal number is demanded only when the person's country is 112; for others it may
        // stay empty.
        if (Empty(N("PersonalNumber", w)) && Code(q, N("Country", w)) == 112)
            return standard("PersonalNumber", p.personal);
        if (Empty(N("Issued", w))) return standard("Issued", p.issued);
        if (given.ToLong() == 0) return standard("DateGive", p.given);
        if (given > now) return Msg("Дата выдачи документа не может быть больше текущей", p.given);
        // The document must be given strictly after the birth: the same day is refused too.
        if (!(given.ToLong() > birthday.ToLong()))
            return Msg("Дата выдачи документа не может меньше либо равна дате рождения", p.given);
        // Address takes the four field controls as an array and the button apart, so entry 0 of
        // the rule goes in as the last argument and entries 1 to 4 are copied.
        int reg[4] = {p.reg[1], p.reg[2], p.reg[3], p.reg[4]};
        if (Address(N("CountryAdr", w), p.regTypeLocality, N("Locality", w), N("Address", w),
                    N("TypeStreet", w), N("Street", w),
                    CString("Должен быть указан адрес по месту регистрации (прописки) ") + p.whose, reg,
                    p.reg[0]))
            return true;
        // The home address uses the same names with the suffix 2 and is checked as strictly as the
        // registration one.
        int home[4] = {p.home[1], p.home[2], p.home[3], p.home[4]};
        if (Address(N("CountryAdr", w, "2"), N("TypeLocal", w, "2"), N("Locality", w, "2"),
                    N("Address", w, "2"), N("TypeStreet", w, "2"), N("Street", w, "2"),
                    CString("Должен быть указан адрес по месту жительства ") + p.whose, home, p.home[0]))
            return true;
        if (Empty(N("TelHouse", w)) && Empty(N("TelMob", w)) && Empty(N("TelWork", w)) &&
            Empty(N("TelOther", w)))
            return Msg("Должен быть заполнен хотя бы один контактный телефон.", p.tel);
        if (Mail(N("Email", w), p.email)) return true;
        // Levels 0 to 2 need the year of graduation and higher ones must not have it. Level 1
        // without a year is refused at the year, level 3 with a year is refused at the education,
        // since either the level or the year is then wrong.
        const long education = Code(q, N("Education", w));
        if (education < 0) return standard("Education", p.education);
        if (education <= 2 && Empty(N("YearRelease", w))) return standard("YearRelease", p.year);
        if (education > 2 && !Empty(N("YearRelease", w))) return standard("Education", p.education);
        return false;
    }

    bool Persons() {
        // Set before the first rule, so that refusals from here on open the key persons tab.
        m_page = 2;
        static const PersonRule head{"D",
                                     "руководителя организации",
                                     1122,
                                     1121,
                                     1124,
                                     1083,
                                     1093,
                                     1274,
                                     1465,
                                     1078,
                                     1080,
                                     1082,
                                     1081,
                                     {1560, 1445, 1097, 1444, 1098},
                                     {1562, 1447, 1105, 1446, 1106},
                                     "TypeLocalityD",
                                     1126,
                                     1125,
                                     1084,
                                     1086};
        static const PersonRule accountant{"B",
                                           "главного бухгалтера",
                                           1128,
                                           1129,
                                           1131,
                                           1085,
                                           1115,
                                           1275,
                                           1466,
                                           1091,
                                           1117,
                                           1119,
                                           1118,
                                           {1564, 1449, 1135, 1448, 1136},
                                           {1566, 1451, 1144, 1450, 1145},
                                           "TypeLocalB",
                                           1149,
                                           1153,
                                           1154,
                                           1155};
        if (Person(head)) return true;
        quest::Rows<sOrganizationRow> organizations;
        if (Read(quest::OrganizationSpec(0), "_TableOrganizD", organizations, 1090)) return true;
        // Rows are demanded only when the flag is 1, but the table is read and must be well formed
        // in either case.
        if (Number(q, "HaveOrganizD") == 1 && organizations.empty())
            return Msg("Введите информацию об участии в других предприятиях (директор)", 1090);
        if (Empty("PositionD")) return Std("PositionD", 1089);
        if (DateOf(q, "DateAppointmentD").ToLong() == 0) return Std("DateAppointmentD", 1120);
        // The accountant's rules run only when the company has one; without one Founders refuses a
        // founder entered as the accountant.
        if (Number(q, "HaveB") == 1 && Person(accountant)) return true;
        if (Empty("DesisionToForm")) return Std("DesisionToForm", 1157);
        if (Empty("OrderToJoinPost")) return Std("OrderToJoinPost", 1158);
        // Comes last so that a founder's row is filled from data that has already passed the rules
        // above, and so that a refusal on this tab leaves the founders' table as it was.
        return Founders();
    }

    bool Contact(int n) {
        struct Ids {
            int sur, name, position, tel, mobile, email, quest;
        };
        static const Ids ids[2] = {{1480, 1481, 1123, 1124, 1126, 1128, 1130},
                                   {1483, 1484, 1135, 1136, 1138, 1141, 1142}};
        // n is 1 or 2, the contact's number in the parameter names, so it is lowered by one for
        // the table.
        const Ids& c = ids[n - 1];
        CString sur, name, sec, fio, position, tel1, tel2, mob1, mob2, fax, mail;
        sur.Format("FIO%dSur", n), name.Format("FIO%dName", n), sec.Format("FIO%dSec", n),
            fio.Format("FIO%d", n);
        position.Format("Position%d", n), tel1.Format("Tel1Face%d", n), tel2.Format("Tel2Face%d", n);
        mob1.Format("MobTel1Face%d", n), mob2.Format("MobTel2Face%d", n), mail.Format("Email%d", n);
        if (Empty(sur)) return Std(sur, c.sur);
        if (Empty(name)) return Std(name, c.name);
        // The full name is stored in FIO1 or FIO2 at once, even if a later rule of this contact
        // refuses. The patronymic may be empty and then leaves no trailing space.
        CString full = Value(q, sur) + " " + Value(q, name);
        if (!Empty(sec)) full += " " + Value(q, sec);
        if (sInputParam* p = FindLast(q, fio)) p->Value = full;
        if (Empty(position)) return Std(position, c.position);
        if (Empty(tel1) && Empty(tel2) && Empty(mob1) && Empty(mob2))
            return Msg("Должен быть заполнен хотя бы один контактный телефон.", c.tel);
        const CString* failed = nullptr;
        // The second mobile number is looked at first and the first one last, so when both are bad
        // the message names the first.
        for (const CString* m : {&mob2, &mob1}) {
            const CString number = Value(q, *m);
            // The operator's code must follow a space somewhere in the text: "8 29 5550000" passes
            // and "8295550000" does not. An empty number is accepted here; whether a mobile is
            // needed at all is decided in Contacts.
            if (!number.IsEmpty() && number.Find(" 29") < 0 && number.Find(" 33") < 0 &&
                number.Find(" 44") < 0 && number.Find(" 25") < 0)
                failed = m;
        }
        if (failed) {
            const sQueryTypeParam* def = g_type.FindParamByName(*failed);
            CString text;
            text.Format("Параметр %s (%s) должен быть с кодом оператора 25, 29, 33 или 44.",
                        failed->GetString(), def ? def->NameParam : "");
            return Msg(text, c.mobile);
        }
        if (Mail(mail, c.email)) return true;
        CString q1, q2, q3;
        q1.Format("Quest1Face%d", n), q2.Format("Quest2Face%d", n), q3.Format("Quest3Face%d", n);
        // At least one of the three marks must be set; an absent mark counts as not set.
        if (Number(q, q1) == 0 && Number(q, q2) == 0 && Number(q, q3) == 0) {
            CString text;
            text.Format("Должен быть определен круг решаемых вопросов для %d-го контактного лица", n);
            return Msg(text, c.quest);
        }
        return false;
    }

    bool Contacts() {
        m_page = 3;
        const long t1 = Code(q, "Type1"), t2 = Code(q, "Type2");
        // Types 0, 1 and 2 name a person (the head, the accountant, or one typed by hand, as
        // WritePrintValues uses them). Type 3, other codes and a missing type mean that no contact
        // is chosen.
        const bool chosen1 = t1 >= 0 && t1 <= 2, chosen2 = t2 >= 0 && t2 <= 2;
        if (!chosen1 && !chosen2) return Msg("Укажите хотя бы одно контактное лицо", 1121);
        if (chosen1 && Contact(1)) return true;
        if (chosen2 && Contact(2)) return true;
        // Read for both contacts, chosen or not, so a mark left on an unused contact still counts
        // here and still needs its mobile number below.
        const bool third1 = std::atoi(Value(q, "Quest3Face1")) != 0,
                   third2 = std::atoi(Value(q, "Quest3Face2")) != 0;
        if (!third1 && !third2)
            return Msg(
                "Круг решаемых вопросов \"текущая работа по сопровождению кредитной сделки\" должен быть "
                "отмечен хотя бы у одного контактного лица.",
                chosen1 ? 1132 : 1144);
        const CString mobileNeeded =
            "Для контактного лица, у которого в блоке \"Круг решаемых вопросов\" указано "
            "значение \"текущая работа по сопровождению кредитной сделки\", должен быть "
            "обязательно заполнен номер мобильного телефона.";
        // Either mobile number of the marked contact will do. The contact's own rules accept a
        // landline alone, so this is an extra demand on whoever handles the loan.
        if (third1 && Empty("MobTel1Face1") && Empty("MobTel2Face1")) return Msg(mobileNeeded, 1126);
        if (third2 && Empty("MobTel1Face2") && Empty("MobTel2Face2")) return Msg(mobileNeeded, 1138);
        return false;
    }

    bool Activity() {
        m_page = 4;
        if (Empty("EmpQuantityCurYear"))
            return Msg("Необходимо указать среднесписочное количество сотрудников за текущий год", 1136);
        quest::Rows<sMainKindActivitiesRow> kinds;
        if (Read(quest::MainKindActivitiesSpec(), "_TableMKA", kinds, 1137)) return true;
        if (kinds.empty()) return Msg("Должны быть заданы основные виды деятельности", 1137);
        CString error;
        if (!quest::CheckMKAWeights(kinds, error)) return Msg(error, 1137);
        // The three parts of the balance value share control 1592, being cells of one row; the
        // guarded readers make an unreadable date or amount fall under the same refusal as an
        // empty one.
        if (GuardedDate(q, "BalSumActvD", "CheckQueryInternal::BalSumActvD").ToLong() == 0)
            return Std("BalSumActvD", 1592);
        if (GuardedMoney(q, "BalSumActvS", "CheckQueryInternal::BalSumActvS") <= 0.0)
            return Std("BalSumActvS", 1592);
        if (Number(q, "BalSumActvV") <= 0) return Std("BalSumActvV", 1592);
        // A year counts only with both its number and an amount above zero. One complete year is
        // enough: the refusal below needs both to fail.
        auto revenue = [&](const char* year, const char* amount, const char* place) {
            return Whole(q, year) > 0 && GuardedMoney(q, amount, place) > 0.0;
        };
        if (!revenue("InPrY1", "InPrS1", "InPrS1::CheckQueryInternal") &&
            !revenue("InPrY2", "InPrS2", "InPrS2::CheckQueryInternal"))
            return Msg("Необходимо ввести информацию о выручке хотя бы за 1 год", 1588);
        // The month is asked for only when a non-zero absorption value was entered; text that is
        // not a number reads as 0 and asks for nothing.
        if (std::atof(Value(q, "Absorption2")) != 0 && std::atol(Value(q, "AbsorptionMonth")) == 0)
            return Std("AbsorptionMonth", 1200);
        TakingRows takings;
        {
            const sQueryTypeParam* def = g_type.FindParamByName("_TableTaking");
            const quest::TableParam param{"_TableTaking", def ? CString(def->NameParam) : CString()};
            if (!ReadTakingText(takings, Value(q, "_TableTaking"), param, error)) return Msg(error, 1051);
        }
        const long haveTaking = Code(q, "HaveTaking");
        if (haveTaking < 0) return Std("HaveTaking", 1178);
        // Answer 0 is the one that says there are receipts, so it needs at least one row; with
        // another answer the table may be empty.
        if (haveTaking == 0 && takings.empty())
            return Msg("Требуется указать сведения о поступлении на счет", 1051);
        // A month's heading is needed only where some row has an amount for it. An amount in
        // Loan[2] makes MonthTaking3 obligatory, and the heading must be exactly 7 characters
        // long; columns without amounts may stay unnamed.
        for (const auto& t : takings)
            for (int m = 0; m < 6; ++m) {
                CString month;
                month.Format("MonthTaking%d", m + 1);
                if (t->Loan[m] != 0 && Value(q, month).GetLength() != 7)
                    return Msg("Месяцы поступления на счета в другие банки заданы некорректно.", 1051);
            }
        // Three questions with one rule: an answer is obligatory, and answer 0 also needs its
        // detail. A further question of this kind needs only a line in the table.
        const struct {
            const char *answer, *detail;
            int answerCtrl, detailCtrl;
        } questions[] = {{"Court", "CourtDet", 1249, 1512},
                         {"Lawsuit", "LawsuitDet", 1250, 1513},
                         {"Loans", "LoansDet", 1251, 1514}};
        for (const auto& x : questions) {
            const long a = Code(q, x.answer);
            if (a < 0) return Std(x.answer, x.answerCtrl);
            if (a == 0 && Empty(x.detail)) return Std(x.detail, x.detailCtrl);
        }
        return false;
    }

    bool Attached() {
        m_page = 5;
        // The same date is printed as the day of filling in: WritePrintValues copies it to
        // DateFill.
        if (DateOf(q, "003").ToLong() == 0) return Std("003", 1115);
        return false;
    }

    // The forecast of the financial indicators, when it has its rows: costs
    // within their totals, and a period for the last row's amounts. Amounts
    // are compared in kopecks, as they were typed.
    bool Financial() {
        m_page = 6;
        constexpr int kCtrl = 1264;
        quest::Rows<quest::sFinActivitiesRow> rows, other;
        if (Read(quest::FinActivitiesSpec(0), "_TableFinAct", rows, kCtrl)) return true;
        // The rules below use row indexes up to 21, so a shorter table is let through unchecked
        // and no row outside it is touched.
        if (rows.size() < 22) return false;
        auto at = [](const quest::sFinActivitiesRow& r, int c) {
            // Rounding, not cutting: 0.29 * 100 is 28.999999999999996 in a double, which llround
            // makes 29 and a plain cast would make 28. In whole kopecks, equal sums compare as
            // equal.
            return static_cast<long long>(std::llround(std::atof(r.Value[c]) * 100));
        };
        for (int c = 0; c < 6; ++c) {
            long long costs = 0;
            // In each of the six columns rows 2 to 5 are added up and held against the total in
            // row 1. For 10, 20, 30 and 40 a total of 100 passes and 99.99 is refused.
            for (int i = 2; i <= 5; ++i)
                costs += at(*rows[i], c);
            if (costs > at(*rows[1], c))
                return Msg(
                    "Сумма затрат на производство продукции, работ, услуг не может быть меньше общей суммы",
                    kCtrl);
        }
        if (Read(quest::FinActivitiesSpec(2), "_TableFinAct2", other, kCtrl)) return true;
        for (int c = 0; c < 6; ++c) {
            // The other costs are split between two tables: row 6 of the main one and all rows of
            // the second are added up and held against row 5.
            long long costs = at(*rows[6], c);
            for (const auto& r : other)
                costs += at(*r, c);
            if (costs > at(*rows[5], c))
                return Msg("Сумма прочих затрат не может быть меньше общей суммы", kCtrl);
        }
        for (int c = 0; c < 6; ++c) {
            CString label;
            label.Format("YearFinAct%d", c + 1);
            // A column's period may stay empty as long as the last row holds zero there; text that
            // is no number counts as zero.
            if (Empty(label) && at(*rows[21], c) != 0)
                return Msg(
                    "Укажите периоды в таблице \"Прогнозные значения показателей финансовой деятельности "
                    "предприятия на срок запрашиваемого финансирования\"",
                    kCtrl);
        }
        return false;
    }
};

// The rules that run when asked to check; true when one refused.
bool Refused(CLIENT_SQUERY::sQuery& q, CWnd* window, Refusal& r, int& kind) {
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    long reestrId = Whole(q, "ReestrID"), numDoc = Whole(q, "NumDoc");
    // Either number missing means the application is not bound, and the user is asked whether to
    // choose a register document now.
    if (reestrId < 1 || numDoc < 1) {
        if (::MessageBox(owner, kNotBoundQuestion, "Сообщение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            // The user has just answered the question himself, so the text is left empty and no
            // second message follows.
            r = {CString(), -1, -1};
            return true;
        }
        CString error;
        // The picker fills in both numbers through the pointers. If it did not succeed and gave no
        // reason, the question's text is shown again as the explanation.
        if (quest::CallSelectReestrDoc(kQueryType, &reestrId, &numDoc, &error, window, nullptr) != 1) {
            r = {error.IsEmpty() ? CString(kNotBoundQuestion) : error, -1, -1};
            return true;
        }
        SetWhere(q, "ReestrID", reestrId);
        SetWhere(q, "NumDoc", numDoc);
        // The kind handed in was found for the old link, so it is looked up again for the chosen
        // document. It is passed by reference, and the caller goes on to use the new value for the
        // print values.
        kind = LoadApplicantKind(reestrId, numDoc);
    } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
               rc != 1) {
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, *MainConnection);
        r = {CString(text), -1, -1, false};
        return true;
    }
    // The pages' rules need the register document: without it nothing is accepted.
    if (kind != 1) {
        r = {UnknownApplicantText(reestrId, numDoc), -1, -1, false};
        return true;
    }
    // The answer of the load is not needed here: if ValidTill did not arrive, the date stays 0,
    // which CampaignExpired counts as long past, and the application is refused.
    Campaign c;
    CTextExchange terms;
    LoadRegisterDocParams(reestrId, numDoc, nullptr, &terms, nullptr, MainConnection);
    ReadCampaign(terms, c);
    if (CampaignExpired(c.validTill)) {
        r = {CString("Срок предложения по данной кампании истек ") + ValidTillText(c.validTill) + ".", -1, -1,
             false};
        return true;
    }
    Money amount(0.0);
    // Text that cannot be converted becomes zero and is refused just below as a parameter not set,
    // so no exception leaves the check.
    try {
        amount = Money(Value(q, "AmountRequested").GetString());
    } catch (...) {
        amount = Money(0.0);
    }
    if (amount <= 0.0) {
        r = Standard("AmountRequested", 1006, 0);
        return true;
    }
    if (CString fault = AmountLimitsFault(amount, c.minAmount, c.maxAmount, c.divisor); !fault.IsEmpty()) {
        r = {fault, 1006, 0};
        return true;
    }
    if (Code(q, "CurrencyRequested") == -1) {
        r = Standard("CurrencyRequested", 1007, 0);
        return true;
    }
    const double term = std::atof(Value(q, "TermFinancing"));
    // Text without a number reads as 0 and is refused; 99 itself is still accepted.
    if (term == 0 || term > 99) {
        r = Standard("TermFinancing", 1008, 0);
        return true;
    }
    const CString web = Value(q, "HttpAddress");
    CString message;
    // The web address may be left out; only one that was typed is checked.
    if (!web.IsEmpty() && !CheckWebAddress(web, &message)) {
        r = {message, 1029, 0};
        return true;
    }
    // The rules of the other tabs come last, after the link, the campaign and the first tab have
    // passed, and their answer is the answer of the whole check.
    return CompanyRules(q, r).Run();
}

// The analytic code's record: its name, or its short text.
CString AnalyticText(long type, long code, bool shortText) {
    sChoiceAnalytic a;
    a.AnalyticType = type;
    a.AnalyticCode = code;
    bool found = false;
    // Whether a record exists is told through found; a code that is missing from the dictionary
    // prints as an empty text.
    a.Select(0, MainConnection, &found);
    if (!found) return CString();
    return shortText ? CString(a.Measure) : CString(a.AnalyticName);
}

CString InWords(CLIENT_SQUERY::sQuery& q, const char* name) {
    const Date d = DateOf(q, name);
    // Without this test an empty date would be printed as day 0 written out in words.
    if (d.ToLong() == 0) return CString();
    char text[64] = {};
    d.ToStr(text, sizeof text, static_cast<sDateFormat>(25));
    return text;
}

CString Joined(CLIENT_SQUERY::sQuery& q, std::initializer_list<const char*> names) {
    CString text;
    for (const char* n : names) {
        const CString v = Value(q, n);
        // Empty values are skipped together with their comma: "a", "" and "c" give "a, c".
        if (v.IsEmpty()) continue;
        if (!text.IsEmpty()) text += ", ";
        text += v;
    }
    return text;
}

// The line of an address stored in the query's parameters.
CString AddressLine(CLIENT_SQUERY::sQuery& q, const AddressParams& n) {
    return AddressOf(q, n).Address;
}

// The texts the print form takes: dictionary names, dates in words, joined
// telephones and the check-box marks.
void WritePrintValues(CLIENT_SQUERY::sQuery& q, int kind) {
    // Put passes over parameters that the query does not have, so most fields here need no test of
    // their own.
    Put(q, "Version", "3");
    Put(q, "DateFill", Value(q, "003"));
    // TermFin 0 counts the term in years and other values in months. An absent one reads as 0 and
    // so prints years.
    Put(q, "TermFinPr", Number(q, "TermFin") == 0 ? "лет" : "месяцев");
    if (FindLast(q, "ISORequested")) {
        const long currency = Code(q, "CurrencyRequested");
        Put(q, "ISORequested", AnalyticText(4, currency, true));
        Put(q, "CurrRequestedPr", AnalyticText(4, currency, false));
    }
    // Everything below describes the applicant and is left alone when the register document could
    // not be selected. After the checks the kind is 1 at this point; without them it may be 0.
    if (kind != 1) return;
    const CString name = Value(q, "ClientName");
    CString client = Value(q, "LegalClientName");
    // A name that already starts with a quote sign is appended as it is, any other is put in
    // quotes: the form "OOO" with Alpha gives OOO "Alpha". This avoids doubled quotes.
    if (!name.IsEmpty() && name[0] != '\'' && name[0] != '"')
        client += " \"" + name + "\"";
    else
        client += " " + name;
    Put(q, "ClientNamePr", client);
    Put(q, "Resident", Code(q, "ResidentCode") != 0 ? "нерезидент" : "резидент");
    Put(q, "LegalTelPrint", Joined(q, {"LegalTel1", "LegalTel2", "LegalTel3"}));
    // For country 112 the printed line is made anew from the parts, so it follows later changes to
    // them. An address in another country keeps the text that was typed.
    if (Code(q, "CountryLegal") == 112) Put(q, "AddressLegal", AddressLine(q, kLegalAddress));
    if (Code(q, "CountryFactual") == 112) Put(q, "AddressFactual", AddressLine(q, kFactualAddress));
    Put(q, "FactualTelPrint", "Тел.: " + Joined(q, {"FactualTel1", "FactualTel2", "FactualTel3"}));
    Put(q, "FactualFaxPrint", " Факс: " + Value(q, "FactualFax"));
    Put(q, "FactualEmailPrint", " E-mail: " + Value(q, "FactualEmail"));
    // Must follow the lines that fill these four fields; when the factual address is the legal
    // one, nothing is printed twice.
    if (Number(q, "FactualIsLegal") != 0)
        for (const char* n : {"AddressFactual", "FactualTelPrint", "FactualFaxPrint", "FactualEmailPrint"})
            Put(q, n, "");
    Put(q, "RegOrganPr", AnalyticText(451, Code(q, "RegOrgan"), false));
    Put(q, "DateRegPrint", InWords(q, "DateReg"));
    Put(q, "DateBeginPrint", InWords(q, "DateBeginActivity"));
    // Here and in the lines below, text typed under an answer that was later changed is blanked,
    // so the form does not show details that contradict the answer.
    if (Code(q, "IsOtherOrganiz") != 1) Put(q, "_TableOtherOrganiz", "");
    Put(q, "SS0", Code(q, "IsOtherOrganiz") == 0 ? "Не участвует" : "");
    if (Code(q, "InsiderCode") == 1) Put(q, "InsiderDesc", "");
    if (Number(q, "ClOtherDKVCheck") == 0) Put(q, "OtherClientDKV", "");
    if (Code(q, "RelatedCompany") == 1) Put(q, "RelatedDesc", "");
    const CString personal = Value(q, "PersonalNumberD");
    // The wording follows the first character of the personal number: 4 gives the feminine form,
    // and any other or an empty number the masculine one.
    Put(q, "CitizenD", !personal.IsEmpty() && personal[0] == '4' ? "гражданка" : "гражданин");
    Put(q, "CountryDPr", AnalyticText(18, Code(q, "CountryD"), false));
    Put(q, "PlaceBirthDPr", AnalyticText(18, Code(q, "PlaceBirthdayD"), false));
    Put(q, "CountryBPr", AnalyticText(18, Code(q, "CountryB"), false));
    Put(q, "PlaceBirthBPr", AnalyticText(18, Code(q, "PlaceBirthdayB"), false));
    Put(q, "BirthdayPrintD", InWords(q, "BirthdayD"));
    Put(q, "BirthdayPrintB", InWords(q, "BirthdayB"));
    Put(q, "DateAppPrintD", InWords(q, "DateAppointmentD"));
    // Rebuilds the line of each address in the table. The two second addresses are blanked after
    // it when they repeat the registration ones; the other way round they would be filled again.
    for (const AddressParams& a : kPersonAddresses)
        Put(q, a.address, AddressLine(q, a));
    if (Number(q, "SameAddrRegD") != 0) Put(q, "AddressD2", "");
    if (Number(q, "SameAddrRegB") != 0) Put(q, "AddressB2", "");
    Put(q, "HaveOrganizDPr", Number(q, "HaveOrganizD") != 1 ? "Нет" : "");
    Put(q, "HaveBPr", Number(q, "HaveB") != 1 ? "Нет" : "");
    for (int n = 1; n <= 2; ++n) {
        CString p[12];
        const char* formats[12] = {"Type%d",     "FIO%d",         "Position%d",    "Tel1Face%d",
                                   "Tel2Face%d", "MobTel1Face%d", "MobTel2Face%d", "Fax%d",
                                   "Email%d",    "Quest1Face%d",  "Quest2Face%d",  "Quest3Face%d"};
        for (int i = 0; i < 12; ++i)
            p[i].Format(formats[i], n);
        const long type = Code(q, p[0]);
        // Types 0 and 1 are the head and the accountant, whose data are copied from the key
        // persons tab, so the contact's fields follow that tab at each run.
        if (type == 0 || type == 1) {
            const char* w = type == 0 ? "D" : "B";
            auto v = [&](const char* base) { return Value(q, CString(base) + w); };
            Put(q, p[1], v("SecondName") + " " + v("FirstName") + " " + v("Patronymic"));
            Put(q, p[2], type == 0 ? Value(q, "PositionD") : CString("Главный бухгалтер"));
            Put(q, p[3], v("TelHouse"));
            Put(q, p[4], v("TelWork"));
            Put(q, p[5], v("TelMob"));
            Put(q, p[6], v("TelOther"));
        } else if (type == 2) {
            // Composed here as well as in Contact, because that one does not run when the checks
            // are turned off.
            CString sur, nm, sec;
            sur.Format("FIO%dSur", n), nm.Format("FIO%dName", n), sec.Format("FIO%dSec", n);
            CString full = Value(q, sur);
            if (!Value(q, nm).IsEmpty()) full += " " + Value(q, nm);
            if (!Value(q, sec).IsEmpty()) full += " " + Value(q, sec);
            Put(q, p[1], full);
        } else if (type != 3) {
            for (int i = 1; i < 12; ++i)
                Put(q, p[i], "");
        }
        // Has to follow the branches above, since they may have just replaced or blanked the
        // telephone numbers it joins.
        CString contacts = Joined(q, {p[3], p[4], p[5], p[6]});
        // The fax is added on a line of its own, and only when there is at least one telephone
        // before it.
        if (!Value(q, p[7]).IsEmpty() && !contacts.IsEmpty()) contacts += "\r\nФакс: " + Value(q, p[7]);
        Put(q, n == 1 ? "ContactsPrintFace1" : "ContactsPrintFace2", contacts);
    }
    auto mark = [&](const char* name, bool ticked) { Put(q, name, ticked ? "[X]" : "[   ]"); };
    // Uses Code, which gives -1 for a missing answer, so an unanswered question ticks none of its
    // boxes. With Number the box for answer 0 would be ticked.
    auto is = [&](const char* name, long value) { return Code(q, name) == value; };
    auto on = [&](const char* name) { return std::atol(Value(q, name)) != 0; };
    mark("RR0", is("InsiderCode", 0)), mark("RR1", is("InsiderCode", 1));
    mark("D0", on("ClMarvobank")), mark("D1", on("ClMarvoLeasing")), mark("D2", on("ClHestavonLeasing"));
    mark("D3", on("ClOtherDKVCheck"));
    mark("E0", is("RelatedCompany", 0)), mark("E1", is("RelatedCompany", 1));
    mark("SP1", is("StatusPredpr", 0)), mark("SP2", is("StatusPredpr", 1)),
        mark("SP3", is("StatusPredpr", 2));
    mark("QQ0", on("FactualIsLegal")), mark("F0", on("SameAddrRegD")), mark("I0", on("SameAddrRegB"));
    // The box number starts from 0 and the question number from 1: at i = 0 the boxes G0 and J0
    // show education level 0, and L0 and M0 show Quest1Face1 and Quest1Face2.
    for (int i = 0; i < 3; ++i) {
        const std::string g = "G" + std::to_string(i), j = "J" + std::to_string(i);
        mark(g.c_str(), is("EducationD", i)), mark(j.c_str(), is("EducationB", i));
        const std::string l = "L" + std::to_string(i), m = "M" + std::to_string(i);
        const std::string q1 = "Quest" + std::to_string(i + 1) + "Face1",
                          q2 = "Quest" + std::to_string(i + 1) + "Face2";
        mark(l.c_str(), on(q1.c_str())), mark(m.c_str(), on(q2.c_str()));
    }
    mark("Q0", is("HaveAssets", 1)), mark("Q1", is("HaveAssets", 0));
    mark("R0", is("Difficulty", 0)), mark("R1", is("Difficulty", 1));
    mark("S0", is("Court", 0)), mark("S1", is("Court", 1));
    mark("T0", is("Lawsuit", 0)), mark("T1", is("Lawsuit", 1));
    mark("U0", is("Loans", 0)), mark("U1", is("Loans", 1));
    // Both roubles are told apart by code, 933 after and 974 before the denomination; another code
    // or none gives an empty text.
    auto currencyText = [](long code) {
        return CString(code == 933 ? "BYN - после деноминации" : code == 974 ? "BYR - до деноминации" : "");
    };
    Put(q, "BalSumActvP", currencyText(Number(q, "BalSumActvV")));
    for (int n = 1; n <= 2; ++n) {
        CString v, p, a;
        v.Format("InPrV%d", n), p.Format("InPrP%d", n), a.Format("InPrS%d", n);
        if (!FindLast(q, v) || !FindLast(q, p)) continue;
        // A year without an amount loses its currency too. With an amount but no currency the old
        // roubles, 974, are written in, the same default that CheckQueryInternal gives the balance
        // value. The printed text is then made from the code as it now stands.
        const bool none = std::atof(Value(q, a)) == 0;
        if (none)
            Put(q, v, "");
        else if (Value(q, v).IsEmpty())
            Put(q, v, "974");
        Put(q, p, currencyText(Number(q, v)));
    }
    // The forecast's amounts numbered for the print: column by column.
    if (FindLast(q, "_Table5")) {
        // Cleared first, so an earlier print list does not survive if the code below does not
        // finish.
        Put(q, "_Table5", "");
        quest::Rows<quest::sFinActivitiesRow> rows;
        CString error, list;
        quest::ReadTable(quest::FinActivitiesSpec(0), rows, Value(q, "_TableFinAct"),
                         quest::TableParam{"_TableFinAct", ""}, error);
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 6; ++c) {
                CString piece;
                // Numbers run down a column before going on to the next: with 22 rows, row 3 of
                // column 2 becomes 2 * 22 + 3 = PP47. The numbers depend on the row count, so a
                // row added to the table shifts all columns after the first.
                piece.Format("PP%d=%s~", c * n + i, rows[i]->Value[c]);
                list += piece;
            }
        Put(q, "_Table5", list);
    }
    if (Number(q, "InfoAssetsNoData") == 1) Put(q, "InfoAssetsNoDataPr", "\r\nНет данных");
    const sInputParam* unit = FindLast(q, "FinActMonType");
    // An absent unit means 2, thousands, while an empty one means 0 and prints no unit at all.
    const long units = unit ? (unit->Value.IsEmpty() ? 0 : std::atol(unit->Value)) : 2;
    if (units == 1) Put(q, "FinActMonTypePr", "(в млн. рублей)");
    if (units == 2) Put(q, "FinActMonTypePr", "(в тыс. рублей)");
}

} // namespace

// Gives out the shared record itself, not a copy, so a change made through it alters the captions
// in the refusals as well.
sQueryType& QueryTypeRecord() {
    return g_type;
}

void LoadQueryType() {
    quest::LoadQueryType(g_type, kQueryType);
}

sInputParam* FindLast(CLIENT_SQUERY::sQuery& query, const char* name) {
    sInputParam* found = nullptr;
    for (sInputParam& p : query.InputParams)
        if (std::strcmp(p.Name, name) == 0) found = &p;
    return found;
}

CString ExpiredText(const Date& validTill, bool sending) {
    CString text = CString("Срок предложения по данной кампании истек ") + ValidTillText(validTill) + ".\r\n";
    // The first sentence is the same for both uses; the flag picks whether sending or saving is
    // said to be impossible.
    text += sending ? "Отправка документа будет невозможна." : "Сохранение документа будет недоступно.";
    return text;
}

CString UnknownApplicantText(long reestrId, long numDoc) {
    CString text;
    // The sentence names the document before the register, so the arguments go in the reverse
    // order of the parameters.
    text.Format("Документ %ld реестра %ld не найден: заявку нельзя открыть или сохранить.", numDoc, reestrId);
    return text;
}

CString AmountLimitsFault(const Money& amount, const Money& minAmount, const Money& maxAmount,
                          double divisor) {
    auto whole = [](const Money& m) {
        char buffer[64] = {};
        m.ToStrN(buffer);
        return CString(buffer);
    };
    // The text lists all the limits that are set, not just the broken one, and is returned only if
    // something is wrong. With divisor 100, minimum 500 and amount 550 the remainder is 50, so it
    // is refused with both the multiple and the minimum named.
    CString text = "Сумма должна быть ";
    bool wrong = false;
    // Cut to a whole number before use: a divisor below 1 becomes 0, which means no such rule and
    // also keeps the remainder below from dividing by zero.
    const long long cut = static_cast<long long>(std::trunc(divisor));
    if (cut != 0) {
        text += "кратна " + whole(Money(divisor)) + " бел. руб., ";
        // The amount's kopecks are dropped before the remainder is taken, so 500.50 counts as a
        // multiple of 100.
        const long long requested = static_cast<long long>(std::trunc(amount.ToDouble()));
        if (requested % cut != 0) wrong = true;
    }
    const bool hasMin = minAmount.CompareFromStr(0) != 0;
    // Zero means no lower limit. An amount equal to the minimum is accepted, as is one equal to
    // the maximum below.
    if (hasMin) {
        text += "не менее " + whole(minAmount) + " бел. руб. ";
        if (amount.CompareFromStr(minAmount.ToDouble()) < 0) wrong = true;
    }
    if (maxAmount.CompareFromStr(0) != 0) {
        // The joining "и" is needed only when a minimum was named before it.
        text += CString(hasMin ? "и " : "") + "не более " + whole(maxAmount) + " бел. руб.";
        if (amount.CompareFromStr(maxAmount.ToDouble()) > 0) wrong = true;
    }
    return wrong ? text : CString();
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    return orn::checkmsg::Guard("CFaldoricDlg::CheckQueryInternal", -11, [&]() -> int {
        // Comes first because the refusals below take their captions from the loaded record.
        LoadQueryType();
        // A balance value read without its currency is in the old roubles.
        if (sInputParam* p = FindLast(*query, "BalSumActvV"); p && p->Value.IsEmpty()) p->Value = "974";
        // Looked up even when no checks are asked for, since WritePrintValues needs it; Refused
        // may replace it when the user picks another register document.
        int kind = LoadApplicantKind(Whole(*query, "ReestrID"), Whole(*query, "NumDoc"));
        if (doChecks) {
            Refusal r;
            if (Refused(*query, window, r, kind)) {
                // Texts from the database, the picker and the campaign are shown as they are.
                if (!r.text.IsEmpty())
                    ::MessageBox(owner, orn::checkmsg::OnTab(window, r.page, r.text), "Сообщение",
                                 MB_OK | MB_ICONWARNING);
                // The outputs are optional and are written with care: a refusal that names no
                // control leaves the id alone, and a page of -1 leaves the caller's tab as it was.
                if (ctrlId && r.namesCtrl) *ctrlId = r.ctrl;
                if (page && r.page >= 0) *page = r.page;
                // The print values are not derived for a refused query, but what the rules wrote
                // back before the refusal stays in it. Guard is given the same -11.
                return -11;
            }
        }
        // The texts that reading clears before they are derived again.
        for (const char* n : {"TermFinPr", "FactualFaxPrint", "FactualEmailPrint", "HaveOrganizDPr",
                              "HaveBPr", "InfoAssetsNoDataPr", "FinActMonTypePr"})
            Put(*query, n, "");
        // Reached with or without checks, so a query can be prepared for printing even when it was
        // not checked.
        WritePrintValues(*query, kind);
        return 1;
    });
}

} // namespace faldoric
