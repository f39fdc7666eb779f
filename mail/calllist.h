// The dial-up call list: which connections the exchange may dial, how often,
// in which order and which are barred, kept as codes of analytic type 802.
#pragma once
#include <memory>
#include <vector>

#include "platform/win/afx.h"
#include "platform/win/mfc/ctrls.h"

class CMailDialog;
struct sPhoneEntry;

#define IDD_SELECTPHONE 3712
#define IDC_SP_LIST 1014
#define IDC_SP_ADD 1015
#define IDC_SP_EDIT 1016
#define IDC_SP_DELETE 1017
#define IDD_ADDEDITPHONE 8355
#define IDC_AP_DESCRIPTION 1017
#define IDC_AP_CALLS 1018
#define IDC_AP_RANK 1019
#define IDC_AP_NOCALL 1020
#define IDC_AP_CONNECTION 1021

// The stored form of an entry: "/description/calls/rank/no-call/".
CString PhoneEntryContents(const CString& description, long calls, long rank, long noCall);
// The entry of a stored record's name and contents.
sPhoneEntry PhoneEntryFromContents(const char* name, const char* contents, long code);

class CSelectPhoneDialog : public CDialog {
public:
    CSelectPhoneDialog(CMailDialog* dialog, CWnd* parent);
    // Its template is found only among this module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void FillList();
    // The first selected row's position; the connection name when it is in the list.
    bool TakeSelection();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);

    CMailDialog* m_pDlg;
    CListCtrl m_List;
    CString m_sName;
    int m_nPos = -1;

    DECLARE_MESSAGE_MAP()
};

class CAddEditPhone : public CDialog {
public:
    enum { Add = 1, Edit = 2 };
    CAddEditPhone(int mode, const sPhoneEntry* entry, CMailDialog* dialog, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNoCall();

    int m_nMode;
    long m_nCode = 0;
    CMailDialog* m_pDlg;
    CString m_sName, m_sDescription;
    long m_nCalls = 1, m_nRank = 10, m_bNoCall = 0;
    std::vector<std::unique_ptr<CWnd>> m_Fields; // the typed edits

    DECLARE_MESSAGE_MAP()
};
