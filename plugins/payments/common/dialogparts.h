// What the payment plug-ins' dialogs share: the parts their templates are
// written with, and the Enter key of their forms.
#pragma once
#include "platform/win/resources/resources.h"

class CDialog;

namespace paydlg {

// A modal dialog with caption and system menu in the forms' font, of the given size.
orn::res::DialogTemplate ModalTemplate(UINT id, const char* caption, short cx, short cy);
orn::res::DialogItem Label(UINT id, const char* text, short x, short y, short cx, bool hidden = false);
orn::res::DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, bool hidden = false);
orn::res::DialogItem DropList(UINT id, short x, short y, short cx, bool hidden = false);

// Enter moves the focus to the next control unless it is on OK or Ctrl or Alt
// is held. True when it moved the focus (the dialog then does not accept).
bool EnterMovesOn(CDialog& dlg);

} // namespace paydlg
