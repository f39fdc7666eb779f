/*
 * Finds the bank's answer to query 113 for one report date, parses it into rates and contracts,
 * and turns contract rows into and out of the "~"-separated texts in which the statement keeps its
 * tables. LoadPledgeContracts drives the loading: ListAnswered reads the queries, PickAnswered
 * chooses one, AnswerLines fetches its lines and ReadPledgeAnswer parses them. The caller's
 * vectors are filled only after all of these have succeeded. Reading errors travel as exceptions
 * up to LoadPledgeContracts, which turns them into a message and false. Rows hold a currency as
 * the full text built by CurrencyText, so IsoOf has to undo that text wherever a rate or an ISO
 * code is needed.
 */
#include "pledges.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "journal/paramdlg.h"
#include "platform/marvosql/marvosql.h"
#include "querystream.h"
#include "querytype.h"
#include "textfuncs.h"
#include "typelists.h"

namespace gorvantle {

namespace {

// Day number zero stands for no date and gives an empty text. ParseDate turns an empty text back
// into zero, so an unset date survives writing and reading.
CString DateText(const Date& d, sDateFormat format) {
    if (d.ToLong() == 0) return CString();
    char text[Date::StrSize] = {};
    return d.ToStr(text, sizeof text, format);
}

// The text carries Money's own grouping, 1,000.00 for a thousand. ReadTable hands the same text
// back to Money's constructor, so both directions rely on that layout.
CString MoneyText(const Money& m) {
    char text[Money::StrSize] = {};
    return m.ToStr(text);
}

// The journal's parameter form for a new query 113. A new query's form
// starts from its template's defaults (this month's first day), which would
// ask for the list of another month than the statement's: the report date
// the statement needs is set into "Date01" once the form is built.
class CPledgeListForm : public CParamDialog {
public:
    // The parameter vector goes to the base class and is also kept here by reference, so it must
    // be non-null and outlive the form. The report date is copied.
    CPledgeListForm(sQueryType* type, std::vector<CParam>* params, Account* account, long* id, long* status,
                    const Date& reportDate)
        : CParamDialog(nullptr, type, params, account, 0, id, status), m_params(*params),
          m_reportDate(reportDate) {}

protected:
    BOOL OnInitDialog() override {
        const BOOL rc = CParamDialog::OnInitDialog();
        // The base call above comes first because the edit controls are looked up here. A "Date01"
        // whose control is no DateEdit, or has no window, is passed over without a message.
        for (CParam& p : m_params)
            if (p.Name == "Date01")
                if (auto* edit = dynamic_cast<DateEdit*>(p.EditCtrl.get()); edit && edit->GetSafeHwnd())
                    edit->SetValue(m_reportDate);
        // The base's answer is passed on unchanged, since in MFC it decides whether the dialog
        // manager sets the initial focus.
        return rc;
    }

private:
    std::vector<CParam>& m_params;
    Date m_reportDate;
};

// A date in the default layout; throws when it does not read.
Date ParseDate(const CString& text) {
    // Tested first so that an empty text means "no date" and is not treated as a reading error.
    if (text.IsEmpty()) return Date(0L);
    return Date(text.GetString(), Date::Format);
}

double ParseNumber(const CString& text) {
    char* end = nullptr;
    const double value = std::strtod(text.GetString(), &end);
    // strtod leaves end at the start when it finds no number, and that tells an empty value from a
    // real 0.
    if (end == text.GetString()) throw std::invalid_argument("not a number");
    return value;
}

} // namespace

// "933 (BYN) Белорусский рубль" has its "(" at index 4 and gives "BYN". A bare "BYN", which
// ReadTable leaves in a row when the dictionary lacks the currency, gives itself.
CString IsoOf(const CString& currencyText) {
    const int open = currencyText.Find('(');
    return open < 0 ? currencyText.Left(3) : currencyText.Mid(open + 1, 3);
}

CString CurrencyText(const CString& iso) {
    const sChoiceAnalytic* a = CCurrencyDictionary::GetCurrencyAnalytic(iso.GetString());
    // The empty result is how ReadTable learns that the currency is unknown and keeps the raw
    // letters instead.
    if (!a) return CString();
    CString text;
    text.Format("%d (%s) %s", static_cast<int>(CCurrencyDictionary::GetCodeByISO(iso.GetString())),
                a->Measure, a->AnalyticName);
    return text;
}

CString SpellIn(const Money& amount, const CString& iso) {
    // Zeroed, so that the result is an empty text should nothing be written into it.
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, CCurrencyDictionary::GetCodeByISO(iso.GetString()), iso.GetString(), 0,
               MainConnection, 1, 1, "");
    return words;
}

// The result points into the vector passed in, so it is valid only while that vector is neither
// changed nor destroyed.
const sCurrencyRate* RateOf(const std::vector<sCurrencyRate>& rates, const CString& iso) {
    for (const sCurrencyRate& r : rates)
        if (r.ISO == iso) return &r;
    return nullptr;
}

// The order of the keys is an agreement with ReadTable: "PriceSpell" closes a row there, so every
// field of the row has to be written before it and only "LastSymb" may follow.
CString WriteTable(const std::vector<sContractRow>& rows, int kind, bool denominated) {
    CString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        const sContractRow& r = rows[i];
        CString iso = IsoOf(r.Currency);
        // Only the written letters change, as iso is a copy; the row keeps its own currency text.
        // BYN is the ISO code of the redenominated Belarusian rouble.
        if (denominated && iso == "BYR") iso = "BYN";
        // Of three rows the first two get ";" and the third ".". The mark depends on the position
        // alone, so it is worked out anew at each writing and not kept in the row.
        const char* last = i + 1 == rows.size() ? "." : ";";
        CString item;
        // The two layouts differ in more than the digit of their keys: the bank's rows carry the
        // contract's ID, the others the name of the pledgee.
        if (kind == 0)
            item.Format(
                "ContractID1=%d~NumDog1=%s~DateDog1=%s~Price1=%s~Price011=%s~CurrISO1=%s~PriceSpell1=%s~"
                "LastSymb1=%s~",
                static_cast<int>(r.ContractID), r.Number.GetString(),
                DateText(r.DateDog, DATE_DDMMYYYY).GetString(), MoneyText(r.BaseValue).GetString(),
                MoneyText(r.ReportValue).GetString(), iso.GetString(), r.Spell.GetString(), last);
        else
            item.Format("NumDog2=%s~DateDog2=%s~NameZalogoderzh2=%s~Price2=%s~Price012=%s~CurrISO2=%s~"
                        "PriceSpell2=%s~LastSymb2=%s~",
                        r.Number.GetString(), DateText(r.DateDog, DATE_DDMMYYYY).GetString(),
                        r.Pledgee.GetString(), MoneyText(r.BaseValue).GetString(),
                        MoneyText(r.ReportValue).GetString(), iso.GetString(), r.Spell.GetString(), last);
        text += item;
    }
    return text;
}

void ForEachItem(const CString& text,
                 const std::function<void(const CString& key, const CString& value)>& each) {
    const std::string all = text.GetString();
    for (size_t pos = 0; pos < all.size();) {
        size_t end = all.find('~', pos);
        // A last item without its closing "~" still counts: end becomes the size of the text, and
        // pos then passes it and ends the loop.
        if (end == std::string::npos) end = all.size();
        const std::string item = all.substr(pos, end - pos);
        pos = end + 1;
        // Later "=" signs belong to the value: "NumDog1=A=5" gives the value "A=5".
        const size_t eq = item.find('=');
        // This ends the whole walk and does not just skip the item. An empty item does the same,
        // so "A=1~~B=2" reports only A.
        if (eq == std::string::npos) break;
        each(item.substr(0, eq).c_str(), item.substr(eq + 1).c_str());
    }
}

// An empty text has no items and answers false, so a caller that needs rows has to test for it
// separately.
bool HasEmptyValue(const CString& text) {
    bool empty = false;
    ForEachItem(text, [&](const CString&, const CString& value) { empty = empty || value.IsEmpty(); });
    return empty;
}

bool ReadTable(const CString& text, int kind, std::vector<sContractRow>& rows) {
    const char n = kind == 0 ? '1' : '2';
    // Keys are compared whole, which keeps "Price1", the base value, apart from "Price011", the
    // value on the report date. For kind 1 the same stems give "Price2" and "Price012".
    auto key = [n](const char* stem) { return CString(stem) + n; };
    sContractRow row;
    // True from the first field of a row until its "PriceSpell".
    bool open = false;
    ForEachItem(text, [&](const CString& k, const CString& v) {
        // "LastSymb" and keys of no row field are skipped.
        const bool field = k == key("NumDog") || k == key("DateDog") || k == key("Price") ||
                           k == key("Price01") || k == key("CurrISO") || (kind == 0 && k == "ContractID1") ||
                           (kind == 1 && k == "NameZalogoderzh2");
        if (field) open = true;
        if (k == "ContractID1")
            row.ContractID = std::atol(v);
        else if (k == key("NumDog"))
            row.Number = v;
        else if (k == key("DateDog"))
            row.DateDog = ParseDate(v);
        else if (k == "NameZalogoderzh2")
            row.Pledgee = v;
        else if (k == key("Price"))
            row.BaseValue = v.IsEmpty() ? Money(0.0) : Money(v.GetString());
        else if (k == key("Price01"))
            row.ReportValue = v.IsEmpty() ? Money(0.0) : Money(v.GetString());
        else if (k == key("CurrISO")) {
            // Either the full dictionary text or the bare letters are stored, and IsoOf finds the
            // letters in both.
            const CString currency = CurrencyText(v);
            row.Currency = currency.IsEmpty() ? v : currency;
        } else if (k == key("PriceSpell")) {
            row.Spell = v;
            rows.push_back(row);
            // The "LastSymb" item that follows is not among the fields, so it does not open
            // another row, and a text ending with it counts as complete.
            open = false;
        }
    });
    // An empty text opens no row and answers true with nothing added. On false, the rows closed
    // earlier are already in the vector.
    return !open;
}

std::vector<sContractRow> RowsOfContracts(const std::vector<sBankContract>& contracts) {
    std::vector<sContractRow> rows;
    for (const sBankContract& c : contracts) {
        // The pledgee stays empty, because WriteTable does not write one for the bank's own
        // contracts.
        sContractRow r;
        r.ContractID = c.ContractID;
        r.Number = c.Number;
        r.DateDog = c.DateDog;
        r.Currency = CurrencyText(c.Currency);
        // Both values start equal. Later only the report value is edited, so the base value keeps
        // the bank's figure.
        r.BaseValue = r.ReportValue = Money(c.Value);
        r.Spell = SpellIn(r.ReportValue, c.Currency);
        rows.push_back(r);
    }
    return rows;
}

Money PledgedValue(const std::vector<sContractRow>& rows, const std::vector<sCurrencyRate>& rates,
                   CString* missing) {
    Money sum(0.0);
    for (const sContractRow& r : rows) {
        const sCurrencyRate* rate = RateOf(rates, IsoOf(r.Currency));
        // A rate for zero units is treated like a missing one, which also keeps the division below
        // from dividing by zero.
        if (!rate || rate->Q == 0) {
            // Only the first such contract is named. The caller has to pass an empty text, since
            // one that is already filled is not overwritten.
            if (missing && missing->IsEmpty()) *missing = r.Number;
            continue;
        }
        // Course is the price of Q units: 1000 dollars at 3.2 for 1 add 3200, and 50 units at 3.5
        // for 100 would add 1.75.
        sum += r.ReportValue * rate->Course / rate->Q;
    }
    return sum;
}

// 10.49 gives 10 and 10.5 gives 11. Halves go up and not away from zero, so -2.5 gives -2 where
// std::round would give -3.
Money WholeUnits(const Money& amount) {
    return Money(std::floor(amount.ToDouble() + 0.5));
}

// Keys gather in one open rate and one open contract, and an entry is added only when its closing
// key arrives. The order within an entry is free as long as "Setup" or "CurrDogovor" comes last.
bool ReadPledgeAnswer(const std::vector<std::string>& lines, std::vector<sCurrencyRate>& rates,
                      std::vector<sBankContract>& contracts, CString* refused) {
    // Every entry starts afresh: a key an entry lacks never takes the value
    // of the entry before it.
    sCurrencyRate rate;
    sBankContract contract;
    // These tell a key that was absent from one given as 0, which the zero defaults of the records
    // cannot show.
    bool hasQ = false, hasCourse = false, hasCost = false;
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        // For a line without "=", eq is npos and substr takes the whole line as the key; its value
        // is then empty.
        const std::string key = line.substr(0, eq);
        std::string rest = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        // A value of blanks only has no first other character, so its full size is erased and it
        // becomes empty.
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                       : rest.find_first_not_of(' '));
        const CString value = rest.c_str();
        if (key == "Code")
            rate.Code = std::atol(value);
        else if (key == "ISO")
            rate.ISO = value;
        else if (key == "NameVal")
            rate.NameVal = value;
        else if (key == "Q") {
            // An empty "Q=" throws and fails the whole answer, while an absent "Q" only drops this
            // one rate.
            rate.Q = ParseNumber(value);
            hasQ = true;
        } else if (key == "Course") {
            rate.Course = ParseNumber(value);
            hasCourse = true;
        } else if (key == "Setup") {
            rate.Setup = ParseDate(value);
            // A rate without its units or course is no rate: the contracts of
            // that currency are named as having none.
            if (hasQ && hasCourse) rates.push_back(rate);
            // Cleared after a dropped rate as well; otherwise its Q would count for the next
            // currency.
            rate = sCurrencyRate();
            hasQ = hasCourse = false;
        } else if (key == "IDDogovor")
            contract.ContractID = std::atol(value);
        else if (key == "NumDogovor")
            contract.Number = value;
        else if (key == "DateDogovor")
            contract.DateDog = ParseDate(value);
        else if (key == "CostDogovor") {
            contract.Value = ParseNumber(value);
            hasCost = true;
        } else if (key == "CurrDogovor") {
            contract.Currency = value;
            if (!hasCost) {
                if (refused) {
                    // The contract's number is what the user knows it by; its ID serves when the
                    // number is empty.
                    const CString named = contract.Number.IsEmpty()
                                              ? CString(std::to_string(contract.ContractID).c_str())
                                              : contract.Number;
                    refused->Format(
                        "В ответе банка на запрос № 113 у договора № %s не задана сумма (CostDogovor). "
                        "Сформируйте запрос № 113 заново.",
                        named.GetString());
                }
                // Entries closed before this one are already in the vectors, so a caller has to
                // discard them. LoadPledgeContracts does so by reading into local vectors.
                return false;
            }
            contracts.push_back(contract);
            contract = sBankContract();
            hasCost = false;
        }
    }
    return true;
}

// The result points into queries, which must stay unchanged while it is used.
const CLIENT_SQUERY::sQuery* PickAnswered(const std::vector<CLIENT_SQUERY::sQuery>& queries,
                                          const Date& reportDate) {
    const CLIENT_SQUERY::sQuery* kept = nullptr;
    for (const CLIENT_SQUERY::sQuery& q : queries) {
        const sInputParam* date = nullptr;
        for (const sInputParam& p : q.InputParams)
            if (!std::strcmp(p.Name, "Date01")) {
                date = &p;
                break;
            }
        // ParseDate may throw on a stored date, so the call to this function sits inside the try
        // block of LoadPledgeContracts.
        if (!date || ParseDate(date->Value) != reportDate) continue;
        // A kept query without an answer date gives way to the next match. Between dated ones the
        // strict comparison keeps the first of equals: of 05.01, 06.01 and 06.01 the second is
        // returned.
        if (!kept || kept->DateAnswer.ToLong() == 0 || kept->DateAnswer < q.DateAnswer) kept = &q;
    }
    return kept;
}

namespace {

// OrnQueryListStatus: the answered queries 113 of the officer (every
// officer's in the report mode) with their parameters.
long ListAnswered(std::vector<CLIENT_SQUERY::sQuery>& queries) {
    MarvoSql& sql = *MainConnection;
    long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer;
    long type = 113, status = 12;
    Date from(0L), to(0L);
    sql.SetProcCmd("OrnQueryListStatus");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@QueryType", &type);
    sql.SetParam("@Status", &status);
    sql.SetParam("@DateAnswer1", &from);
    sql.SetParam("@DateAnswer2", &to);
    // One query is put together here across the three callbacks: a header row starts it afresh, so
    // that parameters of the query before do not stay in it, parameter rows add to it, and the
    // last callback stores it.
    CLIENT_SQUERY::sQuery current;
    ReadQueryRows(
        sql, sql.IsADO() != 0,
        [&](const sQueryHeaderRow& h) {
            current = CLIENT_SQUERY::sQuery();
            h.Fill(current);
        },
        [&](const sQueryParamRow& p) { current.AddParam(sInputParam(current.ID, p.num, p.name, p.value)); },
        [&] { queries.push_back(current); }, false);
    return sql.GetReturnValue();
}

long AnswerLines(long id, std::vector<std::string>& lines) {
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("@ID", &id);
    char text[256] = {};
    if (sql.Send())
        while (sql.Exec()) {
            // Other results of the procedure carry no answer lines and are passed over.
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // One byte less than the buffer is bound, so the zero at its end remains as
            // terminator. Each fetch overwrites the buffer, and emplace_back copies it out.
            sql.Bind(text, 255);
            while (sql.Fetch())
                lines.emplace_back(text);
        }
    // A procedure's return status follows its rows, so it is read once they have all been fetched.
    return sql.GetReturnValue();
}

// The question and, on Yes, a new query 113 of the report date through the
// journal's parameter form.
void OfferQuery113(const Date& reportDate) {
    if (::MessageBox(
            nullptr,
            "Для совершения данной операции необходима информация о договорах залога, заключенных с "
            "ОАО \"Марвобанк\".\nДля их получения воспользуйтесь запросом \"113 - Сообщение по "
            "кредитам. Подтверждение: Кредиты - залог товаров (после 19/12/2010). Список контрактов и "
            "курсов НБРБ\".\n\nCформировать запрос № 113?",
            "Сообщение", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    sQueryType type;
    type.QueryType = 113;
    type.Load(MainConnection);
    type.LoadParams(0, MainConnection, 1);
    std::vector<CParam> params;
    for (const sQueryTypeParam& d : type.Params) {
        CParam p(d.NameParam, d.IdParam, d.Type);
        if (p.Name == "Date01") p.Value = DateText(reportDate, Date::GetFormat());
        params.push_back(p);
    }
    FillClientParams(params, 113, nullptr);
    Account account;
    long id = 0, status = 0;
    // The form holds pointers to the locals above. Being declared last, it is destroyed before
    // them.
    CPledgeListForm form(&type, &params, &account, &id, &status, reportDate);
    // The result is not needed: a query that has just been made has no answer yet, so the caller
    // ends with false either way.
    form.DoModal();
}

} // namespace

bool LoadPledgeContracts(std::vector<sCurrencyRate>& rates, std::vector<sBankContract>& contracts,
                         const Date& reportDate) {
    std::vector<CLIENT_SQUERY::sQuery> queries;
    long rc = ListAnswered(queries);
    // 1 is the procedures' code for success; any other value is shown as an error.
    if (rc != 1) {
        ShowError(rc);
        return false;
    }
    try {
        const CLIENT_SQUERY::sQuery* found = PickAnswered(queries, reportDate);
        if (!found) {
            // The list is no longer needed while the form is open, and found is null here, so
            // nothing points into it.
            queries.clear();
            OfferQuery113(reportDate);
            return false;
        }
        std::vector<std::string> lines;
        rc = AnswerLines(found->ID, lines);
        if (rc != 1) {
            ShowError(rc);
            return false;
        }
        // Local vectors take the entries first, so a refusal or an exception halfway leaves the
        // caller's vectors as they were.
        std::vector<sCurrencyRate> readRates;
        std::vector<sBankContract> readContracts;
        CString refused;
        if (!ReadPledgeAnswer(lines, readRates, readContracts, &refused)) {
            ::MessageBox(nullptr, refused, "Ошибка", MB_OK | MB_ICONERROR);
            return false;
        }
        // Appended, so whatever the caller's vectors already held stays in front.
        rates.insert(rates.end(), readRates.begin(), readRates.end());
        contracts.insert(contracts.end(), readContracts.begin(), readContracts.end());
    } catch (...) {
        // A date or number of query 113 or of its answer that does not read:
        // the statement does not open with half a list.
        CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "LoadPledgeContracts",
                            "Ошибка при чтении ответа на запрос № 113");
        ::MessageBox(nullptr,
                     "Ответ банка на запрос № 113 содержит неверное значение (дату или число). "
                     "Сформируйте запрос № 113 заново.",
                     "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    ::MessageBox(
        nullptr,
        "Сейчас Вам необходимо предоставить одну (общую) справку, в которой указывается информация по "
        "всем действующим\nна текущую дату договорам залога товаров в обороте, за исключением "
        "договоров последующего залога.",
        "Сообщение", MB_OK | MB_ICONWARNING);
    return true;
}

} // namespace gorvantle
