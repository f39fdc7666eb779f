// The application's tab pages. Each reads and writes its own parameters in
// the main dialog's list.
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "balancetable.h"
#include "campaign.h"
#include "incometable.h"
#include "takingtable.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fieldview.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/questpage.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/participations.h"

class AnalyticComboBox;
class CColorStatic;
class CFaldoricDlg;

namespace faldoric {

using quest::LoadTable;

// Runs every load, then throws the first text one of them threw: a table
// that cannot be read leaves the others read.
void LoadAll(std::initializer_list<std::function<void()>> loads);
using quest::SaveTable;
using quest::TableSlot;

// The base of the pages: the main dialog as owner, bold statics.
class CFaldoricPage : public quest::CQuestPage {
public:
    CFaldoricPage(UINT templateId, CFaldoricDlg* dlg);
    ~CFaldoricPage() override;
    CFaldoricDlg* Dialog() const { return m_dlg; }
    int GetApplicantKind() const;

    // Enter on a table of the page is the table's (it edits or adds a row);
    // on a button the page names it presses the button.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // A help button shows its pop-up; every command then goes on as usual.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual bool EnterPresses(int id) const { return false; }
    CFaldoricDlg* m_dlg;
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
    ~COrganizationView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override;
    bool EnterPresses(int id) const override { return id == m_legal.button || id == m_factual.button; }
    void FactualIsLegalRule();
    void SettleLegalForm();
    void AnswerRules();
    void UnpIsRegNum();
    // The rules of the legal form, the actual address and the answers, after
    // a load.
    void PageRules();
    AddressSlot m_legal, m_factual;
    std::vector<std::unique_ptr<CColorStatic>> m_examples;
    std::unique_ptr<quest::CBankDetailsWnd> m_bankDetails;
    std::unique_ptr<quest::COtherOrganizWnd> m_otherOrganiz;
    std::unique_ptr<quest::CFundWnd> m_fund;
    TableSlot m_bankSlot{"_TableBankDetails"}, m_otherOrganizSlot{"_TableOtherOrganiz"},
        m_fundSlot{"_TableFund"};
};

// "Ключевые лица предприятия": the head and the chief accountant.
class CMainFacesView : public CFaldoricPage {
public:
    explicit CMainFacesView(CFaldoricDlg* dlg);
    ~CMainFacesView() override;
    // Takes the controls into the values the contact persons copy.
    void TakeForContacts() { TakeControls(); }
    // The head (1) or the chief accountant (2) as a founder takes him: his
    // names, registration address and document as the page holds them now.
    bool FounderPerson(int typeFiz, quest::FundPerson& person);
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SameAddressRule(int person);
    // The chief accountant's block follows the answer whether there is one:
    // "Нет" empties and locks it, no answer leaves it as it is.
    void AccountantRule();
    void ParticipationRule();
    AddressSlot m_addresses[4]; // head's registration, residence; the chief accountant's
    std::deque<CString> m_names;
    std::unique_ptr<quest::COrganizationWnd> m_organiz;
    TableSlot m_organizSlot{"_TableOrganizD"};
};

// "Контактные лица": two persons the bank may call.
class CContactFacesView : public CFaldoricPage {
public:
    explicit CContactFacesView(CFaldoricDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnShowWindow(BOOL show, UINT status);
    // The person's type taken from its buttons: the head's or the chief
    // accountant's data copied from the key persons page.
    void TypeChosen(int n, int oldType);
    void EnablePerson(int n);
    bool m_shownBefore = false;

    DECLARE_MESSAGE_MAP()
};

// "Информация о деятельности предприятия".
class COrganizationActivityView : public CFaldoricPage {
public:
    explicit COrganizationActivityView(CFaldoricDlg* dlg);
    ~COrganizationActivityView() override;
    void InitPage() override;
    // Each question starts its group of buttons, so that Ctrl+R clears one
    // question's answer only.
    void UpdateControls() override;
    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override;
    std::unique_ptr<quest::CMainKindActivitiesWnd> m_activities;
    std::unique_ptr<CProductIncomeWnd> m_income;
    std::unique_ptr<CBalanceWnd> m_balance;
    std::unique_ptr<CTakingWnd> m_taking;
    TableSlot m_activitiesSlot{"_TableMKA"}, m_takingSlot{"_TableTaking"};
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
