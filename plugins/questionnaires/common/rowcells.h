// Small pieces that the tables' cells and row dialogs share: amounts and
// dates as the grids show them, a row's text field filled from a dialog's
// value, the letters of a chosen currency and the page a table stands on.
#pragma once
#include <cstddef>
#include <initializer_list>

#include "core/carbonel/date.h"
#include "platform/win/afx.h"
#include "platform/grid/gxdefs.h"
#include "platform/win/cstring.h"

class CStdFormView;

namespace quest {

// The styles of a row dialog's template and of its edits and lists.
inline constexpr DWORD kRowDlgStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline constexpr DWORD kRowDlgEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
inline constexpr DWORD kRowDlgList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// An amount as Money writes it (delimiters of the process); empty for 0
// when zeroEmpty is set.
CString MoneyText(double value, bool zeroEmpty = false);
// The amount, a blank and the currency's letters.
CString MoneyWithCurrency(double value, const char* currency);
// Day, month and four-digit year; empty for the empty date.
CString DateText(const Date& date);
// The first three letters of a list's text, after its leading blanks.
CString ComboLetters(CWnd* dialog, int id);
// A list's text after its first " - " (the whole text when it has none).
CString ComboNameAfterDash(CWnd* dialog, int id);
// The text of a grid's column col (from 1) among a row's column texts, in
// their order; empty for a column past the last.
CString ColumnText(ROWCOL col, std::initializer_list<CString> texts);
// Copies a text into a row's array, cut to its width.
void PutText(char* to, size_t size, const CString& from);
template <size_t N> void PutText(char (&to)[N], const CString& from) {
    PutText(to, N, from);
}
// The page that holds a table (the row dialog's parent), if it is one.
CStdFormView* PageOf(CWnd* table);
// The help pop-up of a dialog's control, where the help table lists it.
void ShowFieldHelp(CWnd* dialog, UINT templateId, int control);
// The current year of the local date.
long CurrentYear();
// Today without its time: a date typed in an edit compares with it.
Date Today();

} // namespace quest
