// The window of one bank message: its subject and text, saved to a file or
// printed by the form "MessFromBank".
#include <algorithm>
#include <cstdlib>

#include "docview/feldrin.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/mfc/ddx.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "xandelor.h"

namespace xandelor {

namespace {
// Shows one bank message in a resizable window and lets the user save or print it. The constructor
// splits the message into subject and text, DoDataExchange puts both into the controls, and OnSave
// and OnPrint work from those members, not from the controls. OnInitDialog measures the layout
// first and then restores the stored size, so that OnSize can work from differences against
// m_last. OnCancel writes the last size back to the same profile section.
const char* const kMessageSizeSection = "DialogParameters\\Xandelor";
} // namespace

BEGIN_MESSAGE_MAP(CBankMessageDlg, CDialog)
ON_BN_CLICKED(IDC_SAVE, OnSave)
ON_BN_CLICKED(IDC_PRINT, OnPrint)
ON_WM_SIZE()
END_MESSAGE_MAP()

CBankMessageDlg::CBankMessageDlg(const CString& message, CWnd* parent) : CDialog(IDD_BANKMESSAGE, parent) {
    // Both members are filled before the window exists; the first data exchange in OnInitDialog
    // then shows them.
    SplitMessage(message, m_subject, m_text);
}

void CBankMessageDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SUBJECT, m_subject);
    DDX_Text(dx, IDC_TEXT, m_text);
}

BOOL CBankMessageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window, text;
    GetWindowRect(&window);
    if (CWnd* t = GetDlgItem(IDC_TEXT)) {
        t->GetWindowRect(&text);
        // What the window has beyond the text box, kept constant on resizing: a 500x400 window
        // with a 460x300 box gives 40x100, so at 600x450 the box becomes 560x350.
        m_textMargin = CSize(window.Width() - text.Width(), window.Height() - text.Height());
    }
    // The starting size and the flag must stand before SetWindowPos below, because that call sends
    // WM_SIZE and OnSize moves the buttons by the difference from m_last.
    m_last = window;
    m_laidOut = true;
    const int width = static_cast<int>(orn::profile::GetInt(kMessageSizeSection, "Width", -1));
    const int height = static_cast<int>(orn::profile::GetInt(kMessageSizeSection, "Height", -1));
    if (width != -1 && height != -1 && width > 0 && height > 0)
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // One bank's messages are laid out in columns: they read in a fixed-pitch font.
    if (GetBankNoByName(GetPassport()->BankName) == 17 &&
        m_font.CreateFont(7, 4, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                          "Courier"))
        if (CWnd* t = GetDlgItem(IDC_TEXT)) t->SetFont(&m_font);
    return TRUE;
}

void CBankMessageDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // WM_SIZE also arrives while the window is being created, before there is a margin or a last
    // size to work from.
    if (!m_laidOut) return;
    CRect now;
    GetWindowRect(&now);
    const int dx = now.Width() - m_last.Width(), dy = now.Height() - m_last.Height();
    auto move = [&](UINT id, int byX, int byY) {
        CWnd* w = GetDlgItem(id);
        if (!w) return;
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        w->SetWindowPos(nullptr, r.left + byX, r.top + byY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    if (CWnd* t = GetDlgItem(IDC_TEXT))
        t->SetWindowPos(nullptr, 0, 0, std::max(0, now.Width() - m_textMargin.cx),
                        std::max(0, now.Height() - m_textMargin.cy), SWP_NOMOVE | SWP_NOZORDER);
    move(IDCANCEL, dx, dy);
    move(IDC_SAVE, 0, dy);
    move(IDC_PRINT, 0, dy);
    // The next WM_SIZE measures from here; without it each step of a drag would add the earlier
    // steps again.
    m_last = now;
}

void CBankMessageDlg::OnCancel() {
    // The whole window's size with its frame, which is what SetWindowPos takes on the next
    // opening.
    orn::profile::WriteInt(kMessageSizeSection, "Width", m_last.Width());
    orn::profile::WriteInt(kMessageSizeSection, "Height", m_last.Height());
    CDialog::OnCancel();
}

void CBankMessageDlg::OnSave() {
    // The file is offered in the user's home; the process's folder is left as it is.
    CString proposed = "message.txt";
    // Without HOME the bare file name is proposed.
    if (const char* home = std::getenv("HOME")) proposed = CString(home) + "/message.txt";
    CFileDialog dlg(FALSE, "txt", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*|", this);
    dlg.m_ofn.lpstrTitle = "Сохранение сообщения в файле";
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    if (!SaveMessage(path, m_subject, m_text)) {
        MessageBox("Не могу создать файл " + path, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    MessageBox("Файл " + path + " сохранен успешно !", "Сообщение", MB_OK | MB_ICONINFORMATION);
}

void CBankMessageDlg::OnPrint() {
    if (orn::print::DefaultPrinter().IsEmpty()) {
        MessageBox("Установите принтер!", "Ошибка!", MB_OK | MB_ICONERROR);
        return;
    }
    // The list is not freed here, as the viewer takes it over. Item -1 names the print form, the
    // others fill its fields.
    auto* list = new CDocShowArray;
    list->Add(sItemDocShow(-1, "", "MessFromBank"));
    list->Add(sItemDocShow(101, "", PrintBankLine()));
    list->Add(sItemDocShow(0, "Name", GetPassport()->NameFirma));
    list->Add(sItemDocShow(0, "Mess", m_text));
    DocShowDialog(list, this, 1);
}

} // namespace xandelor
