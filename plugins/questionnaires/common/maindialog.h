// The template of a questionnaire's main dialog: the resizable frame and its
// foot, the Ctrl+R hint over OK, "В черновик" and "Отмена".
#pragma once
#include <vector>

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"
#include "plugins/questionnaires/common/questdlg.h"

namespace quest {

inline orn::res::DialogTemplate MainDialogTemplate(UINT id, const char* caption, short cx, short cy) {
    return orn::plugin::SizableModalTemplate(id, caption, cx, cy);
}

// The hint's two lines and its radio button at hintY; the buttons from okX at okY.
inline void AddFrameFoot(std::vector<orn::res::DialogItem>& items, short hintY, short okX, short okY) {
    const auto at = [](short x, int dx) { return static_cast<short>(x + dx); };
    items.insert(items.end(),
                 {{kDlgHint1, "Static", "Ctrl+R - Отмена выбора всех установленных переключателей", 0, 5,
                   hintY, 242, 8},
                  {kDlgHintRadio, "Button", "", BS_AUTORADIOBUTTON | WS_GROUP, 249, at(hintY, -1), 10, 10},
                  {kDlgHint2, "Static", "в текущем блоке (деактивация)", 0, 262, hintY, 128, 8},
                  {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, okX, okY, 55, 14},
                  {kDlgDraft, "Button", "В черновик", WS_TABSTOP, at(okX, 62), okY, 55, 14},
                  {IDCANCEL, "Button", "Отмена", WS_TABSTOP, at(okX, 124), okY, 55, 14}});
}

} // namespace quest
