/*
 * Checks, fills, numbers, stores and takes apart payment registers. A register is a query whose
 * ListReq parameter holds its requests as text, while each member request points back through
 * IDReestr, NReestr and DateReestr, and the code here keeps both directions in step. Requests
 * found by FillReqListFromBase are turned into list items, CheckReestrQuery compares a list with
 * the stored requests, and StoreReestr then writes the register, its link rows and its members in
 * one transaction. PrefDelQuery and PrefStateQuery decide whether a delete or a state change may
 * go ahead, and PostDelQuery frees the members afterwards. The work runs on the shared
 * MainConnection, except the fill's row reading, which opens a connection of its own.
 */
#include "reestr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/carbonel/money.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/clock.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/querystream.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"

using CLIENT_SQUERY::sQuery;

namespace reestr {

// The last value is the currency flag. When it is set, ItemFromRequest reads other amount
// parameters, CheckReestrQuery stops after the bank, and PrefStateQuery skips the sending
// deadline.
const Kind kRouble{30, 29, false};
const Kind kCurrency{230, 229, true};

namespace {

// The transaction of one save or delete; the record's own store nests in it.
constexpr const char* kTransaction = "REESTR_TRNS";

// The %d takes an int, so both users of this text cast the long ID before formatting.
const char* const kLoadError = "Ошибка загрузки запроса с ID = %d.";

void Box(CWnd* parent, const CString& text, const char* caption, UINT type) {
    ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, caption, type);
}

void ShowLoadError(CWnd* parent, long id) {
    CString text;
    text.Format(kLoadError, static_cast<int>(id));
    Box(parent, text, "Ошибка", MB_OK | MB_ICONERROR);
}

// Loads a query by ID from the active table; false when it is not there.
bool LoadQuery(long id, sQuery& q) {
    // The query object may be reused, so it is emptied first. A load that reports 1 but leaves
    // QueryType at 0 still counts as not found.
    q.Clear();
    q.ID = id;
    return q.Load(MainConnection, 1) == 1 && q.QueryType != 0;
}

// The loop runs to the end on purpose: with several parameters of one name the last wins, the same
// rule LastParam follows.
sInputParam* FindParam(sQuery& q, const char* name) {
    sInputParam* found = nullptr;
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) found = &p;
    return found;
}

// Sets a parameter, appended when missing.
void PutParam(sQuery& q, const char* name, const CString& value) {
    if (sInputParam* p = FindParam(q, name)) {
        // Every parameter of that name gets the value, so no stale duplicate is left to be read or
        // stored.
        for (sInputParam& each : q.InputParams)
            if (!std::strcmp(each.Name, name)) each.Value = value;
        (void)p;
        return;
    }
    q.AddParam(sInputParam(q.ID, 0, name, value));
}

// A zero date becomes empty text, and ParseDate turns empty text back into a zero date, so "no
// date" survives a round trip.
CString DateText(const Date& d) {
    char buffer[64] = {};
    if (d.ToLong() != 0) d.ToStr(buffer, sizeof buffer, Date::GetFormat());
    return buffer;
}

// Empty text is a valid "no date". On failure the result is reset to the zero date, so a caller
// that goes on after false still works with a defined value.
bool ParseDate(const CString& text, Date& out) {
    out = Date(0L);
    if (text.IsEmpty()) return true;
    try {
        out = Date(text.GetString(), Date::GetFormat());
        return true;
    } catch (...) {
        out = Date(0L);
        return false;
    }
}

// Stores a member with its link parameters: the update's result.
long StoreMember(sQuery& member) {
    return member.Update(1, MainConnection, 1);
}

// Releases one member that still names the register (or any register when
// reestrId is 0): 1 done or nothing to do, else the update's result.
long ReleaseMember(const Kind& kind, long memberId, long reestrId) {
    sQuery member;
    // A request that no longer exists or has another type needs no release, so it reports 1 and
    // does not stop the save or delete that called.
    if (!LoadQuery(memberId, member) || member.QueryType != kind.memberType) return 1;
    CString current;
    LastParam(member, "IDReestr", current);
    // When register 15 releases a request whose IDReestr now says 18, the request is left alone. A
    // request without the parameter reads as 0 and is skipped as well.
    if (reestrId != 0 && std::atol(current.GetString()) != reestrId) return 1; // joined another one since
    bool any = false;
    for (sInputParam& p : member.InputParams) {
        // Only parameters already present are reset; none is added, and a request with none of the
        // three is not stored at all. "0" marks a free request, since the fill and the check treat
        // only a positive IDReestr as membership.
        if (!std::strcmp(p.Name, "IDReestr") || !std::strcmp(p.Name, "NReestr")) {
            p.Value = "0";
            any = true;
        } else if (!std::strcmp(p.Name, "DateReestr")) {
            p.Value = "";
            any = true;
        }
    }
    return any ? StoreMember(member) : 1;
}

void WriteLog(const char* text) {
    const char* user = MainConnection ? MainConnection->GetMainUserName() : "";
    CStdLog::WriteToLog(1, user, "CheckQuery", text);
}

} // namespace

// A non-zero error type excludes the request whatever its status. FillReqListFromBase also demands
// state 16, which is not among the codes below, so there it is the error test that makes the
// difference.
bool IsReqStatusExcluded(long errorType, long status) {
    if (errorType != 0) return true;
    switch (status) {
    case 3:
    case 5:
    case 7:
    case 11:
    case 18:
    case 20:
    case 21:
    case 22:
        return true;
    default:
        return false;
    }
}

// Returns the number the procedure reports plus one: 7 gives 8, and no row gives 1. Without a
// connection, or after a failed call whose error is shown, the answer is 1 too, so the caller gets
// a usable number either way.
long GetNextReestrNumber(const Kind& kind) {
    if (!MainConnection) return 1;
    MarvoSql& sql = *MainConnection;
    long type = kind.type, number = 0;
    sql.SetProcCmd("GetNPlt");
    sql.SetParam("@QueryType", &type);
    long rc = 0;
    if (sql.Send()) {
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Bind(&number);
            // The body is empty because Fetch writes through the bound address; after the loop the
            // variable holds the value of the last row.
            while (sql.Fetch()) {
            }
        }
        rc = sql.GetReturnValue();
    } else {
        rc = sql.GetReturnValue();
    }
    if (rc != 1) {
        ShowError(sql, rc);
        return 1;
    }
    return number + 1;
}

CString CurrencyLetters(long code) {
    const sChoiceAnalytic a = GetChoiceAnalytic(4, code, 0, MainConnection);
    // The lookup's answer counts only if it carries the code that was asked for and has letters;
    // otherwise the result is empty. A longer measure is cut to three characters.
    if (a.AnalyticCode != code || !a.Measure[0]) return "";
    return CString(a.Measure).Left(3);
}

// The value is left untouched when the name is missing, so callers pass an empty string or test
// the result.
bool LastParam(const sQuery& query, const char* name, CString& value) {
    bool found = false;
    for (const sInputParam& p : query.InputParams)
        if (!std::strcmp(p.Name, name)) {
            value = p.Value;
            found = true;
        }
    return found;
}

// Builds a list item from a request's parameters and reports the register it belongs to, 0 for
// none. It stops at the first unreadable date or amount and names the type in badType; the fields
// read after that point, the register among them, then keep their defaults.
bool ItemFromRequest(const Kind& kind, const sQuery& request, sReqListItem& item, long& reestrId,
                     CString* badType) {
    item = sReqListItem();
    item.ID = request.ID;
    reestrId = 0;
    CString text;
    if (LastParam(request, "N_plt", text)) item.Number = text;
    if (LastParam(request, "DatePlt", text) && !ParseDate(text, item.DateReq)) {
        if (badType) *badType = "Date";
        return false;
    }
    // The names of the parameters to read. A rouble request uses 004 and ISO; a currency request
    // uses A04 and ISO, or AmConv and CurrConv when Conv holds a non-zero number. So Conv "1"
    // takes the converted pair, while "0" or no Conv takes the plain one.
    const char* amount = "004";
    const char* currency = "ISO";
    if (kind.currency) {
        CString conv;
        const bool converted = LastParam(request, "Conv", conv) && std::atol(conv.GetString()) != 0;
        amount = converted ? "AmConv" : "A04";
        currency = converted ? "CurrConv" : "ISO";
    }
    if (LastParam(request, amount, text)) {
        try {
            item.Amount = text.IsEmpty() ? Money(0.0) : Money(text.GetString());
        } catch (...) {
            if (badType) *badType = "Money";
            return false;
        }
    }
    // -1 stands for a request that has no currency parameter, to keep it apart from a stored code
    // of 0.
    item.Reserved = LastParam(request, currency, text) ? std::atol(text.GetString()) : -1;
    if (LastParam(request, "IDReestr", text)) reestrId = std::atol(text.GetString());
    return true;
}

// ---------------------------------------------------------------- the check

int CheckReestrQuery(const Kind& kind, sQuery* query, CWnd* parent) {
    // Returns 1 when the register may be stored, kRefused after a message about its contents, and
    // -1 after a message that the list text cannot be parsed. It also changes the query: MFO1 is
    // replaced here, and for roubles ListReq is rewritten at the end.
    if (!query) return kRefused;
    static sQueryType type;
    if (type.Params.empty()) {
        type.QueryType = kind.type;
        type.LoadParams(0, MainConnection, 1);
    }
    CString list, numberText, countText;
    sInputParam* listParam = nullptr;
    CString bic;
    bool hasMfo = false;
    for (sInputParam& p : query->InputParams) {
        if (!std::strcmp(p.Name, "ListReq")) {
            list = p.Value;
            listParam = &p;
        } else if (!std::strcmp(p.Name, "N_plt")) {
            numberText = p.Value;
        } else if (!std::strcmp(p.Name, "CountReq")) {
            countText = p.Value;
        } else if (!std::strcmp(p.Name, "MFO1")) {
            // The value the caller supplied is overwritten with the BIC found for the bank code in
            // the passport. If none is found the parameter becomes empty, and the dictionary
            // lookup below is made with that empty text.
            const char* passportBic = CBankDict::GetBICbyCode(GetPassport()->MFO);
            p.Value = passportBic ? passportBic : "";
            bic = p.Value;
            hasMfo = true;
        }
    }
    (void)hasMfo;
    if (!CBankDict::GetAnalytic(bic.GetString())) {
        CString caption = GetQueryParamCaption("MFO1", type);
        CString text;
        text.Format("Значение параметра \"%s\"(%s) %s не найдено в справочнике банков.%s", caption.GetString(),
                    "MFO1", bic.GetString(), (CString("\r\nРеестр № ") + numberText).GetString());
        Box(parent, text, "Предупреждение", MB_OK | (kind.currency ? MB_ICONEXCLAMATION : MB_ICONWARNING));
        return kRefused;
    }
    if (kind.currency) return 1; // the currency register checks its bank only

    CString suffix;
    suffix.Format("%d.", static_cast<int>(std::atol(numberText.GetString())));
    std::vector<sReqListItem> items;
    if (!GetReqListFromStr(list.GetString(), items)) {
        CString text;
        text.Format("Параметр \"Платежные требования\"(ListReq) имеет не верный формат\r\nРеестр № %d",
                    static_cast<int>(std::atol(numberText.GetString())));
        Box(parent, text, "Предупреждение", MB_OK | MB_ICONWARNING);
        return -1;
    }
    auto refuse = [&](const CString& text) {
        Box(parent, text, "Предупреждение", MB_OK | MB_ICONWARNING);
        return kRefused;
    };
    // The declared count must equal the number of parsed items. A missing or non-numeric CountReq
    // reads as 0, so it matches only an empty list.
    if (static_cast<long>(items.size()) != std::atol(countText.GetString()))
        return refuse("Параметр \"Кол-во требований в реестре\"(CountReq) задан не верно.\r\nКоличество "
                      "платежныйх требований указано не верно. \r\nРеестр № " +
                      suffix);
    const GlobalData* global = GetGlobalData();
    for (sReqListItem& item : items) {
        CString id;
        id.Format("%d", static_cast<int>(item.ID));
        // The object is new for each item and the load's result is not used: a QueryType still at
        // 0 is what marks the request as not found.
        sQuery request;
        request.ID = item.ID;
        request.Load(MainConnection, 1);
        if (request.QueryType == 0)
            return refuse("Параметр \"Платежные требования\"(ListReq) задан неверно.\rПлатежное требование с "
                          "идентификационным номером " +
                          id + " не найдено.\r\nРеестр № " + suffix);
        if (request.QueryType != kind.memberType)
            return refuse("Параметр \"Платежные требования\" (ListReq) задан неверно.\rДокумент под номером " +
                          id + " не является платежным требованием.\r\nРеестр № " + suffix);
        // A request can be stored in a register only while it is in state 16. PrefStateQuery later
        // demands that the members have moved on from it, so the two tests belong to different
        // moments in a register's life.
        if (request.Err.Status != 16)
            return refuse("Платежное требование с ID = " + id +
                          " должно находиться в состоянии \"Подготовлен\"\r\nРеестр № " + suffix);
        // The list text carries copies of the request's number, amount and date, so each is
        // compared with the stored request in case it was edited after the list was built. If a
        // name occurs twice, both values have to agree.
        for (const sInputParam& p : request.InputParams) {
            if (!std::strcmp(p.Name, "N_plt")) {
                if (p.Value != item.Number)
                    return refuse("Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение "
                                  "номера платежного требования не соответствует значению в платежном "
                                  "требовании с ID = " +
                                  id + ".\r\nРеестр № " + suffix);
            } else if (!std::strcmp(p.Name, "IDReestr")) {
                // For register 15 saved again, a request that says 15 or 0 passes and one that
                // says 18 is refused. A new register has ID 0, so there every positive value is
                // refused.
                const long other = std::atoi(p.Value.GetString());
                // A member of this very register is released and linked again by the save.
                if (other > 0 && (query->ID == 0 || other != query->ID))
                    return refuse("Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nПлатежное "
                                  "требование с ID =" +
                                  id + " уже включено в реестр " + p.Value + "\r\nРеестр № " + suffix);
            } else if (!std::strcmp(p.Name, "004")) {
                // An unreadable amount is logged and compared as 0, so the item passes only if its
                // own amount is zero as well.
                double amount = 0;
                try {
                    amount = p.Value.IsEmpty() ? 0.0 : Money(p.Value.GetString()).ToDouble();
                } catch (...) {
                    WriteLog("Ошибка при преобразовании параметра в тип Money");
                }
                char a[64], b[64];
                // Both amounts are compared as text with two decimals, so a binary rounding
                // difference beyond the second decimal does not count as a mismatch.
                std::snprintf(a, sizeof a, "%030.2f", item.Amount.ToDouble());
                std::snprintf(b, sizeof b, "%030.2f", amount);
                if (std::strcmp(a, b) != 0)
                    return refuse("Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение "
                                  "суммы не соответствует значению в платежном требовании с ID = " +
                                  id + ".\r\nРеестр № " + suffix);
            } else if (!std::strcmp(p.Name, "DatePlt")) {
                Date date(0L);
                // An unreadable date is logged and compared as the zero date, which ParseDate
                // leaves behind.
                if (!ParseDate(p.Value, date)) WriteLog("Ошибка при преобразовании параметра в тип Date");
                if (date.ToLong() != item.DateReq.ToLong())
                    return refuse("Параметр \"Платежные требования\" (ListReq) задан неверно.\r\n\r\nЗначение "
                                  "даты платежного требования не соответствует значению в платежном "
                                  "требовании  с ID = " +
                                  id + "\r\nРеестр № " + suffix);
            }
        }
        // The items take the national currency from the global data, whatever the list text said.
        // This is only reached for rouble registers.
        item.Reserved = global->NatCurrency;
        std::snprintf(item.Curr, sizeof item.Curr, "%.3s", global->NatCurrencyISO);
    }
    CString rewritten;
    // The text is rebuilt only after every item has passed, so a refusal leaves ListReq as it was.
    FormatReqList(items, rewritten);
    if (listParam) listParam->Value = rewritten;
    return 1;
}

// ---------------------------------------------------------------- the fill

long FillReqListFromBase(const Kind& kind, const Account& account, const Date& from, const Date& to,
                         long ownReestrId, std::vector<sReqListItem>& list,
                         const std::function<void(const CString&)>& status) {
    // The list is emptied before anything can fail, so after a connection error the caller holds
    // no rows of an earlier fill. The result is the procedure's return value, 1 for success; other
    // values are shown here once the rows are read.
    list.clear();
    // A separate connection keeps this row set apart from MainConnection, which CurrencyLetters
    // queries while the rows are still being read.
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return own.GetReturnValue();
    const GlobalData* global = GetGlobalData();
    long officer = global->ModeReport != 0 ? -1 : global->CurrOfficer;
    long type = kind.memberType, reestrType = kind.type, zero = 0;
    long acc[3] = {account.GetBalance(), account.GetClient(), account.GetKey()};
    Date dateFrom = from, dateTo = to;
    own.SetProcCmd("OrnQueryList");
    own.SetParam("@Officer", &officer);
    own.SetParam("@QueryType", &type);
    own.SetParam("@AccBalance", &acc[0]);
    own.SetParam("@AccClient", &acc[1]);
    own.SetParam("@AccKey", &acc[2]);
    own.SetParam("@DateIn1", &dateFrom);
    // An open-ended period has a zero end date, which is sent as an empty value instead of a date.
    if (dateTo.ToLong() != 0)
        own.SetParam("@DateIn2", &dateTo);
    else
        own.SetParam("@DateIn2", "", CS_INPUTVALUE, 1);
    own.SetParam("@ForMail", &zero);
    own.SetParam("@ReestrType", &reestrType);
    own.SetParam(kind.currency ? "@P_OFFC" : "@Offc", &zero);
    own.SetParam(kind.currency ? "@P_QUERY_ID" : "@QueryID", &zero);
    // These variables carry state between the three callbacks below: the header starts a request
    // and decides whether to skip it, the parameter rows are added to it, and the last callback
    // turns it into a list item.
    sQuery current;
    bool skipped = false;
    // ItemFromRequest uses -1 for "no currency", so the start value has to be another one for the
    // first item to trigger a lookup.
    long lastCode = -2;
    CString lastLetters;
    ReadQueryRows(
        own, own.IsADO() != 0,
        [&](const sQueryHeaderRow& h) {
            current.Clear();
            h.Fill(current);
            // Only prepared requests can join a register (its check refuses any
            // other state), so the signed, sent and answered ones of the period,
            // the bank's own demands among them, are left out too.
            skipped = IsReqStatusExcluded(h.errType, h.state) || h.state != 16;
            if (!skipped && status) {
                CString text;
                // The number shown is that of the requests accepted so far, before the current
                // one, so the first message says 0.
                text.Format("Найдено %d записей...", static_cast<int>(list.size()));
                status(text);
            }
        },
        [&](const sQueryParamRow& p) {
            if (!skipped) current.AddParam(sInputParam(current.ID, p.num, p.name, p.value));
        },
        [&] {
            if (skipped) return;
            sReqListItem item;
            long member = 0;
            if (!ItemFromRequest(kind, current, item, member)) {
                // An unreadable date or amount reads as empty, as the list shows it.
                CString text;
                // ItemFromRequest gave up before it read the register, so it is read here. Without
                // this, a request with a bad date that already belongs to another register would
                // look free and be offered again.
                if (LastParam(current, "IDReestr", text)) member = std::atol(text.GetString());
                item.ID = current.ID;
                LastParam(current, "N_plt", item.Number);
            }
            // When register 15 is being filled, requests that say 0 or 15 stay and one that says
            // 18 is dropped. With ownReestrId 0, every request already in a register is dropped.
            if (member > 0 && member != ownReestrId) return;
            // The letters are looked up again only when the code changes, so a run of requests in
            // one currency costs one query.
            if (item.Reserved != lastCode) {
                lastLetters = CurrencyLetters(item.Reserved);
                lastCode = item.Reserved;
            }
            std::snprintf(item.Curr, sizeof item.Curr, "%s", lastLetters.GetString());
            list.push_back(item);
        });
    if (status) status("");
    const long rc = own.GetReturnValue();
    if (rc != 1) ShowError(own, rc);
    return rc;
}

// ---------------------------------------------------------------- the store

namespace {

// The IDs the stored register lists (none for a new one).
std::set<long> StoredMembers(long reestrId) {
    // If the register cannot be loaded the set is empty, and StoreReestr then releases nobody.
    // Items without an ID are left out because they point to no request.
    std::set<long> ids;
    if (reestrId <= 0) return ids;
    sQuery stored;
    if (!LoadQuery(reestrId, stored)) return ids;
    CString text;
    LastParam(stored, "ListReq", text);
    std::vector<sReqListItem> items;
    GetReqListFromStr(text.GetString(), items); // the readable items
    for (const sReqListItem& i : items)
        if (i.ID != 0) ids.insert(i.ID);
    return ids;
}

// The rows a value is stored in (one at least).
long RowsOf(const CString& value) {
    const long length = value.GetLength();
    // Division rounded up, with an empty value still taking one row. If a piece held 100
    // characters, lengths 0 and 100 would give 1 row and 101 would give 2.
    return std::max(1L, (length + CLIENT_SQUERY::kParamPieceLength - 1) / CLIENT_SQUERY::kParamPieceLength);
}

// Stores a loaded member with its link parameters set. Where its rows stand
// as a whole store writes them (numbered from 0 in order, no name with "#",
// each link parameter in one row) only the link rows change, or a missing one
// is added after the rest; else the member is stored whole. The stored rows
// come out the same either way.
long StoreLinkParams(sQuery& member, const std::pair<const char*, CString> (&links)[3]) {
    long rows = 0;
    bool inPlace = MainConnection != nullptr;
    for (const sInputParam& p : member.InputParams) {
        // The running total is the row number the next parameter must have. If three values take
        // 1, 2 and 1 rows, their NumParam must be 0, 1 and 3; anything else means a whole store.
        // After the loop the total is the number following the last stored row, where a missing
        // link parameter goes.
        if (p.NumParam != rows || std::strchr(p.Name, '#')) inPlace = false;
        rows += RowsOf(p.Value);
    }
    for (const auto& [name, value] : links) {
        // Both the new value and the stored one must fit in a single row, because changing the
        // number of rows would shift the numbering of the parameters after it.
        if (RowsOf(value) > 1) inPlace = false;
        for (const sInputParam& p : member.InputParams)
            if (!std::strcmp(p.Name, name) && RowsOf(p.Value) > 1) inPlace = false;
    }
    if (!inPlace) {
        for (const auto& [name, value] : links)
            PutParam(member, name, value);
        return StoreMember(member);
    }
    MarvoSql& sql = *MainConnection;
    for (const auto& [name, value] : links) {
        long rc = 1;
        if (FindParam(member, name)) {
            long qid = member.ID;
            sql.SetProcCmd("OrnQueryInputParamSet");
            sql.SetParam("@QueryID", &qid);
            sql.SetParam("@NameParam", name);
            sql.SetParam("@Value", value.GetString());
            rc = sql.ExecProc();
            // The object in memory is changed along with the database, so the member still matches
            // its stored rows.
            PutParam(member, name, value);
        } else {
            sInputParam added(member.ID, 0, name, value);
            rc = member.InsertParam(member.ID, rows, added, nullptr, &sql);
            member.AddParam(std::move(added));
        }
        // Link parameters written before the failure are not undone here; the rollback in
        // StoreReestr does that.
        if (rc != 1) return rc;
    }
    return 1;
}

// Sets the link parameters of every listed member: 1, or 0 after the box.
int SetReqLinkParams(const Kind& kind, long reestrId, long number, const Date& date,
                     const std::vector<sReqListItem>& list, CWnd* parent) {
    CString id, num;
    id.Format("%ld", reestrId);
    num.Format("%ld", number);
    const CString dateText = DateText(date);
    // Each member is loaded afresh, since the list holds only a few of its fields. Unlike
    // ReleaseMember, a missing request or one of another type is an error here: the register would
    // otherwise list something that cannot point back to it.
    for (const sReqListItem& item : list) {
        sQuery member;
        if (!LoadQuery(item.ID, member) || member.QueryType != kind.memberType) {
            ShowLoadError(parent, item.ID);
            return 0;
        }
        const std::pair<const char*, CString> links[] = {{"IDReestr", id}, {"NReestr", num}, {"DateReestr", dateText}};
        if (const long rc = StoreLinkParams(member, links); rc != 1) {
            ShowError(rc, MainConnection, parent ? parent->GetSafeHwnd() : nullptr);
            return 0;
        }
    }
    return 1;
}

} // namespace

// Runs in a fixed order inside one transaction: the register itself, the release of dropped
// members, the link rows, then the members' own parameters. Returns 1 after the commit, or 0 with
// everything rolled back and the error shown.
int StoreReestr(const Kind& kind, sQuery& query, int mode, long* id, long* status,
                const std::vector<sReqListItem>& list, long number, const Date& date, CWnd* parent) {
    if (!MainConnection) return 0;
    MarvoSql& sql = *MainConnection;
    const HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    // Both branches below may change the query's ID, so it is kept and put back on failure;
    // otherwise the query could carry the ID of a register that was rolled back.
    const long keptId = query.ID;
    CNamedTransaction transaction(sql, kTransaction);
    if (!transaction.IsOpen()) {
        ShowError(transaction.BeginResult(), &sql, owner);
        return 0;
    }
    // A code of 0 means the failing step has already shown its message. The rollback comes before
    // the box, so the transaction is not held open while the user reads it.
    auto fail = [&](long rc) {
        transaction.Rollback();
        query.ID = keptId;
        if (rc != 0) ShowError(rc, &sql, owner);
        return 0;
    };
    long rc = 1;
    std::set<long> before;
    // Modes 0 and 2 insert a new register in status 16; any other mode updates the one named by
    // id.
    if (mode == 0 || mode == 2) {
        query.Err.Status = 16;
        rc = query.Insert(&sql, 1);
    } else {
        query.ID = id ? *id : 0;
        query.Err.Status = status ? *status : 16;
        // Saving a register in status 20 puts it back to 16; other statuses are kept.
        if (query.Err.Status == 20) query.Err.Status = 16;
        // The old members must be read before the update, which replaces the stored ListReq they
        // are taken from.
        before = StoredMembers(query.ID);
        rc = query.Update(1, &sql, 1);
    }
    if (rc != 1) return fail(rc);
    // Requests the register no longer lists leave it now, with the rest of the save.
    std::set<long> now;
    for (const sReqListItem& i : list)
        now.insert(i.ID);
    // If the stored register listed 101, 102 and 103 and the list now has 101, 103 and 104, only
    // 102 is released here. The other three get their link parameters further down.
    for (long member : before)
        if (!now.count(member))
            if ((rc = ReleaseMember(kind, member, query.ID)) != 1) return fail(rc);
    if (SaveReestrLinks(sql, kind.type, query.ID, list) != 1) return fail(0); // shown by it
    // This needs the ID the register has after the insert, so it cannot run any earlier.
    if (SetReqLinkParams(kind, query.ID, number, date, list, parent) != 1) return fail(0);
    if ((rc = transaction.Commit()) != 1) return fail(rc);
    // The caller's variables change only after the commit, so a failed save leaves them as they
    // were.
    if (id) *id = query.ID;
    if (status) *status = query.Err.Status;
    return 1;
}

// ---------------------------------------------------------------- the journal's hooks

int PrefDelQuery(const Kind& kind, sQuery* query, CWnd* parent) {
    // Returns 1 to let the delete go on and 0 to stop it. A register without a list has no members
    // to protect and may be deleted.
    if (!query) return 0;
    CString text;
    if (!LastParam(*query, "ListReq", text) || text.IsEmpty()) return 1;
    std::vector<sReqListItem> items;
    if (!GetReqListFromStr(text.GetString(), items)) {
        // A damaged list does not say which requests to free, so the user decides. Cancel is the
        // default button, so a stray Enter keeps the register.
        const int answer = ::MessageBox(
            parent ? parent->GetSafeHwnd() : nullptr,
            "Нарушен формат параметра \"ListReq\" (список требований). Требования, которые входили в данный "
            "реестр, необходимо вручную (из формы ввода запроса) поместить в другой реестр.\r\nУдалить данный "
            "запрос в любом случае?",
            "Предупреждение", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
        return answer == IDOK ? 1 : 0;
    }
    for (const sReqListItem& item : items) {
        sQuery member;
        // A listed request that is gone or has another type does not hold up the delete.
        if (!LoadQuery(item.ID, member) || member.QueryType != kind.memberType) continue;
        const long s = member.Err.Status;
        if (s == 13 || s == 17 || s == 18) {
            query->Err.ErrorText = "Некоторые требования из реестра уже подготовлены к отправке либо "
                                   "отправлены.\r\nПереведите все платежные требования реестра в состояние "
                                   "\"Подготовлен\" и повторите попытку.";
            return 0;
        }
    }
    return 1;
}

int PostDelQuery(const Kind& kind, sQuery* query) {
    if (!query || !MainConnection) return 1;
    MarvoSql& sql = *MainConnection;
    CString text;
    std::vector<sReqListItem> items;
    // With an unreadable list no member is released, but the link rows are still deleted below.
    const bool readable =
        LastParam(*query, "ListReq", text) && !text.IsEmpty() && GetReqListFromStr(text.GetString(), items);
    CNamedTransaction transaction(sql, kTransaction);
    // One result code runs through all the steps: once it is not 1, the remaining releases, the
    // link delete and the commit are skipped and control falls to the rollback.
    long rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
    if (readable)
        for (size_t i = 0; rc == 1 && i < items.size(); ++i)
            rc = ReleaseMember(kind, items[i].ID, query->ID); // one that names another register stays there
    if (rc == 1) {
        long reestrId = query->ID;
        sql.SetProcCmd("OrnReestrDelete");
        sql.SetParam("@ReestrID", &reestrId);
        rc = sql.ExecProc();
    }
    if (rc == 1) rc = transaction.Commit();
    if (rc != 1) {
        transaction.Rollback();
        // The journal answers the delete with this text: the register is gone,
        // its members and link rows are as they were.
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, sql);
        query->Err.ErrorText = CString("Требования удаленного реестра не освобождены.\r\n") + text;
    }
    return rc == 1 ? 1 : 0;
}

int PrefStateQuery(const Kind& kind, sQuery* query, int newStatus) {
    // Only a move to state 17 is checked; any other change is allowed at once, even for a null
    // query.
    if (newStatus != 17) return 1;
    if (!query) return 0;
    auto refuse = [&](const CString& text) {
        // The refusal is handed back in the query's error text and no box is shown here.
        query->Err.ErrorText = text;
        return 0;
    };
    CString dateText, text;
    LastParam(*query, "DatePlt", dateText);
    Date date(0L);
    // The result is not tested because a missing or unreadable date leaves the zero date, and the
    // deadline below is then counted from that.
    ParseDate(dateText, date);
    if (!LastParam(*query, "ListReq", text) || text.IsEmpty())
        return refuse("Параметр \"ListReq\" (список требований) в запросе не найден либо он имеет пустое "
                      "значение.\r\nРеестр без платежных требований не может быть отправлен.");
    std::vector<sReqListItem> items;
    if (!GetReqListFromStr(text.GetString(), items))
        return refuse("Нарушен формат параметра \"ListReq\" (список требований).\r\nПопробуйте открыть и "
                      "сохранить запрос заново.");
    for (const sReqListItem& item : items) {
        sQuery member;
        if (!LoadQuery(item.ID, member)) {
            CString msg;
            msg.Format(kLoadError, static_cast<int>(item.ID));
            return refuse(msg);
        }
        const long s = member.Err.Status;
        // State 16, which CheckReestrQuery requires on saving, is not accepted here, so the
        // members have to be moved on before their register can be sent.
        if (s != 4 && s != 6 && s != 13 && s != 17 && s != 18)
            return refuse("Некоторые требования из реестра не подготовлены к отправке либо не "
                          "отправлены.\r\nПереведите все платежные требования реестра в состояние \"Готов к "
                          "отправке\" и повторите попытку.");
    }
    if (kind.currency) return 1;
    // Eleven days after the register's date, at midnight.
    Date deadline(date.ToLong() + 11);
    const Date now;
    // For a register dated day 100 the deadline is day 111: all of day 110 passes, and on day 111
    // only midnight itself does. That leaves ten full days after the register's date.
    if (deadline.ToLong() < now.ToLong() ||
        (deadline.ToLong() == now.ToLong() && now.TimeToLong() > 0)) {
        char day[32] = {};
        date.ToStr(day, sizeof day, static_cast<sDateFormat>(3));
        CString msg;
        msg.Format("Реестр платежных требований не может быть отправлен в банк, т.к. дата документа '%s' "
                   "превышает срок отправки более чем на 10 дней.",
                   day);
        return refuse(msg);
    }
    return 1;
}

} // namespace reestr
