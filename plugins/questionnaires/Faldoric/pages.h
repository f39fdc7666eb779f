// The application's tab pages. Each reads and writes its own parameters in
// the main dialog's list.
#pragma once
#include "campaign.h"
#include "plugins/questionnaires/common/fieldview.h"

class CFaldoricDlg;

namespace faldoric {

// The base of the pages: the main dialog as owner, bold statics.
class CFaldoricPage : public quest::CFieldFormView {
public:
    CFaldoricPage(UINT templateId, CFaldoricDlg* dlg);
    ~CFaldoricPage() override;
    CFaldoricDlg* Dialog() const { return m_dlg; }
    int GetApplicantKind() const;

protected:
    void Bold(std::initializer_list<int> ids);
    CFaldoricDlg* m_dlg;
    CFont m_bold;
};

// "Заявка": the amount, currency and term asked for, the web site and the
// campaign's limits.
class CStatementView : public CFaldoricPage {
public:
    explicit CStatementView(CFaldoricDlg* dlg);
    void LoadFromParams() override;
    void SetCampaign(const Campaign& c) { m_campaign = c; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    Campaign m_campaign;
    CString m_min, m_max, m_divisor;
};

// "Общие сведения": the company's names, numbers, telephones and answers.
class COrganizationView : public CFaldoricPage {
public:
    explicit COrganizationView(CFaldoricDlg* dlg);
};

// "Ключевые лица предприятия": the head and the chief accountant.
class CMainFacesView : public CFaldoricPage {
public:
    explicit CMainFacesView(CFaldoricDlg* dlg);
};

// "Контактные лица": two persons the bank may call.
class CContactFacesView : public CFaldoricPage {
public:
    explicit CContactFacesView(CFaldoricDlg* dlg);
};

// "Информация о деятельности предприятия".
class COrganizationActivityView : public CFaldoricPage {
public:
    explicit COrganizationActivityView(CFaldoricDlg* dlg);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override;
};

// "К заявке прилагается": whom the bank must not tell, and the fill date,
// which is always today.
class CAttachedToStatementView : public CFaldoricPage {
public:
    explicit CAttachedToStatementView(CFaldoricDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
};

} // namespace faldoric
