// "Общие сведения" of a legal entity.
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/addressnames.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "pageids.h"
#include "pages.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/Ebrinthal/cordavidlg.h"

namespace ebrinthal {

using quest::FieldKind;

namespace {

// The colour InitPage gives the two hint texts, 1431 and 1518.
const COLORREF kHintBlue = RGB(18, 97, 175);

// The national currency, the units' default.
int NationalCurrency() {
    // Zero or a negative code counts as unset and gives 933. The result is the default of FundCur1
    // and FundCur2, whose list has rows for 974 and 933 alone.
    const int code = static_cast<int>(GetGlobalData()->NatCurrency);
    return code > 0 ? code : 933;
}

// A charter fund's unit: the old rouble or the denominated one, filled when
// the list is first shown.
class FundUnitList : public XComboBox {
public:
    void Reload() override {
        ResetContent();
        // The code is kept as item data at the index AddString returns, so it stays with its row
        // whatever place the row takes. LoadFromParams puts 974 into an empty stored unit and
        // counts on finding it here.
        SetItemData(AddString("BYR (974) - до деноминации"), 974);
        SetItemData(AddString("BYN (933) - после деноминации"), 933);
    }
};

// The answers whose "Да" opens a text, and the text each empties otherwise.
struct DetailRule {
    const char* answer;
    int yes; // the answer's value of "Да" (a check box's 1)
    int text;
    const char* param;
};
// A radio answer is a button's place counted from 0, so 0 is "Да" in the first three rows, and 1
// or -1 (unanswered) is not; the check box is set at 1. For HasBranch, 0 keeps BranchAddress and 1
// or -1 empties it. A new rule also needs its controls in the click list of OnCommand, or
// AnswerRules will not run when the answer changes.
const DetailRule kOrganizationDetails[] = {{"HasBranch", 0, 1066, "BranchAddress"},
                                           {"InsiderCode", 0, 1067, "InsiderDesc"},
                                           {"RelatedCompany", 0, 1075, "RelatedDesc"},
                                           {"ClOtherVHGBCheck", 1, 1072, "OtherClientVHGB"}};

} // namespace

// The address slots pair each address's control with its button, 1551 and 1553, the ids that
// OnCommand and PreTranslateMessage test. Each AddField ties a parameter name to a control, and
// the other methods reach the value by that name through Text, Number and Value, so a renamed
// field must be renamed there as well.
COrganizationView::COrganizationView(CCordaviDlg* dlg)
    : CEbrinthalPage(IDD_ORGANIZATION, dlg), m_legal{quest::kLegalAddress, 1550, 1551, {}},
      m_factual{quest::kFactualAddress, 1552, 1553, {}} {
    AddField("ClientName", 1032, FieldKind::Text);
    // The legal form is spread over three fields: this list, the "иная" check box and the typed
    // name. SettleLegalForm brings them into agreement on load, and AfterShow shows either the
    // list or the text.
    AddField("LegalClientNameAn", 1486, FieldKind::Code, std::make_unique<AnalyticComboBox>(487), -1);
    AddField("LegalClientNameOth", 1575, FieldKind::Check);
    AddField("LegalClientName", 1442, FieldKind::Text);
    AddField("UNP", 1034, FieldKind::Text, std::make_unique<UNNEdit>());
    AddField("ResidentCode", 1272, FieldKind::Radio, nullptr, 0);
    for (const auto& [name, id] :
         {std::pair{"LegalTel1", 1037}, {"LegalTel2", 1038}, {"LegalTel3", 1039}, {"LegalFax", 1040}})
        AddField(name, id, FieldKind::Tel, std::make_unique<TelEdit>());
    AddField("LegalEmail", 1041, FieldKind::Text);
    AddField("FactualIsLegal", 1042, FieldKind::Check);
    for (const auto& [name, id] :
         {std::pair{"FactualTel1", 1044}, {"FactualTel2", 1045}, {"FactualTel3", 1046}, {"FactualFax", 1047}})
        AddField(name, id, FieldKind::Tel, std::make_unique<TelEdit>());
    AddField("FactualEmail", 1043, FieldKind::Text);
    AddField("RegOrgan", 1450, FieldKind::Code, std::make_unique<AnalyticComboBox>(451), -1);
    AddField("RegNum", 1049, FieldKind::Text);
    AddField("DateReg", 1050, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    AddField("DateBeginActivity", 1051, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    AddField("Fund1", 1052, FieldKind::Money, std::make_unique<MoneyEdit>());
    AddField("Fund2", 1053, FieldKind::Money, std::make_unique<MoneyEdit>());
    AddField("FundCur1", 1466, FieldKind::Code, std::make_unique<FundUnitList>(), NationalCurrency());
    AddField("FundCur2", 1467, FieldKind::Code, std::make_unique<FundUnitList>(), NationalCurrency());
    AddField("IsOtherOrganiz", 1430, FieldKind::Radio, nullptr, 0);
    AddField("HasBranch", 1064, FieldKind::Radio, nullptr, -1);
    AddField("BranchAddress", 1066, FieldKind::Text);
    AddField("InsiderCode", 1273, FieldKind::Radio, nullptr, -1);
    AddField("InsiderDesc", 1067, FieldKind::Text);
    for (const auto& [name, id] : {std::pair{"ClMarvobank", 1068},
                                   {"ClMarvoLeasing", 1069},
                                   {"ClVesterholmLeasing", 1070},
                                   {"ClOtherVHGBCheck", 1071}})
        AddField(name, id, FieldKind::Check);
    AddField("OtherClientVHGB", 1072, FieldKind::Text);
    AddField("RelatedCompany", 1073, FieldKind::Radio, nullptr, -1);
    AddField("RelatedDesc", 1075, FieldKind::Text);
    AddField("HttpAddress", 1029, FieldKind::Text);
}

COrganizationView::~COrganizationView() = default;

void COrganizationView::InitPage() {
    m_fund = std::make_unique<quest::CFundWnd>();
    m_fund->Create(this, 1054);
    // The table asks for a key person through this callback. m_faces is read at the call, so
    // SetMainFaces may come after InitPage; while it is null the answer is false. The page owns
    // m_fund, so the captured this outlives the callback.
    m_fund->MainFacesPage = [this](int typeFiz, quest::FundPerson& person) {
        return m_faces && m_faces->FounderPerson(typeFiz, person);
    };
    m_otherOrganiz = NewOtherOrganizWnd();
    m_otherOrganiz->Create(this, 1055);
    m_bankDetails = NewBankDetailsWnd(0);
    m_bankDetails->Create(this, 1060);
    CEbrinthalPage::InitPage();
    Bold({1033});
    SetDlgItemText(1033, "Общие сведения о предприятии");
    for (int id : {1431, 1518}) {
        auto hint = std::make_unique<CColorStatic>();
        hint->SubclassDlgItem(static_cast<UINT>(id), this);
        hint->SetTextColor(kHintBlue);
        m_tables.Keep(std::move(hint));
    }
    EnableIds({1466, 1467}, Denomination() != 0);
}

void COrganizationView::UpdateControls() {
    // Windows moves WS_TABSTOP along with the check mark of a radio group, so a group with nothing
    // chosen could be skipped by Tab. Putting the style back on these buttons keeps the questions
    // reachable from the keyboard.
    for (int id : {1064, 1073, 1272, 1273})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
}

void COrganizationView::LoadFromParams() {
    std::vector<CParam>& params = Owner()->GetParams();
    CString unread; // the tables' texts that could not be read, told once the page is set
    if (Owner()->ReadsParams()) {
        ReadFields();
        CString error, text;
        // An empty choice of "иная" is a typed form; empty units are the old rouble's.
        if (GetParamValue(params, "LegalClientNameOth", text, error)) throw error;
        if (text.IsEmpty()) Number("LegalClientNameOth") = 1;
        for (const char* unit : {"FundCur1", "FundCur2"}) {
            if (GetParamValue(params, unit, text, error)) throw error;
            // A new questionnaire does not come here and keeps NationalCurrency() from the
            // constructor, so its unit is not turned into 974.
            if (text.IsEmpty()) Value(unit).code = 974;
        }
        SettleLegalForm();
        LoadAddresses({&m_legal, &m_factual});
        quest::LoadTableNoted(*m_fund, m_fundSlot, params, unread);
        quest::LoadTableNoted(*m_otherOrganiz, m_otherOrganizSlot, params, unread);
        quest::LoadTableNoted(*m_bankDetails, m_bankSlot, params, unread);
    } else {
        // A new questionnaire starts with the client's own numbers.
        Text("UNP") = Text("RegNum") = GetPassport()->UNN;
    }
    // The values must reach the controls first: AfterShow reads the check box 1575 itself, and
    // AnswerRules begins with TakeControls, which would otherwise replace the loaded values with
    // what the controls held before.
    ShowValues();
    AfterShow();
    FactualIsLegalRule(m_legal, m_factual);
    AnswerRules();
    if (!unread.IsEmpty()) throw unread;
}

// The stored form's code and name agree with the legal forms' list: a known
// code gives its name, a known name its code, anything else is typed.
void COrganizationView::SettleLegalForm() {
    // One lookup decides all three fields. The name is passed by address and may be replaced in
    // place; the code goes through a local int and is stored back after the call.
    int code = static_cast<int>(Value("LegalClientNameAn").code), other = 0;
    GetAnalytic487Name(&Text("LegalClientName"), &code, &other);
    Value("LegalClientNameAn").code = code;
    Number("LegalClientNameOth") = other;
}

void COrganizationView::SaveToParams() {
    // The throw comes before the first write, so a page whose controls cannot be taken leaves the
    // parameters as they were.
    if (!TakeControls()) throw CString();
    TakeLegalFormName();
    if (Number("FactualIsLegal") != 0) FactualIsLegalRule(m_legal, m_factual);
    WriteFields();
    SaveAddresses({&m_legal, &m_factual});
    std::vector<CParam>& params = Owner()->GetParams();
    SaveTable(*m_fund, m_fundSlot, params);
    SaveTable(*m_otherOrganiz, m_otherOrganizSlot, params);
    SaveTable(*m_bankDetails, m_bankSlot, params);
}

// "иная": the form is typed, the list hidden (and its choice gone).
void COrganizationView::AfterShow() {
    UpdateControls();
    const bool other = IsDlgButtonChecked(1575) != 0;
    if (CWnd* w = GetDlgItem(1442)) w->ShowWindow(other ? SW_SHOW : SW_HIDE);
    if (CWnd* w = GetDlgItem(1486)) w->ShowWindow(other ? SW_HIDE : SW_SHOW);
}

// The stakes table holds rows only while its answer is "Да"; a text that
// explains an answer only while the answer is "Да".
void COrganizationView::AnswerRules() {
    TakeControls();
    const bool stakes = Number("IsOtherOrganiz") == 1;
    // The rows are deleted, not hidden, so going back to the answer that allows them starts with
    // an empty table.
    if (!stakes) m_otherOrganiz->DeleteAllRows();
    m_otherOrganiz->EnableWindow(stakes);
    if (m_otherOrganiz->GetSafeHwnd()) m_otherOrganiz->Redraw();
    for (const DetailRule& r : kOrganizationDetails)
        ExplainRule(r.answer, r.yes, r.param, r.text);
    ShowValues();
}

BOOL COrganizationView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    const BOOL handled = CEbrinthalPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == 1575) OtherLegalFormRule();
        if (id == 1551 && EditAddress(m_legal)) FactualIsLegalRule(m_legal, m_factual);
        if (id == 1553) EditAddress(m_factual);
        if (id == 1042) FactualIsLegalRule(m_legal, m_factual);
        // Both buttons of each question are listed, because leaving "Да" must empty what depended
        // on it just as choosing it opens it.
        if (id == 1430 || id == 1114 || id == 1064 || id == 1065 || id == 1273 || id == 1162 || id == 1073 ||
            id == 1074 || id == 1071)
            AnswerRules();
    }
    if (code == EN_KILLFOCUS && id == 1041) {
        // The controls are taken first so that the address just typed is what gets copied to the
        // factual side.
        TakeControls();
        if (Number("FactualIsLegal") != 0) {
            Text("FactualEmail") = Text("LegalEmail");
            ShowValues();
        }
    }
    if (code == EN_KILLFOCUS && id == 1034) UnpIsRegNum();
    return handled;
}

// Enter in a table edits it; on an address button it presses the button.
BOOL COrganizationView::PreTranslateMessage(MSG* msg) {
    if (EnterInGrid(msg, {1054, 1055, 1060})) return TRUE;
    // Enter on an address button presses it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0)
        if (CWnd* focus = GetFocus();
            focus && (focus->GetDlgCtrlID() == 1551 || focus->GetDlgCtrlID() == 1553)) {
            // The click is posted, so the address dialog opens after the key message is finished
            // with, and TRUE keeps Enter from reaching the dialog's default button.
            PostMessage(WM_COMMAND, MAKEWPARAM(focus->GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->m_hWnd));
            return TRUE;
        }
    return CEbrinthalPage::PreTranslateMessage(msg);
}

} // namespace ebrinthal
