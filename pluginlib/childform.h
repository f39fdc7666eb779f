// A document's form laid into its host dialog: the form window fills the
// host's client area but for the strip of buttons at the bottom; and the text
// of one of a window's controls read and written by its id.
#pragma once
#include "platform/win/afx.h"

// Creates form as the host's visible, framed child window with the given id.
BOOL CreateFormIn(CFormView& form, CWnd* host, int buttonsHeight, UINT id);

// The control's text; empty when the window has no control of that id.
CString ItemText(const CWnd& window, int id);
// Nothing happens when the window has no control of that id.
void SetItemText(CWnd& window, int id, const CString& text);
