// The statement attachment window: the filter form on the left, the grid of
// the statement's documents on the right (rouble or currency by query type).
#pragma once
#include "pluginlib/squery.h"
#include "plugins/statements/common/splitterframe.h"

class CVpskFormView;
class CVpskView;

class CVpskChildFrame : public CStatementSplitFrame {
    DECLARE_DYNCREATE(CVpskChildFrame)
public:
    CVpskChildFrame();
    CVpskChildFrame(long style, unsigned long menuId, const CString& title, HINSTANCE module,
                    unsigned short flags, const char* kind, const CLIENT_SQUERY::sQuery& query, HWND opener);
    ~CVpskChildFrame() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    // The commands of the window's menu and keys are the grid's, wherever the focus is.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CVpskView* m_pCURView = nullptr;
    CVpskView* m_pBYRView = nullptr;
    CVpskFormView* m_pForm = nullptr;
    CLIENT_SQUERY::sQuery m_query;
    HWND m_hOpener = nullptr;
    int m_nBankNo = 0;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
};
