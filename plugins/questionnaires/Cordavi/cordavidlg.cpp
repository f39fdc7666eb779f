#include "cordavidlg.h"

#include <cstring>

#include "check.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pages.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "resource.h"

namespace {

const char* const kSection = "DialogParameters\\CCordaviDlg";

} // namespace

BEGIN_MESSAGE_MAP(CCordaviDlg, CDialog)
ON_BN_CLICKED(IDC_DRAFT, OnDraft)
ON_CBN_SELCHANGE(IDC_FORMTYPE, OnFormTypeChange)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CCordaviDlg::CCordaviDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : CDialog(IDD_CORDAVI_DIALOG, parent), m_params(params), m_mode(mode), m_status(status), m_id(id) {
    (void)account; // the questionnaire has no account
    m_denomination = IsDenomination(MainConnection);
    cordavi::LoadQueryType();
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
    CModuleResourceManage resources(cordavi::ResourceModule());
    CDialog::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_CORDAVI)), TRUE);
    CString title = cordavi::QueryTypeRecord().Name;
    if (m_mode == 1) title += ": Редактирование";
    if (m_mode == 2) title += ": Копия";
    if (m_mode == 0 || m_mode == 3) title += ": Добавление";
    SetWindowText(title);
    if (m_mode == 1 || m_mode == 3)
        quest::Guarded(this, "CCordaviDlg::InitReestrData", [&] { InitReestrData(); });
    m_formKind = quest::GetReestrFormKind(cordavi::kQueryType, m_reestrId, m_numDoc);
    // A line that tells no form cannot be answered: nothing is shown or stored.
    if (m_formKind != quest::kFormOrganisation && m_formKind != quest::kFormEntrepreneur) {
        MessageBox(cordavi::UnknownFormText(m_reestrId, m_numDoc), "Сообщение", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_typeCombo.ResetContent();
    const char* types[] = {
        "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО",
        "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО организациями, применяющими "
        "упрощенную "
        "систему налогообложения без ведения бухгалтерского учета и отчетности в установленном порядке"};
    for (int i = 0; i < 2; ++i)
        m_typeCombo.SetItemData(m_typeCombo.AddString(types[i]), static_cast<DWORD_PTR>(i));
    m_typeCombo.m_bLoaded = 1;
    if (m_mode == 1 || m_mode == 2) {
        int type = -1;
        CString error;
        if (!GetParamInt(*m_params, "TypeFormQnLP", type, error)) m_formType = type;
    }
    CreatePages();
    SetControlLimits();
    if (!quest::Guarded(this, "CCordaviDlg::_InitInputParam", [&] { InitInputParam(); }))
        m_loadStopped = true;

    CRect window;
    GetWindowRect(&window);
    m_savedWidth = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CXSize", window.Width()));
    m_savedHeight = static_cast<int>(AfxGetApp()->GetProfileInt(kSection, "CYSize", window.Height()));
    SetWindowPos(nullptr, 0, 0, m_savedWidth, m_savedHeight, SWP_NOMOVE | SWP_NOZORDER);
    if (m_formKind == quest::kFormEntrepreneur) {
        m_typeLabel.ShowWindow(SW_HIDE);
        m_typeCombo.ShowWindow(SW_HIDE);
        CRect combo, tabs;
        m_typeCombo.GetWindowRect(&combo);
        m_tabs.GetWindowRect(&tabs);
        ScreenToClient(&combo);
        ScreenToClient(&tabs);
        tabs.top = combo.top;
        m_tabs.MoveWindow(&tabs);
        if (CWnd* page = PageAt(m_tabs.GetCurSel())) {
            CRect area;
            m_tabs.GetClientRect(&area);
            m_tabs.AdjustRect(FALSE, &area);
            page->MoveWindow(&area);
        }
    }
    OnFormTypeChange();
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

void CCordaviDlg::AddPage(CWnd* page, UINT templateId, const char* caption) {
    auto* view = static_cast<CStdFormView*>(page);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_tabs, templateId, nullptr);
    m_tabs.AddPage(caption, page);
    m_pages.push_back(page);
}

CWnd* CCordaviDlg::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)]
                                                                  : nullptr;
}

void CCordaviDlg::CreatePages() {
    using namespace cordavi;
    m_statement = new CStatementView(this);
    AddPage(m_statement, IDD_STATEMENT, "Заявка");
    if (m_formKind == quest::kFormEntrepreneur) {
        m_marker = new CMarkerView(this);
        AddPage(m_marker, IDD_MARKER, "О себе сообщаю следующее");
        m_attachedIP = new CAttachedToStatementIPView(this);
        AddPage(m_attachedIP, IDD_ATTACHED_IP, "К заявке прилагается");
        m_application = new CApplicationView(this);
        AddPage(m_application, IDD_APPLICATION, "Приложение");
    } else {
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
        m_application = new CApplicationView(this);
        AddPage(m_application, IDD_APPLICATION, "Приложение");
    }
    CRect area;
    m_tabs.GetClientRect(&area);
    m_tabs.AdjustRect(FALSE, &area);
    m_tabs.SetCurSel(0);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->MoveWindow(&area);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
}

void CCordaviDlg::SetControlLimits() {
    struct Limited {
        CWnd* page;
        std::vector<std::pair<const char*, int>> names; // parameter, control
    };
    std::vector<Limited> pages = {{m_statement,
                                   {{"OtherFinancingStr", 1011},
                                    {"OtherFinFixedStr", 1016},
                                    {"OtherPropProvStr", 1027},
                                    {"HttpAddress", 1029}}}};
    if (m_formKind == quest::kFormOrganisation) {
        pages.push_back({m_organization,
                         {{"ClientName", 1032},
                          {"LegalClientName", 1486},
                          {"LegalEmail", 1041},
                          {"FactualEmail", 1043},
                          {"RegNum", 1049}}});
        pages.push_back(
            {m_mainFaces, {{"FirstNameD", 1121},      {"SecondNameD", 1122},    {"PatronymicD", 1123},
                           {"PlaceD", 1274},          {"SeriesD", 1078},        {"PersonalNumberD", 1080},
                           {"IssuedD", 1082},         {"EmailD", 1125},         {"YearReleaseD", 1086},
                           {"PositionD", 1089},       {"FirstNameB", 1129},     {"SecondNameB", 1128},
                           {"PatronymicB", 1130},     {"PlaceB", 1275},         {"SeriesB", 1091},
                           {"PersonalNumberB", 1117}, {"IssuedB", 1119},        {"EmailB", 1153},
                           {"YearReleaseB", 1155},    {"DesisionToForm", 1157}, {"OrderToJoinPost", 1158},
                           {"LaborContract", 1164}}});
        pages.push_back({m_contacts,
                         {{"FIO1Sur", 1480},
                          {"FIO1Name", 1481},
                          {"FIO1Sec", 1482},
                          {"Position1", 1123},
                          {"Email1", 1128},
                          {"FIO2Sur", 1483},
                          {"FIO2Name", 1484},
                          {"FIO2Sec", 1485},
                          {"Position2", 1135},
                          {"Email2", 1141}}});
        pages.push_back({m_activity,
                         {{"EmpQuantityLastYear", 1135},
                          {"EmpQuantityCurYear", 1136},
                          {"DevProspect", 1190},
                          {"CourtDet", 1512},
                          {"LawsuitDet", 1513},
                          {"LoansDet", 1514},
                          {"Comments", 1253}}});
        pages.push_back({m_attached, {{"NoTell", 1254}}});
    }
    if (m_formKind == quest::kFormEntrepreneur)
        pages.push_back({m_marker,
                         {{"FIOMarker", 1300},
                          {"SecondNameIP", 1462},
                          {"PatronymicIP", 1286},
                          {"PlaceBirthIP", 1527},
                          {"SeriesIP", 1305},
                          {"PersonalNumberIP", 1307},
                          {"IssuedIP", 1309},
                          {"EmailIP", 1333},
                          {"YearReleaseIP", 1339},
                          {"EmpQuantityLastYear", 1135},
                          {"EmpQuantityCurYear", 1136},
                          {"Comments", 1253},
                          {"RegNum", 1049},
                          {"Quest1Det", 1523},
                          {"Quest2Det", 1524},
                          {"Quest3Det", 1525},
                          {"Quest4Det", 1526}}});
    for (const CParam& p : *m_params) {
        const CString& format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" ||
            format.Find(',') >= 0)
            continue;
        const int open = format.Find('('), close = format.Find(')');
        if (open < 0 || close < open) continue;
        const int limit = std::atoi(format.Mid(open + 1, close - open - 1));
        for (const Limited& l : pages)
            for (const auto& [name, id] : l.names)
                if (p.Name == name && l.page)
                    if (CWnd* c = l.page->GetDlgItem(id))
                        c->SendMessage(EM_LIMITTEXT, l.page == m_marker && p.Name == "RegNum" ? 9 : limit, 0);
    }
}

void CCordaviDlg::InitInputParam() {
    if (m_formKind == quest::kFormOrganisation) {
        if (m_mode == 1 || m_mode == 2) {
            int type = -1;
            CString error;
            if (GetParamInt(*m_params, "TypeFormQnLP", type, error)) throw error;
            m_formType = type;
        }
    }
    // A page that cannot read all it holds is told and the other pages still
    // read theirs, but nothing is stored: what was not read would be written
    // over the stored answers.
    const std::initializer_list<CStdFormView*> company{m_application, m_organization, m_mainFaces, m_contacts,
                                                       m_activity,    m_attached,     m_statement};
    const std::initializer_list<CStdFormView*> entrepreneur{m_marker, m_application, m_attachedIP,
                                                            m_statement};
    for (CStdFormView* page : m_formKind == quest::kFormOrganisation ? company : entrepreneur)
        if (!quest::Guarded(this, "CCordaviDlg::_InitInputParam", [page] { page->LoadFromParams(); }))
            m_loadStopped = true;
    UpdateData(FALSE);
}

void CCordaviDlg::OnFormTypeChange() {
    UpdateData(TRUE);
    m_statement->UpdateTitle();
    if (m_formKind == quest::kFormOrganisation) {
        if (m_formType == 1 && m_statement->Currency() == -1) {
            m_statement->Currency() = GetGlobalData()->NatCurrency;
            m_statement->UpdateData(FALSE);
        }
        m_attached->SetFormTypeTexts(static_cast<int>(m_formType));
        m_activity->SetFormType(static_cast<int>(m_formType));
        for (CWnd* page : std::initializer_list<CWnd*>{m_organization, m_activity, m_attached})
            page->UpdateData(FALSE);
    }
    UpdateData(FALSE);
}

void CCordaviDlg::SetApplicantName(const CString& text) {
    if (m_application) m_application->SetApplicantName(text);
}

int CCordaviDlg::CollectParams() {
    if (m_loadStopped) {
        quest::RefuseStoppedLoad(this);
        return 0;
    }
    return quest::Guarded(
               this, "CCordaviDlg::CollectParams",
               [&] {
                   UpdateData(TRUE);
                   CString error;
                   if (SetParamLong(*m_params, "ReestrID", m_reestrId, error) ||
                       SetParamLong(*m_params, "NumDoc", m_numDoc, error))
                       throw error;
                   m_statement->SaveToParams();
                   if (m_formKind == quest::kFormEntrepreneur) {
                       for (CStdFormView* page :
                            std::initializer_list<CStdFormView*>{m_marker, m_application, m_attachedIP})
                           page->SaveToParams();
                   } else {
                       if (SetParamInt(*m_params, "TypeFormQnLP", static_cast<int>(m_formType), error))
                           throw error;
                       for (CStdFormView* page :
                            std::initializer_list<CStdFormView*>{m_organization, m_mainFaces, m_contacts,
                                                                 m_activity, m_attached, m_application})
                           page->SaveToParams();
                   }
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
    if (!CollectParams()) return;
    CLIENT_SQUERY::sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = cordavi::kQueryType;
    q.SetParams(*m_params);
    int ctrlId = -1, page = -1;
    const int rc = cordavi::CheckQueryInternal(&q, this, &ctrlId, &page, m_draft ? 0 : 1);
    if (rc != 1) {
        ShowProblem(ctrlId, page);
        return;
    }
    // The check wrote its normalised and print values into the query: the
    // journal's list takes them too.
    for (const sInputParam& ip : q.InputParams)
        if (CParam* p = FindParamByShortName(*m_params, ip.Name)) p->Value = ip.Value;
    if (m_mode == 0 || m_mode == 1 || m_mode == 2 || m_mode == 3) {
        q.ID = m_id;
        if (Store(q) != 1) return;
    }
    EndDialog(IDOK);
}

long CCordaviDlg::Store(CLIENT_SQUERY::sQuery& q) {
    return quest::StoreQuery(*MainConnection, q, "QUERY_TRNS_505", m_mode, m_draft != 0, m_reestrId, m_numDoc,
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
    if (quest::TabKeys(*this, msg, m_ok, m_tabs, PageAt(m_tabs.GetCurSel()))) return TRUE;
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
        if (CWnd* page = PageAt(m_tabs.GetCurSel())) quest::FitPage(m_tabs, *page);
        Invalidate();
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
}

BOOL CCordaviDlg::DestroyWindow() {
    quest::SaveWindowSize(*this, kSection);
    return CDialog::DestroyWindow();
}
