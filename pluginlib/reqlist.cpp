#include "reqlist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "namedtrans.h"
#include "platform/marvosql/marvosql.h"

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

int GetOneReqFromStr(sReqListItem& item, const char* text) {
    std::string s = Trim(text ? text : "");
    size_t start = s.find('~');
    if (start == std::string::npos) return 0;
    s.erase(0, start + 1);
    std::string fields[6];
    for (auto& f : fields) {
        size_t end = s.find('~');
        if (end == std::string::npos) return 0;
        f = Trim(s.substr(0, end));
        s.erase(0, end + 1);
    }
    try {
        item.ID = std::strtol(fields[0].c_str(), nullptr, 10);
        item.Number = fields[1].c_str();
        item.DateReq = fields[2].c_str();
        std::string amount = fields[3], curr;
        size_t blank = amount.find(' ');
        if (blank != std::string::npos) {
            curr = amount.substr(blank + 1, 3);
            amount = amount.substr(0, blank);
        }
        amount = amount.substr(0, 63);
        std::snprintf(item.Curr, sizeof item.Curr, "%s", curr.c_str());
        try {
            item.Amount = Money(amount.c_str());
        } catch (const MoneyError&) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "GetOneReqFromStr",
                                "Ошибка при преобразовании параметра в тип Money");
            item.Amount = 0.0;
        }
        std::snprintf(item.Text, sizeof item.Text, "%s", fields[4].c_str());
        item.Date2 = fields[5].c_str();
    } catch (...) {
        return 0;
    }
    return 1;
}

int GetReqListFromStr(const char* text, std::vector<sReqListItem>& list) {
    list.clear();
    // A view that moves along the text: a register lists thousands of items.
    std::string_view s(text ? text : "");
    const size_t first = s.find_first_not_of(' ');
    s.remove_prefix(first == std::string_view::npos ? s.size() : first);
    int all = 1;
    while (!s.empty()) {
        size_t bar = s.find('|');
        std::string item(s.substr(0, bar));
        s = bar == std::string_view::npos ? std::string_view() : s.substr(bar + 1);
        size_t lead = s.find_first_not_of(' ');
        s.remove_prefix(lead == std::string_view::npos ? s.size() : lead);
        sReqListItem work;
        if (GetOneReqFromStr(work, item.c_str()))
            list.push_back(work);
        else
            all = 0;
    }
    return all;
}

int FormatReqList(const std::vector<sReqListItem>& list, CString& text) {
    const char* national = GetGlobalData()->NatCurrencyISO;
    CString out;
    for (size_t i = 0; i < list.size(); ++i) {
        const sReqListItem& r = list[i];
        char date[64] = {}, date2[64] = {};
        r.DateReq.ToStr(date, sizeof date, Date::GetFormat());
        r.Date2.ToStr(date2, sizeof date2, Date::GetFormat());
        CString amount;
        bool whole = std::strcmp(r.Curr, national) == 0 && std::strcmp(national, "BYR") == 0;
        amount.Format(whole ? "%.0f %s" : "%.2f %s", r.Amount.ToDouble(), r.Curr);
        if (i) out += "|";
        out.AppendFormat("~%ld~%s~%s~%s~%s~%s~", r.ID, r.Number.GetString(), date, amount.GetString(), r.Text,
                         date2);
    }
    text = out;
    return 1;
}

int SaveReestrLinks(MarvoSql& sql, long reestrType, long reestrId, const std::vector<sReqListItem>& list,
                    CString* error) {
    if (error) error->Empty();
    long rc = 1;
    {
        CNamedTransaction transaction(sql, "QUERY_TRNS");
        rc = transaction.IsOpen() ? 1 : transaction.BeginResult();
        if (rc == 1) {
            long id = reestrId;
            sql.SetProcCmd("OrnReestrDelete");
            sql.SetParam("@ReestrID", &id);
            rc = sql.ExecProc();
        }
        for (size_t i = 0; rc == 1 && i < list.size(); ++i) {
            if (list[i].ID == 0) continue;
            long type = reestrType, id = reestrId, query = list[i].ID;
            sql.SetProcCmd("OrnReestrInsert");
            sql.SetParam("@QueryType", &type);
            sql.SetParam("@ReestrID", &id);
            sql.SetParam("@QueryID", &query);
            rc = sql.ExecProc();
        }
        if (rc == 1) rc = transaction.Commit(); // otherwise it rolls back on leaving
    }
    if (rc != 1) {
        if (error) {
            char text[kErrorTextSize] = {};
            GetErrorMessage(rc, text, sql);
            *error = text;
        } else {
            ShowError(sql, rc);
        }
    }
    return static_cast<int>(rc);
}
