// Lists of codes in the combo boxes of the form and its dialogs: each item's
// data is its code.
#pragma once
#include "platform/win/cstring.h"

class CWnd;

namespace mordavine {

// The codes of an analytic type, "code - name" each.
void FillAnalytic(CWnd* combo, long type);
// Selects the item of the code; none when no item has it.
void SelectCode(CWnd* combo, long code);
// The code of the selected item, -1 when none.
long SelectedCode(CWnd* combo);
// The text of a control of the dialog.
CString ControlText(CWnd* dialog, int id);

} // namespace mordavine
