/*
 * Opens the application dialog, fills its tab pages and stores the answers. On opening it takes
 * the register ids and the campaign terms, loads the applicant kind, and builds the pages only
 * when that kind is 1. The pages share one parameter list: they read their fields from it and
 * write them back before the list goes to the check and store step. The order on opening matters,
 * because the statement page is handed the terms while it is made, and limits and values can be
 * set only through page pointers that exist.
 */
#include "faldoricdlg.h"

#include "check.h"
#include "core/tevrand/moduleresource.h"
#include "pages.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "resource.h"

// Only the address of the parameter list is kept, so the caller's list must outlive the dialog;
// the pages write into it on saving.
CFaldoricDlg::CFaldoricDlg(int mode, std::vector<CParam>* params, Account*, long id, long status,
                           CWnd* parent)
    : quest::CQuestDlg(IDD_FALDORIC_DIALOG, parent, "CFaldoricDlg"), m_params(params), m_mode(mode),
      m_status(status), m_id(id) {
    m_denomination = IsDenomination(MainConnection);
    faldoric::LoadQueryType();
}

CFaldoricDlg::~CFaldoricDlg() = default;

BOOL CFaldoricDlg::OnInitDialog() {
    // Declared first and kept to the end of the method, so it covers the base class's setup and
    // the making of the pages too.
    CModuleResourceManage resources(faldoric::ResourceModule());
    quest::CQuestDlg::OnInitDialog();
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_FALDORIC)), TRUE);
    SetModeTitle(faldoric::QueryTypeRecord().Name, m_mode, ": ");
    quest::Guarded(this, "CFaldoricDlg::InitReestrData", [&] { InitReestrData(); });
    // An expired campaign does not keep the dialog from opening, and the application can still be
    // read; the flag set here closes both ways of storing at the end of the method.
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
        // A modal dialog ended in OnInitDialog is not shown. The return must follow at once, since
        // the steps below need the pages.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CreatePages();
    SetControlLimits();
    InitInputParam();
    RestoreSize();
    RefreshPages();
    StyleHints();
    if (!m_saveAllowed) {
        m_ok.EnableWindow(FALSE);
        m_draftButton.EnableWindow(FALSE);
    }
    return TRUE;
}

// In mode 3 both steps run; in mode 0 neither does, and what SetReestr and SetCampaign left in the
// members stands.
void CFaldoricDlg::InitReestrData() {
    if (m_mode == 1 || m_mode == 3) ReadReestrLine(*m_params, &m_reestrId, &m_numDoc);
    // A new or copied application was given its terms when its document was chosen.
    if (m_mode != 0 && m_mode != 2) faldoric::LoadCampaign(m_reestrId, m_numDoc, m_campaign, GetSafeHwnd());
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
    PlacePages();
}

void CFaldoricDlg::SetControlLimits() {
    // Each pair joins a parameter name with the edit that holds it. Control ids repeat between
    // pages (1123 is PatronymicD among the key persons and Position1 among the contacts), so a
    // pair must stand under its own page.
    const quest::LimitedEdits pages = {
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
    // The list names its items with their group: the name after the point
    // counts; an amount's edit is left unlimited.
    quest::LimitEdits(*m_params, pages, {.shortNames = true, .wholeOnly = true});
}

// The key persons page stands before the contacts page because loading the contacts copies the
// head or the chief accountant from it.
void CFaldoricDlg::InitInputParam() {
    // A page that cannot read all it holds is told and the other pages still
    // read theirs, but nothing is stored: what was not read would be written
    // over the stored answers.
    for (CStdFormView* page : std::initializer_list<CStdFormView*>{m_organization, m_mainFaces, m_contacts,
                                                                   m_activity, m_attached, m_statement})
        LoadPage(page, "CFaldoricDlg::_InitInputParam");
    UpdateData(FALSE);
}

void CFaldoricDlg::RefreshPages() {
    UpdateData(TRUE);
    for (CWnd* page : std::initializer_list<CWnd*>{m_statement, m_organization, m_activity, m_attached})
        page->UpdateData(FALSE);
    UpdateData(FALSE);
}

// Gives 1 when the pages have written their answers, 0 when MayStore refuses or a page throws. A
// throw stops the pages after it, but those before it have already changed the parameter list;
// OnOK then stores nothing.
int CFaldoricDlg::SaveToParams() {
    if (!MayStore()) return 0;
    return quest::Guarded(
               this, "CFaldoricDlg::SaveToParams",
               [&] {
                   UpdateData(TRUE);
                   WriteReestrLine(*m_params, m_reestrId, m_numDoc);
                   for (CStdFormView* page : std::initializer_list<CStdFormView*>{
                            m_statement, m_organization, m_mainFaces, m_contacts, m_activity, m_attached})
                       page->SaveToParams();
               })
               ? 1
               : 0;
}

// A refused step returns without EndDialog, so the dialog stays open with the answers as typed.
void CFaldoricDlg::OnOK() {
    if (!m_saveAllowed) return;
    if (!quest::SavePressed(*this, IDC_DRAFT, false)) return;
    if (!SaveToParams()) return;
    if (!CheckAndStore(*m_params, faldoric::kQueryType, faldoric::CheckQueryInternal, "QUERY_TRNS_508", m_mode,
                       m_reestrId, m_numDoc, &m_id, &m_status))
        return;
    EndDialog(IDOK);
}
