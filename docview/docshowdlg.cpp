/*
 * Shows a document's text in a dialog and lets the user search, edit, re-font, print and export
 * it. The dialog passes nearly all its work to a panel that knows its host just as a window, so
 * the same logic can serve hosts with other print rules. Data moves through the host's UpdateData:
 * loading puts the document's text and the panel's values into the controls, and saving writes the
 * edited text back into the document, so actions fetch first and act afterwards. The text control
 * must exist before fonts, layout and size are applied. Settings are kept in the profile under the
 * panel's section, and the right to edit is asked of the database and remembered for the process.
 */
#include "docview/docshowdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "docview/docfiles.h"
#include "docview/feldrin.h"
#include "docview/showdocument.h"
#include "docview/textprint.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/profilefolder.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/mfc/finddialog.h"
#include "platform/win/profile.h"

// ---- the edit right ----

namespace {
int g_editAllowed = -1; // -1 not yet known
} // namespace

// Answers 1 or 0, from g_editAllowed once a definite answer is known. Without a connection the
// answer is 0 but is not kept, so a later call with a connection still asks.
int IsEditAllowed() {
    if (g_editAllowed >= 0) return g_editAllowed;
    CWaitCursor wait;
    if (!MainConnection) return 0;
    double task = 117.1;
    // ParentSqlWnd is shared state, so the old window is put back straight after the call, before
    // the answer is examined and any return is taken.
    HWND savedParent = MarvoSql::ParentSqlWnd;
    MarvoSql::ParentSqlWnd = nullptr; // no message display for this question
    MainConnection->SetProcCmd("IsCheckRightsTask");
    MainConnection->SetParam("@Task", &task, CS_INPUTVALUE);
    long rc = MainConnection->ExecProc();
    MarvoSql::ParentSqlWnd = savedParent;
    // Only the procedure's own answers are kept: the right held (1) or the
    // task's rights not switched on; -1600 denies. Any other answer is a
    // failed call: denied now, asked again next time.
    if (rc == 1 || rc == -230)
        g_editAllowed = 1;
    else if (rc == -1600)
        g_editAllowed = 0;
    else
        return 0;
    return g_editAllowed;
}

// Forgets the kept answer, so the next IsEditAllowed asks the database again.
void ResetEditAllowed() {
    g_editAllowed = -1;
}

// ---- the text control ----

namespace {
// Registered once per process when the library loads.
const UINT g_docShowFindMessage = RegisterWindowMessage(FINDMSGSTRING);
} // namespace

BEGIN_MESSAGE_MAP(CDocShowEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_COMMAND(ID_DS_FIND, OnFind)
ON_COMMAND(ID_DS_REPEAT, OnRepeat)
ON_REGISTERED_MESSAGE(g_docShowFindMessage, OnFindReplaceCmd)
END_MESSAGE_MAP()

CDocShowEdit::CDocShowEdit() = default;

BOOL CDocShowEdit::CreateText(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Multi-line, never wrapping: the horizontal auto-scroll keeps lines whole.
    if (!Create(style | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL, rect,
                parent, id))
        return FALSE;
    // Raises the limit on typed text to 0xFFFFFF (16,777,215) characters; an edit control's
    // default is far smaller and would stop typing in a long document.
    SendMessage(EM_LIMITTEXT, 0xFFFFFF, 0);
    return TRUE;
}

// The control handles the key first. The shortcuts then go through the message map as commands, so
// they run the same handlers as a menu item with these ids. The key code is 'F' whatever the state
// of Shift or Caps Lock.
void CDocShowEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CEdit::OnKeyDown(key, repeat, flags);
    if (key == 'F' && (GetKeyState(VK_CONTROL) & 0x8000))
        SendMessage(WM_COMMAND, ID_DS_FIND, 0);
    else if (key == VK_F3)
        SendMessage(WM_COMMAND, ID_DS_REPEAT, 0);
}

// Opens the modeless find dialog, or brings the open one forward. Either way the next search takes
// the current selection as its new starting point.
void CDocShowEdit::OnFind() {
    m_bFirstSearch = 1;
    if (m_pFindDlg) {
        if (::IsWindow(m_pFindDlg->GetSafeHwnd())) {
            m_pFindDlg->SetActiveWindow();
            m_pFindDlg->ShowWindow(SW_SHOW);
            return;
        }
        // The pointer outlived its window; it is dropped and a new dialog is made below.
        m_pFindDlg = nullptr;
    }
    CString proposed = ProposedFindText();
    DWORD flags = FR_HIDEUPDOWN;
    if (m_bNext) flags |= FR_DOWN;
    if (m_bCase) flags |= FR_MATCHCASE;
    if (m_bWord) flags |= FR_WHOLEWORD;
    auto* dlg = new CFindReplaceDialog;
    // The dialog must be on the heap because it outlives this call. It is deleted here just when
    // creation fails; later the code merely clears its pointer, since a modeless MFC find dialog
    // frees itself when it closes.
    if (!dlg->Create(TRUE, proposed, nullptr, flags, this)) {
        delete dlg;
        return;
    }
    m_pFindDlg = dlg;
    dlg->SetActiveWindow();
    dlg->ShowWindow(SW_SHOW);
}

// Receives the find dialog's notices through the registered message. Notices from a dialog other
// than the current one are ignored, and closing is tested before a search because the pointer must
// not be used after it.
LRESULT CDocShowEdit::OnFindReplaceCmd(WPARAM, LPARAM lParam) {
    CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
    if (!dlg || dlg != m_pFindDlg) return 0;
    if (dlg->IsTerminating())
        m_pFindDlg = nullptr;
    else if (dlg->FindNext())
        OnFindNext(dlg->GetFindString(), dlg->SearchDown(), dlg->MatchCase(), dlg->MatchWholeWord());
    return 0;
}

void CDocShowEdit::OnDestroy() {
    // The dialog sends its notices to this control, so it is closed while the control's window
    // still exists. SendMessage returns after the close is handled, and OnFindReplaceCmd may
    // already have cleared the pointer by then.
    if (m_pFindDlg && ::IsWindow(m_pFindDlg->GetSafeHwnd()))
        m_pFindDlg->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    m_pFindDlg = nullptr;
    CEdit::OnDestroy();
}

// Moves the dialog off the found text when it covers the start of the selection. All coordinates
// are screen ones, hence the ClientToScreen.
void CDocShowEdit::AdjustDialogPosition(CDialog* dlg) {
    if (!dlg || !::IsWindow(dlg->GetSafeHwnd())) return;
    int start = 0, end = 0;
    GetSel(start, end);
    CPoint at = PosFromChar(static_cast<UINT>(start));
    ClientToScreen(&at);
    CRect box;
    dlg->GetWindowRect(&box);
    if (!box.PtInRect(at)) return;
    const int screenBottom = ::GetSystemMetrics(SM_CYSCREEN);
    // Above is preferred, then below, else the dialog stays. With a box 200 high and text at y =
    // 500, its bottom goes to 480; with text at y = 100 on a screen 1080 high, 100 + 40 + 200 fits
    // and its top goes to 140.
    if (box.Height() < at.y) {
        box.OffsetRect(0, at.y - 20 - box.bottom);
    } else if (at.y + 40 + box.Height() < screenBottom) {
        box.OffsetRect(0, at.y + 40 - box.top);
    } else {
        return;
    }
    dlg->MoveWindow(&box);
}

// Repeats with the text and options of the last search, so it works after the dialog has closed.
// With no search text yet, FindAndSelect gives -1 and the user hears the beep.
void CDocShowEdit::OnRepeat() {
    if (!FindText()) TextNotFound();
}

// Proposes the selected text, or the last text sought when nothing is selected.
CString CDocShowEdit::ProposedFindText() const {
    int start = 0, end = 0;
    GetSel(start, end);
    if (end > start) {
        CString text;
        GetWindowText(text);
        return text.Mid(start, end - start);
    }
    return m_strFind;
}

void CDocShowEdit::OnFindNext(LPCTSTR text, BOOL down, BOOL matchCase, BOOL wholeWord) {
    m_strFind = text ? text : "";
    m_bNext = down;
    m_bCase = matchCase;
    m_bWord = wholeWord;
    if (FindText())
        AdjustDialogPosition(m_pFindDlg);
    else
        TextNotFound();
}

// Searches from the selection to the end, then once round from the top to where the search began.
// m_lInitialSearchPos holds that start: zero or positive before the wrap, reduced by the text
// length after it.
BOOL CDocShowEdit::FindText() {
    int start = 0, end = 0;
    GetSel(start, end);
    if (m_bFirstSearch) {
        m_lInitialSearchPos = start;
        m_bFirstSearch = 0;
    }
    CString text;
    GetWindowText(text);
    const long length = text.GetLength();
    // A selection is usually the last match, so the search starts one character further on, or it
    // would find the same place again.
    long from = start + (end > start ? 1 : 0);
    // After the wrap the stored position is negative and gives back the start as the end limit.
    // With 100 characters and a start at 40 it becomes 40 - 100 = -60, and later searches stop at
    // 100 - 60 = 40.
    long to = m_lInitialSearchPos < 0 ? length + m_lInitialSearchPos : length;
    if (FindAndSelect(from, to) != -1) return TRUE;
    // A start at 0 needs no second pass, as the first one already covered the whole text. After a
    // wrap the value is no longer positive, so the search does not go round twice.
    if (m_lInitialSearchPos > 0) {
        long found = FindAndSelect(0, m_lInitialSearchPos);
        m_lInitialSearchPos -= length;
        return found != -1;
    }
    return FALSE;
}

// Selects the first match that begins at or after from and ends no later than to, and returns its
// position, or -1 with the selection unchanged.
long CDocShowEdit::FindAndSelect(long from, long to) {
    CString text;
    GetWindowText(text);
    if (m_strFind.IsEmpty() || from < 0) return -1;
    std::string hay(text.GetString(), text.GetLength()), needle(m_strFind.GetString(), m_strFind.GetLength());
    // Both copies are lowered byte for byte in code page 1251, so their lengths stay the same and
    // a position in hay is also a position in the control.
    if (!m_bCase) {
        for (char& c : hay)
            c = Cp1251ToLower(c);
        for (char& c : needle)
            c = Cp1251ToLower(c);
    }
    auto isWordChar = [](char c) { return Cp1251IsAlpha(c) || (c >= '0' && c <= '9') || c == '_'; };
    for (size_t at = hay.find(needle, from);
         at != std::string::npos && static_cast<long>(at + needle.size()) <= to;
         at = hay.find(needle, at + 1)) {
        // A whole word has no letter, digit or underscore on either side; the text's ends count as
        // borders. Seeking "cat" in "concat cat" rejects position 3, after an "n", and takes
        // position 7. The neighbours are read from the whole text, even beyond from and to.
        if (m_bWord && ((at > 0 && isWordChar(hay[at - 1])) ||
                        (at + needle.size() < hay.size() && isWordChar(hay[at + needle.size()]))))
            continue;
        SetSel(static_cast<int>(at), static_cast<int>(at + needle.size()));
        return static_cast<long>(at);
    }
    return -1;
}

// Ends the round: the next search begins anew from the selection of that moment.
void CDocShowEdit::TextNotFound() {
    m_bFirstSearch = 1;
    MessageBeep(MB_ICONHAND);
}

// ---- the page format ----

CPageFormatDlg::CPageFormatDlg(CWnd* parent) : CDialog(IDD_PAGEFORMAT, parent) {
    // The values are just read here, with 15 and 2 when none are stored; CDocShowPanel::OnParams
    // writes them after OK.
    m_nMargin = static_cast<int>(orn::profile::GetInt("DialogParameters\\CDocShow", "MarginLeft", 15));
    m_nLines = static_cast<int>(
        orn::profile::GetInt("DialogParameters\\CDocShow", "CountEmptyLinesBetweenCopyes", 2));
}

void CPageFormatDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_PF_MARGIN, m_nMargin);
    DDX_Text(pDX, IDC_PF_LINES, m_nLines);
}

// ---- the shared panel ----

CDocShowPanel::CDocShowPanel(CWnd& host, CShowDocument* doc, const char* section)
    : m_host(host), m_pDoc(doc), m_section(section) {
    // The host may still be under construction and have no window yet, so nothing here may touch
    // its controls; they wait for InitControls.
    SetDefaultFonts(m_cf, m_lf);
    m_bmpWindows = ::LoadBitmap(FeldrinModule(), MAKEINTRESOURCE(IDB_PRINT_WINDOWS));
    m_bmpFile = ::LoadBitmap(FeldrinModule(), MAKEINTRESOURCE(IDB_PRINT_FILE));
}

// The button that shows these bitmaps does not own them, so the panel frees them.
CDocShowPanel::~CDocShowPanel() {
    if (m_bmpWindows) ::DeleteObject(m_bmpWindows);
    if (m_bmpFile) ::DeleteObject(m_bmpFile);
}

// Section for settings kept per form (the two part marks). The form's own piece is joined on with
// no separator; without a document it is the panel's section alone.
CString CDocShowPanel::FormSection() const {
    return m_section + (m_pDoc ? m_pDoc->strFormSection : CString());
}

// Runs in both directions. On loading, the text is set from the document before the other
// controls; on saving, the control's text replaces the document's, so edits reach printing. The
// handle is tested because CDialog::OnInitDialog makes a first exchange before InitControls has
// created the text control.
void CDocShowPanel::Exchange(CDataExchange* pDX) {
    if (!pDX->m_bSaveAndValidate && m_text.GetSafeHwnd() && m_pDoc) m_text.SetWindowText(m_pDoc->GetText());
    DDX_Check(pDX, IDC_DS_PART1, m_bPart1);
    DDX_Check(pDX, IDC_DS_PART2, m_bPart2);
    DDX_Text(pDX, IDC_DS_EDIT1, m_strEdit1);
    DDX_Text(pDX, IDC_DS_EDIT2, m_strEdit2);
    DDX_Text(pDX, IDC_DS_COPIES, m_nCopies);
    DDX_CBIndex(pDX, IDC_DS_WAY, m_nPrintWay);
    if (pDX->m_bSaveAndValidate && m_text.GetSafeHwnd() && m_pDoc) {
        GetRichEditText(m_text.GetSafeHwnd(), m_strText);
        m_pDoc->SetText(m_strText);
    }
}

// Prepares the controls once the host's window exists. Optional fields are shown or hidden by what
// the document offers, and a control the host lacks is skipped.
void CDocShowPanel::InitControls() {
    m_host.SendDlgItemMessage(IDC_DS_COPIES, EM_LIMITTEXT, 3, 0);
    CreateText();
    // The order fixes the meaning of m_nPrintWay: 0 is Windows printing, 1 quick printing, 2
    // printing to a file. A list that already has entries is not filled twice.
    if (m_host.SendDlgItemMessage(IDC_DS_WAY, CB_GETCOUNT) <= 0)
        for (const char* way : {"Windows-печать", "Быстрая печать", "Печать в файл"})
            m_host.SendDlgItemMessage(IDC_DS_WAY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(way));
    auto show = [this](int id, bool on) {
        if (CWnd* w = m_host.GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    show(IDC_DS_PART1, m_pDoc && m_pDoc->bHasParts);
    show(IDC_DS_PART2, m_pDoc && m_pDoc->bHasParts);
    show(IDC_DS_EDIT1, m_pDoc && m_pDoc->bEdit1);
    show(IDC_DS_APPLY1, m_pDoc && m_pDoc->bEdit1);
    show(IDC_DS_EDIT2, m_pDoc && m_pDoc->bEdit2);
    show(IDC_DS_APPLY2, m_pDoc && m_pDoc->bEdit2);
}

void CDocShowPanel::CreateText() {
    // A placeholder size; Layout gives the real one at once.
    CRect r(0, 0, 10, 10);
    m_text.CreateText(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY, r, &m_host, IDC_DS_TEXT);
    Layout();
}

// Fills the host below the first edit field with the text control. Size messages can come before
// that control is made, hence the early return.
void CDocShowPanel::Layout() {
    if (!m_text.GetSafeHwnd()) return;
    CRect client;
    m_host.GetClientRect(&client);
    int top = 0;
    if (CWnd* edit = m_host.GetDlgItem(IDC_DS_EDIT1)) {
        CRect r;
        edit->GetWindowRect(&r);
        m_host.ScreenToClient(&r);
        // The field's place counts even while it is hidden. With its bottom at 57 the text starts
        // at 60, and in a client area 400 high it gets 340; without the field it starts at 0.
        top = r.bottom + 3;
    }
    m_text.MoveWindow(0, top, client.Width(), std::max(0, static_cast<int>(client.Height()) - top));
}

// Fills the fonts, print way and part marks from the profile. The controls show them after the
// host's next UpdateData(FALSE), and the text's font changes with ApplyFont.
void CDocShowPanel::LoadFonts() {
    SetDefaultFonts(m_cf, m_lf);
    CString cfKey = m_section + "\\CharFormat", lfKey = m_section + "\\Font";
    if (!GetGlobalData()->DefaultWindow) {
        LoadCharFormat(cfKey, &m_cf);
        LoadLogFont(lfKey, &m_lf);
    }
    // Saved in either case: missing entries are written with their defaults, and under
    // DefaultWindow the defaults replace the stored fonts.
    SaveCharFormat(cfKey, &m_cf);
    SaveLogFont(lfKey, &m_lf);
    m_nPrintWay = static_cast<int>(orn::profile::GetInt(m_section, "QuickPrint", 1));
    m_bPart1 = static_cast<int>(orn::profile::GetInt(FormSection(), "Part1", 1));
    m_bPart2 = static_cast<int>(orn::profile::GetInt(FormSection(), "Part2", 1));
}

void CDocShowPanel::ApplyFont() {
    if (!m_text.GetSafeHwnd()) return;
    CFont font;
    font.CreateFontIndirect(&m_lf);
    m_text.SetFont(&font);
    // The control goes on drawing with this font handle, so it is detached; otherwise the CFont
    // would delete it on leaving the function.
    font.Detach();
}

// Fits the parameters button and the folder text to the chosen print way. It first reads the
// controls, so values loaded by code must already have been put there with UpdateData(FALSE), or
// they would be overwritten.
void CDocShowPanel::ApplyPrintWay() {
    m_host.UpdateData(TRUE);
    CWnd* params = m_host.GetDlgItem(IDC_DS_PARAMS);
    CWnd* folder = m_host.GetDlgItem(IDC_DS_FOLDER);
    if (!params || !folder) return;
    switch (m_nPrintWay) {
    case 0:
        params->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmpWindows));
        params->ShowWindow(SW_SHOW);
        folder->ShowWindow(SW_HIDE);
        break;
    case 2:
        params->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bmpFile));
        params->ShowWindow(SW_SHOW);
        folder->SetWindowText(PrintToFileFolder());
        folder->ShowWindow(SW_SHOW);
        break;
    default:
        params->ShowWindow(SW_HIDE);
        folder->ShowWindow(SW_HIDE);
        break;
    }
}

// Prints by the chosen way, after the fetch has moved edited text into the document. dialogRules
// selects the dialog's behaviour: it uses the document's page break setting and leaves QuickPrint
// to be saved by the dialog's destructor.
void CDocShowPanel::OnPrint(bool dialogRules) {
    m_host.UpdateData(TRUE);
    if (!m_pDoc) return;
    m_pDoc->nCopies = m_nCopies;
    // A bit for each part: 1 for the first, 2 for the second, 3 for both, 0 for neither.
    m_pDoc->nParts = (m_bPart1 ? 1 : 0) + (m_bPart2 ? 2 : 0);
    if (!dialogRules) orn::profile::WriteInt(m_section, "QuickPrint", m_nPrintWay);
    // A job that failed (said by the print) is never reported as printed.
    if (m_nPrintWay == 1 || m_nPrintWay == 2) {
        if (m_pDoc->Print(nullptr, m_nPrintWay)) m_pDoc->NotifyPrinted();
        return;
    }
    HDC dc = PrinterSetupDialog(&m_host);
    // Starts at 1 so that a cancelled set-up, where nothing could fail, still passes the test
    // below under the dialog's rules.
    int printed = 1;
    if (dc) {
        printed = m_pDoc->WindowsPrint(dc, &m_lf, m_nSize, dialogRules ? m_pDoc->bPageBreak : 0);
        ::DeleteDC(dc);
    }
    // The dialog tells the owner even after a cancelled set-up; the view only after a print.
    if (printed && (dc || dialogRules)) m_pDoc->NotifyPrinted();
}

void CDocShowPanel::OnFont() {
    // The selection is noted before the dialog and put back at the end, after OK and after cancel
    // alike.
    int start = 0, end = 0;
    m_text.GetSel(start, end);
    CFontDialog dlg(m_cf, CF_SCREENFONTS, nullptr, &m_host);
    if (dlg.DoModal() == IDOK) {
        dlg.GetCharFormat(m_cf);
        dlg.GetCurrentFont(&m_lf);
        // GetSize gives tenths of a point, so 120 becomes 12.
        m_nSize = dlg.GetSize() / 10;
        ApplyFont();
        SaveCharFormat(m_section + "\\CharFormat", &m_cf);
        SaveLogFont(m_section + "\\Font", &m_lf);
    }
    m_text.SetSel(start, end);
}

// Puts the edited value into the document's field list and builds the text again from it. A which
// of 1 means the first edit field, any other value the second.
void CDocShowPanel::OnApply(int which) {
    m_host.UpdateData(TRUE);
    if (!m_pDoc || !m_pDoc->pList) return;
    sItemDocShow item(0, which == 1 ? m_pDoc->strEdit1Code : m_pDoc->strEdit2Code,
                      which == 1 ? m_strEdit1 : m_strEdit2);
    item.nCode = 0;
    // Update replaces the first field with the same code or appends a new one. The new record has
    // nLine and nOffset at 0, so the renderer places the value from its beginning.
    m_pDoc->pList->Update(item);
    m_pDoc->LoadForm();
    m_host.UpdateData(FALSE);
}

void CDocShowPanel::OnEnableEdit() {
    CWnd* button = m_host.GetDlgItem(IDC_DS_ENABLE);
    if (!button) return;
    CString caption;
    button->GetWindowText(caption);
    // The button's caption is the state, so these strings must agree with each other and with the
    // caption in the dialog template. The right is asked just when editing is to be switched on; a
    // refusal takes the other branch and the text stays read-only.
    if (caption == "Разрешить редакт." && IsEditAllowed()) {
        m_text.SetReadOnly(FALSE);
        button->SetWindowText("Запретить редакт.");
    } else {
        m_text.SetReadOnly(TRUE);
        button->SetWindowText("Разрешить редакт.");
    }
}

// Opens the settings of the chosen way: page format for Windows printing, target folder for
// printing to a file. Quick printing has none.
void CDocShowPanel::OnParams() {
    m_host.UpdateData(TRUE);
    if (m_nPrintWay == 0) {
        CPageFormatDlg dlg(&m_host);
        if (dlg.DoModal() == IDOK) {
            orn::profile::WriteInt(m_section, "MarginLeft", dlg.m_nMargin);
            orn::profile::WriteInt(m_section, "CountEmptyLinesBetweenCopyes", dlg.m_nLines);
        }
    } else if (m_nPrintWay == 2) {
        char path[300];
        std::snprintf(path, sizeof path, "%s", PrintToFileFolder().GetString());
        if (BrowseForFolder(&m_host, path, "Печать в файл", "Выберите каталог"))
            orn::profile::WriteString(m_section, "PrintToFilePath", path);
        // Read again rather than taken from path, so the shown folder is the one in force after a
        // cancel too.
        if (CWnd* folder = m_host.GetDlgItem(IDC_DS_FOLDER)) folder->SetWindowText(PrintToFileFolder());
    }
}

// Writes the text as the control shows it, unsaved edits included, to a file the user picks. With
// proposeId the proposed name is built from the document's "ID" field.
void CDocShowPanel::OnExport(bool proposeId) {
    std::unique_ptr<CModuleResourceManage> switchRes;
    // Strings 1 and 2 below are loaded from this module's resources. The switch lasts until the
    // function returns, so it also covers the file dialog.
    if (proposeId) switchRes = std::make_unique<CModuleResourceManage>(FeldrinModule());
    m_host.UpdateData(TRUE);
    CString name = "document.txt";
    if (proposeId && m_pDoc && m_pDoc->pList) {
        CString layout;
        if (sItemDocShow* id = m_pDoc->pList->GetItemByCodeStr("ID", 0)) {
            layout.LoadString(1);
            // String 1 serves as the format and must hold exactly one text placeholder, for the
            // ID's value.
            name.Format(layout, id->strValue.GetString());
        } else {
            name.LoadString(2);
        }
    }
    CFileDialog dlg(FALSE, "txt", name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    "WINDOWS - кодировка (*.txt)|*.txt|DOS - кодировка (*.txt)|*.txt|", &m_host);
    dlg.m_ofn.lpstrTitle = "Укажите файл для экспорта";
    if (dlg.DoModal() != IDOK) return;
    CString text;
    GetRichEditText(m_text.GetSafeHwnd(), text);
    std::string bytes(text.GetString(), text.GetLength());
    // Filter numbers count from 1, so 2 is the DOS entry. Both entries have the same extension,
    // and the filter alone decides the encoding.
    if (dlg.m_ofn.nFilterIndex == 2) bytes = Cp1251ToCp866(bytes);
    if (!orn::docview::WriteWholeFile(dlg.GetPathName(), bytes))
        ::MessageBox(m_host.GetSafeHwnd(), "Не могу записать файл " + dlg.GetPathName(), "Ошибка",
                     MB_OK | MB_ICONERROR);
}

void CDocShowPanel::SavePlacement(const char* key) {
    CString section = m_section + key;
    CRect r;
    m_host.GetWindowRect(&r);
    CString coords;
    coords.Format("%d, %d, %d, %d", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    // The digits are show commands: 3 is SW_SHOWMAXIMIZED, 1 the normal state. LoadPlacement
    // compares against the same numbers.
    orn::profile::WriteString(section, "State Window", m_host.IsZoomed() ? "3" : "1");
    orn::profile::WriteString(section, "Coordinates", coords);
}

// Restores what SavePlacement stored under the same key. False means the host was not moved, and
// the dialog then centres itself; "aaa" stands for a missing entry.
bool CDocShowPanel::LoadPlacement(const char* key) {
    if (GetGlobalData()->DefaultWindow) return false;
    CString section = m_section + key;
    CString state = orn::profile::GetString(section, "State Window", "aaa");
    if (state == "aaa") return false;
    CString coords = orn::profile::GetString(section, "Coordinates", "aaa");
    int l, t, r, b;
    if (coords == "aaa" || std::sscanf(coords, "%d, %d, %d, %d", &l, &t, &r, &b) != 4) return false;
    // The corners are turned into a size: "100, 50, 740, 530" gives a window 640 wide and 480 high
    // at 100, 50.
    m_host.MoveWindow(l, t, r - l, b - t);
    if (std::atoi(state) == SW_SHOWMAXIMIZED) m_host.ShowWindow(SW_MAXIMIZE);
    return true;
}

// Enlarges the host until the document's lines fit, within the work area. It measures in m_lf, so
// LoadFonts must have run; a maximised host is left alone.
void CDocShowPanel::PlaceForText(bool centre) {
    if (!m_text.GetSafeHwnd() || !m_pDoc || m_host.IsZoomed()) return;
    // The lines as the screen draws them in the text's font.
    LONG widest = 0;
    const INT_PTR lines = m_pDoc->arrLines.GetSize();
    for (INT_PTR i = 0; i < lines; ++i) {
        const CString& line = m_pDoc->arrLines[i];
        widest = std::max(widest, orn::gdi::ScreenTextWidth(m_lf, line.GetString(), line.GetLength()));
    }
    const TEXTMETRIC tm = orn::gdi::FontMetrics(m_lf);
    CRect client, text;
    m_host.GetClientRect(&client);
    m_text.GetWindowRect(&text);
    m_host.ScreenToClient(&text);
    // Room round the lines: the control's border and margins, its scroll
    // bars and a character either side.
    const LONG aside =
        2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * tm.tmAveCharWidth + 8;
    const LONG below = 2 * ::GetSystemMetrics(SM_CYEDGE) + ::GetSystemMetrics(SM_CYHSCROLL) + tm.tmHeight + 8;
    // The client area is never asked to shrink below its present size. With the text's top at 60,
    // 50 lines of 16 pixels and 45 below, it needs 60 + 800 + 45 = 905 in height. The window's
    // frame is added afterwards.
    CRect wanted(
        0, 0, std::max<LONG>(client.Width(), widest + aside),
        std::max<LONG>(client.Height(),
                       text.top + static_cast<LONG>(lines) * (tm.tmHeight + tm.tmExternalLeading) + below));
    ::AdjustWindowRectEx(&wanted, static_cast<DWORD>(m_host.GetStyle()), FALSE,
                         static_cast<DWORD>(m_host.GetExStyle()));
    // Within the work area: in its middle, or where the user left it as far
    // as it stays inside; a document larger than the screen scrolls.
    RECT area{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const LONG areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    // The rectangle stays all zero if the system call fails; the window then keeps its place.
    if (areaWidth <= 0 || areaHeight <= 0) return;
    const LONG width = std::min<LONG>(wanted.Width(), areaWidth),
               height = std::min<LONG>(wanted.Height(), areaHeight);
    CRect now;
    m_host.GetWindowRect(&now);
    LONG left = area.left + (areaWidth - width) / 2, top = area.top + (areaHeight - height) / 2;
    if (!centre) {
        // The upper limit cannot fall below the lower one, as std::clamp requires, because width
        // and height were already cut to the area. In an area from 0 to 1920, a window 800 wide at
        // 1500 moves to 1120.
        left = std::clamp<LONG>(now.left, area.left, area.right - width);
        top = std::clamp<LONG>(now.top, area.top, area.bottom - height);
    }
    m_host.MoveWindow(left, top, width, height);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CDocShowDlg, CDialog)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_DS_PRINT, OnPrint)
ON_BN_CLICKED(IDC_DS_FONT, OnFont)
ON_BN_CLICKED(IDC_DS_APPLY1, OnApply1)
ON_BN_CLICKED(IDC_DS_APPLY2, OnApply2)
ON_BN_CLICKED(IDC_DS_ENABLE, OnEnable)
ON_BN_CLICKED(IDC_DS_EXPORT, OnExport)
ON_BN_CLICKED(IDC_DS_PARAMS, OnParams)
ON_CBN_SELCHANGE(IDC_DS_WAY, OnWay)
END_MESSAGE_MAP()

CDocShowDlg::CDocShowDlg(CWnd* parent, CShowDocument* doc)
    : CDialog(IDD_DOCSHOW, parent), m_panel(*this, doc, "DialogParameters\\CDocShow") {}

// Saves the values that OnDestroy fetched, since the controls are gone by now. FormSection still
// reads the document, so the document must outlive the dialog.
CDocShowDlg::~CDocShowDlg() {
    orn::profile::WriteInt(m_panel.m_section, "QuickPrint", m_panel.m_nPrintWay);
    orn::profile::WriteInt(m_panel.FormSection(), "Part1", m_panel.m_bPart1);
    orn::profile::WriteInt(m_panel.FormSection(), "Part2", m_panel.m_bPart2);
}

void CDocShowDlg::DoDataExchange(CDataExchange* pDX) {
    m_panel.Exchange(pDX);
}

// The order matters: InitControls makes the text control and fills the list of ways, LoadFonts
// supplies values, UpdateData(FALSE) shows them, and ApplyPrintWay reads them back.
BOOL CDocShowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool placed = m_panel.LoadPlacement("\\PositionDialog");
    CShowDocument* doc = m_panel.m_pDoc;
    m_panel.m_nCopies = doc ? doc->nCopies : 1;
    m_panel.InitControls();
    m_panel.LoadFonts();
    UpdateData(FALSE);
    m_panel.ApplyPrintWay();
    m_panel.ApplyFont();
    // The viewer opens as large as its document needs: where the user left
    // it, at least as large as he left it.
    m_panel.PlaceForText(!placed);
    m_panel.m_text.SetReadOnly(TRUE);
    SetWindowText(DocShowCaption(doc));
    return TRUE;
}

void CDocShowDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    m_panel.Layout();
}

void CDocShowDlg::OnWay() {
    m_panel.ApplyPrintWay();
}

// The placement is saved first, while the window still has its rectangle and state.
void CDocShowDlg::OnClose() {
    m_panel.SavePlacement("\\PositionDialog");
    EndDialog(IDCANCEL);
}

void CDocShowDlg::OnDestroy() {
    // The last fetch, made while the child controls still exist; it supplies the destructor's
    // settings and returns the edited text to the document.
    UpdateData(TRUE);
    CDialog::OnDestroy();
}
