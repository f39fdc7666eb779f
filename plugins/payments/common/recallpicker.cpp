#include "recallpicker.h"

#include <algorithm>
#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "platform/grid/range.h"
#include "platform/grid/style.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/profile.h"
#include "pluginlib/waitcursor.h"

namespace recall {

namespace {
constexpr UINT kSortAscending = 32773, kSortDescending = 32774;
} // namespace

std::vector<sPickerColumn> PickerColumns(const sRecallKind& kind) {
    if (kind.Currency())
        return {{"№ ПП", "", 10, DT_LEFT},     {"Счет", "", 15, DT_CENTER}, {"Сумма", "", 15, DT_RIGHT},
                {"Валюта", "", 15, DT_CENTER}, {"Дата", "", 20, DT_CENTER}, {"Статус", "", 20, DT_LEFT}};
    return {{"№ ПП", "", 10, DT_LEFT},
            {"Счет", "", 15, DT_CENTER},
            {"Сумма", "", 15, DT_RIGHT},
            {"Дата", "", 15, DT_CENTER},
            {"Бенефициар", "Наименование", 20, DT_LEFT},
            {"", "Счет", 15, DT_LEFT},
            {"", "Банк", 10, DT_LEFT},
            {"", "Наименование банка", 20, DT_LEFT},
            {"Статус", "", 20, DT_LEFT}};
}

bool PickerSorts(const sRecallKind& kind) {
    return kind.form == Form::Order || kind.form == Form::CurrencyOrder;
}

// ---------------------------------------------------------------- the grid

CSelAccTabWnd::CSelAccTabWnd(const sRecallKind& kind) : m_kind(kind), m_columns(PickerColumns(kind)) {
    m_nColCount = static_cast<ROWCOL>(m_columns.size());
    // The rouble order's picker sorts from its menu too.
    if (kind.form == Form::Order) SetIdMenu(IDR_RECALL_PICKER_MENU);
    m_bDoubleTitle = kind.Beneficiary() ? 1 : 0;
}

CString CSelAccTabWnd::GetClassNameA() {
    CString name;
    name.Format("%s\\CSelAccTabWnd", m_kind.gridModule);
    return name;
}

char* CSelAccTabWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, m_kind.gridTitle);
    return buffer;
}

char* CSelAccTabWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (col >= 1 && col <= m_columns.size() && row < FirstDataRow()) {
        const sPickerColumn& c = m_columns[col - 1];
        std::snprintf(buffer, 1024, "%s", row == 0 ? c.title : c.title2);
        StyleAccListCell(style, true);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

const CAccList* CSelAccTabWnd::Item(ROWCOL row) const {
    if (row < FirstDataRow()) return nullptr;
    const size_t i = row - FirstDataRow();
    return i < m_rows.size() ? &m_rows[i] : nullptr;
}

char* CSelAccTabWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    const CAccList* item = Item(row);
    if (!item || col < 1 || col > m_columns.size()) return buffer;
    std::snprintf(buffer, 1024, "%s", item->ColumnText(static_cast<int>(col)).c_str());
    StyleAccListCell(style, false, m_columns[col - 1].align);
    return buffer;
}

ROWCOL CSelAccTabWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_rows.size()) + (m_bDoubleTitle ? 1 : 0);
}

void CSelAccTabWnd::SortRows() {
    if (m_sortColumns.empty()) return;
    orn::plug::WaitCursor wait;
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const CAccList& a, const CAccList& b) {
        const int rc = a.CompareByColumns(b, m_sortColumns);
        return m_descending ? rc > 0 : rc < 0;
    });
}

BOOL CSelAccTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id != kSortAscending && id != kSortDescending) return CBaseGridWnd::OnCommand(wParam, lParam);
    ROWCOL row = 0, col = 0;
    if (m_sortColumns.empty() && GetCurrentCell(row, col) && col >= 1 && col <= m_columns.size())
        m_sortColumns.push_back(static_cast<int>(col));
    m_descending = id == kSortDescending;
    SortRows();
    Redraw();
    return TRUE;
}

BOOL CSelAccTabWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row == 0 && col >= 1 && col <= m_columns.size() && PickerSorts(m_kind)) {
        // Titles pressed one after another sort by each in turn; a press
        // elsewhere ends the list, and the next title press starts a new one.
        if (!m_titlePressed) m_sortColumns.clear(), m_descending = false;
        m_titlePressed = true;
        if (std::find(m_sortColumns.begin(), m_sortColumns.end(), static_cast<int>(col)) ==
            m_sortColumns.end()) {
            m_sortColumns.push_back(static_cast<int>(col));
            SortRows();
            Redraw();
        }
        return TRUE;
    }
    m_titlePressed = false;
    // A press on an order chooses its whole row.
    if (Item(row)) {
        SetCurrentCell(row, col == 0 ? 1 : col);
        SelectRange(CGXRange().SetTable(), FALSE);
        SelectRange(CGXRange().SetRows(row));
        return TRUE;
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CSelectAccountDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelectAccountDlg::CSelectAccountDlg(const sRecallKind& kind, const sOrderFilter& who, CWnd* parent)
    : CDialog(IDD_RECALL_PICKER, parent), m_grid(kind), m_kind(kind), m_who(who) {}

CString CSelectAccountDlg::PlacementSection() const {
    CString section;
    section.Format("DialogParameters\\%s\\CSelectAccountDlg", m_kind.module);
    return section;
}

void CSelectAccountDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PK_FROM, m_fromEdit);
    DDX_Control(pDX, IDC_PK_TO, m_toEdit);
    DDX_Date(pDX, IDC_PK_FROM, m_from);
    DDX_Date(pDX, IDC_PK_TO, m_to);
}

BOOL CSelectAccountDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_kind.pickerCaption);
    m_grid.SubclassDlgItem(IDC_PK_GRID, this);
    m_grid.Initialize();
    m_grid.OnInitialUpdate();
    const std::vector<sPickerColumn> columns = PickerColumns(m_kind);
    for (size_t c = 0; c < columns.size(); ++c)
        m_grid.SetWidthColumn(static_cast<ROWCOL>(c + 1), columns[c].width);
    if (m_kind.Beneficiary()) m_grid.SetDoubleTitleCol(5, 8, TRUE);

    // The operational day; a standing order's picker lists every day up to it.
    const Date today = GetGlobalData()->OperDate;
    m_from = m_kind.WholePast() ? Date(0L) : today;
    m_to = today;
    m_from.ResetZeroTime();
    m_to.ResetZeroTime();
    m_to.SetHour(23), m_to.SetMinute(59), m_to.SetSecond(59);
    UpdateData(FALSE);
    Reload();

    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    m_minSize = CSize(window.Width(), window.Height());
    m_lastClient = CSize(client.Width(), client.Height());
    const CString section = PlacementSection();
    const int cx = static_cast<int>(orn::profile::GetInt(section, "XSize", window.Width()));
    const int cy = static_cast<int>(orn::profile::GetInt(section, "YSize", window.Height()));
    if (cx > 0 && cy > 0)
        SetWindowPos(nullptr, 0, 0, std::max(cx, static_cast<int>(m_minSize.cx)),
                     std::max(cy, static_cast<int>(m_minSize.cy)),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceButtons();
    return TRUE;
}

void CSelectAccountDlg::Reload() {
    m_grid.m_rows.clear();
    sOrderFilter filter = m_who;
    filter.from = m_from;
    filter.to = m_to;
    CDialog progress;
    const bool shown = progress.Create(IDD_RECALL_PROGRESS, this) != FALSE;
    CProgressCtrl* bar = shown ? static_cast<CProgressCtrl*>(progress.GetDlgItem(IDC_PK_PROGRESS)) : nullptr;
    if (shown) {
        progress.ShowWindow(SW_SHOW);
        if (bar)
            ::SendMessage(bar->GetSafeHwnd(), PBM_SETRANGE32, 0, 100),
                ::SendMessage(bar->GetSafeHwnd(), PBM_SETPOS, 0, 0);
    }
    const bool read = LoadOrders(m_kind, filter, m_grid.m_rows, [&](size_t count) {
        if (bar) ::SendMessage(bar->GetSafeHwnd(), PBM_SETPOS, static_cast<WPARAM>(count % 100), 0);
    });
    if (shown) progress.DestroyWindow();
    // The list of the last sort stays in force.
    m_grid.SortRows();
    m_grid.Redraw();
    if (m_grid.GetRowCount() >= m_grid.FirstDataRow()) m_grid.SetCurrentCell(m_grid.FirstDataRow(), 1);
    if (!read)
        ::MessageBox(GetSafeHwnd(), "Не удалось прочитать список платежных поручений.", "Ошибка",
                     MB_OK | MB_ICONERROR);
}

BOOL CSelectAccountDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PK_RELOAD && HIWORD(wParam) == BN_CLICKED) {
        if (!UpdateData(TRUE)) return TRUE;
        m_from.ResetZeroTime();
        m_to.ResetZeroTime();
        m_to.SetHour(23), m_to.SetMinute(59), m_to.SetSecond(59);
        Reload();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSelectAccountDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    ROWCOL row = 0, col = 0;
    m_selected.reset();
    if (m_grid.GetCurrentCell(row, col))
        if (const CAccList* item = m_grid.Item(row)) m_selected = *item;
    EndDialog(IDOK);
}

const CAccList* CSelectAccountDlg::GetSelectedOrder() {
    return m_selected ? &*m_selected : nullptr;
}

void CSelectAccountDlg::PlaceButtons() {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel) return;
    CRect r;
    ok->GetWindowRect(&r);
    const int w = r.Width(), h = r.Height(), centre = client.Width() / 2, top = client.Height() - 12 - h;
    ok->SetWindowPos(nullptr, centre - 3 - w, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    cancel->GetWindowRect(&r);
    cancel->SetWindowPos(nullptr, centre + 3, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CSelectAccountDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_lastClient.cx > 0 && m_grid.GetSafeHwnd()) {
        CRect r;
        m_grid.GetWindowRect(&r);
        const int w = std::max(0, static_cast<int>(r.Width() + cx - m_lastClient.cx));
        const int h = std::max(0, static_cast<int>(r.Height() + cy - m_lastClient.cy));
        m_grid.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
        PlaceButtons();
    }
    m_lastClient = CSize(cx, cy);
    CRect window;
    GetWindowRect(&window);
    m_lastWindow = CSize(window.Width(), window.Height());
}

void CSelectAccountDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (info && m_minSize.cx > 0) {
        info->ptMinTrackSize.x = m_minSize.cx;
        info->ptMinTrackSize.y = m_minSize.cy;
    }
}

void CSelectAccountDlg::OnDestroy() {
    if (m_lastWindow.cx > 0 && m_lastWindow.cy > 0) {
        const CString section = PlacementSection();
        orn::profile::WriteInt(section, "XSize", m_lastWindow.cx);
        orn::profile::WriteInt(section, "YSize", m_lastWindow.cy);
    }
    CDialog::OnDestroy();
}

} // namespace recall
