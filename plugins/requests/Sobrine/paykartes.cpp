/*
 * Shows the payment documents in a grid and edits one of them in a dialog. The grid keeps no
 * documents: it reads them from its owner for each cell, and its commands, keys and double click
 * end in calls to that owner followed by a redraw. Grid rows become document indexes in one place,
 * IndexOf, on which the other methods rely. The dialog works on its own fields and writes them to
 * its row only after all checks have passed.
 */
#include "paykartes.h"

#include <cstdio>
#include <cstring>

#include "checkmsg.h"
#include "core/tevrand/stdlog.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"

namespace sobrine {

namespace {

// The high bit of GetKeyState tells that the key is down. True while Ctrl or Alt is held, which
// lets OnOK accept from any field.
bool Held() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
}

void LogRowConversion(const char* type) {
    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CPayKartesEditDlg::OnInitDialog",
                        (CString("Ошибка при преобразовании параметра в тип ") + type).GetString());
}

} // namespace

// ---------------------------------------------------------------- the grid

const orn::rowcommands::Handlers<CPayKartesWnd> CPayKartesWnd::kRowCommands{
    {kAddCommand, kEditCommand, kDeleteCommand},
    &CPayKartesWnd::Add,
    &CPayKartesWnd::Change,
    &CPayKartesWnd::Delete};

void CPayKartesWnd::Attach(CWnd* dialog, DocumentOwner* owner, UINT id) {
    // Set before AttachTo and Redraw, since the row count is taken from the owner.
    m_owner = owner;
    SetIdMenu(kListMenu);
    AttachTo(dialog, id, 5);
    SetWidthColumn(1, 35);
    for (ROWCOL c = 2; c <= 5; ++c)
        SetWidthColumn(c, 15);
    Redraw();
}

char* CPayKartesWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список документов");
    return buffer;
}

// Gives the number of the last row, title rows included: if data began at row 2, three documents
// would give 4.
ROWCOL CPayKartesWnd::GetRowCount() {
    return FirstDataRow() - 1 + (m_owner ? static_cast<ROWCOL>(m_owner->Documents().size()) : 0);
}

// Returns -1 for a title row, a row past the last document or a missing owner. The subtraction is
// signed, so a row above the data turns negative instead of wrapping to a huge number.
int CPayKartesWnd::IndexOf(ROWCOL row) {
    if (!m_owner || IsTitle(row, 1)) return -1;
    const long i = static_cast<long>(row) - static_cast<long>(FirstDataRow());
    return i >= 0 && i < static_cast<long>(m_owner->Documents().size()) ? static_cast<int>(i) : -1;
}

int CPayKartesWnd::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    return GetCurrentCell(row, col) ? IndexOf(row) : -1;
}

char* CPayKartesWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CAppGrid::GetTitle(row, col, buffer, style);
    if (row == 0) {
        std::snprintf(buffer, 1024, "%s", col == 0 ? "№" : col <= 5 ? kColumnTitles[col - 1] : "");
        style.SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetWeight(FW_NORMAL));
    }
    return buffer;
}

char* CPayKartesWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Cleared first, so each early return and each caught exception leaves an empty cell text.
    buffer[0] = 0;
    try {
        const int i = IndexOf(row);
        if (i < 0 || col < 1 || col > 5) return buffer;
        const sPayDocRow& r = m_owner->Documents()[static_cast<size_t>(i)];
        // The order must be that of kColumnTitles, as both are indexed by col - 1.
        const char* const fields[] = {r.Name, r.Number, r.Date, r.Sum, r.PaySum};
        std::snprintf(buffer, 1024, "%s", fields[col - 1]);
        style.SetHorizontalAlignment(col <= 2 ? DT_LEFT : col == 3 ? DT_CENTER : DT_RIGHT);
        if ((i + 1) % 2 == 0) style.SetInterior(RGB(230, 230, 230));
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CPayKartesWnd::GetString");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CPayKartesWnd::GetString");
    }
    return buffer;
}

void CPayKartesWnd::Add() {
    if (m_owner && m_owner->AddDocument() == IDOK) Redraw();
}

void CPayKartesWnd::Change() {
    const int i = CurrentIndex();
    if (i < 0) return;
    // An index of 0 or more also proves that the owner is set, because IndexOf gives -1 without
    // one.
    m_owner->EditDocument(i);
    Redraw();
}

void CPayKartesWnd::Delete() {
    if (!m_owner) return;
    CRowColArray rows;
    GetSelectedRows(rows, FALSE, TRUE);
    // All indexes are collected first and handed over in one call, so none of them is shifted by
    // the deletion of another.
    std::vector<int> indexes;
    for (INT_PTR k = 0; k < rows.GetSize(); ++k)
        if (const int i = IndexOf(rows[k]); i >= 0) indexes.push_back(i);
    if (indexes.empty()) return;
    m_owner->DeleteDocuments(indexes);
    ClearSelection();
    ROWCOL row = 0, col = 0;
    // The row count is already the smaller one here; a current cell that now lies below the last
    // document is dropped.
    if (GetCurrentCell(row, col) && row > GetRowCount()) ResetCurrentCell(FALSE);
    Redraw();
}

void CPayKartesWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_RETURN:
        Change();
        return;
    case VK_DELETE:
        Delete();
        return;
    case VK_TAB:
        LeaveToDialog((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return;
    case VK_APPS: {
        CRect r;
        GetWindowRect(&r);
        ShowMenu(r.TopLeft());
        return;
    }
    default:
        CAppGrid::OnKeyDown(key, repeat, flags);
    }
}

BOOL CPayKartesWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (IndexOf(row) >= 0 && col >= 1) Change();
    return TRUE;
}

void CPayKartesWnd::ShowMenu(CPoint screen) {
    // Change and delete need a current document.
    orn::rowcommands::Track(AfxFindResourceHandle(MAKEINTRESOURCE(kListMenu), RT_MENU), kListMenu,
                            kRowCommands.ids, CurrentIndex() >= 0, screen, m_hWnd);
}

// ---------------------------------------------------------------- the row dialog

void CPayKartesEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1014, m_dateEdit);
    DDX_Control(pDX, 1025, m_sumEdit);
    DDX_Control(pDX, 1033, m_paySumEdit);
    DDX_Text(pDX, 1022, m_name);
    DDX_Text(pDX, 1023, m_number);
    DDX_Date(pDX, 1014, m_date);
    DDX_Money(pDX, 1025, m_sum);
    DDX_Money(pDX, 1033, m_paySum);
}

BOOL CPayKartesEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* e = static_cast<CEdit*>(GetDlgItem(1022))) e->LimitText(static_cast<UINT>(m_nameLimit));
    if (auto* e = static_cast<CEdit*>(GetDlgItem(1023))) e->LimitText(static_cast<UINT>(m_numberLimit));
    // An empty name marks a new document, whose fields keep their initial values.
    if (m_row.Name[0]) {
        m_name = m_row.Name;
        m_number = m_row.Number;
        try {
            m_date = Date(m_row.Date, Date::Format);
        } catch (...) {
            // An unreadable date becomes the empty one, and an unreadable sum below becomes 0;
            // OnOK refuses both, so the user has to enter them again.
            m_date = Date(0L);
            LogRowConversion("Date");
        }
        for (auto [text, sum] : {std::pair{m_row.Sum, &m_sum}, std::pair{m_row.PaySum, &m_paySum}}) {
            try {
                *sum = Money(text);
            } catch (...) {
                *sum = Money(0.0);
                LogRowConversion("Money");
            }
        }
    }
    // The base call has already filled the controls, so the values set since then need a second
    // transfer.
    UpdateData(FALSE);
    return TRUE;
}

bool CPayKartesEditDlg::Refuse(const char* text, int control) {
    MessageBox(text, "Сообщение", MB_OK | MB_ICONWARNING);
    if (CWnd* w = GetDlgItem(control)) GotoDlgCtrl(w);
    return false;
}

void CPayKartesEditDlg::OnOK() {
    // Enter in a field only moves on to the next control. The dialog is accepted when the focus is
    // on OK, where a mouse click puts it too, or when Ctrl or Alt is held.
    if (!Held()) {
        CWnd* focus = GetFocus();
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            NextDlgCtrl();
            return;
        }
    }
    if (!UpdateData(TRUE)) return;
    if (m_name.IsEmpty()) return (void)Refuse("Не заполнено поле \"Наименование документа\"", 1022);
    if (m_number.IsEmpty()) return (void)Refuse("Не заполнено поле \"Номер\"", 1023);
    if (m_date == Date(0L)) return (void)Refuse("Не заполнено поле \"Дата\"", 1014);
    if (m_sum.ToDouble() < 0.005) return (void)Refuse("Не заполнено поле \"Сумма\"", 1025);
    // Stricter than the table reader, which keeps a payment sum of 0.
    if (m_paySum.ToDouble() < 0.005) return (void)Refuse("Не заполнено поле \"Сумма оплаты\"", 1033);
    std::snprintf(m_row.Name, sizeof m_row.Name, "%s", m_name.Left(128).GetString());
    std::snprintf(m_row.Number, sizeof m_row.Number, "%s", m_number.Left(16).GetString());
    m_date.ToStr(m_row.Date, sizeof m_row.Date, Date::Format);
    const bool denominated = IsDenomination(MainConnection) == 1;
    // With the last argument false the row gets two decimals in either currency, as in "150.00";
    // without the denominated one the table reader later shortens this to "150".
    WriteAmount(m_row.Sum, m_sum.ToDouble(), denominated, false);
    WriteAmount(m_row.PaySum, m_paySum.ToDouble(), denominated, false);
    EndDialog(IDOK);
}

} // namespace sobrine
