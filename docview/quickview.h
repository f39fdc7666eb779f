// The quick view: a view another program's window embeds to show a document's
// text next to its own controls, with a context menu to print, export, change
// the font and switch editing on where the host allows it.
#pragma once
#include <memory>

#include "docview/docshowdlg.h"

class CShowDocument;
class CDocShowArray;

enum : UINT {
    ID_QV_PRINT = 25773,
    ID_QV_QUICKPRINT = 25774,
    ID_QV_EDIT = 25776,
    ID_QV_EXPORT = 25777,
    ID_QV_FONT = 25778,
};

class CQuickView : public CView {
    DECLARE_DYNCREATE(CQuickView)
protected:
    CQuickView();

public:
    ~CQuickView() override;
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    virtual void GetDefaultsFromRegistry();
    // Shows a new document; the view takes the list.
    virtual void RequeryData(CDocShowArray* list, int editAllowed);
    virtual void ClearContents();
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { CView::OnInitialUpdate(); }

    CShowDocument* Document() const { return m_pShown.get(); }
    int m_bQuickPrint = 1;
    int m_bEditOn = 0;
    int m_bNeedDefaults = 1;
    int m_bEditAllowed = 1;
    int m_nSize = 8;
    CHARFORMAT m_cf;
    LOGFONT m_lf;
    CDocShowEdit m_text;

    afx_msg void OnPrint();
    afx_msg void OnQuickPrint();
    afx_msg void OnEnableEdit();
    afx_msg void OnExport();
    afx_msg void OnFont();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    void ApplyFont();
    std::unique_ptr<CShowDocument> m_pShown;
    DECLARE_MESSAGE_MAP()
};
