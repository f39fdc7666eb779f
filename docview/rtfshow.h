// The RTF viewer dialogs and the RTF view of the document window.
#pragma once
#include <memory>

#include "outside/ulcander/ulcander.h"
#include "platform/win/afx.h"

class CShowDocument;

class CDocShowRTFDlg : public CDialog {
public:
    CDocShowRTFDlg(CWnd* parent, CShowDocument* doc);
    ~CDocShowRTFDlg() override;
    BOOL Create(int visible, CWnd* parent);
    // Fills the engine without creating the dialog's window (print and save).
    void Render();
    void PrintTo(const CString& printer);
    void SaveTo(const CString& path);
    int LoadPlacement();
    CRTFCore* Core() { return RtfWnd().GetCore(); }

    int m_bVisible = 1;

protected:
    virtual CRTFWnd& RtfWnd() { return m_rtf; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnWasPrinted(WPARAM, LPARAM);
    // The RTF window's tool bar: the document to a printer the user confirms, or to a file.
    afx_msg void OnPrint();
    afx_msg void OnExport();
    // The keys go to the document's text.
    void FocusText();
    // Steps shared with the variant: the window, the text, the page count.
    CString TakeText();
    void ParseWithPageCount(CRTFCore& core, const CString& text);

    CRTFWnd m_rtf;
    CShowDocument* m_pDoc;
    CWnd* m_pParent;
    DECLARE_MESSAGE_MAP()
};

class CDocShowRTFDlgEx : public CDocShowRTFDlg {
public:
    CDocShowRTFDlgEx(CWnd* parent, CShowDocument* doc, const char* options);

protected:
    CRTFWnd& RtfWnd() override { return m_rtf2; }
    BOOL OnInitDialog() override;
    CRTFWnd2 m_rtf2;
    CString m_options;
};

// The RTF view of the document window: editing only with the user's edit right.
class CRTFViewShow : public CRTFView {
    DECLARE_DYNCREATE(CRTFViewShow)
public:
    CRTFViewShow();

protected:
    void OnInitialUpdate() override;
    void PostNcDestroy() override;
    afx_msg void OnCopy();
    afx_msg void OnCut();
    afx_msg void OnPaste();
    HWND m_hFrame = nullptr;
    DECLARE_MESSAGE_MAP()
};
