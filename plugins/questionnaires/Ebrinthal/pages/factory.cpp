// The pages of each questionnaire kind between the title and attachments
// pages: a legal entity's general data, key persons, contact persons and
// activity; the entrepreneur's one page.
#include "pageids.h"
#include "pages.h"
#include "plugins/questionnaires/Ebrinthal/parts.h"

namespace ebrinthal {

namespace {

// Holds the four tabs of a legal entity and the links between them. The typed pointers are kept
// beside the tabs so that the pages can be connected here and the activity page can be told of a
// new form type.
class CompanyPages : public PageSet {
public:
    explicit CompanyPages(CCordaviDlg& dlg)
        : m_organization(new COrganizationView(&dlg)), m_faces(new CMainFacesView(&dlg)),
          m_contacts(new CContactFacesView(&dlg)), m_activity(new COrganizationActivityView(&dlg)) {
        // The general data and the contact persons both work with the key persons page, so all
        // three must belong to the same dialog and live equally long.
        m_organization->SetMainFaces(m_faces);
        m_contacts->SetMainFaces(m_faces);
        // Each tab gives its page, the page's template, its title and the text parameters with
        // their controls. The IDs must match those the page binds with AddField, as "Comments" and
        // 1253 do for the activity. An ID has a meaning only within its page: 1135 is "Position2"
        // among the contacts and "EmpQuantityLastYear" in the activity.
        tabs = {{m_organization,
                 IDD_ORGANIZATION,
                 "Общие сведения",
                 {{"LegalClientName", 1442},
                  {"ClientName", 1032},
                  {"LegalEmail", 1041},
                  {"FactualEmail", 1043},
                  {"RegNum", 1049},
                  {"BranchAddress", 1066},
                  {"InsiderDesc", 1067},
                  {"OtherClientVHGB", 1072},
                  {"RelatedDesc", 1075}}},
                {m_faces,
                 IDD_MAINFACES,
                 "Ключевые лица предприятия",
                 {{"FirstNameD", 1121},      {"SecondNameD", 1122},    {"PatronymicD", 1123},
                  {"PlaceD", 1274},          {"SeriesD", 1078},        {"PersonalNumberD", 1080},
                  {"IssuedD", 1082},         {"EmailD", 1125},         {"YearReleaseD", 1086},
                  {"PositionD", 1089},       {"FirstNameB", 1129},     {"SecondNameB", 1128},
                  {"PatronymicB", 1130},     {"PlaceB", 1275},         {"SeriesB", 1091},
                  {"PersonalNumberB", 1117}, {"IssuedB", 1119},        {"EmailB", 1153},
                  {"YearReleaseB", 1155},    {"DesisionToForm", 1157}, {"OrderToJoinPost", 1158},
                  {"LaborContract", 1164}}},
                {m_contacts,
                 IDD_CONTACTFACES,
                 "Контактные лица",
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
                 IDD_ORGACTIVITY,
                 "Информация о деятельности предприятия",
                 {{"EmpQuantityLastYear", 1135},
                  {"EmpQuantityCurYear", 1136},
                  {"DifficultyDesc", 1188},
                  {"AbsorptionMonth", 1200},
                  {"CourtDet", 1512},
                  {"LawsuitDet", 1513},
                  {"LoansDet", 1514},
                  {"Comments", 1253}}}};
    }
    // Only the activity page depends on the form type; the other three are not told.
    void FormTypeChanged(int formType) override { m_activity->SetFormType(formType); }

private:
    // The dialog creates the pages' windows, which own them from then on.
    COrganizationView* m_organization;
    CMainFacesView* m_faces;
    CContactFacesView* m_contacts;
    COrganizationActivityView* m_activity;
};

// One page and no kept pointer, since nothing here calls the page after it is built.
// FormTypeChanged is not overridden, so a change of form type is left to PageSet.
class EntrepreneurPages : public PageSet {
public:
    explicit EntrepreneurPages(CCordaviDlg& dlg) {
        // "LegalClientName" is bound on this page but not listed here: its text is a constant
        // which the page sets itself.
        tabs = {{new CMarkerView(&dlg),
                 IDD_MARKER,
                 "О себе сообщаю следующее",
                 {{"FIOMarker", 1300},
                  {"SecondNameIP", 1462},
                  {"PatronymicIP", 1286},
                  {"PlaceBirthIP", 1527},
                  {"SeriesIP", 1305},
                  {"PersonalNumberIP", 1307},
                  {"IssuedIP", 1309},
                  {"EmailIP", 1333},
                  {"EmpQuantityLastYear", 1135},
                  {"EmpQuantityCurYear", 1136},
                  {"EncrbncCount", 1335},
                  {"Quest1Det", 1523},
                  {"Quest2Det", 1524},
                  {"Quest3Det", 1525}}}};
    }
};

} // namespace

// The set keeps the address of dlg in each page, so the dialog must outlive the pages. The same
// holds for the entrepreneur's set.
std::unique_ptr<PageSet> CreateCompanyPages(CCordaviDlg& dlg) {
    return std::make_unique<CompanyPages>(dlg);
}

std::unique_ptr<PageSet> CreateEntrepreneurPages(CCordaviDlg& dlg) {
    return std::make_unique<EntrepreneurPages>(dlg);
}

} // namespace ebrinthal
