#include "payrequest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/ibanfunc.h"
#include "kestlewintemplate.h"
#include "paycommon.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "querytype.h"
#include "reqlist.h"
#include "squery.h"
#include "platform/win/clock.h"

using CLIENT_SQUERY::sQuery;

namespace payreq {

CString GetNextRequestNumber(long queryType) {
    double last = 0;
    if (MarvoSql* sql = MainConnection) {
        long type = queryType;
        sql->SetProcCmd("GetNPlt");
        sql->SetParam("@QueryType", &type, CS_INPUTVALUE);
        if (sql->Send()) {
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    char text[257] = {};
                    sql->Flush();
                    sql->Bind(text, 256);
                    while (sql->Fetch())
                        last = std::atof(text);
                }
        }
        const long rc = sql->GetReturnValue();
        if (rc != 1) ShowError(rc);
    }
    CString n;
    n.Format("%.0lf", last + 1);
    return n;
}

long CheckBudgetPayCode(long code) {
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%05ld", code);
    long chapter = (digits[1] - '0') * 10 + (digits[2] - '0');
    long article = (digits[3] - '0') * 10 + (digits[4] - '0');
    sql->SetProcCmd("CheckBudgetPayCodes");
    sql->SetParam("@Chapter", &chapter, CS_INPUTVALUE);
    sql->SetParam("@Article", &article, CS_INPUTVALUE);
    const long rc = sql->ExecProc();
    if (rc != 1 && rc != -10) ShowError(rc);
    return rc;
}

int HasNonZeroChar(const char* text) {
    if (!text || !*text) return 1;
    for (const char* c = text; *c; ++c)
        if (*c != '0') return 1;
    return 0;
}

int IsBlank(const char* text) {
    if (!text || !*text) return 0;
    for (const char* c = text; *c; ++c)
        if (*c != ' ') return 0;
    return 1;
}

void GetSystemDate(Date& date) {
    SYSTEMTIME st{};
    ::GetSystemTime(&st);
    date = Date(static_cast<unsigned char>(st.wDay), static_cast<unsigned char>(st.wMonth), st.wYear);
    date.ResetZeroTime();
}

namespace {

// One piece of an instruction text in its normal form.
CString NormalPiece(CString piece) {
    MakeUpperText(piece);
    if (!piece.IsEmpty() && (piece[0] == '-' || piece[0] == ':')) piece.SetAt(0, ' ');
    piece.Replace("\xB9", "N"); // "№" in code page 1251
    piece.Replace('\t', ' ');
    piece.Replace('\r', ' ');
    piece.Replace('\n', ' ');
    ValidateSymbols(piece, nullptr);
    piece.TrimRight(' ');
    return piece;
}

} // namespace

int NormalizeInstructionText(const char* text, CString& result) {
    const CString all(text ? text : "");
    CString out;
    int lines = 0, pos = 0;
    const int n = all.GetLength();
    while (pos < n && lines < 274) {
        CString window = all.Mid(pos, 80);
        int len = window.GetLength(), next = pos + len;
        const int crlf = window.Find("\r\n");
        const int cr = window.Find('\r');
        if (crlf >= 0) {
            len = crlf;
            next = pos + crlf + 2;
        } else if (cr >= 0) {
            len = cr;
            next = pos + cr + 1;
        }
        const CString piece = NormalPiece(window.Left(len));
        if (!piece.IsEmpty()) {
            if (lines) out += "\r\n";
            out += piece;
            ++lines;
        }
        pos = next;
    }
    result = out.Left(33023);
    return 1;
}

CString GetParamCaption(const char* name, const sQueryType& type) {
    for (const sQueryTypeParam& p : type.Params)
        if (std::strcmp(p.IdParam, name ? name : "") == 0) return p.NameParam;
    return CString();
}

char* CutLastPathPart(char* path) {
    if (!path) return path;
    char* cut = nullptr;
    for (char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/' || *c == ':') cut = c;
    if (cut) *cut = '\0';
    return path;
}

CString AccountIban(const Account& account, long& currency, bool foreign) {
    char text[IBAN::PrintSize] = {};
    long found = 0;
    if (IBAN::SelectIBAN(account.GetClient(), text, 36, found, MainConnection, 0) && *text) {
        currency = found;
        return text;
    }
    if (account.GetBalance() == 0) {
        if (CIBANFunc::SelectIBANByID(account.GetClient(), text, sizeof text, found, MainConnection,
                                      account.GetKey()) != 1)
            return CString();
        currency = found;
        return text;
    }
    std::vector<CIBANFunc::sIBANAcc> list;
    if (CIBANFunc::GetIbanAccBy13Acc(account, list, MainConnection) != 1 || list.empty()) return CString();
    const CIBANFunc::sIBANAcc* chosen = &list.front();
    if (foreign)
        for (const CIBANFunc::sIBANAcc& a : list)
            if (a.Value != GetGlobalData()->NatCurrency) {
                chosen = &a;
                break;
            }
    currency = chosen->Value;
    return chosen->IBAN;
}

int IsBankSetting12On(MarvoSql* sql) {
    char text[252] = {};
    if (GetBankSetting(12, text, sql) != 1) return 0;
    CString t(text);
    t.Trim();
    if (t.IsEmpty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(t.GetString(), &end);
    return end && *end == '\0' && value == 1 ? 1 : 0;
}

int FirstSlashPos(const char* text) {
    const char* slash = text ? std::strchr(text, '/') : nullptr;
    return slash ? static_cast<int>(slash - text) : -1;
}

int IsDashOrColonAt(const char* text, int pos) {
    if (!text || pos < 0 || pos >= static_cast<int>(std::strlen(text))) return -1;
    return text[pos] == '-' || text[pos] == ':' ? 1 : 0;
}

int CheckTextLayout(const CString& text, const char* name, const CKestlewinTemplate& tmpl, int& from, int& to) {
    const sKestlewinParam* entry = tmpl.Find(name);
    if (!entry) return 1;
    std::vector<long> widths(entry->Numbers, entry->Numbers + entry->NumberCount);
    long n = 0;
    if (std::strcmp(name, "NaznText") == 0) {
        const sKestlewinParam* next = tmpl.Find("NaznText1");
        if (!next) return 1;
        n = static_cast<long>(widths.size());
        widths.insert(widths.end(), next->Numbers, next->Numbers + next->NumberCount);
    }
    auto fail = [&](long a, long b) {
        from = static_cast<int>(a), to = static_cast<int>(b);
        return 0;
    };
    std::vector<long> starts;
    long start = 0;
    for (long w : widths) {
        starts.push_back(start);
        start += w;
    }
    const char* t = text.GetString();
    for (long s : starts)
        if (IsDashOrColonAt(t, static_cast<int>(s)) == 1) return fail(s, s + 1);
    for (size_t i = 0; i < starts.size(); ++i) {
        const CString line = text.Mid(starts[i], widths[i]);
        if (IsBlank(line.GetString())) return fail(starts[i], starts[i] + line.GetLength());
    }
    if (static_cast<long>(starts.size()) > n + 2) {
        long sum = 0;
        for (long i = 0; i < n + 2; ++i)
            sum += widths[i];
        if (sum > 0) {
            const CString line = text.Mid(starts[n + 2], widths[n + 2]);
            const int slash = FirstSlashPos(line.GetString());
            if (slash >= 0) return fail(starts[n + 2] + slash, starts[n + 2] + slash + 1);
        }
    }
    return 1;
}

CString ParamValue(const sQuery& q, const char* name, bool last) {
    CString value;
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) {
            value = p.Value;
            if (!last) break;
        }
    return value;
}

void SetOrAddParam(sQuery& q, const char* name, const CString& value) {
    bool found = false;
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) p.Value = value, found = true;
    if (!found) q.InputParams.emplace_back(q.ID, 0, name, value);
}

int LoadReestr(long reestrId, long reestrType, sQuery& reg) {
    reg = sQuery();
    reg.ID = reestrId;
    if (reestrId <= 0) return 0;
    const long rc = reg.Load(nullptr, 1, 1, 1, nullptr);
    if (rc != 1) reg.QueryType = 0;
    return rc == 1 && reg.QueryType == reestrType ? 1 : 0;
}

namespace {

// The currency letters of a currency number (the measure of its code in the
// currencies dictionary, type 4), when the code is there and open.
void CurrencyLetters(long currency, char (&letters)[4]) {
    sChoiceAnalytic a;
    a.AnalyticType = 4;
    a.AnalyticCode = currency;
    if (currency > 0 && a.Select(0, MainConnection) == 1 && a.IsOpen)
        std::snprintf(letters, sizeof letters, "%.3s", a.Measure);
}

bool SameAmount(const Money& a, const Money& b) {
    return CompareAmounts(a.ToDouble(), b.ToDouble()) == 0;
}

// The register's list and count written back; then, when changed, the
// register stored and its link rows rewritten.
sReestrResult StoreList(sQuery& reg, const std::vector<sReqListItem>& items, bool changed) {
    sReestrResult result;
    CString text;
    FormatReqList(items, text);
    SetOrAddParam(reg, "ListReq", text);
    CString count;
    count.Format("%ld", static_cast<long>(items.size()));
    SetOrAddParam(reg, "CountReq", count);
    if (!changed) return result;
    result.rc = reg.Update(1, nullptr, 1);
    if (result.rc != 1) return result;
    result.rc = SaveReestrLinks(*MainConnection, reg.QueryType, reg.ID, items);
    result.changed = result.rc == 1;
    result.shown = result.rc != 1;
    return result;
}

} // namespace

sReestrResult UpdateReestrList(const sQuery& request, long reestrType, long reestrId) {
    sReestrResult result;
    if (reestrId == 0) return result;
    sQuery reg;
    if (!LoadReestr(reestrId, reestrType, reg)) {
        result.missing = true;
        result.rc = 0;
        return result;
    }
    const CString number = ParamValue(request, "N_plt");
    Date date(0L);
    const CString dateText = CString(ParamValue(request, "DatePlt")).Trim();
    if (!dateText.IsEmpty()) date = dateText.GetString();
    // A currency request is listed with its converted amount and currency
    // when it has a conversion, else with its amount and currency.
    const bool currencyRequest = request.QueryType == 229;
    const bool converted = currencyRequest && std::atol(ParamValue(request, "Conv").GetString()) != 0;
    const char* amountName = !currencyRequest ? "004" : converted ? "AmConv" : "A04";
    const CString amountText = CString(ParamValue(request, amountName)).Trim();
    const Money amount = amountText.IsEmpty() ? Money(0.0) : Money(amountText.GetString());
    const CString isoText = CString(ParamValue(request, converted ? "CurrConv" : "ISO")).Trim();
    const long iso = isoText.IsEmpty() ? -1 : std::atol(isoText.GetString());

    char letters[4] = {};
    CurrencyLetters(iso, letters);

    std::vector<sReqListItem> items;
    GetReqListFromStr(ParamValue(reg, "ListReq").GetString(), items);
    auto it = std::find_if(items.begin(), items.end(), [&](const sReqListItem& i) { return i.ID == request.ID; });
    bool changed = true;
    if (it != items.end()) {
        changed = it->Number != number || !(it->DateReq == date) || !SameAmount(it->Amount, amount) ||
                  (currencyRequest && std::strncmp(it->Curr, letters, sizeof letters) != 0);
    } else {
        items.emplace_back();
        it = items.end() - 1;
        it->ID = request.ID;
    }
    it->Number = number;
    it->DateReq = date;
    it->Amount = amount;
    it->Reserved = iso;
    std::memcpy(it->Curr, letters, sizeof letters);
    return StoreList(reg, items, changed);
}

sReestrResult RemoveFromReestr(long requestId, long reestrType, long reestrId) {
    sReestrResult result;
    sQuery reg;
    if (!LoadReestr(reestrId, reestrType, reg)) {
        result.missing = true;
        return result;
    }
    const CString list = ParamValue(reg, "ListReq", true);
    if (list.IsEmpty()) return result;
    std::vector<sReqListItem> items;
    if (!GetReqListFromStr(list.GetString(), items)) return result;
    auto it = std::find_if(items.begin(), items.end(), [&](const sReqListItem& i) { return i.ID == requestId; });
    if (it != items.end()) items.erase(it);
    return StoreList(reg, items, true);
}

} // namespace payreq
