/*
 * Keeps account numbers in edit fields of a fixed layout, where typing overwrites digits in place.
 * AccountFieldBase handles clicks, characters and pastes from a DigitLayout and a placeholder, and
 * asks its virtual methods what a text means. AccEdit and NBAccEdit answer by parsing it into
 * Account or NBAccount; they remember the value in m_aFocus on gaining focus and compare against
 * it on leaving to set the modified flag. AccMaskEdit changes the placeholder and the focus
 * handling. The DDX functions work on the control's window directly.
 */
#include "accedit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/win/module.h"

using orn::plovent::ControlText;
using orn::plovent::IsDigit;

namespace orn::plovent {
bool DigitLayout::IsBlank(int pos) const {
    return std::find(blanks.begin(), blanks.end(), pos) != blanks.end();
}
// Positions count from 0: groups of 4, 8 and 1 digits plus the blanks at 4 and 13 make 15
// characters. The three fields must agree, since the keyboard code indexes the text by them.
const DigitLayout kAccountLayout{15, {4, 13}, "0000 00000000 0"};
const DigitLayout kNBAccountLayout{21, {5, 10, 19}, "00000 0000 00000000 0"};
} // namespace orn::plovent

namespace {

CString AccountText(const Account& a) {
    char buf[Account::StrSize];
    // The result is copied into a CString here because buf ends with the function.
    return CString(a.ToStr(buf, 0));
}
CString NBAccountText(const NBAccount& a, int flag = 0) {
    char buf[NBAccount::StrSize];
    return CString(a.ToStr(buf, flag));
}
} // namespace

// ---------------------------------------------------------------- the shared keyboard

BEGIN_MESSAGE_MAP(AccountFieldBase, XEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_PASTE, PasteFromClipboard)
ON_MESSAGE(WM_QUERY_CONTROL_SUBTYPE, OnQueryControlSubtype)
END_MESSAGE_MAP()

// A field without an account shows its empty layout selected whole on focus.
void AccountFieldBase::OnLButtonDown(UINT, CPoint) {
    // A field that holds an account takes the click normally, so the caret lands where the user
    // points.
    if (HoldsAccount(Text()))
        Default();
    else
        ClickWithoutValue();
}

void AccountFieldBase::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return;
    // Ctrl combinations go to the edit control itself and are not treated as typed characters.
    if (ControlHeld()) {
        Default();
        return;
    }
    int start = 0, caret = 0;
    GetSelection(start, caret);
    std::string text = Text().str();
    const int size = static_cast<int>(text.size());
    const auto& L = m_layout;
    if (ch == '\b') {
        if (caret <= 0) return;
        // With the caret at 5 in the account layout, the blank at 4 is skipped and the digit at 3
        // is replaced; at 3 the digit at 2 is. Nothing moves up, so the layout holds.
        caret -= L.IsBlank(caret - 1) ? 2 : 1;
        if (caret >= 0 && caret < size) text[caret] = m_cPlaceholder;
        Show(CString(text), std::max(caret, 0));
        return;
    }
    if (ch == ' ') {
        if (caret >= L.length) return;
        // A space clears the digit under the caret and moves on. At 3 the caret goes to 5, past
        // the blank at 4.
        if (L.IsBlank(caret)) ++caret;
        if (caret < size) text[caret] = m_cPlaceholder;
        caret += L.IsBlank(caret + 1) ? 2 : 1;
        Show(CString(text), caret);
        return;
    }
    // The selected digits are cleared in a copy, so a refused key returns with the field's text
    // untouched.
    std::string work = text;
    if (start != caret) {
        for (int i = start; i < caret && i < size; ++i)
            if (!L.IsBlank(i)) work[i] = m_cPlaceholder;
        caret = start;
    }
    if (L.IsBlank(caret)) ++caret;
    if (!IsDigit(ch) || caret > L.length - 1) {
        MessageBeep(MB_OK);
        return;
    }
    // A text of another length, such as an empty one, is replaced by the full layout first;
    // otherwise work[caret] could lie outside the string.
    if (static_cast<int>(work.size()) != L.length) work = L.empty;
    work[caret] = static_cast<char>(ch);
    // After a digit at 12 the next position, 13, is a blank, so the caret goes to 14.
    caret += L.IsBlank(caret + 1) ? 2 : 1;
    Show(CString(work), caret);
}

void AccountFieldBase::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    FixedLayoutKeyDown(
        ch, repeat, flags,
        {.separators = m_layout.blanks, .placeholder = m_cPlaceholder, .deleteLimit = m_layout.length});
}

LRESULT AccountFieldBase::PasteFromClipboard(WPARAM, LPARAM) {
    if (!PasteOverSelectionOrAll()) return 1;
    const CString text = Text();
    // The length without blanks is 15 - 2 = 13 for the account layout and 21 - 3 = 18 for the
    // other.
    const int full = m_layout.length, compact = full - static_cast<int>(m_layout.blanks.size());
    const bool sized = text.GetLength() == full || text.GetLength() == compact;
    // HoldsAccount is false for a zero account too, so its exact texts are asked for separately
    // before the paste is undone.
    if (sized && HoldsAccount(text))
        ShowValueOf(text);
    else if (sized && IsZeroText(text))
        SetWindowText(m_layout.empty);
    else
        UndoLast();
    return 1;
}

LRESULT AccountFieldBase::OnQueryControlSubtype(WPARAM, LPARAM) {
    return XCONTROL_SUBTYPE_ACCOUNT;
}

// ---------------------------------------------------------------- AccEdit

IMPLEMENT_DYNCREATE(AccEdit, XEdit)

BEGIN_MESSAGE_MAP(AccEdit, AccountFieldBase)
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

AccEdit::AccEdit() : AccountFieldBase(orn::plovent::kAccountLayout) {}
AccEdit::~AccEdit() = default;

Account AccEdit::GetValue() const {
    return Account(static_cast<const char*>(Text().Left(255)));
}

void AccEdit::SetValue(const Account& value) {
    SetWindowText(AccountText(value));
}

bool AccEdit::HoldsAccount(const CString& text) const {
    return Account(static_cast<const char*>(text)) != 0;
}
void AccEdit::ShowValueOf(const CString& text) {
    SetValue(Account(static_cast<const char*>(text)));
}
bool AccEdit::IsZeroText(const CString& text) const {
    return text == "0000 00000000 0" || text == "0000000000000";
}

void AccEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    // Remembered before the empty layout is written, so the comparison on leaving starts from what
    // the field held.
    m_aFocus = GetValue();
    if (m_aFocus == 0) ShowSelectedAll(m_layout.empty);
}

void AccEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    // Read before the text may be emptied. A zero account is shown as an empty field unless
    // m_bZeroShow is set.
    const Account value = GetValue();
    if (!m_bZeroShow && value == 0) SetWindowText("");
    // Last: rewriting the text clears the edit's flag.
    SetModified(value != m_aFocus);
}

// ---------------------------------------------------------------- AccMaskEdit

IMPLEMENT_DYNCREATE(AccMaskEdit, AccEdit)

BEGIN_MESSAGE_MAP(AccMaskEdit, AccEdit)
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

AccMaskEdit::AccMaskEdit() {
    // The base class writes this character wherever BackSpace, a space or an overtyped selection
    // clears a digit.
    m_cPlaceholder = 'x';
}
AccMaskEdit::~AccMaskEdit() = default;

void AccMaskEdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    // Keys past the digits reach the account keyboard as a blank; the edit
    // still handles the key itself.
    if (ch >= 48 && !(ch >= '0' && ch <= '9')) ch = VK_SPACE;
    AccEdit::OnKeyDown(ch, repeat, flags);
}

void AccMaskEdit::OnSetFocus(CWnd* oldWnd) {
    // Just an empty field gets the mask; a text already there is kept and selected whole. m_aFocus
    // is not touched here.
    if (Text().IsEmpty()) SetWindowText("xxxx xxxxxxxx x");
    Select(0, -1);
    Default();
}

void AccMaskEdit::OnKillFocus(CWnd* newWnd) {
    // Default goes straight to the edit control, past AccEdit's handler, so the text stays as it
    // stands and the modified flag is not recomputed.
    Default();
}

// ---------------------------------------------------------------- NBAccEdit

IMPLEMENT_DYNCREATE(NBAccEdit, XEdit)

BEGIN_MESSAGE_MAP(NBAccEdit, AccountFieldBase)
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

NBAccEdit::NBAccEdit() : AccountFieldBase(orn::plovent::kNBAccountLayout) {}
NBAccEdit::~NBAccEdit() = default;

NBAccount NBAccEdit::GetValue() const {
    return NBAccount(static_cast<const char*>(Text().Left(255)));
}

void NBAccEdit::SetValue(const NBAccount& value) {
    SetWindowText(NBAccountText(value));
}

bool NBAccEdit::HoldsAccount(const CString& text) const {
    return NBAccount(static_cast<const char*>(text)) != NBAccount();
}
void NBAccEdit::ShowValueOf(const CString& text) {
    SetValue(NBAccount(static_cast<const char*>(text)));
}
bool NBAccEdit::IsZeroText(const CString& text) const {
    return text == "00000 0000 00000000 0" || text == "000000000000000000";
}

void NBAccEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    m_aFocus = GetValue();
    // The default-constructed NBAccount stands for "no account" throughout this class, as 0 does
    // in AccEdit.
    if (m_aFocus == NBAccount()) ShowSelectedAll(m_layout.empty);
}

void NBAccEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const NBAccount value = GetValue();
    if (!m_bZeroShow && value == NBAccount()) SetWindowText("");
    SetModified(value != m_aFocus);
}

void NBAccEdit::Holvedrinount() {
    std::string prefix = NBAccountText(GetValue(), 1).str();
    // Trailing zeros are cut so that the selection receives the leading part: a text ending in
    // "1200" is passed ending in "12", and an all-zero one as an empty string.
    while (!prefix.empty() && prefix.back() == '0')
        prefix.pop_back();
    static const char kLibrary[] = "Holvedrin.dll";
    static const char kExport[] = "Holvedrin";
    char text[256];
    HMODULE module = LoadLibrary(kLibrary);
    if (!module) {
        std::snprintf(text, sizeof text, "Не могу загрузить %s", kLibrary);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    using Select = NBAccount (*)(const char*);
    // The export must have this signature: a C string in, an NBAccount returned by value.
    auto select = reinterpret_cast<Select>(GetProcAddress(module, kExport));
    if (!select) {
        std::snprintf(text, sizeof text, "Не найдена функция %s в модуле %s", kExport, kLibrary);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        FreeLibrary(module);
        return;
    }
    // The library has to stay loaded until the call has returned; it is released only after the
    // result is in the field.
    const NBAccount chosen = select(prefix.c_str());
    // An empty result leaves the field's present account in place.
    if (chosen != NBAccount()) SetValue(chosen);
    FreeLibrary(module);
}

// ---------------------------------------------------------------- exchange

void DDX_Account(CDataExchange* pDX, int id, Account& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    // Saving parses the control's text into value; loading writes an empty text for a zero account
    // instead of a row of zeros.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<const char*>(ControlText(hwnd, 18));
    else
        ::SetWindowText(hwnd, value == 0 ? CString() : AccountText(value));
}

void DDX_NBAccount(CDataExchange* pDX, int id, NBAccount& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<const char*>(ControlText(hwnd, 22));
    else
        ::SetWindowText(hwnd, value == NBAccount() ? CString() : NBAccountText(value));
}
