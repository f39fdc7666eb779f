// "О себе сообщаю следующее": the entrepreneur's page.
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/addressnames.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "pageids.h"
#include "pages.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/Ebrinthal/cordavidlg.h"

namespace ebrinthal {

using quest::FieldKind;

namespace {

// Set in the constructor for a new form and again after each reading of the parameters, so a
// stored text never replaces it.
const char* const kEntrepreneurLegalForm = "Индивидуальный предприниматель";

// The cards beside "нет", which "нет" clears and locks.
const std::pair<const char*, int> kCards[] = {{"VisaElectronMarvo", 1369},
                                              {"VisaElectronOther", 1370},
                                              {"VisaClassicGold", 1371},
                                              {"VisaClassicOther", 1372},
                                              {"CardOtherBank", 1373}};

// The years of an experience and, in the list after them, its months.
struct MarkerExperience {
    // The two parameters share one ID: the years are at id, the months at id + 1. For the total
    // experience that is 1532 and 1533, so the ID after a years edit must stay the months list's.
    const char *years, *months;
    int id;
};
const MarkerExperience kMarkerExperience[] = {{"TotalExpYIP", "TotalExpMIP", 1532},
                                              {"CurrentExpYIP", "CurrentExpMIP", 1534},
                                              {"ExpActivitiesYIP", "ExpActivitiesMIP", 1536}};

struct MarkerQuestion {
    const char* answer;
    int yes, no, text;
    const char* param;
};
// As each field is bound to its yes button, index 0 is "Да"; QuestRules relies on that, and
// OnCommand uses both IDs to notice a click.
const MarkerQuestion kMarkerQuestions[] = {{"Quest1", 1415, 1416, 1523, "Quest1Det"},
                                           {"Quest2", 1417, 1418, 1524, "Quest2Det"},
                                           {"Quest3", 1419, 1420, 1525, "Quest3Det"}};

// What the financing questionnaire's entrepreneur gives and this one does not.
const char* const kMarkerEmpty[] = {
    "CurrentAcc",       "CurrCurrentAcc", "BankCodeCurrent", "CurrencyAcc",     "CurrCurrencyAcc",
    "BankCodeCurrency", "TotalExpIP",     "CurrentExpIP",    "ExpActivities",   "OwnOffice",
    "RentOffice",       "AddressOffice",  "NumContrOffice",  "DateContrOffice", "CostOffice",
    "AreaOffice",       "OwnCommerc",     "RentCommerc",     "AddressCommerc",  "NumContrCommerc",
    "DateContrCommerc", "CostCommerc",    "AreaCommerc",     "OwnStore",        "RentStore",
    "AddressStore",     "NumContrStore",  "DateContrStore",  "CostStore",       "AreaStore"};

} // namespace

// Binds the fields and hands the tables to m_tables; their windows come later, in InitPage. The
// first address of the shared list is the registration, the second the residence, and that order
// must hold.
CMarkerView::CMarkerView(CCordaviDlg* dlg)
    : CEbrinthalPage(IDD_MARKER, dlg), m_registration{quest::kEntrepreneurAddresses[0], 1463, 1464, {}},
      m_residence{quest::kEntrepreneurAddresses[1], 1465, 1466, {}} {
    AddField("FIOMarker", 1300, FieldKind::Text);
    AddField("SecondNameIP", 1462, FieldKind::Text);
    AddField("PatronymicIP", 1286, FieldKind::Text);
    AddField("LegalClientName", 1442, FieldKind::Text);
    Text("LegalClientName") = kEntrepreneurLegalForm;
    AddField("Sex", 1301, FieldKind::Radio, nullptr, -1);
    AddField("Birthday", 1302, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    AddField("CountryIP", 1303, FieldKind::Code, std::make_unique<AnalyticComboBox>(18), -1);
    AddField("PlaceBirthIP", 1527, FieldKind::Text);
    // Starts with the first button chosen, unlike the other radio questions bound here, which
    // start at -1, with none.
    AddField("ResidentIP", 1304, FieldKind::Radio, nullptr, 0);
    AddField("UNP", 1034, FieldKind::Text, std::make_unique<UNNEdit>());
    AddField("TypeDocIP", 1454, FieldKind::Code, std::make_unique<CTypeDocumentCombo>(), 1);
    AddField("SeriesIP", 1305, FieldKind::Text, std::make_unique<CLatinUpperEdit>());
    AddField("PersonalNumberIP", 1307, FieldKind::Text, std::make_unique<CLatinUpperEdit>());
    AddField("DateGiveIP", 1308, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    AddField("IssuedIP", 1309, FieldKind::Text);
    AddField("SameAddrRegIP", 1318, FieldKind::Check);
    for (const auto& [name, id] :
         {std::pair{"TelHouseIP", 1329}, {"TelMobIP", 1330}, {"TelWorkIP", 1331}, {"TelOtherIP", 1332}})
        AddField(name, id, FieldKind::Tel, std::make_unique<TelEdit>());
    AddField("EmailIP", 1333, FieldKind::Text);
    AddField("MarriedIP", 1334, FieldKind::Radio, nullptr, -1);
    AddField("EducationIP", 1338, FieldKind::Radio, nullptr, -1);
    AddField("MilitaryService", 1340, FieldKind::Radio, nullptr, -1);
    AddField("HaveNotCard", 1368, FieldKind::Check);
    for (const auto& [name, id] : kCards)
        AddField(name, id, FieldKind::Check);
    AddField("RegOrgan", 1455, FieldKind::Code, std::make_unique<AnalyticComboBox>(451), -1);
    AddField("RegNum", 1049, FieldKind::Text);
    AddField("DateReg", 1050, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    for (const MarkerExperience& e : kMarkerExperience) {
        AddField(e.years, e.id, FieldKind::Int, std::make_unique<CDigitEdit>());
        AddField(e.months, e.id + 1, FieldKind::Item);
    }
    AddField("EmpQuantityLastYear", 1135, FieldKind::Text, std::make_unique<CDigitEdit>());
    AddField("EmpQuantityCurYear", 1136, FieldKind::Text, std::make_unique<CDigitEdit>());
    for (const MarkerQuestion& q : kMarkerQuestions) {
        AddField(q.answer, q.yes, FieldKind::Radio, nullptr, -1);
        AddField(q.param, q.text, FieldKind::Text);
    }
    AddField("EncrbncCount", 1335, FieldKind::Long, std::make_unique<NumEdit>());
    Value("EncrbncCount").code = 0;
    // The answers of the cars and the real estate are kept as the index of the button chosen.
    m_tables.Host(m_cars, NewAutoWnd(), 1360, "_TableAuto", "HaveAutoIP", 1361, 1362, FieldKind::Radio);
    // The same kind of table serves twice: built with false it holds the person's own property at
    // 1365, built with true the business premises at 1366. Each has its own parameter and its own
    // pair of buttons.
    m_tables.Host(m_realty, NewRealtyWnd(false), 1365, "_TableRealty", "HaveRealtyIP", 1363, 1364,
                  FieldKind::Radio);
    // Here the argument 1 makes the table of guarantees; the borrowed funds below use 0. The
    // number is given both to the table and to HostBorrowed, and the two must be equal.
    m_tables.HostBorrowed(m_guarantees, NewBorrowedFundsWnd(1), 1, 1374, "HaveGuarantee", 1386, 1387,
                          FieldKind::YesNoOpen);
    m_tables.Host(m_activities, NewMainKindActivitiesWnd(), 1137, "_TableMKA");
    m_tables.Host(m_places, NewRealtyWnd(true), 1366, "_TableRealtyJuridic", "HaveRealtyJuridic", 1367, 1375,
                  FieldKind::YesNoOpen);
    // The first argument is true for the entrepreneur, where the legal entity's page passes false;
    // the second again tells suppliers from customers.
    m_tables.Host(m_suppliers, NewSupplierCustomerWnd(true, true), 1182, "_TableSupplier");
    m_tables.Host(m_customers, NewSupplierCustomerWnd(true, false), 1189, "_TableCustomer");
    m_tables.HostBorrowed(m_borrowed, NewBorrowedFundsWnd(0), 0, 1216, "HaveBorrowedFunds", 1388, 1389,
                          FieldKind::YesNoOpen);
    m_tables.Host(m_debt, NewDebtWnd(), 1248, "_TableDebt", "HaveDebt", 1183, 1391, FieldKind::YesNoOpen);
    m_tables.Host(m_bankDetails, NewBankDetailsWnd(1), 1060, "_TableBankDetails");
}

CMarkerView::~CMarkerView() = default;

void CMarkerView::InitPage() {
    m_tables.Create();
    m_lines.Create(this, NewInfoAssetsWnd(1, this), NewInfoIncomeWnd(1, this));
    // These are the months lists at id + 1 of kMarkerExperience. They are filled before the base's
    // InitPage.
    FillMonthLists({1533, 1535, 1537});
    CEbrinthalPage::InitPage();
    // Two characters allow up to 99 years of experience.
    for (int id : {1532, 1534, 1536})
        if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_LIMITTEXT, 2);
    // A registration number is nine characters, whatever its parameter's format allows.
    if (CWnd* w = GetDlgItem(1049)) w->SendMessage(EM_LIMITTEXT, 9);
    auto hint = std::make_unique<CColorStatic>();
    hint->SubclassDlgItem(1561, this);
    hint->SetTextColor(RGB(18, 97, 175));
    // m_tables owns the hint from here on; a local object would be gone when this method returns,
    // while the control still needs it.
    m_tables.Keep(std::move(hint));
}

// As on the activity page, these are the first buttons of radio groups: clearing a check also
// clears the tab stop, and a group with no answer could not be reached with Tab.
void CMarkerView::UpdateControls() {
    for (int id : {1301, 1304, 1334, 1338, 1340, 1363, 1415, 1417, 1419})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
}

void CMarkerView::DoDataExchange(CDataExchange* pDX) {
    CEbrinthalPage::DoDataExchange(pDX);
    m_lines.Exchange(pDX);
    if (!pDX->m_bSaveAndValidate) UpdateControls();
}

// Sets the fields, then the addresses and line tables, then the hosted tables, and last the rules
// that lock controls according to the answers. Unreadable table texts are collected on the way and
// thrown only at the end, so one bad text does not keep the rest of the page from loading.
void CMarkerView::LoadFromParams() {
    if (Owner()->ReadsParams()) {
        ReadFields();
        Text("LegalClientName") = kEntrepreneurLegalForm;
    }
    // Outside the condition: the addresses are prepared for a questionnaire that reads no
    // parameters as well.
    LoadAddresses({&m_registration, &m_residence});
    // The tables' texts that could not be read are told once the page is set.
    CString unread = m_lines.Load(*Owner());
    ShowValues();
    // Follows ShowValues, as the tick at 1318 must already be on the page.
    SameAddressRule(1318, m_registration, m_residence);
    const CString hosted = m_tables.Load();
    // The line break is put in only when there is a message before it.
    if (!hosted.IsEmpty()) unread += (unread.IsEmpty() ? "" : "\n") + hosted;
    CardsRule();
    QuestRules();
    if (!unread.IsEmpty()) throw unread;
}

// The fields go first, so that the addresses, the emptied parameters and the tables are written
// over or beside them.
void CMarkerView::SaveToParams() {
    WriteFields();
    SaveAddresses({&m_registration, &m_residence});
    // The list must not name a parameter bound on this page, since this step would erase what
    // WriteFields has just written. It has "TotalExpIP", for example, but not "TotalExpYIP" and
    // "TotalExpMIP", which the page fills.
    WriteEmpty({std::begin(kMarkerEmpty), std::end(kMarkerEmpty)});
    m_tables.Save();
    m_lines.Save(*Owner());
}

// "нет" cards: the others cleared and locked.
void CMarkerView::CardsRule() {
    // Reads the tick just clicked, and the other controls with it, before any value is changed.
    TakeControls();
    const bool none = Number("HaveNotCard") != 0;
    for (const auto& [name, id] : kCards) {
        // Ticking "нет" sets the five cards to 0. Removing the tick only unlocks them: the earlier
        // ticks do not come back.
        if (none) Number(name) = 0;
        EnableIds({id}, !none);
    }
    ShowValues();
}

// A question's text explains only a "Да".
void CMarkerView::QuestRules() {
    // The texts typed so far are taken first, because ShowValues below writes every field back to
    // its control.
    TakeControls();
    for (const MarkerQuestion& q : kMarkerQuestions)
        ExplainRule(q.answer, 0, q.param, q.text);
    ShowValues();
}

// The base sees the command before the rules, so they act on the state after the click. Its result
// is returned unchanged, whichever rules ran.
BOOL CMarkerView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    const BOOL handled = CEbrinthalPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        m_tables.Clicked(id);
        if (id == 1368) CardsRule();
        for (const MarkerQuestion& q : kMarkerQuestions)
            if (id == q.yes || id == q.no) QuestRules();
        // Gets each click with both addresses and the "same address" tick, and sorts out for
        // itself whether the ID concerns them.
        AddressPairClicked(id, 1318, m_registration, m_residence);
        if (id == 1493 || id == 1495) {
            // The line tables change their units on the values now on the page, so these are taken
            // before and shown again after.
            TakeControls();
            m_lines.UnitsChosen();
            ShowValues();
        }
    }
    // Waits until the edit is left, so the rule does not run on a half-typed number.
    if (code == EN_KILLFOCUS && id == 1034) UnpIsRegNum();
    return handled;
}

// Enter in a table edits it (the bank accounts' moves on); in a line table's
// cell being typed into it takes the value.
BOOL CMarkerView::PreTranslateMessage(MSG* msg) {
    // The bank accounts' table, 1060, is not in the first list, so Enter there goes on to the
    // base. The second list names the two line tables, where a cell may be open for typing.
    if (EnterInGrid(msg, {1360, 1365, 1374, 1137, 1366, 1182, 1189, 1216, 1248, 1191, 1198}, {1191, 1198}))
        return TRUE;
    return CEbrinthalPage::PreTranslateMessage(msg);
}

} // namespace ebrinthal
