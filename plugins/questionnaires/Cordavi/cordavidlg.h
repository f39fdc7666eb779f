// The financing questionnaire's dialog: the form type, the tab pages of the
// form the register line asks for, OK and the draft save. It stores the query
// and, for a new one, links it to its register line in one transaction.
#pragma once
#include <vector>

#include "controls/plovent/xcontrols.h"
#include "core/carbonel/account.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"
#include "plugins/questionnaires/common/questdlg.h"

namespace cordavi {
class CStatementView;
class COrganizationView;
class CMainFacesView;
class CContactFacesView;
class COrganizationActivityView;
class CAttachedToStatementView;
class CAttachedToStatementIPView;
class CApplicationView;
class CMarkerView;
} // namespace cordavi

// Serves as the meeting point of the pages: they ask it for the mode, the form kind and the
// parameters, and one page reaches another through it, as the contacts do through MainFaces().
class CCordaviDlg : public quest::CQuestDlg {
public:
    CCordaviDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CCordaviDlg() override;

    int GetFormType() const override { return static_cast<int>(m_formType); }
    int GetFormFlag() const override { return m_formKind; }
    int GetMode() const override { return m_mode; }
    std::vector<CParam>& GetParams() override { return *m_params; }
    int Denomination() const { return m_denomination; }
    long QueryId() const { return m_id; }

    // To be called before the dialog opens when the mode does not read the link itself, since
    // OnInitDialog looks up the form kind by these two numbers.
    void SetReestr(long reestrId, long numDoc) { m_reestrId = reestrId, m_numDoc = numDoc; }
    void SetApplicantName(const CString& text);
    // Null for an entrepreneur and until the pages are created, so callers test it.
    cordavi::CMainFacesView* MainFaces() const { return m_mainFaces; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnFormTypeChange();

    void CreatePages();
    void SetControlLimits();
    void InitInputParam();
    int CollectParams();

    CStatic m_typeLabel;
    XComboBox m_typeCombo;
    // The code of the chosen list entry: 0 general, 1 simplified taxation, -1 none.
    long m_formType = -1;
    // The caller's list, edited in place and not freed here; it must outlive the dialog.
    std::vector<CParam>* m_params;
    long m_reestrId = 0, m_numDoc = 0;
    // A mere start value: OnInitDialog replaces it from the register line.
    int m_formKind = 1;
    int m_mode;
    long m_status;
    Account m_account;
    long m_id;
    cordavi::CMainFacesView* m_mainFaces = nullptr;
    int m_denomination = 0;
    cordavi::COrganizationView* m_organization = nullptr;
    cordavi::CContactFacesView* m_contacts = nullptr;
    cordavi::COrganizationActivityView* m_activity = nullptr;
    cordavi::CAttachedToStatementView* m_attached = nullptr;
    cordavi::CApplicationView* m_application = nullptr;
    cordavi::CStatementView* m_statement = nullptr;
    cordavi::CMarkerView* m_marker = nullptr;
    cordavi::CAttachedToStatementIPView* m_attachedIP = nullptr;

    DECLARE_MESSAGE_MAP()
};
