// CDocument: the data behind one or more views. The document keeps its views,
// tells them of changes, takes the commands its views pass on, and goes away
// with its last view when it deletes itself (the usual case).
#pragma once
#include <vector>

#include "platform/win/collections.h"
#include "platform/win/exceptions.h"
#include "platform/win/mfc/cmdtarget.h"

class CView;
class CFrameWnd;
class CDocTemplate;
class CArchive;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // ---- title and path ----
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // ---- modified flag ----
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // ---- views ----
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& pos) const;
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Tells every view but the sender (OnUpdate).
    void UpdateAllViews(CView* sender, LPARAM hint = 0L, CObject* hintObject = nullptr);

    // ---- life ----
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    // Closes every frame that shows the document, then deletes it when it deletes itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks the user to save a modified document: false when the user cancels.
    virtual BOOL SaveModified();
    // Whether the frame may close: a document's last frame asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual void PreCloseFrame(CFrameWnd* frame) {}
    virtual void OnChangedViewList();
    virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCTSTR path, CException* e, BOOL saving, UINT defaultPrompt) {}

    // View first, then the document itself, then its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Deleted with its last view (documents made by templates and entry points).
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;

    friend class CDocTemplate;
    friend class CMultiDocTemplate;
    friend class CSingleDocTemplate;
};
