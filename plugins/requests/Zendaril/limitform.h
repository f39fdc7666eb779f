// The form of the cash balance limit application, the host dialog that
// carries and stores it, and the small dialog in which days of the week are
// ticked.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/date.h"
#include "formdlg.h"
#include "sizefollow.h"
#include "platform/win/afx.h"
#include "platform/win/mfc/ctrls.h"
#include "summsgrid.h"

// The form keeps a pointer to its host and the host keeps one to the form, so one of the two has
// to be declared ahead of its definition.
class CFrameDialog;

class CWeekDaysDlg : public CDialog {
public:
    CWeekDaysDlg(const CString& text, CWnd* parent);
    CString m_text;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    CCheckListBox m_list;
};

class CLimitCURFormView : public CFormView {
public:
    explicit CLimitCURFormView(CFrameDialog* host);
    BOOL Create(CWnd* parent);
    // The form into the host's parameter list: 1, or the errors were shown.
    int SaveToParams();
    CString GetTermText();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void OnInitForm();
    void LoadFromParams();
    void FillDefaults();
    void SetTextLimits();
    void UpdateTermControls();
    void UpdateDeliveryOptions();
    void ShowOptions();
    void InitRows();
    void ReadGrids(std::vector<CParam>& params, CString& errors);
    void WriteGrids(std::vector<CParam>& params, CString& errors);
    void CollectBalAcc();
    void ChooseDays(CString& text);
    bool Checked(int id);
    void SetChecked(int id, bool on);

    CFrameDialog* m_pHost;
    // Each grid keeps a pointer to one of these vectors and edits it in place. Being declared
    // before m_grids, the rows are destroyed after the grids that point at them. A currency grid
    // needs exactly 4 rows and a limit grid exactly 3: with any other size CSummsGrid shows blank
    // cells and refuses edits.
    std::vector<zendaril::sSummRow> m_sumRows[5], m_limitRows[2];
    std::vector<std::unique_ptr<CSummsGrid>> m_grids; // the five currency grids, then the two limit grids
    CCheckListBox m_balAccList;
    BankComboBox m_bank;
    // A time is one field here but two parameters in the record: 0805 typed into control 1016 is
    // stored as WorkTimeBeginH 08 and WorkTimeBeginM 05.
    TimeEdit m_begin, m_end, m_delivery;
    DateEdit m_permitDateEdit, m_docDateEdit;

    CString m_period, m_orgName, m_account, m_bankName, m_director, m_accountant, m_pointName, m_pointAddress;
    CString m_balAcc, m_inkasBic, m_holidays, m_workDays, m_phone, m_orderSdacha, m_days, m_dayNames, m_others;
    CString m_permitNumber, m_addMemo, m_srokGain, m_orderGain;
    // The explicit 0 matters, because a default-constructed Date stands for the current day, as
    // the tests use it.
    Date m_permitDate{0L}, m_docDate{0L};
    int m_passGain5 = 0, m_passGain4 = 0;
};

class CFrameDialog : public CStdFormDlg {
public:
    CFrameDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CFrameDialog() override;
    // A refusal reports the control at issue, such as 1005 for a wrong period. FocusControl takes
    // the same pair of control and page, and the tests expect the focus to land there while the
    // dialog stays open.
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override;
    void CreateForm() override;
    int SaveForm() override;
    void FocusControl(int controlId, int page) override;
    // Not virtual: it is reached only through the message map, so it needs its entry there.
    afx_msg void OnSize(UINT type, int cx, int cy);

    long m_id, m_status;
    CLimitCURFormView* m_pForm = nullptr;
    CSizeFollower m_follower;
    DECLARE_MESSAGE_MAP()
};
