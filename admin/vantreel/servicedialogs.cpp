#include "servicedialogs.h"

#include <exception>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"

std::vector<sQueryTypeName> ReadQueryTypes() {
    std::vector<sQueryTypeName> types;
    MarvoSql sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return types;
    long zero = 0, forMail = 0;
    sql.SetProcCmd("OrnQueryTypesList");
    sql.SetParam("@QueryType", &zero);
    sql.SetParam("@ForMail", &forMail);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            LONG type = 0;
            char name[256] = {};
            sql.Flush();
            sql.Bind(&type);
            sql.Bind(name, 255);
            while (sql.Fetch())
                types.push_back({type, name});
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1) ShowError(sql, rc);
    if (rc == -1) types.clear();
    sql.ShutConnection();
    return types;
}

bool ReadDateField(CDialog& dialog, UINT id, Date& date) {
    CString text;
    dialog.GetDlgItemText(id, text);
    text.Trim();
    date = Date(0L);
    if (text.IsEmpty()) return true;
    bool valid = false;
    try {
        date = Date(static_cast<const char*>(text), DATE_DDMMYYYY);
        valid = true;
    } catch (const DateError&) {
    } catch (const std::exception&) {
    }
    if (!valid) {
        ::MessageBox(dialog.GetSafeHwnd(), "Неверная дата.", "Ошибка", MB_OK | MB_ICONERROR);
        dialog.GetDlgItem(id)->SetFocus();
    }
    return valid;
}

void ShowDateField(CDialog& dialog, UINT id, const Date& date) {
    char text[Date::StrSize] = {};
    dialog.SetDlgItemText(id, date.ToStr(text, sizeof text, DATE_DDMMYYYY));
}
