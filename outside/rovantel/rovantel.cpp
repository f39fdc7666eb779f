/*
 * Opens a read-only window listing a query's input parameters, one "name = value" line each. The
 * window lives on its own after ViewQuery returns and posts its handle to the view when it is
 * destroyed.
 */
#include "rovantel.h"

#include "squery.h"
#include "platform/win/afx.h"

namespace {

constexpr UINT kRovantelClosed = 1801;

class CPaidPaymentWnd : public CFrameWnd {
public:
    explicit CPaidPaymentWnd(HWND view) : m_view(view) {}
    HWND m_view;
    CEdit m_text;

protected:
    afx_msg void OnDestroy() {
        // Posted, not sent, so the view handles it later, when the handle serves only to tell
        // which window closed.
        if (::IsWindow(m_view)) ::PostMessage(m_view, kRovantelClosed, reinterpret_cast<WPARAM>(m_hWnd), 0);
        CFrameWnd::OnDestroy();
    }
    // The window frees itself here, so the pointer from ViewQuery is good only until it closes.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaidPaymentWnd, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

} // namespace

CWnd* ViewQuery(CWnd* view, CLIENT_SQUERY::sQuery* query) {
    if (!query) return nullptr;
    try {
        CString title;
        title.Format("Оплаченный платежный документ ID=%ld", query->ID);
        CString text;
        for (const auto& p : query->InputParams)
            text.AppendFormat("%s = %s\r\n", p.Name, p.Value.GetString());
        auto* wnd = new CPaidPaymentWnd(view ? view->GetSafeHwnd() : nullptr);
        if (!wnd->Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 400))) {
            delete wnd;
            return nullptr;
        }
        wnd->m_text.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                           CRect(0, 0, 480, 360), wnd, 1001);
        wnd->m_text.SetWindowText(text);
        return wnd;
    } catch (...) {
        return nullptr;
    }
}
