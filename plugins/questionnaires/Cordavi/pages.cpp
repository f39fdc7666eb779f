/*
 * Binds the questionnaire's parameters to the controls of its tab pages and keeps dependent
 * answers consistent. Constructors declare the fields and InitPage builds the tables that need a
 * window; LoadFromParams then fills the page and applies its rules, and SaveToParams writes it
 * back into the dialog's shared parameter list. A rule takes the controls into the fields, clears
 * what no longer applies, shows the fields again and locks the controls concerned. Pages meet
 * through the dialog: founders and contacts draw on the key persons page, and names typed
 * elsewhere reach the application page. Errors leave loading and saving as thrown strings.
 */
#include "pages.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "cordavidlg.h"
#include "core/carbonel/date.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/addressparams.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "plugins/questionnaires/common/rowcells.h"
#include "plugins/questionnaires/common/textchecks.h"

#include "addressnames.h"
#include "personids.h"
#include "resource.h"

namespace cordavi {

using quest::FieldKind;

namespace {

const COLORREF kBlue = RGB(18, 97, 175);

std::unique_ptr<CWnd> Analytic(int type) {
    return std::make_unique<AnalyticComboBox>(type);
}
// Gives a default-built control as the base type AddField takes; the unique_ptr passes its
// ownership on, so the page keeps no pointer of its own.
template <class T> std::unique_ptr<CWnd> Make() {
    return std::make_unique<T>();
}
// The months of this year a new questionnaire's depreciation covers: those
// whose accounts are made by the day (the 21st).
int DepreciationMonths(const Date& today) {
    // On 21 March the result is 2, January and February; on 20 March it is 1, as February is not
    // yet counted. Where this year has no counted month the answer is last year's: 12 on 21
    // January and on 10 February, 11 on 10 January.
    const int month = static_cast<int>(today.GetMonth());
    if (today.GetDay() >= 21) return month == 1 ? 12 : month - 1;
    return month == 1 ? 11 : month == 2 ? 12 : month - 2;
}

// An edit fixed to the mobile kind, used for the contacts' two mobile numbers; the key persons'
// TelMob fields keep the edit's default kind.
std::unique_ptr<CWnd> Mobile() {
    auto edit = std::make_unique<TelKindEdit>();
    edit->m_nKind = PHONE_MOBILE;
    return edit;
}

} // namespace

// ---------------------------------------------------------------- tables

// ---------------------------------------------------------------- the base

CCordaviPage::CCordaviPage(UINT templateId, CCordaviDlg* dlg)
    : quest::CQuestPage(templateId, dlg), m_templateId(templateId), m_dlg(dlg) {}

CCordaviPage::~CCordaviPage() = default;

// With Ctrl held the key is not treated as a plain Enter; the high bit of GetKeyState tells that
// Ctrl is down.
bool CCordaviPage::EnterIs(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
           !(::GetKeyState(VK_CONTROL) & 0x8000);
}

// A null window matches nothing, even when a listed control is missing from the template.
bool CCordaviPage::IsOneOf(HWND w, std::initializer_list<int> ids) {
    for (int id : ids)
        if (CWnd* c = GetDlgItem(id); c && w && c->GetSafeHwnd() == w) return true;
    return false;
}

// Hands the key straight to the focused table and reports it as handled. Otherwise the dialog
// manager would take Enter for the default button. The test is on the focused window itself, so a
// cell editor inside a table is not matched here and needs a test of its parent.
bool CCordaviPage::EnterToTable(MSG* msg, std::initializer_list<int> tables) {
    HWND focus = ::GetFocus();
    if (!EnterIs(msg) || !IsOneOf(focus, tables)) return false;
    ::SendMessage(focus, WM_KEYDOWN, msg->wParam, msg->lParam);
    return true;
}

// Overwrites the registration number, one typed by hand included, whenever the UNP is neither
// empty nor 0. The one control is set directly, without showing the whole page again.
void CCordaviPage::RegNumFromUnp() {
    TakeControls();
    if (!Text("UNP").IsEmpty() && Text("UNP") != "0") {
        Text("RegNum") = Text("UNP");
        SetDlgItemText(1049, Text("RegNum"));
    }
}

// Answer 0 is the first button, the one that calls for an explanation; 1 and the unanswered -1
// both clear it. With Court at 1, CourtDet is emptied and edit 1512 locked. The controls are taken
// first, or ShowValues would put older values back over what was typed.
void CCordaviPage::ExplainedRules(std::initializer_list<Explained> answers) {
    TakeControls();
    for (const Explained& a : answers)
        if (Number(a.answer) != 0) Text(a.detail).Empty();
    ShowValues();
    for (const Explained& a : answers)
        EnableIds({a.edit}, Number(a.answer) == 0);
}

// ---------------------------------------------------------------- "Заявка"

CStatementView::CStatementView(CCordaviDlg* dlg) : CCordaviPage(IDD_STATEMENT, dlg) {
    AddField("AmountRequested", 1006, FieldKind::Money, Make<MoneyEdit>());
    AddField("CurrencyRequested", 1007, FieldKind::Code, Make<CurrComboBox>());
    // Starts at button 0, the unit LoadFromParams falls back on when the stored one is empty.
    AddField("TermFin", 1515, FieldKind::Radio, nullptr, 0);
    auto term = std::make_unique<FloatEditM>();
    term->SetFormat(2, 1);
    AddField("TermFinancing", 1008, FieldKind::Number, std::move(term));
    const struct {
        const char* param;
        int id;
    } flags[] = {{"FinancingTurnover", 1009},  {"OtherFinancing", 1010},   {"OtherFinancingStr", 1011},
                 {"BuyOutFit", 1012},          {"BuyAuto", 1013},          {"BuyRealty", 1014},
                 {"OtherFinFixed", 1015},      {"OtherFinFixedStr", 1016}, {"GarantThird", 1017},
                 {"BondGoods", 1018},          {"BondAsset", 1019},        {"BondRealty", 1020},
                 {"BondAuto", 1021},           {"GarantDeposit", 1022},    {"InsurRiskCredit", 1023},
                 {"InsurFinancingRisk", 1024}, {"BondRightsAsset", 1025},  {"OtherPropProv", 1026},
                 {"OtherPropProvStr", 1027},   {"HttpAddress", 1029}};
    for (const auto& f : flags) {
        // Four ids are free-text edits and the rest tick boxes; a new text row in the table above
        // must be named here too, or it becomes a tick box.
        const bool text = f.id == 1011 || f.id == 1016 || f.id == 1027 || f.id == 1029;
        AddField(f.param, f.id, text ? FieldKind::Text : FieldKind::Check);
    }
}

void CStatementView::DoDataExchange(CDataExchange* pDX) {
    // The title is exchanged apart from the fields because it is no parameter: UpdateTitle
    // composes it and saving does not write it.
    DDX_Text(pDX, 1005, m_title);
    CCordaviPage::DoDataExchange(pDX);
}

void CStatementView::InitPage() {
    CCordaviPage::InitPage();
    Bold({1005});
    // HttpAddress is not asked of an entrepreneur, so its edit 1029 is hidden together with
    // control 1028; the field itself stays declared.
    if (GetFormFlag() == quest::kFormEntrepreneur)
        for (int id : {1028, 1029})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
}

// The controls are taken before the title is composed, because the title is part of the exchange
// and the old text on the screen would replace the new one. An organisation with no form type yet
// (-1) gets an empty title.
void CStatementView::UpdateTitle() {
    TakeControls();
    const char* base = "АНКЕТА-ЗАЯВКА ДЛЯ ПОЛУЧЕНИЯ ФИНАНСИРОВАНИЯ В \"МАРВОБАНК\" ОАО";
    if (GetFormFlag() == quest::kFormEntrepreneur)
        m_title = CString(base) + " (для индивидуальных предпринимателей)";
    else if (GetFormType() == 0)
        m_title = base;
    else if (GetFormType() == 1)
        m_title =
            CString(base) +
            " организациями, применяющими упрощенную систему налогообложения без ведения бухгалтерского "
            "учета и отчетности в установленном порядке";
    else
        m_title.Empty();
    ShowValues();
}

void CStatementView::LoadFromParams() {
    UpdateTitle();
    if (Owner()->ReadsParams()) {
        // An empty term unit keeps years.
        CString unit, error;
        if (GetParamValue(Owner()->GetParams(), "TermFin", unit, error)) throw error;
        // Copied out because ReadFields overwrites the field; on a page just built the copy is 0.
        const int kept = Number("TermFin");
        ReadFields();
        if (unit.IsEmpty()) Number("TermFin") = kept;
    }
    ShowValues();
    // These run after the values are shown, since ApplyRule judges by the tick on the screen and
    // not by the field.
    ApplyRule(1010, 1011);
    ApplyRule(1015, 1016);
    ApplyRule(1026, 1027);
}

// Ties a free-text edit to its tick box. Unticking 1010 empties the field of edit 1011 and locks
// the edit; ticking it unlocks the edit and leaves its text. The field is found by control id, not
// by parameter name.
void CStatementView::ApplyRule(int check, int text) {
    TakeControls();
    const bool on = IsDlgButtonChecked(check) != 0;
    if (!on)
        for (Field& f : m_fields)
            if (f.id == text) f.value.text.Empty();
    EnableIds({text}, on);
    ShowValues();
}

BOOL CStatementView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == 1010) ApplyRule(1010, 1011);
        if (id == 1015) ApplyRule(1015, 1016);
        if (id == 1026) ApplyRule(1026, 1027);
    }
    return CCordaviPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- "Общие сведения"

COrganizationView::COrganizationView(CCordaviDlg* dlg)
    : CCordaviPage(IDD_ORGANIZATION, dlg), m_legal{kLegalAddress, 1550, 1551, {}}, m_factual{kFactualAddress,
                                                                                             1552,
                                                                                             1553,
                                                                                             {}} {
    AddField("ClientName", 1032, FieldKind::Text);
    // The legal form comes from this list or, with box 1575 ticked, from free text in edit 1442;
    // AfterShow shows one of the two, and ApplicantNameRule reads the same box to choose its
    // source.
    AddField("LegalClientNameAn", 1486, FieldKind::Code, Analytic(487));
    AddField("LegalClientNameOth", 1575, FieldKind::Check);
    AddField("LegalClientName", 1442, FieldKind::Text);
    AddField("UNP", 1034, FieldKind::Text);
    // The last argument is the starting answer: 0 has the first button chosen, while -1, as for
    // HasBranch, leaves the question open until it is answered.
    AddField("ResidentCode", 1272, FieldKind::Radio, nullptr, 0);
    AddField("LegalTel1", 1037, FieldKind::Tel, Make<TelEdit>());
    AddField("LegalTel2", 1038, FieldKind::Tel, Make<TelEdit>());
    AddField("LegalTel3", 1039, FieldKind::Tel, Make<TelEdit>());
    AddField("LegalFax", 1040, FieldKind::Tel, Make<TelEdit>());
    AddField("LegalEmail", 1041, FieldKind::Text);
    AddField("FactualIsLegal", 1042, FieldKind::Check);
    AddField("FactualTel1", 1044, FieldKind::Tel, Make<TelEdit>());
    AddField("FactualTel2", 1045, FieldKind::Tel, Make<TelEdit>());
    AddField("FactualTel3", 1046, FieldKind::Tel, Make<TelEdit>());
    AddField("FactualFax", 1047, FieldKind::Tel, Make<TelEdit>());
    AddField("FactualEmail", 1043, FieldKind::Text);
    AddField("RegOrgan", 1475, FieldKind::Code, Analytic(451));
    AddField("RegNum", 1049, FieldKind::Text);
    AddField("DateReg", 1050, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("DateBeginActivity", 1051, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("Fund1", 1052, FieldKind::Money, Make<MoneyEdit>());
    AddField("Fund2", 1053, FieldKind::Money, Make<MoneyEdit>());
    // A new questionnaire starts with 933, the rouble after the denomination; the list entries
    // themselves are added in InitPage.
    AddField("FundCur1", 1587, FieldKind::Code, Make<XComboBox>(), 933);
    AddField("FundCur2", 1588, FieldKind::Code, Make<XComboBox>(), 933);
    AddField("IsOtherOrganiz", 1430, FieldKind::Radio, nullptr, 0);
    AddField("HasBranch", 1064, FieldKind::Radio, nullptr, -1);
    AddField("BranchAddress", 1066, FieldKind::Text);
    AddField("InsiderCode", 1273, FieldKind::Radio, nullptr, -1);
    AddField("InsiderDesc", 1067, FieldKind::Text);
    AddField("ClMarvobank", 1068, FieldKind::Check);
    AddField("ClMarvoLeasing", 1069, FieldKind::Check);
    AddField("ClTolvenhausLeasing", 1070, FieldKind::Check);
    AddField("ClOtherTLMCheck", 1071, FieldKind::Check);
    AddField("OtherClientTLM", 1072, FieldKind::Text);
    AddField("RelatedCompany", 1073, FieldKind::Radio, nullptr, -1);
    AddField("RelatedDesc", 1075, FieldKind::Text);
}

COrganizationView::~COrganizationView() = default;

void COrganizationView::LoadFromParams() {
    CCordaviPage::LoadFromParams();
    LoadAddresses({&m_legal, &m_factual});
    if (Owner()->ReadsParams()) {
        LoadTable(*m_fund, m_fundSlot, Owner()->GetParams());
        LoadTable(*m_bankDetails, m_bankSlot, Owner()->GetParams());
        LoadTable(*m_otherOrganiz, m_otherOrganizSlot, Owner()->GetParams());
    }
    // The rules close the load because they work on loaded data: the first needs both addresses,
    // and the second may delete the rows of other organisations, which a later load would bring
    // back.
    FactualIsLegalRule(m_legal, m_factual);
    AnswerRules();
}

// Clears the descriptions whose question is not answered with Да and empties the table of other
// organisations in the same way. The table is used without a test, so InitPage must have run
// first. Locking the description edits is left to AfterShow.
void COrganizationView::AnswerRules() {
    TakeControls();
    // "Да" is the first answer of each question, the second of the shares'.
    const std::pair<const char*, const char*> told[] = {
        {"HasBranch", "BranchAddress"}, {"InsiderCode", "InsiderDesc"}, {"RelatedCompany", "RelatedDesc"}};
    for (const auto& [answer, text] : told)
        if (Number(answer) != 0) Text(text).Empty();
    if (Number("ClOtherTLMCheck") == 0) Text("OtherClientTLM").Empty();
    // Here Да is the second button, so the test is for 1. Other answers delete the table's rows at
    // once, and going back to Да does not restore them.
    const bool shares = Number("IsOtherOrganiz") == 1;
    if (!shares) m_otherOrganiz->DeleteAllRows();
    m_otherOrganiz->EnableWindow(shares);
    if (m_otherOrganiz->GetSafeHwnd()) m_otherOrganiz->Redraw();
    ShowValues();
}

void COrganizationView::OtherFormRule() {
    OtherLegalFormRule();
    ApplicantNameRule();
}

// Composes the applicant's name from the legal form and the company name and passes it to the
// application page through the dialog. The form is the typed text when box 1575 is ticked,
// otherwise the part of the chosen list entry after its dash.
void COrganizationView::ApplicantNameRule() {
    TakeControls();
    CString form = Text("LegalClientName");
    if (Number("LegalClientNameOth") == 0) {
        form.Empty();
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(1486))) {
            const int i = list->GetCurSel();
            CString entry;
            if (i >= 0) list->GetLBText(i, entry);
            // The separator is three characters long, so the form begins at dash + 3: in "AB -
            // Text" it is found at 2 and the text is taken from 5. With no entry chosen or no
            // separator the form stays empty.
            if (const int dash = entry.Find(" - "); dash >= 0) form = entry.Mid(dash + 3);
        }
    }
    const CString& name = Text("ClientName");
    // Emptiness is tested before the first character is looked at. A name that already opens with
    // a quote mark is not quoted again, and an empty one gets no empty quotes.
    const bool quoted = !name.IsEmpty() && name[0] != '\'' && name[0] != '"';
    Dialog()->SetApplicantName(form + (quoted ? " \"" + name + "\"" : " " + name));
    ShowValues();
}

void COrganizationView::SaveToParams() {
    // Controls that cannot be taken end the save by an exception; its empty string carries no
    // message, and CollectParams then returns 0.
    if (!TakeControls()) throw CString();
    // This step and the next work on the fields, so they precede the base class's save. Repeating
    // the address rule applies it to the legal address as it now stands, before SaveAddresses
    // writes both.
    TakeLegalFormName();
    if (Number("FactualIsLegal") != 0) FactualIsLegalRule(m_legal, m_factual);
    CCordaviPage::SaveToParams();
    SaveAddresses({&m_legal, &m_factual});
    SaveTable(*m_fund, m_fundSlot, Owner()->GetParams());
    SaveTable(*m_bankDetails, m_bankSlot, Owner()->GetParams());
    SaveTable(*m_otherOrganiz, m_otherOrganizSlot, Owner()->GetParams());
}

void COrganizationView::AfterShow() {
    // List 1486 and edit 1442 answer one question, so one is shown and enabled while the other is
    // hidden and locked.
    const bool other = IsDlgButtonChecked(1575) != 0;
    EnableIds({1442}, other);
    EnableIds({1486}, !other);
    for (const auto& [id, shown] : {std::pair{1442, other}, std::pair{1486, !other}})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // For these three questions 0 is Да, while for the tick box below a nonzero value means
    // ticked, hence the opposite test in the last line.
    EnableIds({1066}, Number("HasBranch") == 0);
    EnableIds({1067}, Number("InsiderCode") == 0);
    EnableIds({1075}, Number("RelatedCompany") == 0);
    EnableIds({1072}, Number("ClOtherTLMCheck") != 0);
}

void COrganizationView::InitPage() {
    m_fund = std::make_unique<quest::CFundWnd>();
    m_fund->Create(this, 1054);
    // The key persons page is asked when a founder is the head or the chief accountant.
    m_fund->MainFacesPage = [dlg = Dialog()](int typeFiz, quest::FundPerson& person) {
        // The dialog is asked for the page at the time of the call: this page is constructed
        // before the key persons page, so a pointer taken too early could be null. A false result
        // means that no person was supplied.
        return dlg->MainFaces() && dlg->MainFaces()->FounderPerson(typeFiz, person);
    };
    m_bankDetails = std::make_unique<quest::CBankDetailsWnd>(0);
    m_bankDetails->Create(this, 1060);
    m_otherOrganiz = std::make_unique<quest::COtherOrganizWnd>();
    m_otherOrganiz->Create(this, 1055);
    CCordaviPage::InitPage();
    Bold({1033});
    SetDlgItemText(1033, "Общие сведения о предприятии");
    Colour({1431, 1518}, RGB(18, 98, 175));
    for (int id : {1587, 1588}) {
        // FromHandlePermanent gives the object attached to the window and makes no temporary
        // wrapper, on which the cast to XComboBox would be invalid. A list with no attached object
        // is skipped.
        auto* list = static_cast<XComboBox*>(CWnd::FromHandlePermanent(GetDlgItem(id)->GetSafeHwnd()));
        if (!list) continue;
        list->ResetContent();
        // The item data is the currency code, the value in which the field's default of 933 is
        // also expressed.
        list->SetItemData(list->AddString("BYR (974) - до деноминации"), 974);
        list->SetItemData(list->AddString("BYN (933) - после деноминации"), 933);
        list->m_bLoaded = 1;
        // With Denomination() at 0 the lists are locked and the currencies cannot be changed by
        // hand.
        list->EnableWindow(Dialog()->Denomination() != 0);
    }
}

// Enter on a table is the table's; on an address button it presses the button.
BOOL COrganizationView::PreTranslateMessage(MSG* msg) {
    if (EnterToTable(msg, {1054, 1055, 1060})) return TRUE;
    if (HWND focus = ::GetFocus(); EnterIs(msg) && IsOneOf(focus, {1551, 1553})) {
        // Posted, not sent: the press arrives in OnCommand after this key message is finished, and
        // the address is edited from there.
        PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                    reinterpret_cast<LPARAM>(focus));
        return TRUE;
    }
    return CCordaviPage::PreTranslateMessage(msg);
}

BOOL COrganizationView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HelpButton(wParam)) return TRUE;
    // The rules below run after the base class and do not change the result: the caller gets the
    // base class's answer even when a rule has acted.
    const BOOL handled = CCordaviPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED && id == 1575) OtherFormRule();
    if (code == BN_CLICKED && (id == 1430 || id == 1114 || id == 1064 || id == 1065 || id == 1273 ||
                               id == 1162 || id == 1073 || id == 1074 || id == 1071))
        AnswerRules();
    if (code == CBN_SELCHANGE && id == 1486) ApplicantNameRule();
    // Leaving the legal e-mail repeats the rule while box 1042 is ticked, so a change in it is
    // carried through without another click on the box.
    if (code == EN_KILLFOCUS && id == 1041 && IsDlgButtonChecked(1042))
        FactualIsLegalRule(m_legal, m_factual);
    // The registration number is the UNP's, once one is typed.
    if (code == EN_KILLFOCUS && id == 1034) RegNumFromUnp();
    // The rule is repeated only when EditAddress returns true; a false result leaves the factual
    // address as it was.
    if (code == BN_CLICKED && id == 1551 && EditAddress(m_legal)) FactualIsLegalRule(m_legal, m_factual);
    if (code == BN_CLICKED && id == 1553) EditAddress(m_factual);
    if (code == BN_CLICKED && id == 1042) FactualIsLegalRule(m_legal, m_factual);
    if (code == EN_KILLFOCUS && (id == 1032 || id == 1442)) ApplicantNameRule();
    return handled;
}

// ---------------------------------------------------------------- "Ключевые лица предприятия"

CMainFacesView::CMainFacesView(CCordaviDlg* dlg)
    : CCordaviPage(IDD_MAINFACES, dlg), m_addresses{{kPersonAddresses[0], 1559, 1560, {}},
                                                    {kPersonAddresses[1], 1561, 1562, {}},
                                                    {kPersonAddresses[2], 1563, 1564, {}},
                                                    {kPersonAddresses[3], 1565, 1566, {}}} {
    const KeyPersonIds* persons[] = {&kDirector, &kAccountant};
    // The columns are read by position below, so n[0] to n[19] must keep the same meaning in both
    // rows and match the ids in KeyPersonIds. The D row is the director's, the B row the chief
    // accountant's.
    static const char* const names[2][20] = {
        {"SecondNameD",    "FirstNameD", "PatronymicD", "CountryD",     "BirthdayD",
         "PlaceBirthdayD", "PlaceD",     "TypeDocD",    "SeriesD",      "PersonalNumberD",
         "IssuedD",        "DateGiveD",  "TelHouseD",   "TelMobD",      "TelWorkD",
         "TelOtherD",      "EmailD",     "EducationD",  "YearReleaseD", "HaveOrganizD"},
        {"SecondNameB",    "FirstNameB", "PatronymicB", "CountryB",     "BirthdayB",
         "PlaceBirthdayB", "PlaceB",     "TypeDocB",    "SeriesB",      "PersonalNumberB",
         "IssuedB",        "DateGiveB",  "TelHouseB",   "TelMobB",      "TelWorkB",
         "TelOtherB",      "EmailB",     "EducationB",  "YearReleaseB", "HaveOrganizB"}};
    for (int i = 0; i < 2; ++i) {
        const KeyPersonIds& p = *persons[i];
        const char* const* n = names[i];
        // Asked of the accountant alone, whose block may be absent. The start value 1 is the
        // second button, so a new questionnaire opens with the accountant absent.
        if (i == 1) AddField("HaveB", 1505, FieldKind::YesNo, nullptr, 1);
        AddField(n[0], p.second, FieldKind::Text);
        AddField(n[1], p.first, FieldKind::Text);
        AddField(n[2], p.patronymic, FieldKind::Text);
        AddField(n[3], p.country, FieldKind::Code, Analytic(18), 112);
        AddField(n[4], p.birthday, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        AddField(n[5], p.place, FieldKind::Code, Analytic(18), -1);
        AddField(n[6], p.placeText, FieldKind::Text);
        AddField(n[7], p.docType, FieldKind::Code, Make<CTypeDocumentCombo>(), 1);
        AddField(n[8], p.series, FieldKind::Text, Make<CLatinUpperEdit>());
        AddField(n[9], p.personal, FieldKind::Text, Make<CLatinUpperEdit>());
        AddField(n[10], p.issued, FieldKind::Text);
        AddField(n[11], p.given, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        AddField(i == 0 ? "SameAddrRegD" : "SameAddrRegB", i == 0 ? 1110 : 1140, FieldKind::Check);
        AddField(n[12], p.tels[0], FieldKind::Tel, Make<TelEdit>());
        AddField(n[13], p.tels[1], FieldKind::Tel, Make<TelKindEdit>());
        AddField(n[14], p.tels[2], FieldKind::Tel, Make<TelEdit>());
        AddField(n[15], p.tels[3], FieldKind::Tel, Make<TelEdit>());
        AddField(n[16], p.email, FieldKind::Text);
        AddField(n[17], p.education[0], FieldKind::Radio, nullptr, -1);
        AddField(n[18], p.year, FieldKind::Text);
        AddField(n[19], p.organiz[0], FieldKind::YesNo, nullptr, 1);
        if (i == 0) {
            AddField("PositionD", 1089, FieldKind::Text);
            AddField("DateAppointmentD", 1120, FieldKind::Date, Make<quest::CLeaveDateEdit>());
        }
        const char* exp[2][5] = {{"TotalExpYD", "TotalExpMD", "CurrentExpYD", "CurrentExpMD", "ExpOrganizD"},
                                 {"TotalExpYB", "TotalExpMB", "CurrentExpYB", "CurrentExpMB", "ExpOrganizB"}};
        // Entries 0 and 2 are years and take digits; 1 and 3 are months, chosen from the lists
        // that InitPage fills, and so get no edit of their own.
        for (int k = 0; k < 4; ++k)
            AddField(exp[i][k], p.exp[k], FieldKind::Text, k % 2 == 0 ? Make<CDigitEdit>() : nullptr);
        AddField(exp[i][4], p.expOrg[0], FieldKind::Radio, nullptr, -1);
    }
    AddField("DesisionToForm", 1157, FieldKind::Text);
    AddField("OrderToJoinPost", 1158, FieldKind::Text);
    AddField("LaborContract", 1164, FieldKind::Text);
}

CMainFacesView::~CMainFacesView() = default;

void CMainFacesView::InitPage() {
    // Tables 0 and 1 follow the order of m_organizSlots, the director's first and the accountant's
    // second; loading and saving pair them by this index.
    m_organiz[0] = std::make_unique<quest::COrganizationWnd>(0);
    m_organiz[0]->Create(this, 1090);
    m_organiz[1] = std::make_unique<quest::COrganizationWnd>(1);
    m_organiz[1]->Create(this, 1156);
    CCordaviPage::InitPage();
    Bold({1076});
    SetDlgItemText(1076, "Ключевые лица предприятия");
    // Years of experience take two digits.
    for (int id : {1528, 1530, 1532, 1534})
        SendDlgItemMessage(id, EM_LIMITTEXT, 2, 0);
    for (int id : {1529, 1531, 1533, 1535}) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(id));
        // The empty entry lets the months be left untold, which differs from 0. The numbers end at
        // 11 because twelve months make another year.
        list->AddString("");
        for (int m = 0; m < 12; ++m) {
            CString text;
            text.Format("%d", m);
            list->AddString(text);
        }
    }
}

void CMainFacesView::LoadFromParams() {
    if (Owner()->ReadsParams()) {
        ReadFields();
        // An empty presence counts as present when a name part is there.
        CString have, error;
        // The field holds a button index, so 0 is present and 1 absent: an empty HaveB with
        // FirstNameB filled gives 0. A true result of GetParamValue is a failed read, and the
        // field then stays as ReadFields left it.
        if (!GetParamValue(Owner()->GetParams(), "HaveB", have, error) && have.IsEmpty())
            Number("HaveB") =
                Text("SecondNameB").IsEmpty() && Text("FirstNameB").IsEmpty() && Text("PatronymicB").IsEmpty()
                    ? 1
                    : 0;
    }
    ShowValues();
    // Addresses 0 and 1 are the director's pair, 2 and 3 the accountant's; the rules for boxes
    // 1110 and 1140 need both addresses of their pair loaded.
    LoadAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
    SameAddressRule(1110, m_addresses[0], m_addresses[1]);
    SameAddressRule(1140, m_addresses[2], m_addresses[3]);
    if (Owner()->ReadsParams())
        for (int i = 0; i < 2; ++i)
            LoadTable(*m_organiz[i], m_organizSlots[i], Owner()->GetParams());
    // Comes last because it empties the fields, addresses and table of an absent accountant, which
    // a later load would fill again.
    AccountantRule();
}

void CMainFacesView::SaveToParams() {
    WriteFields();
    SaveAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
    for (int i = 0; i < 2; ++i)
        SaveTable(*m_organiz[i], m_organizSlots[i], Owner()->GetParams());
    // The texts of the experience are the print values' own.
    CString error;
    // Blanked at each save, so that a text made from earlier numbers does not stay beside the new
    // ones. A name missing from the list is skipped and raises no error; a failed write ends the
    // save.
    for (const char* name : {"TotalExpD", "CurrentExpD", "TotalExpB", "CurrentExpB"})
        if (FindParamByShortName(Owner()->GetParams(), name) &&
            SetParamValue(Owner()->GetParams(), name, "", error))
            throw error;
}

// Gives the founders' table the director for 1 and the accountant for 2; another number returns
// false and leaves p untouched. The controls are taken first, so values typed but not yet saved
// are handed over too.
bool CMainFacesView::FounderPerson(int typeFiz, quest::FundPerson& p) {
    if (typeFiz != 1 && typeFiz != 2) return false;
    TakeControls();
    // The suffix completes the parameter names: SecondName becomes SecondNameD for the director
    // and SecondNameB for the accountant.
    const CString s = typeFiz == 1 ? "D" : "B";
    p.second = Text("SecondName" + s);
    p.first = Text("FirstName" + s);
    p.patronymic = Text("Patronymic" + s);
    p.country = Value("Country" + s).code;
    // The first address of the person's pair, index 0 for the director and 2 for the accountant.
    p.address = m_addresses[typeFiz == 1 ? 0 : 2].address;
    p.docType = Value("TypeDoc" + s).code;
    p.series = Text("Series" + s);
    p.issued = Text("Issued" + s);
    p.personal = Text("PersonalNumber" + s);
    p.given = Value("DateGive" + s).date;
    return true;
}

void CMainFacesView::AfterShow() {
    // Adds WS_TABSTOP and removes no style, so these controls can be reached with the Tab key.
    for (int id : {1084, 1112, 1154, 1161})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
}

// The chief accountant's block follows his presence: absent, it is emptied and locked.
void CMainFacesView::AccountantRule() {
    TakeControls();
    // Button 0 means present; 1 and the unanswered -1 both count as absent.
    const bool present = Number("HaveB") == 0;
    static const int block[] = {1128, 1129, 1130, 1131, 1085, 1115, 1275, 1466, 1091, 1117,
                                1119, 1118, 1149, 1150, 1151, 1152, 1153, 1039, 1066, 1154,
                                1155, 1504, 1074, 1532, 1533, 1534, 1535, 1161, 1162, 1163};
    for (int id : block)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(present);
    if (m_organiz[1] && m_organiz[1]->GetSafeHwnd()) m_organiz[1]->EnableWindow(present);
    if (!present) {
        // A table whose stored text could not be read is left alone, and the pointer test lets the
        // rule run even before InitPage has made the table.
        if (m_organiz[1] && !m_organizSlots[1].unreadable) {
            m_organiz[1]->DeleteAllRows();
            if (m_organiz[1]->GetSafeHwnd()) m_organiz[1]->Redraw();
        }
        // The person's data is emptied before ShowValues, so the locked controls show no remains
        // of it.
        EmptyPerson({&m_addresses[2], &m_addresses[3]}, "B", "HaveB", FieldKind::YesNo);
    }
    ShowValues();
}

BOOL CMainFacesView::PreTranslateMessage(MSG* msg) {
    return EnterToTable(msg, {1090, 1156}) || CCordaviPage::PreTranslateMessage(msg);
}

BOOL CMainFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HelpButton(wParam)) return TRUE;
    const BOOL handled = CCordaviPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == 1505 || id == 1075) AccountantRule();
        AddressPairClicked(id, 1110, m_addresses[0], m_addresses[1]);
        AddressPairClicked(id, 1140, m_addresses[2], m_addresses[3]);
    }
    return handled;
}

// ---------------------------------------------------------------- "Контактные лица"

namespace {

// A reference to an array of exactly two, so a change in the number of contacts stops the build
// instead of letting an index run past the end.
const ContactIds (&kPersons)[2] = kContacts;

// Builds the parameter name of one contact: Key("FIO%dSur", 2) gives FIO2Sur. The format must hold
// one %d and no other placeholder.
CString Key(const char* format, int n) {
    CString s;
    s.Format(format, n);
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CContactFacesView, CCordaviPage)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CContactFacesView::CContactFacesView(CCordaviDlg* dlg) : CCordaviPage(IDD_CONTACTFACES, dlg) {
    // The columns are read by position, n[0] to n[13], the last three being the questions for q =
    // 0 to 2; the closing null is not reached by the loop.
    static const char* const names[2][15] = {
        {"Type1", "FIO1Sur", "FIO1Name", "FIO1Sec", "Position1", "Tel1Face1", "Tel2Face1", "MobTel1Face1",
         "MobTel2Face1", "Fax1", "Email1", "Quest1Face1", "Quest2Face1", "Quest3Face1", nullptr},
        {"Type2", "FIO2Sur", "FIO2Name", "FIO2Sec", "Position2", "Tel1Face2", "Tel2Face2", "MobTel1Face2",
         "MobTel2Face2", "Fax2", "Email2", "Quest1Face2", "Quest2Face2", "Quest3Face2", nullptr}};
    for (int i = 0; i < 2; ++i) {
        const ContactIds& p = kPersons[i];
        const char* const* n = names[i];
        AddField(n[0], p.kinds[0], FieldKind::Radio, nullptr, -1);
        AddField(n[1], p.sur, FieldKind::Text);
        AddField(n[2], p.name, FieldKind::Text);
        AddField(n[3], p.sec, FieldKind::Text);
        AddField(n[4], p.position, FieldKind::Text);
        AddField(n[5], p.tel1, FieldKind::Tel, Make<TelEdit>());
        AddField(n[6], p.tel2, FieldKind::Tel, Make<TelEdit>());
        AddField(n[7], p.mob1, FieldKind::Tel, Mobile());
        AddField(n[8], p.mob2, FieldKind::Tel, Mobile());
        AddField(n[9], p.fax, FieldKind::Tel, Make<TelEdit>());
        AddField(n[10], p.email, FieldKind::Text);
        for (int q = 0; q < 3; ++q)
            AddField(n[11 + q], p.quests[q], FieldKind::Check);
    }
}

void CContactFacesView::InitPage() {
    CCordaviPage::InitPage();
    Bold({1116});
    SetDlgItemText(1116, "Контактные лица");
}

void CContactFacesView::LoadFromParams() {
    if (Owner()->ReadsParams()) ReadFields();
    // One kind is one person's: a second director or chief accountant goes.
    const int k1 = Number("Type1"), k2 = Number("Type2");
    // Kinds 0, the director, and 1, the chief accountant, may belong to one contact at a time;
    // kind 2, another person, may be chosen for both and is not compared.
    if ((k1 == 0 || k1 == 1) && k2 == k1) {
        Number("Type2") = -1;
        for (Field& f : m_fields)
            if (CString(f.param).Right(1) == "2" && f.kind != FieldKind::Radio) f.value = quest::FieldValue();
    }
    ShowValues();
    // The locks are set directly and not through KindChosen, which would replace the stored
    // details of a director or accountant with those of the key persons page.
    EnablePerson(1);
    EnablePerson(2);
}

// Applies the kind chosen for contact n, which is 1 or 2. Kinds 0 and 1 copy the person from the
// key persons page on each call, kind 2 gives an empty form to type in, and no kind empties the
// contact. oldKind tells a change from a repeat: when it equals the new kind, a typed contact of
// kind 2 is kept, and so are the fax and questions of kinds 0 and 1.
void CContactFacesView::KindChosen(int n, int oldKind) {
    TakeControls();
    // A reference to the field itself, read after TakeControls, so it holds the choice now on the
    // screen.
    int& kind = Number(Key("Type%d", n));
    auto set = [&](const char* format, const CString& value) { Text(Key(format, n)) = value; };
    auto clear = [&](std::initializer_list<const char*> formats) {
        for (const char* f : formats)
            Text(Key(f, n)).Empty();
    };
    auto clearQuests = [&] {
        for (const char* f : {"Quest1Face%d", "Quest2Face%d", "Quest3Face%d"})
            Number(Key(f, n)) = 0;
    };
    // Without the key persons page there is nothing to copy from, and the contact's texts stay as
    // they are. TakeForContacts goes before the copying, which reads that page's fields.
    if ((kind == 0 || kind == 1) && Dialog()->MainFaces()) {
        CMainFacesView* faces = Dialog()->MainFaces();
        faces->TakeForContacts();
        const char* s = kind == 0 ? "D" : "B";
        auto from = [&](const char* name) { return faces->Text(CString(name) + s); };
        // A number that GetPhoneKind does not rate as 1 is replaced by an empty one, so it does
        // not land in the contact's mobile fields.
        auto mobileOnly = [](const CString& number) {
            return TelKindEdit::GetPhoneKind(number) == 1 ? number : CString();
        };
        set("FIO%dSur", from("SecondName"));
        set("FIO%dName", from("FirstName"));
        set("FIO%dSec", from("Patronymic"));
        set("Position%d", kind == 0 ? faces->Text("PositionD") : CString("Главный бухгалтер"));
        set("Tel1Face%d", from("TelHouse"));
        set("Tel2Face%d", from("TelWork"));
        set("MobTel1Face%d", mobileOnly(from("TelMob")));
        set("MobTel2Face%d", mobileOnly(from("TelOther")));
        set("Email%d", from("Email"));
    }
    // The fax and the questions are asked on this page and not copied, so for kinds 0 and 1 they
    // alone are cleared on a change. The test for a negative kind empties a contact without a kind
    // even when nothing changed.
    if (kind != oldKind || kind < 0) {
        if (kind == 2) {
            clear({"FIO%dSur", "FIO%dName", "FIO%dSec", "Position%d", "Tel1Face%d", "Tel2Face%d",
                   "MobTel1Face%d", "MobTel2Face%d", "Fax%d", "Email%d"});
            clearQuests();
        } else if (kind == 0 || kind == 1) {
            clear({"Fax%d"});
            clearQuests();
        } else {
            clear({"FIO%dSur", "FIO%dName", "FIO%dSec", "Position%d", "Tel1Face%d", "Tel2Face%d",
                   "MobTel1Face%d", "MobTel2Face%d", "Fax%d", "Email%d"});
            clearQuests();
            // 2 - n is the index of the other contact: 1 for contact 1, 0 for contact 2. Giving up
            // a kind must unlock its button there, because EnablePerson leaves those buttons alone
            // when no kind is chosen.
            if (oldKind >= 0 && oldKind <= 2)
                if (CWnd* w = GetDlgItem(kPersons[2 - n].kinds[oldKind])) w->EnableWindow(TRUE);
        }
    }
    // The other person cannot keep the kind taken here.
    const int other = 3 - n;
    int& otherKind = Number(Key("Type%d", other));
    // The clash is settled in favour of the latest choice: if contact 2 takes kind 0 while contact
    // 1 has it, contact 1 is emptied. The -1 is shown before the nested call, whose TakeControls
    // would otherwise read the old choice back. With kind -1 the nested call cannot clash again,
    // so it goes no deeper.
    if ((kind == 0 || kind == 1) && otherKind == kind) {
        const int was = otherKind;
        otherKind = -1;
        ShowValues();
        KindChosen(other, was);
        TakeControls();
    }
    ShowValues();
    EnablePerson(n);
}

// A director or accountant is edited on the key persons page, so here only the fax and the
// questions are open for them; kind 2 opens the rest as well. Without a kind these controls are
// all locked.
void CContactFacesView::EnablePerson(int n) {
    const ContactIds& p = kPersons[n - 1];
    const ContactIds& o = kPersons[2 - n];
    const int kind = Number(Key("Type%d", n));
    const bool other = kind == 2, chosen = kind >= 0 && kind <= 2;
    EnableIds({p.sur, p.name, p.sec, p.position, p.tel1, p.tel2, p.mob1}, other);
    // The second mobile waits until the first one is filled in.
    EnableIds({p.mob2}, other && !Text(Key("MobTel1Face%d", n)).IsEmpty());
    EnableIds({p.email}, other);
    EnableIds({p.fax, p.quests[0], p.quests[1], p.quests[2]}, chosen);
    // Locks in the other contact the kind taken here: kind 0 locks button 0 there and leaves 1 and
    // 2 open. Kind 2 locks none.
    if (chosen)
        for (int k = 0; k < 3; ++k)
            EnableIds({o.kinds[k]}, k == 2 || k != kind);
}

BOOL CContactFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CCordaviPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    for (int n = 1; n <= 2; ++n) {
        const ContactIds& p = kPersons[n - 1];
        if (code == BN_CLICKED && (id == p.kinds[0] || id == p.kinds[1] || id == p.kinds[2])) {
            // Read before KindChosen takes the controls, so that the field's earlier choice can be
            // compared with the new one.
            const int old = Number(Key("Type%d", n));
            KindChosen(n, old);
        }
        if (code == EN_KILLFOCUS && id == p.mob1) {
            TakeControls();
            const CString m = Text(Key("MobTel1Face%d", n));
            // An underscore in the text is a place not yet filled, so an incomplete first mobile
            // keeps the second one locked. The controls were taken just above, so the test sees
            // the number as typed.
            EnableIds({p.mob2}, Number(Key("Type%d", n)) == 2 && !m.IsEmpty() && m.Find('_') < 0);
        }
    }
    return handled;
}

void CContactFacesView::OnShowWindow(BOOL show, UINT status) {
    CCordaviPage::OnShowWindow(show, status);
    // The first message is passed over, so that loaded contacts stand as stored. On later returns
    // to the tab the kinds are applied again, which brings in changes made on the key persons
    // page; as old and new kind are equal, a typed contact of kind 2 is kept.
    if (show && m_shownBefore) {
        KindChosen(1, Number("Type1"));
        KindChosen(2, Number("Type2"));
    }
    m_shownBefore = true;
}

// ---------------------------------------------------------------- "Информация о деятельности предприятия"

COrganizationActivityView::COrganizationActivityView(CCordaviDlg* dlg) : CCordaviPage(IDD_ORGACTIVITY, dlg) {
    AddField("EmpQuantityLastYear", 1135, FieldKind::Text, Make<CDigitEdit>());
    AddField("EmpQuantityCurYear", 1136, FieldKind::Text, Make<CDigitEdit>());
    AddField("DevProspect", 1190, FieldKind::Text);
    auto share = std::make_unique<FloatEditM>();
    share->SetFormat(3, 1);
    AddField("CurEarnings", 1153, FieldKind::Number, std::move(share));
    // The previous control was moved into its field, so the emptied pointer is given a new one
    // before it is used again.
    share = std::make_unique<FloatEditM>();
    share->SetFormat(3, 1);
    AddField("WeightGoods", 1186, FieldKind::Number, std::move(share));
    AddField("Difficulty", 1187, FieldKind::Radio, nullptr, -1);
    AddField("DifficultyDesc", 1188, FieldKind::Text);
    // The depreciation, in thousands of roubles, and the months of this year it covers.
    for (const auto& [name, id] : {std::pair{"Absorption1", 1199}, std::pair{"Absorption2", 1201}}) {
        auto amount = std::make_unique<FloatEditM>();
        amount->SetFormat(9, 2);
        AddField(name, id, FieldKind::Number, std::move(amount));
        // Added between the two amounts, which keeps the fields in the order of their controls:
        // 1199, 1200, 1201.
        if (id == 1199) AddField("AbsorptionMonth", 1200, FieldKind::Text, std::make_unique<CDigitEdit>());
    }
    // A starting count for a new questionnaire, for example 1 on 5 March; SetMonthCount replaces
    // it when the page's month count changes.
    Text("AbsorptionMonth").Format("%d", DepreciationMonths(Date()));
    AddField("Court", 1249, FieldKind::Radio, nullptr, -1);
    AddField("CourtDet", 1512, FieldKind::Text);
    AddField("Lawsuit", 1250, FieldKind::Radio, nullptr, -1);
    AddField("LawsuitDet", 1513, FieldKind::Text);
    AddField("Loans", 1251, FieldKind::Radio, nullptr, -1);
    AddField("LoansDet", 1514, FieldKind::Text);
    AddField("Comments", 1253, FieldKind::Text);
    // Registers the table with its parameter, its question and the two answer buttons; the windows
    // are made later by CreateHosted in InitPage. Tables given without a question, such as the
    // suppliers, have no answer parameter.
    Host(m_realty, std::make_unique<quest::CRealtyWnd>(1), 1365, "_TableRealtyJuridic", "HaveRealtyJuridic",
         1363, 1364);
    Host(m_suppliers, std::make_unique<quest::CSupplierCustomerWnd>(1), 1182, "_TableSupplier");
    Host(m_customers, std::make_unique<quest::CSupplierCustomerWnd>(2), 1189, "_TableCustomer");
    HostTaking(m_taking, 1075);
    Host(m_sponsorship, std::make_unique<quest::CSponsorShipWnd>(), 1203, "_TableSponsorship",
         "HaveSponsorship", 1179, 1076);
    Host(m_bond, std::make_unique<quest::CBondWnd>(), 1209, "_TableBond", "HaveBond", 1180, 1077);
    HostBorrowed(m_borrowed, 0, 1216, "HaveBorrowedFunds", 1181, 1078);
    Host(m_debt, std::make_unique<quest::CDebtWnd>(), 1248, "_TableDebt", "HaveDebt", 1183, 1079);
    // A new questionnaire answers Нет about the property.
    Host(m_assets, std::make_unique<quest::CAssetsCompanyWnd>(), 1177, "_TableAssets", "HaveAssets", 1176,
         1074, FieldKind::YesNo, 1);
}

COrganizationActivityView::~COrganizationActivityView() = default;

void COrganizationActivityView::LoadFromParams() {
    CCordaviPage::LoadFromParams();
    if (Owner()->ReadsParams()) LoadTable(*m_activities, m_activitiesSlot, Owner()->GetParams());
    // Fills m_months, which SetMonthCount needs below, just as m_lines.Load settles the flag for
    // SetMode; both loads therefore precede those two calls.
    LoadTrade();
    LoadSales();
    m_lines.Load(*Owner());
    ShowValues();
    // The trade table follows the page's month count and flag.
    m_trade->SetMonthCount(m_months);
    m_trade->SetMode(m_lines.noData);
    LoadHosted();
    // The rules follow the loads, since they empty explanations whose answer does not call for
    // them.
    DifficultyRule();
    OtherInformationRules();
}

void COrganizationActivityView::OtherInformationRules() {
    ExplainedRules(
        {{"Court", "CourtDet", 1512}, {"Lawsuit", "LawsuitDet", 1513}, {"Loans", "LoansDet", 1514}});
}

// Enter in a table is the table's; in the prospects it starts a new line; in
// a cell being edited it ends the editing.
BOOL COrganizationActivityView::PreTranslateMessage(MSG* msg) {
    if (EnterIs(msg)) {
        HWND focus = ::GetFocus();
        if (EnterToTable(
                msg, {1137, 1143, 1152, 1365, 1177, 1182, 1189, 1191, 1198, 1051, 1203, 1209, 1216, 1248}))
            return TRUE;
        // Enter would otherwise go to the dialog, so the line break is put in by hand. With the
        // caret at 2 in "abcd" the text becomes "ab", a break and "cd", and the caret moves to 4,
        // past the two characters of the break.
        if (CWnd* prospects = GetDlgItem(1190); prospects && focus == prospects->GetSafeHwnd()) {
            DWORD start = 0, end = 0;
            ::SendMessage(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            CString text;
            prospects->GetWindowText(text);
            // The start of the selection is the place of the break; selected text is not replaced
            // but stays behind it. The minimum keeps the position inside the text.
            const int at = std::min(static_cast<int>(start), text.GetLength());
            prospects->SetWindowText(text.Left(at) + "\r\n" + text.Mid(at));
            ::SendMessage(focus, EM_SETSEL, static_cast<WPARAM>(at + 2), static_cast<LPARAM>(at + 2));
            ::SendMessage(focus, EM_SCROLLCARET, 0, 0);
            return TRUE;
        }
        // While a cell is being edited the focus lies in its editor, so the table is recognised as
        // the editor's parent.
        if (HWND parent = focus ? ::GetParent(focus) : nullptr;
            parent && IsOneOf(parent, {1152, 1143, 1191, 1198, 1051, 1216})) {
            ::SendMessage(parent, WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
            return TRUE;
        }
    }
    return CCordaviPage::PreTranslateMessage(msg);
}

void COrganizationActivityView::DoDataExchange(CDataExchange* pDX) {
    CCordaviPage::DoDataExchange(pDX);
    // The lines' controls are not among the page's fields and need this exchange of their own, or
    // UpdateData would pass them by.
    m_lines.Exchange(pDX);
}

// This year's month count: the months passed on a new or copied
// questionnaire, as stored on an edited one; the trade rows with it.
void COrganizationActivityView::LoadTrade() {
    std::vector<CParam>& params = Owner()->GetParams();
    // Runs in new questionnaires too, which need a month count as well; the rows are read only
    // when the parameters are to be read.
    quest::ReadTradeMonths(params, Owner()->GetMode(), m_months);
    if (Owner()->ReadsParams()) LoadTable(*m_trade, m_tradeSlot, params);
}

void COrganizationActivityView::SetSalesMonthCount(const CString& months) {
    // Does nothing before InitPage has made the sales table, and the count passed then is not kept
    // for later.
    if (!m_sales) return;
    m_sales->SetMonthCount(months);
    if (m_sales->GetSafeHwnd()) m_sales->Redraw();
}

// The sales structure's month count and its total and market rows, each
// from its six parameters.
void COrganizationActivityView::LoadSales() {
    if (Owner()->ReadsParams()) quest::LoadSaleParams(*m_sales, Owner()->GetParams());
}

// Each stored row is written under its own name: the total and the three
// markets, the caption row between them has no parameters.
void COrganizationActivityView::SaveSales() {
    quest::SaveSaleParams(*m_sales, Owner()->GetParams());
}

void COrganizationActivityView::SaveTrade() {
    // The unreadable mark goes along with the table, so the saving side can tell that the rows are
    // not what was stored.
    quest::SaveTrade(*m_trade, m_tradeSlot.unreadable, Owner()->GetParams(), m_months);
}

void COrganizationActivityView::SetFormType(int formType) {
    // Form types other than 1, the unset -1 included, lock the unit buttons and the lines.
    const bool simplified = formType == 1;
    EnableIds({1493, 1495}, simplified);
    m_lines.Enable(simplified);
}

BOOL COrganizationActivityView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    const BOOL handled = CCordaviPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) HostedClicked(id);
    if (HIWORD(wParam) == BN_CLICKED && (id == 1187 || id == 1038)) DifficultyRule();
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == 1249 || id == 1113 || id == 1250 || id == 1039 || id == 1251 || id == 1252))
        OtherInformationRules();
    // The choice is taken before UnitsChosen acts on it, and the fields are shown again
    // afterwards.
    if (HIWORD(wParam) == BN_CLICKED && (id == 1493 || id == 1495)) {
        // The income's units are the balance's.
        TakeControls();
        m_lines.UnitsChosen();
        ShowValues();
    }
    return handled;
}

// The difficulty is told only when there is one.
void COrganizationActivityView::DifficultyRule() {
    TakeControls();
    // Button 0 calls for the description; button 1 and no answer both empty and lock it.
    const bool told = Number("Difficulty") == 0;
    if (!told) Text("DifficultyDesc").Empty();
    ShowValues();
    EnableIds({1188}, told);
}

// Keeps the count in two places, m_months, which is saved with the trade table, and the
// depreciation's field. The control is set directly, so other values being typed on the page are
// not disturbed.
void COrganizationActivityView::SetMonthCount(const CString& months) {
    m_months = months;
    Text("AbsorptionMonth") = months;
    SetDlgItemText(1200, Text("AbsorptionMonth"));
}

void COrganizationActivityView::SaveToParams() {
    // The base class writes the fields first, and the code below then overwrites some of them in a
    // fixed form, so this order must stay.
    CCordaviPage::SaveToParams();
    // Shares with one decimal, amounts with two.
    for (const auto& [name, format] :
         {std::pair{"CurEarnings", "%0.1f"}, std::pair{"WeightGoods", "%0.1f"},
          std::pair{"Absorption1", "%0.2f"}, std::pair{"Absorption2", "%0.2f"}}) {
        CString text, error;
        // The stored text is rounded to the format: a share of 12.34 is written as 12.3, an amount
        // of 5 as 5.00.
        text.Format(format, Value(name).real);
        if (SetParamValue(Owner()->GetParams(), name, text, error)) throw error;
    }
    // No answer is a Нет.
    CString error;
    // The stored 0 is Нет, unlike the button index in memory, where Нет is 1; the negative index
    // tested here is a question with no button chosen.
    if (Number("HaveAssets") < 0 && SetParamValue(Owner()->GetParams(), "HaveAssets", "0", error))
        throw error;
    SaveTable(*m_activities, m_activitiesSlot, Owner()->GetParams());
    SaveTrade();
    SaveSales();
    m_lines.Save(*Owner());
    SaveHosted();
}

void COrganizationActivityView::InitPage() {
    // The three tables are made here, ahead of LoadFromParams and SaveToParams, which use them
    // without a test.
    m_activities = std::make_unique<quest::CMainKindActivitiesWnd>();
    m_activities->Create(this, 1137);
    m_trade = std::make_unique<quest::CTradeWnd>(this);
    m_trade->CreateWithTitle(this, 1143, Dialog()->Denomination());
    m_sales = std::make_unique<quest::CStructureSaleWnd>();
    m_sales->CreateWithTitle(this, 1152, Dialog()->Denomination());
    m_lines.Create(this, 0, this);
    CreateHosted();
    CCordaviPage::InitPage();
    Bold({1134});
    SetDlgItemText(1134, "Информация о деятельности предприятия");
    Colour({1561, 1562}, RGB(18, 97, 175));
    // The depreciation's months come from the trade table or the stored questionnaire.
    EnableIds({1200}, false);
}

// ---------------------------------------------------------------- "К заявке прилагается"

namespace {

// The texts of the organisation's attachments by form type: simplified taxation (1), general (0).
struct PeriodText {
    int id;
    const char* simplified;
    const char* general;
};
// An empty text belongs to a control the form type has no use for, and SetFormTypeTexts hides that
// control as well. A new row with one empty side needs its id in the show and hide lines there.
const PeriodText kPeriodTexts[] = {
    {1257, "- При обращении с 1 января по 31 января:", "- При обращении с 1 января по 31 марта:"},
    {1258, "- При обращении с 1 февраля по 30 июня:", "- При обращении с 1 апреля по 31 июля:"},
    {1259, "- При обращении с 1 июля по 31 июля:", "- При обращении с 1 августа по 31 октября:"},
    {1263, "- При обращении с 1 августа  по 31 октября:", "- При обращении с 1 ноября по 31 декабря:"},
    {1579, "- При обращении с 1 ноября по 31 декабря:", ""},
    {1432, "1. Финансовые документы:", "1. Бухгалтерская отчётность:"},
    {1433,
     "Копия налоговой декларации (расчета) по налогу при упрощенной системе налогообложения (с отметкой "
     "ИМНС) за "
     "3 квартала предыдущего года и/или копия налоговой декларации (расчета) по налогу при упрощенной "
     "системе "
     "налогообложения (с отметкой",
     "Бухгалтерская отчетность (приложение №1,2) за 3-й квартал предыдущего года и/или годовая бухгалтерская "
     "отчетность за предыдущий год, включая примечания к бухгалтерской отчетности (окончательная*)."},
    {1434, "ИМНС) за предыдущий год.",
     "В случае, если предоставляется баланс за 3-й квартал предыдущего года с приложением отчета о прибылях "
     "и "
     "убытках, банком дополнительно может быть затребован последний годовой бухгалтерский баланс (приложение "
     "1,2)."},
    {1435,
     "Копия налоговой декларации (расчета) по налогу при упрощенной системе налогообложения (с отметкой "
     "ИМНС) "
     "за\r\nпредыдущий год.",
     "Годовая бухгалтерская отчетность (окончательная*) за предыдущий год, включая примечания к "
     "бухгалтерской "
     "отчетности.\r\nВ период с 1 июля по 31 июля может быть предоставлена бухгалтерская отчетность за 1-е "
     "полугодие текущего года (в случае ее наличия)."},
    {1436,
     "Копия налоговой декларации (расчета) по налогу при упрощенной системе налогообложения (с отметкой "
     "ИМНС) за "
     "предыдущий год и/или копия налоговой декларации (расчета) по налогу при упрощенной системе "
     "налогообложения "
     "(с отметкой ИМНС) за 1 полугодие текущего года.",
     "Бухгалтерская отчетность за 1-е полугодие текущего года (Приложение №1,2).\r\nДополнительно банком "
     "может "
     "быть затребован последний годовой бухгалтерский баланс (приложение 1,2)."},
    {1438,
     "Копия налоговой декларации (расчета) по налогу при упрощенной системе налогообложения (с отметкой "
     "ИМНС) за "
     "1 полугодие текущего года.",
     "Бухгалтерская отчетность за 3-й квартал текущего года (Приложение №1,2).\r\nДополнительно банком может "
     "быть "
     "затребован последний годовой бухгалтерский баланс (приложение 1,2)."},
    {1439,
     "Копия налоговой декларации (расчета) по налогу при упрощенной системе налогообложения (с отметкой "
     "ИМНС) за "
     "3 квартала текущего года.",
     ""},
    {1440, "",
     "*на годовой бухгалтерской отчетности проставляется отметка, что данная отчетность является "
     "окончательной, "
     "заверяется оттиском печати предприятия и подписью руководителя и (или) иных лиц (органов), "
     "уполномоченных "
     "на то законодательством РБ или учредительными документами предприятия"},
};

void TodayInto(quest::FieldValue& v) {
    v.date = Date(Date().ToLong());
}

} // namespace

CAttachedToStatementView::CAttachedToStatementView(CCordaviDlg* dlg) : CCordaviPage(IDD_ATTACHED, dlg) {
    AddField("003", 1115, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("NoTell", 1254, FieldKind::Text);
}

void CAttachedToStatementView::InitPage() {
    CCordaviPage::InitPage();
    Bold({1256, 1257, 1258, 1259, 1263, 1579, 1260, 1261, 1262});
    SetDlgItemText(1256, "К заявке прилагается:");
    SetDlgItemText(1260, "Клиенты, не имеющие счетов в \"Марвобанк\" ОАО, дополнительно предоставляют:");
    SetDlgItemText(1261, "К СВЕДЕНИЮ ЗАЯВИТЕЛЯ");
    SetDlgItemText(1262, "Подтверждаем, что знаем предусмотренную законодательством Республики Беларусь "
                         "ответственность за предоставление заведомо ложных документов и сведений об "
                         "обстоятельствах, имеющих существенное значение при получении кредита. ");
    // The font is made once and kept in the page, because a control merely borrows the font given
    // by SetFont and would lose it with a local object. A repeated InitPage finds the handle and
    // makes no second font.
    if (!m_italic.GetSafeHandle()) {
        LOGFONT lf{};
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfItalic = TRUE;
        lf.lfCharSet = 204;
        // The name goes into a fixed array; snprintf cuts it to that size and ends it with a zero.
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Times New Roman");
        m_italic.CreateFontIndirect(&lf);
    }
    if (CWnd* w = GetDlgItem(1440)) w->SetFont(&m_italic);
}

// Form type 1 takes the simplified texts, and other values, -1 included, take the general ones.
// Controls 1579 and 1439 are visible for type 1 alone, 1440 for the rest.
void CAttachedToStatementView::SetFormTypeTexts(int formType) {
    for (const PeriodText& t : kPeriodTexts)
        SetDlgItemText(t.id, formType == 1 ? t.simplified : t.general);
    for (int id : {1579, 1439})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(formType == 1 ? SW_SHOW : SW_HIDE);
    if (CWnd* w = GetDlgItem(1440)) w->ShowWindow(formType == 1 ? SW_HIDE : SW_SHOW);
}

void CAttachedToStatementView::LoadFromParams() {
    // The stored filling date is not read back: an opened questionnaire shows today. NoTell is
    // therefore read by itself and not through ReadFields, which would also read the date's
    // parameter.
    TodayInto(Value("003"));
    if (Owner()->ReadsParams()) {
        CString error;
        if (GetParamValue(Owner()->GetParams(), "NoTell", Text("NoTell"), error)) throw error;
    }
    ShowValues();
}

// The filling date is the day of the save, whatever was typed.
void CAttachedToStatementView::SaveToParams() {
    if (!TakeControls()) throw CString();
    // Placed after TakeControls, which would overwrite it with the date on the screen, and before
    // WriteFields, which stores it.
    TodayInto(Value("003"));
    WriteFields();
}

CAttachedToStatementIPView::CAttachedToStatementIPView(CCordaviDlg* dlg)
    : CCordaviPage(IDD_ATTACHED_IP, dlg) {
    AddField("003", 1115, FieldKind::Date, Make<quest::CLeaveDateEdit>());
}

void CAttachedToStatementIPView::InitPage() {
    CCordaviPage::InitPage();
    Bold({1257, 1258});
    Colour({1259, 1580}, RGB(20, 20, 180));
    Colour({1584, 1583, 1582, 1581, 1579, 1263, 1262, 1261, 1260}, RGB(18, 97, 175));
}

void CAttachedToStatementIPView::LoadFromParams() {
    // The date is the page's one field and is renewed at each opening, so nothing is read from the
    // parameters here.
    TodayInto(Value("003"));
    ShowValues();
}

void CAttachedToStatementIPView::SaveToParams() {
    if (!TakeControls()) throw CString();
    // Between taking and writing, as on the organisation's page, so that the date typed in the
    // control is not the one stored.
    TodayInto(Value("003"));
    WriteFields();
}

// ---------------------------------------------------------------- "Приложение"

CApplicationView::CApplicationView(CCordaviDlg* dlg) : CCordaviPage(IDD_APPLICATION, dlg) {}

CApplicationView::~CApplicationView() = default;

void CApplicationView::DoDataExchange(CDataExchange* pDX) {
    CCordaviPage::DoDataExchange(pDX);
    // These three are not among the page's fields and are exchanged by hand. m_units is the index
    // within the buttons that start at 1502, or -1 when none is chosen.
    DDX_Text(pDX, 1263, m_name);
    DDX_Text(pDX, 1257, m_title);
    DDX_Radio(pDX, 1502, m_units);
}

void CApplicationView::InitPage() {
    // The organisation's indicators, or the entrepreneur's.
    m_forecast =
        std::make_unique<quest::CFinActivitiesWnd>(GetFormFlag() == quest::kFormOrganisation ? 0 : 1);
    // Made before the load, which puts the stored rows straight into this table.
    m_forecast->Create(this, 1264);
    CCordaviPage::InitPage();
    // The title in black, the two notes in blue, all three in one larger bold font.
    if (!m_titleFont.GetSafeHandle()) {
        LOGFONT lf{};
        // The title's own font is the pattern, with height and weight replaced below; if it has
        // none, the zeroed structure leaves the remaining properties to the system's defaults.
        if (CWnd* title = GetDlgItem(1257); title && title->GetFont()) title->GetFont()->GetLogFont(&lf);
        lf.lfHeight = 18;
        lf.lfWeight = FW_BOLD;
        m_titleFont.CreateFontIndirect(&lf);
    }
    Colour({1257}, RGB(0, 0, 0), &m_titleFont);
    Colour({1517, 1558}, RGB(18, 97, 175), &m_titleFont);
    m_title =
        GetFormFlag() == quest::kFormOrganisation
            ? "Прогнозные значения показателей финансовой деятельности предприятия на срок запрашиваемого "
              "финансирования"
            : "Прогнозные значения показателей финансовой деятельности индивидуального предпринимателя на "
              "срок запрашиваемого финансирования";
    ShowValues();
}

// Reads one parameter into rows. When its text cannot be read, the slot is marked before the
// exception is thrown, and WriteForecast then skips that parameter, so a later save does not
// replace the stored text with a partly read table.
void CApplicationView::ReadForecast(TableSlot& slot, quest::Rows<quest::sFinActivitiesRow>& rows, int mode) {
    std::vector<CParam>& params = Owner()->GetParams();
    CString text, error;
    if (GetParamValue(params, slot.param, text, error)) throw error;
    // The caption goes with the parameter's name into the reader; it is empty when the list has no
    // such parameter.
    const CParam* p = FindParamByShortName(params, slot.param);
    slot.unreadable =
        !quest::ReadFinActivities(rows, text, {slot.param, p ? p->Caption : CString()}, error, mode);
    if (slot.unreadable) {
        if (m_forecast->GetSafeHwnd()) m_forecast->Redraw();
        throw error;
    }
}

void CApplicationView::WriteForecast(const TableSlot& slot, int mode) {
    if (slot.unreadable) return;
    CString error;
    if (SetParamValue(Owner()->GetParams(), slot.param, m_forecast->Text(mode), error)) throw error;
}

void CApplicationView::LoadFromParams() {
    std::vector<CParam>& params = Owner()->GetParams();
    if (Owner()->ReadsParams()) {
        CString error, a, b, c;
        if (GetFormFlag() == quest::kFormOrganisation) {
            if (GetParamValue(params, "ClientName", a, error) ||
                GetParamValue(params, "LegalClientName", b, error))
                throw error;
            // The quoting rule is that of ApplicantNameRule and has to be kept in step with it, or
            // the name shown after loading would differ from the one shown after typing.
            m_name = b + (!a.IsEmpty() && a[0] != '\'' && a[0] != '"' ? " \"" + a + "\"" : " " + a);
            ReadForecast(m_forecastSlot, m_forecast->GetRows(), 0);
            // The added detail lines stand below "2.4.1.", the add row below them.
            quest::Rows<quest::sFinActivitiesRow> added;
            ReadForecast(m_addedSlot, added, 2);
            auto& rows = m_forecast->GetRows();
            // The added rows go in at position 7; a shorter table gets them at its end, so with 5
            // rows the position is 5.
            const auto at = rows.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(7, rows.size()));
            rows.insert(at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
            // Follows the insertion, because the place of the add row depends on the detail lines
            // above it.
            m_forecast->PlaceAddRow();
        } else {
            if (GetParamValue(params, "FIOMarker", a, error) ||
                GetParamValue(params, "SecondNameIP", b, error) ||
                GetParamValue(params, "PatronymicIP", c, error))
                throw error;
            m_name = "Индивидуальный предприниматель " + a + " " + b + " " + c;
            ReadForecast(m_forecastSlot, m_forecast->GetRows(), 1);
        }
        int units = 0;
        if (GetParamInt(params, "FinActMonType", units, error)) throw error;
        // The parameter counts from 1 and the buttons from 0: a stored 1 gives 0 and a stored 2
        // gives 1. A stored 0 selects button 1 as the default. SaveToParams adds the one back.
        m_units = units != 0 ? units - 1 : 1;
        if (!m_forecast->LoadYearParams(params, error)) throw error;
        m_forecast->SetUnits(m_units);
        // The table may already be on the screen, and its rows and units were changed behind it,
        // so it is drawn again.
        if (m_forecast->GetSafeHwnd()) m_forecast->Redraw();
    }
    ShowValues();
}

void CApplicationView::SaveToParams() {
    if (!TakeControls()) throw CString();
    CString error;
    if (!m_forecast->SaveYearParams(Owner()->GetParams(), error)) throw error;
    if (GetFormFlag() == quest::kFormOrganisation) {
        WriteForecast(m_forecastSlot, 0);
        WriteForecast(m_addedSlot, 1);
    } else if (GetFormFlag() == quest::kFormEntrepreneur) {
        WriteForecast(m_forecastSlot, 0);
    }
    if (SetParamInt(Owner()->GetParams(), "FinActMonType", m_units + 1, error)) throw error;
}

void CApplicationView::SetApplicantName(const CString& name) {
    // The controls are taken before the name is replaced: taken afterwards they would bring the
    // old name back, and not taken at all they would lose a unit just chosen when the page is
    // shown again.
    TakeControls();
    m_name = name;
    ShowValues();
}

BOOL CApplicationView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == 1502 || id == 1503)) {
        // The unit is recorded for the print; the amounts stay as typed.
        TakeControls();
        // Uses the index that TakeControls has just read; without that step the table would get
        // the unit chosen before the click.
        m_forecast->SetUnits(m_units);
        ShowValues();
    }
    if (HIWORD(wParam) == BN_CLICKED && id == 1513) {
        // The entrepreneur's form has a topic of its own for the same button.
        CWnd* button = GetDlgItem(1513);
        HELPINFO info;
        info.cbSize = 28;
        info.iContextType = HELPINFO_WINDOW;
        const int topicOf = GetFormFlag() == quest::kFormEntrepreneur ? 1514 : 1513;
        // The template's id goes into the high 16 bits and the topic into the low 16; the shift
        // binds more tightly than the or.
        info.iCtrlId = static_cast<int>(IDD_APPLICATION << 16 | topicOf);
        info.hItemHandle = button ? button->GetSafeHwnd() : nullptr;
        info.MousePos = {0, 0};
        ShowHelpPopup(&info);
    }
    return CCordaviPage::OnCommand(wParam, lParam);
}

// Enter in the forecast edits its row; in a cell being edited it ends the editing.
BOOL CApplicationView::PreTranslateMessage(MSG* msg) {
    // The table's pointer and handle are tested because a key message may arrive before InitPage
    // has created it.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        !(::GetKeyState(VK_CONTROL) & 0x8000) && m_forecast && m_forecast->GetSafeHwnd()) {
        HWND focus = ::GetFocus();
        if (focus == m_forecast->GetSafeHwnd()) {
            m_forecast->SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
            return TRUE;
        }
        // The focused window is a child of the table here, that is, the editor of one of its
        // cells; the table, not the editor, receives the message.
        if (focus && ::GetParent(focus) == m_forecast->GetSafeHwnd()) {
            m_forecast->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
            return TRUE;
        }
    }
    return CCordaviPage::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- "О себе сообщаю следующее"

CMarkerView::CMarkerView(CCordaviDlg* dlg)
    : CCordaviPage(IDD_MARKER, dlg), m_registration{kEntrepreneurAddresses[0], 1463, 1464, {}},
      m_residence{kEntrepreneurAddresses[1], 1465, 1466, {}} {
    AddField("Sex", 1301, FieldKind::Radio, nullptr, -1);
    AddField("FIOMarker", 1300, FieldKind::Text);
    AddField("SecondNameIP", 1462, FieldKind::Text);
    AddField("PatronymicIP", 1286, FieldKind::Text);
    AddField("ResidentIP", 1304, FieldKind::Radio, nullptr, 0);
    AddField("Birthday", 1302, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("CountryIP", 1303, FieldKind::Code, Analytic(18), -1);
    AddField("PlaceBirthIP", 1527, FieldKind::Text);
    AddField("TypeDocIP", 1467, FieldKind::Code, Make<CTypeDocumentCombo>(), 1);
    AddField("SeriesIP", 1305, FieldKind::Text, Make<CLatinUpperEdit>());
    AddField("PersonalNumberIP", 1307, FieldKind::Text, Make<CLatinUpperEdit>());
    AddField("IssuedIP", 1309, FieldKind::Text);
    AddField("DateGiveIP", 1308, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("SameAddrRegIP", 1318, FieldKind::Check);
    AddField("TelHouseIP", 1329, FieldKind::Tel, Make<TelEdit>());
    AddField("TelMobIP", 1330, FieldKind::Tel, Make<TelEdit>());
    AddField("TelWorkIP", 1331, FieldKind::Tel, Make<TelEdit>());
    AddField("TelOtherIP", 1332, FieldKind::Tel, Make<TelEdit>());
    AddField("EmailIP", 1333, FieldKind::Text);
    AddField("EducationIP", 1338, FieldKind::Radio, nullptr, -1);
    AddField("YearReleaseIP", 1339, FieldKind::Text, Make<CDigitEdit>());
    AddField("RegOrgan", 1476, FieldKind::Code, Analytic(451), -1);
    AddField("UNP", 1034, FieldKind::Text);
    AddField("DateReg", 1050, FieldKind::Date, Make<quest::CLeaveDateEdit>());
    AddField("RegNum", 1049, FieldKind::Text);
    AddField("EmpQuantityLastYear", 1135, FieldKind::Text, Make<CDigitEdit>());
    AddField("EmpQuantityCurYear", 1136, FieldKind::Text, Make<CDigitEdit>());
    // Pairs of the first answer button and the explanation's edit. The fifth explanation has no
    // Det parameter: it is Comments in edit 1253, a name and id the organisation's activity page
    // uses too.
    const int quests[5][2] = {{1415, 1523}, {1417, 1524}, {1419, 1525}, {1421, 1526}, {1423, 1253}};
    for (int q = 0; q < 5; ++q) {
        AddField(q == 0   ? "Quest1"
                 : q == 1 ? "Quest2"
                 : q == 2 ? "Quest3"
                 : q == 3 ? "Quest4"
                          : "Quest5",
                 quests[q][0], FieldKind::Radio, nullptr, -1);
        AddField(q == 0   ? "Quest1Det"
                 : q == 1 ? "Quest2Det"
                 : q == 2 ? "Quest3Det"
                 : q == 3 ? "Quest4Det"
                          : "Comments",
                 quests[q][1], FieldKind::Text);
    }
    // Both are called from the constructor, because the fields and hosted tables have to be
    // declared before InitPage creates the windows for them.
    AboutFields();
    HostTables();
}

void CMarkerView::AboutFields() {
    AddField("HomeIP", 1327, FieldKind::Radio, nullptr, -1);
    AddField("OtherHomeIP", 1328, FieldKind::Text);
    AddField("MarriedIP", 1334, FieldKind::Radio, nullptr, -1);
    AddField("MilitaryService", 1340, FieldKind::Radio, nullptr, -1);
    AddField("ExperienceIP", 1347, FieldKind::Radio, nullptr, -1);
    AddField("OtherExpIP", 1357, FieldKind::Text);
    AddField("NameOrganizIP", 1350, FieldKind::Text);
    AddField("ScopeIP", 1351, FieldKind::Text);
    AddField("PositionIP", 1352, FieldKind::Text);
    AddField("TelOrganizationIP", 1353, FieldKind::Tel, Make<TelEdit>());
    AddField("ExperienceOrgIP", 1354, FieldKind::Radio, nullptr, -1);
    const std::pair<const char*, int> cards[] = {{"HaveNotCard", 1368},       {"VisaElectronMarvo", 1369},
                                                 {"VisaElectronOther", 1370}, {"VisaClassicGold", 1371},
                                                 {"VisaClassicOther", 1372},  {"CardOtherBank", 1373}};
    for (const auto& [name, id] : cards)
        AddField(name, id, FieldKind::Check);
    AddField("TotalExpYIP", 1532, FieldKind::Text, Make<CDigitEdit>());
    AddField("TotalExpMIP", 1533, FieldKind::Text);
    AddField("CurrentExpYIP", 1534, FieldKind::Text, Make<CDigitEdit>());
    AddField("CurrentExpMIP", 1535, FieldKind::Text);
    AddField("ExpActivitiesYIP", 1536, FieldKind::Text, Make<CDigitEdit>());
    AddField("ExpActivitiesMIP", 1537, FieldKind::Text);
    AddField("NumberMonthCL", 1383, FieldKind::Text, Make<CDigitEdit>());
}

// "Иное" housing and work are told in words; the work before is told only
// when there was some.
void CMarkerView::AboutRules() {
    TakeControls();
    const bool otherHome = Number("HomeIP") == 6;
    if (!otherHome) Text("OtherHomeIP").Empty();
    // Work is described for answers 0 and 2, and 2 needs words of its own besides. With answer 1
    // or none, the four texts are emptied and ExperienceOrgIP goes back to -1, so that locked
    // controls do not keep data that would be saved.
    const int experience = Number("ExperienceIP");
    if (experience != 2) Text("OtherExpIP").Empty();
    const bool worked = experience == 0 || experience == 2;
    if (!worked) {
        for (const char* name : {"NameOrganizIP", "ScopeIP", "PositionIP", "TelOrganizationIP"})
            Text(name).Empty();
        Number("ExperienceOrgIP") = -1;
    }
    ShowValues();
    EnableIds({1328}, otherHome);
    EnableIds({1357}, experience == 2);
    EnableIds({1350, 1351, 1352, 1353, 1354, 1355, 1356}, worked);
}

CMarkerView::~CMarkerView() = default;

void CMarkerView::DoDataExchange(CDataExchange* pDX) {
    CCordaviPage::DoDataExchange(pDX);
    // As on the activity page, the lines stand outside the fields and are exchanged separately.
    m_lines.Exchange(pDX);
}

void CMarkerView::LoadFromParams() {
    CCordaviPage::LoadFromParams();
    m_lines.Load(*Owner());
    ShowValues();
    if (Owner()->ReadsParams()) LoadTable(*m_activities, m_activitiesSlot, Owner()->GetParams());
    LoadAddresses({&m_registration, &m_residence});
    SameAddressRule(1318, m_registration, m_residence);
    if (Owner()->ReadsParams()) LoadTable(*m_bankDetails, m_bankSlot, Owner()->GetParams());
    LoadHosted();
    // The two rules come last, since they clear and lock fields that the loads above have filled.
    AboutRules();
    AnswerRules();
}

// The explanations follow their answers; "нет" card leaves no other card.
void CMarkerView::AnswerRules() {
    ExplainedRules({{"Quest1", "Quest1Det", 1523},
                    {"Quest2", "Quest2Det", 1524},
                    {"Quest3", "Quest3Det", 1525},
                    {"Quest4", "Quest4Det", 1526},
                    {"Quest5", "Comments", 1253}});
    // The controls are not taken again: ExplainedRules has just done so, and the changes made here
    // to the fields reach the screen with the ShowValues below.
    const bool none = Number("HaveNotCard") != 0;
    if (none)
        for (const char* card : {"VisaElectronMarvo", "VisaElectronOther", "VisaClassicGold",
                                 "VisaClassicOther", "CardOtherBank"})
            Number(card) = 0;
    // The year of graduation with an education chosen.
    if (Number("EducationIP") < 0) Text("YearReleaseIP").Empty();
    ShowValues();
    // Ticking HaveNotCard unticks the five cards and locks them; unticking it unlocks them, but
    // the earlier ticks are gone.
    EnableIds({1369, 1370, 1371, 1372, 1373}, !none);
    EnableIds({1339}, Number("EducationIP") >= 0);
}

void CMarkerView::SaveToParams() {
    CCordaviPage::SaveToParams();
    SaveTable(*m_activities, m_activitiesSlot, Owner()->GetParams());
    SaveAddresses({&m_registration, &m_residence});
    SaveTable(*m_bankDetails, m_bankSlot, Owner()->GetParams());
    m_lines.Save(*Owner());
    SaveHosted();
    // The accounts and premises the page asks for none of are written empty,
    // whatever they held.
    static const char* const unused[] = {
        "CurrentAcc",       "CurrCurrentAcc",  "BankCodeCurrent",  "CurrencyAcc",   "CurrCurrencyAcc",
        "BankCodeCurrency", "OwnOffice",       "RentOffice",       "AddressOffice", "NumContrOffice",
        "DateContrOffice",  "CostOffice",      "AreaOffice",       "OwnCommerc",    "RentCommerc",
        "AddressCommerc",   "NumContrCommerc", "DateContrCommerc", "CostCommerc",   "AreaCommerc",
        "OwnStore",         "RentStore",       "AddressStore",     "NumContrStore", "DateContrStore",
        "CostStore",        "AreaStore"};
    CString error;
    // A name missing from the list is passed over, so its absence does not stop the save; a failed
    // write does.
    for (const char* name : unused)
        if (FindParamByShortName(Owner()->GetParams(), name) &&
            SetParamValue(Owner()->GetParams(), name, "", error))
            throw error;
}

// The same table classes serve both kinds of form, and the number given to the constructor picks
// the variant: suppliers and customers are 3 and 4 here, 1 and 2 on the organisation's page.
void CMarkerView::HostTables() {
    Host(m_children, std::make_unique<quest::CCareWnd>(0), 1335, "_TableChildCare", "HaveChild", 1376, 1377);
    Host(m_dependants, std::make_unique<quest::CCareWnd>(1), 1337, "_TableDependentCare", "HaveDependent",
         1384, 1385);
    // These two answers are kept as the index of the button chosen.
    Host(m_cars, std::make_unique<quest::CAutoWnd>(), 1360, "_TableAuto", "HaveAutoIP", 1361, 1362,
         FieldKind::Radio);
    Host(m_realty, std::make_unique<quest::CRealtyWnd>(0), 1365, "_TableRealty", "HaveRealtyIP", 1363, 1364,
         FieldKind::Radio);
    Host(m_places, std::make_unique<quest::CRealtyWnd>(1), 1366, "_TableRealtyJuridic", "HaveRealtyJuridic",
         1367, 1375);
    Host(m_suppliers, std::make_unique<quest::CSupplierCustomerWnd>(3), 1182, "_TableSupplier");
    Host(m_customers, std::make_unique<quest::CSupplierCustomerWnd>(4), 1189, "_TableCustomer");
    HostBorrowed(m_guarantees, 1, 1374, "HaveGuarantee", 1386, 1387);
    HostBorrowed(m_borrowed, 0, 1216, "HaveBorrowedFunds", 1388, 1389);
    Host(m_debt, std::make_unique<quest::CDebtWnd>(), 1248, "_TableDebt", "HaveDebt", 1183, 1391);
    HostTaking(m_taking, 1392);
}

void CMarkerView::InitPage() {
    // LoadFromParams and SaveToParams use this table and the activities without a test, so
    // InitPage has to run before them.
    m_bankDetails = std::make_unique<quest::CBankDetailsWnd>(1);
    m_bankDetails->Create(this, 1060);
    m_activities = std::make_unique<quest::CMainKindActivitiesWnd>();
    m_activities->Create(this, 1137);
    m_lines.Create(this, 1, this);
    CreateHosted();
    CCordaviPage::InitPage();
    SetDlgItemText(1442, "Индивидуальный предприниматель");
    for (int id : {1532, 1534, 1536})
        SendDlgItemMessage(id, EM_LIMITTEXT, 2, 0);
    Colour({1561}, RGB(18, 97, 175));
    // Months get an empty entry and 0 to 11, as on the key persons page; a list missing from the
    // template is skipped.
    for (int id : {1533, 1535, 1537}) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(id));
        if (!list) continue;
        list->AddString("");
        for (int m = 0; m < 12; ++m) {
            CString text;
            text.Format("%d", m);
            list->AddString(text);
        }
    }
}

// Enter on a table edits its current row; in a cell being edited it ends the editing.
BOOL CMarkerView::PreTranslateMessage(MSG* msg) {
    if (EnterIs(msg)) {
        HWND focus = ::GetFocus();
        // Unlike EnterToTable, this sends the focused table the grid's edit command and not the
        // key itself.
        if (IsOneOf(focus,
                    {1335, 1337, 1360, 1365, 1374, 1137, 1366, 1182, 1189, 1216, 1248, 1051, 1191, 1198})) {
            ::SendMessage(focus, WM_COMMAND, ID_PLUGGRID_EDIT, 0);
            return TRUE;
        }
        // The focus is not on a table, so its parent is tried: three of the tables finish a cell
        // when they are told that its editor lost the focus.
        if (HWND parent = focus ? ::GetParent(focus) : nullptr;
            parent && IsOneOf(parent, {1051, 1191, 1198})) {
            ::SendMessage(parent, WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
            return TRUE;
        }
    }
    return CCordaviPage::PreTranslateMessage(msg);
}

BOOL CMarkerView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    const BOOL handled = CCordaviPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        HostedClicked(id);
        if ((id >= 1347 && id <= 1349) || id == 1327 || id == 1074 || id == 1038 || id == 1114 ||
            id == 1066 || id == 1039 || id == 1162)
            AboutRules();
        if ((id >= 1415 && id <= 1424) || id == 1368 || id == 1338 || id == 1068 || id == 1040) AnswerRules();
        AddressPairClicked(id, 1318, m_registration, m_residence);
        if (id == 1493 || id == 1495) {
            // The unit buttons are read first, so that UnitsChosen works with the new choice and
            // ShowValues does not undo it.
            TakeControls();
            m_lines.UnitsChosen();
            ShowValues();
        }
    }
    if (HIWORD(wParam) == EN_KILLFOCUS && id == 1034) RegNumFromUnp();
    if (HIWORD(wParam) == EN_KILLFOCUS && (id == 1300 || id == 1462 || id == 1286)) {
        // Taken first, so that the part of the name just typed is included. The prefix and the
        // order of the three parts repeat CApplicationView::LoadFromParams and have to match it.
        TakeControls();
        Dialog()->SetApplicantName("Индивидуальный предприниматель " + Text("FIOMarker") + " " +
                                   Text("SecondNameIP") + " " + Text("PatronymicIP"));
    }
    return handled;
}

} // namespace cordavi
