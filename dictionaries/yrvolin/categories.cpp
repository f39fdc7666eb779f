/*
 * Shows client categories as check boxes for one code and saves the changes as single inserts and
 * deletes. Loading joins the category list with the stored values by Line; the grid draws the
 * joined rows from the dialog and passes clicks back to Toggle. The loaded values stay untouched
 * in m_stored, and saving compares the rows with them to find what really changed. Categories must
 * be loaded before the stored values, because the rows are built from the categories.
 */
#include "categories.h"

#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "yrvolinres.h"

namespace {

constexpr UINT IDC_CATEGORIES_GRID = 1010;

} // namespace

// A row with a stored value "1" that is unchecked holds "0" and gets 2; checked again it matches
// and gets 0. A row without a stored value keeps the Action from Toggle, which is 1 when checked
// and 0 when cleared, so it is never deleted.
void DecideCategoryActions(std::vector<sCategoryRow>& rows, const std::vector<sCategoryRow>& stored) {
    for (auto& row : rows)
        for (const auto& s : stored) {
            if (s.Line != row.Line) continue;
            if (std::strcmp(s.Value, row.Value) == 0)
                row.Action = 0;
            else
                row.Action = row.Checked ? 1 : 2;
            // The first match decides, as in LoadCategoryValues, so a row is compared with the
            // same entry it was filled from.
            break;
        }
}

// ---------------------------------------------------------------- the grid

void CCategoryCliensWnd::Setup() {
    SubclassDlgItem(IDC_CATEGORIES_GRID, m_owner);
    CBaseGridWnd::Initialize();
    m_nColCount = 3;
    CBaseGridWnd::OnInitialUpdate();
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 25);
    SetWidthColumn(3, 10);
}

char* CCategoryCliensWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Категории клиентов");
    return buffer;
}

ROWCOL CCategoryCliensWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_owner->m_rows.size());
}

char* CCategoryCliensWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    // The empty first entry lets the column number, which starts at 1, serve as the index.
    const char* titles[] = {"", "Код", "Категория клиентов", "Признак"};
    if (row == 0 && col >= 1 && col <= 3) std::strcpy(buffer, titles[col]);
    return buffer;
}

char* CCategoryCliensWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Rows count from 1. This test must precede the access below, where row - 1 is the index.
    if (row < 1 || row > m_owner->m_rows.size()) return buffer;
    const sCategoryRow& r = m_owner->m_rows[row - 1];
    if (col == 1) std::snprintf(buffer, 1024, "%d", static_cast<int>(r.Line));
    if (col == 2) std::snprintf(buffer, 1024, "%s", r.Name);
    if (col == 3) {
        std::strcpy(buffer, r.Checked ? "1" : "0");
        style.SetControl(GX_IDS_CTRL_CHECKBOX);
        style.SetHorizontalAlignment(DT_CENTER);
    } else {
        style.SetHorizontalAlignment(DT_LEFT);
    }
    return buffer;
}

BOOL CCategoryCliensWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (col == 3 && row >= 1 && row <= m_owner->m_rows.size()) m_owner->Toggle(row - 1);
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

// ---------------------------------------------------------------- the dialog

CCategoryCliensDlg::CCategoryCliensDlg(const sChoiceAnalytic& code, double task)
    : CDialog(IDD_CATEGORIES, nullptr), m_code(code), m_task(task), m_grid(this) {}

BOOL CCategoryCliensDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Setup();
    CString title;
    title.Format("Категория клиентов - %s", m_code.AnalyticName);
    SetWindowText(title);
    // A failure is shown and the dialog still opens, with whatever categories were loaded.
    if (const long rc = LoadChoiceAnalytics(m_categories, 17, nullptr, 1); rc != 1) ShowError(rc);
    LoadCategoryValues();
    // Setup ran while m_rows was empty, so the loaded rows need a redraw to appear.
    m_grid.Redraw();
    return TRUE;
}

void CCategoryCliensDlg::LoadCategoryValues() {
    m_stored.clear();
    m_rows.clear();
    LONG type = 400, code = m_code.AnalyticCode;
    char name[] = "AN17";
    MainConnection->SetProcCmd("AnalyticCodesExtSelect");
    MainConnection->SetParam("@AnalyticType", &type);
    MainConnection->SetParam("@AnalyticCode", &code);
    MainConnection->SetParam("@Name", name);
    // One buffer receives each fetched row in turn, and push_back copies it. Bind takes no column
    // number, so the order of its calls must follow the columns of the result.
    sCategoryRow r;
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&r.Number);
            MainConnection->Bind(r.Value, 255);
            MainConnection->Bind(&r.Line);
            while (MainConnection->Fetch())
                m_stored.push_back(r);
        }
    const long rc = MainConnection->GetReturnValue();
    // On failure m_rows stays empty, so the grid shows no categories and saving has nothing to
    // send.
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    for (const auto& c : m_categories) {
        sCategoryRow row;
        row.Line = c.AnalyticCode;
        std::snprintf(row.Name, sizeof row.Name, "%s", c.AnalyticName);
        // The existence of a stored entry checks the row, whatever its text. An entry whose Line
        // is not among the categories gets no row, and saving leaves it alone.
        for (const auto& s : m_stored)
            if (s.Line == row.Line) {
                std::snprintf(row.Value, sizeof row.Value, "%s", s.Value);
                row.Checked = 1;
                break;
            }
        m_rows.push_back(row);
    }
}

void CCategoryCliensDlg::Toggle(size_t index) {
    sCategoryRow& row = m_rows[index];
    row.Checked = row.Checked ? 0 : 1;
    std::strcpy(row.Value, row.Checked ? "1" : "0");
    // Clearing sets 0 even for a stored row; the 2 that deletes it comes from
    // DecideCategoryActions.
    row.Action = row.Checked;
    m_grid.Redraw();
}

void CCategoryCliensDlg::SaveCategoryValues() {
    // Must come before the loop, since Toggle alone never marks a row for deletion.
    DecideCategoryActions(m_rows, m_stored);
    for (auto& row : m_rows) {
        if (row.Action != 1 && row.Action != 2) continue;
        LONG type = 400, code = m_code.AnalyticCode, line = row.Line;
        char name[] = "AN17";
        MainConnection->SetProcCmd(row.Action == 1 ? "AnalyticCodesExtInsert" : "AnalyticCodesExtDelete");
        MainConnection->SetParam("@AnalyticType", &type);
        MainConnection->SetParam("@AnalyticCode", &code);
        MainConnection->SetParam("@Name", name);
        // A delete names the entry by its line and sends no value.
        if (row.Action == 1) MainConnection->SetParam("@Value", row.Value);
        MainConnection->SetParam("@Line", &line);
        // An error is shown and the remaining rows are still sent.
        if (const long rc = MainConnection->ExecProc(); rc != 1) ShowError(rc);
    }
}

void CCategoryCliensDlg::OnOK() {
    // Enter moves on unless it is pressed on OK or with Ctrl or Alt.
    CWnd* ok = GetDlgItem(IDOK);
    // The high bit of GetKeyState is set while the key is down.
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    // A mouse click gives OK the focus, so it passes this test and saves; Enter in the grid only
    // moves the focus on.
    if (!modifier && ok && ::GetFocus() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    SaveCategoryValues();
    EndDialog(IDOK);
}
