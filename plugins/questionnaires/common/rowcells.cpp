/*
 * Formats amounts, dates and combo box texts for the tables' cells and row dialogs, and finds the
 * page or the help topic behind a window. The functions keep no state between calls, so they can
 * be called in any order. In the combo box readers a missing dialog or control gives an empty text
 * instead of a failure.
 */
#include "rowcells.h"

#include <cstdio>
#include <cstring>

#include "core/carbonel/money.h"
#include "pluginlib/formview.h"
#include "pluginlib/smallcontrols.h"

namespace quest {

CString MoneyText(double value, bool zeroEmpty) {
    // The tolerance lets a rounding remainder such as 0.0000001 count as zero.
    if (zeroEmpty && !(value > 0.000001 || value < -0.000001)) return CString();
    char text[64] = {};
    return Money(value).ToStr(text);
}

CString MoneyWithCurrency(double value, const char* currency) {
    return MoneyText(value) + " " + currency;
}

CString ColumnText(ROWCOL col, std::initializer_list<CString> texts) {
    return col >= 1 && col <= texts.size() ? *(texts.begin() + (col - 1)) : CString();
}

CString DateText(const Date& date) {
    if (date.ToLong() == 0) return CString();
    char text[Date::StrSize] = {};
    return date.ToStr(text, DATE_DDMMYYYY);
}

CString ComboLetters(CWnd* dialog, int id) {
    CString text;
    if (CWnd* w = dialog ? dialog->GetDlgItem(id) : nullptr) w->GetWindowText(text);
    text.TrimLeft();
    return text.Left(3);
}

CString ComboNameAfterDash(CWnd* dialog, int id) {
    CString text;
    if (CWnd* w = dialog ? dialog->GetDlgItem(id) : nullptr) w->GetWindowText(text);
    // Searches for the first dash with blanks, so "A - B - C" gives "B - C".
    const int dash = text.Find(" - ");
    return dash >= 0 ? text.Mid(dash + 3) : text;
}

void PutText(char* to, size_t size, const CString& from) {
    std::snprintf(to, size, "%s", from.GetString());
}

CStdFormView* PageOf(CWnd* table) {
    for (CWnd* w = table; w; w = w->GetParent())
        if (auto* page = dynamic_cast<CStdFormView*>(w)) return page;
    return nullptr;
}

void ShowFieldHelp(CWnd* dialog, UINT templateId, int control) {
    CWnd* w = dialog ? dialog->GetDlgItem(control) : nullptr;
    HELPINFO info;
    info.cbSize = 28;
    info.iContextType = HELPINFO_WINDOW;
    // The template goes into the high word and the control into the low one: 144 and 1145 make
    // 9438329.
    info.iCtrlId = static_cast<int>(templateId << 16 | static_cast<unsigned>(control));
    info.hItemHandle = w ? w->GetSafeHwnd() : nullptr;
    info.MousePos = {0, 0};
    ShowHelpPopup(&info);
}

long CurrentYear() {
    return Date().GetYear();
}

Date Today() {
    return Date(Date().ToLong());
}

} // namespace quest
