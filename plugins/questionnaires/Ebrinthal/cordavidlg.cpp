#include "cordavidlg.h"

#include <cstdlib>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"
#include "statementpages.h"

namespace ebrinthal {

namespace {

const char* const kSection = "DialogParameters\\CCordaviDlg";
const char* const kAttachedCaption = "К анкете прилагается";

// The limit a parameter's format sets on its edit: C(n) and N(n) but N13; 0 for none.
int FormatLimit(const CString& format) {
    if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") return 0;
    const int open = format.Find('(');
    if (open < 0) return 0;
    return std::atoi(format.Mid(open + 1));
}

} // namespace

BEGIN_MESSAGE_MAP(CCordaviDlg, CDialog)
ON_BN_CLICKED(IDC_DRAFT, OnDraft)
ON_CBN_SELCHANGE(IDC_FORMTYPE, OnSelChangeFormType)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CCordaviDlg::CCordaviDlg(int mode, std::vector<CParam>* params, Account*, long id, long status, CWnd* parent)
    : CDialog(IDD_EBRINTHAL_DIALOG, parent), m_params(params), m_mode(mode), m_status(status), m_id(id) {
    LoadQueryType();
    m_denomination = IsDenomination(MainConnection);
}

CCordaviDlg::~CCordaviDlg() = default;

void CCordaviDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT2, m_hint2);
    DDX_Control(pDX, IDC_HINT1, m_hint1);
    DDX_Control(pDX, IDC_FORMTYPE_LABEL, m_typeLabel);
    DDX_Control(pDX, IDC_FORMTYPE, m_typeCombo);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_DRAFT, m_draftButton);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_PAGES, m_tabs);
    DDX_XCode(pDX, IDC_FORMTYPE, m_formType);
    DDX_Radio(pDX, IDC_HINT_RADIO, m_hintRadio);
}

BOOL CCordaviDlg::OnInitDialog() {
    CModuleResourceManage resources(ResourceModule());
    CDialog::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_EBRINTHAL)), TRUE);
    CString title = QueryTypeRecord().Name;
    if (m_mode == 1) title += " : Редактирование";
    if (m_mode == 2) title += " : Копия";
    if (m_mode == 0 || m_mode == 3) title += " : Добавление";
    SetWindowText(title);
    if (m_mode == 1 || m_mode == 3)
        quest::Guarded(this, "CCordaviDlg::InitReestrData", [&] { InitReestrData(); });
    m_kind = quest::GetReestrFormKind(kQueryType, m_reestrId, m_numDoc);
    // Without the kind the pages could be neither loaded nor checked, and OK
    // would write them over the stored answers: nothing is opened.
    if (m_kind != kKindCompany && m_kind != kKindEntrepreneur) {
        MessageBox(UnknownKindText(m_reestrId, m_numDoc), "Сообщение", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_typeCombo.ResetContent();
    const char* types[] = {"Анкета поручителя \"Марвобанк\" ОАО",
                           "Анкета поручителя \"Марвобанк\" ОАО организация, применяющая упрощенную систему "
                           "налогообложения без ведения бухгалтерского учета и отчетности в установленном "
                           "порядке"};
    for (int i = 0; i < 2; ++i)
        m_typeCombo.SetItemData(m_typeCombo.AddString(types[i]), static_cast<DWORD_PTR>(i));
    m_typeCombo.m_bLoaded = 1;
    // The type decides which attachments page is made.
    if (m_kind == kKindCompany && (m_mode == 1 || m_mode == 2)) {
        int type = -1;
        CString error;
        if (!GetParamInt(*m_params, "TypeFormQnLP", type, error)) m_formType = type;
    }
    CreatePages();
    SetTextLimits();
    quest::Guarded(this, "CCordaviDlg::_InitInputParam", [&] { InitInputParam(); });

    CRect window;
    GetWindowRect(&window);
    const int width = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CXSize", window.Width()));
    const int height = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CYSize", window.Height()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    if (m_kind == kKindEntrepreneur) {
        m_typeLabel.ShowWindow(SW_HIDE);
        m_typeCombo.ShowWindow(SW_HIDE);
        CRect combo, tabs;
        m_typeCombo.GetWindowRect(&combo);
        m_tabs.GetWindowRect(&tabs);
        ScreenToClient(&combo);
        ScreenToClient(&tabs);
        tabs.top = combo.top;
        m_tabs.MoveWindow(&tabs);
        if (CWnd* page = GetCurrentPage()) quest::FitPage(m_tabs, *page);
    }
    OnSelChangeFormType();
    LOGFONT lf{};
    if (CFont* font = m_hint1.GetFont()) font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_hintFont.CreateFontIndirect(&lf);
    for (CColorStatic* s : {&m_hint1, &m_hint2}) {
        s->SetFont(&m_hintFont);
        s->SetTextColor(RGB(18, 97, 175));
    }
    return TRUE;
}

void CCordaviDlg::InitReestrData() {
    CString error;
    if (GetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
        GetParamLong(*m_params, "NumDoc", m_numDoc, error))
        throw error;
}

CGuarantorPage* CCordaviDlg::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)]
                                                                  : nullptr;
}

CGuarantorPage* CCordaviDlg::GetCurrentPage() const {
    return m_tabs.GetSafeHwnd() ? PageAt(m_tabs.GetCurSel()) : nullptr;
}

void CCordaviDlg::AddPage(CGuarantorPage* page, UINT templateId, UINT windowId, const char* caption) {
    (void)templateId; // the page was made on it
    page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_tabs, windowId, nullptr);
    m_tabs.AddPage(caption, page);
    m_pages.push_back(page);
}

CGuarantorPage* CCordaviDlg::MakeAttachPage(UINT* templateId, UINT* windowId) const {
    auto* self = const_cast<CCordaviDlg*>(this);
    if (m_kind == kKindEntrepreneur) {
        *templateId = IDD_ATTACHED_IP, *windowId = IDW_ATTACHED_IP;
        return new CAttachedToStatementIPView(self);
    }
    *windowId = IDW_ATTACHED;
    if (m_formType == 0) {
        *templateId = IDD_ATTACHED;
        return new CAttachedToStatementView(self);
    }
    *templateId = IDD_ATTACHED_SIMPLE;
    return new CAttachedToStatementSimpleView(self);
}

void CCordaviDlg::CreatePages() {
    m_statement = new CStatementView(this);
    AddPage(m_statement, IDD_STATEMENT, IDD_STATEMENT, "Анкета");
    m_pageSet = m_kind == kKindEntrepreneur ? CreateEntrepreneurPages(*this) : CreateCompanyPages(*this);
    for (const PageTab& tab : m_pageSet->tabs)
        AddPage(tab.page, tab.templateId, tab.templateId, tab.caption);
    UINT templateId = 0, windowId = 0;
    m_attached = MakeAttachPage(&templateId, &windowId);
    AddPage(m_attached, templateId, windowId, kAttachedCaption);
    m_pageSet->Created();
    CRect area;
    m_tabs.GetClientRect(&area);
    m_tabs.AdjustRect(FALSE, &area);
    m_tabs.SetCurSel(0);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->MoveWindow(&area);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CCordaviDlg::RecreateAttachPage() {
    const int index = static_cast<int>(m_pages.size()) - 1;
    const bool current = m_tabs.GetCurSel() == index;
    m_tabs.DeleteItem(index);
    m_pages.pop_back();
    // The page object goes with its window.
    m_attached->DestroyWindow();
    UINT templateId = 0, windowId = 0;
    m_attached = MakeAttachPage(&templateId, &windowId);
    AddPage(m_attached, templateId, windowId, kAttachedCaption);
    if (current) m_tabs.SetCurSel(index);
    m_attached->ShowWindow(current ? SW_SHOW : SW_HIDE);
    if (CWnd* page = GetCurrentPage()) {
        quest::FitPage(m_tabs, *page);
        page->Invalidate();
    }
    m_attached->LoadFromParams();
}

void CCordaviDlg::SetTextLimits() {
    std::vector<std::pair<CWnd*, std::vector<std::pair<const char*, int>>>> pages = {
        {m_statement, {{"CreditName", IDC_CREDIT_NAME}, {"OtherPropProvStr", IDC_OTHER_PROP_TEXT}}}};
    if (m_kind == kKindCompany) pages.push_back({m_attached, {{"NoTell", IDC_NOTELL}}});
    for (const PageTab& tab : m_pageSet->tabs)
        pages.push_back({tab.page, tab.limits});
    for (const CParam& p : *m_params) {
        const int limit = FormatLimit(p.Format);
        if (limit <= 0) continue;
        for (const auto& [page, names] : pages)
            for (const auto& [name, id] : names)
                if (p.Name == name)
                    if (CWnd* c = page->GetDlgItem(id))
                        c->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
}

void CCordaviDlg::InitInputParam() {
    if (m_kind == kKindCompany && (m_mode == 1 || m_mode == 2)) {
        int type = -1;
        CString error;
        if (GetParamInt(*m_params, "TypeFormQnLP", type, error)) throw error;
        m_formType = type;
    }
    for (const PageTab& tab : m_pageSet->tabs)
        tab.page->LoadFromParams();
    m_attached->LoadFromParams();
    m_statement->LoadFromParams();
    UpdateData(FALSE);
}

void CCordaviDlg::OnSelChangeFormType() {
    UpdateData(TRUE);
    m_statement->UpdateTitle();
    if (m_kind == kKindCompany) {
        // Only another type needs another attachments page; what was typed there goes with it.
        const bool simple = dynamic_cast<CAttachedToStatementSimpleView*>(m_attached) != nullptr;
        if (simple != (m_formType != 0)) RecreateAttachPage();
        if (CWnd* edit = m_attached->GetDlgItem(IDC_NOTELL)) edit->SendMessage(EM_LIMITTEXT, 250, 0);
        m_pageSet->FormTypeChanged(static_cast<int>(m_formType));
        m_statement->UpdateData(FALSE);
        for (const PageTab& tab : m_pageSet->tabs)
            tab.page->UpdateData(FALSE);
    }
    UpdateData(FALSE);
}

int CCordaviDlg::SaveInputParam() {
    return quest::Guarded(this, "CCordaviDlg::_SaveInputParam",
                          [&] {
                              UpdateData(TRUE);
                              CString error;
                              if (SetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
                                  SetParamLong(*m_params, "NumDoc", m_numDoc, error))
                                  throw error;
                              m_statement->SaveToParams();
                              if (m_kind == kKindCompany &&
                                  SetParamInt(*m_params, "TypeFormQnLP", static_cast<int>(m_formType), error))
                                  throw error;
                              for (const PageTab& tab : m_pageSet->tabs)
                                  tab.page->SaveToParams();
                              m_attached->SaveToParams();
                          })
               ? 1
               : 0;
}

void CCordaviDlg::OnDraft() {
    m_draft = 1;
    OnOK();
    m_draft = 0; // one press, one kind of save
}

void CCordaviDlg::OnOK() {
    if (!quest::SavePressed(*this, IDC_DRAFT, false)) return;
    if (!SaveInputParam()) return;
    CLIENT_SQUERY::sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = kQueryType;
    q.SetParams(*m_params);
    int ctrlId = -1, page = -1;
    const int rc = CheckQueryInternal(&q, this, &ctrlId, &page, m_draft ? 0 : 1);
    if (rc != 1) {
        ShowProblem(ctrlId, page);
        return;
    }
    // The check wrote its print values into the query: the journal's list takes them too.
    for (const sInputParam& ip : q.InputParams)
        if (CParam* p = FindParamByShortName(*m_params, ip.Name)) p->Value = ip.Value;
    if (m_mode >= 0 && m_mode <= 3) {
        q.ID = m_id;
        if (Store(q) != 1) return;
    }
    EndDialog(IDOK);
}

long CCordaviDlg::Store(CLIENT_SQUERY::sQuery& q) {
    return quest::StoreQuery(*MainConnection, q, "QUERY_TRNS_506", m_mode, m_draft != 0, m_reestrId, m_numDoc,
                             &m_id, &m_status);
}

void CCordaviDlg::ShowProblem(int ctrlId, int page) {
    if (page < 0) {
        CWnd* control = GetDlgItem(ctrlId);
        if (control && control->IsWindowEnabled() && control->IsWindowVisible()) control->SetFocus();
    } else if (CWnd* view = PageAt(page)) {
        quest::ShowOnPage(*this, m_tabs, IDC_PAGES, page, view, ctrlId);
    }
}

BOOL CCordaviDlg::PreTranslateMessage(MSG* msg) {
    if (quest::TabKeys(*this, msg, m_ok, m_tabs, GetCurrentPage())) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CCordaviDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 200;
    info->ptMinTrackSize.y = 200;
}

void CCordaviDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_lastWidth != 0 && m_tabs.GetSafeHwnd()) {
        const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
        auto move = [this](CWnd& w, int mx, int my, int gx, int gy) {
            quest::MoveChild(*this, w, mx, my, gx, gy);
        };
        move(m_hint1, 0, dy, 0, 0);
        move(m_hint2, 0, dy, 0, 0);
        if (CWnd* radio = GetDlgItem(IDC_HINT_RADIO)) move(*radio, 0, dy, 0, 0);
        for (CButton* b : {&m_ok, &m_draftButton, &m_cancel})
            move(*b, dx / 2, dy, 0, 0);
        move(m_tabs, 0, 0, dx, dy);
        move(m_typeCombo, 0, 0, dx, 0);
        if (CWnd* page = GetCurrentPage()) quest::FitPage(m_tabs, *page);
        Invalidate();
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
}

BOOL CCordaviDlg::DestroyWindow() {
    quest::SaveWindowSize(*this, kSection);
    return CDialog::DestroyWindow();
}

} // namespace ebrinthal
