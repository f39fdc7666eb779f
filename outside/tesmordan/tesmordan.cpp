/*
 * Shows one warning box and answers 0 even when the box throws, so no exception reaches the host.
 */
#include "tesmordan.h"

#include "platform/win/afx.h"

long Tesmordan() {
    try {
        ::MessageBox(nullptr,
                     "Почта CCMail в этой системе недоступна.\r\nДля обмена с банком используйте почтовый "
                     "модуль Brennox (задача \"Почта\").",
                     "Почта", MB_OK | MB_ICONWARNING);
    } catch (...) {
    }
    return 0;
}
