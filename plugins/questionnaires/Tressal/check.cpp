/*
 * Checks one questionnaire query and then writes into it the values its print form shows.
 * CheckQueryInternal is the way in: it empties old print values, reads the dates and amounts,
 * tests the link to the document register, runs the rules page by page and ends with Finish. The
 * helpers work on one Values over the caller's own query, so what they set stays there even when a
 * later rule refuses. The first rule that fails fills a Refusal and ends the run; rule functions
 * return true for "refused", while Finish returns false for it. A draft (doChecks 0) skips the
 * register test and most rules, yet still goes through Finish.
 */
#include "check.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "activity.h"
#include "fields.h"
#include "tables.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/typelist.h"
#include "resource.h"

namespace tressal {

namespace {

// One record for the whole module. GetParamCaption reads it, so until it is loaded the refusal
// texts come out with empty captions; CheckQueryInternal therefore loads it when Params is empty.
sQueryType g_type;

// Shown when ReestrID or NumDoc is missing, empty or 0. Nothing else in the query has been judged
// at that point.
const char* const kNotBound =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в реестре.";

// A failure: the text shown, the control to focus and its page (-1: not told).
struct Refusal {
    // An empty text suppresses the message box, but the check still ends as refused.
    CString text;
    // With -1 the caller's control id is left as it was. 0 is a told value and is written out, as
    // the not-bound refusal does.
    int ctrl = -1;
    int page = -1;
};

// The query's parameters by name, read as the rules need them.
class Values {
public:
    // Keeps a reference, so the query has to outlive this object and each Set is at once a change
    // to the caller's query.
    explicit Values(CLIENT_SQUERY::sQuery& q) : m_q(q) {}
    // The result points into the query's own list. Set may append to that list, so take what is
    // needed from the pointer before calling it.
    sInputParam* Find(const char* name) {
        sInputParam* found = nullptr;
        for (sInputParam& p : m_q.InputParams)
            if (std::strcmp(p.Name, name) == 0) found = &p; // a later one wins
        return found;
    }
    // A missing and an empty parameter look the same here. Where the difference matters, the
    // callers ask Find first.
    CString Text(const char* name) {
        const sInputParam* p = Find(name);
        return p ? p->Value : CString();
    }
    // A missing parameter gives `none`, an empty one `empty` (`none` unless told).
    long Whole(const char* name, long none = 0) { return Whole(name, none, none); }
    // Reads the leading number only: "12 a" gives 12, and a text with no digits gives 0, not
    // `none`. With (1, 0) as the defaults, a missing parameter gives 1 and a blank one 0; with -1
    // alone, both give -1, which the rules use to tell "no answer" from answer 0.
    long Whole(const char* name, long none, long empty) {
        const sInputParam* p = Find(name);
        if (!p) return none;
        CString t = p->Value;
        t.Trim();
        return t.IsEmpty() ? empty : std::atol(t);
    }
    // True for a date that is not filled in. Blanks and dots are removed first, so an untouched
    // input mask such as "  .  .    " counts as empty and never reaches the Date constructor.
    bool EmptyDate(const char* name) {
        CString t = Text(name);
        t.Remove(' ');
        t.Remove('.');
        if (t.IsEmpty()) return true;
        Date d(Text(name).GetString(), DATE_DDMMYYYY); // an impossible date throws
        return d.GetYear() == 0;
    }
    // Missing and empty both give 0.0, so a fund left blank passes the sign tests unless its
    // currency is chosen.
    double Amount(const char* name) {
        const CString t = Text(name);
        return t.IsEmpty() ? 0.0 : Money(t.GetString()).ToDouble();
    }
    // Writes to the same entry Find reads, the last of that name, so a value set here is what
    // later rules see. A name not in the query is added; callers that must not add one test Find
    // beforehand.
    void Set(const char* name, const char* value) {
        if (sInputParam* p = Find(name)) {
            p->Value = value;
            return;
        }
        sInputParam p;
        // The name goes into a fixed array, so a longer one is cut to fit and a later Find by the
        // full name would miss it.
        std::snprintf(p.Name, sizeof p.Name, "%s", name);
        p.Value = value;
        m_q.InputParams.push_back(p);
    }

private:
    CLIENT_SQUERY::sQuery& m_q;
};

// Turns a missing or wrong parameter into the common message. GetParamCaption supplies the
// readable name, and the parameter's own name follows in brackets.
Refusal ParamRefusal(const char* name, int ctrl, int page) {
    CString text;
    // The format must take two strings in this order, caption and then name; a changed resource
    // text has to keep both places.
    text.Format(orn::checkmsg::LoadText(IDS_PARAM_NOT_SET,
                                        "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."),
                GetParamCaption(name).GetString(), name);
    return {text, ctrl, page};
}

// The telephone and operator rule: a number needs its operator, and a mobile
// number the operator it belongs to.
bool PhoneRule(Values& v, const char* tel, const char* oper, int telId, int operId, int page,
               bool dashAllowed, Refusal& r) {
    // Returns true when refused. Codes 0 to 4 are the known operators, 4 being the city line;
    // anything else, a missing parameter's -1 included, counts as no operator.
    const CString number = v.Text(tel);
    const long code = v.Whole(oper, -1);
    const bool known = code >= 0 && code <= 4;
    // An operator without a number is refused and the telephone gets the focus. With neither, the
    // block is simply unused and passes.
    if (number.IsEmpty()) {
        if (known) return r = ParamRefusal(tel, telId, page), true;
        return false;
    }
    // A number without an operator is refused, except a lone "-" where the caller allows it: that
    // stands for a telephone deliberately left out.
    if (!known) {
        if (dashAllowed && number == "-") return false;
        return r = ParamRefusal(oper, operId, page), true;
    }
    // The operator found from the number must equal the chosen one. The two branches differ only
    // in wording: with 4 chosen and 1 found, the text speaks of the city line; with 1 chosen and 4
    // found, it names operator 1.
    const int actual = GetMobileOperator(number);
    if (code == 4 && actual != 4) {
        r.text.Format("Телефон %s не принадлежит городской связи.", number.GetString());
        r.ctrl = telId, r.page = page;
        return true;
    }
    if (code != 4 && actual != code) {
        r.text.Format("Телефон %s не принадлежит оператору %s.", number.GetString(), OperatorName(code));
        r.ctrl = telId, r.page = page;
        return true;
    }
    return false;
}

// The structured address rule.
bool AddressRule(Values& v, const AddressParams& n, const char* message, int ctrl, int page, Refusal& r) {
    // Any country below 1, a missing one included, is refused. A home address fails here only when
    // both the locality's type and its name are absent; with just one of them it goes on to the
    // pair test, which can name the part that is lacking. A foreign address needs its free text
    // line instead.
    const long country = v.Whole(n.country, -1);
    const bool localityType = v.Whole(n.typeLocality, -1) > 0, locality = !v.Text(n.locality).IsEmpty();
    if (country < 1 || (country == sAddress::kResident && !localityType && !locality) ||
        (country != sAddress::kResident && v.Text(n.address).IsEmpty())) {
        r = {message, ctrl, page};
        return true;
    }
    // Type and name belong together for locality, street and flat: either both are filled or
    // neither. This holds for foreign addresses too, since the loop does not look at the country.
    const struct {
        const char* type;
        const char* name;
    } pairs[] = {{n.typeLocality, n.locality}, {n.typeStreet, n.street}, {n.typeFlat, n.flat}};
    for (const auto& p : pairs) {
        const bool typed = v.Whole(p.type, -1) > 0, filled = !v.Text(p.name).IsEmpty();
        if (filled && !typed) return r = ParamRefusal(p.type, ctrl, page), true;
        if (typed && !filled) return r = ParamRefusal(p.name, ctrl, page), true;
    }
    return false;
}

// The dates and amounts are read before any rule: one that cannot be read
// ends the check, a draft's too.
void ReadDatesAndAmounts(Values& v) {
    // The results are dropped on purpose: the calls are made only so that an unreadable value
    // throws now. Thrown later, it would surface after some rules had already changed the query.
    for (const char* date :
         {"DateForm", "FirstRegDate", "StartWorkDate", "DateOffice", "DateIndust", "DateCellarage",
          "DateRetD", "BirthdayD", "DateNaznachD", "DateRetB", "BirthdayB"})
        if (v.Find(date)) v.EmptyDate(date);
    for (const char* amount : {"Fund1", "Fund2"})
        if (v.Find(amount)) v.Amount(amount);
}

// The legal form's three values as the dictionary has them.
void NormaliseLegalForm(Values& v) {
    // An empty name is left alone, so the resolver is not asked to match it and does not mark it
    // as "other".
    CString name = v.Text("LegalClientName");
    if (name.IsEmpty()) return;
    // A missing "other" flag reads as 1 and a blank one as 0.
    int code = static_cast<int>(v.Whole("LegalClientNameAn", -1)),
        other = static_cast<int>(v.Whole("LegalClientNameOth", 1, 0));
    // The resolver may change all three values, so all three are written back below, each only if
    // the query already has it.
    ResolveLegalForm(name, code, other);
    char number[16];
    if (v.Find("LegalClientName")) v.Set("LegalClientName", name);
    std::snprintf(number, sizeof number, "%d", code);
    if (v.Find("LegalClientNameAn")) v.Set("LegalClientNameAn", number);
    std::snprintf(number, sizeof number, "%d", other);
    if (v.Find("LegalClientNameOth")) v.Set("LegalClientNameOth", number);
}

// The first page's rules. A draft runs just the loop that gives blank operators the value -1; the
// rest belongs to the full check.
bool OrganizationRules(Values& v, bool full, Refusal& r) {
    if (full) {
        // The focus follows the "other" flag: 1442 when it is set or missing, 1486 when it is 0 or
        // blank.
        if (v.Text("LegalClientName").IsEmpty())
            return r = ParamRefusal("LegalClientName", v.Whole("LegalClientNameOth", 1, 0) ? 1442 : 1486, 0),
                   true;
        // Has to follow the emptiness test above, because it does nothing with an empty name.
        NormaliseLegalForm(v);
        if (v.Text("ClientName").IsEmpty()) return r = ParamRefusal("ClientName", 1037, 0), true;
        if (v.EmptyDate("DateForm")) return r = ParamRefusal("DateForm", 1119, 0), true;
        if (v.Text("UNN").IsEmpty()) return r = ParamRefusal("UNN", 1003, 0), true;
        if (const Field* f = FindField("AddressLegal"))
            if (AddressRule(v, *f->address, "Должен быть указан структурированный юридический адрес", 1551, 0,
                            r))
                return true;
        if (v.Text("Tel1").IsEmpty() && v.Text("Tel2").IsEmpty() && v.Text("Tel3").IsEmpty()) {
            r = {"Должно быть заполнено хотя бы одно поле из контактов.", 1006, 0};
            return true;
        }
    }
    // Done for drafts as well, so a query that passes carries -1 rather than a blank, and a
    // missing operator parameter is created. The telephone rule reads either form as "no
    // operator".
    for (const char* oper : {"Oper1", "Oper2", "Oper3"})
        if (v.Text(oper).IsEmpty()) v.Set(oper, "-1");
    if (!full) return false;
    const char* tels[] = {"Tel1", "Tel2", "Tel3"};
    const char* opers[] = {"Oper1", "Oper2", "Oper3"};
    // The ids run in step with the index: the second telephone is 1007 and its operator 1010. A
    // dash is allowed in these three.
    for (int i = 0; i < 3; ++i)
        if (PhoneRule(v, tels[i], opers[i], 1006 + i, 1009 + i, 0, true, r)) return true;
    if (v.EmptyDate("FirstRegDate")) return r = ParamRefusal("FirstRegDate", 1013, 0), true;
    if (v.EmptyDate("StartWorkDate")) return r = ParamRefusal("StartWorkDate", 1014, 0), true;
    // A currency below 1 means none was chosen; it ties to the amount from both sides. Currency 1
    // with amount 0 refuses the amount, no currency with amount 500 refuses the currency, and no
    // currency with amount 0 passes.
    const long val1 = v.Whole("Fund1Val", -1), val2 = v.Whole("Fund2Val", -1);
    const double fund1 = v.Amount("Fund1"), fund2 = v.Amount("Fund2");
    // A fund given in a currency is above zero; no fund is ever below it.
    if ((val1 > 0 && fund1 <= 0) || fund1 < 0) return r = ParamRefusal("Fund1", 1015, 0), true;
    if ((val2 > 0 && fund2 <= 0) || fund2 < 0) return r = ParamRefusal("Fund2", 1018, 0), true;
    if (val1 < 1 && fund1 > 0) return r = ParamRefusal("Fund1Val", 1016, 0), true;
    if (val2 < 1 && fund2 > 0) return r = ParamRefusal("Fund2Val", 1019, 0), true;
    quest::Rows<sFundRow> founders;
    CString error;
    // A failed read refuses only when it also gives a message; one without text goes on with the
    // rows as they are.
    if (!quest::ReadTable(FundSpec(1), founders, v.Text("_TableFund"),
                          {"_TableFund", GetParamCaption("_TableFund")}, error) &&
        !error.IsEmpty())
        return r = {error, 1021, 0}, true;
    // Plain pointers into the founders' rows for the share check, so `founders` must stay alive
    // and unchanged until that call returns.
    std::vector<const sFundRow*> shares;
    for (const auto& f : founders)
        shares.push_back(f.get());
    if (!CheckFundShares(shares, error)) return r = {error, 1021, 0}, true;
    // Answer 0 is the one that asks for an explanation. For any other answer Finish empties the
    // explanation, so the two places must agree on the meaning of 0.
    if (v.Whole("Vzaimosviaz", -1) == 0 && v.Text("VzaimosviazStr").IsEmpty())
        return r = ParamRefusal("VzaimosviazStr", 1062, 0), true;
    if (v.Whole("Insider", -1) == 0 && v.Text("InsiderStr").IsEmpty())
        return r = ParamRefusal("InsiderStr", 1066, 0), true;
    // No dash here: a managing organisation's number must have an operator, or the block must be
    // wholly empty.
    if (PhoneRule(v, "MngTel1", "MngOper1", 1022, 1023, 0, false, r) ||
        PhoneRule(v, "MngTel2", "MngOper2", 1024, 1029, 0, false, r))
        return true;
    // This address is optional. No country and no line passes; a line without a country is
    // refused, the home country needs both the locality's type and name, and any other country
    // needs the line.
    const long mng = v.Whole("MngCountry", -1);
    const bool mngLine = !v.Text("MngAddress").IsEmpty();
    if ((mng < 1 && mngLine) ||
        (mng == sAddress::kResident &&
         (v.Whole("MngTypeLocal", -1) < 1 || v.Text("MngLocality").IsEmpty())) ||
        (mng > 0 && mng != sAddress::kResident && !mngLine)) {
        r = {"Должен быть указан структурированный адрес управляющей организации", 1553, 0};
        return true;
    }
    return false;
}

// One person of the key persons page: the head (D) or the chief accountant (B).
// The parameters of the head (role letter D) or the accountant (B): each is
// its base name with the role's letter.
struct Person {
    // Builds every parameter name from its base and the role letter, so one set of rules serves
    // both persons. The id arrays are matched to the names by position.
    Person(char role, const char* message, int addressButton, std::array<int, 3> telIds,
           std::array<int, 3> operIds, std::array<int, 9> ids, int experienceId)
        : last(Key("LastName", role)), name(Key("Name", role)), second(Key("SecondName", role)),
          country(Key("Country", role)), address(Key("Address", role)), message(message),
          addressButton(addressButton), tels{Key("Tel1", role), Key("Tel2", role), Key("Tel3", role)},
          opers{Key("Oper1", role), Key("Oper2", role), Key("Oper3", role)}, telIds(telIds), operIds(operIds),
          series(Key("Series", role)), number(Key("Number", role)), personal(Key("PersonalNumber", role)),
          given(Key("DateRet", role)), birthday(Key("Birthday", role)), issuer(Key("KemVidan", role)),
          education(Key("Education", role)), institute(Key("Institut", role)), year(Key("Vipusk", role)),
          ids(ids), experience1(Key("Expirience1", role)), experience2(Key("Expirience2", role)),
          experienceId(experienceId) {}

    // "Tel1" with role 'D' gives "Tel1D".
    static std::string Key(const char* base, char role) { return std::string(base) + role; }

    // The names are owned strings because the rules pass them on as c_str() pointers, which are
    // good only as long as the Person is.
    std::string last, name, second, country, address;
    const char* message;
    // The control focused when the structured address is refused, whichever part of it fails.
    int addressButton;
    std::string tels[3];
    std::string opers[3];
    // Parallel to tels and opers: index i of each belongs to the same telephone block.
    std::array<int, 3> telIds, operIds;
    std::string series, number, personal, given, birthday, issuer, education, institute, year;
    std::array<int, 9>
        ids; // series, number, personal number, date given, birthday, issuer, education, institute, year
    std::string experience1, experience2;
    // Focused when the total experience is below the experience in the branch.
    int experienceId;
};

// The nine ids follow the order given at `ids`, not their numbers: the birthday's 1083 stands
// before the issuer's 1082. Sorting them would send the focus to the wrong field.
const Person kHeadRules{'D',
                        "Должен быть указан структурированный адрес руководителя",
                        1560,
                        {1072, 1074, 1076},
                        {1073, 1075, 1077},
                        {1078, 1079, 1080, 1081, 1083, 1082, 1084, 1085, 1086},
                        1087};
const Person kAccountantRules{'B',
                              "Должен быть указан структурированный адрес бухгалтера",
                              1564,
                              {1099, 1102, 1104},
                              {1101, 1103, 1105},
                              {1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114},
                              1116};

// The second page's rules for one person, tested in a fixed order so that the first gap is the one
// reported. `head` adds the rules on WhoD, position and appointment date, and picks the ids not
// kept in Person.
bool PersonRules(Values& v, const Person& p, bool head, Refusal& r) {
    constexpr int page = 1;
    // Only a negative value is refused. A missing or blank WhoD reads as 0 and passes; Finish
    // later writes the blank one as "0".
    if (head && v.Whole("WhoD") < 0) return r = ParamRefusal("WhoD", 1266, page), true;
    const int nameIds[3] = {head ? 1067 : 1094, head ? 1068 : 1095, head ? 1069 : 1096};
    const char* names[3] = {p.last.c_str(), p.name.c_str(), p.second.c_str()};
    for (int i = 0; i < 3; ++i)
        if (v.Text(names[i]).IsEmpty()) return r = ParamRefusal(names[i], nameIds[i], page), true;
    // Catches a country that was never given. A country of 0 gets past this line and is refused by
    // the address rule, with the person's address message.
    if (v.Whole(p.country.c_str(), -1) < 0)
        return r = ParamRefusal(p.country.c_str(), head ? 1070 : 1097, page), true;
    if (const Field* f = FindField(p.address.c_str()))
        if (AddressRule(v, *f->address, p.message, p.addressButton, page, r)) return true;
    // A "-" is text too, so a person whose only entry is a dash satisfies this test and is then
    // let through by the telephone rule.
    if (v.Text(p.tels[0].c_str()).IsEmpty() && v.Text(p.tels[1].c_str()).IsEmpty() &&
        v.Text(p.tels[2].c_str()).IsEmpty()) {
        r = {"Должно быть заполнено хотя бы одно поле из контактов.", p.telIds[0], page};
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (PhoneRule(v, p.tels[i].c_str(), p.opers[i].c_str(), p.telIds[i], p.operIds[i], page, true, r))
            return true;
    const char* texts[3] = {p.series.c_str(), p.number.c_str(), p.personal.c_str()};
    for (int i = 0; i < 3; ++i)
        if (v.Text(texts[i]).IsEmpty()) return r = ParamRefusal(texts[i], p.ids[i], page), true;
    if (v.EmptyDate(p.given.c_str())) return r = ParamRefusal(p.given.c_str(), p.ids[3], page), true;
    if (v.EmptyDate(p.birthday.c_str())) return r = ParamRefusal(p.birthday.c_str(), p.ids[4], page), true;
    if (v.Text(p.issuer.c_str()).IsEmpty()) return r = ParamRefusal(p.issuer.c_str(), p.ids[5], page), true;
    // Education codes 0 to 2 require an institute and a year; any other value requires both to be
    // absent. An institute without such a code therefore refuses the education field, not the
    // institute.
    const long education = v.Whole(p.education.c_str(), -1), year = v.Whole(p.year.c_str());
    const bool educated = education >= 0 && education <= 2;
    if (!educated && (!v.Text(p.institute.c_str()).IsEmpty() || year != 0))
        return r = ParamRefusal(p.education.c_str(), p.ids[6], page), true;
    if (educated && v.Text(p.institute.c_str()).IsEmpty())
        return r = ParamRefusal(p.institute.c_str(), p.ids[7], page), true;
    // Both ends are included: 1950 passes, and so does the year Date() gives. A blank year reads
    // as 0 and is refused here.
    if (educated && (year < 1950 || year > Date().GetYear()))
        return r = ParamRefusal(p.year.c_str(), p.ids[8], page), true;
    if (head) {
        if (v.Text("PositionD").IsEmpty()) return r = ParamRefusal("PositionD", 1089, page), true;
        if (v.EmptyDate("DateNaznachD")) return r = ParamRefusal("DateNaznachD", 1120, page), true;
    }
    // Equal values pass: 5 and 5 are accepted, 4 and 5 refused. Missing values count as 0, so
    // leaving both out passes.
    if (v.Whole(p.experience1.c_str()) < v.Whole(p.experience2.c_str())) {
        r = {"Общий стаж должен быть больше стажа в данной отрасли.", p.experienceId, page};
        return true;
    }
    return false;
}

// The contact persons: the table must read and hold a row, each row its
// type, name, position and telephones that belong to their operators.
bool ContactRules(Values& v, Refusal& r) {
    // All refusals of this table focus the grid as a whole; the row is told only through its
    // number in the text.
    constexpr int grid = 1260, page = 1;
    quest::Rows<sContactFaceRow> rows;
    CString error;
    if (!quest::ReadTable(ContactFaceSpec(), rows, v.Text("_TableContactFace"),
                          {"_TableContactFace", GetParamCaption("_TableContactFace")}, error) &&
        !error.IsEmpty())
        return r = {error, grid, page}, true;
    // The table must not be empty, even when reading it raised no message.
    if (rows.empty()) return r = ParamRefusal("_TableContactFace", grid, page), true;
    // Counted from 1, since the number is shown to the user as the record to look at.
    int n = 0;
    for (const auto& row : rows) {
        ++n;
        CString text;
        // For messages whose only argument is the row number. Texts that also name a telephone or
        // an operator are formatted in place, as this format call passes nothing more.
        auto refuse = [&](const char* format) {
            text.Format(format, n);
            r = {text, grid, page};
            return true;
        };
        if (row->TypeCF < 0 || row->TypeCF > 2)
            return refuse("Укажите тип контактного лица. См. запись: %d.");
        if (!row->FioCF[0]) return refuse("Заполните ФИО контактного лица. См. запись: %d.");
        if (!row->PositionCF[0]) return refuse("Укажите должность контактного лица. См. запись: %d.");
        if (!row->Tel1CF[0] && !row->Tel2CF[0] && !row->MobTel1CF[0])
            return refuse("Должно быть заполнено хотя бы одно поле с номером телефона. См. запись: %d.");
        // The two plain telephones must be city numbers, which GetMobileOperator reports as 4.
        // Empty ones are skipped.
        for (const char* tel : {row->Tel1CF, row->Tel2CF})
            if (tel[0] && GetMobileOperator(tel) != 4) {
                text.Format("Телефон %s не принадлежит городской связи. См. запись: %d.", tel, n);
                return r = {text, grid, page}, true;
            }
        const struct {
            const char* tel;
            int op;
            const char *missing, *noOperator;
        } mobiles[] = {{row->MobTel1CF, row->MobOp1CF, "Мобильный телефон №1 не задан. См. запись: %d.",
                        "Оператор №1 не задан. См. запись: %d."},
                       {row->MobTel2CF, row->MobOp2CF, "Мобильный телефон №2 не задан. См. запись: %d.",
                        "Оператор №2 не задан. См. запись: %d."}};
        // A mobile accepts only operators 0 to 3; the city code 4 counts as none. The order of the
        // tests matters: by the time the owner is compared, a filled number is certain to have a
        // known operator whose name can go into the text.
        for (const auto& m : mobiles) {
            const bool known = m.op >= 0 && m.op <= 3;
            if (!m.tel[0] && known) return refuse(m.missing);
            if (m.tel[0] && !known) return refuse(m.noOperator);
            if (m.tel[0] && GetMobileOperator(m.tel) != m.op) {
                text.Format("Телефон %s не принадлежит оператору %s. См. запись: %d.", m.tel,
                            OperatorName(m.op), n);
                return r = {text, grid, page}, true;
            }
        }
    }
    return false;
}

// The head's and the accountant's rows take their data as the page holds them.
void RefillContacts(Values& v) {
    // Copies the persons' current data into their contact rows so that the two cannot differ in
    // the saved query. Finish calls it only in the full check, after the rules have passed.
    quest::Rows<sContactFaceRow> rows;
    CString error, text;
    // A table that cannot be read is left untouched and nothing is reported, which is why the
    // caption is empty. The contact rules have already shown any reading message.
    if (!quest::ReadTable(ContactFaceSpec(), rows, v.Text("_TableContactFace"), {"_TableContactFace", ""},
                          error))
        return;
    // Types 0 and 1 are the rows tied to a person; type 2 keeps what was typed. The lambdas give
    // the filler the query's texts and numbers by name, a missing number as -1.
    for (auto& row : rows)
        if (row->TypeCF == 0 || row->TypeCF == 1)
            FillContactFromPerson(
                *row, row->TypeCF, [&v](const char* name) { return v.Text(name); },
                [&v](const char* name) { return static_cast<int>(v.Whole(name, -1)); });
    // The parameter is replaced only when the whole table could be written, so a failure keeps the
    // old text.
    if (quest::WriteTable(ContactFaceSpec(), rows, text)) v.Set("_TableContactFace", text);
}

// The key persons' page: the head, then the accountant if there is one, the three required
// documents, and the contacts last.
bool MainFaceRules(Values& v, Refusal& r) {
    if (PersonRules(v, kHeadRules, true, r)) return true;
    if (v.Whole("HaveB") == 1 && PersonRules(v, kAccountantRules, false, r)) return true;
    // The print value was emptied at the start of the check, so it reads "Нет" only when there is
    // no accountant. It is not added to a query that lacks it.
    if (v.Whole("HaveB") != 1 && v.Find("HaveBPr")) v.Set("HaveBPr", "Нет");
    const struct {
        const char* name;
        int id;
    } documents[] = {{"ReshenieObObraz", 1121}, {"PrikazNaDolznost", 1122}, {"TrudovojDogovor", 1123}};
    for (const auto& d : documents)
        if (v.Text(d.name).IsEmpty()) return r = ParamRefusal(d.name, d.id, 1), true;
    return ContactRules(v, r);
}

// Whether every sum of the stems' three periods is 0.
bool NoSums(Values& v, std::initializer_list<const char*> stems) {
    // Tries each stem with the digits 1 to 3, as in "AllTradeSum1" to "AllTradeSum3". Missing,
    // blank and non-numeric values count as 0; a negative one counts as a sum.
    for (const char* stem : stems)
        for (int i = 1; i <= 3; ++i)
            if (v.Whole((CString(stem) + static_cast<char>('0' + i)).GetString()) != 0) return false;
    return true;
}

// Whether the three period texts of a stem ("YearTrade1"...) are each a date text with "г.".
bool ValidPeriods(Values& v, const char* stem) {
    // Tests the length alone: "31.12.2020" has 10 characters and "г." adds 2 in a one-byte code
    // page, making 12. Whether the date itself exists is not looked at.
    for (int i = 1; i <= 3; ++i)
        if (v.Text((CString(stem) + static_cast<char>('0' + i)).GetString()).GetLength() != 12) return false;
    return true;
}

// The limit itself is allowed: 99999999 passes, 100000000 does not. A single period above it is
// enough.
bool AboveLimit(Values& v, const char* stem) {
    for (int i = 1; i <= 3; ++i)
        if (v.Whole((CString(stem) + static_cast<char>('0' + i)).GetString()) > 99999999) return true;
    return false;
}

template <class Row>
bool ReadRows(Values& v, const quest::TableSpec<Row>& spec, const char* name, quest::Rows<Row>& rows,
              CString& error) {
    // The caption goes along for the reader's messages. The callers treat false as a failure only
    // when `error` has text, so `error` must be empty before the call.
    return quest::ReadTable(spec, rows, v.Text(name), {name, GetParamCaption(name)}, error);
}

// The production table has a reader of its own in place of a row spec, so it cannot go through
// ReadRows.
bool ReadProductionRows(Values& v, quest::Rows<sActivityRow>& rows, CString& error) {
    return ReadProduction(rows, v.Text("_TableProduction"),
                          {"_TableProduction", GetParamCaption("_TableProduction")}, error);
}

// The sales by market of both years: the total and its parts, the shares.
bool SalesRules(Values& v, Refusal& r) {
    // Each failure focuses the sales grid; none of the messages says which year is wrong.
    constexpr int grid = 1147, page = 2;
    auto own = [&](const char* text) {
        r = {text, grid, page};
        return true;
    };
    for (const char* y : {"1", "2"}) {
        // Joins stem, "Sum" and year: "InSale" in year 2 is "InSaleSum2".
        auto sum = [&](const char* stem) { return v.Whole((CString(stem) + "Sum" + y).GetString()); };
        const long in = sum("InSale"), near = sum("NearSale"), far = sum("FarSale"), all = sum("AllSale");
        // Each market is held against both the computed total and the entered one. The entered
        // total need not equal the sum: 50, 30 and 20 with 60 entered passes, with 40 it is
        // refused. The computed total can be less than a part only if another part is negative.
        const long total = in + near + far;
        for (long part : {in, near, far})
            if (total < part || all < part)
                return own(
                    "Сумма продаж всего не должна быть меньше сумм продаж на внутреннем рынке, ближнем "
                    "зарубежьи, дальнем зарубежьи.");
        // The narrower market is a share of the wider one and must not exceed it; equal sums pass.
        if (near < sum("NearRFSale"))
            return own("Сумма продаж на ближнем зарубежьи не должна быть меньше суммы продаж на рынке РФ.");
        if (far < sum("FarEuropeSale"))
            return own("Сумма продаж на дальнем зарубежьи не должна быть меньше суммы продаж на рынке стран "
                       "Европы.");
        if (total > 99999999 || all > 99999999)
            return own("Суммы  в таблице структура продаж по рынкам сбыта не должны превышать 99999999.");
    }
    for (const char* y : {"1", "2"}) {
        auto weight = [&](const char* stem) { return v.Whole((CString(stem) + "Weight" + y).GetString()); };
        // The shares are either all left out, adding to 0, or add to exactly 100 with the entered
        // total at 100 too. 33, 33 and 33 is refused, so rounded shares have to be evened out by
        // hand.
        const long w = weight("InSale") + weight("NearSale") + weight("FarSale");
        if (!(w == 0 || (w == 100 && weight("AllSale") == 100)))
            return own("Удельный вес объема продаж должен быть равен 100%.");
    }
    // A loop of its own, so that the 100% rule is settled for both years before the inner shares
    // are compared.
    for (const char* y : {"1", "2"}) {
        auto weight = [&](const char* stem) { return v.Whole((CString(stem) + "Weight" + y).GetString()); };
        if (weight("NearSale") < weight("NearRFSale"))
            return own("Удельный вес объема продаж на ближнем зарубежьи не должен быть меньше удельного веса "
                       "объема продаж на рынке РФ.");
        if (weight("FarSale") < weight("FarEuropeSale"))
            return own("Удельный вес объема продаж на дальнем зарубежьи не должен быть меньше удельного веса "
                       "объема продаж на рынке стран Европы.");
    }
    return false;
}

// The activity page's rules, in the order of its fields. Several tables are read here and again in
// Finish: this pass checks them against the answers and sums, the later one against their own rows
// and period texts.
bool ActivityRules(Values& v, Refusal& r) {
    constexpr int page = 2;
    // Names the parameter through the common message; `own` below carries a text of its own. Both
    // return true so that a rule can end on them.
    auto param = [&](const char* name, int id) {
        r = ParamRefusal(name, id, page);
        return true;
    };
    auto own = [&](const char* text, int id) {
        r = {text, id, page};
        return true;
    };
    if (v.Text("HistoryOrganization").IsEmpty()) return param("HistoryOrganization", 1124);
    if (v.Text("MainKindActivity").IsEmpty()) return param("MainKindActivity", 1125);
    // Answer 0 is the one that needs the licence table, while for the certificate below it is
    // answer 1. The yes/no fields do not share one meaning of 0, so look at each before changing
    // it.
    const long license = v.Whole("License", -1);
    if (license < 0 || license > 1) return param("License", 1126);
    if (license == 0 && v.Text("_TableLicense").IsEmpty()) return param("_TableLicense", 1127);
    const long eco = v.Whole("EcoSertRadio", -1);
    if (eco < 0 || eco > 1) return param("EcoSertRadio", 1128);
    if (eco == 1 && v.Text("EcoSert").IsEmpty()) return param("EcoSert", 1159);
    CString error;
    quest::Rows<sActivityRow> production;
    // The result and the message are ignored at this point; ActivityTableChecks reads the table
    // again and reports a bad one.
    ReadProductionRows(v, production, error); // only its rows count here
    // The period labels are needed as soon as there is one sum or one row; an untouched table may
    // keep them blank.
    if ((!NoSums(v, {"AllProductionSum"}) || !production.empty()) && !ValidPeriods(v, "YearProduction"))
        return own("Отчетные даты производства продукции заданы некорректно.", 1133);
    if (AboveLimit(v, "AllProductionSum"))
        return own("Суммы производства продукции не должны превышать 99999999.", 1133);
    quest::Rows<sCapacityRow> capacity;
    // Emptied before reuse: text left by the production read would otherwise pass for a capacity
    // error.
    error.Empty();
    if (!ReadRows(v, CapacitySpec(), "_TableCapacity", capacity, error) && !error.IsEmpty())
        return own(error, 1138);
    // Only answer 1 demands rows. Rows under another answer are not refused, but the print value
    // below then says "Нет".
    if (v.Whole("HaveCapacity") == 1 && capacity.empty())
        return own("Необходимо заполнить сведения о производственных мощностях в абсолютном выражении", 1138);
    if (v.Whole("HaveCapacity") != 1 && v.Find("HaveCapacityPr")) v.Set("HaveCapacityPr", "Нет");
    // No sums at all together with a non-zero answer is refused; a missing answer reads as 0 and
    // passes. When sums are there, the answer is not looked at and the period labels must be valid
    // instead. Transport and building follow the same pattern.
    const bool noTrade = NoSums(v, {"AllTradeSum", "AllOptSum", "AllRozSum", "AllKomSum"});
    if (noTrade && v.Whole("HaveTrade") != 0)
        return own("Необходимо заполнить сведения о торговой деятельности", 1142);
    if (!noTrade && !ValidPeriods(v, "YearTrade"))
        return own("Отчетные даты торговой деятельности заданы некорректно.", 1142);
    // Only the total is held to the limit, not the wholesale, retail and commission sums.
    if (AboveLimit(v, "AllTradeSum"))
        return own("Суммы торговой деятельности не должны превышать 99999999.", 1142);
    const bool noTransfer =
        NoSums(v, {"GainSum", "CargoSum", "CargoPSum", "RiderSum", "RiderMSum", "RiderPSum"});
    if (noTransfer && v.Whole("HaveTransfer") != 0)
        return own("Необходимо заполнить сведения о грузовых/пассажирских перевозках", 1143);
    if (!noTransfer && !ValidPeriods(v, "YearTransfer"))
        return own("Отчетные даты грузовых/пассажирских перевозок заданы некорректно.", 1143);
    // In each period the international part must not exceed its whole; equal sums pass. This also
    // stops an international sum entered beside a blank total, for instance 10 against 0.
    for (int i = 1; i <= 3; ++i) {
        auto sum = [&](const char* stem) {
            return v.Whole((CString(stem) + static_cast<char>('0' + i)).GetString());
        };
        if (sum("GainSum") < sum("GainMSum"))
            return own("Сумма выручки за международные перевозки не должна превышать сумму выручки всего.",
                       1143);
        if (sum("CargoSum") < sum("CargoMSum"))
            return own("Международные перевозки грузов не должны превышать перевозки грузов всего.", 1143);
        if (sum("RiderSum") < sum("RiderMSum"))
            return own("Международные перевозки пассажиров не должны превышать перевозки пассажиров всего.",
                       1143);
    }
    const bool noBuilding = NoSums(v, {"AllBuildSum", "OwnBuildSum", "SubBuildSum", "MainBuildSum"});
    if (noBuilding && v.Whole("HaveBuilding") != 0)
        return own("Необходимо заполнить сведения о строительстве", 1145);
    if (!noBuilding && !ValidPeriods(v, "YearBuilding"))
        return own("Отчетные даты строительства заданы некорректно.", 1145);
    if (AboveLimit(v, "AllBuildSum"))
        return own("Суммы  в таблице строительство не должны превышать 99999999.", 1145);
    if (SalesRules(v, r)) return true;
    // The answer picks which pair must be filled: 0 the big, 1 the middle, 2 the little player,
    // each with its percentage. Without an answer none is required. BigPlayer is read as a number,
    // so text without leading digits counts as not given; the other two need only some text.
    const long share = v.Whole("MarketShare", -1);
    if (share == 0 && v.Whole("BigPlayer") == 0) return param("BigPlayer", 1149);
    if (share == 0 && v.Whole("BigPlayerPerCent") == 0) return param("BigPlayerPerCent", 1150);
    if (share == 1 && v.Text("MiddlePlayer").IsEmpty()) return param("MiddlePlayer", 1151);
    if (share == 1 && v.Whole("MiddlePlayerPerCent") == 0) return param("MiddlePlayerPerCent", 1152);
    if (share == 2 && v.Text("LittlePlayer").IsEmpty()) return param("LittlePlayer", 1153);
    if (share == 2 && v.Whole("LittlePlayerPerCent") == 0) return param("LittlePlayerPerCent", 1154);
    const struct {
        const char* name;
        int id;
    } percents[] = {{"BigPlayerPerCent", 1150}, {"MiddlePlayerPerCent", 1152}, {"LittlePlayerPerCent", 1154}};
    // All three percentages are limited, including those the chosen answer does not use. Exactly
    // 100 passes.
    for (const auto& p : percents)
        if (v.Whole(p.name) > 100) return own("Доля компании на рынке не должна превышать 100%", p.id);
    if (v.Whole("WearPercent") > 100) return param("WearPercent", 1293);
    quest::Rows<sInvestmentRow> investments;
    error.Empty();
    if (!ReadRows(v, InvestmentSpec(), "_TableInvestment", investments, error) && !error.IsEmpty())
        return own(error, 1161);
    // Without investment rows the period labels may stay blank.
    if (!investments.empty() && !ValidPeriods(v, "YearInvestment"))
        return own("Отчетные даты фактических и планируемых инвестиционных вложений заданы некорректно.",
                   1161);
    if (v.Whole("WeightProduct") > 100)
        return own("Удельный вес импортного сырья не должен превышать 100%", 1169);
    // The question about a fine must be answered only when danger is 1. The fine's description is
    // tied to the fine's own answer, so it is asked for even if danger is 0.
    const long danger = v.Whole("DangerRadio", -1), fine = v.Whole("DangerFineRadio", -1);
    if (danger < 0 || danger > 1) return param("DangerRadio", 1178);
    if (danger == 1 && (fine < 0 || fine > 1)) return param("DangerFineRadio", 1182);
    if (fine == 1 && v.Text("DangerFine").IsEmpty()) return param("DangerFine", 1272);
    // Here answer 0 is the one that needs the description.
    const long law = v.Whole("InLawRadio", -1);
    if (law < 0 || law > 1) return param("InLawRadio", 1180);
    if (law == 0 && v.Text("InLaw").IsEmpty()) return param("InLaw", 1273);
    return false;
}

// The last page's two questions. Each must be answered with 0 or 1, a missing answer being refused
// as -1, and 0 needs its details.
bool AdditionalRules(Values& v, Refusal& r) {
    const struct {
        const char* answer;
        int id;
        const char* detail;
        int detailId;
    } questions[] = {{"ReshenieSuda", 1195, "ReshenieSudaDet", 1262}, {"HaveIsk", 1196, "HaveIskDet", 1263}};
    for (const auto& q : questions) {
        const long answer = v.Whole(q.answer, -1);
        if (answer < 0 || answer > 1) return r = ParamRefusal(q.answer, q.id, 3), true;
        if (answer == 0 && v.Text(q.detail).IsEmpty()) return r = ParamRefusal(q.detail, q.detailId, 3), true;
    }
    return false;
}

// The telephones of three blocks as the print form lists them; loose (the
// reduced check, the accountant) takes a block with a number or an operator.
CString PhoneList(Values& v, const char* const tels[3], const char* const opers[3], bool loose) {
    CString list;
    for (int i = 0; i < 3; ++i) {
        const CString number = v.Text(tels[i]);
        const long code = v.Whole(opers[i], -1);
        const bool known = code >= 0 && code <= 4;
        // Strict takes a block only with both a number and a known operator; loose drops it only
        // when both are absent. A number with operator -1 is thus listed in a draft and left out
        // in the full check, which also drops a "-" without an operator.
        if (loose ? number.IsEmpty() && !known : number.IsEmpty() || !known) continue;
        if (!list.IsEmpty()) list += ", ";
        list += number;
        if (known) list += CString(" ") + OperatorName(code);
    }
    return list;
}

// A home-country address's line made anew from its parts.
void AddressText(Values& v, const AddressParams& n) {
    // A foreign address keeps the line typed by the user, and a query without the line parameter
    // does not get one. Only a home address is composed from its parts.
    if (!v.Find(n.address) || v.Whole(n.country, -1) != sAddress::kResident) return;
    sAddress a;
    a.Country = sAddress::kResident;
    a.Index = v.Text(n.index), a.Area = v.Text(n.area), a.Region = v.Text(n.region);
    a.TypeLocality = static_cast<int>(v.Whole(n.typeLocality)), a.Locality = v.Text(n.locality);
    a.TypeStreet = static_cast<int>(v.Whole(n.typeStreet)), a.Street = v.Text(n.street);
    a.House = v.Text(n.house), a.Housing = v.Text(n.housing);
    a.TypeFlat = static_cast<int>(v.Whole(n.typeFlat)), a.Flat = v.Text(n.flat);
    // Turns the copied parts into the text taken from a.Address; the connection is passed because
    // types are held as codes. It must come after every part is set.
    a.MakeText(MainConnection);
    v.Set(n.address, a.Address);
}

// Null when there is no such field or the field has no address; Finish then skips that address.
const AddressParams* AddressOf(const char* line) {
    const Field* f = FindField(line);
    return f ? f->address : nullptr;
}

// The tables' texts read by their readers: in the full check a reader's
// message refuses on the table's page and grid.
template <class Row>
bool TableReads(Values& v, const quest::TableSpec<Row>& spec, const char* name, int grid, int page, bool full,
                Refusal& r) {
    // The rows are thrown away: the table is read only to learn whether its reader objects. True
    // means refused, and a draft never is. A failure without a message passes as well.
    quest::Rows<Row> rows;
    CString error;
    if (quest::ReadTable(spec, rows, v.Text(name), {name, GetParamCaption(name)}, error) || error.IsEmpty() ||
        !full)
        return false;
    r = {error, grid, page};
    return true;
}

// The activity tables that hold rows ask for their period texts (the full check only).
bool ActivityTableChecks(Values& v, bool full, Refusal& r) {
    // Returns true when refused. In a draft the tables are still read, but nothing here refuses.
    constexpr int page = 2;
    quest::Rows<sActivityRow> production;
    CString error;
    if (!ReadProductionRows(v, production, error) && !error.IsEmpty() && full)
        return r = {error, 1133, page}, true;
    quest::Rows<sCapacityRow> capacity;
    error.Empty();
    if (!ReadRows(v, CapacitySpec(), "_TableCapacity", capacity, error) && !error.IsEmpty() && full)
        return r = {error, 1138, page}, true;
    // The capacity table has a single date, held to the same 12 characters as the period texts.
    if (full && !capacity.empty() && v.Text("CapaDate").GetLength() != 12)
        return r = {"Отчетная дата производственных мощностей задана некорректно.", 1138, page}, true;
    bool anyTrade = false;
    const struct {
        const char* name;
        int kind;
    } trade[] = {{"_TableTradeOpt", kWholesaleRow},
                 {"_TableTradeRoz", kRetailRow},
                 {"_TableTradeKom", kCommissionRow}};
    // The error is emptied for each table so that one table's message cannot be taken for the next
    // one's. Rows in any of the three make the shared trade periods required.
    for (const auto& t : trade) {
        quest::Rows<sActivityRow> rows;
        error.Empty();
        if (!ReadRows(v, ActivitySpec(t.kind), t.name, rows, error) && !error.IsEmpty() && full)
            return r = {error, 1142, page}, true;
        anyTrade = anyTrade || !rows.empty();
    }
    // The earlier rule asks for these periods when there are sums; this one asks when there are
    // rows, even if every sum is 0.
    if (full && anyTrade && !ValidPeriods(v, "YearTrade"))
        return r = {"Отчетные даты торговой деятельности заданы некорректно.", 1142, page}, true;
    quest::Rows<sActivityRow> building;
    error.Empty();
    if (!ReadRows(v, ActivitySpec(kBuildingObject), "_TableBuilding", building, error) && !error.IsEmpty() &&
        full)
        return r = {error, 1145, page}, true;
    if (full && !building.empty() && !ValidPeriods(v, "YearBuilding"))
        return r = {"Отчетные даты строительства заданы некорректно.", 1145, page}, true;
    // The buyers are read only if the suppliers passed, so the refusal is that of the first bad
    // table.
    return TableReads(v, PartnerSpec(0), "_TableSupplier", 1158, page, full, r) ||
           TableReads(v, PartnerSpec(1), "_TableBuyer", 1171, page, full, r);
}

// After the rules: the values the print form shows, written into the query
// between the tables' reads, in the order the form's pages give them; false
// with the refusal when a table cannot be read (its period texts, in the
// full check) or the receipts break their rules.
bool Finish(Values& v, bool full, Refusal& r) {
    // For values that a query without the parameter should not gain. A direct Set below adds the
    // parameter if it is missing.
    auto setIfPresent = [&](const char* name, const char* value) {
        if (v.Find(name)) v.Set(name, value);
    };
    auto mark = [](bool on) { return on ? "[X]" : "[  ]"; };
    const CString legal = v.Text("LegalClientName"), name = v.Text("ClientName");
    // Quotes are put round the name unless it already begins with one: Альфа becomes "Альфа",
    // while a name starting with ' or " is kept as typed. An empty name gets none.
    const bool quoted = !name.IsEmpty() && name[0] != '\'' && name[0] != '"';
    setIfPresent("ClientNamePr", legal + " " + (quoted ? "\"" + name + "\"" : name));
    if (const AddressParams* a = AddressOf("AddressLegal")) AddressText(v, *a);
    const char* const tels[] = {"Tel1", "Tel2", "Tel3"};
    const char* const opers[] = {"Oper1", "Oper2", "Oper3"};
    v.Set("PhonesPrint", PhoneList(v, tels, opers, !full));
    // Matched by position to the marks below: OwnOffice goes to B0, LeaseOffice to B1, and so on.
    // The two lists must keep the same order and length.
    const char* const premises[] = {"OwnOffice",   "LeaseOffice",  "OwnIndust",
                                    "LeaseIndust", "OwnCellarage", "LeaseCellarage"};
    const char* const premiseMarks[] = {"B0", "B1", "C0", "C1", "D0", "D1"};
    for (int i = 0; i < 6; ++i)
        v.Set(premiseMarks[i], mark(v.Whole(premises[i]) != 0));
    CString months[6], message;
    // Collects "YearTaking1" to "YearTaking6", the labels the receipts are checked against.
    for (int i = 0; i < 6; ++i)
        months[i] = v.Text((CString("YearTaking") + static_cast<char>('1' + i)).GetString());
    // The receipts refuse in the draft's check too.
    if (!CheckTaking(v.Text("_TableTaking"), GetParamCaption("_TableTaking"), v.Whole("HaveTaking"), months,
                     message))
        return r = {message, 1051, 0}, false;
    if (v.Whole("HaveTaking") != 1) setIfPresent("HaveTakingPr", "Нет");
    // Only answer 0 keeps its explanation; otherwise text left from an earlier answer would still
    // be in the query.
    if (v.Whole("Vzaimosviaz", -1) != 0) v.Set("VzaimosviazStr", "");
    if (v.Whole("Insider", -1) != 0) v.Set("InsiderStr", "");
    if (const AddressParams* a = AddressOf("MngAddress")) AddressText(v, *a);
    // Put together apart from PhoneList because the rules differ: the operator is added even
    // without a number, and the comma depends on there being a second number.
    if (v.Find("MngPhonesPrint")) {
        CString list;
        for (int i = 1; i <= 2; ++i) {
            const CString tel = v.Text(i == 1 ? "MngTel1" : "MngTel2");
            const long code = v.Whole(i == 1 ? "MngOper1" : "MngOper2", -1);
            if (i == 2 && !list.IsEmpty() && !tel.IsEmpty()) list += ", ";
            list += tel;
            if (code >= 0 && code <= 4) list += CString(" ") + OperatorName(code);
        }
        v.Set("MngPhonesPrint", list);
    }
    v.Set("PhonesPrintD", "");
    // A blank answer becomes "0", which also settles the wording just below. A missing parameter
    // stays missing and leaves that wording alone.
    if (v.Find("WhoD") && v.Text("WhoD").IsEmpty()) v.Set("WhoD", "0");
    const char* const who[] = {"о руководителе предприятия", "об Управляющем",
                               "о руководителе Управляющей организации"};
    const long whoD = v.Whole("WhoD", -1);
    if (whoD >= 0 && whoD <= 2) setIfPresent("WhoPrintD", who[whoD]);
    if (const AddressParams* a = AddressOf("AddressD")) AddressText(v, *a);
    const char* const telsD[] = {"Tel1D", "Tel2D", "Tel3D"};
    const char* const opersD[] = {"Oper1D", "Oper2D", "Oper3D"};
    v.Set("PhonesPrintD", PhoneList(v, telsD, opersD, !full));
    const struct {
        const char *education, *institute, *year;
    } studies[] = {{"EducationD", "InstitutD", "VipuskD"}, {"EducationB", "InstitutB", "VipuskB"}};
    // Without an education code from 0 to 2, the institute and year are emptied. The full check
    // has already refused such leftovers for a person it examined, so this acts on drafts and on
    // an accountant who is not examined.
    auto clearStudies = [&](int i) {
        const long e = v.Whole(studies[i].education, -1);
        if (e < 0 || e > 2) v.Set(studies[i].institute, ""), v.Set(studies[i].year, "");
    };
    clearStudies(0);
    if (const AddressParams* a = AddressOf("AddressB")) {
        AddressText(v, *a);
        // With no accountant, the line just composed is emptied again. A missing HaveB also reads
        // as 0.
        if (v.Whole("HaveB") == 0) setIfPresent("AddressB", "");
    }
    const char* const telsB[] = {"Tel1B", "Tel2B", "Tel3B"};
    const char* const opersB[] = {"Oper1B", "Oper2B", "Oper3B"};
    // Loose even in the full check, where the accountant's telephones go unchecked unless HaveB is
    // 1.
    v.Set("PhonesPrintB", PhoneList(v, telsB, opersB, true));
    clearStudies(1);
    if (TableReads(v, OrganizSpec(0), "_TableOrganizD", 1090, 1, full, r) ||
        TableReads(v, OrganizSpec(1), "_TableOrganizB", 1118, 1, full, r))
        return false;
    // Not for drafts: their contact rows stay as entered.
    if (full && v.Find("_TableContactFace")) RefillContacts(v);
    if (TableReads(v, LicenseSpec(), "_TableLicense", 1127, 2, full, r)) return false;
    const struct {
        const char *answer, *first, *second;
    } answers[] = {{"EcoSertRadio", "T0", "T1"},
                   {"DangerRadio", "U0", "U1"},
                   {"DangerFineRadio", "V0", "V1"},
                   {"InLawRadio", "W0", "W1"}};
    // Answer 0 marks the first box and 1 the second; any other value leaves both unmarked. Both
    // boxes must be in the query, or neither is written.
    auto answerMarks = [&](const auto& a) {
        if (v.Find(a.first) && v.Find(a.second)) {
            const long value = v.Whole(a.answer, -1);
            v.Set(a.first, mark(value == 0));
            v.Set(a.second, mark(value == 1));
        }
    };
    // The first pair is marked before the activity tables are read and the other three after them.
    // If a table refuses, those three keep their old values.
    answerMarks(answers[0]);
    if (ActivityTableChecks(v, full, r)) return false;
    for (int i = 1; i < 4; ++i)
        answerMarks(answers[i]);
    if (TableReads(v, SponsorShipSpec(), "_TableSponsorship", 1178, 3, full, r) ||
        TableReads(v, CardIndexSpec(), "_TableCardIndex", 1184, 3, full, r) ||
        TableReads(v, OverdraftSpec(), "_TableOverdraft", 1191, 3, full, r))
        return false;
    // Added if missing; it repeats the form's date exactly as entered.
    v.Set("003", v.Text("DateForm"));
    setIfPresent("Version", "5");
    return true;
}

} // namespace

// Hands out the record itself, not a copy: a change made through it is seen by later caption
// lookups.
sQueryType& QueryTypeRecord() {
    return g_type;
}

void LoadQueryType() {
    quest::LoadQueryType(g_type, kQueryType);
}

void ExchangeTypeCode(CDataExchange* pDX, int id, int& code) {
    DDX_TypeCode(pDX, id, code);
}

// Brings name, code and "other" flag into agreement with the dictionary. A known code above 0 wins
// and replaces the name; failing that, an exact match of the name supplies the code. With neither,
// the name is kept, the code becomes -1 and the flag 1. An unknown code falls through to the name
// instead of being an error.
void ResolveLegalForm(CString& text, int& code, int& other) {
    std::vector<sAnalytic> forms;
    LoadAnalyticNames(forms, 487, MainConnection, 1);
    if (code > 0)
        for (const sAnalytic& f : forms)
            if (f.AnalyticCode == code) {
                text = f.Name;
                other = 0;
                return;
            }
    // Trimmed for the comparison only; the caller's text keeps its blanks even when it matches.
    CString trimmed = text;
    trimmed.Trim();
    for (const sAnalytic& f : forms)
        if (trimmed == f.Name) {
            code = static_cast<int>(f.AnalyticCode);
            other = 0;
            return;
        }
    code = -1;
    other = 1;
}

// The first record of that name counts, unlike Values::Find, where the last does. An unknown name
// gives an empty caption.
CString GetParamCaption(const char* name) {
    for (const sQueryTypeParam& p : g_type.Params)
        if (std::strcmp(p.IdParam, name) == 0) return p.NameParam;
    return CString();
}

// Returns 1 when the query passes and -11 when it is refused. The outputs may be null and are
// written only on a refusal that tells them, so the caller should set its own defaults first.
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks) {
    CModuleResourceManage resources(ResourceModule());
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    // An exception from inside, such as an unreadable date's, leaves the lambda and ends in this
    // guard, which is given the same -11 a refusal returns.
    return orn::checkmsg::Guard("CTressalDlg::CheckQueryInternal", -11, [&]() -> int {
        if (g_type.Params.empty()) LoadQueryType();
        Values v(*query);
        // Print values of an earlier run are emptied first, because later steps write some of them
        // only in certain cases: a "Нет" from last time would otherwise remain after the answer
        // changed.
        for (const char* cleared :
             {"ClientAddress", "HaveTakingPr", "HaveBPr", "HaveCapacityPr", "HaveTradePr", "HaveTransferPr",
              "HaveBuildingPr", "PayAs", "PayPrepaid", "PayLC", "K0", "K1", "K2", "PayAsBuyer",
              "PayPrepaidBuyer", "PayLCBuyer", "N0", "N1", "N2"})
            if (v.Find(cleared)) v.Set(cleared, "");
        // A plain 0 counts as no number and is emptied, in drafts too.
        if (v.Text("MngUNP") == "0") v.Set("MngUNP", "");
        // Has to come before the first rule and outside the doChecks test, so that an unreadable
        // date stops a draft as well.
        ReadDatesAndAmounts(v);
        Refusal r;
        bool refused = false;
        if (doChecks) {
            const long reestrId = v.Whole("ReestrID"), numDoc = v.Whole("NumDoc");
            if (reestrId == 0 || numDoc == 0) {
                r = {kNotBound, 0, -1};
                refused = true;
            } else if (const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
                       rc != 1) {
                // Zeroed so that the text is a valid empty string if no message is written into
                // it. No box is shown then, but the query is still refused.
                char text[kErrorTextSize] = {};
                GetErrorMessage(rc, text, *MainConnection);
                r = {CString(text), -1, -1};
                refused = true;
            }
        }
        // Run for drafts too, since it gives blank operators their -1; the flag makes it skip the
        // rules.
        if (!refused) refused = OrganizationRules(v, doChecks != 0, r);
        if (!refused && doChecks) {
            // Evaluated left to right and stopped at the first refusal, so the user sees one
            // message at a time, in page order.
            refused = MainFaceRules(v, r) || ActivityRules(v, r) || AdditionalRules(v, r);
        }
        // Finish answers the other way round from the rules, hence the negation. It must come
        // last: it empties explanations and study data that the rules still had to judge.
        if (!refused) refused = !Finish(v, doChecks != 0, r);
        if (refused) {
            // OnTab receives the page along with the text, -1 when the refusal belongs to no page.
            if (!r.text.IsEmpty())
                ::MessageBox(owner, orn::checkmsg::OnTab(window, r.page, r.text), "Сообщение",
                             MB_OK | MB_ICONWARNING);
            if (ctrlId && r.ctrl != -1) *ctrlId = r.ctrl;
            if (page && r.page != -1) *page = r.page;
            return -11;
        }
        return 1;
    });
}

} // namespace tressal
