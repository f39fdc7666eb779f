/*
 * Filters input in edit fields, swaps pages under tabs, checks phone numbers by operator code,
 * exchanges document kinds with dialogs and shows field help. Typed characters are screened before
 * default handling sees them; pasted text is either filtered first or put in and undone when it
 * fails. Amounts live as text in the control: gaining focus remembers the number, losing it
 * reformats the text and compares. One static table keyed by page and control serves both the
 * topic look-up and the choice of buttons that get a picture.
 */
#include "smallcontrols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/mirandel/stdres.h"
#include "controls/plovent/xcontrols_text.h"
#include "platform/win/controls/controls.h"

namespace {

bool IsDigit(UINT ch) {
    return ch >= '0' && ch <= '9';
}

// Operator codes in the order they are tried: twelve mobile, then six regional.
const char* const kPhoneCodes[] = {"291", "293", "296", "299", "44", "292", "295", "297", "298",
                                   "33",  "294", "25",  "15",  "16", "17",  "21",  "22",  "23"};
// Splits the table by index: "25" at 11 is the last mobile code and "15" at 12 the first regional
// one, so a mobile code added above must raise this count. No code is a prefix of another, so
// order matters only for this split.
constexpr int kMobileCodes = 12;

bool Allowed(char c) {
    // strchr also finds the terminating zero of the list, so a zero character has to be ruled out
    // separately.
    return std::strchr(LatinEdit::kAllowed, c) != nullptr && c != 0;
}

} // namespace

// ------------------------------------------------------------------ LatinEdit

const char LatinEdit::kAllowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

BEGIN_MESSAGE_MAP(LatinEdit, StrEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

void LatinEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    // Ctrl combinations arrive as control characters (Ctrl+C is 3), which the filter below would
    // drop.
    if (ControlHeld()) {
        Default();
        return;
    }
    const char c = static_cast<char>(ch);
    const bool lowerLatin = c >= 'a' && c <= 'z';
    // A character that reaches neither branch is dropped, because default handling never runs for
    // it.
    if (ch == '\b' || c == '-' || Allowed(c)) {
        Default();
    } else if (lowerLatin) {
        if (GetStyle() & ES_UPPERCASE)
            DefaultChar(static_cast<UINT>(c - 'a' + 'A'));
        else
            Default();
    }
}

LRESULT LatinEdit::OnPaste(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    std::string text = orn::controls::ClipboardText().str();
    // Has to come before the filter, as kAllowed holds capitals only: without the style, a pasted
    // "Ab-1" keeps just "A1".
    if (GetStyle() & ES_UPPERCASE) MakeUpperCyr(text.data());
    std::string kept;
    for (char c : text)
        if (Allowed(c)) kept += c;
    int start = 0, end = 0;
    GetSelection(start, end);
    const CString before = Text();
    // What does not fit the limit is cut from the pasted text, so that the
    // text already in the field is never lost by a paste.
    const int limit = static_cast<int>(SendMessage(EM_GETLIMITTEXT, 0, 0));
    // The selection is replaced, so its length counts as free: limit 10, 8 characters with 3
    // selected leave 10 - (8 - 3) = 5. A limit of zero or less means no cut.
    const int room = limit > 0 ? limit - (before.GetLength() - (end - start)) : static_cast<int>(kept.size());
    if (room < static_cast<int>(kept.size())) kept.resize(room > 0 ? static_cast<size_t>(room) : 0);
    CString result = before.Left(start) + CString(kept) + before.Mid(end);
    try {
        SetWindowText(result);
    } catch (...) {
        UndoLast();
        return 0;
    }
    int caret = start + static_cast<int>(kept.size());
    if (caret > result.GetLength()) caret = result.GetLength();
    Select(caret, caret);
    return 0;
}

// ----------------------------------------------------------------- FloatEditM

IMPLEMENT_DYNCREATE(FloatEditM, XEdit)

BEGIN_MESSAGE_MAP(FloatEditM, XEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

FloatEditM::FloatEditM() {
    SetZeroShow(1);
}
FloatEditM::~FloatEditM() = default;

// Changes only the numbers used by later typing and formatting; text already shown stays as it is
// until the next SetValue.
void FloatEditM::SetFormat(int digits, int decimals) {
    m_nDigits = digits;
    m_nDecimals = decimals;
}

double FloatEditM::GetValue() const {
    char text[41] = {};
    GetText(text, sizeof text);
    // atof reads the leading number and ignores the rest, so empty text gives 0.
    return std::atof(text);
}

CString FloatEditM::Formatted(double value) const {
    // Compares the magnitude, so small negative values come out empty too, while -5 is shown.
    if (!IsZeroShow() && std::fabs(value) < 0.000001) return CString();
    char format[32];
    // Builds the format in a first pass, the doubled percent sign leaving one: 10 and 2 give
    // "%-10.2lf". The width pads 12.5 to "12.50" plus blanks, which the loop below removes.
    std::snprintf(format, sizeof format, "%%-%d.%dlf", m_nDigits, m_nDecimals);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string out;
    for (const char* p = buffer; *p; ++p)
        if (*p != ' ') out += *p;
    return CString(out);
}

void FloatEditM::SetValue(double value) {
    // The number is kept nowhere but in the window text, so a call before the window exists has no
    // effect.
    if (GetSafeHwnd()) SetWindowText(Formatted(value));
}

void FloatEditM::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (ControlHeld()) {
        Default();
        return;
    }
    char raw[256] = {};
    GetText(raw, sizeof raw);
    const std::string text(raw);
    const int length = static_cast<int>(text.size());
    const size_t dot = text.find('.');
    const int point = dot == std::string::npos ? -1 : static_cast<int>(dot);
    const bool minus = !text.empty() && text[0] == '-';
    int start = 0, end = 0;
    GetSelection(start, end);
    // Sizes of both parts without sign and point: "-123.4" has length 6 and its point at 4, giving
    // 3 integer digits and 1 decimal.
    const int intLength = (point >= 0 ? point : length) - (minus ? 1 : 0);
    const int decimals = point >= 0 ? length - point - 1 : 0;

    if (length > m_nDigits + m_nDecimals + 1 + (minus ? 1 : 0)) return;
    if (ch == '\b') {
        Default();
        return;
    }
    if (ch == '-') {
        if (m_bNegative && !minus && start == 0) Default();
        return;
    }
    if (ch == ',' || ch == '.') {
        // A second separator only moves the caret behind the existing point, so the text keeps one
        // point and typing goes on in the decimals.
        if (point >= 0) {
            Select(point + 1, point + 1);
            return;
        }
        // Digits right of the new point become decimals: with 2 allowed, a point after "12" in
        // "12345" would leave 3 and is refused.
        if (length - end > m_nDecimals) return;
        Default();
        // The comma goes in first and is then rewritten, because the point search above and atof
        // both look for '.'.
        if (ch == ',') {
            CString now = Text();
            now.Replace(',', '.');
            Show(now, now.GetLength());
        }
        return;
    }
    if (IsDigit(ch)) {
        // The digit budgets apply at a bare caret, by its side of the point. With 10 and 2 set,
        // "1234567890.5" takes no further digit before the point but one more after it.
        if (start == end) {
            if (point >= 0 && start > point && decimals >= m_nDecimals) return;
            if (point < 0 && intLength >= m_nDigits) return;
            if (point >= 0 && intLength >= m_nDigits && start <= point) return;
        }
        // Tries the key on a copy, the selection replaced: "125" with "2" selected and 9 typed
        // gives "195". The field is still untouched when the limit refuses it.
        const std::string would = text.substr(0, start) + static_cast<char>(ch) + text.substr(end);
        if (std::atof(would.c_str()) > kMaxValue) {
            AfxMessageBox("Максимальное значение суммы 922,337,203,685,476.00");
            return;
        }
        Default();
    }
}

void FloatEditM::OnSetFocus(CWnd* oldWnd) {
    Default();
    // Baseline for OnKillFocus. Numbers are compared, not texts, so reformatting "5" to "5.00"
    // does not count as a change.
    m_dRemembered = GetValue();
}

void FloatEditM::OnKillFocus(CWnd* newWnd) {
    Default();
    // Read before SetValue rounds the text to the set decimals, so the comparison uses what the
    // user entered.
    const double value = GetValue();
    SetValue(value); // showing the text clears the flag: set it after
    SetModified(value != m_dRemembered);
}

LRESULT FloatEditM::OnPaste(WPARAM, LPARAM) {
    if (IsReadOnly()) return 0;
    ReplaceSelection(orn::controls::ClipboardText());
    // A text that is no number as a whole is no paste: it is undone.
    CString text = Text();
    text.Trim();
    char* stop = nullptr;
    const double value = std::strtod(text.GetString(), &stop);
    // strtod must stop at the very end: "12,5" leaves it at the comma, so the paste is undone. The
    // empty test comes first and guards the look at text[0].
    if (text.IsEmpty() || !stop || *stop != 0 || std::fabs(value) > kMaxValue || (!m_bNegative && text[0] == '-')) {
        UndoLast();
        return 0;
    }
    // Brings the accepted text into the field's own format, so with 2 decimals "7.126" becomes
    // "7.13".
    SetValue(value);
    return 0;
}

// --------------------------------------------------------------- CPageTabCtrl

BEGIN_MESSAGE_MAP(CPageTabCtrl, CTabCtrl)
ON_NOTIFY_REFLECT(TCN_SELCHANGING, OnSelChanging)
ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

int CPageTabCtrl::AddPage(const char* caption, CWnd* page) {
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<LPSTR>(caption);
    // The item holds the bare pointer that GetPage hands back, so the page object must live as
    // long as its tab.
    item.lParam = reinterpret_cast<LPARAM>(page);
    return static_cast<int>(InsertItem(GetItemCount(), &item));
}

CWnd* CPageTabCtrl::GetPage(int item) const {
    // GetCurSel answers -1 when no tab is selected; callers pass that straight in and get null.
    if (item < 0) return nullptr;
    TCITEM tc;
    tc.mask = TCIF_PARAM;
    if (!GetItem(item, &tc)) return nullptr;
    return reinterpret_cast<CWnd*>(tc.lParam);
}

void CPageTabCtrl::OnSelChanging(NMHDR*, LRESULT* result) {
    // During this notification the selection is still the old tab, so this is the page being left.
    if (CWnd* page = GetPage(GetCurSel()); page && page->GetSafeHwnd()) {
        page->UpdateData(TRUE); // a refusal keeps the user on nothing: the tab still changes
        page->ShowWindow(SW_HIDE);
    }
    if (result) *result = 0;
}

void CPageTabCtrl::OnSelChange(NMHDR*, LRESULT* result) {
    // By now the selection has moved, so the same call finds the page to show.
    if (CWnd* page = GetPage(GetCurSel()); page && page->GetSafeHwnd()) {
        CRect area;
        GetClientRect(&area);
        // Turns the whole client area into the part below the tabs. The result is in the tab
        // control's coordinates, which suits pages that are its children.
        AdjustRect(FALSE, &area);
        page->ShowWindow(SW_SHOW);
        page->MoveWindow(&area);
        page->Invalidate();
        page->UpdateWindow();
    }
    if (result) *result = 0;
}

// ---------------------------------------------------------------- TelKindEdit

BEGIN_MESSAGE_MAP(TelKindEdit, TelEdit)
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int TelKindEdit::GetPhoneKind(const char* number) {
    if (!number) return 0;
    const char* rest = number;
    // Drops the country prefix, "+375" or else three characters, then one blank: "+375 291234567"
    // leaves "291234567", which matches "291" and is mobile. Text shorter than three characters is
    // skipped only up to its end.
    if (std::strncmp(rest, "+375", 4) == 0)
        rest += 4;
    else
        rest += std::strlen(rest) < 3 ? std::strlen(rest) : 3;
    if (*rest == ' ') ++rest;
    for (int i = 0; i < static_cast<int>(std::size(kPhoneCodes)); ++i)
        if (std::strncmp(rest, kPhoneCodes[i], std::strlen(kPhoneCodes[i])) == 0)
            return i < kMobileCodes ? PHONE_MOBILE : PHONE_REGIONAL;
    return 0;
}

int TelKindEdit::CheckPhoneKind(const char* number, CString& formatted, CString& message, CString& hint,
                                int kind) {
    // An empty number passes for every kind, so a field left blank is not refused here.
    if (!number || !*number) return 1;
    if (!TelEdit::ValidateValue(number, formatted, message, hint)) return 0;
    if (kind == PHONE_ANY) return 1;
    if (GetPhoneKind(number) == kind) return 1;
    // The operator code message fills in only when the format check left neither a message nor a
    // hint of its own.
    if (message.IsEmpty() && hint.IsEmpty()) {
        message = "Номер телефона содержит неверный код";
        hint = "Неверный код оператора (региона)";
    }
    return 0;
}

void TelKindEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const HintShow hint{[this](const CString& text) {
                            m_hint.ShowHint(this, text);
                            // Paints the hint at once instead of waiting for the next paint
                            // message.
                            if (m_hint.GetSafeHwnd()) m_hint.UpdateWindow();
                        },
                        [this] { m_hint.HideHint(); }};
    // The hint callbacks are a local object passed by address, valid only until this handler
    // returns.
    CheckOnLeaving(
        newWnd,
        [this](const char* value, CString& formatted, CString& message, CString& hint) {
            return CheckPhoneKind(value, formatted, message, hint, m_nKind);
        },
        &hint);
}

void TelKindEdit::OnDestroy() {
    if (m_hint.GetSafeHwnd()) m_hint.DestroyWindow();
    TelEdit::OnDestroy();
}

// --------------------------------------------------------- CTypeDocumentCombo

IMPLEMENT_DYNCREATE(CTypeDocumentCombo, XComboBox)

CTypeDocumentCombo::CTypeDocumentCombo() = default;
CTypeDocumentCombo::~CTypeDocumentCombo() = default;

void CTypeDocumentCombo::Reload() {
    static const char* const kKinds[] = {"Паспорт", "Вид на жительство", "Иное"};
    for (int i = 0; i < 3; ++i) {
        CString item;
        item.Format("%d - %s", i + 1, kKinds[i]);
        const int index = AddString(item);
        // Tied to the index AddString answered, not to i, since a sorted list may place the item
        // elsewhere.
        SetItemData(index, static_cast<DWORD_PTR>(i + 1));
    }
}

void DDX_TypeDocument(CDataExchange* pDX, int id, long& value) {
    HWND hwnd = pDX->PrepareCtrl(id);
    auto* combo = dynamic_cast<CTypeDocumentCombo*>(CWnd::FromHandlePermanent(hwnd));
    // Fail leaves by an exception, so combo is not null below.
    if (!combo) pDX->Fail();
    if (pDX->m_bSaveAndValidate) {
        const int sel = combo->GetCurSel();
        value = sel < 0 ? -1 : static_cast<long>(combo->GetItemData(sel));
        return;
    }
    // Reload appends without clearing, so the flag keeps a second exchange from doubling the
    // items.
    if (!combo->m_bLoaded) {
        combo->Reload();
        combo->m_bLoaded = 1;
    }
    combo->SetSelData(value);
}

void DDX_TypeDocument(CDataExchange* pDX, int id, int& value) {
    // Goes through a long copy, so the one overload does the work in both directions; when filling
    // the dialog, the value comes back unchanged.
    long v = value;
    DDX_TypeDocument(pDX, id, v);
    value = static_cast<int>(v);
}

// ------------------------------------------------------------------ help

namespace {

struct HelpRow {
    int page, control, topic;
};

// Control ids repeat between pages, so a row is found by both numbers: 1510 is topic 21 on page
// 101 but topic 2 on page 137.
const HelpRow kHelpTable[] = {
    {133, 1113, 1},  {133, 1114, 1},  {133, 1115, 2},  {133, 1116, 19}, {133, 1117, 22}, {135, 1505, 3},
    {136, 1506, 4},  {101, 1510, 21}, {101, 1507, 5},  {101, 1508, 6},  {101, 1509, 7},  {137, 1516, 20},
    {137, 1508, 1},  {137, 1509, 1},  {137, 1510, 2},  {137, 1511, 8},  {137, 1512, 1},  {137, 1513, 1},
    {137, 1514, 2},  {137, 1515, 8},  {138, 1509, 3},  {141, 1510, 9},  {152, 1511, 10}, {152, 1512, 11},
    {155, 1513, 12}, {155, 1514, 18}, {147, 1514, 13}, {131, 1528, 20}, {131, 1519, 1},  {131, 1520, 1},
    {131, 1521, 2},  {131, 1522, 16}, {131, 1510, 9},  {131, 1511, 17}, {131, 1529, 21}, {142, 1522, 3},
    {162, 1565, 20}, {134, 1271, 25}, {134, 1272, 26}, {101, 1511, 23}, {141, 1589, 24},
};
// Stops the build when rows are added or removed without adjusting the count.
static_assert(std::size(kHelpTable) == 41);

} // namespace

int GetHelpTopic(int page, int control) {
    for (const HelpRow& row : kHelpTable)
        if (row.page == page && row.control == control) return row.topic;
    return 0;
}

void ShowHelpPicture(CWnd* button, bool line) {
    if (!button || !button->GetSafeHwnd()) return;
    // Loaded once for the module's life: every button shows the same picture.
    static HBITMAP pictures[2] = {};
    // A reference into the static array, so the handle loaded below is kept for later calls; a
    // failed load leaves null and is tried again next time.
    HBITMAP& picture = pictures[line ? 1 : 0];
    if (!picture)
        picture = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(line ? IDB_STD_LINE_HELP : IDB_STD_HELP));
    if (!picture) return;
    // The button draws an image in place of its text only with this style set.
    button->ModifyStyle(0, BS_BITMAP);
    button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void ShowHelpPictures(CWnd* dialog, int page) {
    if (!dialog || !dialog->GetSafeHwnd()) return;
    for (const HelpRow& row : kHelpTable) {
        if (row.page != page) continue;
        CWnd* button = dialog->GetDlgItem(row.control);
        char kind[16] = "";
        // The class is checked before the style, because the low style bits name a button type
        // only on buttons; BS_PUSHBUTTON is 0, which other controls can match too.
        if (!button || !::GetClassName(button->GetSafeHwnd(), kind, sizeof kind) ||
            CString(kind).CompareNoCase("Button") != 0)
            continue;
        const DWORD type = button->GetStyle() & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) ShowHelpPicture(button, page == 133);
    }
}

int ShowHelpPopup(HELPINFO* info) {
    if (!info || info->iContextType != HELPINFO_WINDOW) return 1;
    const unsigned id = static_cast<unsigned>(info->iCtrlId);
    // For page 137 and control 1510 the id is 137 * 65536 + 1510 = 8979942; the shift gives back
    // 137, the mask 1510, and the topic is 2.
    const int topic = GetHelpTopic(static_cast<int>(id >> 16), static_cast<int>(id & 0xFFFF));

    CString folder;
    if (CWinApp* app = AfxGetApp(); app && app->m_pszHelpFilePath) {
        folder = app->m_pszHelpFilePath;
        // The program's paths come with "/" as well as "\\" (the file layer gives "/").
        const int cut =
            std::max({folder.ReverseFind('\\'), folder.ReverseFind('/'), folder.ReverseFind(':')});
        // Keeps what precedes the last separator: "C:/app/x.hlp" has it at 6 and leaves "C:/app".
        // A bare file name gives -1 and an empty folder.
        folder = cut >= 0 ? folder.Left(cut) : CString();
    }
    const CString file = folder + "\\Tessavor.chm";

    HH_POPUP popup;
    // pszText stays null, so the text is taken from the help file by this number.
    popup.idString = static_cast<UINT>(topic);
    popup.pszFont = "Arial, 8 ";
    HWND control = static_cast<HWND>(info->hItemHandle);
    return HtmlHelp(control, file, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup)) ? 1 : 0;
}

int ShowTextPopup(CWnd* control, const char* text) {
    if (!control || !control->GetSafeHwnd()) return 0;
    CRect rect;
    control->GetWindowRect(&rect);
    HH_POPUP popup;
    popup.pszText = text;
    // GetWindowRect answers screen coordinates, which is what the pop-up's point expects.
    popup.pt = {rect.left, rect.bottom};
    popup.pszFont = "Arial, 8";
    // No file is needed: idString stays 0 and the text comes from pszText.
    return HtmlHelp(control->GetSafeHwnd(), nullptr, HH_DISPLAY_TEXT_POPUP,
                    reinterpret_cast<DWORD_PTR>(&popup))
               ? 1
               : 0;
}
