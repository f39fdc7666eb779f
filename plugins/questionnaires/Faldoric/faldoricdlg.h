// The overdraft application's dialog: six tab pages, OK and the draft save.
// It stores the application and, for a new one, links it to its register
// document in one transaction.
#pragma once
#include <vector>

#include "campaign.h"
#include "core/carbonel/account.h"
#include "pluginlib/cparam.h"
#include "plugins/questionnaires/common/questdlg.h"

namespace faldoric {
// Declared by name only, as the dialog holds just pointers to the pages; calling their methods
// takes pages.h.
class CStatementView;
class COrganizationView;
class CMainFacesView;
class CContactFacesView;
class COrganizationActivityView;
class CAttachedToStatementView;
} // namespace faldoric

class CFaldoricDlg : public quest::CQuestDlg {
public:
    CFaldoricDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CFaldoricDlg() override;

    int GetFormType() const override { return 0; }
    int GetFormFlag() const override { return m_applicantKind; }
    int GetMode() const override { return m_mode; }
    std::vector<CParam>& GetParams() override { return *m_params; }
    int ApplicantKind() const { return m_applicantKind; }
    int Denomination() const { return m_denomination; }
    // Null until CreatePages has set it, so callers on other pages test it first.
    faldoric::CMainFacesView* MainFaces() const { return m_mainFaces; }

    // Call it before the dialog opens, where the ids pick the applicant kind; in modes 1 and 3 the
    // ids read from the parameters replace these.
    void SetReestr(long reestrId, long numDoc) { m_reestrId = reestrId, m_numDoc = numDoc; }
    void SetCampaign(const faldoric::Campaign& c) { m_campaign = c; }
    // Call it before the dialog opens, since the buttons are disabled in OnInitDialog; nothing
    // here sets the flag back.
    void DisallowSave() { m_saveAllowed = 0; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    void InitReestrData();
    void CreatePages();
    void SetControlLimits();
    void InitInputParam();
    void RefreshPages();
    int SaveToParams();

    // Not owned: the caller's list, which the pages reach through GetParams().
    std::vector<CParam>* m_params;
    int m_mode;
    long m_status;
    long m_id;
    long m_reestrId = 0, m_numDoc = 0;
    // Starts at 1, the one kind OnInitDialog goes on with, and is replaced there by the loaded
    // kind.
    int m_applicantKind = 1;
    int m_saveAllowed = 1;
    int m_denomination = 0;
    faldoric::Campaign m_campaign;
    faldoric::CStatementView* m_statement = nullptr;
    faldoric::COrganizationView* m_organization = nullptr;
    faldoric::CMainFacesView* m_mainFaces = nullptr;
    faldoric::CContactFacesView* m_contacts = nullptr;
    faldoric::COrganizationActivityView* m_activity = nullptr;
    faldoric::CAttachedToStatementView* m_attached = nullptr;
};
