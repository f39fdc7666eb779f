/*
 * Both dialogs share one radio-group exchange, which makes m_Choice the zero-based position of the
 * chosen button whichever template the constructor hands down.
 */
#include "answerdlgs.h"

#include "toolresource.h"

CAnswerChoiceDlg::CAnswerChoiceDlg(CWnd* parent) : CDialog(IDD_ANSWERS, parent) {}

CAnswerChoiceDlg::CAnswerChoiceDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CAnswerChoiceDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, IDC_ANSWER_FIRST, m_Choice);
}

CAnswerAccountChoiceDlg::CAnswerAccountChoiceDlg(CWnd* parent)
    : CAnswerChoiceDlg(IDD_ANSWERS_ACCOUNT, parent) {}
