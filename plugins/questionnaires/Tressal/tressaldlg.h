// The questionnaire's dialog: four tab pages, OK and the draft save. It loads
// the pages from the journal's parameters, collects them back, checks the
// whole questionnaire and stores it; a new one is linked to its register
// line in the same transaction.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "pages.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"
#include "pluginlib/smallcontrols.h"
#include "pluginlib/squery.h"

class CTressalDlg : public CDialog, public tressal::CPageOwner {
public:
    CTressalDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                CWnd* parent);
    ~CTressalDlg() override;

    int GetMode() const override { return m_mode; }
    std::vector<CParam>& GetParams() override { return *m_params; }
    void SetReestr(long reestrId, long numDoc) { m_reestrId = reestrId, m_numDoc = numDoc; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDraft();
    afx_msg void OnSize(UINT type, int cx, int cy);

    void CreatePages();
    void SetFieldLimits();
    // Fills the pages; false when a reader stopped (the reason was shown).
    bool InitInputParam();
    int SetInputParam();
    long Store(CLIENT_SQUERY::sQuery& q);
    void ShowProblem(int ctrlId, int page);
    tressal::CTressalPage* PageAt(int index) const;

    CButton m_draftButton, m_cancel, m_ok;
    CPageTabCtrl m_tabs;
    long m_reestrId = 0, m_numDoc = 0;
    tressal::CMainFaceFormView* m_mainFace;
    tressal::COrganizationFormView* m_organization;
    tressal::CActivityEnterpriseView* m_activity;
    tressal::CAdditionalInformationFormView* m_additional;
    int m_mode;
    std::vector<CParam>* m_params;
    long* m_status;
    Account* m_account;
    long* m_id;
    int m_lastWidth = 0, m_lastHeight = 0;
    int m_lastClientWidth = 0, m_lastClientHeight = 0;
    int m_widthMargin = 0, m_heightMargin = 0;
    int m_draft = 0;
    // A load that stopped leaves the pages part-filled: storing them would
    // write their defaults over the stored values.
    bool m_loadStopped = false;

    DECLARE_MESSAGE_MAP()
};
