// CDocument: views, updates, closing, and the save prompt.
#include "platform/win/mfc/document.h"

#include <algorithm>

#include "platform/win/mfc/doctemplate.h"
#include "platform/win/mfc/positions.h"
#include "platform/win/mfc/view.h"
#include "platform/win/ui/driver.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

using namespace orn::mfc::detail;

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // A document deleted while views still point at it leaves them without one.
    for (CView* v : m_viewList)
        v->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title ? title : "";
    // Frames that show the document take its title.
    for (CView* v : std::vector<CView*>(m_viewList))
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR path, BOOL) {
    m_strPathName = path ? path : "";
    CString title = m_strPathName;
    for (int i = title.GetLength() - 1; i >= 0; --i)
        if (title[i] == '\\' || title[i] == '/') {
            title = title.Mid(i + 1);
            break;
        }
    SetTitle(title);
}

POSITION CDocument::GetFirstViewPosition() const {
    return FirstPosition(m_viewList);
}

CView* CDocument::GetNextView(POSITION& pos) const {
    return NextInList(m_viewList, pos);
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
    if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    OnChangedViewList(); // may delete this document
}

void CDocument::OnChangedViewList() {
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    for (CView* v : m_viewList)
        if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // A view may go away while being told; walk a copy and skip views that left.
    const std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != sender && std::find(m_viewList.begin(), m_viewList.end(), v) != m_viewList.end())
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR path) {
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::DoSave(LPCTSTR path, BOOL replace) {
    CString target = path ? CString(path) : m_strPathName;
    if (!OnSaveDocument(target)) return FALSE;
    if (replace && !target.IsEmpty()) SetPathName(target);
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

void CDocument::OnCloseDocument() {
    // The frames go first; their views leave the list as they are destroyed. The document
    // must not delete itself in the middle of that.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* v = m_viewList.front();
        CFrameWnd* f = v->GetParentFrame();
        if (f && ::IsWindow(f->m_hWnd)) {
            PreCloseFrame(f);
            f->DestroyWindow();
        } else if (::IsWindow(v->m_hWnd)) {
            v->DestroyWindow();
        }
        // A view that is still listed after its windows went is dropped by hand.
        if (!m_viewList.empty() && m_viewList.front() == v) RemoveView(v);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty()) name = "Безымянный";
    CString prompt;
    prompt.Format("Сохранить изменения в %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE; // IDNO: the changes are dropped
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
    // Another frame still showing the document lets this one close without a question.
    for (CView* v : m_viewList) {
        CFrameWnd* f = v->GetParentFrame();
        if (f && f != frame) return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
