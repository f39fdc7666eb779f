// "Ответы на запрос": what to show of a query that has answers: the query
// itself or what came back for it (and, for one bank edition, the statement).
#pragma once
#include "platform/win/afx.h"

class CAnswerChoiceDlg : public CDialog {
public:
    explicit CAnswerChoiceDlg(CWnd* parent = nullptr);
    int m_Choice = 0; // 0 view or print, 1 the documents received

protected:
    CAnswerChoiceDlg(UINT templateId, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
};

// The three choices: account information, the documents received, the statement.
class CAnswerAccountChoiceDlg : public CAnswerChoiceDlg {
public:
    explicit CAnswerAccountChoiceDlg(CWnd* parent = nullptr);
};
