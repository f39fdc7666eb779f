#include "mainframe.h"

#include "gallery.h"
#include "resource.h"

#ifdef ORN_HAVE_OSTREVAN
#include "core/ostrevan/globaldata.h"
#endif

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
ON_COMMAND(ID_TASK_GALLERY, OnGallery)
ON_COMMAND(ID_APP_EXIT, OnExit)
END_MESSAGE_MAP()

MainFrame::MainFrame() = default;

MainFrame* MainFrame::Open(std::function<void()> closed) {
    auto* frame = new MainFrame;
    if (!frame->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 560), nullptr,
                       MAKEINTRESOURCE(IDR_MAIN))) {
        delete frame;
        return nullptr;
    }
    frame->m_closed = std::move(closed);
    static const UINT indicators[] = {ID_SEPARATOR};
    if (frame->m_status.Create(frame)) frame->m_status.SetIndicators(indicators, 1);
    CString line = "Организация не указана";
#ifdef ORN_HAVE_OSTREVAN
    const Passport* p = GetPassport();
    if (p->NameFirma[0]) line = p->NameFirma;
    if (p->BankName[0]) line += CString(", ") + p->BankName;
#endif
    frame->m_status.SetPaneText(0, line);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    return frame;
}

void MainFrame::OnGallery() {
    GalleryDialog dlg(this);
    dlg.DoModal();
}

void MainFrame::OnExit() {
    SendMessage(WM_CLOSE);
}

void MainFrame::PostNcDestroy() {
    auto closed = std::move(m_closed);
    CMDIFrameWnd::PostNcDestroy(); // deletes this
    if (closed) closed();
}
