/*
 * Shows a document's text in an edit control that fills the view, and lets a context menu print,
 * export or edit it. RequeryData drives it: each call replaces the document object and puts the
 * new text into the control. From then on the control holds the current text, so printing and
 * exporting read it back from there. Font and quick print settings are loaded on the first
 * RequeryData; a font choice is saved at once, the quick print flag when the view is destroyed.
 */
#include "docview/quickview.h"

#include "core/ostrevan/globaldata.h"
#include "docview/docfiles.h"
#include "docview/feldrin.h"
#include "docview/showdocument.h"
#include "docview/textprint.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace {
const char* const kSection = "DialogParameters\\CQuickDocShow";
}

IMPLEMENT_DYNCREATE(CQuickView, CView)

BEGIN_MESSAGE_MAP(CQuickView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_RBUTTONUP()
ON_COMMAND(ID_QV_PRINT, OnPrint)
ON_COMMAND(ID_QV_QUICKPRINT, OnQuickPrint)
ON_COMMAND(ID_QV_EDIT, OnEnableEdit)
ON_COMMAND(ID_QV_EXPORT, OnExport)
ON_COMMAND(ID_QV_FONT, OnFont)
END_MESSAGE_MAP()

CQuickView::CQuickView() {
    SetDefaultFonts(m_cf, m_lf);
}

CQuickView::~CQuickView() {
    // The document was built with a pointer to this view, so it is released while the view's
    // members still exist.
    m_pShown.reset();
    orn::profile::WriteInt(kSection, "QuickPrint", m_bQuickPrint);
}

BOOL CQuickView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context) {
    BOOL ok = CView::Create(className, windowName, style, rect, parent, id, context);
    SetDefaultFonts(m_cf, m_lf);
    // OnCreate has already run inside CView::Create, so the edit control exists by now if creation
    // succeeded.
    ApplyFont();
    if (m_text.GetSafeHwnd()) m_text.SetReadOnly(TRUE);
    return ok;
}

int CQuickView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    // The size is provisional; OnSize stretches the control over the view.
    m_text.CreateText(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 10, 10), this, IDC_DS_TEXT);
    return 0;
}

void CQuickView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    // A size message can arrive before the control is created.
    if (m_text.GetSafeHwnd()) m_text.MoveWindow(0, 0, cx, cy);
}

void CQuickView::ApplyFont() {
    if (!m_text.GetSafeHwnd()) return;
    CFont font;
    font.CreateFontIndirect(&m_lf);
    m_text.SetFont(&font);
    // The CFont destructor would delete the font just given to the control; Detach lets the handle
    // outlive this scope.
    font.Detach();
}

void CQuickView::GetDefaultsFromRegistry() {
    CString cfKey = CString(kSection) + "\\CharFormat", lfKey = CString(kSection) + "\\Font";
    // With DefaultWindow set the stored fonts are not read, and the saves below replace them with
    // the current ones.
    if (!GetGlobalData()->DefaultWindow) {
        LoadCharFormat(cfKey, &m_cf);
        LoadLogFont(lfKey, &m_lf);
    }
    SaveCharFormat(cfKey, &m_cf);
    SaveLogFont(lfKey, &m_lf);
    m_bQuickPrint = static_cast<int>(orn::profile::GetInt(kSection, "QuickPrint", 1));
}

void CQuickView::ClearContents() {
    if (m_text.GetSafeHwnd()) m_text.SetWindowText("");
}

void CQuickView::RequeryData(CDocShowArray* list, int editAllowed) {
    ClearContents();
    ApplyFont();
    // Releases the old document before the new one is built, so the two never exist together.
    m_pShown.reset();
    m_pShown = std::make_unique<CShowDocument>(this, nullptr, list, 1, 0);
    m_bEditAllowed = editAllowed;
    // The stored settings are read once per view. They may change m_lf, so the font has to be
    // applied a second time.
    if (m_bNeedDefaults) {
        GetDefaultsFromRegistry();
        ApplyFont();
        m_bNeedDefaults = 0;
    }
    if (m_text.GetSafeHwnd()) m_text.SetWindowText(m_pShown->GetText());
}

void CQuickView::OnRButtonUp(UINT, CPoint point) {
    // There is no menu until a first document has been shown.
    if (!m_pShown) return;
    HMENU menu = ::LoadMenu(FeldrinModule(), MAKEINTRESOURCE(IDR_QUICKVIEW_MENU));
    if (!menu) return;
    HMENU sub = ::GetSubMenu(menu, 0);
    ::CheckMenuItem(sub, ID_QV_QUICKPRINT, m_bQuickPrint ? MF_CHECKED : MF_UNCHECKED);
    ::CheckMenuItem(sub, ID_QV_EDIT, m_bEditOn ? MF_CHECKED : MF_UNCHECKED);
    ::EnableMenuItem(sub, ID_QV_EDIT, m_bEditAllowed ? MF_ENABLED : MF_GRAYED);
    // The point comes in client coordinates, while TrackPopupMenu expects screen ones.
    ClientToScreen(&point);
    ::TrackPopupMenu(sub, TPM_RIGHTBUTTON, point.x, point.y, 0, GetSafeHwnd(), nullptr);
    ::DestroyMenu(menu);
}

void CQuickView::OnPrint() {
    if (!m_pShown) return;
    CString text;
    // Carries edits made on screen back into the document, so that they are printed.
    GetRichEditText(m_text.GetSafeHwnd(), text);
    m_pShown->SetText(text);
    // Every part of a divided form: part selection 0 would print nothing at all.
    m_pShown->nParts = 3;
    // Quick print goes ahead without a dialog; otherwise cancelling the printer dialog prints
    // nothing.
    if (m_bQuickPrint) {
        m_pShown->Print(nullptr, 1);
        return;
    }
    if (HDC dc = PrinterSetupDialog(this)) {
        m_pShown->WindowsPrint(dc, &m_lf, m_nSize, 0);
        ::DeleteDC(dc);
    }
}

void CQuickView::OnQuickPrint() {
    m_bQuickPrint = !m_bQuickPrint;
}

void CQuickView::OnEnableEdit() {
    if (!m_bEditAllowed) return;
    // Print and export do not depend on this flag: they take the control's text either way.
    m_bEditOn = !m_bEditOn;
    m_text.SetReadOnly(m_bEditOn ? FALSE : TRUE);
}

void CQuickView::OnExport() {
    CFileDialog dlg(FALSE, "txt", "document.txt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    "WINDOWS - кодировка (*.txt)|*.txt|DOS - кодировка (*.txt)|*.txt|", this);
    dlg.m_ofn.lpstrTitle = "Укажите файл для экспорта";
    if (dlg.DoModal() != IDOK) return;
    CString text;
    GetRichEditText(m_text.GetSafeHwnd(), text);
    std::string bytes(text.GetString(), text.GetLength());
    // Filter numbers start at 1, so 2 is the DOS entry; the text is otherwise written unconverted.
    if (dlg.m_ofn.nFilterIndex == 2) bytes = Cp1251ToCp866(bytes);
    if (!orn::docview::WriteWholeFile(dlg.GetPathName(), bytes))
        ::MessageBox(GetSafeHwnd(), "Не могу записать файл " + dlg.GetPathName(), "Ошибка",
                     MB_OK | MB_ICONERROR);
}

void CQuickView::OnFont() {
    CFontDialog dlg(m_cf, CF_SCREENFONTS, nullptr, this);
    if (dlg.DoModal() != IDOK) return;
    dlg.GetCharFormat(m_cf);
    dlg.GetCurrentFont(&m_lf);
    // GetSize answers in tenths of a point: 120 becomes 12, the size OnPrint hands to
    // WindowsPrint.
    m_nSize = dlg.GetSize() / 10;
    ApplyFont();
    SaveCharFormat(CString(kSection) + "\\CharFormat", &m_cf);
    SaveLogFont(CString(kSection) + "\\Font", &m_lf);
}
