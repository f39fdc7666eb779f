// The guarantor questionnaire's dialog: the questionnaire type, the tab
// pages of the kind the register line asks for (a legal entity or an
// individual entrepreneur), OK and the draft save. It stores the query and,
// for a new one, links it to its register line in one transaction.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/xcontrols.h"
#include "core/carbonel/account.h"
#include "parts.h"
#include "pluginlib/cparam.h"
#include "plugins/questionnaires/common/questdlg.h"

namespace ebrinthal {

class CStatementView;
class CGuarantorPage;

class CCordaviDlg : public quest::CQuestDlg {
public:
    CCordaviDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CCordaviDlg() override;

    // The questionnaire type (item data of the type list): -1 until chosen.
    int GetFormType() const override { return static_cast<int>(m_formType); }
    int GetFormFlag() const override { return m_kind; }
    int GetMode() const override { return m_mode; }
    std::vector<CParam>& GetParams() override { return *m_params; }
    int Kind() const { return m_kind; }
    int Denomination() const { return m_denomination; }
    long QueryId() const { return m_id; }
    long Status() const { return m_status; }
    // The pages of the kind (tab 1 on), null before the dialog opened.
    PageSet* Pages() const { return m_pageSet.get(); }

    void SetReestr(long reestrId, long numDoc) { m_reestrId = reestrId, m_numDoc = numDoc; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSelChangeFormType();

    void CreatePages();
    // The attachments page that fits the kind and questionnaire type.
    CGuarantorPage* MakeAttachPage(UINT* windowId) const;
    void RecreateAttachPage();
    void SetTextLimits();
    void InitInputParam();
    int SaveInputParam();

    CStatic m_typeLabel;
    XComboBox m_typeCombo;
    long m_formType = -1;
    std::vector<CParam>* m_params;
    long m_reestrId = 0, m_numDoc = 0;
    int m_kind = kKindCompany;
    int m_mode;
    long m_status;
    long m_id;
    int m_denomination = 0;
    CStatementView* m_statement = nullptr;
    std::unique_ptr<PageSet> m_pageSet;
    CGuarantorPage* m_attached = nullptr;

    DECLARE_MESSAGE_MAP()
};

} // namespace ebrinthal
