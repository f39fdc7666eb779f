// The register's set-up: the sheet with its one page (the kept period and the
// print form of every query type), the page's grid of print forms and the
// dialog that changes one print form.
#include <cstdio>
#include <cstring>

#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/querytype.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "reestr.h"
#include "reestrres.h"

namespace {

// The high bit of GetKeyState is set while the key is down. OnOK of the form dialog takes either
// key as leave to confirm from whichever control has the focus.
bool CtrlOrAltHeld() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
}

// The buffer must hold at least 1024 bytes: strncpy pads a short text with zeros up to byte 1023,
// and a text of 1023 characters or more gets its end only from the last assignment.
void CopyText(char* buffer, const CString& text) {
    std::strncpy(buffer, text.GetString(), 1023);
    buffer[1023] = 0;
}

} // namespace

// ---------------------------------------------------------------- the form of one type

struct CReestrFormDlg::Controls {
    XComboBox type;
    StrEdit form;
};

// The record stays the caller's and is changed in place, so it must not move or die while the
// dialog is open.
CReestrFormDlg::CReestrFormDlg(sReestrPrintForm*& entry, int mode, CWnd* parent)
    : CDialog(IDD_REESTR_FORM, parent), m_mode(mode), m_entry(entry), m_controls(std::make_unique<Controls>()) {}

// Defined here because Controls is complete only in this file, and unique_ptr needs the whole type
// to delete it.
CReestrFormDlg::~CReestrFormDlg() = default;

void CReestrFormDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    CString type;
    if (!dx->m_bSaveAndValidate) {
        // Type 0 stands for "none" and is shown as an empty text, which OnOK refuses.
        if (m_type != 0) type.Format("%ld", m_type);
        m_controls->type.SetWindowText(type);
    } else {
        m_controls->type.GetWindowText(type);
        // atol stops at the first character that is no digit, so both "9" and a list text
        // beginning "009 - " give 9.
        m_type = std::atol(type.GetString());
    }
    DDX_Text(dx, IDC_FORM_ID, m_form);
}

BOOL CReestrFormDlg::OnInitDialog() {
    // Both controls are attached before the base call, since that call runs DoDataExchange, which
    // already writes to the combo box.
    m_controls->type.SubclassDlgItem(IDC_FORM_TYPE, this);
    m_controls->form.SubclassDlgItem(IDC_FORM_ID, this);
    CDialog::OnInitDialog();
    // The list is filled on a connection of the dialog's own, although the
    // type cannot be changed here.
    MarvoSql sql;
    // Without a connection only the list stays empty; the dialog still opens, and the type and
    // form come from the entry.
    if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        std::vector<sQueryType> types;
        LoadQueryTypesList(types, &sql);
        for (const sQueryType& t : types) {
            CString text;
            text.Format("%03ld - %s", static_cast<long>(t.QueryType), t.Name);
            m_controls->type.AddString(text);
        }
        sql.ShutConnection();
    }
    if (m_mode == 1) {
        SetWindowText("Изменение");
        if (m_entry) {
            m_type = m_entry->QueryType;
            m_form = m_entry->FormId;
        }
    } else {
        SetWindowText("Добавление");
    }
    m_controls->type.EnableWindow(FALSE);
    // A second transfer is needed: the one inside the base call ran before m_type and m_form were
    // taken from the entry.
    UpdateData(FALSE);
    return TRUE;
}

void CReestrFormDlg::OnOK() {
    CWnd* focus = GetFocus();
    // Enter in a field also arrives here as OK. Unless the OK button has the focus or Ctrl or Alt
    // is held, it only moves the focus to the next control.
    if (!CtrlOrAltHeld() && !(focus && focus->GetDlgCtrlID() == IDOK)) {
        PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    if (!UpdateData(TRUE)) return;
    CString type;
    m_controls->type.GetWindowText(type);
    if (type.IsEmpty()) {
        MessageBox("Не заполнено поле \"Тип запроса\"", "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        m_controls->type.SetFocus();
        return;
    }
    if (m_form.IsEmpty()) {
        MessageBox("Не заполнено поле \"Печатная форма\"", "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        m_controls->form.SetFocus();
        return;
    }
    // The entry is written only after both checks pass, so a cancelled dialog leaves it as it was.
    // TypeText is not rebuilt, which holds as long as the type box stays disabled.
    if (m_entry) {
        m_entry->QueryType = m_type;
        m_entry->FormId = m_form;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the grid of forms

IMPLEMENT_DYNAMIC(CReestrFormsGrid, CBaseGridWnd)

void CReestrFormsGrid::Init(CReestrSetupMainPage* page) {
    m_page = page;
    // The control is subclassed once; a repeated call only sets up the columns and redraws.
    if (!GetSafeHwnd()) {
        SubclassDlgItem(IDC_SETUP_GRID, page);
        Initialize();
    }
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(1, 50);
    SetWidthColumn(2, 20);
    Redraw();
}

char* CReestrFormsGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Печатные формы");
    return buffer;
}

char* CReestrFormsGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0) return buffer;
    if (col == 0) std::strcpy(buffer, "№");
    if (col == 1) std::strcpy(buffer, "Тип запроса");
    if (col == 2) std::strcpy(buffer, "Печатная форма");
    return buffer;
}

char* CReestrFormsGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    if (IsTitle(row, col)) return CBaseGridWnd::GetString(row, col, buffer, style);
    buffer[0] = 0;
    // A double title takes rows 0 and 1, so entry 0 is in row 2 and row 3 shows entry 1; with a
    // single title entry 0 is in row 1. GetRowCount and CurrentEntry must keep to the same shift.
    const ROWCOL first = m_bDoubleTitle == 1 ? 2 : 1;
    if (!m_page || row < first) return buffer;
    const auto& entries = m_page->Entries();
    const size_t i = row - first;
    if (i >= entries.size()) return buffer;
    CopyText(buffer, col == 1 ? entries[i].TypeText : col == 2 ? entries[i].FormId : CString());
    return buffer;
}

ROWCOL CReestrFormsGrid::GetRowCount() {
    const ROWCOL n = m_page ? static_cast<ROWCOL>(m_page->Entries().size()) : 0;
    // Row 0 is not counted, but a second title row is: 11 entries give 12 rows, and row 12 is
    // entry 10.
    return n + (m_bDoubleTitle == 1 ? 1 : 0);
}

int CReestrFormsGrid::CurrentEntry() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return -1;
    // The sum is signed so that a title row falls below zero and is refused: row 1 under a double
    // title gives -1.
    const int i = static_cast<int>(row) - (m_bDoubleTitle == 1 ? 2 : 1);
    if (i < 0 || !m_page || static_cast<size_t>(i) >= m_page->Entries().size()) return -1;
    return i;
}

void CReestrFormsGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Enter and Tab are kept from the base grid: the first edits the current entry, the second
    // leaves the grid for the page's next control.
    if (key == VK_RETURN && m_page) return m_page->OnEdit();
    if (key == VK_TAB && m_page) {
        m_page->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CReestrFormsGrid::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    if (m_page) m_page->OnEdit();
    return TRUE;
}

BOOL CReestrFormsGrid::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    if (!m_page) return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    // WM_CONTEXTMENU carries screen coordinates, hence the conversion; the grid's handle goes
    // along because the page's OnContextMenu ignores other windows.
    m_page->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                        MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

// ---------------------------------------------------------------- the page and the sheet

IMPLEMENT_DYNCREATE(CReestrSetupMainPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CReestrSetupMainPage, CPropertyPage)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_SETUP_EDIT, OnEditCommand)
END_MESSAGE_MAP()

CReestrSetupMainPage::CReestrSetupMainPage() : CPropertyPage(IDD_REESTR_SETUP) {}

CReestrSetupMainPage::~CReestrSetupMainPage() = default;

void CReestrSetupMainPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_SETUP_STORELAST, m_storeLast);
}

BOOL CReestrSetupMainPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_grid = std::make_unique<CReestrFormsGrid>();
    m_grid->Init(this);
    m_storeLast = m_settings.StoreLastParam ? TRUE : FALSE;
    // The state at opening, against which OnQueryCancel looks for changes.
    m_start = m_settings;
    UpdateData(FALSE);
    return TRUE;
}

void CReestrSetupMainPage::OnEdit() {
    // Saves the tick box into m_storeLast first; otherwise the UpdateData(FALSE) at the end would
    // put back its old state.
    UpdateData(TRUE);
    const int i = m_grid ? m_grid->CurrentEntry() : -1;
    if (i >= 0) {
        // Points into the vector, so Forms must not grow or shrink while the dialog runs. The
        // dialog's result is not needed, as it writes the entry only on OK.
        sReestrPrintForm* entry = &m_settings.Forms[static_cast<size_t>(i)];
        CReestrFormDlg dlg(entry, 1, this);
        dlg.DoModal();
    }
    if (m_grid) m_grid->Redraw();
    UpdateData(FALSE);
}

BOOL CReestrSetupMainPage::OnApply() {
    CWnd* focus = GetFocus();
    // The sheet's OK also comes here when Enter is pressed elsewhere. Only with the focus on the
    // OK button are the settings taken; FALSE at the end keeps the sheet open.
    if (focus && focus->GetDlgCtrlID() == IDOK) {
        UpdateData(TRUE);
        m_settings.StoreLastParam = m_storeLast ? 1 : 0;
        return CPropertyPage::OnApply();
    }
    // Enter elsewhere: in the grid it edits the row, else the focus moves on.
    if (m_grid && focus && (focus == m_grid.get() || m_grid->IsChild(focus)))
        OnEdit();
    else
        PostMessage(WM_NEXTDLGCTL, 0, 0);
    return FALSE;
}

BOOL CReestrSetupMainPage::OnQueryCancel() {
    UpdateData(TRUE);
    // The tick is brought into the settings before the comparison, so a change of the box alone
    // also raises the question.
    m_settings.StoreLastParam = m_storeLast ? 1 : 0;
    if (m_settings == m_start) return CPropertyPage::OnQueryCancel();
    CString text, caption;
    text.LoadString(6);
    caption.LoadString(5);
    // Cancel is the default button, so a hasty Enter keeps the sheet open; OK closes it and drops
    // the changes.
    return MessageBox(text, caption, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDOK;
}

void CReestrSetupMainPage::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!m_grid || !wnd || wnd->GetSafeHwnd() != m_grid->GetSafeHwnd()) return;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDR_SETUP_MENU), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(IDR_SETUP_MENU));
    if (!menu) return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        // Both coordinates are -1 when the menu is called from the keyboard; it then opens at the
        // grid's top left corner.
        if (point.x == -1 && point.y == -1) {
            CRect rect;
            m_grid->GetWindowRect(&rect);
            point = rect.TopLeft();
        }
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, GetSafeHwnd(), nullptr);
    }
    ::DestroyMenu(menu);
}

CReestrSetupSheet::CReestrSetupSheet(UINT caption, CWnd* parent, UINT page) : CPropertySheet(caption, parent, page) {
    // With no Apply button, the page's OnApply is reached through OK alone.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_page);
}

void CReestrDoc::OnSetup() {
    // Must live until the sheet has closed, because the page, its dialog, the menu and the strings
    // are loaded from this module's resources while it runs.
    CModuleResourceManage resources(BelvorantInstance());
    CReestrSetupSheet sheet(4, m_frame, 0);
    // The page edits a copy, so after Cancel neither the document's settings nor the profile have
    // changed.
    sheet.SetSettings(m_settings);
    if (sheet.DoModal() != IDOK) return;
    sheet.GetSettings(m_settings);
    m_settings.Save();
}
