/*
 * Lets the user choose the register document to which a new document will be linked. The dialog's
 * constructor loads the rows, keeps those on offer and reads their parameters; the grid holds no
 * data and draws straight from the dialog's rows. On OK the grid passes the current row's register
 * and number to SetResult, which writes them through the caller's pointers, and OnOK then decides
 * whether to close. The pair -999, -999 means a document without a register.
 */
#include "selectdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "resource.h"

namespace lastova {

bool Offered(const sReestrDoc& row) {
    // A state below 1 means that no query is linked yet, so -1 and 0 are offered. Of the linked
    // ones just the listed states are: 5 is offered, 6 is not.
    switch (row.State) {
    case 5:
    case 7:
    case 16:
    case 21:
    case 60:
        return true;
    default:
        return row.State < 1;
    }
}

} // namespace lastova

namespace {

// A campaign has ended when its end date lies before today (one that ends today has not).
bool Ended(const sReestrDoc& doc) {
    Date today;
    today.ResetZeroTime();
    return !lastova::SendTillOpen(doc.SendTill, today);
}

} // namespace

// ---------------------------------------------------------------- the grid

void CSelectReestrDocGrid::Init(UINT controlId, CSelectReestrDocDlg* dialog) {
    // Set before anything else because GetRowCount and RowDoc read the rows through it and report
    // an empty grid while it is null.
    m_dialog = dialog;
    if (!GetSafeHwnd()) {
        SubclassDlgItem(controlId, dialog);
        Initialize();
    }
    // Column 0 is the row header and is not counted, which is why there are eight titles for seven
    // columns.
    m_nColCount = 7;
    OnInitialUpdate();
    const int widths[] = {15, 15, 15, 40, 20, 15, 40};
    for (ROWCOL c = 1; c <= 7; ++c)
        SetWidthColumn(c, widths[c - 1]);
    if (!m_dialog->Rows().empty()) SetCurrentCell(FirstDataRow(), 1);
}

char* CSelectReestrDocGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список документов");
    return buffer;
}

char* CSelectReestrDocGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const titles[] = {
        "№",      "Дата поступления",         "Номер реестра", "Тип документа", "Наименование документа",
        "Статус", "Дата завершения кампании", "Примечание"};
    if (row == 0 && col <= 7) {
        std::snprintf(buffer, 1024, "%s", titles[col]);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

ROWCOL CSelectReestrDocGrid::GetRowCount() {
    // The second title line, when used, takes up a grid row: three documents then give a count of
    // 4.
    return static_cast<ROWCOL>(m_dialog ? m_dialog->Rows().size() : 0) + (m_bDoubleTitle ? 1 : 0);
}

const sReestrDoc* CSelectReestrDocGrid::RowDoc(ROWCOL row) const {
    // Testing the row first keeps the unsigned subtraction below from wrapping round for title
    // rows. The pointer returned goes into the dialog's vector and is good only while that vector
    // is unchanged.
    if (!m_dialog || row < FirstDataRow()) return nullptr;
    const size_t index = row - FirstDataRow();
    return index < m_dialog->Rows().size() ? &m_dialog->Rows()[index] : nullptr;
}

char* CSelectReestrDocGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const sReestrDoc* doc = RowDoc(row);
    if (!doc || col == 0) return buffer;
    char date[Date::StrSize] = {};
    CString text;
    DWORD align = DT_CENTER;
    switch (col) {
    case 1:
        text = doc->DateIn.ToStr(date, Date::GetFormat());
        break;
    case 2:
        text.Format("%ld", doc->ReestrID);
        break;
    case 3:
        text.Format("%ld", doc->DocType);
        break;
    case 4:
        text = doc->DocName, align = DT_LEFT;
        break;
    case 5:
        text = doc->StateName, align = DT_LEFT;
        break;
    case 6:
        // A document without an end date shows an empty cell.
        if (doc->SendTill.ToLong() != 0) text = doc->SendTill.ToStr(date, Date::GetFormat());
        break;
    case 7:
        // The parameter's value, when there is one, goes before the note: "A" and "b" show as "A
        // b". It is found only because the constructor has called LoadParams for the row.
        if (const sReestrDocParam* p = doc->FindParam("DocDosieName")) text = p->Value + " ";
        text += doc->Memo;
        align = DT_LEFT;
        break;
    default:
        break;
    }
    std::snprintf(buffer, 1024, "%s", text.GetString());
    style.SetHorizontalAlignment(align);
    // Ended rows are greyed and their end date gets a red background. They can still be selected;
    // it is TakeSelection that turns them down.
    if (Ended(*doc)) {
        style.SetTextColor(RGB(128, 128, 128));
        if (col == 6) style.SetInterior(RGB(255, 140, 140));
    }
    return buffer;
}

void CSelectReestrDocGrid::SelectWholeRow(ROWCOL row) {
    ClearSelection();
    SelectRange(CGXRange().SetRows(row));
}

BOOL CSelectReestrDocGrid::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    const BOOL done = CBaseGridWnd::SetCurrentCell(row, col, flags);
    // Done after the base call, once the current cell has moved, so the highlight covers the whole
    // row. Title rows have no document and are left alone.
    if (RowDoc(row)) SelectWholeRow(row);
    return done;
}

BOOL CSelectReestrDocGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (RowDoc(row)) SelectWholeRow(row);
    return TRUE;
}

void CSelectReestrDocGrid::PressOk() {
    if (!m_dialog) return;
    CWnd* ok = m_dialog->GetDlgItem(IDOK);
    // Sends the command a click on OK would send, so that double click, Enter and the button all
    // go through OnOK. SendMessage returns after OnOK has run.
    m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                          reinterpret_cast<LPARAM>(ok ? ok->GetSafeHwnd() : nullptr));
}

BOOL CSelectReestrDocGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    PressOk();
    return TRUE;
}

void CSelectReestrDocGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB && m_dialog) {
        // Passes Tab on as a move between the dialog's controls instead of leaving it to the grid.
        // The first argument is 1 to go back when Shift is down, which GetKeyState reports in its
        // high bit.
        m_dialog->PostMessage(WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return;
    }
    if (key == VK_RETURN) {
        PressOk();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

// Returns 0 for an ended document alone. With no current document it returns 1 without setting a
// result, and leaves it to OnOK to notice that nothing was chosen.
int CSelectReestrDocGrid::TakeSelection() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return 1;
    const sReestrDoc* doc = RowDoc(row);
    if (!doc) return 1;
    if (Ended(*doc)) return 0;
    m_dialog->SetResult(doc->ReestrID, doc->Num);
    return 1;
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CSelectReestrDocDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelectReestrDocDlg::CSelectReestrDocDlg(long docType, long reestrStatus, long* reestrId, long* num,
                                         CString* error, CWnd* parent, const char*)
    : CDialog(IDD_LASTOVA_SELECT, parent), m_docType(docType), m_reestrId(reestrId), m_num(num) {
    // The filter's other fields stay 0 and so set no condition.
    lastova::ReestrDocFilter filter;
    filter.ReestrStatus = reestrStatus;
    filter.DocType = docType;
    std::vector<sReestrDoc> all;
    lastova::SelectReestrDocs(filter, MainConnection, all);
    for (sReestrDoc& row : all) {
        // Renamed before the row is copied into m_rows, so the grid shows the replaced name.
        if (row.State < 1) row.StateName = "Отсутствует";
        if (lastova::Offered(row)) m_rows.push_back(row);
    }
    // Type 503 is exempt because it may be created without a register. The dialog is constructed
    // all the same, so the caller has to look at the error text before showing it.
    if (m_rows.empty() && docType != 503 && error)
        *error =
            "Не найдены доступные документы для связки с создаваемым документом.\r\nНеобходимо, чтобы банк "
            "прислал запрос реестра документов.";
    // Parameters are read after filtering, which saves a procedure call for every row not offered,
    // and after the listing on the same connection has been read to its end.
    for (sReestrDoc& row : m_rows)
        row.LoadParams(MainConnection);
}

CSelectReestrDocDlg::~CSelectReestrDocDlg() = default;

void CSelectReestrDocDlg::SetResult(long reestrId, long num) {
    if (m_reestrId) *m_reestrId = reestrId;
    if (m_num) *m_num = num;
}

CString CSelectReestrDocDlg::SizeSection() const {
    // The passport's ID is part of the section, so the saved size belongs to one client.
    return CString("DialogParameters\\") + GetPassport()->ID + "\\CSelectReestrDocDlg";
}

BOOL CSelectReestrDocDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Init(IDC_SELECT_GRID, this);
    CRect client;
    GetClientRect(&client);
    // Recorded before any resizing below, since OnSize works out its shifts from this size.
    m_lastClient = CSize(client.Width(), client.Height());
    const int width = static_cast<int>(orn::profile::GetInt(SizeSection(), "Width", 0));
    const int height = static_cast<int>(orn::profile::GetInt(SizeSection(), "Height", 0));
    // Zero means nothing saved. Each dimension stands alone: a saved width of 800 with no height
    // gives 800 by the current height.
    if (width > 0 || height > 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, width > 0 ? width : window.Width(), height > 0 ? height : window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    const bool userWidths = m_grid.IsLayoutRestoreAllowed() &&
                            quintarel::HasSavedWidths(quintarel::LayoutSection(m_grid.GetClassNameA()));
    // Fitting is done only when neither a window width nor column widths were saved, so the user's
    // own layout is kept.
    if (width <= 0 && !userWidths) {
        // A list too narrow for its titles and texts grows, as far as the screen allows.
        CRect window;
        GetWindowRect(&window);
        const int wider = quintarel::FittingWindowWidth(*this, m_grid, 0, 200);
        if (wider > window.Width())
            SetWindowPos(nullptr, 0, 0, wider, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        quintarel::FitColumnsToWindow(m_grid, 0, 200);
    }
    if (CWnd* box = GetDlgItem(IDC_SELECT_NO_REESTR)) {
        LOGFONT lf{};
        if (CFont* font = box->GetFont()) font->GetLogFont(&lf);
        lf.lfWeight = 700;
        // The font is a member because the control merely uses it and does not own it; a local
        // font would be destroyed while still in use.
        m_bold.CreateFontIndirect(&lf);
        box->SetFont(&m_bold);
        // For other types a register document is compulsory, so the box is cleared and disabled.
        if (m_docType != 503) {
            CheckDlgButton(IDC_SELECT_NO_REESTR, BST_UNCHECKED);
            box->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

void CSelectReestrDocDlg::OnOK() {
    // An ended row stops here and the dialog stays open.
    if (!m_grid.TakeSelection()) return;
    const bool without = IsDlgButtonChecked(IDC_SELECT_NO_REESTR) == BST_CHECKED;
    if (without) {
        SetResult(-999, -999);
        EndDialog(IDOK);
        return;
    }
    // The caller's variables themselves are tested. When no row was taken, the values they held on
    // entry decide, so they should start at zero or below.
    if (m_reestrId && m_num && *m_reestrId > 0 && *m_num > 0) {
        EndDialog(IDOK);
        return;
    }
    MessageBox("Не выбран документ реестра.", "Сообщение", MB_OK | MB_ICONWARNING);
}

void CSelectReestrDocDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE also arrives while the window is being created, before OnInitDialog has recorded a
    // size to compare with.
    if (m_lastClient.cx == 0 && m_lastClient.cy == 0) return;
    // Going from 600 by 400 to 650 by 380 gives dx 50 and dy -20: the buttons move 50 right and 20
    // up, the check box just 20 up, and the grid becomes 50 wider and 20 lower.
    const int dx = cx - m_lastClient.cx, dy = cy - m_lastClient.cy;
    auto move = [&](int id, int mx, int my) {
        if (CWnd* w = GetDlgItem(id)) {
            CRect r;
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            w->SetWindowPos(nullptr, r.left + mx, r.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    };
    move(IDOK, dx, dy);
    move(IDCANCEL, dx, dy);
    move(IDC_SELECT_NO_REESTR, 0, dy);
    if (m_grid.GetSafeHwnd()) {
        CRect r;
        m_grid.GetWindowRect(&r);
        ScreenToClient(&r);
        // The lower bound of 0 keeps a sharp shrink from producing a negative size.
        m_grid.SetWindowPos(nullptr, 0, 0, std::max(0, r.Width() + dx), std::max(0, r.Height() + dy),
                            SWP_NOMOVE | SWP_NOZORDER);
    }
    m_lastClient = CSize(cx, cy);
}

void CSelectReestrDocDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    // These limits are in pixels and apply to the whole window, frame included.
    info->ptMinTrackSize.x = 570;
    info->ptMinTrackSize.y = 300;
}

void CSelectReestrDocDlg::OnDestroy() {
    // Read before the base call, while the window still exists. The outer size is stored because
    // OnInitDialog gives it back to SetWindowPos, which also takes the outer size.
    CRect window;
    GetWindowRect(&window);
    orn::profile::WriteInt(SizeSection(), "Width", window.Width());
    orn::profile::WriteInt(SizeSection(), "Height", window.Height());
    CDialog::OnDestroy();
}
