// Whether a guarantee form was changed since it opened, and the question
// its Cancel asks before the typed values are lost.
#pragma once
#include "platform/win/afx.h"

namespace guarantees {

// What a form's controls show (texts, ticks, choices), to tell a form the
// user changed from the one that opened.
CString FormState(CWnd* form);
// Cancel of a form: true when it may close, after asking "Выйти без
// сохранения?" if its controls moved away from the opening state.
bool MayCloseUnsaved(CWnd* owner, CWnd* form, const CString& opened);

} // namespace guarantees
