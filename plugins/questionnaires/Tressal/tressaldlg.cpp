/*
 * Edits one questionnaire held in the caller's parameter list and writes it back there.
 * OnInitDialog builds the pages, then sets edit limits from the parameter formats, then loads the
 * values; both later steps need the pages to exist. On OK the pages are collected into the same
 * list, which is copied into a query, checked and stored, and a failure at any step leaves the
 * dialog open. The mode picks the title and the load path: 0 and 3 add, 1 edits, 2 copies. OnSize
 * keeps the layout and records the size that the destructor saves for the next opening.
 */
#include "tressaldlg.h"

#include <cstdlib>

#include "check.h"
#include "controls/plovent/numedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"

using namespace tressal;

namespace {

const char* const kSection = "DialogParameters\\CTressalDlg";

} // namespace

BEGIN_MESSAGE_MAP(CTressalDlg, CDialog)
ON_BN_CLICKED(IDC_DRAFT, OnDraft)
ON_WM_SIZE()
END_MESSAGE_MAP()

CTressalDlg::CTressalDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent)
    : CDialog(IDD_TRESSAL_DIALOG, parent), m_mainFace(new CMainFaceFormView(this)),
      m_organization(new COrganizationFormView(this)), m_activity(new CActivityEnterpriseView(this)),
      m_additional(new CAdditionalInformationFormView(this)), m_mode(mode), m_params(params),
      m_status(status), m_account(account), m_id(id) {}

// The size comes from the members OnSize keeps, so no window handle is needed at this point.
CTressalDlg::~CTressalDlg() {
    AfxGetApp()->WriteProfileInt(kSection, "CXSize", m_lastWidth);
    AfxGetApp()->WriteProfileInt(kSection, "CYSize", m_lastHeight);
}

// The first exchange, run by CDialog::OnInitDialog, attaches these members to the template's
// controls; m_tabs can't be used before it.
void CTressalDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRAFT, m_draftButton);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_TABS, m_tabs);
}

BOOL CTressalDlg::OnInitDialog() {
    CModuleResourceManage resources(ResourceModule());
    CDialog::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_TRESSAL)), TRUE);
    LoadQueryType();
    CString title = QueryTypeRecord().Name;
    if (m_mode == 0 || m_mode == 3) title += " : Добавление";
    if (m_mode == 1) title += " : Редактирование";
    if (m_mode == 2) title += " : Копия";
    SetWindowText(title);
    CreatePages();
    SetFieldLimits();
    m_loadStopped = !InitInputParam();
    CRect client, tabs, window;
    GetClientRect(&client);
    m_tabs.GetWindowRect(&tabs);
    // Measured before the saved size is applied, while the template's layout still holds. With a
    // client width of 800 and tabs of 780 the margin is 20, so OnSize makes the tabs 980 wide in a
    // client area of 1000.
    m_widthMargin = client.Width() - tabs.Width();
    m_heightMargin = client.Height() - tabs.Height();
    GetWindowRect(&window);
    // With no saved value the current outer size is used, so the first opening keeps the
    // template's size.
    const int cx = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CXSize", window.Width()));
    const int cy = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CYSize", window.Height()));
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

// The index is the tab position, and the check's page number is looked up here too. Anything
// outside 0 to 3 gives null, including the -1 that GetCurSel returns when no tab is selected.
CTressalPage* CTressalDlg::PageAt(int index) const {
    switch (index) {
    case 0:
        return m_organization;
    case 1:
        return m_mainFace;
    case 2:
        return m_activity;
    case 3:
        return m_additional;
    default:
        return nullptr;
    }
}

void CTressalDlg::CreatePages() {
    const struct {
        const char* caption;
        UINT id;
    } tabs[] = {{"Сведения о предприятии", IDD_ORGANIZATION},
                {"Ключевые лица предприятия", IDD_MAINFACE},
                {"Деятельность предприятия", IDD_ACTIVITY},
                {"Дополнительные сведения", IDD_ADDITIONAL}};
    // The same index picks the caption, the window ID and the page, so the table above must stay
    // in PageAt's order.
    for (int i = 0; i < 4; ++i) {
        CTressalPage* page = PageAt(i);
        page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_tabs, tabs[i].id,
                     nullptr);
        m_tabs.AddPage(tabs[i].caption, page);
    }
    // The pages are placed only after all tabs are added, because AdjustRect takes the height of
    // the tab labels off the area.
    CRect area;
    m_tabs.GetClientRect(&area);
    m_tabs.AdjustRect(FALSE, &area);
    m_tabs.SetCurSel(0);
    for (int i = 0; i < 4; ++i) {
        PageAt(i)->MoveWindow(&area);
        PageAt(i)->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

// Takes the length from the parentheses of a format starting with C or N: C(20) allows 20
// characters. Formats without a well-formed pair of parentheses set no limit.
void CTressalDlg::SetFieldLimits() {
    for (const CParam& p : *m_params) {
        const CString& format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        const bool fund = p.Name == "Fund1" || p.Name == "Fund2";
        // A format with a comma is handled only for the two fund fields; other fields with one get
        // no limit.
        if (format.Find(',') >= 0 && !fund) continue;
        const int open = format.Find('('), close = format.Find(')');
        if (open < 0 || close < open) continue;
        // atoi stops at the comma, so N(15,2) gives 15 here. For a fund field the decimals are
        // then 2 and the whole part is 15 - 2 - 1 = 12, one position going to the separator.
        const int limit = std::atoi(format.Mid(open + 1, close - open - 1));
        if (fund) {
            // The digits before the separator and after it.
            const int comma = format.Find(',');
            const int decimals = comma >= 0 ? std::atoi(format.Mid(comma + 1)) : 0;
            if (auto* edit = dynamic_cast<FloatEdit*>(m_organization->ControlOf(p.Name)))
                edit->SetFormat(limit - decimals - 1, decimals);
            continue;
        }
        int page = -1;
        const Field* f = FindField(p.Name, &page);
        if (!f || f->kind == Kind::Code || f->kind == Kind::Oper || f->kind == Kind::Address ||
            f->kind == Kind::Activity)
            continue;
        // EM_LIMITTEXT restricts only what the user types; longer text set by the program is not
        // cut.
        if (CWnd* c = PageAt(page)->GetDlgItem(f->id))
            c->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
}

// Readers stop the load by throwing the error text inside the guarded block. Modes 1 and 2 load
// every page from the parameters; modes 0 and 3 start from defaults.
bool CTressalDlg::InitInputParam() {
    const bool read = m_mode == 1 || m_mode == 2;
    const bool loaded = quest::Guarded(this, "CTressalDlg::_InitInputParam", [&] {
        CString error;
        // Runs before any page is loaded, since the default labels and the preset months are
        // derived from this date.
        if (m_mode != 1) {
            m_organization->ValueOf("DateForm").date = Date();
            m_activity->SetDefaultLabels(m_organization->ValueOf("DateForm").date);
            m_organization->PresetTakingMonths(m_organization->ValueOf("DateForm").date);
        }
        // In modes 0 and 2 the register numbers are not read and keep what SetReestr gave, or
        // zero.
        if (m_mode == 1 || m_mode == 3)
            if (GetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
                GetParamLong(*m_params, "NumDoc", m_numDoc, error))
                throw error;
        if (!read) {
            // The transport answer is read in every mode (a questionnaire
            // made from the register may bring it); the rest only when stored.
            CString answer;
            if (GetParamValue(*m_params, "HaveTransfer", answer, error)) throw error;
            Value& transfer = m_activity->ValueOf("HaveTransfer");
            transfer.number = YesNoAnswer(answer, transfer.number);
        }
        if (read)
            for (int i = 0; i < 4; ++i) {
                // A copy keeps its new date: loading may overwrite DateForm, so it is saved before
                // each page's load and put back after it.
                const Date today = m_organization->ValueOf("DateForm").date;
                PageAt(i)->Load();
                if (m_mode == 2) m_organization->ValueOf("DateForm").date = today;
            }
        // Set after the loads, so the passport's number replaces a loaded one.
        m_organization->ValueOf("UNN").text = GetPassport()->UNN;
    });
    // Outside the guarded block, so the pages show what was read even when the load stopped.
    for (int i = 0; i < 4; ++i)
        PageAt(i)->Show();
    return loaded;
}

int CTressalDlg::SetInputParam() {
    if (m_loadStopped) {
        quest::RefuseStoppedLoad(this);
        return 0;
    }
    return quest::Guarded(this, "CTressalDlg::_SetInputParam",
                          [&] {
                              // Every page must pass its exchange before the first Save, so a
                              // rejected field leaves the parameters unchanged.
                              for (int i = 0; i < 4; ++i)
                                  if (!PageAt(i)->UpdateData(TRUE)) throw CString();
                              for (int i = 0; i < 4; ++i)
                                  PageAt(i)->Save();
                              CString error;
                              if (SetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
                                  SetParamLong(*m_params, "NumDoc", m_numDoc, error))
                                  throw error;
                          })
               ? 1
               : 0;
}

void CTressalDlg::OnDraft() {
    m_draft = 1;
    OnOK();
    m_draft = 0; // one press, one kind of save
}

// The parameters are already updated when the check runs, so a failed check leaves the new values
// in the caller's list.
void CTressalDlg::OnOK() {
    if (!quest::SavePressed(*this, IDC_DRAFT, true)) return;
    if (!SetInputParam()) return;
    CLIENT_SQUERY::sQuery q;
    q.QueryType = kQueryType;
    q.Officer = GetGlobalData()->CurrOfficer;
    if (m_account) q.Account = *m_account;
    q.SetParams(*m_params);
    int ctrlId = 0, page = 0;
    // Only a result of 1 passes. The last argument is 0 for a draft and 1 for a complete save.
    if (CheckQueryInternal(&q, this, &ctrlId, &page, m_draft ? 0 : 1) != 1) {
        ShowProblem(ctrlId, page);
        return;
    }
    // The check wrote its print values into the query: the journal's list takes them too.
    for (const sInputParam& ip : q.InputParams)
        if (CParam* p = FindParamByShortName(*m_params, ip.Name)) p->Value = ip.Value;
    // A mode outside 0 to 3 closes with IDOK without storing. Otherwise the dialog closes only
    // when Store returns 1, so the user can try again.
    if (m_mode < 0 || m_mode > 3 || Store(q) == 1) EndDialog(IDOK);
}

long CTressalDlg::Store(CLIENT_SQUERY::sQuery& q) {
    q.ID = *m_id;
    return quest::StoreQuery(*MainConnection, q, "QUERY_TRNS_502", m_mode, m_draft != 0, m_reestrId, m_numDoc,
                             m_id, m_status);
}

void CTressalDlg::ShowProblem(int ctrlId, int page) {
    if (CWnd* view = PageAt(page)) quest::ShowOnPage(*this, m_tabs, IDC_TABS, page, view, ctrlId);
}

BOOL CTressalDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Enter moves to the next field of the page; with Ctrl or Alt held it
        // completes the questionnaire from any field.
        const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
        CWnd* focus = GetFocus();
        CWnd* page = PageAt(m_tabs.GetCurSel());
        const bool inPage = focus && page && focus != page && page->IsChild(focus);
        if (modifier) {
            OnOK();
            return TRUE;
        }
        // Enter on an address's button opens its dialog.
        if (inPage && focus->GetParent() == page &&
            PageAt(m_tabs.GetCurSel())->IsAddressButton(focus->GetDlgCtrlID())) {
            // Posted rather than sent, so the button's handler runs after this key message is
            // finished.
            page->PostMessage(WM_COMMAND, MAKEWPARAM(focus->GetDlgCtrlID(), BN_CLICKED),
                              reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
        // A grid takes Enter itself: it edits the row, or ends a cell's editing.
        for (CWnd* w = focus; inPage && w && w != page; w = w->GetParent()) {
            // The walk goes up from the focused window, so a cell editor inside a grid still finds
            // its grid. If the grid doesn't use the key, it goes to the base class instead of
            // moving the focus.
            if (auto* grid = dynamic_cast<CActivityGridWnd*>(w); grid && !modifier && grid->EnterInCell())
                return TRUE;
            if (DYNAMIC_DOWNCAST(CBaseGridWnd, w)) return CDialog::PreTranslateMessage(msg);
        }
        // Shift+Enter in a multiline field is let through to the edit. In other cases TRUE is
        // returned, since the dialog manager would treat Enter as the default button.
        if (inPage && !(focus->GetStyle() & ES_MULTILINE && focus->GetParent() == page &&
                        (::GetKeyState(VK_SHIFT) & 0x8000))) {
            if (CWnd* next = page->GetNextDlgTabItem(focus)) next->SetFocus();
            return TRUE;
        }
    }
    // Enter gets this far mainly when the focus is outside the page; on the tab strip it then
    // enters the page just as Tab does.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN)) {
        const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        CWnd* focus = GetFocus();
        CWnd* page = PageAt(m_tabs.GetCurSel());
        if (page) {
            CWnd* first = page->GetNextDlgTabItem(nullptr);
            if (!shift && focus == &m_tabs && first) {
                first->SetFocus();
                return TRUE;
            }
            // Stepping back from the first field wraps round to the page's last one.
            if (shift && focus == &m_ok && first)
                if (CWnd* last = page->GetNextDlgTabItem(first, TRUE)) {
                    last->SetFocus();
                    return TRUE;
                }
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CTressalDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Zero means there is no earlier size to compare with, so the first call only records.
    if (m_lastClientWidth != 0) {
        // Growing from 800x600 to 900x650 gives dx = 50 and dy = 50: half the added width keeps
        // the buttons centred, the full added height keeps them at the bottom.
        const int dx = (cx - m_lastClientWidth) / 2, dy = cy - m_lastClientHeight;
        auto move = [this](int id, int mx, int my) {
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + mx, r.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        };
        for (int id : {IDOK, IDC_DRAFT, IDCANCEL})
            move(id, dx, dy);
        move(IDC_RADIO_HINT, 0, dy);
        move(IDC_HEADER, dx, 0);
        // WM_SIZE can arrive before the tab control is attached.
        if (m_tabs.GetSafeHwnd()) {
            m_tabs.SetWindowPos(nullptr, 0, 0, cx - m_widthMargin, cy - m_heightMargin,
                                SWP_NOMOVE | SWP_NOZORDER);
            if (CWnd* page = PageAt(m_tabs.GetCurSel())) quest::FitPage(m_tabs, *page);
            Invalidate();
        }
    }
    m_lastClientWidth = cx;
    m_lastClientHeight = cy;
    CRect window;
    GetWindowRect(&window);
    // The outer size is kept, not the client size, because OnInitDialog passes it to SetWindowPos.
    m_lastWidth = window.Width();
    m_lastHeight = window.Height();
}

BOOL CTressalDlg::DestroyWindow() {
    return CDialog::DestroyWindow();
}
