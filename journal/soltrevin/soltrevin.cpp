// Soltrevin: the journal built from the journal's sources with the ribbon.
// Its windows are ribbon frames around the ribbon's view; its query manager,
// command numbers and the other differences are its edition, installed as
// the module is loaded.
#include "edition.h"
#include "ribbonframe.h"
#include "ribbonresource.h"
#include "ribbonview.h"

namespace {

CQueryChildFrame* NewRibbonFrame(const CString& title) {
    return new CRibbonChildFrame(1, title);
}

} // namespace

const JournalEdition& RibbonEdition() {
    static const JournalEdition edition = [] {
        JournalEdition e;
        e.ribbon = true;
        e.moduleFile = "Soltrevin.dll";
        e.editCommand = ID_RIBBON_EDIT;
        e.copyCommand = ID_RIBBON_COPY_QUERY;
        e.inOutCommand = ID_RIBBON_INOUT_PARAMS;
        e.changeTermsCommand = ID_RIBBON_CHANGE_TERMS;
        e.menuId = IDR_RIBBON_MENU;
        e.accelId = IDR_RIBBON_ACCEL;
        e.newFrame = NewRibbonFrame;
        e.viewClass = RUNTIME_CLASS(CRibbonQueryView);
        return e;
    }();
    return edition;
}

namespace {
// The module's edition from its load on, before any of its windows opens.
const bool g_installed = (SetEdition(RibbonEdition()), true);
} // namespace
