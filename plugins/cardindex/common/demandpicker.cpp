#include "demandpicker.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "database/visibility.h"
#include "core/tevrand/stdlog.h"
#include "platform/grid/range.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/acclist.h"

namespace cardindex {

namespace {

struct DemandColumn {
    const char* title;
    int width;
    unsigned align;
};
const DemandColumn kDemandColumns[] = {{"Дата создания запроса", 12, DT_CENTER},
                                       {"Номер пл. требования", 23, 0},
                                       {"Дата пл. требования", 10, DT_CENTER},
                                       {"Сумма перевода", 20, 0},
                                       {"Статус запроса", 18, DT_LEFT}};

// A bound of the period as the creation times are stored: "YYYY-MM-DD
// HH:MM:SS", the end taking every fraction of its last second.
std::string StoredTime(const Date& date, bool end) {
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d %02ld:%02ld:%02ld%s", date.GetYear(),
                  static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()), date.GetHour(),
                  date.GetMinute(), date.GetSecond(), end ? ".999" : "");
    return text;
}

void Warn(const char* text) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CSelectEstravonDlg::LoadDocList", text);
}

} // namespace

const char* DemandListStatement() {
    // The officer's own demands and those his rights let him read: the picker
    // shows their text.
    static const std::string text =
        "SELECT q.DateTimeIn, p1.Value AS MFO2, p2.Value AS KorAcc, p3.Value AS KorName, "
           "p4.Value AS N_plt, p5.Value AS DatePlt, p6.Value AS Field004, q.Status AS StatusID, "
           "(SELECT MIN(st.AnalyticName) FROM AnalyticCodes st WHERE st.AnalyticType = 550 AND "
           "st.AnalyticCode = q.Status) AS StatusStr "
           "FROM OrnQuery q "
           "JOIN OrnQueryInputParam p1 ON p1.QueryID = q.ID AND p1.NameParam = 'MFO2' "
           "JOIN OrnQueryInputParam p2 ON p2.QueryID = q.ID AND p2.NameParam = 'KorAcc' "
           "JOIN OrnQueryInputParam p3 ON p3.QueryID = q.ID AND p3.NameParam = 'KorName' "
           "JOIN OrnQueryInputParam p4 ON p4.QueryID = q.ID AND p4.NameParam = 'N_plt' "
           "JOIN OrnQueryInputParam p5 ON p5.QueryID = q.ID AND p5.NameParam = 'DatePlt' "
           "JOIN OrnQueryInputParam p6 ON p6.QueryID = q.ID AND p6.NameParam = '004' "
           "WHERE q.QueryType = 29 AND q.DateTimeIn >= @DateFrom AND q.DateTimeIn <= @DateTo "
           "AND q.AccBalance = @AccBalance AND q.AccClient = @AccClient AND q.AccKey = @AccKey "
           "AND q.Status IN (4, 6, 36, 41, 49) AND " +
        orn::db::QueryReadBy("q", "@Officer") + " ORDER BY q.ID";
    return text.c_str();
}

bool LoadDemands(MarvoSql& sql, const Date& from, const Date& to, const Account& account,
                 std::vector<sDemandRow>& rows) {
    const std::string start = StoredTime(from, false), end = StoredTime(to, true);
    long balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    long officer = GetGlobalData()->ModeReport != 0 ? -1 : GetGlobalData()->CurrOfficer;
    sql.SetLangCmd(DemandListStatement());
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@DateFrom", start.c_str());
    sql.SetParam("@DateTo", end.c_str());
    sql.SetParam("@AccBalance", &balance);
    sql.SetParam("@AccClient", &client);
    sql.SetParam("@AccKey", &key);
    if (!sql.Send()) return false;
    char created[40] = {}, bank[64] = {}, payerAcc[256] = {}, payerName[256] = {}, number[64] = {},
         date[64] = {}, amount[64] = {}, stateName[256] = {};
    long state = 0;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(created, sizeof created - 1);
        sql.Bind(bank, sizeof bank - 1);
        sql.Bind(payerAcc, sizeof payerAcc - 1);
        sql.Bind(payerName, sizeof payerName - 1);
        sql.Bind(number, sizeof number - 1);
        sql.Bind(date, sizeof date - 1);
        sql.Bind(amount, sizeof amount - 1);
        sql.Bind(&state);
        sql.Bind(stateName, sizeof stateName - 1);
        while (sql.Fetch()) {
            sDemandRow row;
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            if (std::sscanf(created, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) >= 3) try {
                    row.Created.Reset(static_cast<unsigned char>(d), static_cast<unsigned char>(mo), y, h, mi,
                                      s);
                } catch (...) {
                    row.Created = Date(0L);
                }
            std::snprintf(row.PayerBank, sizeof row.PayerBank, "%s", bank);
            std::snprintf(row.PayerName, sizeof row.PayerName, "%s", payerName);
            std::snprintf(row.Number, sizeof row.Number, "%s", number);
            std::snprintf(row.StateName, sizeof row.StateName, "%s", stateName);
            row.State = state;
            row.PayerAccount = IBAN(payerAcc);
            if (*payerAcc && row.PayerAccount.IsEmpty())
                Warn("Ошибка при преобразовании параметра в тип Account");
            try {
                row.DemandDate = date;
            } catch (...) {
                row.DemandDate = Date(0L);
                Warn("Ошибка при преобразовании параметра в тип Date");
            }
            try {
                row.Amount = amount;
            } catch (...) {
                row.Amount = Money();
                Warn("Ошибка при преобразовании параметра в тип Money");
            }
            rows.push_back(std::move(row));
        }
    }
    return true;
}

// ---------------------------------------------------------------- the grid

char* CSelectEstravonTabWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список расчетных документов");
    return buffer;
}

char* CSelectEstravonTabWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (row == 0 && col <= std::size(kDemandColumns)) {
        std::snprintf(buffer, 1024, "%s", col == 0 ? "" : kDemandColumns[col - 1].title);
        StyleAccListCell(style, true);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CSelectEstravonTabWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    if (row < 1 || row > m_rows.size() || col < 1 || col > std::size(kDemandColumns)) return buffer;
    const sDemandRow& r = m_rows[row - 1];
    char text[64] = {};
    switch (col) {
    case 1:
        r.Created.ToStr(text, sizeof text, Date::GetFormat());
        std::snprintf(buffer, 1024, "%s", text);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Number);
        break;
    case 3:
        r.DemandDate.ToStr(text, sizeof text, Date::GetFormat());
        std::snprintf(buffer, 1024, "%s", text);
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", r.Amount.ToStr(text));
        break;
    case 5:
        std::snprintf(buffer, 1024, "%ld - %s", r.State, r.StateName);
        break;
    }
    StyleAccListCell(style, false, kDemandColumns[col - 1].align);
    return buffer;
}

BOOL CSelectEstravonTabWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // A click on a demand chooses its whole row.
    if (row >= 1 && row <= m_rows.size()) {
        SetCurrentCell(row, col == 0 ? 1 : col);
        SelectRange(CGXRange().SetTable(), FALSE);
        SelectRange(CGXRange().SetRows(row));
        return TRUE;
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

// ---------------------------------------------------------------- the dialog

CDemandPickerDlg::CDemandPickerDlg(const Account* account, CWnd* parent)
    : CSelectEstravonDlg(account, parent) {}

void CDemandPickerDlg::CreateGrid() {
    auto grid = std::make_unique<CSelectEstravonTabWnd>();
    m_grid = grid.get();
    m_grid->m_nColCount = static_cast<ROWCOL>(std::size(kDemandColumns));
    m_grid->SubclassDlgItem(IDC_GRID, this);
    m_grid->Initialize();
    m_grid->OnInitialUpdate();
    for (size_t c = 0; c < std::size(kDemandColumns); ++c)
        m_grid->SetWidthColumn(static_cast<ROWCOL>(c + 1), kDemandColumns[c].width);
    m_pGrid = std::move(grid);
    m_filling = true;
}

void CDemandPickerDlg::RedrawGrid(UINT flags, BOOL createHint) {
    if (!m_grid) return;
    const ROWCOL rows = m_grid->GetRowCount();
    if (rows > 0) m_grid->SetCurrentCell(rows < 2 ? rows : 2, 1);
    m_grid->Redraw(flags, createHint);
    // The opening has shown its dates: from now on an edited date reloads.
    m_filling = false;
}

int CDemandPickerDlg::LoadDocList(Date* start, Date* end, const Account* account) {
    if (!start || !end || !account || !m_grid || !MainConnection) return 0;
    LoadDemands(*MainConnection, *start, *end, *account, m_grid->m_rows);
    return 1;
}

void CDemandPickerDlg::Reload() {
    if (!m_grid) return;
    m_grid->m_rows.clear();
    LoadDocList(&m_DateFrom, &m_DateTo, m_pAccount);
    RedrawGrid(2, 1);
}

BOOL CDemandPickerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_TODAY || id == IDC_PERIOD) && code == BN_CLICKED) {
        const BOOL today = IsDlgButtonChecked(IDC_TODAY) == BST_CHECKED;
        if (CWnd* from = GetDlgItem(IDC_DATE_FROM)) from->EnableWindow(!today);
        if (CWnd* to = GetDlgItem(IDC_DATE_TO)) to->EnableWindow(!today);
        if (today) {
            SetToday();
            m_filling = true;
            UpdateData(FALSE);
            Reload();
        }
        return TRUE;
    }
    if ((id == IDC_DATE_FROM || id == IDC_DATE_TO) && code == EN_CHANGE && !m_filling && m_grid) {
        // Each edit of a date reloads, once both dates read.
        CString fromText, toText;
        GetDlgItemText(IDC_DATE_FROM, fromText);
        GetDlgItemText(IDC_DATE_TO, toText);
        try {
            Date from(fromText.GetString(), Date::GetFormat()), to(toText.GetString(), Date::GetFormat());
            from.CalcTime(0, 0, 0);
            to.CalcTime(23, 59, 59);
            m_DateFrom = from;
            m_DateTo = to;
        } catch (...) {
            return CSelectEstravonDlg::OnCommand(wParam, lParam);
        }
        Reload();
        return TRUE;
    }
    return CSelectEstravonDlg::OnCommand(wParam, lParam);
}

void CDemandPickerDlg::OnOK() {
    // The current row is kept for the caller: the grid's window goes with the dialog.
    m_pickedRow = -1;
    ROWCOL row = 0, col = 0;
    if (m_grid && m_grid->GetCurrentCell(row, col) && row >= 1 && row <= m_grid->m_rows.size())
        m_pickedRow = static_cast<int>(row) - 1;
    CSelectEstravonDlg::OnOK();
}

bool CDemandPickerDlg::GetPickedRow(sDemandRow* out) {
    if (!out || !m_grid || m_pickedRow < 0 || static_cast<size_t>(m_pickedRow) >= m_grid->m_rows.size())
        return false;
    *out = m_grid->m_rows[static_cast<size_t>(m_pickedRow)];
    return true;
}

} // namespace cardindex
