/*
 * Runs a small dialog that filters the journal by the value of one parameter column. The view's
 * command opens it, and on start it turns the grid's current column into an index into the
 * document's condition list and builds an input control suited to that parameter's format. The
 * dialog holds a pointer to that list, not a copy, so confirming rewrites the document's
 * conditions in place and the command then only has the document and the grid catch up. Cancelling
 * leaves the conditions as they were; both ways of closing store the window's placement.
 */
#include "quickfilter.h"

#include <cstdlib>

#include "analyticchoice.h"
#include "controls/plovent/dateedit.h"
#include "edition.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "dlgservices.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "resource.h"
#include "toolresource.h"
#include "pluginlib/typelists.h"
#include "platform/win/profile.h"

namespace {

const char* const kQuickFilterPlace = "Windows\\QuickFiltr";

// The number a format carries from its third character to before its last ("C(100)" gives 100).
int QuickFilterNumber(const CString& format) {
    // Needs at least four characters: "C(100)" has six, so Mid(2, 3) yields "100", while "N13"
    // gives 0. Callers take 0 as no length given.
    if (format.GetLength() < 4) return 0;
    return std::atoi(format.Mid(2, format.GetLength() - 3));
}

} // namespace

BEGIN_MESSAGE_MAP(CQuickFilterDlg, CDialog)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CQuickFilterDlg::CQuickFilterDlg(CQueryView* view, CQueryDocument* doc)
    : CDialog(IDD_QUICK_FILTER, view), m_view(view), m_doc(doc), m_conds(&doc->m_Lists.Conds) {}

CQuickFilterDlg::~CQuickFilterDlg() = default;

// Builds the label anew on each call, because its right edge follows the current client width;
// OnSize calls it again after a resize. The old window has to go first, since Create needs an
// unattached control.
void CQuickFilterDlg::MakeLabel(const CString& text, int top, int bottom) {
    CRect client;
    GetClientRect(&client);
    if (m_label.GetSafeHwnd()) m_label.DestroyWindow();
    m_label.Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_ENDELLIPSIS,
                   CRect(10, top, client.right, bottom), this);
    m_label.SetFont(GetFont());
}

BOOL CQuickFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect outer;
    GetWindowRect(&outer);
    // The size taken here, before any stored placement is applied, becomes the smallest size the
    // user can drag to.
    m_initialCx = outer.Width();
    m_initialCy = outer.Height();
    m_setUp = false;
    ROWCOL row = 0, col = 0;
    m_view->GetCurrentCell(row, col);
    const long id = m_view->GetColumnID(col);
    // Parameter columns have IDs from 11 up, so ID 13 gives index 2 and a fixed column gives a
    // negative one. A column that is no parameter ends the dialog as cancelled, before any control
    // exists.
    m_column = id - 11;
    if (m_column < 0 || m_column >= static_cast<long>(m_conds->size())) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const sParamCond& entry = (*m_conds)[m_column];
    // The first letter of the format picks the control and later the way OnOK reads it; an empty
    // format counts as plain text.
    m_kind = entry.Format.IsEmpty() ? 'C' : entry.Format[0];
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CString value = entry.Compare == kNoCondition ? CString() : entry.Value;
    if (m_kind == 'A') {
        m_combo = std::make_unique<XComboBox>();
        m_combo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                        CRect(10, 20, 170, 300), this, IDC_QF_COMBO);
        m_combo->SetFont(GetFont());
        LoadAnalyticNames(m_codes, QuickFilterNumber(entry.Format), MainConnection, 1);
        for (const auto& code : m_codes)
            m_combo->AddString(code.Name);
        // Matches by prefix, so a stored value may be just the beginning of an item. The first
        // match wins; without one nothing is selected, and OnOK then reads an empty text.
        if (!value.IsEmpty())
            for (int i = 0; i < m_combo->GetCount(); ++i) {
                CString item;
                m_combo->GetLBText(i, item);
                if (item.Left(value.GetLength()) == value) {
                    m_combo->SetCurSel(i);
                    break;
                }
            }
    } else {
        CRect rect(10, 25, 170, 46);
        if (m_kind == 'D') {
            m_edit = std::make_unique<DateEdit>();
            rect = CRect(10, 25, 75, 46);
            // Undoes the packing done in OnOK: "05032024" is shown as "05.03.2024". A value of
            // another length is shown unchanged.
            if (value.GetLength() == 8) value = value.Left(2) + "." + value.Mid(2, 2) + "." + value.Mid(4);
        } else if (m_kind == 'N') {
            auto edit = std::make_unique<CRestrStrEdit>();
            const bool account = entry.Format == "N13";
            const bool iban = account && GetGlobalData()->IbanMode == 1;
            edit->SetValidSymbols(iban ? "0123456789QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm"
                                       : "0123456789");
            m_edit = std::move(edit);
        } else {
            m_edit = std::make_unique<StrEdit>();
        }
        m_edit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", editStyle | (m_kind == 'D' ? 0 : ES_AUTOHSCROLL), rect,
                         this, IDC_QF_EDIT);
        m_edit->SetFont(GetFont());
        if (m_kind == 'C' || m_kind == 'B') {
            const int limit = QuickFilterNumber(entry.Format);
            if (limit > 0) m_edit->LimitText(limit);
        } else if (m_kind == 'N') {
            // An account field takes 34 characters when IBANs are in use, which is the longest an
            // IBAN can be, and 13 otherwise; other numbers take 12.
            m_edit->LimitText(entry.Format == "N13" ? (GetGlobalData()->IbanMode == 1 ? 34 : 13) : 12);
        }
        m_edit->SetWindowText(value);
    }
    m_search.Create("Искать", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(35, 53, 85, 78),
                    this, IDOK);
    m_cancel.Create("Отмена", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(95, 53, 145, 78),
                    this, IDCANCEL);
    m_search.SetFont(GetFont());
    m_cancel.SetFont(GetFont());
    MakeLabel("Искать по полю: " + entry.Caption, 8, 23);
    SetWindowText("Фильтр по полю");
    // The key names don't match their contents: "X" holds the top, "CX" the left, "Y" the bottom
    // and "CY" the right edge. SavePlacement writes them the same way, so both must change
    // together. Unless all four are present, the template's placement stays.
    const int top = static_cast<int>(orn::profile::GetInt(kQuickFilterPlace, "X", -1));
    const int left = static_cast<int>(orn::profile::GetInt(kQuickFilterPlace, "CX", -1));
    const int bottom = static_cast<int>(orn::profile::GetInt(kQuickFilterPlace, "Y", -1));
    const int right = static_cast<int>(orn::profile::GetInt(kQuickFilterPlace, "CY", -1));
    if (top != -1 && left != -1 && bottom != -1 && right != -1)
        MoveWindow(left, top, right - left, bottom - top);
    m_setUp = true;
    if (m_edit) m_edit->SetFocus();
    // FALSE tells the dialog manager to keep the focus just set instead of choosing a control
    // itself.
    return FALSE;
}

namespace {
// A date field's text that reads as a date, or holds no digit but zeros.
bool QuickFilterDateReads(const CString& text) {
    CString digits = text;
    digits.Remove('.');
    digits.Remove('0');
    digits.Trim();
    // An untouched mask such as "00.00.0000" reduces to nothing and passes as no date;
    // "10.00.0000" leaves "1" and goes on to the parser.
    if (digits.IsEmpty()) return true;
    try {
        Date date(0L);
        date.Reset(text, Date::GetFormat());
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

BOOL CQuickFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (Edition().ribbon && m_kind == 'D' && m_edit && LOWORD(wParam) == IDC_QF_EDIT) {
        // The cast holds because OnInitDialog creates a DateEdit whenever the kind is 'D'.
        auto* date = static_cast<DateEdit*>(m_edit.get());
        if (HIWORD(wParam) == EN_KILLFOCUS && !m_dateWarning) {
            date->SetZeroShow(0);
            CString text;
            m_edit->GetWindowText(text);
            // The field itself tells the user of a date that does not exist; the focus goes back to it.
            if (!QuickFilterDateReads(text)) {
                // The flag keeps a focus loss raised while the focus is being moved back from
                // starting the check again.
                m_dateWarning = true;
                m_edit->SetFocus();
                m_dateWarning = false;
                return TRUE;
            }
        } else if (HIWORD(wParam) == EN_SETFOCUS) {
            date->SetZeroShow(1);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CQuickFilterDlg::OnOK() {
    CString text;
    if (m_combo) {
        const int sel = m_combo->GetCurSel();
        if (sel >= 0) m_combo->GetLBText(sel, text);
    } else if (m_edit) {
        m_edit->GetWindowText(text);
    }
    if (m_kind == 'D') {
        CString digits = text;
        digits.Remove('.');
        digits.Remove('0');
        digits.Trim();
        if (digits.IsEmpty()) {
            text.Empty();
        } else {
            try {
                Date date(0L);
                date.Reset(text, Date::GetFormat());
                // Stored as day, month and year without dots: 5 March 2024 becomes "05032024".
                text.Format("%.2d%.2d%.2ld", static_cast<int>(date.GetDay()),
                            static_cast<int>(date.GetMonth()), date.GetYear());
            } catch (...) {
                // The ribbon journal says so and empties the field.
                if (Edition().ribbon) {
                    ::MessageBox(m_hWnd, "Неверное значение даты!", "Дата", MB_OK | MB_ICONERROR);
                    if (m_edit) m_edit->SetWindowText("");
                }
                if (m_edit) m_edit->SetFocus();
                // Returns before any condition is touched, so the dialog stays open and the
                // earlier filter remains.
                return;
            }
        }
    }
    // Clears the conditions of all parameters, so this filter replaces earlier ones instead of
    // narrowing them. Confirming an empty field therefore removes filtering by parameters.
    for (auto& c : *m_conds) {
        c.Compare = kNoCondition;
        c.Value.Empty();
    }
    if (!text.IsEmpty() && text != kNoCondition) {
        (*m_conds)[m_column].Compare = "=";
        (*m_conds)[m_column].Value = text;
    }
    SavePlacement();
    EndDialog(IDOK);
}

void CQuickFilterDlg::OnCancel() {
    SavePlacement();
    EndDialog(IDCANCEL);
}

void CQuickFilterDlg::OnClose() {
    OnCancel();
}

void CQuickFilterDlg::SavePlacement() {
    CRect r;
    GetWindowRect(&r);
    orn::profile::WriteInt(kQuickFilterPlace, "X", r.top);
    orn::profile::WriteInt(kQuickFilterPlace, "CX", r.left);
    orn::profile::WriteInt(kQuickFilterPlace, "Y", r.bottom);
    orn::profile::WriteInt(kQuickFilterPlace, "CY", r.right);
}

void CQuickFilterDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Size messages can come before the controls exist or the column is known, and both are used
    // below.
    if (!m_setUp || m_column < 0) return;
    MakeLabel("Искать по полю: \"" + (*m_conds)[m_column].Caption + "\"", 5, 20);
    if (m_edit && m_kind != 'D') {
        CRect r;
        m_edit->GetWindowRect(&r);
        // The edit starts at 10, so a width of cx - 17 leaves 7 units on the right. Date fields
        // keep their width.
        m_edit->SetWindowPos(nullptr, 0, 0, cx - 17, r.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    // The buttons are 50 wide with a gap of 10: at cx = 180 they start at 40 and 100.
    m_search.SetWindowPos(nullptr, cx / 2 - 50, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_cancel.SetWindowPos(nullptr, cx / 2 + 10, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Invalidate();
}

void CQuickFilterDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!m_setUp) return;
    info->ptMinTrackSize.x = m_initialCx;
    info->ptMinTrackSize.y = m_initialCy;
    // Equal minimum and maximum heights let the window grow in width only.
    info->ptMaxTrackSize.y = m_initialCy;
}

// "Быстрый поиск по полю": the journal filtered by the current column's value.
void CQueryView::OnQuickFilter() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CModuleResourceManage resources(JournalModule());
    CQuickFilterDlg dialog(this, doc);
    if (dialog.DoModal() != IDOK) return;
    // OnOK has already put the new conditions into the document by now, so this must follow
    // DoModal and precede the redraw.
    doc->Remove();
    Redraw();
}
