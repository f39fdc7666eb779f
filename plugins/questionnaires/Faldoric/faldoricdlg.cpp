#include "faldoricdlg.h"

#include <cstdlib>

#include "check.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pages.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"

namespace {

const char* const kSection = "DialogParameters\\CFaldoricDlg";

} // namespace

BEGIN_MESSAGE_MAP(CFaldoricDlg, CDialog)
ON_BN_CLICKED(IDC_DRAFT, OnDraft)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CFaldoricDlg::CFaldoricDlg(int mode, std::vector<CParam>* params, Account*, long id, long status,
                           CWnd* parent)
    : CDialog(IDD_FALDORIC_DIALOG, parent), m_params(params), m_mode(mode), m_status(status), m_id(id) {
    m_denomination = IsDenomination(MainConnection);
    faldoric::LoadQueryType();
}

CFaldoricDlg::~CFaldoricDlg() = default;

void CFaldoricDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT2, m_hint2);
    DDX_Control(pDX, IDC_HINT1, m_hint1);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, IDC_DRAFT, m_draftButton);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_PAGES, m_tabs);
    DDX_Radio(pDX, IDC_HINT_RADIO, m_hintRadio);
}

BOOL CFaldoricDlg::OnInitDialog() {
    CModuleResourceManage resources(faldoric::ResourceModule());
    CDialog::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_FALDORIC)), TRUE);
    CString title = faldoric::QueryTypeRecord().Name;
    if (m_mode == 1) title += ": Редактирование";
    if (m_mode == 2) title += ": Копия";
    if (m_mode == 0 || m_mode == 3) title += ": Добавление";
    SetWindowText(title);
    quest::Guarded(this, "CFaldoricDlg::InitReestrData", [&] { InitReestrData(); });
    if (m_mode == 1 && faldoric::CampaignExpired(m_campaign.validTill)) {
        m_saveAllowed = 0;
        MessageBox(faldoric::ExpiredText(m_campaign.validTill, false), "Сообщение",
                   MB_OK | MB_ICONINFORMATION);
    }
    m_applicantKind = faldoric::LoadApplicantKind(m_reestrId, m_numDoc);
    // Without the register document the pages could be neither loaded nor
    // checked: nothing is opened, so nothing stored is written over.
    if (m_applicantKind != 1) {
        MessageBox(faldoric::UnknownApplicantText(m_reestrId, m_numDoc), "Сообщение", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CreatePages();
    SetControlLimits();
    InitInputParam();

    CRect window;
    GetWindowRect(&window);
    const int width = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CXSize", window.Width()));
    const int height = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CYSize", window.Height()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    RefreshPages();
    LOGFONT lf{};
    if (CFont* font = m_hint1.GetFont()) font->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_hintFont.CreateFontIndirect(&lf);
    for (CColorStatic* s : {&m_hint1, &m_hint2}) {
        s->SetFont(&m_hintFont);
        s->SetTextColor(RGB(18, 97, 175));
    }
    if (!m_saveAllowed) {
        m_ok.EnableWindow(FALSE);
        m_draftButton.EnableWindow(FALSE);
    }
    return TRUE;
}

void CFaldoricDlg::InitReestrData() {
    if (m_mode == 1 || m_mode == 3) {
        CString error;
        if (GetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
            GetParamLong(*m_params, "NumDoc", m_numDoc, error))
            throw error;
    }
    // A new or copied application was given its terms when its document was chosen.
    if (m_mode != 0 && m_mode != 2) faldoric::LoadCampaign(m_reestrId, m_numDoc, m_campaign, GetSafeHwnd());
}

void CFaldoricDlg::AddPage(CWnd* page, UINT templateId, const char* caption) {
    auto* view = static_cast<CStdFormView*>(page);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_tabs, templateId, nullptr);
    m_tabs.AddPage(caption, page);
    m_pages.push_back(page);
}

CWnd* CFaldoricDlg::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void CFaldoricDlg::CreatePages() {
    using namespace faldoric;
    m_statement = new CStatementView(this);
    m_statement->SetCampaign(m_campaign);
    AddPage(m_statement, IDD_STATEMENT, "Заявка");
    m_organization = new COrganizationView(this);
    AddPage(m_organization, IDD_ORGANIZATION, "Общие сведения");
    m_mainFaces = new CMainFacesView(this);
    AddPage(m_mainFaces, IDD_MAINFACES, "Ключевые лица предприятия");
    m_contacts = new CContactFacesView(this);
    AddPage(m_contacts, IDD_CONTACTFACES, "Контактные лица");
    m_activity = new COrganizationActivityView(this);
    AddPage(m_activity, IDD_ORGACTIVITY, "Информация о деятельности предприятия");
    m_attached = new CAttachedToStatementView(this);
    AddPage(m_attached, IDD_ATTACHED, "К заявке прилагается");
    CRect area;
    m_tabs.GetClientRect(&area);
    m_tabs.AdjustRect(FALSE, &area);
    m_tabs.SetCurSel(0);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->MoveWindow(&area);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CFaldoricDlg::SetControlLimits() {
    struct Limited {
        CWnd* page;
        std::vector<std::pair<const char*, int>> names; // parameter, control
    };
    const std::vector<Limited> pages = {
        {m_statement, {{"HttpAddress", 1029}}},
        {m_organization,
         {{"ClientName", 1032},
          {"LegalClientName", 1442},
          {"LegalEmail", 1041},
          {"FactualEmail", 1043},
          {"RegNum", 1049},
          {"InsiderDesc", 1067},
          {"OtherClientDKV", 1072},
          {"RelatedDesc", 1075}}},
        {m_mainFaces, {{"FirstNameD", 1121},      {"SecondNameD", 1122},    {"PatronymicD", 1123},
                       {"PlaceD", 1274},          {"SeriesD", 1078},        {"PersonalNumberD", 1080},
                       {"IssuedD", 1082},         {"EmailD", 1125},         {"YearReleaseD", 1086},
                       {"PositionD", 1089},       {"FirstNameB", 1129},     {"SecondNameB", 1128},
                       {"PatronymicB", 1130},     {"PlaceB", 1275},         {"SeriesB", 1091},
                       {"PersonalNumberB", 1117}, {"IssuedB", 1119},        {"EmailB", 1153},
                       {"YearReleaseB", 1155},    {"DesisionToForm", 1157}, {"OrderToJoinPost", 1158},
                       {"LaborContract", 1164}}},
        {m_contacts,
         {{"FIO1Sur", 1480},
          {"FIO1Name", 1481},
          {"FIO1Sec", 1482},
          {"Position1", 1123},
          {"Email1", 1128},
          {"FIO2Sur", 1483},
          {"FIO2Name", 1484},
          {"FIO2Sec", 1485},
          {"Position2", 1135},
          {"Email2", 1141}}},
        {m_activity,
         {{"EmpQuantityCurYear", 1136},
          {"CourtDet", 1512},
          {"LawsuitDet", 1513},
          {"LoansDet", 1514},
          {"Comments", 1253}}},
        {m_attached, {{"NoTell", 1254}}}};
    for (const CParam& p : *m_params) {
        const CString& format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" ||
            format.Find(',') >= 0)
            continue;
        const int open = format.Find('('), close = format.Find(')');
        if (open < 0 || close < open) continue;
        const int limit = std::atoi(format.Mid(open + 1, close - open - 1));
        // The list names its items with their group: the name after the point counts.
        const CString shortName = p.ShortName();
        for (const Limited& l : pages)
            for (const auto& [name, id] : l.names)
                if (shortName == name && l.page)
                    if (CWnd* c = l.page->GetDlgItem(id)) c->SendMessage(EM_LIMITTEXT, limit, 0);
    }
}

void CFaldoricDlg::InitInputParam() {
    // A page that cannot read all it holds is told and the other pages still
    // read theirs, but nothing is stored: what was not read would be written
    // over the stored answers.
    for (CStdFormView* page : std::initializer_list<CStdFormView*>{m_organization, m_mainFaces, m_contacts,
                                                                   m_activity, m_attached, m_statement})
        if (!quest::Guarded(this, "CFaldoricDlg::_InitInputParam", [page] { page->LoadFromParams(); }))
            m_loadStopped = true;
    UpdateData(FALSE);
}

void CFaldoricDlg::RefreshPages() {
    UpdateData(TRUE);
    for (CWnd* page : std::initializer_list<CWnd*>{m_statement, m_organization, m_activity, m_attached})
        page->UpdateData(FALSE);
    UpdateData(FALSE);
}

int CFaldoricDlg::SaveToParams() {
    if (m_loadStopped) {
        quest::RefuseStoppedLoad(this);
        return 0;
    }
    return quest::Guarded(
               this, "CFaldoricDlg::SaveToParams",
               [&] {
                   UpdateData(TRUE);
                   CString error;
                   if (SetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
                       SetParamLong(*m_params, "NumDoc", m_numDoc, error))
                       throw error;
                   for (CStdFormView* page : std::initializer_list<CStdFormView*>{
                            m_statement, m_organization, m_mainFaces, m_contacts, m_activity, m_attached})
                       page->SaveToParams();
               })
               ? 1
               : 0;
}

void CFaldoricDlg::OnDraft() {
    m_draft = 1;
    OnOK();
    m_draft = 0; // one press, one kind of save
}

void CFaldoricDlg::OnOK() {
    if (!m_saveAllowed) return;
    if (!quest::SavePressed(*this, IDC_DRAFT, false)) return;
    if (!SaveToParams()) return;
    CLIENT_SQUERY::sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = faldoric::kQueryType;
    q.SetParams(*m_params);
    int ctrlId = -1, page = -1;
    const int rc = faldoric::CheckQueryInternal(&q, this, &ctrlId, &page, m_draft ? 0 : 1);
    if (rc != 1) {
        ShowProblem(ctrlId, page);
        return;
    }
    // The check wrote its derived values into the query: the journal's list takes them too.
    for (const sInputParam& ip : q.InputParams)
        if (CParam* p = FindParamByShortName(*m_params, ip.Name)) p->Value = ip.Value;
    if (m_mode >= 0 && m_mode <= 3) {
        q.ID = m_id;
        if (Store(q) != 1) return;
    }
    EndDialog(IDOK);
}

long CFaldoricDlg::Store(CLIENT_SQUERY::sQuery& q) {
    return quest::StoreQuery(*MainConnection, q, "QUERY_TRNS_508", m_mode, m_draft != 0, m_reestrId, m_numDoc,
                             &m_id, &m_status);
}

void CFaldoricDlg::ShowProblem(int ctrlId, int page) {
    if (page < 0) {
        CWnd* control = GetDlgItem(ctrlId);
        if (control && control->IsWindowEnabled() && control->IsWindowVisible()) control->SetFocus();
    } else if (page <= 5) {
        quest::ShowOnPage(*this, m_tabs, IDC_PAGES, page, PageAt(page), ctrlId);
    }
}

BOOL CFaldoricDlg::PreTranslateMessage(MSG* msg) {
    if (quest::TabKeys(*this, msg, m_ok, m_tabs, PageAt(m_tabs.GetCurSel()))) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CFaldoricDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 200;
    info->ptMinTrackSize.y = 200;
}

void CFaldoricDlg::OnSize(UINT type, int cx, int cy) {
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
        if (CWnd* page = PageAt(m_tabs.GetCurSel())) quest::FitPage(m_tabs, *page);
        Invalidate();
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
}

BOOL CFaldoricDlg::DestroyWindow() {
    quest::SaveWindowSize(*this, kSection);
    return CDialog::DestroyWindow();
}
