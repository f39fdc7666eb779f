/*
 * Implements the title page and the attachments pages of the questionnaire. The constructors tie
 * parameter names to controls with AddField, and values then pass between the controls, the field
 * list and the query's parameters. Code that changes fields on a live page first calls
 * TakeControls, so that typed text is not lost, and afterwards ShowValues, so that the change is
 * seen. The title page adapts its heading and collateral block to the kind of questionnaire, while
 * the attachments pages put today's date on it.
 */
#include "statementpages.h"

#include <memory>

#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/stredit.h"
#include "cordavidlg.h"
#include "resource.h"

namespace ebrinthal {

using quest::FieldKind;

namespace {

const COLORREF kHintColor = RGB(18, 97, 175);
const COLORREF kConditionColor = RGB(20, 20, 180);

// The collateral block: hidden, cleared and stored empty for an entrepreneur.
const int kCollateralChecks[] = {IDC_BOND_GOODS, IDC_BOND_ASSET,     IDC_BOND_REALTY,
                                 IDC_BOND_AUTO,  IDC_GARANT_DEPOSIT, IDC_OTHER_PROP};

} // namespace

// ---------------------------------------------------------------- the base

CGuarantorPage::CGuarantorPage(UINT templateId, CCordaviDlg* dlg)
    : quest::CQuestPage(templateId, dlg), m_dlg(dlg) {}

CGuarantorPage::~CGuarantorPage() = default;

// Without a dialog the result is 0, which matches neither kind, so the tests for an entrepreneur
// fail and the page behaves as for a company.
int CGuarantorPage::Kind() const {
    return m_dlg ? m_dlg->Kind() : 0;
}

// ---------------------------------------------------------------- "Анкета"

CStatementView::CStatementView(CCordaviDlg* dlg) : CGuarantorPage(IDD_STATEMENT, dlg) {
    // In the order they are written.
    AddField("BondGoods", IDC_BOND_GOODS, FieldKind::Check);
    AddField("CreditName", IDC_CREDIT_NAME, FieldKind::Text, std::make_unique<StrEdit>());
    AddField("BondAsset", IDC_BOND_ASSET, FieldKind::Check);
    AddField("BondRealty", IDC_BOND_REALTY, FieldKind::Check);
    AddField("BondAuto", IDC_BOND_AUTO, FieldKind::Check);
    AddField("GarantDeposit", IDC_GARANT_DEPOSIT, FieldKind::Check);
    AddField("OtherPropProv", IDC_OTHER_PROP, FieldKind::Check);
    AddField("OtherPropProvStr", IDC_OTHER_PROP_TEXT, FieldKind::Text, std::make_unique<StrEdit>());
}

CStatementView::~CStatementView() = default;

// The heading is exchanged through m_title and is not one of the fields, so WriteFields does not
// store it.
void CStatementView::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TITLE_HEADING, m_title);
    CGuarantorPage::DoDataExchange(pDX);
}

void CStatementView::InitPage() {
    m_borrowerHint.SubclassDlgItem(IDC_BORROWER_HINT, this);
    CGuarantorPage::InitPage();
    Bold({IDC_TITLE_HEADING, IDC_BORROWER_HINT});
    m_borrowerHint.SetTextColor(kHintColor);
    if (Kind() == kKindEntrepreneur) {
        ClearCollateral();
        for (int id : kCollateralChecks)
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
        for (int id : {IDC_COLLATERAL_GROUP, IDC_OTHER_PROP_TEXT})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    }
}

// Works by exclusion: number and text are reset in each field except the credit name. A field
// added to this page later is cleared for entrepreneurs too, unless it is excluded here.
void CStatementView::ClearCollateral() {
    for (Field& f : m_fields)
        if (f.id != IDC_CREDIT_NAME) f.value.number = 0, f.value.text.Empty();
    ShowValues();
}

// TakeControls comes first because ShowValues writes the fields back to the controls; without it,
// a change of questionnaire type would undo unsaved typing. The type matters only for a company,
// and a value other than 0 or 1, such as -1 for none chosen, leaves the heading empty.
void CStatementView::UpdateTitle() {
    TakeControls();
    if (Kind() == kKindEntrepreneur)
        m_title = "АНКЕТА ПОРУЧИТЕЛЯ\n(индивидуального предпринимателя)";
    else if (GetFormType() == 0)
        m_title = "АНКЕТА ПОРУЧИТЕЛЯ\n(юридического лица)";
    else if (GetFormType() == 1)
        m_title =
            "АНКЕТА ПОРУЧИТЕЛЯ\n(юридического лица, применяющего упрощенную систему налогообложения без "
            "ведения бухгалтерского учета и отчетности в установленном порядке)";
    else
        m_title.Empty();
    ShowValues();
}

// The order matters. UpdateTitle reads the controls into the fields, so after ReadFields it would
// overwrite the loaded values with the old contents. OnOtherCollateral reads the controls as well,
// so ShowValues has to put the loaded values there first.
void CStatementView::LoadFromParams() {
    UpdateTitle();
    if (Owner()->ReadsParams()) ReadFields();
    ShowValues();
    OnOtherCollateral();
}

void CStatementView::SaveToParams() {
    // A control that cannot be read stops the save before anything is written. The exception is an
    // empty string, so it carries no message text.
    if (!TakeControls()) throw CString();
    if (Kind() == kKindEntrepreneur) {
        // Whatever a stored or imported query held: an entrepreneur offers no collateral here.
        ClearCollateral();
    }
    WriteFields();
}

// Runs on a click and after loading. Unticking the box empties the description at once, and
// ticking it again does not bring the text back.
void CStatementView::OnOtherCollateral() {
    TakeControls();
    const bool on = Number("OtherPropProv") != 0;
    if (!on) Text("OtherPropProvStr").Empty();
    EnableIds({IDC_OTHER_PROP_TEXT}, on);
    ShowValues();
}

BOOL CStatementView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_OTHER_PROP) OnOtherCollateral();
    return CGuarantorPage::OnCommand(wParam, lParam);
}

BOOL CStatementView::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !(::GetKeyState(VK_CONTROL) & 0x8000)) {
        CWnd* focus = GetFocus();
        // Control ids are unique only within one dialog, so the parent is compared too. Enter is
        // caught here because dialog handling would otherwise take it for the default button;
        // Ctrl+Enter still goes to the base class.
        if (focus && focus->GetParent() == this && focus->GetDlgCtrlID() == IDC_CREDIT_NAME) {
            InsertLineBreak(IDC_CREDIT_NAME);
            return TRUE;
        }
    }
    return CGuarantorPage::PreTranslateMessage(msg);
}

void CStatementView::InsertLineBreak(int id) {
    CWnd* edit = GetDlgItem(id);
    if (!edit) return;
    CString text;
    edit->GetWindowText(text);
    DWORD start = 0, end = 0;
    // The positions are fetched through pointers because the message's return value has only 16
    // bits for each.
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The start is held within the text length, and the selection's end is not used, so selected
    // text stays. With "ABCD" and "BC" selected, start is 1: the text becomes "A", a line break,
    // "BCD", and the caret goes to 1 + 2 = 3, past the two break characters.
    const int at = static_cast<int>(start) < text.GetLength() ? static_cast<int>(start) : text.GetLength();
    edit->SetWindowText(text.Left(at) + "\r\n" + text.Mid(at));
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(at + 2), static_cast<LPARAM>(at + 2));
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    edit->SetFocus();
}

// ---------------------------------------------------------------- "К анкете прилагается"

CAttachedPage::CAttachedPage(UINT templateId, CCordaviDlg* dlg, bool noTell)
    : CGuarantorPage(templateId, dlg), m_noTell(noTell) {
    AddField("003", IDC_FILL_DATE, FieldKind::Date, std::make_unique<quest::CLeaveDateEdit>());
    // The field exists only on pages with noTell set, so code that asks for it by name has to test
    // m_noTell first.
    if (noTell) AddField("NoTell", IDC_NOTELL, FieldKind::Text, std::make_unique<StrEdit>());
}

CAttachedPage::~CAttachedPage() = default;

void CAttachedPage::InitPage() {
    CGuarantorPage::InitPage();
    // The limit of 250 characters holds for typing and pasting; text set by the program is not cut
    // by it.
    if (m_noTell)
        if (CWnd* edit = GetDlgItem(IDC_NOTELL)) edit->SendMessage(EM_LIMITTEXT, 250, 0);
}

void CAttachedPage::LoadFromParams() {
    // The questionnaire is dated the day it is filled in, not the day it was first stored.
    Value("003").date = Date();
    // NoTell is read by itself, not through ReadFields, which covers the date field too and would
    // replace today's date with the stored one. A nonzero result is a failure, and its message is
    // thrown to the caller.
    if (m_noTell && Owner()->ReadsParams()) {
        CString error;
        if (GetParamValue(Owner()->GetParams(), "NoTell", Text("NoTell"), error)) throw error;
    }
    ShowValues();
}

// The date is set after TakeControls, so whatever the date edit held gives way to today's date
// before the fields are written.
void CAttachedPage::SaveToParams() {
    if (!TakeControls()) throw CString();
    Value("003").date = Date();
    ShowValues();
    WriteFields();
}

CAttachedToStatementView::CAttachedToStatementView(CCordaviDlg* dlg)
    : CAttachedPage(IDD_ATTACHED, dlg, true) {}

void CAttachedToStatementView::InitPage() {
    CAttachedPage::InitPage();
    Bold({1256, 1257, 1258, 1259, 1260, 1261, 1262, 1264});
}

CAttachedToStatementSimpleView::CAttachedToStatementSimpleView(CCordaviDlg* dlg)
    : CAttachedPage(IDD_ATTACHED_SIMPLE, dlg, true) {}

void CAttachedToStatementSimpleView::InitPage() {
    CAttachedPage::InitPage();
    Bold({1256, 1257, 1258, 1259, 1260, 1261, 1262, 1264, 1579});
}

CAttachedToStatementIPView::CAttachedToStatementIPView(CCordaviDlg* dlg)
    : CAttachedPage(IDD_ATTACHED_IP, dlg, false) {}

CAttachedToStatementIPView::~CAttachedToStatementIPView() = default;

void CAttachedToStatementIPView::InitPage() {
    // The loop runs to the size of m_colored, so this list needs as many ids as the array has
    // elements, now 11. The two lines that state a tax condition, 1259 and 1580, get their own
    // colour.
    const int ids[] = {1584, 1583, 1582, 1581, 1580, 1579, 1264, 1262, 1261, 1260, 1259};
    for (size_t i = 0; i < m_colored.size(); ++i) {
        m_colored[i].SubclassDlgItem(static_cast<UINT>(ids[i]), this);
        m_colored[i].SetTextColor(ids[i] == 1259 || ids[i] == 1580 ? kConditionColor : kHintColor);
    }
    CAttachedPage::InitPage();
    Bold({1257});
}

} // namespace ebrinthal
