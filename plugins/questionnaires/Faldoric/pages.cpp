/*
 * Binds the controls of the six tab pages to named parameters, keeps dependent answers in step and
 * moves the answers to and from the dialog's parameter list. Constructors register the fields,
 * LoadFromParams fills them and SaveToParams writes them back. In between, OnCommand reacts to
 * clicks: the controls are taken into the fields, a rule clears or disables what depends on the
 * answer, and the fields are shown again. Showing before taking would overwrite what was just
 * typed. The contacts page and the founders table copy people from the key persons page, and
 * errors travel as a thrown CString.
 */
#include "pages.h"

#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/numedit.h"
#include "faldoricdlg.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/addressparams.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/tabletexts.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "addressnames.h"
#include "resource.h"

namespace faldoric {

using quest::FieldKind;

namespace {

// Gives the control as a pointer to CWnd, the form AddField takes, and the page owns it from that
// call on.
template <class T> std::unique_ptr<CWnd> Make() {
    return std::make_unique<T>();
}

std::unique_ptr<CWnd> Analytic(int type) {
    return std::make_unique<AnalyticComboBox>(type);
}

// A telephone edit that takes mobile operators' numbers only.
std::unique_ptr<CWnd> Mobile() {
    auto edit = std::make_unique<TelKindEdit>();
    edit->m_nKind = PHONE_MOBILE;
    return edit;
}

// Pairs a parameter with its control for loops over fields that differ in nothing else. The name
// is held as a bare pointer, so it must be a literal or outlive the page.
struct TextField {
    const char* param;
    int id;
};

} // namespace

// ---------------------------------------------------------------- tables

// ---------------------------------------------------------------- the base

void LoadAll(std::initializer_list<std::function<void()>> loads) {
    // Every load gets its turn even when an earlier one failed, and the first error is thrown at
    // the end. If the first and third of three loads throw, the second still runs and the caller
    // gets the first one's text; the third's is dropped. Only a CString is held back this way: any
    // other exception leaves the loop at once.
    CString first;
    // A flag of its own, because a thrown CString may be empty and its text could not tell whether
    // a load failed.
    bool failed = false;
    for (const auto& load : loads) {
        try {
            load();
        } catch (const CString& error) {
            if (!failed) first = error;
            failed = true;
        }
    }
    if (failed) throw first;
}

CFaldoricPage::CFaldoricPage(UINT templateId, CFaldoricDlg* dlg)
    : quest::CQuestPage(templateId, dlg), m_dlg(dlg) {}

CFaldoricPage::~CFaldoricPage() = default;

// Without a dialog the kind is 0, which differs from the 1 that the dialog needs to open its
// pages.
int CFaldoricPage::GetApplicantKind() const {
    return m_dlg ? m_dlg->ApplicantKind() : 0;
}

// Sends Enter to the focused grid or button before the dialog can take it for its default button.
// With Ctrl held the key goes on to the base class. TRUE means the message is used up and is not
// dispatched a second time.
BOOL CFaldoricPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        HWND focus = ::GetFocus();
        // Only direct children of the page count; focus in a window nested deeper, such as one
        // inside a grid, is left to the base class.
        if (focus && ::GetParent(focus) == m_hWnd) {
            // A focused control without an attached C++ object gives null here, and dynamic_cast
            // passes null on, so the button test follows.
            if (dynamic_cast<orn::plug::CStdGridWnd*>(CWnd::FromHandlePermanent(focus))) {
                ::SendMessage(focus, WM_KEYDOWN, VK_RETURN, msg->lParam);
                return TRUE;
            }
            // BM_CLICK makes the button behave as if the mouse had pressed it, so OnCommand gets
            // the usual BN_CLICKED.
            if (EnterPresses(::GetDlgCtrlID(focus))) {
                ::SendMessage(focus, BM_CLICK, 0, 0);
                return TRUE;
            }
        }
    }
    return quest::CQuestPage::PreTranslateMessage(msg);
}

// The pages that override this call it first and apply their own rules afterwards, so help buttons
// are served in this one place.
BOOL CFaldoricPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButtonClicked(wParam);
    return quest::CQuestPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- "Заявка"

CStatementView::CStatementView(CFaldoricDlg* dlg) : CFaldoricPage(IDD_STATEMENT, dlg) {
    AddField("AmountRequested", 1006, FieldKind::Money, Make<MoneyEdit>());
    AddField("CurrencyRequested", 1007, FieldKind::Code, Make<CurrComboBox>());
    // The last argument is the value the field starts with. Here it is 0, the first button of the
    // group, and loading leaves it alone when no unit is stored.
    AddField("TermFin", 1515, FieldKind::Radio, nullptr, 0);
    auto term = std::make_unique<FloatEditM>();
    term->SetFormat(2, 1);
    AddField("TermFinancing", 1008, FieldKind::Number, std::move(term));
    AddField("HttpAddress", 1029, FieldKind::Text);
}

// The three limits are plain texts for display and not registered with AddField; LoadFromParams
// makes them from the campaign, so SetCampaign has to come before it.
void CStatementView::DoDataExchange(CDataExchange* pDX) {
    CFaldoricPage::DoDataExchange(pDX);
    DDX_Text(pDX, 1634, m_divisor);
    DDX_Text(pDX, 1633, m_max);
    DDX_Text(pDX, 1632, m_min);
}

void CStatementView::LoadFromParams() {
    m_min = faldoric::LimitText(m_campaign.minAmount);
    m_max = faldoric::LimitText(m_campaign.maxAmount);
    // A divisor of 0 stands for none, and a text says so in place of the number.
    m_divisor =
        m_campaign.divisor != 0 ? faldoric::LimitText(Money(m_campaign.divisor)) : CString("не определена");
    const int mode = Owner()->GetMode();
    // A copied application (mode 2) takes its amount, term and address from the stored answers but
    // its currency from the national one. Mode 1 alone reads the stored currency, and mode 3 reads
    // none of these answers.
    if (mode == 0 || mode == 2 || mode == 3) Value("CurrencyRequested").code = GetGlobalData()->NatCurrency;
    std::vector<CParam>& params = Owner()->GetParams();
    CString error;
    if (mode == 1) {
        int currency = -1;
        // The parameter functions return non-zero on failure and leave the text in error; throwing
        // it ends this page's loading.
        if (GetParamInt(params, "CurrencyRequested", currency, error)) throw error;
        Value("CurrencyRequested").code = currency;
    }
    if (mode == 1 || mode == 2) {
        if (GetParamMoney(params, "AmountRequested", Value("AmountRequested").money, error)) throw error;
        // An empty unit keeps years.
        CString unit;
        if (GetParamValue(params, "TermFin", unit, error)) throw error;
        if (!unit.IsEmpty()) Number("TermFin") = std::atoi(unit);
        if (GetParamDouble(params, "TermFinancing", Value("TermFinancing").real, error)) throw error;
        if (GetParamValue(params, "HttpAddress", Text("HttpAddress"), error)) throw error;
    }
    ShowValues();
}

// ---------------------------------------------------------------- "Общие сведения"

COrganizationView::COrganizationView(CFaldoricDlg* dlg)
    : CFaldoricPage(IDD_ORGANIZATION, dlg), m_legal{kLegalAddress, 1550, 1551, {}}, m_factual{kFactualAddress,
                                                                                              1552,
                                                                                              1553,
                                                                                              {}} {
    AddField("ClientName", 1032, FieldKind::Text);
    AddField("LegalClientNameAn", 1486, FieldKind::Code, Analytic(487));
    AddField("LegalClientNameOth", 1575, FieldKind::Check);
    AddField("LegalClientName", 1442, FieldKind::Text);
    AddField("UNP", 1034, FieldKind::Text);
    AddField("ResidentCode", 1272, FieldKind::Radio, nullptr, 0);
    for (const TextField& f :
         {TextField{"LegalTel1", 1037}, {"LegalTel2", 1038}, {"LegalTel3", 1039}, {"LegalFax", 1040}})
        AddField(f.param, f.id, FieldKind::Tel, Make<TelEdit>());
    AddField("LegalEmail", 1041, FieldKind::Text);
    AddField("FactualIsLegal", 1042, FieldKind::Check);
    for (const TextField& f :
         {TextField{"FactualTel1", 1044}, {"FactualTel2", 1045}, {"FactualTel3", 1046}, {"FactualFax", 1047}})
        AddField(f.param, f.id, FieldKind::Tel, Make<TelEdit>());
    AddField("FactualEmail", 1043, FieldKind::Text);
    AddField("RegNum", 1049, FieldKind::Text);
    AddField("RegOrgan", 1475, FieldKind::Code, Analytic(451));
    AddField("DateReg", 1050, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("DateBeginActivity", 1051, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("IsOtherOrganiz", 1430, FieldKind::Radio, nullptr, 0);
    AddField("StatusPredpr", 1586, FieldKind::Radio, nullptr, 0);
    // Starts at -1, no button chosen, because 0 already means the first button, "Да", and an
    // unanswered question must stay apart from it.
    AddField("InsiderCode", 1273, FieldKind::Radio, nullptr, -1);
    AddField("InsiderDesc", 1067, FieldKind::Text);
    for (const TextField& f : {TextField{"ClMarvobank", 1068},
                               {"ClMarvoLeasing", 1069},
                               {"ClHestavonLeasing", 1070},
                               {"ClOtherDKVCheck", 1071}})
        AddField(f.param, f.id, FieldKind::Check);
    AddField("OtherClientDKV", 1072, FieldKind::Text);
    AddField("RelatedCompany", 1073, FieldKind::Radio, nullptr, -1);
    AddField("RelatedDesc", 1075, FieldKind::Text);
}

COrganizationView::~COrganizationView() = default;

void COrganizationView::InitPage() {
    m_fund = std::make_unique<quest::CFundWnd>();
    m_fund->Create(this, 1054);
    // Catches the dialog and asks for the page at the time of the call, because the key persons
    // page is made after this one. The table gets false when that page does not exist or the kind
    // of person is neither 1 nor 2.
    m_fund->MainFacesPage = [dlg = Dialog()](int typeFiz, quest::FundPerson& person) {
        return dlg->MainFaces() && dlg->MainFaces()->FounderPerson(typeFiz, person);
    };
    m_bankDetails = std::make_unique<quest::CBankDetailsWnd>(0);
    m_bankDetails->Create(this, 1060);
    m_otherOrganiz = std::make_unique<quest::COtherOrganizWnd>();
    m_otherOrganiz->Create(this, 1055);
    CFaldoricPage::InitPage();
    // The template's country list beside the residency feeds no parameter of
    // the application: it is not offered, so that nothing chosen is lost.
    if (CWnd* country = GetDlgItem(1035)) {
        country->ShowWindow(SW_HIDE);
        country->EnableWindow(FALSE);
    }
    Bold({1033});
    HelpPictures({1507, 1508, 1509, 1510, 1511});
    // The page keeps these objects because each must live as long as the control it has
    // subclassed.
    for (int id : {1431, 1518}) {
        auto example = std::make_unique<CColorStatic>();
        example->SubclassDlgItem(static_cast<UINT>(id), this);
        example->SetTextColor(RGB(18, 97, 175));
        m_examples.push_back(std::move(example));
    }
}

void COrganizationView::LoadFromParams() {
    CFaldoricPage::LoadFromParams();
    LoadAddresses({&m_legal, &m_factual});
    // With stored answers the legal form is settled first, then the three tables are loaded.
    // PageRules stands last in the list: it may delete the rows of the other companies, so it has
    // to follow their loading, and LoadAll runs it even when a table failed, before the error is
    // thrown.
    if (Owner()->ReadsParams()) {
        SettleLegalForm();
        std::vector<CParam>& params = Owner()->GetParams();
        LoadAll({[&] { LoadTable(*m_fund, m_fundSlot, params); },
                 [&] { LoadTable(*m_bankDetails, m_bankSlot, params); },
                 [&] { LoadTable(*m_otherOrganiz, m_otherOrganizSlot, params); }, [&] { PageRules(); }});
        return;
    }
    // A new application starts with the client's own numbers.
    Text("UNP") = Text("RegNum") = GetPassport()->UNN;
    ShowValues();
    PageRules();
}

// The stored form's code and name agree with the legal forms' list: a known
// code gives its name, a known name its code, anything else is typed.
void COrganizationView::SettleLegalForm() {
    // The call gets all three values by address and may change each of them, so they are copied
    // back before they are shown.
    int code = static_cast<int>(Value("LegalClientNameAn").code), other = 0;
    GetAnalytic487Name(&Text("LegalClientName"), &code, &other);
    Value("LegalClientNameAn").code = code;
    Number("LegalClientNameOth") = other;
    ShowValues();
}

// A UNP typed is the registration number too.
void COrganizationView::UnpIsRegNum() {
    CString unp;
    GetDlgItemText(1034, unp);
    unp.Trim();
    if (unp.IsEmpty() || unp == "0") return;
    Text("RegNum") = unp;
    SetDlgItemText(1049, unp);
}

// Needs the values on screen already, since AfterShow asks the check box itself and not the field
// behind it.
void COrganizationView::PageRules() {
    AfterShow();
    FactualIsLegalRule();
    AnswerRules();
}

namespace {

// An explanation asked only where its question is answered "Да" (a check
// box: ticked).
struct DetailRule {
    const char* answer;
    // The field value that counts as "Да": 0 for the two radio groups, whose first button it is,
    // and 1 for the check box.
    int yes;
    int text;
    const char* param;
};
const DetailRule kOrganizationDetails[] = {{"InsiderCode", 0, 1067, "InsiderDesc"},
                                           {"RelatedCompany", 0, 1075, "RelatedDesc"},
                                           {"ClOtherDKVCheck", 1, 1072, "OtherClientDKV"}};

} // namespace

// Other companies are listed only while the company takes part in them; an
// explanation is kept only under its "Да".
void COrganizationView::AnswerRules() {
    // Taken first, so that the answers tested below are those on the screen.
    TakeControls();
    // Here 1 opens the table, unlike the radio groups in kOrganizationDetails, where 0 does.
    const bool stakes = Number("IsOtherOrganiz") == 1;
    if (m_otherOrganiz) {
        // Rows are deleted and not just greyed, so changing the answer and changing it back leaves
        // an empty table.
        if (!stakes) m_otherOrganiz->DeleteAllRows();
        if (m_otherOrganiz->GetSafeHwnd()) {
            m_otherOrganiz->EnableWindow(stakes);
            m_otherOrganiz->Redraw();
        }
    }
    for (const DetailRule& r : kOrganizationDetails) {
        // An unanswered -1 counts like "Нет". With RelatedCompany at 1, for example, RelatedDesc
        // is emptied and its edit 1075 disabled; the empty text reaches the screen with the
        // ShowValues after the loop.
        const bool on = Number(r.answer) == r.yes;
        if (!on) Text(r.param).Empty();
        EnableIds({r.text}, on);
    }
    ShowValues();
}

// The actual address and contacts are the legal ones while the box is ticked.
void COrganizationView::FactualIsLegalRule() {
    CQuestPage::FactualIsLegalRule(m_legal, m_factual);
}

void COrganizationView::SaveToParams() {
    // An empty CString stops the save like any other error but brings no text with it.
    if (!TakeControls()) throw CString();
    TakeLegalFormName();
    // Applied once more before writing, so the actual data match the legal data as they stand at
    // the save.
    if (Number("FactualIsLegal") != 0) FactualIsLegalRule();
    CFaldoricPage::SaveToParams();
    SaveAddresses({&m_legal, &m_factual});
    SaveTable(*m_fund, m_fundSlot, Owner()->GetParams());
    SaveTable(*m_bankDetails, m_bankSlot, Owner()->GetParams());
    SaveTable(*m_otherOrganiz, m_otherOrganizSlot, Owner()->GetParams());
}

// "иная": the form is typed in place of the list.
void COrganizationView::AfterShow() {
    // The edit 1442 and the list 1486 take turns: just one of them is enabled and shown at a time.
    const bool other = IsDlgButtonChecked(1575) != 0;
    EnableIds({1442}, other);
    EnableIds({1486}, !other);
    for (const auto& [id, shown] : {std::pair{1442, other}, {1486, !other}})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

BOOL COrganizationView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CFaldoricPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == 1575) {
        TakeControls();
        // The name comes from one source at a time. Ticking the box drops the list's choice, and
        // clearing it drops the typed name, so neither stays behind unseen.
        if (Number("LegalClientNameOth") != 0)
            Value("LegalClientNameAn").code = -1;
        else
            Text("LegalClientName").Empty();
        ShowValues();
    }
    if (code == EN_KILLFOCUS && id == 1034) UnpIsRegNum();
    // The legal e-mail goes on to the actual data when it is left.
    if (code == EN_KILLFOCUS && id == 1041 && IsDlgButtonChecked(1042)) FactualIsLegalRule();
    // A radio field is bound to one button of its group, but each button sends its own click, so
    // the ids of the further buttons are listed as well.
    if (code == BN_CLICKED &&
        (id == 1430 || id == 1114 || id == 1273 || id == 1162 || id == 1071 || id == 1073 || id == 1074))
        AnswerRules();
    // The rule runs only when EditAddress gives true. A change of the actual address, below, has
    // nothing to pass on and needs no rule.
    if (code == BN_CLICKED && id == 1551 && EditAddress(m_legal)) FactualIsLegalRule();
    if (code == BN_CLICKED && id == 1553) EditAddress(m_factual);
    if (code == BN_CLICKED && id == 1042) FactualIsLegalRule();
    return handled;
}

// ---------------------------------------------------------------- "Ключевые лица предприятия"

namespace {

// The key persons' controls: the head's, then the chief accountant's.
struct PersonIds {
    int second, first, patronymic, country, birthday, place, placeText, docType, series, personal, issued,
        given, same, telHouse, telMob, telWork, telOther, email, education, year;
};
// Filled by position, so the order must follow the struct, which puts the second name before the
// first: the head has 1122 and then 1121, the accountant 1128 and then 1129.
const PersonIds kPersons[2] = {{1122, 1121, 1123, 1124, 1083, 1093, 1274, 1465, 1078, 1080,
                                1082, 1081, 1110, 1126, 1127, 1092, 1111, 1125, 1084, 1086},
                               {1128, 1129, 1130, 1131, 1085, 1115, 1275, 1466, 1091, 1117,
                                1119, 1118, 1140, 1149, 1150, 1151, 1152, 1153, 1154, 1155}};

} // namespace

// The address slots go in pairs, registration and then residence: the head has 0 and 1, the chief
// accountant 2 and 3. SameAddressRule, FounderPerson and OnCommand compute the slot from this
// order.
CMainFacesView::CMainFacesView(CFaldoricDlg* dlg)
    : CFaldoricPage(IDD_MAINFACES, dlg), m_addresses{{kPersonAddresses[0], 1559, 1560, {}},
                                                     {kPersonAddresses[1], 1561, 1562, {}},
                                                     {kPersonAddresses[2], 1563, 1564, {}},
                                                     {kPersonAddresses[3], 1565, 1566, {}}} {
    for (int i = 0; i < 2; ++i) {
        const PersonIds& p = kPersons[i];
        // The letter completes each name: "Email" becomes EmailD or EmailB. AccountantRule later
        // finds the accountant's fields by the final "B", so a new field ending in that letter
        // would be cleared with them.
        const CString w = i == 0 ? "D" : "B";
        // The names live as long as the page: kept in the page's list.
        auto name = [&](const char* base) { return m_names.emplace_back(CString(base) + w).GetString(); };
        if (i == 1) AddField("HaveB", 1505, FieldKind::YesNoSet, nullptr, 1);
        AddField(name("SecondName"), p.second, FieldKind::Text);
        AddField(name("FirstName"), p.first, FieldKind::Text);
        AddField(name("Patronymic"), p.patronymic, FieldKind::Text);
        AddField(name("Country"), p.country, FieldKind::Code, Analytic(18), 112);
        AddField(name("Birthday"), p.birthday, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        AddField(name("PlaceBirthday"), p.place, FieldKind::Code, Analytic(18), -1);
        AddField(name("Place"), p.placeText, FieldKind::Text);
        AddField(name("TypeDoc"), p.docType, FieldKind::Code, Make<CTypeDocumentCombo>(), 1);
        AddField(name("Series"), p.series, FieldKind::Text, Make<CLatinUpperEdit>());
        AddField(name("PersonalNumber"), p.personal, FieldKind::Text, Make<CLatinUpperEdit>());
        AddField(name("Issued"), p.issued, FieldKind::Text);
        AddField(name("DateGive"), p.given, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        AddField(name("SameAddrReg"), p.same, FieldKind::Check);
        AddField(name("TelHouse"), p.telHouse, FieldKind::Tel, Make<TelEdit>());
        // No kind is set on this edit, unlike the contacts page's mobile edits, which is why
        // TypeChosen tests a number before it copies it there.
        AddField(name("TelMob"), p.telMob, FieldKind::Tel, Make<TelKindEdit>());
        AddField(name("TelWork"), p.telWork, FieldKind::Tel, Make<TelEdit>());
        AddField(name("TelOther"), p.telOther, FieldKind::Tel, Make<TelEdit>());
        AddField(name("Email"), p.email, FieldKind::Text);
        AddField(name("Education"), p.education, FieldKind::Radio, nullptr, -1);
        AddField(name("YearRelease"), p.year, FieldKind::Text);
        if (i == 0) {
            AddField("HaveOrganizD", 1506, FieldKind::YesNoSet, nullptr, 1);
            AddField("PositionD", 1089, FieldKind::Text);
            AddField("DateAppointmentD", 1120, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        }
    }
    for (const TextField& f :
         {TextField{"DesisionToForm", 1157}, {"OrderToJoinPost", 1158}, {"LaborContract", 1164}})
        AddField(f.param, f.id, FieldKind::Text);
}

CMainFacesView::~CMainFacesView() = default;

// Kind 1 is the head with address slot 0, kind 2 the accountant with slot 2, both registration
// addresses. Any other kind gives false and leaves the person untouched. The controls are taken
// first, so what was typed but not yet saved is handed over too.
bool CMainFacesView::FounderPerson(int typeFiz, quest::FundPerson& p) {
    if (typeFiz != 1 && typeFiz != 2) return false;
    TakeControls();
    quest::FundPersonOfPage(*this, typeFiz == 1 ? "D" : "B", m_addresses[typeFiz == 1 ? 0 : 2].address, p);
    return true;
}

void CMainFacesView::InitPage() {
    m_organiz = std::make_unique<quest::COrganizationWnd>(0);
    m_organiz->Create(this, 1090);
    CFaldoricPage::InitPage();
    Bold({1076});
    HelpPictures({1516, 1508, 1509, 1510, 1512, 1513, 1514});
}

void CMainFacesView::LoadFromParams() {
    CFaldoricPage::LoadFromParams();
    LoadAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
    if (Owner()->ReadsParams()) {
        // No answer stored: there is a chief accountant when he has a name.
        CString answer, error;
        if (GetParamValue(Owner()->GetParams(), "HaveB", answer, error)) throw error;
        // Only a missing answer is worked out. With SecondNameB filled and HaveB empty the result
        // is 0, "Да"; with all three names empty it is 1.
        if (answer.IsEmpty())
            Number("HaveB") =
                Text("SecondNameB").IsEmpty() && Text("FirstNameB").IsEmpty() && Text("PatronymicB").IsEmpty()
                    ? 1
                    : 0;
        ShowValues();
    }
    // The table comes first because ParticipationRule may delete its rows. The test for stored
    // answers stands inside the first load, so the rules run for a new application as well.
    LoadAll({[&] {
                 if (Owner()->ReadsParams()) LoadTable(*m_organiz, m_organizSlot, Owner()->GetParams());
             },
             [&] {
                 SameAddressRule(0);
                 SameAddressRule(1);
                 ParticipationRule();
                 AccountantRule();
             }});
}

// The head's other companies are listed only under "Да".
void CMainFacesView::ParticipationRule() {
    TakeControls();
    // In this question 0 is "Да", so the starting value 1 keeps the table empty and disabled. The
    // table must have been made by InitPage before this runs.
    const bool takesPart = Number("HaveOrganizD") == 0;
    if (!takesPart) m_organiz->DeleteAllRows();
    if (m_organiz->GetSafeHwnd()) {
        m_organiz->EnableWindow(takesPart);
        m_organiz->Redraw();
    }
    ShowValues();
}

// Enables the accountant's controls when there is one; otherwise disables them and wipes all his
// answers. Answering "Нет" and then "Да" therefore brings back enabled but empty controls.
void CMainFacesView::AccountantRule() {
    TakeControls();
    const int answer = Number("HaveB");
    // Without a clear answer nothing is enabled, disabled or cleared.
    if (answer != 0 && answer != 1) return;
    // Listed by id because the block also holds the address edits and their buttons, 1563 to 1566,
    // which are not registered as fields.
    static const int block[] = {1128, 1129, 1130, 1131, 1085, 1115, 1275, 1466, 1091, 1117, 1119, 1118, 1563,
                                1564, 1140, 1565, 1566, 1149, 1150, 1151, 1152, 1153, 1039, 1066, 1154, 1155};
    const bool present = answer == 0;
    for (int id : block)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(present);
    if (present) return;
    for (Field& f : m_fields) {
        const CString name = f.param;
        // HaveB ends in "B" too and must be passed over, or the loop would wipe the answer it acts
        // on.
        if (name == "HaveB" || name.Right(1) != "B") continue;
        f.value = quest::FieldValue();
        // A fresh value is not enough for a radio group: 0 would choose its first button, so -1 is
        // set to leave it unanswered.
        if (f.kind == FieldKind::Radio) f.value.number = -1;
    }
    // The addresses live outside m_fields, so the accountant's two slots are cleared by hand, both
    // the stored address and the text shown.
    for (int k : {2, 3}) {
        m_addresses[k].address.Clear();
        SetDlgItemText(m_addresses[k].edit, "");
    }
    ShowValues();
}

// While the box is ticked the residence is the registration address.
void CMainFacesView::SameAddressRule(int person) {
    TakeControls();
    AddressSlot& registration = m_addresses[person * 2];
    AddressSlot& residence = m_addresses[person * 2 + 1];
    const bool same = IsDlgButtonChecked(kPersons[person].same) != 0;
    if (same) {
        residence.address = registration.address;
        SetDlgItemText(residence.edit, residence.address.Address);
    }
    EnableIds({residence.edit, residence.button}, !same);
}

void CMainFacesView::SaveToParams() {
    if (!TakeControls()) throw CString();
    // Repeated before the addresses are written, so a ticked box stores the registration address
    // as it is now.
    SameAddressRule(0);
    SameAddressRule(1);
    CFaldoricPage::SaveToParams();
    SaveAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
    SaveTable(*m_organiz, m_organizSlot, Owner()->GetParams());
}

BOOL CMainFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CFaldoricPage::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        // Even slots are registrations, and a change there may have to reach the residence. For
        // slot 2, 2 % 2 is 0 and 2 / 2 gives person 1, the accountant; an edited residence, slot 1
        // or 3, needs no rule.
        for (int a = 0; a < 4; ++a)
            if (id == m_addresses[a].button && EditAddress(m_addresses[a]) && a % 2 == 0)
                SameAddressRule(a / 2);
        if (id == kPersons[0].same) SameAddressRule(0);
        if (id == kPersons[1].same) SameAddressRule(1);
        if (id == 1505 || id == 1075) AccountantRule();
        if (id == 1506 || id == 1077) ParticipationRule();
    }
    return handled;
}

// ---------------------------------------------------------------- "Контактные лица"

namespace {

struct ContactIds {
    int types[3];   // "Директор", "Главный бухгалтер", "Иное лицо"
    int fields[13]; // names, position, phones, mobiles, fax, e-mail, questions
};
const ContactIds kContacts[2] = {
    {{1121, 1065, 1074}, {1480, 1481, 1482, 1123, 1124, 1125, 1126, 1127, 1129, 1128, 1130, 1131, 1132}},
    {{1133, 1067, 1075}, {1483, 1484, 1485, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1144}}};
// Each row begins with the type, which the ids keep apart in types, so name i belongs to fields[i
// - 1]: name 7, "MobTel1Face1", is fields[6], control 1126. Names 1 to 10 are texts and
// telephones, 11 to 13 the check boxes.
const char* const kContactNames[2][14] = {
    {"Type1", "FIO1Sur", "FIO1Name", "FIO1Sec", "Position1", "Tel1Face1", "Tel2Face1", "MobTel1Face1",
     "MobTel2Face1", "Fax1", "Email1", "Quest1Face1", "Quest2Face1", "Quest3Face1"},
    {"Type2", "FIO2Sur", "FIO2Name", "FIO2Sec", "Position2", "Tel1Face2", "Tel2Face2", "MobTel1Face2",
     "MobTel2Face2", "Fax2", "Email2", "Quest1Face2", "Quest2Face2", "Quest3Face2"}};

} // namespace

BEGIN_MESSAGE_MAP(CContactFacesView, CFaldoricPage)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CContactFacesView::CContactFacesView(CFaldoricDlg* dlg) : CFaldoricPage(IDD_CONTACTFACES, dlg) {
    for (int p = 0; p < 2; ++p) {
        AddField(kContactNames[p][0], kContacts[p].types[0], FieldKind::Radio, nullptr, -1);
        for (int i = 1; i < 11; ++i) {
            // Telephones 1 and 2 and the fax; the two mobile numbers.
            const bool tel = i == 5 || i == 6 || i == 9, mobile = i == 7 || i == 8;
            AddField(kContactNames[p][i], kContacts[p].fields[i - 1],
                     tel || mobile ? FieldKind::Tel : FieldKind::Text,
                     tel      ? Make<TelEdit>()
                     : mobile ? Mobile()
                              : nullptr);
        }
        for (int i = 11; i < 14; ++i)
            AddField(kContactNames[p][i], kContacts[p].fields[i - 1], FieldKind::Check);
    }
}

void CContactFacesView::InitPage() {
    CFaldoricPage::InitPage();
    Bold({1116});
}

void CContactFacesView::LoadFromParams() {
    // The type just loaded is passed as the old type below, so nothing counts as changed and a
    // stored fax and the question boxes of a head or accountant survive the refresh.
    CFaldoricPage::LoadFromParams();
    // A head or chief accountant stored is refreshed from the key persons page.
    TypeChosen(1, Number("Type1"));
    TypeChosen(2, Number("Type2"));
}

// Brings contact n (1 or 2) in line with the type chosen on screen: copies a head or accountant
// from the key persons page, clears what belonged to the former type, takes the same role away
// from the other contact and sets what is enabled. oldType is the type before the choice; passing
// the present type means a refresh without a change.
void CContactFacesView::TypeChosen(int n, int oldType) {
    TakeControls();
    const char* const* names = kContactNames[n - 1];
    // A reference into the field, so setting it to -1 further down changes the stored answer
    // itself.
    int& type = Number(names[0]);
    // Without "all" just the fax, text 9, is emptied: it is the one text the copy from the key
    // persons page does not fill. The three question boxes are reset in both cases.
    auto clear = [&](bool all) {
        for (int i = 1; i < 11; ++i)
            if (all || i == 9) Text(names[i]).Empty();
        for (int i = 11; i < 14; ++i)
            Number(names[i]) = 0;
    };
    if ((type == 0 || type == 1) && Dialog()->MainFaces()) {
        CMainFacesView* faces = Dialog()->MainFaces();
        faces->TakeForContacts();
        const CString w = type == 0 ? "D" : "B";
        auto from = [&](const char* base) { return faces->Text(CString(base) + w); };
        // The contact's mobile edits take mobile numbers only, so a number of another kind is
        // copied as empty.
        auto mobileOnly = [](const CString& number) {
            return TelKindEdit::GetPhoneKind(number) == 1 ? number : CString();
        };
        Text(names[1]) = from("SecondName");
        Text(names[2]) = from("FirstName");
        Text(names[3]) = from("Patronymic");
        // The key persons page has a position field for the head alone; the accountant gets a
        // fixed title.
        Text(names[4]) = type == 0 ? faces->Text("PositionD") : CString("Главный бухгалтер");
        Text(names[5]) = from("TelHouse");
        Text(names[6]) = from("TelWork");
        Text(names[7]) = mobileOnly(from("TelMob"));
        Text(names[8]) = mobileOnly(from("TelOther"));
        Text(names[10]) = from("Email");
    }
    // Going from 0 to 2 empties all ten texts, so another person is typed from nothing. Going from
    // 2 to 0 keeps the texts just copied and drops the fax and the question boxes. A contact
    // without a type is cleared each time.
    if (type != oldType || type < 0) {
        clear(!(type == 0 || type == 1));
        if (type < 0 || type > 2) {
            type = -1;
            // The old role is free again, so its button on the other contact, kContacts[2 - n], is
            // enabled.
            if (oldType >= 0 && oldType <= 2)
                if (CWnd* w = GetDlgItem(kContacts[2 - n].types[oldType])) w->EnableWindow(TRUE);
        }
    }
    // At most one head and one chief accountant among the two.
    const int other = 3 - n;
    int& otherType = Number(kContactNames[other - 1][0]);
    if ((type == 0 || type == 1) && otherType == type) {
        // The other contact loses the role and is cleared by a second call. That call goes no
        // deeper, because its type is -1 and matches neither role.
        const int was = otherType;
        otherType = -1;
        // Must come before the call: TypeChosen starts by taking the controls and would otherwise
        // read the old role back from the screen.
        ShowValues();
        TypeChosen(other, was);
        TakeControls();
    }
    ShowValues();
    EnablePerson(n);
}

void CContactFacesView::EnablePerson(int n) {
    const ContactIds& p = kContacts[n - 1];
    const ContactIds& o = kContacts[2 - n];
    const int type = Number(kContactNames[n - 1][0]);
    const bool other = type == 2, chosen = type >= 0 && type <= 2;
    const int* f = p.fields;
    // Names, position, telephones, the first mobile and the e-mail can be typed only for "Иное
    // лицо"; for the other two types they are copies from the key persons page.
    EnableIds({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[9]}, other);
    // The second mobile number opens once the first is there.
    EnableIds({f[7]}, other && !Text(kContactNames[n - 1][7]).IsEmpty());
    // Fax and question boxes have no source on the key persons page, so they are open for each
    // type. The loop then disables the role chosen here on the other contact; "Иное лицо", k == 2,
    // may be chosen for both.
    EnableIds({f[8], f[10], f[11], f[12]}, chosen);
    if (chosen)
        for (int k = 0; k < 3; ++k)
            EnableIds({o.types[k]}, k == 2 || k != type);
    // Tab reaches each person's type group at "Директор", or at "Иное лицо"
    // while "Директор" is disabled.
    for (const ContactIds& c : kContacts) {
        CWnd* director = GetDlgItem(c.types[0]);
        CWnd* another = GetDlgItem(c.types[2]);
        if (director) director->ModifyStyle(0, WS_TABSTOP);
        const bool reach = director && !director->IsWindowEnabled();
        if (another) another->ModifyStyle(reach ? 0 : WS_TABSTOP, reach ? WS_TABSTOP : 0);
    }
}

BOOL CContactFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CFaldoricPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    for (int n = 1; n <= 2; ++n) {
        const ContactIds& p = kContacts[n - 1];
        // The field still holds the type from before the click, because TypeChosen takes the
        // controls only once it has started; that is how the old type gets passed.
        if (code == BN_CLICKED && (id == p.types[0] || id == p.types[1] || id == p.types[2]))
            TypeChosen(n, Number(kContactNames[n - 1][0]));
        // Leaving the first mobile decides on the second at once, without waiting for the next
        // choice of a type. A number that still contains an underscore does not open it.
        if (code == EN_KILLFOCUS && id == p.fields[6]) {
            TakeControls();
            const CString m = Text(kContactNames[n - 1][7]);
            EnableIds({p.fields[7]}, Number(kContactNames[n - 1][0]) == 2 && !m.IsEmpty() && m.Find('_') < 0);
        }
    }
    return handled;
}

void CContactFacesView::OnShowWindow(BOOL show, UINT status) {
    CFaldoricPage::OnShowWindow(show, status);
    // Coming back to this page copies the head or accountant again, so changes made meanwhile on
    // the key persons page arrive here. The first showing is passed over.
    if (show && m_shownBefore) {
        TypeChosen(1, Number("Type1"));
        TypeChosen(2, Number("Type2"));
    }
    m_shownBefore = true;
}

// ---------------------------------------------------------------- "Информация о деятельности предприятия"

namespace {

// The questions whose explanation is asked only for "Да".
const struct {
    const char* param;
    // The id of the button the field is bound to, not a value: "Да" is the field value 0.
    int yes;
    const char* detail;
    int detailId;
} kQuestions[] = {{"Court", 1249, "CourtDet", 1512},
                  {"Lawsuit", 1250, "LawsuitDet", 1513},
                  {"Loans", 1251, "LoansDet", 1514}};

} // namespace

COrganizationActivityView::COrganizationActivityView(CFaldoricDlg* dlg)
    : CFaldoricPage(IDD_ORGACTIVITY, dlg) {
    AddField("EmpQuantityCurYear", 1136, FieldKind::Text, Make<CDigitEdit>());
    AddField("HaveTaking", 1178, FieldKind::YesNo, nullptr, 0);
    for (const auto& q : kQuestions) {
        AddField(q.param, q.yes, FieldKind::Radio, nullptr, -1);
        AddField(q.detail, q.detailId, FieldKind::Text);
    }
    AddField("Comments", 1253, FieldKind::Text);
}

COrganizationActivityView::~COrganizationActivityView() = default;

void COrganizationActivityView::InitPage() {
    m_activities = std::make_unique<quest::CMainKindActivitiesWnd>();
    m_activities->Create(this, 1137);
    // The dialog's denomination value decides whether the currency can be chosen in the row
    // dialog.
    m_income = std::make_unique<CProductIncomeWnd>(Dialog()->Denomination());
    m_income->Create(this, 1588);
    m_balance = std::make_unique<CBalanceWnd>();
    m_balance->Create(this, 1588, Dialog()->Denomination());
    m_taking = std::make_unique<CTakingWnd>();
    m_taking->Create(this, 1051);
    CFaldoricPage::InitPage();
    Bold({1134});
    HelpPictures({1510, 1589});
}

void COrganizationActivityView::LoadFromParams() {
    CFaldoricPage::LoadFromParams();
    if (!Owner()->ReadsParams()) return;
    std::vector<CParam>& params = Owner()->GetParams();
    // The three values are read before any is shown, so a failure leaves the balance row as it
    // was. A currency that is missing or not positive is taken as 974, the code used before the
    // denomination.
    auto balance = [&] {
        CString error;
        Date date(0L);
        Money amount(0.0);
        int currency = 0;
        if (GetParamDate(params, "BalSumActvD", date, error) ||
            GetParamMoney(params, "BalSumActvS", amount, error) ||
            GetParamInt(params, "BalSumActvV", currency, error))
            throw error;
        m_balance->SetRow(amount, date, currency <= 0 ? 974 : currency);
    };
    // A year's revenue becomes a row when its amount or its year is given.
    auto income = [&] {
        // Emptied first, so that loading again does not add the same years twice.
        m_income->DeleteAllRows();
        for (int n = 1; n <= 2; ++n) {
            CString year, amount, currency, error;
            year.Format("InPrY%d", n), amount.Format("InPrS%d", n), currency.Format("InPrV%d", n);
            int y = 0, v = 0;
            Money m(0.0);
            if (GetParamInt(params, year, y, error) || GetParamMoney(params, amount, m, error) ||
                GetParamInt(params, currency, v, error))
                throw error;
            if (v <= 0) v = 974;
            // Either value is enough. If only InPrY2 holds a year, that year becomes the first row
            // and is written back under the names ending in 1.
            if (m.CompareFromStr(0) != 0 || y != 0) m_income->AppendRow(m, y, v);
        }
        if (m_income->GetSafeHwnd()) m_income->Redraw();
    };
    // No answer stored reads as "Нет".
    auto haveTaking = [&] {
        CString error, answer;
        if (GetParamValue(params, "HaveTaking", answer, error)) throw error;
        if (answer.IsEmpty()) Number("HaveTaking") = 1;
    };
    auto months = [&] {
        CString error;
        if (!m_taking->LoadMonthParams(params, Owner()->GetMode(), error)) throw error;
    };
    // A failed load still shows what the others have read; the same error then goes on to the
    // caller.
    try {
        LoadAll({[&] { LoadTable(*m_activities, m_activitiesSlot, params); }, balance, income, haveTaking,
                 [&] { LoadTable(*m_taking, m_takingSlot, params); }, months});
    } catch (const CString&) {
        ShowValues();
        throw;
    }
    // Shown again: the account question's rule with the answer as read.
    ShowValues();
}

void COrganizationActivityView::SaveToParams() {
    CFaldoricPage::SaveToParams();
    SaveTable(*m_activities, m_activitiesSlot, Owner()->GetParams());
    std::vector<CParam>& params = Owner()->GetParams();
    {
        CString error;
        if (SetParamDate(params, "BalSumActvD", m_balance->RowDate(), error) ||
            SetParamMoney(params, "BalSumActvS", m_balance->RowAmount(), error) ||
            SetParamInt(params, "BalSumActvV", m_balance->RowCurrency(), error))
            throw error;
    }
    // Rows are stored by position: the first under the names ending in 1, the second under those
    // ending in 2.
    for (int n = 1; n <= 2; ++n) {
        CString year, amount, currency, error;
        year.Format("InPrY%d", n), amount.Format("InPrS%d", n), currency.Format("InPrV%d", n);
        // Null when the table has no such row. Its three parameters are then written empty, or a
        // removed year would keep its old values in the list.
        const sProductIncomeRow* row = m_income->RowAt(static_cast<size_t>(n - 1));
        // The chain stops at the first failure, so error holds the text of the value that could
        // not be set.
        const bool failed =
            row ? (SetParamInt(params, year, row->year, error) ||
                   SetParamMoney(params, amount, row->amount, error) ||
                   SetParamInt(params, currency, row->currency, error))
                : (SetParamValue(params, year, "", error) || SetParamValue(params, amount, "", error) ||
                   SetParamValue(params, currency, "", error));
        if (failed) throw error;
    }
    // The premises of the query type: this application asks for none.
    for (const char* premises :
         {"OwnOffice",       "RentOffice",       "AddressOffice", "NumContrOffice", "DateContrOffice",
          "CostOffice",      "AreaOffice",       "OwnCommerc",    "RentCommerc",    "AddressCommerc",
          "NumContrCommerc", "DateContrCommerc", "CostCommerc",   "AreaCommerc",    "OwnStore",
          "RentStore",       "AddressStore",     "NumContrStore", "DateContrStore", "CostStore",
          "AreaStore"}) {
        CString error;
        if (SetParamValue(params, premises, "", error)) throw error;
    }
    SaveTable(*m_taking, m_takingSlot, params);
    CString error;
    if (!m_taking->SaveMonthParams(params, error)) throw error;
}

void COrganizationActivityView::UpdateControls() {
    // WS_GROUP starts a new group at the first button of each question. Without it the buttons
    // would form one group, and answering one question could clear the answer to another.
    for (int id : {1249, 1250, 1251})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_GROUP);
}

void COrganizationActivityView::AfterShow() {
    // The receipts elsewhere are asked only without six months of an account here.
    const bool elsewhere = Number("HaveTaking") == 1;
    // As with the other dependent tables, the rows are deleted and not just disabled.
    if (!elsewhere && m_taking->RowCount() != 0) m_taking->DeleteAllRows();
    m_taking->EnableWindow(elsewhere);
    m_taking->Redraw();
    // The values are shown again only when a text was emptied. Should ShowValues lead back here,
    // the second pass finds nothing left to empty and ends.
    bool cleared = false;
    for (const auto& q : kQuestions) {
        const bool yes = Number(q.param) == 0;
        if (!yes && !Text(q.detail).IsEmpty()) {
            Text(q.detail).Empty();
            cleared = true;
        }
        EnableIds({q.detailId}, yes);
    }
    if (cleared) ShowValues();
}

BOOL COrganizationActivityView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CFaldoricPage::OnCommand(wParam, lParam);
    // No id is tested: any click on the page takes the controls and applies the rules again, which
    // changes nothing when no answer has changed.
    if (HIWORD(wParam) == BN_CLICKED) {
        TakeControls();
        AfterShow();
    }
    return handled;
}

// ---------------------------------------------------------------- "К заявке прилагается"

CAttachedToStatementView::CAttachedToStatementView(CFaldoricDlg* dlg) : CFaldoricPage(IDD_ATTACHED, dlg) {
    AddField("003", 1115, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("NoTell", 1254, FieldKind::Text);
}

void CAttachedToStatementView::InitPage() {
    CFaldoricPage::InitPage();
    Bold({1256, 1258, 1261, 1260, 1262});
}

void CAttachedToStatementView::LoadFromParams() {
    // The date always starts as the current day, and a stored one is not read; of the stored
    // answers only NoTell is loaded.
    Value("003").date = Date();
    if (Owner()->ReadsParams()) {
        CString error;
        if (GetParamValue(Owner()->GetParams(), "NoTell", Text("NoTell"), error)) throw error;
    }
    ShowValues();
}

void CAttachedToStatementView::SaveToParams() {
    // The controls are taken before the date is replaced; the other way round, the typed date
    // would overwrite the new one.
    if (!TakeControls()) throw CString();
    // The fill date is the day of the save, whatever was typed.
    Value("003").date = Date();
    ShowValues();
    WriteFields();
}

} // namespace faldoric
