/*
 * Caps what the user can type into the application forms' fields and adds two bits of keyboard
 * behaviour to their controls. Each table pairs parameter names with control ids; SetInputLimits
 * walks a form's parameters, takes the length out of the format text and sends it to the paired
 * control. From then on the limit lives in the control itself, and InsertLineBreak reads it back
 * before it adds text.
 */
#include "formlimits.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace guarantees {

const std::vector<LimitEntry> kGeneralLimits = {
    {"PrincipalName", 1001},
    {"PrincipalAddress", 1002},
    {"BenefName", 1005},
    {"BenefAddress", 1006},
    {"BankBenefName", 1008},
    {"BankBenefSwift", 1009},
    {"AmountStr", 1032},
    {"Course", 1082, true},
    {"ExpDays", 1014},
    {"Doc", 1015},
    {"Obligat", 1016},
    {"TypeByOblOther", 1024},
    {"ClassOther", 1093},
    {"TypeBySideKontr", 1027},
    {"IsTransferObj", 1035},
    {"ModeTransferSwift", 1046},
    {"ModeTransferHandFio", 1047},
    {"ModeTransferHandDoc", 1048},
    {"ModeTransferOther", 1049},
    {"CommisPrncplOther", 1059},
    {"CommisBenefOther", 1067},
    {"Instruction", 1068},
    {"LawOther", 1073},
    {"Comments", 1074},
};

namespace {

// The bank's terms, whose controls are the same in the carriers' and the
// customs forms, after the form's own fields.
std::vector<LimitEntry> WithBankTerms(std::vector<LimitEntry> own) {
    // These ids fit the two forms whose tables are built through this function. The general form
    // has the same names at other ids: Instruction is 1078 here and 1068 there.
    static const LimitEntry terms[] = {
        {"TypeByOblOther", 1039},
        {"TypeBySideKontr", 1042},
        {"IsTransferObj", 1045},
        {"ModeTransferSwift", 1056},
        {"ModeTransferHandFio", 1057},
        {"ModeTransferHandDoc", 1058},
        {"ModeTransferOther", 1059},
        {"CommisPrncplOther", 1069},
        {"CommisBenefOther", 1077},
        {"Instruction", 1078},
        {"LawOther", 1083},
        {"Comments", 1084},
    };
    own.insert(own.end(), std::begin(terms), std::end(terms));
    return own;
}

} // namespace

const std::vector<LimitEntry> kCarriersLimits = WithBankTerms({
    {"PrincipalName", 1001},
    {"PrincipalIDNum", 1005},
    {"PrincipalUNP", 1006},
    {"PrincipalAddress", 1002},
    {"BenefName", 1007},
    {"BenefAddress", 1008},
    {"BankBenefName", 1010},
    {"BankBenefSwift", 1011},
    {"AmountStr", 1032},
    {"ExpDays", 1015},
    {"Obligat", 1016},
    {"BooksN", 1026},
});

const std::vector<LimitEntry> kCustomsLimits = WithBankTerms({
    {"PrincipalName", 1001},
    {"PrincipalUNP", 1006},
    {"PrincipalAddress", 1004},
    {"PrincipalTel", 1005},
    {"BenefName", 1008},
    {"BenefAddress", 1009},
    {"BankBenefName", 1011},
    {"BankBenefSwift", 1012},
    {"ExpDays", 1017},
    {"DocOther", 1021},
});

void SetInputLimits(CWnd* form, const std::vector<CParam>& params, const std::vector<LimitEntry>& table,
                    bool general) {
    if (!form) return;
    for (const CParam& p : params) {
        const CString& format = p.Format;
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13") continue;
        // For "C(35)" the bracket is at 1 and Mid(2) leaves "35)", of which atoi reads 35;
        // "N(15,2)" gives 15.
        const int open = format.Find('(');
        if (open < 0) continue;
        const int n = std::atoi(format.Mid(open + 1).GetString());
        // Zero must not reach the control: an edit takes EM_LIMITTEXT with 0 as its largest limit.
        if (n <= 0) continue;
        for (const LimitEntry& e : table) {
            if (p.Name != e.name) continue;
            if (CWnd* control = form->GetDlgItem(e.control))
                control->SendMessage(e.combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
        }
    }
    // The flag matters because 1077 is CommisBenefOther in the other two tables, and its own limit
    // would be overwritten here.
    if (general)
        if (CWnd* file = form->GetDlgItem(1077)) file->SendMessage(EM_LIMITTEXT, 300, 0);
}

void InsertLineBreak(CWnd* edit) {
    if (!edit || !edit->m_hWnd) return;
    CString text;
    edit->GetWindowText(text);
    const int limit = static_cast<int>(edit->SendMessage(EM_GETLIMITTEXT, 0, 0));
    // SetWindowText does not obey the edit's limit, so the room is checked by hand: with a limit
    // of 10, a text of 8 still takes the two characters and one of 9 does not.
    if (limit < text.GetLength() + 2) return;
    DWORD start = 0, end = 0;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const int at = std::min(static_cast<int>(start), text.GetLength());
    // "abcd" with the caret at 2 becomes "ab\r\ncd" and the caret goes to 4. Selected text is kept
    // and the break lands before it. Replacing the whole text loses the caret, hence the EM_SETSEL
    // afterwards.
    edit->SetWindowText(text.Left(at) + "\r\n" + text.Mid(at));
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(at + 2), static_cast<LPARAM>(at + 2));
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    edit->SetFocus();
}

BEGIN_MESSAGE_MAP(CClearableComboBox, XComboBox)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CClearableComboBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key != VK_DELETE) {
        XComboBox::OnKeyDown(key, repeat, flags);
        return;
    }
    SetWindowText("");
    SetCurSel(-1);
    // SetCurSel sends no notification, so the parent gets CBN_SELCHANGE by hand. It is posted, so
    // the handler runs after this key is finished.
    CWnd* parent = GetParent();
    if (parent && ::IsWindow(parent->m_hWnd))
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

} // namespace guarantees
