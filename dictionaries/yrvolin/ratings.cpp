/*
 * Shows and edits a country's ratings in a two-column grid and writes the changes back through
 * stored procedures. On opening, the dialog reads the rating types, then the stored values, and
 * builds m_rows with one row per type. The grid holds no data of its own: it draws from m_rows and
 * puts edits back there. Nothing reaches the database until OK, when m_rows is compared with
 * m_stored, the values as they were read.
 */
#include "ratings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "yrvolinres.h"

namespace {

// The lines of a rating's choice: an empty one, then "code - name" per code of the scale.
CString Choices(const sRatingRow& row) {
    // The leading "\n" of the first line makes the empty entry, which OnEndEdit takes as "no
    // rating". A scale of AAA (1) and BB (2) gives "\n1 - AAA\n2 - BB". OnEndEdit parses this
    // format, so the two must change together.
    CString list;
    for (const auto& a : row.Scale) {
        CString line;
        line.Format("\n%ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
        list += line;
    }
    return list;
}

} // namespace

// ---------------------------------------------------------------- the grid

void CRatingWnd::Setup() {
    SubclassDlgItem(13160, m_owner);
    CBaseGridWnd::Initialize();
    m_nColCount = 2;
    m_bCanEdit = 1;
    CBaseGridWnd::OnInitialUpdate();
    SetWidthColumn(1, 25);
    SetWidthColumn(2, 10);
}

char* CRatingWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Рейтинги");
    return buffer;
}

ROWCOL CRatingWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_owner->m_rows.size());
}

char* CRatingWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 1) std::strcpy(buffer, "Тип рейтинга");
    if (row == 0 && col == 2) std::strcpy(buffer, "Рейтинг");
    return buffer;
}

char* CRatingWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Grid rows count from 1 and m_rows from 0; row 0 is the title row, and row - 1 would wrap
    // there.
    if (row < 1 || row > m_owner->m_rows.size()) return buffer;
    const sRatingRow& r = m_owner->m_rows[row - 1];
    if (col == 1) std::snprintf(buffer, 1024, "%s", r.Name);
    // The stored name is written first, then replaced by "code - name" when the scale has the
    // row's code, so the text equals an entry of the choice list.
    if (col == 2) {
        // A stored name no longer in the scale is shown as it is.
        std::snprintf(buffer, 1024, "%s", r.Value);
        for (const auto& a : r.Scale)
            if (a.AnalyticCode == r.Code)
                std::snprintf(buffer, 1024, "%ld - %s", static_cast<long>(a.AnalyticCode), a.Name);
        style.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST);
        style.SetChoiceList(Choices(r));
    }
    return buffer;
}

BOOL CRatingWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    // Kept for OnEndEdit, which reads the edited text from this control.
    m_pActiveControl = GetControl(row, col);
    return col == 2 && row >= 1 && row <= m_owner->m_rows.size();
}

void CRatingWnd::OnEndEdit(ROWCOL row, ROWCOL col) {
    if (col != 2 || row < 1 || row > m_owner->m_rows.size() || !m_pActiveControl) return;
    CString text;
    m_pActiveControl->GetValue(text);
    sRatingRow& r = m_owner->m_rows[row - 1];
    if (text.IsEmpty()) {
        r.Code = 0;
        r.Value[0] = 0;
        return;
    }
    // atol stops at the first character after the number. For "2 - BB" it gives 2; the dash is at
    // index 2, so Mid(4) gives "BB". The first dash is the separator, so a name may contain dashes
    // itself.
    r.Code = std::atol(text);
    const int dash = text.Find('-');
    std::snprintf(r.Value, sizeof r.Value, "%s",
                  dash >= 0 ? static_cast<const char*>(text.Mid(dash + 2)) : "");
}

// ---------------------------------------------------------------- the dialog

CRatingDlg::CRatingDlg(const sChoiceAnalytic& code, double task)
    : CDialog(IDD_RATINGS, nullptr), m_code(code), m_task(task), m_grid(this) {}

BOOL CRatingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString title;
    title.Format("Рейтинги - %s", m_code.AnalyticName);
    SetWindowText(title);
    m_grid.Setup();
    // The types must be loaded before the values, because LoadRatingValues makes its rows from
    // them.
    if (const long rc = LoadChoiceAnalytics(m_ratingTypes, 142, nullptr, 1); rc != 1) ShowError(rc);
    LoadRatingValues();
    m_grid.Redraw();
    return TRUE;
}

void CRatingDlg::LoadRatingValues() {
    m_stored.clear();
    m_rows.clear();
    LONG type = 18, code = m_code.AnalyticCode, number = 0;
    char name[] = "RATING";
    MainConnection->SetProcCmd("AnalyticCodesExtSelect");
    MainConnection->SetParam("@AnalyticType", &type);
    MainConnection->SetParam("@AnalyticCode", &code);
    MainConnection->SetParam("@Name", name);
    sRatingRow r;
    if (MainConnection->Send())
        while (MainConnection->Exec()) {
            if (MainConnection->ResType != CS_ROW_RESULT) continue;
            MainConnection->Flush();
            MainConnection->Bind(&number);
            MainConnection->Bind(r.Value, 255);
            MainConnection->Bind(&r.Line);
            while (MainConnection->Fetch())
                m_stored.push_back(r);
        }
    const long rc = MainConnection->GetReturnValue();
    // On failure m_rows stays empty, so the grid shows no rows and OK has nothing to save.
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    for (const auto& t : m_ratingTypes) {
        sRatingRow row;
        // The cast drops the fraction: a price of 55.9 means the scale is type 55. The same number
        // is the line under which the rating is stored.
        row.Line = static_cast<LONG>(t.Price);
        std::snprintf(row.Name, sizeof row.Name, "%s", t.AnalyticName);
        LoadAnalyticNames(row.Scale, row.Line, nullptr, 1);
        // The stored value is a name without its code, so the code is found again by comparing
        // names within the scale. The first stored value of the line is taken.
        for (const auto& s : m_stored)
            if (s.Line == row.Line) {
                std::snprintf(row.Value, sizeof row.Value, "%s", s.Value);
                for (const auto& a : row.Scale)
                    if (std::strcmp(a.Name, row.Value) == 0) row.Code = a.AnalyticCode;
                break;
            }
        m_rows.push_back(row);
    }
}

void CRatingDlg::SaveRatingValues() {
    for (auto& row : m_rows) {
        // Action: 0 leaves the stored value alone, 1 sends the insert procedure, 2 the delete. An
        // unchanged name stays at 0 and costs no call.
        row.Action = 0;
        bool found = false;
        for (const auto& s : m_stored) {
            if (s.Line != row.Line) continue;
            found = true;
            if (row.Code == 0) {
                row.Action = 2;
                break;
            }
            if (std::strcmp(s.Value, row.Value) != 0) {
                row.Action = 1;
                break;
            }
        }
        // A first rating for this line. With nothing stored and nothing chosen the row stays at 0.
        if (!found && row.Code != 0) row.Action = 1;
    }
    for (auto& row : m_rows) {
        if (row.Action == 0) continue;
        LONG type = 18, code = m_code.AnalyticCode, line = row.Line;
        char name[] = "RATING";
        MainConnection->SetProcCmd(row.Action == 1 ? "AnalyticCodesExtInsert" : "AnalyticCodesExtDelete");
        MainConnection->SetParam("@AnalyticType", &type);
        MainConnection->SetParam("@AnalyticCode", &code);
        MainConnection->SetParam("@Name", name);
        // A delete is addressed by type, code, name and line, without the value.
        if (row.Action == 1) MainConnection->SetParam("@Value", row.Value);
        MainConnection->SetParam("@Line", &line);
        // An error is shown and the loop goes on with the next row.
        if (const long rc = MainConnection->ExecProc(); rc != 1) ShowError(rc);
    }
}

void CRatingDlg::OnOK() {
    // Brings text still being edited into m_rows before the comparison; otherwise the last choice
    // could be missed.
    if (m_grid.GetSafeHwnd()) m_grid.TransferCurrentCell();
    SaveRatingValues();
    EndDialog(IDOK);
}
