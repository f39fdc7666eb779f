// The date field of the questionnaires' pages: the date edit's own leave rule
// (an impossible date is told and replaced by today's), and a note of that
// refusal for the save path, so that OK, the draft button or Ctrl+Enter that
// moved the focus out of the field stops there instead of storing a date the
// user never typed.
#pragma once
#include "controls/plovent/dateedit.h"

namespace quest {

class CLeaveDateEdit : public DateEdit {
public:
    CLeaveDateEdit();

protected:
    afx_msg void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};

// The field whose leave towards `to` was refused since the last call, or
// null; a refusal towards any other window is forgotten.
HWND TakeRefusedLeave(HWND to);

} // namespace quest
