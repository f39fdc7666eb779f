// The overdraft application's dialog: six tab pages, OK and the draft save.
// It stores the application and, for a new one, links it to its register
// document in one transaction.
#pragma once
#include <vector>

#include "campaign.h"
#include "core/carbonel/account.h"
#include "platform/win/afx.h"
#include "pluginlib/colorstatic.h"
#include "pluginlib/cparam.h"
#include "pluginlib/smallcontrols.h"
#include "pluginlib/squery.h"
#include "plugins/questionnaires/common/fieldview.h"

namespace faldoric {
class CStatementView;
class COrganizationView;
class CMainFacesView;
class CContactFacesView;
class COrganizationActivityView;
class CAttachedToStatementView;
} // namespace faldoric

class CFaldoricDlg : public CDialog, public quest::CQuestOwner {
public:
    CFaldoricDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CFaldoricDlg() override;

    int GetFormType() const override { return 0; }
    int GetFormFlag() const override { return m_applicantKind; }
    int GetMode() const override { return m_mode; }
    std::vector<CParam>& GetParams() override { return *m_params; }
    int ApplicantKind() const { return m_applicantKind; }
    int Denomination() const { return m_denomination; }
    faldoric::CMainFacesView* MainFaces() const { return m_mainFaces; }

    void SetReestr(long reestrId, long numDoc) { m_reestrId = reestrId, m_numDoc = numDoc; }
    void SetCampaign(const faldoric::Campaign& c) { m_campaign = c; }
    void DisallowSave() { m_saveAllowed = 0; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDraft();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);

    void InitReestrData();
    void CreatePages();
    void SetControlLimits();
    void InitInputParam();
    void RefreshPages();
    int SaveToParams();
    long Store(CLIENT_SQUERY::sQuery& q);
    void ShowProblem(int ctrlId, int page);
    void AddPage(CWnd* page, UINT templateId, const char* caption);
    CWnd* PageAt(int index) const;

    CColorStatic m_hint2, m_hint1;
    CButton m_cancel, m_draftButton, m_ok;
    CPageTabCtrl m_tabs;
    int m_hintRadio = 0;
    std::vector<CParam>* m_params;
    int m_mode;
    long m_status;
    long m_id;
    long m_reestrId = 0, m_numDoc = 0;
    int m_applicantKind = 1;
    int m_saveAllowed = 1;
    int m_draft = 0;
    bool m_loadStopped = false; // a stored application not read whole is never stored over
    int m_denomination = 0;
    faldoric::Campaign m_campaign;
    int m_lastWidth = 0, m_lastHeight = 0;
    faldoric::CStatementView* m_statement = nullptr;
    faldoric::COrganizationView* m_organization = nullptr;
    faldoric::CMainFacesView* m_mainFaces = nullptr;
    faldoric::CContactFacesView* m_contacts = nullptr;
    faldoric::COrganizationActivityView* m_activity = nullptr;
    faldoric::CAttachedToStatementView* m_attached = nullptr;
    CFont m_hintFont;
    std::vector<CWnd*> m_pages; // by tab index

    DECLARE_MESSAGE_MAP()
};
