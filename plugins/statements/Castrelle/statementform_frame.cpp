// The common end of the RTF statement forms: the form of the list filled
// from the report in the RTF engine.
#include "outside/ulcander/ulcander.h"
#include "statementforms.h"

void CVpskPrint::RenderForm(CReport& report, CDocShowArray* list, CWnd* parent, CString* text, bool window) {
    CString form;
    LoadPrintForm(list, form);
    CRTFWnd rtf;
    // The engine's window stays hidden; without a parent window (or for an export) the engine works alone.
    if (window && parent && parent->GetSafeHwnd()) {
        rtf.Create(CRect(0, 0, 0, 0), parent, 1000, FALSE);
        rtf.ShowWindow(SW_HIDE);
    }
    if (text) text->Empty();
    CRTFCore* core = rtf.GetCore();
    core->ParseRtfStr(form.GetString(), report.Modules(), parent);
    CQNString filled;
    core->SaveRtfText(filled);
    if (text) *text = filled;
    if (rtf.GetSafeHwnd()) rtf.DestroyWindow();
}
