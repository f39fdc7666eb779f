// Fennick's task of the host's menu.
#include "core/tevrand/moduleresource.h"
#include "fennickdlg.h"

extern "C" __attribute__((visibility("default"))) long OrnExportVpsk() {
    try {
        CModuleResourceManage resources(fennick::Instance());
        fennick::CFennickDlg dlg;
        dlg.DoModal();
    } catch (...) {
        // The task answers 0 whatever happened.
    }
    return 0;
}
