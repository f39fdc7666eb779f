// Document templates: new documents with their frame and view.
#include "platform/win/mfc/doctemplate.h"

#include <algorithm>

#include "platform/win/mfc/createas.h"
#include "platform/win/mfc/positions.h"
#include "platform/win/mfc/view.h"
#include "platform/win/ui/driver.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

using namespace orn::mfc::detail;

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {
    // A virtual call from a constructor runs this class's LoadTemplate, not an override in a
    // derived class.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    // Strings already present are kept, so a repeated call loads nothing new.
    if (m_strDocStrings.IsEmpty() && m_nIDResource) m_strDocStrings.LoadString(m_nIDResource);
}

void CDocTemplate::AddDocument(CDocument* doc) {
    if (doc) doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    // A document that has since been given to another template keeps that link.
    if (doc && doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

// Skips as many newlines as the index says, then takes the text up to the next newline or the end.
// For "A\nB\nC" and docName (1), the newline at 1 gives start 2, the next is at 3, and Mid(2, 1)
// yields "B". An empty part and a missing one both return FALSE.
BOOL CDocTemplate::GetDocString(CString& value, DocStringIndex index) const {
    value.Empty();
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        const int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0) return FALSE;
        start = nl + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    value = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !value.IsEmpty();
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString title;
    if (!GetDocString(title, docName)) title = "Безымянный";
    doc->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass) return nullptr;
    auto* doc = CreateAs<CDocument>(m_pDocClass);
    if (!doc) return nullptr;
    // This call is virtual, so the derived template also records the document for enumeration.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    if (!m_pFrameClass) return nullptr;
    // The context travels through LoadFrame and tells the frame which view class to create and
    // which document to attach it to. It lives on this stack frame, so it must not be kept after
    // the call.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = CreateAs<CFrameWnd>(m_pFrameClass);
    if (!frame) return nullptr;
    // The frame class decides the style: an MDI child must be a child window, while other frames
    // are top-level.
    const bool child = frame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
    const DWORD style =
        (child ? WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW : WS_OVERLAPPEDWINDOW) | FWS_ADDTOTITLE;
    if (!frame->LoadFrame(m_nIDResource, style, nullptr, &context)) {
        // A frame whose window never came to be is not deleted by its window: do it here.
        if (!frame->m_hWnd) delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
    POSITION pos = GetFirstDocPosition();
    // Stops at the first document that refuses, for instance when the user cancels. Documents
    // handled before it may already have been saved.
    while (pos)
        if (CDocument* d = GetNextDoc(pos); d && !d->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing a document can delete it, and its destructor takes it out of the template's list.
    // Walking a copy keeps the loop independent of those removals.
    std::vector<CDocument*> docs;
    POSITION pos = GetFirstDocPosition();
    while (pos)
        if (CDocument* d = GetNextDoc(pos)) docs.push_back(d);
    for (CDocument* d : docs)
        d->OnCloseDocument();
}

// Compares full paths without regard to case, among this template's open documents. File
// extensions are not looked at: a path that is not open gives yesAttemptForeign, and so does a
// null path.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR path, CDocument*& match) {
    match = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* d = GetNextDoc(pos);
        if (d && path && d->GetPathName().CompareNoCase(path) == 0) {
            match = d;
            return yesAlreadyOpen;
        }
    }
    return yesAttemptForeign;
}

// ---- CMultiDocTemplate ----

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {
    // With a zero id both handles stay null, which the destructor checks for.
    if (resourceId) {
        m_hMenuShared = ::LoadMenu(nullptr, MAKEINTRESOURCE(resourceId));
        m_hAccelTable = ::LoadAccelerators(nullptr, MAKEINTRESOURCE(resourceId));
    }
}

CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents may outlive the template. Clearing the link stops ~CDocument from calling
    // RemoveDocument on a destroyed object.
    for (CDocument* d : m_docList)
        d->m_pDocTemplate = nullptr;
    if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return FirstPosition(m_docList);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const {
    return NextInList(m_docList, pos);
}

void CMultiDocTemplate::AddDocument(CDocument* doc) {
    CDocTemplate::AddDocument(doc);
    // Adding the same document twice must not list it twice, or enumeration would return it twice.
    if (doc && std::find(m_docList.begin(), m_docList.end(), doc) == m_docList.end())
        m_docList.push_back(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc) {
    CDocTemplate::RemoveDocument(doc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), doc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString title;
    if (!GetDocString(title, docName)) title = "Безымянный";
    CString numbered;
    // The counter rises before use and does not fall when documents close: with the name "Doc" the
    // titles run Doc1, Doc2, Doc3.
    numbered.Format("%s%u", title.GetString(), ++m_nUntitledCount);
    doc->SetTitle(numbered);
}

namespace {
// A new document of the template with its frame; when either cannot be made the user is told
// and nothing is left behind.
bool NewDocumentWithFrame(CDocTemplate& t, CDocument*& doc, CFrameWnd*& frame) {
    doc = t.CreateNewDocument();
    if (!doc) {
        AfxMessageBox("Не удается создать пустой документ.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // a failing frame must not take the document with it
    frame = t.CreateNewFrame(doc, nullptr);
    // Restored before the result is checked, so a successful document gets back its own setting
    // and can go away with its last view.
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox("Не удается создать пустой документ.", MB_OK | MB_ICONEXCLAMATION);
        // Unlinking first clears m_pDocTemplate, so the destructor does not call RemoveDocument a
        // second time.
        t.RemoveDocument(doc);
        delete doc;
        doc = nullptr;
        return false;
    }
    return true;
}

// Starts the document as a new one (with the template's default title) or reads it from the
// path. When that fails, `frameToClose` (the frame made for it, if any) is closed, taking the
// document with its view.
bool NewOrOpen(CDocTemplate& t, CDocument* doc, LPCTSTR path, CFrameWnd* frameToClose) {
    if (!path) {
        // The title is set before OnNewDocument, so an override of that method can still replace
        // it.
        t.SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // Destroying the frame takes its view along, and an auto-deleting document goes with
            // its last view. The caller must not touch doc after a false return.
            if (frameToClose) frameToClose->DestroyWindow();
            return false;
        }
    } else {
        if (!doc->OnOpenDocument(path)) {
            if (frameToClose) frameToClose->DestroyWindow();
            return false;
        }
        // Set only after a successful read, so a failed one leaves the old path. SetPathName also
        // replaces the title with the file name: "C:\a\b.txt" gives "b.txt".
        doc->SetPathName(path);
    }
    return true;
}
} // namespace

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    if (!NewDocumentWithFrame(*this, doc, frame)) return nullptr;
    if (!NewOrOpen(*this, doc, path, frame)) return nullptr;
    // The first update comes after the document is filled, so the views start from its loaded
    // contents.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// ---- CSingleDocTemplate ----

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // As with the multiple-document template, a surviving document must not point back here.
    if (m_pOnlyDoc) m_pOnlyDoc->m_pDocTemplate = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? ToPos(0) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const {
    // The position is cleared at once, so a loop over the documents ends after one step.
    CDocument* d = pos ? m_pOnlyDoc : nullptr;
    pos = nullptr;
    return d;
}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
    CDocTemplate::RemoveDocument(doc);
    // Removing some other document leaves the current one in place.
    if (m_pOnlyDoc == doc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc) {
    CDocTemplate::SetDefaultTitle(doc);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc) {
        // The one document is reused: its changes are saved or dropped first.
        if (!doc->SaveModified()) return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        if (CView* v = doc->GetNextView(pos)) frame = v->GetParentFrame();
    } else {
        if (!NewDocumentWithFrame(*this, doc, frame)) return nullptr;
        created = true;
    }
    // A reused document passes no frame: a failed load must not close the window that was already
    // there. The document then stays in m_pOnlyDoc although the caller receives null.
    if (!NewOrOpen(*this, doc, path, created ? frame : nullptr)) return nullptr;
    // A new frame needs its first update and showing. Existing views are just told to refresh,
    // with no sender to skip, and makeVisible plays no part.
    if (created)
        InitialUpdateFrame(frame, doc, makeVisible);
    else
        doc->UpdateAllViews(nullptr);
    return doc;
}
