/*
 * Supplies the cell text of two grids on demand from the vectors they hold, and runs the dialog in
 * which one register is picked. Fill parses the table text into the claims grid, while the
 * selection dialog reads the register identifiers first and then loads each register for the other
 * grid. Both GetString methods receive grid rows and must take off the heading rows before they
 * index a vector. OnOK leaves a copy of the chosen register in m_result, to be read once the
 * dialog has ended with IDOK.
 */
#include "grids.h"

#include <cstdio>
#include <cstring>

#include "platform/grid/range.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/acclist.h"

namespace rastowe {

namespace {

struct Column {
    const char* title;
    const char* title2;
    unsigned align;
    int width;
};
// The place in this table is the column number minus one, so a column moved here must also move in
// the switch of CReestrGrid::GetString. An empty upper title continues the group to its left:
// "Контракт" stands over both "номер" and "дата".
const Column kClaimColumns[] = {
    {"УНП Должника", "", DT_CENTER, 15}, {"Наименование Должника", "", DT_LEFT, 10},
    {"Контракт", "номер", DT_LEFT, 10},  {"", "дата", DT_CENTER, 10},
    {"Документ", "вид", DT_CENTER, 10},  {"", "серия", DT_CENTER, 10},
    {"", "номер", DT_LEFT, 10},          {"Дата документа", "", DT_CENTER, 10},
    {"Сумма документа", "", 0, 10},      {"Примечание", "", DT_LEFT, 10},
};
// These columns have one heading row, so title2 stays empty. The order must match the switch in
// CReestrSelectGrid::GetString.
const Column kRegisterColumns[] = {
    {"Дата реестра", "", DT_CENTER, 10},
    {"Номер реестра", "", DT_CENTER, 10},
    {"Номер договора факторинга", "", DT_CENTER, 10},
    {"Дата договора факторинга", "", DT_CENTER, 10},
    {"Наименование кредитора", "", DT_LEFT, 10},
    {"УНП кредитора", "", DT_CENTER, 10},
    {"Общая сумма требований", "", 0, 10},
};

// A zero date means that there is no date and gives empty text. The dotted form is fixed as day,
// month, year for the register list; the claims grid follows the current Date::GetFormat().
CString Shown(const Date& date, bool dotted) {
    char text[32] = {};
    if (date.ToLong() != 0) date.ToStr(text, sizeof text, dotted ? DATE_DDMMYYYY : Date::GetFormat());
    return text;
}

CString Amount(const Money& value) {
    char text[64] = {};
    return value.ToStr(text);
}

} // namespace

// ---------------------------------------------------------------- claims

CReestrGrid::CReestrGrid() {
    m_nColCount = static_cast<ROWCOL>(std::size(kClaimColumns));
    // Rows 0 and 1 are both headings and claims start at row 2, which is why GetRowCount adds one:
    // three claims give a row count of 4 and occupy rows 2 to 4.
    m_bDoubleTitle = 1;
}

char* CReestrGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Реестр требований");
    return buffer;
}

char* CReestrGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (row <= 1 && col >= 1 && col <= std::size(kClaimColumns)) {
        const Column& c = kClaimColumns[col - 1];
        std::snprintf(buffer, 1024, "%s", row == 0 ? c.title : c.title2);
        StyleAccListCell(style, true);
        return buffer;
    }
    // Column 0 carries the row numbers. Its heading is written in the upper row only, and its
    // cells below the headings are left to the base class.
    if (row <= 1 && col == 0) {
        std::snprintf(buffer, 1024, "%s", row == 0 ? "№ п/п" : "");
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CReestrGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    // With two claims, rows 2 and 3 pass; row 4 gives 4 - 2 = 2, which is not below the size, and
    // the cell stays empty.
    if (row < 2 || row - 2 >= m_claims.size() || col < 1 || col > std::size(kClaimColumns)) return buffer;
    const sRegisterClaim& c = m_claims[row - 2];
    CString text;
    switch (col) {
    case 1:
        text = c.Unp;
        break;
    case 2:
        text = c.Name;
        break;
    case 3:
        text = c.ContractNum;
        break;
    case 4:
        text = Shown(c.ContractDate, false);
        break;
    case 5:
        text = c.DocKind;
        break;
    case 6:
        text = c.DocSeries;
        break;
    case 7:
        text = c.DocNum;
        break;
    case 8:
        text = Shown(c.DocDate, false);
        break;
    case 9:
        text = Amount(c.DocSum);
        break;
    case 10:
        text = c.Comment;
        break;
    }
    // The buffer must hold 1024 bytes; longer text is cut. Going through "%s" keeps a percent sign
    // in the data from being read as a format.
    std::snprintf(buffer, 1024, "%s", text.GetString());
    StyleAccListCell(style, false, kClaimColumns[col - 1].align);
    return buffer;
}

void CReestrGrid::Fill(const CString& table) {
    m_claims.clear();
    CString error;
    MakeVectorFromStr(table, m_claims, error);
    // The claims may be filled before the grid has a window; there is nothing to redraw then, and
    // they appear when the grid is first drawn.
    if (GetSafeHwnd()) Redraw();
}

// ---------------------------------------------------------------- registers

CReestrSelectGrid::CReestrSelectGrid() {
    m_nColCount = static_cast<ROWCOL>(std::size(kRegisterColumns));
}

char* CReestrSelectGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список реестров");
    return buffer;
}

char* CReestrSelectGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (row == 0 && col >= 1 && col <= std::size(kRegisterColumns)) {
        std::snprintf(buffer, 1024, "%s", kRegisterColumns[col - 1].title);
        StyleAccListCell(style, true);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CReestrSelectGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    // With a single heading row, grid row 1 is m_registers[0].
    if (row < 1 || row > m_registers.size() || col < 1 || col > std::size(kRegisterColumns)) return buffer;
    const sFactoringRegister& r = m_registers[row - 1];
    CString text;
    switch (col) {
    case 1:
        text = Shown(r.RegisterDate, true);
        break;
    case 2:
        text = r.Number;
        break;
    case 3:
        text = r.ContractNumber;
        break;
    case 4:
        text = Shown(r.ContractDate, true);
        break;
    case 5:
        text = r.CreditorName;
        break;
    case 6:
        text = r.CreditorUnp;
        break;
    case 7:
        text = Amount(r.Total);
        break;
    }
    std::snprintf(buffer, 1024, "%s", text.GetString());
    StyleAccListCell(style, false, kRegisterColumns[col - 1].align);
    return buffer;
}

// A click anywhere in a data row selects the whole row. Without Ctrl the earlier selection is
// cleared first; with Ctrl the row is added to it, so several rows can be selected when OnOK runs.
// A click on the row number in column 0 makes column 1 current.
BOOL CReestrSelectGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row >= 1 && row <= m_registers.size()) {
        SetCurrentCell(row, col == 0 ? 1 : col);
        if (!(flags & MK_CONTROL)) SelectRange(CGXRange().SetTable(), FALSE);
        SelectRange(CGXRange().SetRows(row));
        return TRUE;
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

// ---------------------------------------------------------------- selection

CReestrSelDlg::CReestrSelDlg(CWnd* parent) : CDialog(IDD_REESTR_SELECT, parent) {}

BOOL CReestrSelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template has already created the control, so it is attached to m_grid first; the calls
    // after it work on that window.
    m_grid.SubclassDlgItem(IDC_RS_GRID, this);
    m_grid.Initialize();
    m_grid.OnInitialUpdate();
    for (ROWCOL c = 1; c <= std::size(kRegisterColumns); ++c)
        m_grid.SetWidthColumn(c, 10);
    // The identifiers are all collected before the first register is loaded, because
    // LoadReestrData sends its own command over the same MainConnection and would disturb results
    // still being fetched.
    std::vector<long> ids;
    MarvoSql& sql = *MainConnection;
    sql.SetProcCmd("OrnLoadReestr_110");
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            long id = 0;
            sql.Bind(&id);
            while (sql.Fetch())
                ids.push_back(id);
        }
    for (long id : ids) {
        sFactoringRegister r;
        LoadReestrData(id, r);
        m_grid.m_registers.push_back(r);
    }
    m_grid.Redraw();
    return TRUE;
}

// Takes the first selected row that is a register and ignores the other selected rows. The base
// OnOK is not called, so when no row qualifies the message is shown and the dialog stays open.
void CReestrSelDlg::OnOK() {
    CRowColArray rows;
    const ROWCOL count = m_grid.GetSelectedRows(rows, FALSE, FALSE);
    for (ROWCOL i = 0; i < count; ++i)
        if (rows[i] >= 1 && rows[i] <= m_grid.m_registers.size()) {
            m_result = m_grid.m_registers[rows[i] - 1];
            EndDialog(IDOK);
            return;
        }
    ::MessageBox(GetSafeHwnd(), "Выберите одну запись!", "Внимание", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace rastowe
