// The administrator window: a tree of commands; a leaf runs its command, which
// opens a child window of the host, runs a dialog or performs an operation.
// The window keeps the child windows its commands opened, brings an open one
// forward instead of opening it twice, and closes only after they have closed.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"

// A command: the child frame it opened, or null.
using AdminCommand = std::function<CBaseChildFrame*()>;

class CVantreelDocument : public CDocument {
    DECLARE_DYNCREATE(CVantreelDocument)
public:
    void Serialize(CArchive&) override {}
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // Runs the command of a leaf; nothing for an item without one.
    void RunItem(HTREEITEM item);
    // Drops the entries of windows that no longer exist.
    void PurgeWindows();

    std::vector<std::pair<HTREEITEM, AdminCommand>> m_commands;
    std::vector<std::pair<HWND, HTREEITEM>> m_windows;
};

class CAdminTreeCtrl : public CTreeCtrl {
public:
    CVantreelDocument* m_doc = nullptr;

protected:
    afx_msg void OnReturn(NMHDR* hdr, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

class CVantreelView : public CView {
    DECLARE_DYNCREATE(CVantreelView)
public:
    CVantreelDocument* Doc() const { return static_cast<CVantreelDocument*>(m_pDocument); }
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    CTreeCtrl& Tree() { return m_tree; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM Add(HTREEITEM parent, const char* text, int image, AdminCommand command = nullptr);
    CAdminTreeCtrl m_tree;
    CImageList m_images;
};

// The archive clearing dialog, modal.
void RunClearArchive();
// The query deletion dialog, modal.
void RunDeleteQueries();
// The restoration of deleted queries, modal.
void RunRestoreQueries();

// The window with the tree, as the entry point "Vantreel" opens it.
CBaseChildFrame* OpenAdministratorWindow();
