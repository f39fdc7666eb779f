/*
 * Runs a modeless dialog whose buttons and Enter and Esc keys end in the same two handlers, and
 * reports its destruction through a callback.
 */
#include "tasks.h"

#include "gallery.h"
#include "resource.h"

#ifdef ORN_HAVE_OSTREVAN
#include "core/ostrevan/globaldata.h"
#endif

BEGIN_MESSAGE_MAP(TaskMenu, CDialog)
ON_BN_CLICKED(IDC_TASK_GALLERY, OnGallery)
ON_BN_CLICKED(IDC_TASK_EXIT, OnExit)
END_MESSAGE_MAP()

TaskMenu::TaskMenu() = default;

BOOL TaskMenu::Open(std::function<void()> closed) {
    // Stored before Create, so that PostNcDestroy finds it whenever the window goes.
    m_closed = std::move(closed);
    if (!Create(IDD_TASKS)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL TaskMenu::OnInitDialog() {
    CDialog::OnInitDialog();
#ifdef ORN_HAVE_OSTREVAN
    const Passport* p = GetPassport();
    SetDlgItemText(IDC_TASK_FIRM, p->NameFirma[0] ? p->NameFirma : "Организация не указана");
    SetDlgItemText(IDC_TASK_BANK, p->BankName);
#endif
    return TRUE;
}

// Enter runs the default task; it never closes the menu.
void TaskMenu::OnOK() { OnGallery(); }

// The base version calls EndDialog, which would only hide a modeless dialog, not destroy it.
void TaskMenu::OnCancel() { OnExit(); }

void TaskMenu::OnGallery() {
    GalleryDialog dlg(this);
    dlg.DoModal();
}

void TaskMenu::OnExit() { DestroyWindow(); }

void TaskMenu::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // By now the window handle is gone; an empty callback is skipped.
    if (m_closed) m_closed();
}
