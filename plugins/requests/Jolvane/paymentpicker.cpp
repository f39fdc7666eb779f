/*
 * Lets the user pick one payment order of an account within a period. The dialog holds the period
 * and a copy of the account; each change of the period leads to Reload, which empties the grid's
 * rows, has LoadPayments query the database and redraws. The grid draws straight from that row
 * vector, so row numbers and vector indexes must stay in step. OnOK copies the current row into
 * the dialog, and GetSelected hands it out after the window has closed.
 */
#include "paymentpicker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "database/visibility.h"
#include "platform/grid/range.h"
#include "platform/marvosql/marvosql.h"

namespace jolvane {

namespace {

struct Column {
    const char* title;
    unsigned align;
};
// Grid column n is entry n - 1, and the switch in GetString follows the same order. The column
// count comes from this array, so a new entry also needs a case there.
const Column kColumns[] = {{"№ ПП", DT_CENTER}, {"Счет", DT_CENTER},        {"Сумма", 0},
                           {"Дата", DT_CENTER}, {"Тип запроса", DT_CENTER}, {"Статус", DT_LEFT}};

// A bound of the period as the entry times are stored; the end takes every
// fraction of its last second.
std::string StoredTime(const Date& date, bool end) {
    // An end of 5 March 2024, 23:59:59 gives "2024-03-05 23:59:59.999"; without the fraction,
    // orders entered during that last second would be missed.
    char text[40] = {};
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d %02ld:%02ld:%02ld%s", date.GetYear(),
                  static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()), date.GetHour(),
                  date.GetMinute(), date.GetSecond(), end ? ".999" : "");
    return text;
}

// An inner join, so an order lacking the parameter is not listed. Each parameter is sought under
// two names; an order holding both would come out as two rows.
const char* const kParam = " JOIN OrnQueryInputParam %s ON %s.QueryID = q.ID AND %s.NameParam IN (%s)";

std::string Join(const char* alias, const char* names) {
    // The alias fills the first three places and the names the last. Text past 199 characters
    // would be cut off, so a longer list of names needs a larger buffer.
    char text[200] = {};
    std::snprintf(text, sizeof text, kParam, alias, alias, alias, names);
    return text;
}

} // namespace

// The order of the selected columns is a contract with the Bind calls in LoadPayments. IBAN comes
// last so that the other columns keep their positions in both modes.
std::string PaymentsStatement(bool ibanMode) {
    // The currency must be one the dictionary knows.
    const char* const currency =
        "(SELECT MIN(cur.Measure) FROM AnalyticCodes cur WHERE cur.AnalyticType = 4 AND cur.AnalyticCode = "
        "CAST(c.Value AS INTEGER))";
    const char* const state = "(SELECT MIN(st.AnalyticName) FROM AnalyticCodes st WHERE st.AnalyticType = "
                              "550 AND st.AnalyticCode = "
                              "q.Status)";
    std::string sql = "SELECT n.Value, q.QueryType, q.AccBalance, q.AccClient, q.AccKey, s.Value, d.Value, ";
    sql += currency;
    sql += ", ";
    sql += state;
    sql += ", q.ID";
    if (ibanMode) sql += ", acc.IBAN";
    sql += " FROM OrnQuery q" + Join("s", "'005', '004'") + Join("d", "'Date', 'DatePlt'") +
           Join("c", "'026', 'ISO'") + Join("n", "'Number', 'N_plt'");
    // In IBAN mode an account is kept without its balance number, as the
    // client's ID and the currency; an older order keeps its three numbers.
    if (ibanMode)
        sql += " JOIN OrnAccounts acc ON ((q.AccBalance = 0 AND acc.ClientID = q.AccClient AND acc.Curr = "
               "q.AccKey) OR (q.AccBalance <> 0 AND acc.AccBalance = q.AccBalance AND acc.AccClient = "
               "q.AccClient AND acc.AccKey = q.AccKey)) AND acc.IBAN IS NOT NULL";
    // Both bounds are inclusive, which is why the end time has to reach the last fraction of its
    // second.
    sql += " WHERE q.QueryType = 9 AND q.DateTimeIn >= @DateFrom AND q.DateTimeIn <= @DateTo AND "
           "q.AccBalance = @AccBalance AND q.AccClient = @AccClient AND q.AccKey = @AccKey AND ";
    sql += currency;
    // An order of a state the dictionary does not name is listed too, with an
    // empty name, as in the other order pickers.
    sql += " IS NOT NULL AND " + orn::db::QueryReadBy("q", "@Officer") + " ORDER BY q.DateTimeIn, q.ID";
    return sql;
}

// Rows are appended, so the caller clears the vector first. A false answer can come after some
// rows have been added, since the return value is read last.
bool LoadPayments(const Account& account, const Date& from, const Date& to, std::vector<CAccList>& rows) {
    // The same flag must build the statement and drive the binding, because the IBAN column exists
    // only in that mode.
    const bool ibanMode = GetGlobalData() && GetGlobalData()->IbanMode == 1;
    MarvoSql sql;
    if (!sql.CreateConnect()) return false;
    const std::string statement = PaymentsStatement(ibanMode);
    // Kept in named strings so that the c_str() pointers given to SetParam stay valid through
    // Send.
    const std::string start = StoredTime(from, false), end = StoredTime(to, true);
    long balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    long officer = GetGlobalData() && GetGlobalData()->ModeReport == 0 ? GetGlobalData()->CurrOfficer : -1;
    sql.SetLangCmd(statement.c_str());
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@DateFrom", start.c_str());
    sql.SetParam("@DateTo", end.c_str());
    sql.SetParam("@AccBalance", &balance);
    sql.SetParam("@AccClient", &client);
    sql.SetParam("@AccKey", &key);
    if (!sql.Send()) return false;
    // The buffers are declared outside the loops because every Fetch refills the same bound
    // memory. Each is zeroed and bound one byte short, so the last byte remains a terminator: num
    // takes 32 characters of its 33.
    char num[33] = {}, summa[26] = {}, data[32] = {}, val[16] = {}, status[256] = {}, iban[64] = {};
    long type = 0, id = 0, parts[3] = {};
    while (sql.Exec()) {
        // Results that are not rows, such as a status, have nothing to bind.
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        sql.Bind(num, sizeof num - 1);
        sql.Bind(&type);
        sql.Bind(&parts[0]), sql.Bind(&parts[1]), sql.Bind(&parts[2]);
        sql.Bind(summa, sizeof summa - 1);
        sql.Bind(data, sizeof data - 1);
        sql.Bind(val, sizeof val - 1);
        sql.Bind(status, sizeof status - 1);
        sql.Bind(&id);
        if (ibanMode) sql.Bind(iban, sizeof iban - 1);
        while (sql.Fetch()) {
            CAccList item(CAccList::kCurrencyForm);
            item.Number = num;
            item.QueryType = type;
            char text[IBAN::PrintSize] = {};
            if (ibanMode)
                IBAN(iban).Get(text, sizeof text, IBAN_STORED);
            else
                Account(parts[0], parts[1], parts[2]).ToStr(text, 1);
            item.Account = text;
            // An amount that cannot be read must not end the whole listing; the order is kept with
            // a default amount.
            try {
                item.Amount = Money(summa);
            } catch (...) {
                item.Amount = Money();
            }
            item.DateText = data;
            item.Currency = val;
            item.Status = status;
            item.ID = std::to_string(id);
            rows.push_back(std::move(item));
        }
    }
    return sql.GetReturnValue() == 1;
}

// ---------------------------------------------------------------- the grid

CSelAccTabWnd::CSelAccTabWnd() {
    m_nColCount = static_cast<ROWCOL>(std::size(kColumns));
}

char* CSelAccTabWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список платежных поручений");
    return buffer;
}

char* CSelAccTabWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Row 0 is the header and column 0 the row header, so the titles belong to columns 1 to 6;
    // everything else is left to the base class.
    if (row == 0 && col >= 1 && col <= std::size(kColumns)) {
        std::snprintf(buffer, 1024, "%s", kColumns[col - 1].title);
        StyleAccListCell(style, true);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CSelAccTabWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Emptied first, so a cell outside the list shows blank. The buffer must hold at least 1024
    // bytes, the bound given to each snprintf below.
    buffer[0] = '\0';
    if (row < 1 || row > m_rows.size() || col < 1 || col > std::size(kColumns)) return buffer;
    // Grid rows count from 1: row 1 shows m_rows[0].
    const CAccList& item = m_rows[row - 1];
    char amount[64] = {};
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", item.Number.c_str());
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", item.Account.c_str());
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", Money(item.Amount).ToStr(amount));
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", item.DateText.c_str());
        break;
    case 5:
        std::snprintf(buffer, 1024, "%ld", item.QueryType);
        break;
    case 6:
        std::snprintf(buffer, 1024, "%s", item.Status.c_str());
        break;
    }
    StyleAccListCell(style, false, kColumns[col - 1].align);
    return buffer;
}

BOOL CSelAccTabWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // A click on an order chooses its whole row.
    if (row >= 1 && row <= m_rows.size()) {
        // OnOK reads the current cell, not the selection, so highlighting the row alone would not
        // choose it. A click on the row header, column 0, goes to column 1.
        SetCurrentCell(row, col == 0 ? 1 : col);
        // Takes away the earlier selection first; otherwise the rows clicked before would stay
        // highlighted.
        SelectRange(CGXRange().SetTable(), FALSE);
        SelectRange(CGXRange().SetRows(row));
        return TRUE;
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

// first and last are vector indexes and both are included, hence the + 1 for the end iterator.
// With 10 rows, a last of 10 is turned away.
void CSelAccTabWnd::SortList(int key, int direction, size_t first, size_t last) {
    if (m_rows.empty() || first > last || last >= m_rows.size()) return;
    std::stable_sort(m_rows.begin() + static_cast<long>(first), m_rows.begin() + static_cast<long>(last) + 1,
                     [&](const CAccList& a, const CAccList& b) {
                         // Compare takes no const item: the items are only read.
                         const int rc = const_cast<CAccList&>(a).Compare(key, const_cast<CAccList*>(&b));
                         // Equal items answer false in either direction, as the sort requires, and
                         // keep their earlier order. Direction 1 puts the item with a positive
                         // Compare first, any other value the one with a negative.
                         return direction == 1 ? rc > 0 : rc < 0;
                     });
}

// ---------------------------------------------------------------- the dialog

CSelectPaymentDlg::CSelectPaymentDlg(const Account* account, CWnd* parent)
    : CDialog(IDD_PAYMENT_PICKER, parent) {
    // The account is copied, so the caller's pointer is not needed after construction.
    if (account) m_account = *account, m_haveAccount = true;
}

void CSelectPaymentDlg::SetToday() {
    // Today is the operating date of the global data, not the computer's clock; the two times
    // stretch it over the whole day.
    const long day = GetGlobalData() ? GetGlobalData()->OperDate.ToLong() : 0;
    m_from = Date(day);
    m_from.CalcTime(0, 0, 0);
    m_to = Date(day);
    m_to.CalcTime(23, 59, 59);
}

void CSelectPaymentDlg::ShowPeriod() {
    // Setting an edit's text sends EN_CHANGE back into OnCommand at once. The flag keeps that from
    // reading one new date beside one old one and reloading halfway.
    m_filling = true;
    m_fromEdit.SetValue(m_from);
    m_toEdit.SetValue(m_to);
    m_filling = false;
}

BOOL CSelectPaymentDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_fromEdit.SubclassDlgItem(IDC_PP_FROM, this);
    m_toEdit.SubclassDlgItem(IDC_PP_TO, this);
    m_grid.SubclassDlgItem(IDC_PP_GRID, this);
    // The grid must be attached to its window before it is initialized, and the period set before
    // Reload uses it.
    m_grid.Initialize();
    m_grid.OnInitialUpdate();
    for (ROWCOL c = 1; c <= std::size(kColumns); ++c)
        m_grid.SetWidthColumn(c, 20);
    CheckRadioButton(IDC_PP_TODAY, IDC_PP_PERIOD, IDC_PP_TODAY);
    SetToday();
    ShowPeriod();
    Reload();
    return TRUE;
}

void CSelectPaymentDlg::Reload() {
    m_grid.m_rows.clear();
    // Without an account there is nothing to list.
    if (m_haveAccount) LoadPayments(m_account, m_from, m_to, m_grid.m_rows);
    m_grid.Redraw();
    // The first order becomes current, so OK without a click takes it.
    if (!m_grid.m_rows.empty()) m_grid.SetCurrentCell(1, 1);
}

BOOL CSelectPaymentDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == IDC_PP_TODAY || id == IDC_PP_PERIOD) && code == BN_CLICKED) {
        const bool today = id == IDC_PP_TODAY;
        CheckRadioButton(IDC_PP_TODAY, IDC_PP_PERIOD, id);
        if (CWnd* from = GetDlgItem(IDC_PP_FROM)) from->EnableWindow(!today);
        if (CWnd* to = GetDlgItem(IDC_PP_TO)) to->EnableWindow(!today);
        // Choosing the period only unlocks the dates and leaves the list standing until one is
        // changed; going back to today resets both dates and reloads.
        if (today) {
            SetToday();
            ShowPeriod();
            Reload();
        }
        return TRUE;
    }
    if ((id == IDC_PP_FROM || id == IDC_PP_TO) && code == EN_CHANGE && !m_filling) {
        // Each change reloads once both dates read.
        CString fromText, toText;
        GetDlgItemText(IDC_PP_FROM, fromText);
        GetDlgItemText(IDC_PP_TO, toText);
        try {
            // A half-typed date throws here, before the members are touched, so the last readable
            // period and its list stay.
            Date from(fromText.GetString(), Date::GetFormat()), to(toText.GetString(), Date::GetFormat());
            from.CalcTime(0, 0, 0);
            to.CalcTime(23, 59, 59);
            // Both bounds are replaced together, only after both were read.
            m_from = from, m_to = to;
        } catch (...) {
            return CDialog::OnCommand(wParam, lParam);
        }
        Reload();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSelectPaymentDlg::OnOK() {
    // The row is kept for the caller: the grid's window goes with the dialog.
    m_picked = false;
    ROWCOL row = 0, col = 0;
    // With an empty list or the header row current, m_picked stays false. The dialog still closes
    // with IDOK, and the caller learns of it from the 0 of GetSelected.
    if (m_grid.GetCurrentCell(row, col) && row >= 1 && row <= m_grid.m_rows.size()) {
        m_selected = m_grid.m_rows[row - 1];
        m_picked = true;
    }
    EndDialog(IDOK);
}

int CSelectPaymentDlg::GetSelected(CString& id, Money& amount, CString& number, Date& date,
                                   CString& currency) {
    // The arguments are left untouched when nothing was picked.
    if (!m_picked) return 0;
    id = m_selected.ID.c_str();
    amount = m_selected.Amount;
    number = m_selected.Number.c_str();
    currency = m_selected.Currency.c_str();
    try {
        date = Date(m_selected.DateText.c_str(), Date::GetFormat());
    } catch (...) {
        // An unreadable date does not refuse the order; it becomes zero, which the message form
        // shows as an empty field.
        date = Date(0L);
    }
    return 1;
}

} // namespace jolvane
