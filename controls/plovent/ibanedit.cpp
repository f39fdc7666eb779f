/*
 * Edits IBANs and national account numbers in place, inside the print layout of the country.
 * IbanFieldBase handles keys, clicks and pastes: it takes the working text, the mask, the locked
 * places and the empty pattern from the derived field, changes one copy of the text and gives it
 * back through SetFromUser. IbanEdit yields an IBAN, IbanAccEdit turns it into an account through
 * converter callbacks, and IbanMaskEdit keeps a pattern with unfilled places. Text, mask, print
 * layout and locks share one index per character, separators included. Flag 0x0002 marks a value
 * as the user's until the setter has judged it. Setup must run before a field is built, as the
 * constructor copies the defaults.
 */
#include "ibanedit.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
using orn::plovent::IsDigit;
bool IsLatin(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// In the Windows-1251 code page the Russian alphabet fills 0xC0 to 0xFF, except for the two forms
// of Ё at 0xA8 and 0xB8.
bool IsCyrillic(char c) {
    return static_cast<unsigned char>(c) >= 0xC0 || c == '\xA8' || c == '\xB8';
}
// These mask signs are places for input: "Z" takes a letter, "0" a digit, "A" either. Other signs
// in a mask are separators.
bool IsMaskInput(char m) {
    return m == 'Z' || m == '0' || m == 'A';
}
// The cast matters: a letter above 0x7F is negative as a signed char, and toupper is undefined for
// such values.
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Alnum(const char* s) {
    std::string out;
    for (; s && *s; ++s)
        if (std::isalnum(static_cast<unsigned char>(*s))) out += *s;
    return out;
}

// Each "X" of the print mask takes the next character; the layout ends where they run out.
std::string LayOut(const std::string& chars, const char* print) {
    std::string out;
    size_t k = 0;
    for (const char* p = print; *p && out.size() < 72; ++p) {
        if (*p == 'X') {
            // The stop comes only at the next "X", so a separator before it is already written:
            // "DE893704" in "XXXX XXXX XXXX" gives "DE89 3704 " with the blank at its end.
            if (k >= chars.size()) break;
            out += chars[k++];
        } else {
            out += *p;
        }
    }
    return out;
}

const sIBANFormat& DefaultFormat() {
    // Two letters, two check digits and 28 further places make 32 characters in groups of four.
    // The object is built once, on the first call.
    static const sIBANFormat format("", "ZZ00 AAAA AAAA AAAA AAAA AAAA AAAA AAAA",
                                    "XXkk aaaa aaaa aaaa aaaa aaaa aaaa aaaa",
                                    "XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX");
    return format;
}

// The installed format of a country (exact code), else the one without a country, else the default.
sIBANFormat InstalledFormat(const std::string& country) {
    // The list is a local copy, so the chosen format is returned by value; a reference into it
    // would dangle. The two passes let an exact country win over the entry without a country
    // wherever that one stands in the list.
    const auto formats = SETUP_IBANS::GetFormats();
    for (const auto& f : formats)
        if (country.size() == 2 && country == f.szCountry) return f;
    for (const auto& f : formats)
        if (!f.szCountry[0]) return f;
    return DefaultFormat();
}

// Case is ignored, and a format with an empty country code matches nothing.
bool SameCountry(const char* a, const std::string& b) {
    return a[0] && b.size() >= 2 && Upper(a[0]) == Upper(b[0]) && Upper(a[1]) == Upper(b[1]);
}

// A field whose window does not exist yet reads as empty, so the getters built on this can be
// called before creation.
CString ControlText(const CWnd* wnd, int max) {
    CString text;
    if (wnd->GetSafeHwnd()) wnd->GetWindowText(text);
    return text.Left(max);
}

CString Printable(const IBAN& v) {
    char buf[IBAN::PrintSize] = "";
    v.Get(buf, sizeof buf, IBAN_PRINTABLE);
    return CString(buf);
}

// The check of a finished value: an IBAN with its mod 97-10 check digits, a
// national account by its form only.
bool HoldsAsAccount(const IBAN& v) {
    return v.IsValid(v.IsNative() ? 0 : 1) != 0;
}

CString Trimmed(CString s) {
    std::string t = s.str();
    const auto first = t.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return CString();
    const auto last = t.find_last_not_of(" \t\r\n");
    return CString(t.substr(first, last - first + 1));
}
} // namespace

// ---------------------------------------------------------------- the shared base

BEGIN_MESSAGE_MAP(IbanFieldBase, XEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

bool IbanFieldBase::IsNationalText(const CString& text) const {
    return IBAN(text).IsNative() != 0;
}

// The field's own format goes before the installed ones when it belongs to the same country.
sIBANFormat IbanFieldBase::CountryFormat(const CString& country) const {
    const std::string c = country.str().substr(0, 2);
    if (SameCountry(m_sFormat.szCountry, c)) return m_sFormat;
    return InstalledFormat(c);
}

sIBANFormat IbanFieldBase::FormatOfText(const CString& text) const {
    if (IsNationalText(text)) return SETUP_IBANS::GetNativeFormat();
    return CountryFormat(CString(Alnum(text).substr(0, 2)));
}

// Builds the text of a field without a value. The known characters are collected in prefix
// (country, two check places, bank, account) and then poured into the "X" places of the print
// layout; the places left over follow unfilled: 1 gives the lowest character, 2 the highest, 3 the
// prompt, otherwise "0". With the default format, country "DE", fill "0" and neither bank nor
// account, the result begins "DE00 0000". A national layout has no prefix.
CString IbanFieldBase::BuildEmpty(bool national, char prefixFill, int unfilled, char prompt,
                                  const sIBANFormat* formatOverride) const {
    std::string prefix;
    sIBANFormat format;
    if (national) {
        format = SETUP_IBANS::GetNativeFormat();
    } else {
        // "XX" stands in until a two-letter country is set.
        prefix = m_strCountry.GetLength() == 2 ? m_strCountry.str() : std::string("XX");
        prefix += std::string(2, prefixFill);
        format = formatOverride ? *formatOverride : CountryFormat(CString(prefix.substr(0, 2)));
        const std::string tmpl = Alnum(format.szTemplate);
        if (m_strBank.GetLength() >= 2) {
            // Each "b" of the template takes one character of the bank. A short bank is filled up
            // with "X" and a long one is cut: "1234" on six places gives "1234XX". Counting starts
            // at 4, behind the country and the check digits.
            size_t b = 0;
            for (size_t i = 4; i < tmpl.size(); ++i)
                if (tmpl[i] == 'b')
                    prefix += b < static_cast<size_t>(m_strBank.GetLength())
                                  ? m_strBank[static_cast<int>(b++)]
                                  : 'X';
        }
        if (!m_strAccount.IsEmpty()) {
            // The account is cut or filled up in the same way, but with "0".
            size_t a = 0;
            for (char t : tmpl)
                if (t == 'a')
                    prefix += a < static_cast<size_t>(m_strAccount.GetLength())
                                  ? m_strAccount[static_cast<int>(a++)]
                                  : '0';
        }
    }
    // The mask is stripped to its input signs, so that k counts the same places in the mask, in
    // prefix and in the "X" signs of the print layout.
    std::string mask;
    for (const char* m = format.szMask; *m; ++m)
        if (IsMaskInput(*m)) mask += *m;
    std::string out;
    size_t k = 0;
    for (const char* p = format.szPrint; *p && out.size() < 72; ++p) {
        if (*p != 'X') {
            out += *p;
            continue;
        }
        // Print places beyond the end of the mask are treated as digits.
        const char m = k < mask.size() ? mask[k] : '0';
        if (k < prefix.size())
            out += prefix[k];
        else if (unfilled == 1)
            out += m == 'Z' ? 'A' : '0';
        else if (unfilled == 2)
            out += (m == 'Z' || m == 'A') ? 'Z' : '9';
        else if (unfilled == 3)
            out += prompt;
        else
            out += '0';
        ++k;
    }
    return CString(out);
}

// The separators come from the print layout and not from the mask's own spelling, so that position
// i means the same in the mask and in the shown text. A print layout of more than 72 characters
// gives the bare input signs.
CString IbanFieldBase::MaskOf(const sIBANFormat& f) {
    std::string mask;
    for (const char* m = f.szMask; *m; ++m)
        if (IsMaskInput(*m)) mask += *m;
    if (std::strlen(f.szPrint) > 72) return CString(mask);
    return CString(LayOut(mask, f.szPrint));
}

// Spreads the lock string over the print layout. Blanks in it do not count, "X" locks a place and
// another sign leaves it free; places behind its end are free too. "XX--XXXX" over "XXXX XXXX"
// gives "XX-- XXXX": the country and the second group are locked, the check digits are not.
CString IbanFieldBase::LockedOf(const sIBANFormat& f) const {
    std::string locked;
    for (char c : m_strLocked.str())
        if (c != ' ') locked += c;
    std::string out;
    size_t k = 0;
    for (const char* p = f.szPrint; *p && out.size() < 71; ++p) {
        if (*p == 'X') {
            if (k >= locked.size()) break;
            out += locked[k++];
        } else {
            out += *p;
        }
    }
    return CString(out);
}

bool IbanFieldBase::LockedPositionsMatch(const CString& printable, const CString& empty,
                                         const CString& locked) const {
    // Both length tests protect the indexing below: locked is never longer than printable here.
    if (printable.GetLength() < empty.GetLength() || printable.GetLength() < locked.GetLength()) return false;
    // A locked place must show what the empty pattern shows, whatever the case. With "XX" locked
    // and a pattern that begins "DE00", "DE89" passes and "FR76" does not.
    for (int i = 0; i < locked.GetLength(); ++i)
        if (locked[i] == 'X' && Upper(printable[i]) != Upper(empty[i])) return false;
    return true;
}

// Takes the flags as they were before the setter cleared 0x0002. With 0x0001 set, a value from the
// program may break the locks; one from the user is still held to them.
bool IbanFieldBase::KeepsLockedPositions(const IBAN& value, const CString& printable, WORD remembered) const {
    if ((remembered & 0x0001) && !(remembered & 0x0002)) return true;
    char country[3] = "";
    value.GetCountry(country, sizeof country);
    return LockedPositionsMatch(printable, EmptyOf(), LockedOf(CountryFormat(country)));
}

LRESULT IbanFieldBase::PasteAsUser(const std::function<int(const CString&)>& take) {
    int start = 0, end = 0;
    GetSelection(start, end);
    // The old text must be read before the paste, which overwrites it; it is the only copy for
    // putting things back.
    const CString before = Text();
    if (!PasteOverSelectionOrAll()) return 1;
    // A refused value has already rewritten the text: the paste is taken back by hand.
    if (!take(Trimmed(Text()))) Show(before, start);
    return 1;
}

void IbanFieldBase::CopyDefaults(WORD flags, const CString& country, const CString& bank,
                                 const CString& account, const CString& locked) {
    m_nFlags = flags;
    m_strCountry = country, m_strBank = bank, m_strAccount = account, m_strLocked = locked;
}

// A null argument takes the class default, while an empty string really clears the bank, the
// account or the locks. The country is different: a string that is not two characters long leaves
// the default in place.
void IbanFieldBase::ResetStrings(const char* country, const char* bank, const char* account,
                                 const char* locked, const CString& defCountry, const CString& defBank,
                                 const CString& defAccount, const CString& defLocked) {
    m_strCountry = defCountry, m_strBank = defBank, m_strAccount = defAccount, m_strLocked = defLocked;
    if (country && std::strlen(country) == 2) m_strCountry = country;
    if (bank) m_strBank = bank;
    if (account) m_strAccount = account;
    if (locked) m_strLocked = locked;
}

// Edits a copy of the text by position and never inserts, so separators and later places do not
// shift. The steps depend on their order: clear the selection, serve Backspace, step over
// separators, step over locked places, and only then judge the character for the place finally
// reached.
void IbanFieldBase::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (IsReadOnly() || IsFixed()) return;
    const CString mask = MaskNow();
    // Without a mask there is no layout to keep, and Ctrl combinations are commands rather than
    // text; both are left to the edit control.
    if (ControlHeld() || mask.IsEmpty()) {
        Default();
        return;
    }
    const CString empty = EmptyOf();
    std::string work = WorkingText().str();
    int start = 0, caret = 0;
    GetSelection(start, caret);
    if (start != caret) {
        // Selected places return to the empty pattern, which holds the same separators and the
        // fixed characters of the locked places. This is shown before the key is judged, so a
        // refused key still clears the selection.
        for (int i = start; i < caret && i < mask.GetLength() && i < static_cast<int>(work.size()); ++i)
            if (i < empty.GetLength()) work[i] = empty[i];
        SetFromUser(CString(work));
        caret = start;
    }
    const char c = static_cast<char>(ch);
    if (ch == '\b') {
        if (caret <= 0) {
            MessageBeep(0);
            return;
        }
        // Backspace blanks the place before the caret without pulling the rest to the left. On a
        // separator the pattern gives the separator back, so only the caret moves: from 5 to 4 in
        // "DE89 3704".
        const int pos = caret - 1;
        char blank = '0';
        if (pos < empty.GetLength())
            blank = empty[pos];
        else if (pos < mask.GetLength())
            blank = mask[pos] == 'A' ? '0' : mask[pos] == 'Z' ? 'X' : mask[pos];
        if (pos < static_cast<int>(work.size())) work[pos] = blank;
        SetFromUser(CString(work));
        Select(pos, pos);
        return;
    }
    if (caret >= mask.GetLength()) {
        MessageBeep(0);
        return;
    }
    // A blank fits wherever input is taken, because it is later replaced by the pattern's own
    // character.
    auto fits = [&](int pos) {
        const char m = mask[pos];
        if (IsDigit(c)) return m == '0' || m == 'A';
        if (std::isalpha(static_cast<unsigned char>(c))) return m == 'A' || m == 'Z';
        return c == ' ' && IsMaskInput(m);
    };
    // On a separator the key belongs to the next input place, past several separators if need be:
    // at 4 in "ZZ00 AAAA" the character goes to 5. If it does not fit there, the caret stays where
    // it was.
    if (!IsMaskInput(mask[caret])) {
        int next = caret + 1;
        while (next < mask.GetLength() && !IsMaskInput(mask[next]))
            ++next;
        if (next >= mask.GetLength() || !fits(next)) {
            MessageBeep(0);
            return;
        }
        caret = next;
    }
    const CString locked = LockedNow();
    auto isLocked = [&](int pos) { return pos < locked.GetLength() && locked[pos] == 'X'; };
    // Typing the character a locked place already shows just moves on, so a user can type the
    // whole number from the start. Another character jumps to the next free place that takes it:
    // with "DE" locked, a 3 typed at position 0 lands on the first check digit at 2.
    if (isLocked(caret)) {
        if (caret < empty.GetLength() && Upper(c) == Upper(empty[caret])) {
            Select(caret + 1, caret + 1);
            return;
        }
        int next = caret + 1;
        while (next < mask.GetLength() && (!IsMaskInput(mask[next]) || isLocked(next) || !fits(next)))
            ++next;
        if (next >= mask.GetLength()) {
            MessageBeep(0);
            return;
        }
        caret = next;
    }
    char put;
    bool upper = false;
    // Space acts as an eraser: the place gets the pattern's character, or behind the pattern "X"
    // in the two country places and "0" elsewhere.
    if (c == ' ') {
        put = caret < empty.GetLength() ? empty[caret] : (caret < 2 ? 'X' : '0');
    } else if (IsLatin(c) ||
               (!RefusesCyrillic() && std::isalpha(static_cast<unsigned char>(c)) && !IsCyrillic(c))) {
        if (mask[caret] != 'A' && mask[caret] != 'Z') {
            MessageBeep(0);
            return;
        }
        put = c;
        upper = UpperCasesLetters();
    } else if (IsDigit(c) && (mask[caret] == '0' || mask[caret] == 'A')) {
        put = c;
    } else {
        MessageBeep(0);
        return;
    }
    // A text shorter than the mask grows by one character at its end; otherwise the place is
    // overwritten.
    if (caret < static_cast<int>(work.size()))
        work[caret] = put;
    else
        work += put;
    // The whole text is raised and not just the new letter, so small letters that came in earlier
    // are brought into line too.
    if (upper)
        for (char& w : work)
            w = Upper(w);
    SetFromUser(CString(work));
    // The caret is set last, since replacing the window text puts it back to the start.
    Select(caret + 1, caret + 1);
}

void IbanFieldBase::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    const CString print = PrintableNow();
    if (print.IsEmpty()) {
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
    int start = 0, caret = 0;
    GetSelection(start, caret);
    // A separator is a sign of the print layout other than "X"; the range test lets the loop below
    // run off either end.
    auto separator = [&](int pos) { return pos >= 0 && pos < print.GetLength() && print[pos] != 'X'; };
    if (ch == VK_LEFT || ch == VK_PRIOR || ch == VK_RIGHT || ch == VK_NEXT) {
        const bool left = ch == VK_LEFT || ch == VK_PRIOR;
        // One step is counted for the key and one for each separator in its way, so the caret does
        // not rest between a separator and its neighbour: Right at 4 in "XXXX XXXX" moves to 6,
        // Left at 5 moves to 3.
        int times = 1;
        for (int pos = left ? caret - 1 : caret; separator(pos); pos += left ? -1 : 1)
            ++times;
        // The edit moves the caret with the arrows; the page keys follow the arrows here.
        const UINT key = left ? VK_LEFT : VK_RIGHT;
        for (int i = 0; i < times; ++i)
            if (key == ch)
                XEdit::OnKeyDown(ch, repeat, flags);
            else
                DefaultKey(key);
        return;
    }
    if (ch != VK_DELETE) {
        XEdit::OnKeyDown(ch, repeat, flags);
        return;
    }
    if (IsReadOnly() || IsFixed()) return;
    const CString mask = MaskNow();
    if (mask.IsEmpty()) {
        Default();
        return;
    }
    const CString empty = EmptyOf();
    std::string work = WorkingText().str();
    // Without a selection Delete works on the one place at the caret. As with Backspace, nothing
    // moves up and separators stay.
    const int end = start == caret ? caret + 1 : caret;
    for (int i = start; i < end && i < static_cast<int>(work.size()); ++i) {
        // Behind the end of the pattern there is nothing to put back, so the text is cut off
        // there.
        if (i >= empty.GetLength()) {
            work.resize(static_cast<size_t>(i));
            break;
        }
        work[i] = empty[i];
    }
    SetFromUser(CString(work));
    Select(start, start);
}

void IbanFieldBase::OnContextMenu(CWnd* wnd, CPoint pos) {
    Default();
}

// A field without a value shows its empty pattern on focus, with the caret
// where the focus flags put it or at the start.
void IbanFieldBase::OnLButtonDown(UINT, CPoint) {
    // A click into a value keeps the usual caret placing; a blank field and one showing its empty
    // pattern are treated alike.
    const CString text = Text();
    if (text.IsEmpty() || text == EmptyOf())
        ClickWithoutValue();
    else
        Default();
}

void IbanFieldBase::PlaceCaretOnFocus() {
    // Three flag bits choose the group where the caret starts: 0x1000 the "k" places, 0x2000 the
    // "b" places, otherwise the "a" places. If several are set, the first of these wins.
    const WORD which = m_nFlags & 0x7000;
    if (!which || NationalLayout()) return;
    const char letter = (which & 0x1000) ? 'k' : (which & 0x2000) ? 'b' : 'a';
    const sIBANFormat f = ValueFormat();
    // The template is laid out like the text, so the index found is a caret position. "XXkkaaaa"
    // becomes "XXkk aaaa", with "k" at 2 and "a" at 5. A letter the template lacks leaves the
    // caret alone.
    const std::string laid = LayOut(Alnum(f.szTemplate), f.szPrint);
    const size_t pos = laid.find(letter);
    if (pos != std::string::npos && pos > 0) Select(static_cast<int>(pos), static_cast<int>(pos));
}

// ---------------------------------------------------------------- IbanEdit

CString IbanEdit::m_strDefCountry, IbanEdit::m_strDefBank, IbanEdit::m_strDefAccount,
    IbanEdit::m_strDefLocked;
WORD IbanEdit::m_nDefFlags = 0;

IMPLEMENT_DYNCREATE(IbanEdit, XEdit)

BEGIN_MESSAGE_MAP(IbanEdit, IbanFieldBase)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPasteFromClipboard)
ON_MESSAGE(WM_QUERY_CONTROL_SUBTYPE, OnQueryControlSubtype)
END_MESSAGE_MAP()

IbanEdit::IbanEdit() : IbanEdit(nullptr, nullptr, nullptr, nullptr) {}
IbanEdit::IbanEdit(const char* country) : IbanEdit(country, nullptr, nullptr, nullptr) {}
IbanEdit::IbanEdit(const char* country, const char* bank, const char* account)
    : IbanEdit(country, bank, account, nullptr) {}
IbanEdit::IbanEdit(const char* country, const char* bank, const char* account, const char* locked) {
    m_nFlags = m_nDefFlags;
    Reset(country, bank, account, locked);
}
IbanEdit::~IbanEdit() = default;

void IbanEdit::Reset(const char* country, const char* bank, const char* account, const char* locked) {
    ResetStrings(country, bank, account, locked, m_strDefCountry, m_strDefBank, m_strDefAccount,
                 m_strDefLocked);
}

// Changes the defaults only: fields already built keep their flags, and take new strings at their
// next Reset. The flags are replaced at each call, whereas a null string keeps the earlier
// default.
void IbanEdit::Setup(const char* country, const char* bank, const char* account, const char* locked,
                     WORD flags) {
    m_nDefFlags = flags;
    if (country && std::strlen(country) == 2) m_strDefCountry = country;
    if (bank) m_strDefBank = bank;
    if (account) m_strDefAccount = account;
    if (locked) m_strDefLocked = locked;
}

// Bit 0x0010 admits IBANs and 0x0020 national numbers. With both set the text in the field
// decides; with neither the layout is that of an IBAN.
bool IbanEdit::NationalLayout() const {
    const WORD f = m_nFlags & 0x0030;
    if (f == 0x0020) return true;
    if (f == 0x0030) return IBAN(Text()).IsNative() != 0;
    return false;
}

CString IbanEdit::GetEmpty() const {
    // 0x0100 asks for the lowest characters in unfilled places and 0x0200 for the highest; 0x0100
    // wins if both are set.
    const int unfilled = (m_nFlags & 0x0100) ? 1 : (m_nFlags & 0x0200) ? 2 : 0;
    return BuildEmpty(NationalLayout(), '0', unfilled, 0, nullptr);
}

// The empty pattern is only a picture on the screen and counts as no value, whatever its case.
IBAN IbanEdit::GetValue() const {
    const CString text = ControlText(this, 71);
    if (text.IsEmpty() || text.CompareNoCase(GetEmpty()) == 0) return IBAN();
    return IBAN(text);
}

CString IbanEdit::GetValueStr() const {
    const IBAN v = GetValue();
    return v.IsEmpty() ? CString() : Printable(v);
}

sIBANFormat IbanEdit::ValueFormat() const {
    IBAN v = GetValue();
    // Without a value the empty pattern supplies the country, so the mask and the print layout
    // exist before the first key.
    if (v.IsEmpty()) v = IBAN(GetEmpty());
    if (v.IsNative()) return SETUP_IBANS::GetNativeFormat();
    char country[3] = "";
    v.GetCountry(country, sizeof country);
    return CountryFormat(country);
}

CString IbanEdit::GetPrintable() const {
    return CString(ValueFormat().szPrint);
}
CString IbanEdit::GetMask() const {
    return MaskOf(ValueFormat());
}

CString IbanEdit::GetLocked() const {
    IBAN v = GetValue();
    if (v.IsEmpty()) v = IBAN(GetEmpty());
    if (v.IsNative()) return CString();
    return LockedOf(ValueFormat());
}

int IbanEdit::SetValue(const IBAN& value) {
    // The flags are kept before 0x0002 is cleared, because the lock test must still know whether
    // the user gave the value. Clearing it makes the next call count as the program's again.
    const WORD remembered = m_nFlags;
    m_nFlags &= static_cast<WORD>(~0x0002);
    const WORD f = m_nFlags;
    const bool empty = value.IsEmpty() != 0;
    const bool national = !empty && value.IsNative();
    // An IBAN needs 0x0010 or a field with no flags at all, a national number needs 0x0020; an
    // empty value is taken in either case.
    const bool accepted = empty || (!national && ((f & 0x0010) || f == 0)) || (national && (f & 0x0020));
    const bool showPattern = (f & 0x0300) != 0;
    bool pass = accepted;
    const CString printable = empty ? CString() : Printable(value);
    if (accepted && !empty && !national) pass = KeepsLockedPositions(value, printable, remembered);
    if (pass) {
        SetWindowText(empty && showPattern ? GetEmpty() : printable);
        return 1;
    }
    // A refused value also removes the old text, which is why PasteAsUser keeps a copy of its own.
    SetWindowText(showPattern ? GetEmpty() : CString());
    return 0;
}

CString IbanEdit::WorkingText() const {
    const CString v = GetValueStr();
    return v.IsEmpty() ? GetEmpty() : v;
}

int IbanEdit::SetFromUser(const CString& text) {
    m_nFlags |= 0x0002;
    return SetValue(IBAN(text));
}

void IbanEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    // The pattern must be shown before the caret is placed, since new window text resets the
    // caret.
    if (GetValue().IsEmpty()) SetWindowText(GetEmpty());
    PlaceCaretOnFocus();
}

void IbanEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const IBAN v = GetValue();
    if (v.IsEmpty()) {
        // The pattern is wiped on leaving unless the field is set to keep it in view, by
        // m_bZeroShow or by one of the pattern flags 0x0300.
        if (!m_bZeroShow && !(m_nFlags & 0x0300)) SetWindowText("");
        return;
    }
    if (!HoldsAsAccount(v)) {
        MessageBox("Неверное значение счёта!", "Счёт", MB_OK);
        // After the message the number is dropped, so a mistyped one does not stay in the field
        // once the focus has gone.
        SetValue(IBAN());
    }
}

LRESULT IbanEdit::OnPasteFromClipboard(WPARAM, LPARAM) {
    return PasteAsUser([this](const CString& text) { return SetFromUser(text); });
}

namespace {
IbanEdit* IbanEditOf(CDataExchange* pDX, int id) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    // FromHandlePermanent finds only windows attached to an object, and the cast gives null for
    // another class. Fail throws, so a null pointer never reaches the caller.
    auto* edit = dynamic_cast<IbanEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (!edit) pDX->Fail();
    return edit;
}

// A mistyped number is not stored: the form stays open on the field, its text kept.
void RefuseMistyped(CDataExchange* pDX, IbanEdit* edit) {
    const IBAN v = edit->GetValue();
    // An empty field is not a mistake here: it passes and is stored as an empty value.
    if (v.IsEmpty() || HoldsAsAccount(v)) return;
    edit->MessageBox("Неверное значение счёта!", "Счёт", MB_OK);
    pDX->Fail();
}
} // namespace

void DDX_Iban(CDataExchange* pDX, int id, IBAN& value) {
    IbanEdit* edit = IbanEditOf(pDX, id);
    if (pDX->m_bSaveAndValidate) {
        RefuseMistyped(pDX, edit);
        value = edit->GetValue();
    } else {
        edit->SetValue(value);
    }
}

void DDX_IbanStr(CDataExchange* pDX, int id, CString& value) {
    IbanEdit* edit = IbanEditOf(pDX, id);
    if (pDX->m_bSaveAndValidate) {
        RefuseMistyped(pDX, edit);
        value = edit->GetValueStr();
    } else {
        edit->SetValue(value);
    }
}

// ---------------------------------------------------------------- IbanAccEdit

fpIbanConvert IbanAccEdit::m_fpDefIbanToNative = nullptr;
fpIbanConvert IbanAccEdit::m_fpDefNativeToIban = nullptr;
CString IbanAccEdit::m_strDefCountry, IbanAccEdit::m_strDefBank, IbanAccEdit::m_strDefAccount,
    IbanAccEdit::m_strDefLocked;
WORD IbanAccEdit::m_nDefFlags = 0;

IMPLEMENT_DYNCREATE(IbanAccEdit, XEdit)

BEGIN_MESSAGE_MAP(IbanAccEdit, IbanFieldBase)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPasteFromClipboard)
ON_MESSAGE(WM_QUERY_CONTROL_SUBTYPE, OnQueryControlSubtype)
END_MESSAGE_MAP()

IbanAccEdit::IbanAccEdit() : IbanAccEdit(nullptr, nullptr, nullptr, nullptr) {}
IbanAccEdit::IbanAccEdit(const char* country) : IbanAccEdit(country, nullptr, nullptr, nullptr) {}
IbanAccEdit::IbanAccEdit(const char* country, const char* bank, const char* account)
    : IbanAccEdit(country, bank, account, nullptr) {}
IbanAccEdit::IbanAccEdit(const char* country, const char* bank, const char* account, const char* locked)
    : m_fpIbanToNative(m_fpDefIbanToNative), m_fpNativeToIban(m_fpDefNativeToIban) {
    m_nFlags = m_nDefFlags;
    Reset(country, bank, account, locked);
}
IbanAccEdit::~IbanAccEdit() = default;

void IbanAccEdit::Reset(const char* country, const char* bank, const char* account, const char* locked) {
    ResetStrings(country, bank, account, locked, m_strDefCountry, m_strDefBank, m_strDefAccount,
                 m_strDefLocked);
}

// The two converters are replaced at each call, also by null, which leaves later fields without a
// conversion. Null strings keep the earlier defaults.
void IbanAccEdit::Setup(fpIbanConvert toNative, fpIbanConvert toIban, const char* country, const char* bank,
                        const char* account, const char* locked, WORD flags) {
    m_fpDefIbanToNative = toNative;
    m_fpDefNativeToIban = toIban;
    m_nDefFlags = flags;
    if (country && std::strlen(country) == 2) m_strDefCountry = country;
    if (bank) m_strDefBank = bank;
    if (account) m_strDefAccount = account;
    if (locked) m_strDefLocked = locked;
}

void IbanAccEdit::PreSubclassWindow() {
    IbanFieldBase::PreSubclassWindow();
    // Text set in the dialog resource is removed, so the field starts without a value.
    SetIban("");
}

int IbanAccEdit::SetCapability(long currency, ...) {
    // The list starts anew here, so this call must come before SetCapabilityVar adds more. A
    // currency of 840 gives "p_currency=840", and a pair added later follows after ";". Zero or a
    // negative currency adds nothing.
    m_strCapability.Empty();
    if (currency > 0) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%ld", currency);
        SetCapabilityVar("p_currency", buf);
    }
    return 1;
}

int IbanAccEdit::SetCapabilityVar(const char* name, const char* value) {
    if (!name || !value) return 1;
    if (!m_strCapability.IsEmpty()) m_strCapability += ";";
    m_strCapability += name;
    m_strCapability += "=";
    m_strCapability += value;
    return 1;
}

void IbanAccEdit::Report(const char* text) {
    MessageBox(text, "Счёт", MB_OK);
}

// Returns the text as shown, blanks included; GetValue brings it to the stored form itself.
CString IbanAccEdit::GetIban() const {
    const CString text = ControlText(this, 71);
    if (text.IsEmpty() || text.CompareNoCase(GetEmpty()) == 0) return CString();
    return text;
}

CString IbanAccEdit::GetEmpty() const {
    return BuildEmpty((m_nFlags & 0x0020) != 0, '0', 0, 0, nullptr);
}

sIBANFormat IbanAccEdit::ValueFormat() const {
    CString text = GetIban();
    if (text.IsEmpty()) text = GetEmpty();
    const IBAN v(text);
    if (v.IsNative()) return SETUP_IBANS::GetNativeFormat();
    char country[3] = "";
    v.GetCountry(country, sizeof country);
    return CountryFormat(country);
}

CString IbanAccEdit::GetPrintable() const {
    return CString(ValueFormat().szPrint);
}
CString IbanAccEdit::GetMask() const {
    return MaskOf(ValueFormat());
}
CString IbanAccEdit::GetLocked() const {
    CString text = GetIban();
    if (text.IsEmpty()) text = GetEmpty();
    if (IBAN(text).IsNative()) return CString();
    return LockedOf(ValueFormat());
}

int IbanAccEdit::SetIban(const IBAN& value) {
    const WORD remembered = m_nFlags;
    // Cleared for the same reason as in IbanEdit::SetValue: the user's mark holds for one value
    // only.
    m_nFlags &= static_cast<WORD>(~0x0002);
    const bool empty = value.IsEmpty() != 0;
    const bool national = !empty && value.IsNative();
    const bool nationalField = (m_nFlags & 0x0020) != 0;
    // The field takes exactly one kind: national numbers with 0x0020 set, IBANs without it. There
    // is no mixed mode as in IbanEdit.
    const bool accepted = empty || national == nationalField;
    bool pass = accepted;
    const CString printable = empty ? CString() : Printable(value);
    if (accepted && !empty && !national) pass = KeepsLockedPositions(value, printable, remembered);
    SetWindowText(pass ? printable : CString());
    return pass ? 1 : 0;
}

CString IbanAccEdit::WorkingText() const {
    const CString v = GetIban();
    if (v.IsEmpty()) return GetEmpty();
    return Printable(IBAN(v));
}

int IbanAccEdit::SetFromUser(const CString& text) {
    m_nFlags |= 0x0002;
    return SetIban(IBAN(text));
}

// Tries the cheapest source first: a national number is the account already, then comes the
// remembered pair, then the converter. No value, no account found and a failed conversion all give
// an empty Account; only the messages, governed by the flags, tell them apart.
Account IbanAccEdit::GetValue() {
    const IBAN iban(GetIban());
    if (iban.IsEmpty()) return Account();
    char stored[IBAN::TextSize] = "";
    iban.Get(stored, sizeof stored, IBAN_STORED);
    if (iban.IsNative()) return Account(stored);
    // The pair is the last successful conversion in either direction, so reading back an account
    // just loaded needs no converter call.
    if (m_strLastIban == stored && !m_strLastNative.IsEmpty())
        return Account(static_cast<const char*>(m_strLastNative));
    if (m_fpIbanToNative) {
        char out[16] = "";
        // A zero answer means that the conversion failed, a nonzero one with an empty buffer that
        // there is no such account. These are reported under 0x0100 and 0x0200.
        if (m_fpIbanToNative(stored, m_strCapability, out, sizeof out)) {
            // Ends the string even if the converter filled the whole buffer, which leaves room for
            // 15 characters.
            out[sizeof out - 1] = '\0';
            if (!out[0]) {
                if (m_nFlags & 0x0200) Report("Не найден счёт!");
                return Account();
            }
            m_strLastIban = stored;
            m_strLastNative = out;
            return Account(out);
        }
    }
    // Reached when there is no converter or when it failed; an account that was not found has
    // returned above.
    if (m_nFlags & 0x0100) Report("Ошибка при поиске счёта!");
    return Account();
}

CString IbanAccEdit::GetValueStr() {
    char buf[Account::StrSize];
    return CString(GetValue().ToStr(buf, 1));
}

int IbanAccEdit::SetValue(const Account& value) {
    if (value == 0) return SetIban("");
    char native[Account::StrSize];
    value.ToStr(native, 1);
    if (m_nFlags & 0x0020) return SetIban(native);
    // Reuses the pair GetValue may have stored, so the IBAN the user typed comes back unchanged
    // for the same account.
    if (!m_strLastIban.IsEmpty() && m_strLastNative == native) return SetIban(m_strLastIban);
    if (m_fpNativeToIban) {
        char out[36] = "";
        if (m_fpNativeToIban(native, m_strCapability, out, sizeof out)) {
            out[sizeof out - 1] = '\0';
            // An empty result is remembered and shown as a blank field unless 0x0200 asks for a
            // message; then it goes on to the common ending.
            if (out[0] || !(m_nFlags & 0x0200)) {
                m_strLastIban = out;
                m_strLastNative = native;
                return SetIban(out);
            }
            Report("Не найден счёт!");
        } else if (m_nFlags & 0x0100) {
            Report("Ошибка при поиске счёта!");
        }
    } else if (m_nFlags & 0x0100) {
        Report("Ошибка при поиске счёта!");
    }
    // After a failed conversion 0x0080 leaves the old text in place, otherwise the field is
    // blanked. Both ways answer 1, so DDX_IbanAcc does not fail the exchange for it.
    if (m_nFlags & 0x0080) return 1;
    return SetIban("");
}

void IbanAccEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    if (GetIban().IsEmpty()) SetWindowText(GetEmpty());
    PlaceCaretOnFocus();
}

void IbanAccEdit::OnKillFocus(CWnd* newWnd) {
    Default();
    const CString text = GetIban();
    if (text.IsEmpty()) {
        if (!m_bZeroShow) SetWindowText("");
        return;
    }
    if (!HoldsAsAccount(IBAN(text))) {
        Report("Неверное значение счёта!");
        SetIban("");
    }
}

LRESULT IbanAccEdit::OnPasteFromClipboard(WPARAM, LPARAM) {
    return PasteAsUser([this](const CString& text) { return SetFromUser(text); });
}

void DDX_IbanAcc(CDataExchange* pDX, int id, Account& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    auto* edit = dynamic_cast<IbanAccEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (!edit) pDX->Fail();
    // Loading fails when SetIban refuses the converted number, for instance because it contradicts
    // the locked places.
    if (pDX->m_bSaveAndValidate)
        value = edit->GetValue();
    else if (!edit->SetValue(value))
        pDX->Fail();
}

// ---------------------------------------------------------------- IbanMaskEdit

unsigned char IbanMaskEdit::m_cDefSymbol = '_';
// A further sign that SetValue counts as an unfilled place in the lock test; 0 means there is
// none.
unsigned char IbanMaskEdit::m_cDefSymbolA = 0;
unsigned char IbanMaskEdit::m_cDefPrompt = '?';
CString IbanMaskEdit::m_strDefCountry, IbanMaskEdit::m_strDefBank, IbanMaskEdit::m_strDefAccount,
    IbanMaskEdit::m_strDefLocked;
WORD IbanMaskEdit::m_nDefFlags = 0;

IMPLEMENT_DYNCREATE(IbanMaskEdit, XEdit)

BEGIN_MESSAGE_MAP(IbanMaskEdit, IbanFieldBase)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPasteFromClipboard)
END_MESSAGE_MAP()

IbanMaskEdit::IbanMaskEdit() : IbanMaskEdit(nullptr, nullptr, nullptr, nullptr) {}
IbanMaskEdit::IbanMaskEdit(const char* country) : IbanMaskEdit(country, nullptr, nullptr, nullptr) {}
IbanMaskEdit::IbanMaskEdit(const char* country, const char* bank, const char* account)
    : IbanMaskEdit(country, bank, account, nullptr) {}
IbanMaskEdit::IbanMaskEdit(const char* country, const char* bank, const char* account, const char* locked)
    : m_cSymbol(m_cDefSymbol), m_cSymbolA(m_cDefSymbolA), m_cPrompt(m_cDefPrompt) {
    m_nFlags = m_nDefFlags;
    Reset(country, bank, account, locked);
}
IbanMaskEdit::~IbanMaskEdit() = default;

void IbanMaskEdit::Reset(const char* country, const char* bank, const char* account, const char* locked) {
    ResetStrings(country, bank, account, locked, m_strDefCountry, m_strDefBank, m_strDefAccount,
                 m_strDefLocked);
    // The pattern depends on the strings just set, so a live field is redrawn and its text is
    // lost. Before the window exists this is left to PreSubclassWindow.
    if (GetSafeHwnd()) SetValue("");
}

void IbanMaskEdit::Setup(const char* country, const char* bank, const char* account, const char* locked,
                         WORD flags) {
    m_nDefFlags = flags;
    if (country && std::strlen(country) == 2) m_strDefCountry = country;
    if (bank) m_strDefBank = bank;
    if (account) m_strDefAccount = account;
    // An empty lock string is ignored here, unlike the bank and the account, which it clears.
    if (locked && *locked) m_strDefLocked = locked;
}

void IbanMaskEdit::PreSubclassWindow() {
    IbanFieldBase::PreSubclassWindow();
    SetValue("");
}

CString IbanMaskEdit::ToValue(const CString& shown) const {
    std::string out;
    for (char c : shown.str()) {
        if (static_cast<unsigned char>(c) == m_cPrompt)
            out += static_cast<char>(m_cSymbol);
        else if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) == m_cSymbol)
            out += c;
    }
    return CString(out);
}

CString IbanMaskEdit::GetValue() const {
    return ToValue(ControlText(this, 71));
}
CString IbanMaskEdit::GetEmptyValue() const {
    return ToValue(GetEmpty());
}

sIBANFormat IbanMaskEdit::UseNativeFormat(const char*) const {
    return SETUP_IBANS::GetNativeFormat();
}

// Null stands for the field's own value. Only installed formats are looked at, so callers compare
// m_sFormat themselves.
sIBANFormat IbanMaskEdit::UseFormat(const char* text) const {
    const std::string t = text ? std::string(text) : GetValue().str();
    return InstalledFormat(t.substr(0, std::min<size_t>(2, t.size())));
}

// Decides by shape alone: the text needs exactly as many characters as the national mask has input
// places, and each must suit its place. An unfilled sign suits them all, so a half-filled number
// can be recognised.
int IbanMaskEdit::IsNative(const char* text) const {
    const std::string t = text ? std::string(text) : GetValue().str();
    if (t.empty()) return FALSE;
    const sIBANFormat native = UseNativeFormat(text);
    std::string mask;
    for (const char* m = native.szMask; *m; ++m)
        if (IsMaskInput(*m)) mask += *m;
    if (t.size() != mask.size()) return FALSE;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == m_cPrompt || c == m_cSymbol) continue;
        const char m = mask[i];
        const bool ok =
            (m == '0' && IsDigit(t[i])) || (m == 'A' && std::isalnum(c)) || (m == 'Z' && std::isalpha(c));
        if (!ok) return FALSE;
    }
    return TRUE;
}

bool IbanMaskEdit::NationalLayout() const {
    const WORD f = m_nFlags & 0x0030;
    if (f == 0x0020) return true;
    if (f != 0x0030) return false;
    std::string t;
    // A text of prompts only would pass IsNative whenever its length happens to fit, so an
    // untouched field is not taken for a national number.
    bool onlyPrompts = true;
    const CString text = ControlText(this, 71); // the loop must not outlive its text
    for (char c : text.str())
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) == m_cPrompt ||
            static_cast<unsigned char>(c) == m_cSymbol) {
            t += c;
            if (static_cast<unsigned char>(c) != m_cPrompt) onlyPrompts = false;
        }
    return !onlyPrompts && IsNative(t.c_str());
}

// The order matters: a national number has no country code, so it must be recognised before its
// first two characters are compared with one.
sIBANFormat IbanMaskEdit::ValueFormat() const {
    const CString value = GetValue();
    if (IsNative(value)) return UseNativeFormat(value);
    const std::string v = value.str();
    if (SameCountry(m_sFormat.szCountry, v)) return m_sFormat;
    return UseFormat(value);
}

CString IbanMaskEdit::GetEmpty() const {
    if (NationalLayout())
        return BuildEmpty(true, static_cast<char>(m_cPrompt), 3, static_cast<char>(m_cPrompt), nullptr);
    const std::string country = m_strCountry.GetLength() == 2 ? m_strCountry.str() : std::string("XX");
    sIBANFormat f = UseFormat(country.c_str());
    if (SameCountry(m_sFormat.szCountry, country)) f = m_sFormat;
    return BuildEmpty(false, static_cast<char>(m_cPrompt), 3, static_cast<char>(m_cPrompt), &f);
}

CString IbanMaskEdit::GetPrintable() const {
    return CString(ValueFormat().szPrint);
}
CString IbanMaskEdit::GetMask() const {
    return MaskOf(ValueFormat());
}
CString IbanMaskEdit::GetLocked() const {
    if (IsNative(GetValue())) return CString();
    return LockedOf(ValueFormat());
}

int IbanMaskEdit::SetValue(const char* text) {
    std::string clean;
    // Separators and stray characters are dropped first, so a number may come with or without its
    // blanks; null counts as empty.
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || c == m_cSymbol || c == m_cPrompt) clean += *p;
    }
    auto showPattern = [&] {
        std::string e = GetEmpty().str();
        for (char& c : e)
            if (static_cast<unsigned char>(c) == m_cSymbol) c = static_cast<char>(m_cPrompt);
        SetWindowText(CString(e));
    };
    if (clean.empty()) {
        showPattern();
        return 1;
    }
    const WORD remembered = m_nFlags;
    m_nFlags &= static_cast<WORD>(~0x0002);
    const WORD f = m_nFlags;
    const bool national = IsNative(clean.c_str()) != 0;
    const bool accepted = (!national && ((f & 0x0010) || f == 0)) || (national && (f & 0x0020));
    if (accepted) {
        sIBANFormat format = national ? UseNativeFormat(clean.c_str()) : UseFormat(clean.c_str());
        if (!national && SameCountry(m_sFormat.szCountry, clean)) format = m_sFormat;
        // A partly filled number keeps its unfilled places, so the field keeps the
        // whole layout and the next key edits it in place.
        size_t places = 0;
        for (const char* m = format.szMask; *m; ++m)
            if (IsMaskInput(*m)) ++places;
        if (clean.size() < places) clean.append(places - clean.size(), static_cast<char>(m_cSymbol));
        std::string shown = LayOut(clean, format.szPrint);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) == m_cSymbol) c = static_cast<char>(m_cPrompt);
        bool pass = true;
        // The same rule as KeepsLockedPositions, which cannot serve here because it works on an
        // IBAN object and this text may be incomplete.
        if (!((remembered & 0x0001) && !(remembered & 0x0002)) && !national) {
            // Unfilled places of the value count as "0"; the empty pattern is taken as it is.
            std::string probe = shown;
            for (char& c : probe) {
                const unsigned char u = static_cast<unsigned char>(c);
                if (u == m_cPrompt || u == m_cSymbol || (m_cSymbolA && u == m_cSymbolA)) c = '0';
            }
            // The pattern is cut to the length of the value; a longer pattern would fail the
            // length test before a single place is compared.
            pass = LockedPositionsMatch(CString(probe), GetEmpty().Left(static_cast<int>(probe.size())),
                                        LockedOf(format));
        }
        if (pass) {
            SetWindowText(CString(shown));
            return 1;
        }
    }
    showPattern();
    return 0;
}

CString IbanMaskEdit::WorkingText() const {
    const CString text = Text();
    const CString empty = GetEmpty();
    // OnChar and OnKeyDown use one index for the text and the pattern. A text of another length is
    // therefore replaced by the pattern, in the window as well, before a key is applied.
    if (text.IsEmpty() || text.GetLength() != empty.GetLength()) {
        const_cast<IbanMaskEdit*>(this)->SetWindowText(empty);
        return empty;
    }
    return text;
}

// An unfinished pattern is a normal state while typing, so the text goes in unjudged; OnChar has
// already respected mask and locks.
int IbanMaskEdit::SetFromUser(const CString& text) {
    SetWindowText(text);
    return 1;
}

void IbanMaskEdit::OnSetFocus(CWnd* oldWnd) {
    Default();
    PlaceCaretOnFocus();
}

void IbanMaskEdit::OnKillFocus(CWnd* newWnd) {
    Default();
}

LRESULT IbanMaskEdit::OnPasteFromClipboard(WPARAM, LPARAM) {
    return PasteAsUser([this](const CString& text) {
        // A paste can bring anything, so it takes the way through SetValue, marked as the user's
        // input to have the locked places tested.
        m_nFlags |= 0x0002;
        return SetValue(text);
    });
}

void DDX_IbanMask(CDataExchange* pDX, int id, CString& value) {
    HWND hwnd = pDX->PrepareEditCtrl(id);
    auto* edit = dynamic_cast<IbanMaskEdit*>(CWnd::FromHandlePermanent(hwnd));
    if (!edit) pDX->Fail();
    // Saving takes the text as it stands, with symbols in its unfilled places; loading does not
    // look at SetValue's answer, and a refused value leaves the empty pattern.
    if (pDX->m_bSaveAndValidate)
        value = edit->GetValue();
    else
        edit->SetValue(value);
}
