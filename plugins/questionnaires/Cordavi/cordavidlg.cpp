/*
 * Runs the financing form from opening to storing. OnInitDialog finds the register line, takes the
 * form kind from it, creates the pages of that kind and loads them; OnFormTypeChange then pushes
 * the chosen form type into the titles and pages that depend on it. OnOK collects the pages into
 * the shared parameter list and hands that list on to be checked and stored. Pages are created
 * before limits are set and values loaded, and page pointers of the other kind stay null, so code
 * reaching a page must know the kind or test the pointer.
 */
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

BEGIN_MESSAGE_MAP(CCordaviDlg, quest::CQuestDlg)
ON_CBN_SELCHANGE(IDC_FORMTYPE, OnFormTypeChange)
END_MESSAGE_MAP()

CCordaviDlg::CCordaviDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : quest::CQuestDlg(IDD_CORDAVI_DIALOG, parent, "CCordaviDlg"), m_params(params), m_mode(mode),
      m_status(status), m_id(id) {
    (void)account; // the questionnaire has no account
    // Read before the pages exist, because their tables and currency lists ask Denomination()
    // while they are being built.
    m_denomination = IsDenomination(MainConnection);
    // OnInitDialog takes the window's title from this record, so it is loaded before the window
    // opens.
    cordavi::LoadQueryType();
}

CCordaviDlg::~CCordaviDlg() = default;

void CCordaviDlg::DoDataExchange(CDataExchange* pDX) {
    quest::CQuestDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORMTYPE_LABEL, m_typeLabel);
    DDX_Control(pDX, IDC_FORMTYPE, m_typeCombo);
    DDX_XCode(pDX, IDC_FORMTYPE, m_formType);
}

BOOL CCordaviDlg::OnInitDialog() {
    CModuleResourceManage resources(cordavi::ResourceModule());
    quest::CQuestDlg::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_CORDAVI)), TRUE);
    SetModeTitle(cordavi::QueryTypeRecord().Name, m_mode, ": ");
    // Modes 1 and 3 read the link from the stored parameters; in other modes the numbers stay as
    // SetReestr left them, 0 and 0 if it was not called.
    if (m_mode == 1 || m_mode == 3)
        quest::Guarded(this, "CCordaviDlg::InitReestrData",
                       [&] { ReadReestrLine(*m_params, &m_reestrId, &m_numDoc); });
    m_formKind = quest::GetReestrFormKind(cordavi::kQueryType, m_reestrId, m_numDoc);
    // A line that tells no form cannot be answered: nothing is shown or stored.
    if (m_formKind != quest::kFormOrganisation && m_formKind != quest::kFormEntrepreneur) {
        MessageBox(cordavi::UnknownFormText(m_reestrId, m_numDoc), "Сообщение", MB_OK | MB_ICONWARNING);
        // EndDialog only marks the dialog for closing, so the return is needed: the code below
        // would go on to build and load pages for an unknown form.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_typeCombo.ResetContent();
    const char* types[] = {
        "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО",
        "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО организациями, применяющими "
        "упрощенную "
        "систему налогообложения без ведения бухгалтерского учета и отчетности в установленном порядке"};
    // The item data is the code m_formType holds, 0 for the general form and 1 for simplified
    // taxation, so the order of the two texts matters.
    for (int i = 0; i < 2; ++i)
        m_typeCombo.SetItemData(m_typeCombo.AddString(types[i]), static_cast<DWORD_PTR>(i));
    m_typeCombo.m_bLoaded = 1;
    Widens(&m_typeCombo);
    if (m_mode == 1 || m_mode == 2) {
        // A nonzero result is a failed read and leaves the type unset here; for an organisation
        // InitInputParam reads the parameter again and throws the error.
        int type = -1;
        CString error;
        if (!GetParamInt(*m_params, "TypeFormQnLP", type, error)) m_formType = type;
    }
    CreatePages();
    SetControlLimits();
    // An exception in the load is caught by the guard and remembered; the dialog stays open with
    // what was loaded so far.
    if (!quest::Guarded(this, "CCordaviDlg::_InitInputParam", [&] { InitInputParam(); }))
        m_loadStopped = true;
    RestoreSize();
    // The form type is a choice of organisations, so the entrepreneur's tabs take the room of its
    // label and list.
    if (m_formKind == quest::kFormEntrepreneur) TabsInPlaceOf(m_typeLabel, m_typeCombo);
    // Called by hand, because a selection made from code sends no CBN_SELCHANGE and the titles and
    // locks that depend on the type would stay unset.
    OnFormTypeChange();
    StyleHints();
    return TRUE;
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
    PlacePages();
}

// Parameter names are paired with edit ids page by page, because ids repeat between pages: 1123 is
// PatronymicD on the key persons page and Position1 on the contacts page.
void CCordaviDlg::SetControlLimits() {
    quest::LimitedEdits pages = {{m_statement,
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
    // Has to come before the nine-digit rule, since a later EM_LIMITTEXT replaces an earlier one;
    // a RegNum format that sets no limit is left alone.
    quest::LimitEdits(*m_params, pages);
    // The entrepreneur's registration number has nine digits, whatever its format allows.
    if (m_marker)
        for (const CParam& p : *m_params)
            if (p.Name == "RegNum" && quest::FormatLimit(p.Format) > 0)
                if (CWnd* c = m_marker->GetDlgItem(1049)) c->SendMessage(EM_LIMITTEXT, 9, 0);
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
    // Both lists are built whichever kind is open, so the unused one holds null pointers; the loop
    // must choose by the same kind that CreatePages used.
    const std::initializer_list<CStdFormView*> company{m_application, m_organization, m_mainFaces, m_contacts,
                                                       m_activity,    m_attached,     m_statement};
    const std::initializer_list<CStdFormView*> entrepreneur{m_marker, m_application, m_attachedIP,
                                                            m_statement};
    for (CStdFormView* page : m_formKind == quest::kFormOrganisation ? company : entrepreneur)
        LoadPage(page, "CCordaviDlg::_InitInputParam");
    UpdateData(FALSE);
}

void CCordaviDlg::OnFormTypeChange() {
    // The choice is taken from the list first, because UpdateTitle and the calls below work from
    // m_formType.
    UpdateData(TRUE);
    m_statement->UpdateTitle();
    if (m_formKind == quest::kFormOrganisation) {
        // Simplified taxation starts with the national currency, but only where none is chosen
        // (-1); a currency already picked or loaded is kept.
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
    // Before the application page exists a reported name is dropped.
    if (m_application) m_application->SetApplicantName(text);
}

// Returns 1 when the values reached the parameter list, 0 when storing is barred or an exception
// stopped the collection. Parameters written before the exception keep their new values, as
// nothing here rolls them back.
int CCordaviDlg::CollectParams() {
    if (!MayStore()) return 0;
    return quest::Guarded(
               this, "CCordaviDlg::CollectParams",
               [&] {
                   UpdateData(TRUE);
                   WriteReestrLine(*m_params, m_reestrId, m_numDoc);
                   m_statement->SaveToParams();
                   if (m_formKind == quest::kFormEntrepreneur) {
                       for (CStdFormView* page :
                            std::initializer_list<CStdFormView*>{m_marker, m_application, m_attachedIP})
                           page->SaveToParams();
                   } else {
                       // An entrepreneur's questionnaire has no form type, so the parameter is
                       // written for organisations alone.
                       CString error;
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

// The dialog closes with IDOK after all three steps agree; a refusal in one of them leaves it open
// with the typed values. The check goes in as a function, the same one the CheckQuery entry point
// runs.
void CCordaviDlg::OnOK() {
    if (!quest::SavePressed(*this, IDC_DRAFT, false)) return;
    if (!CollectParams()) return;
    if (!CheckAndStore(*m_params, cordavi::kQueryType, cordavi::CheckQueryInternal, "QUERY_TRNS_505", m_mode,
                       m_reestrId, m_numDoc, &m_id, &m_status))
        return;
    EndDialog(IDOK);
}
