/*
 * Runs the guarantor questionnaire from opening to storing. On opening, the register line gives
 * the kind, the kind selects the tab pages, and the pages then read their fields from the shared
 * parameter list m_params. For a company, the chosen questionnaire type also decides which
 * attachments page exists, and changing it can replace that page while the dialog is open. On OK
 * the pages write back to m_params, and the list is then checked and stored. The attachments page
 * has to stay the last one, since its replacement finds it by position.
 */
#include "cordavidlg.h"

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

const char* const kAttachedCaption = "К анкете прилагается";

} // namespace

BEGIN_MESSAGE_MAP(CCordaviDlg, quest::CQuestDlg)
ON_CBN_SELCHANGE(IDC_FORMTYPE, OnSelChangeFormType)
END_MESSAGE_MAP()

CCordaviDlg::CCordaviDlg(int mode, std::vector<CParam>* params, Account*, long id, long status, CWnd* parent)
    : quest::CQuestDlg(IDD_EBRINTHAL_DIALOG, parent, "CCordaviDlg"), m_params(params), m_mode(mode),
      m_status(status), m_id(id) {
    LoadQueryType();
    m_denomination = IsDenomination(MainConnection);
}

CCordaviDlg::~CCordaviDlg() = default;

// m_formType and the type list are synchronised here: UpdateData(TRUE) brings the selection into
// the member, UpdateData(FALSE) puts the member back on screen. Code that reads m_formType after a
// user action needs the former first.
void CCordaviDlg::DoDataExchange(CDataExchange* pDX) {
    quest::CQuestDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORMTYPE_LABEL, m_typeLabel);
    DDX_Control(pDX, IDC_FORMTYPE, m_typeCombo);
    DDX_XCode(pDX, IDC_FORMTYPE, m_formType);
}

BOOL CCordaviDlg::OnInitDialog() {
    CModuleResourceManage resources(ResourceModule());
    quest::CQuestDlg::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_EBRINTHAL)), TRUE);
    SetModeTitle(QueryTypeRecord().Name, m_mode, " : ");
    // In modes 1 and 3 the register line comes out of the parameters; in other modes the values
    // given to SetReestr stay in force. This must precede the kind lookup below, which depends on
    // both numbers.
    if (m_mode == 1 || m_mode == 3)
        quest::Guarded(this, "CCordaviDlg::InitReestrData",
                       [&] { ReadReestrLine(*m_params, &m_reestrId, &m_numDoc); });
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
    // The item data, 0 or 1, is the questionnaire type itself, so the order of the texts above is
    // tied to the stored values.
    for (int i = 0; i < 2; ++i)
        m_typeCombo.SetItemData(m_typeCombo.AddString(types[i]), static_cast<DWORD_PTR>(i));
    m_typeCombo.m_bLoaded = 1;
    Widens(&m_typeCombo);
    // The type decides which attachments page is made.
    if (m_kind == kKindCompany && (m_mode == 1 || m_mode == 2)) {
        int type = -1;
        CString error;
        // GetParamInt returns non-zero on failure, and m_formType then stays -1. The error is
        // passed over here because InitInputParam reads the same value again and throws it.
        if (!GetParamInt(*m_params, "TypeFormQnLP", type, error)) m_formType = type;
    }
    CreatePages();
    SetTextLimits();
    // A failed load does not close the dialog; it is remembered in m_loadStopped, and the opening
    // steps below still run.
    if (!quest::Guarded(this, "CCordaviDlg::_InitInputParam", [&] { InitInputParam(); }))
        m_loadStopped = true;
    RestoreSize();
    if (m_kind == kKindEntrepreneur) TabsInPlaceOf(m_typeLabel, m_typeCombo);
    // Called directly because filling the dialog from code is not a user selection, yet the title
    // and the pages must match the loaded type.
    OnSelChangeFormType();
    StyleHints();
    return TRUE;
}

// Type 0 gives the full page; 1 and the unchosen -1 both give the simple one. OnSelChangeFormType
// relies on this same split, so the two must change together. The window id is handed back with
// the page because AddPage needs the matching one.
CGuarantorPage* CCordaviDlg::MakeAttachPage(UINT* windowId) const {
    auto* self = const_cast<CCordaviDlg*>(this);
    if (m_kind == kKindEntrepreneur) {
        *windowId = IDW_ATTACHED_IP;
        return new CAttachedToStatementIPView(self);
    }
    *windowId = IDW_ATTACHED;
    if (m_formType == 0) return new CAttachedToStatementView(self);
    return new CAttachedToStatementSimpleView(self);
}

// The statement page is added first, the pages of the kind next and the attachments last. Created
// is called once all of them have been added.
void CCordaviDlg::CreatePages() {
    m_statement = new CStatementView(this);
    AddPage(m_statement, IDD_STATEMENT, "Анкета");
    m_pageSet = m_kind == kKindEntrepreneur ? CreateEntrepreneurPages(*this) : CreateCompanyPages(*this);
    for (const PageTab& tab : m_pageSet->tabs)
        AddPage(tab.page, tab.templateId, tab.caption);
    UINT windowId = 0;
    m_attached = MakeAttachPage(&windowId);
    AddPage(m_attached, windowId, kAttachedCaption);
    m_pageSet->Created();
    PlacePages();
}

// Requires the attachments page to be last in both m_pages and the tabs: with five pages its index
// is 4. Whether its tab is open is noted before the tab is deleted, because afterwards the
// selection can no longer tell.
void CCordaviDlg::RecreateAttachPage() {
    const int index = static_cast<int>(m_pages.size()) - 1;
    const bool current = m_tabs.GetCurSel() == index;
    m_tabs.DeleteItem(index);
    // The pointer leaves the list before the window is destroyed, so m_pages does not hold a
    // deleted page while the new one is made.
    m_pages.pop_back();
    // The page object goes with its window.
    m_attached->DestroyWindow();
    UINT windowId = 0;
    m_attached = MakeAttachPage(&windowId);
    AddPage(m_attached, windowId, kAttachedCaption);
    if (current) m_tabs.SetCurSel(index);
    m_attached->ShowWindow(current ? SW_SHOW : SW_HIDE);
    if (CWnd* page = GetCurrentPage()) quest::FitPage(m_tabs, *page);
    // The new page starts from m_params, not from what was on the old page.
    m_attached->LoadFromParams();
}

void CCordaviDlg::SetTextLimits() {
    quest::LimitedEdits edits = {
        {m_statement, {{"CreditName", IDC_CREDIT_NAME}, {"OtherPropProvStr", IDC_OTHER_PROP_TEXT}}}};
    // The NoTell limit is set for a company alone; the entrepreneur's attachments page gets no
    // limit here.
    if (m_kind == kKindCompany) edits.push_back({m_attached, {{"NoTell", IDC_NOTELL}}});
    for (const PageTab& tab : m_pageSet->tabs)
        edits.push_back({tab.page, tab.limits});
    quest::LimitEdits(*m_params, edits);
}

void CCordaviDlg::InitInputParam() {
    if (m_kind == kKindCompany && (m_mode == 1 || m_mode == 2)) {
        int type = -1;
        CString error;
        // A thrown error ends the load before any page has been read, and Guarded in OnInitDialog
        // turns it into a false result.
        if (GetParamInt(*m_params, "TypeFormQnLP", type, error)) throw error;
        m_formType = type;
    }
    // A page that cannot read all it holds is told and the other pages still
    // read theirs, but nothing is stored: what was not read would be written
    // over the stored answers.
    std::vector<CGuarantorPage*> pages;
    for (const PageTab& tab : m_pageSet->tabs)
        pages.push_back(tab.page);
    pages.push_back(m_attached);
    pages.push_back(m_statement);
    for (CGuarantorPage* page : pages)
        LoadPage(page, "CCordaviDlg::_InitInputParam");
    UpdateData(FALSE);
}

void CCordaviDlg::OnSelChangeFormType() {
    UpdateData(TRUE);
    m_statement->UpdateTitle();
    if (m_kind == kKindCompany) {
        // Only another type needs another attachments page; what was typed there goes with it.
        const bool simple = dynamic_cast<CAttachedToStatementSimpleView*>(m_attached) != nullptr;
        // Rebuilds when the page in place does not fit the type. Going from 1 to 0, simple is true
        // and the type test false, so the page is replaced; going from -1 to 1, both are true and
        // it stays.
        if (simple != (m_formType != 0)) RecreateAttachPage();
        // SetTextLimits runs once, at opening, so a page made later would lack the limit of 250
        // characters.
        if (CWnd* edit = m_attached->GetDlgItem(IDC_NOTELL)) edit->SendMessage(EM_LIMITTEXT, 250, 0);
        m_pageSet->FormTypeChanged(static_cast<int>(m_formType));
        m_statement->UpdateData(FALSE);
        for (const PageTab& tab : m_pageSet->tabs)
            tab.page->UpdateData(FALSE);
    }
    UpdateData(FALSE);
}

// Returns 1 when everything was written, 0 when storing is not allowed or a step threw. The writes
// go straight into m_params, so those made before a throw remain there; the 0 keeps OnOK from
// going on to store them.
int CCordaviDlg::SaveInputParam() {
    if (!MayStore()) return 0;
    return quest::Guarded(this, "CCordaviDlg::_SaveInputParam",
                          [&] {
                              UpdateData(TRUE);
                              WriteReestrLine(*m_params, m_reestrId, m_numDoc);
                              m_statement->SaveToParams();
                              CString error;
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

// Each step is a gate, and a refusal returns with the dialog still open. The parameters must be
// written before CheckAndStore, which works on that list and receives the addresses of m_id and
// m_status.
void CCordaviDlg::OnOK() {
    if (!quest::SavePressed(*this, IDC_DRAFT, false)) return;
    if (!SaveInputParam()) return;
    if (!CheckAndStore(*m_params, kQueryType, CheckQueryInternal, "QUERY_TRNS_506", m_mode, m_reestrId,
                       m_numDoc, &m_id, &m_status))
        return;
    EndDialog(IDOK);
}

} // namespace ebrinthal
