// The payment order's print class: in bank edition 9 with RTF forms it fills
// the order's RTF form itself and shows or prints it; otherwise it declines
// and the caller prints the field list the standard way.
#pragma once
#include <vector>

#include "interfaces.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;
class CDocShowArray;
class CReport;

namespace abernyx {

// A record the plug-in offers its callers; nothing here reads it.
struct CPrintProp {
    CPrintProp(HDC dc = nullptr, int a = 0, long b = 0, int c = 0, void* d = nullptr, void* e = nullptr)
        : m_dc(dc), m_a(a), m_b(b), m_c(c), m_d(d), m_e(e) {}
    HDC m_dc;
    int m_a;
    long m_b;
    int m_c;
    void* m_d;
    void* m_e;
};

class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    // 0: declined, the list stays the caller's. Otherwise the list is taken:
    // 1 shown or printed; -1 not printed (no RTF form, or the job failed),
    // after a message, so that the caller neither prints it again nor counts
    // it printed.
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode, char* target,
                   int option, int viewer, MarvoSql* connection, const char* kind) override;

    // Fills the form from the list; with show set the filled RTF goes into out,
    // else it is printed to target. False when the form could not be loaded or
    // the print failed; nothing is shown or printed from an empty form.
    bool PrintRtf(CDocShowArray* list, CWnd* parent, CString& out, int show, const char* target);
    // The order's RTF form (empty when it is a text form or cannot be read).
    void LoadRtfForm(CDocShowArray* list, CString& text);
    // Non-zero when the "forms" entry of the list's form names an RTF file.
    int IsRtfForm(CDocShowArray* list);
    // The values the form is filled from, with the row count of attached
    // rows; answers the report's sections begun, in order.
    static std::vector<CString> FillReport(CDocShowArray* list, CReport& report);
};

} // namespace abernyx
