#include "printform.h"

#include "docview/docshowarray.h"
#include "docview/showdocument.h"

int LoadPrintFormText(CDocShowArray* list, CString& text) {
    text.Empty();
    if (!list) return 0;
    // The viewer's own document finds, reads and reports the form; the list
    // stays the caller's.
    CShowDocument document;
    document.pList = list;
    document.bOwnsList = 0;
    document.LoadForm();
    document.pList = nullptr;
    if (!document.bRtf || document.arrLines.GetSize() == 0) return 0;
    text = document.arrLines[0];
    return text.IsEmpty() ? 0 : 1;
}
