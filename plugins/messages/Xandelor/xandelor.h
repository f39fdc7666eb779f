// Xandelor: the bank's messages. The list of the free-text messages the bank
// sent (OrnMsg, and Xandelor for a message just received), the letters on
// one application (MessAkrredLetters), and the window of one message.
#pragma once
#include "bankmessage.h"
#include "platform/win/mfc/ctrls.h"
#include "platform/win/gdi/objects.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/mfc/imagelist.h"

namespace xandelor {

enum : UINT {
    IDD_LISTMESS = 3713,
    IDD_BANKMESSAGE = 133,
    IDC_SHOW_NEW = 1002,
    IDC_MESSAGES = 1023,
    IDC_OPEN = 1021,
    IDC_ANCHOR = 1000,
    IDC_SUBJECT = 1001,
    IDC_TEXT = 1012,
    IDC_SAVE = 1010,
    IDC_PRINT = 1011,
    // The list's pictures: a new message, any other row; the list window's own icon.
    IDI_NEW_MESSAGE = 144,
    IDI_MESSAGE = 145,
    IDI_MESSAGES = 8189,
};

HINSTANCE Instance();

class CBankMessageDlg : public CDialog {
public:
    CBankMessageDlg(const CString& message, CWnd* parent);

    CString m_subject, m_text;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void OnSave();
    void OnPrint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRect m_last;
    CSize m_textMargin;
    bool m_laidOut = false;
    CFont m_font;
};

class CListMessDlg : public CDialog {
public:
    // mode 0: the messages (received: the text just come, or null); 1: the
    // letters on the query.
    CListMessDlg(int mode, const char* received, long queryId, CWnd* parent);
    ~CListMessDlg() override;

    const Messages& Entries() const { return m_entries; }
    void SortByDate();
    void OpenSelected();

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    void OnShowNew();
    void OnOpen() { OpenSelected(); }
    void OnDblClk(NMHDR*, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void OpenLetter(sBankMessage& letter);

    int m_mode;
    CString m_received;
    bool m_hasReceived;
    long m_queryId;
    Messages m_entries;
    int m_direction = 1;
    CListCtrl m_list;
    CImageList m_images;
    CRect m_last;
    CSize m_smallest;
    bool m_laidOut = false;
};

} // namespace xandelor
