#include "recallorders.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/ostrevan/globaldata.h"
#include "database/visibility.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/squery.h"

namespace recall {

namespace {

// A parameter of the query, joined by its name.
std::string Param(const char* alias, const char* name) {
    return std::string(" JOIN OrnQueryInputParam ") + alias + " ON " + alias + ".QueryID = q.ID AND " +
           alias + ".NameParam = '" + name + "'";
}

// The name of the query's state; queries of a state the dictionary does not
// name are listed too, with an empty name.
const char* const kStateName = "(SELECT MIN(st.AnalyticName) FROM AnalyticCodes st WHERE st.AnalyticType = "
                               "550 AND st.AnalyticCode = q.Status)";

const char* const kPeriod = " q.DateTimeIn >= @DateFrom AND q.DateTimeIn <= @DateTo";

std::string TypeList(const sRecallKind& kind) {
    std::string list;
    for (long type : kind.recalledTypes)
        list += (list.empty() ? "" : ", ") + std::to_string(type);
    return list;
}

// A value stored in pieces ("name#1"...) is read whole.
void JoinPieces(MarvoSql& sql, const std::string& id, const char* name, std::string& value) {
    // A piece holds 248 characters: a shorter value is whole.
    if (value.size() < 248) return;
    CLIENT_SQUERY::sQuery q;
    q.ID = std::atol(id.c_str());
    if (q.Load(&sql, 1, 0, 1, name) != 1) return;
    CString whole;
    q.GetParam(name, whole);
    if (whole.GetLength() > static_cast<int>(value.size())) value = whole.GetString();
}

} // namespace

std::string PeriodBound(const Date& date, bool end) {
    if (date.ToLong() == 0 && !end) return "0000-00-00 00:00:00";
    char text[40] = {};
    long hour = 0, minute = 0, second = 0;
    try {
        hour = date.GetHour(), minute = date.GetMinute(), second = date.GetSecond();
    } catch (...) {
    }
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d %02ld:%02ld:%02ld%s", date.GetYear(),
                  static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()), hour, minute, second,
                  end ? ".999" : "");
    return text;
}

std::string OrdersStatement(const sRecallKind& kind, bool ibanMode) {
    std::string sql;
    switch (kind.form) {
    case Form::Order:
    case Form::Standing:
        sql =
            "SELECT n.Value, q.QueryType, a.Value, s.Value, d.Value, kn.Value, ka.Value, m.Value, b.Value, ";
        sql += kStateName;
        sql += ", q.ID FROM OrnQuery q" + Param("a", "Acc") + Param("n", "N_plt") + Param("s", "004") +
               Param("d", "DatePlt") + Param("kn", "KorName") + Param("ka", "KorAcc") + Param("m", "MFO2") +
               Param("b", "Bank2");
        // A standing order names its currency too.
        if (kind.form == Form::Standing) sql += Param("c", "026");
        sql += " WHERE q.QueryType IN (" + TypeList(kind) + ") AND" + kPeriod + " AND a.Value = @Acc";
        break;
    case Form::StandingCurrency:
        sql = "SELECT n.Value, q.QueryType, a.Value, s.Value, d.Value, c.Value, ";
        sql += kStateName;
        sql += ", q.ID FROM OrnQuery q" + Param("a", "Acc") + Param("n", "N_plt") + Param("s", "004") +
               Param("d", "DatePlt") + Param("c", "026");
        sql += " WHERE q.QueryType IN (" + TypeList(kind) + ") AND" + kPeriod + " AND a.Value = @Acc";
        break;
    case Form::CurrencyOrder:
        sql = "SELECT n.Value, q.QueryType, q.AccBalance, q.AccClient, q.AccKey, s.Value, d.Value, c.Value, ";
        sql += kStateName;
        sql += ", q.ID";
        if (ibanMode) sql += ", acc.IBAN";
        sql += " FROM OrnQuery q JOIN OrnQueryInputParam n ON n.QueryID = q.ID AND n.NameParam IN ('Number', "
               "'N_plt')" +
               Param("s", "005") + Param("d", "Date") + Param("c", "026");
        // In IBAN mode the account found for an IBAN has no balance number
        // (0): the client number and key name it.
        if (ibanMode)
            sql += " JOIN OrnAccounts acc ON acc.AccClient = q.AccClient AND acc.AccKey = q.AccKey AND "
                   "(q.AccBalance = 0 OR acc.AccBalance = q.AccBalance) AND acc.IBAN IS NOT NULL";
        sql += " WHERE q.QueryType IN (" + TypeList(kind) + ") AND" + kPeriod +
               " AND (@AnyBalance = 0 OR q.AccBalance = @AccBalance) AND q.AccClient = @AccClient AND "
               "q.AccKey = @AccKey";
        break;
    }
    // The officer's own orders and those his rights let him read: the picker
    // shows their text.
    sql += " AND " + orn::db::QueryReadBy("q", "@Officer") + " ORDER BY q.DateTimeIn, q.ID";
    return sql;
}

bool LoadOrders(const sRecallKind& kind, const sOrderFilter& filter, std::vector<CAccList>& rows,
                const std::function<void(size_t)>& progress) {
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    MarvoSql sql;
    if (!sql.CreateConnect()) return false;
    const std::string statement = OrdersStatement(kind, ibanMode);
    std::string from = PeriodBound(filter.from, false), to = PeriodBound(filter.to, true);
    std::string account = filter.account;
    long balance = filter.national.GetBalance(), client = filter.national.GetClient(),
         key = filter.national.GetKey();
    long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer;
    sql.SetLangCmd(statement.c_str());
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@DateFrom", from.c_str());
    sql.SetParam("@DateTo", to.c_str());
    if (kind.form == Form::CurrencyOrder) {
        sql.SetParam("@AnyBalance", &balance);
        sql.SetParam("@AccBalance", &balance);
        sql.SetParam("@AccClient", &client);
        sql.SetParam("@AccKey", &key);
    } else {
        sql.SetParam("@Acc", account.c_str());
    }
    if (!sql.Send()) return false;

    const CAccList::Form form = kind.Currency() ? CAccList::kCurrencyForm : CAccList::kBeneficiaryForm;
    std::vector<CAccList> read;
    char num[33] = {}, acc[252] = {}, summa[26] = {}, data[32] = {}, recName[252] = {}, recAcc[64] = {},
         recBank[32] = {}, recBankName[252] = {}, status[256] = {}, currency[16] = {}, iban[64] = {};
    long type = 0, id = 0, accParts[3] = {};
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(num, 32);
        sql.Bind(&type);
        if (kind.form == Form::CurrencyOrder) {
            sql.Bind(&accParts[0]), sql.Bind(&accParts[1]), sql.Bind(&accParts[2]);
        } else {
            sql.Bind(acc, 251);
        }
        sql.Bind(summa, 25);
        sql.Bind(data, 31);
        if (kind.Beneficiary()) {
            sql.Bind(recName, 251), sql.Bind(recAcc, 63), sql.Bind(recBank, 31), sql.Bind(recBankName, 251);
        } else {
            sql.Bind(currency, 15);
        }
        sql.Bind(status, 255);
        sql.Bind(&id);
        if (kind.form == Form::CurrencyOrder && ibanMode) sql.Bind(iban, 63);
        while (sql.Fetch()) {
            CAccList item(form);
            item.Number = num;
            item.QueryType = type;
            if (kind.form == Form::CurrencyOrder) {
                char text[IBAN::PrintSize] = {};
                if (ibanMode)
                    IBAN(iban).Get(text, sizeof text, IBAN_STORED);
                else
                    Account(accParts[0], accParts[1], accParts[2]).ToStr(text, 1);
                item.Account = text;
            } else {
                item.Account = acc;
            }
            try {
                item.Amount = Money(summa);
            } catch (...) {
                // An amount that does not read is shown as 0.
                item.Amount = Money();
            }
            item.DateText = data;
            item.ReceiverName = recName;
            item.ReceiverAcc = recAcc;
            item.ReceiverBank = recBank;
            item.ReceiverBankName = recBankName;
            item.Status = status;
            item.ID = std::to_string(id);
            item.Currency = currency;
            read.push_back(std::move(item));
            if (progress) progress(read.size());
        }
    }
    if (sql.GetReturnValue() != 1) return false;
    for (CAccList& item : read) {
        if (kind.Beneficiary()) {
            JoinPieces(sql, item.ID, "KorName", item.ReceiverName);
            JoinPieces(sql, item.ID, "Bank2", item.ReceiverBankName);
        }
        rows.push_back(std::move(item));
    }
    return true;
}

} // namespace recall
