// The guarantor questionnaire's company pages (a legal entity's general data,
// key persons, contact persons and activity) and the entrepreneur's page.
// Each reads and writes its own parameters in the main dialog's list; the
// contact persons and the founders take the key persons from their page.
#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "plugins/questionnaires/common/assets.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/hostpage.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/participations.h"
#include "plugins/questionnaires/common/realty.h"
#include "plugins/questionnaires/common/salestructure.h"
#include "plugins/questionnaires/common/trade.h"
#include "plugins/questionnaires/Ebrinthal/pagebase.h"

namespace ebrinthal {

using quest::LoadTable;
using quest::SaveTable;
using quest::TableSlot;

// The base of the company and entrepreneur pages: their tables, their help
// buttons and addresses.
class CEbrinthalPage : public CGuarantorPage {
public:
    CEbrinthalPage(UINT templateId, CCordaviDlg* dlg);
    ~CEbrinthalPage() override;
    // Whether the denominated currency is in force (the currency lists are offered then).
    int Denomination() const;

protected:
    // The pop-up of a help button of the page; true when it was one.
    bool HelpButton(WPARAM wParam) { return quest::PageHelpButton(*this, m_templateId, wParam); }
    // Fills the lists of the months of an experience: none, then 0 to 11.
    void FillMonthLists(std::initializer_list<int> ids);
    // Enter without Ctrl on one of the grids goes to the grid (which adds or
    // edits a row); in the cell editor of one of the typed grids it takes the
    // value typed. True when the key was taken.
    bool EnterInGrid(MSG* msg, std::initializer_list<int> grids, std::initializer_list<int> typedGrids = {});
    // The UNP typed (1034) is the registration number (1049) too, unless it is none.
    void UnpIsRegNum();
    // Writes the parameters as empty texts (those the page does not fill).
    void WriteEmpty(const std::vector<const char*>& names);
    UINT m_templateId;
    quest::HostedTables m_tables{*this};
};

// "Ключевые лица предприятия": the head and the chief accountant.
class CMainFacesView : public CEbrinthalPage {
public:
    CMainFacesView(CCordaviDlg* dlg);
    ~CMainFacesView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    void UpdateControls() override;
    CString GetClassName() const override { return "CMainFacesView"; }
    // Takes the controls into the values, which the contact persons page copies.
    void TakeForContacts() { TakeControls(); }
    // The head (1) or the chief accountant (2) as a founder takes him.
    bool FounderPerson(int typeFiz, quest::FundPerson& person);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void AfterShow() override;
    void AccountantRule();
    void OrganizRules();
    std::deque<CString> m_names; // of the persons' fields, which keep them by pointer
    AddressSlot m_addresses[4];  // the head's registration and residence, the accountant's
    // The head's and the chief accountant's work in other enterprises.
    std::unique_ptr<quest::COrganizationWnd> m_organiz[2];
    TableSlot m_organizSlots[2]{{"_TableOrganizD"}, {"_TableOrganizB"}};
};

// "Контактные лица": two persons the bank may contact.
class CContactFacesView : public CEbrinthalPage {
public:
    CContactFacesView(CCordaviDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;
    void UpdateControls() override;
    CString GetClassName() const override { return "CContactFacesView"; }
    void SetMainFaces(CMainFacesView* faces) { m_faces = faces; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override { UpdateControls(); }
    afx_msg void OnShowWindow(BOOL show, UINT status);
    // A kind chosen for person n (1 or 2): the data copied or cleared.
    void KindChosen(int n, int oldKind);
    void EnablePerson(int n);
    CMainFacesView* m_faces = nullptr;
    bool m_shownBefore = false;
    DECLARE_MESSAGE_MAP()
};

// "Общие сведения": the company's names, addresses, registration, charter
// fund, founders, stakes, accounts and answers.
class COrganizationView : public CEbrinthalPage {
public:
    COrganizationView(CCordaviDlg* dlg);
    ~COrganizationView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    void UpdateControls() override;
    CString GetClassName() const override { return "COrganizationView"; }
    // The founders' table asks this page for the head and the chief accountant.
    void SetMainFaces(CMainFacesView* faces) { m_faces = faces; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void AfterShow() override;
    void AnswerRules();
    void SettleLegalForm();
    AddressSlot m_legal, m_factual;
    std::unique_ptr<quest::CFundWnd> m_fund;
    std::unique_ptr<quest::COtherOrganizWnd> m_otherOrganiz;
    std::unique_ptr<quest::CBankDetailsWnd> m_bankDetails;
    TableSlot m_fundSlot{"_TableFund"}, m_otherOrganizSlot{"_TableOtherOrganiz"},
        m_bankSlot{"_TableBankDetails"};
    CMainFacesView* m_faces = nullptr;
};

// The months of depreciation this year a new questionnaire starts with: two
// months back up to the 20th, one month back from the 21st (January and
// February reach back into the year before).
CString DepreciationMonths(const Date& today);

// "Информация о деятельности предприятия".
class COrganizationActivityView : public CEbrinthalPage, public quest::CTradeHost {
public:
    COrganizationActivityView(CCordaviDlg* dlg);
    ~COrganizationActivityView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    void UpdateControls() override;
    CString GetClassName() const override { return "COrganizationActivityView"; }
    // The questionnaire type chosen: the simplified taxation's (1) fills the
    // balance and income lines, any other the depreciation.
    void SetFormType(int formType);

    int& NoCurrentYearData() override { return m_lines.noData; }
    quest::CInfoLinesWnd* InfoAssets() override { return m_lines.assets.get(); }
    quest::CInfoLinesWnd* InfoIncome() override { return m_lines.income.get(); }
    bool HasTrade() override { return true; }
    bool TradeHasCurrentYear() override { return !m_trade->IsCurYearEmpty(); }
    void SetTradeMode(int noData) override { m_trade->SetMode(noData); }
    void SetMonthCount(const CString& months) override;
    void SetSalesMonthCount(const CString& months) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void DetailRules();
    void LoadTrade(CString& unread);
    void SaveTrade();
    quest::InfoLinesBlock m_lines;
    std::unique_ptr<quest::CMainKindActivitiesWnd> m_activities;
    std::unique_ptr<quest::CTradeWnd> m_trade;
    std::unique_ptr<quest::CStructureSaleWnd> m_sales;
    TableSlot m_activitiesSlot{"_TableMKA"}, m_tradeSlot{"_TableTrade"};
    CString m_months; // this year's months the trade figures cover
    quest::CAssetsCompanyWnd* m_assets = nullptr;
    quest::CRealtyWnd* m_realty = nullptr;
    quest::CSupplierCustomerWnd *m_suppliers = nullptr, *m_customers = nullptr;
    quest::CTakingWnd* m_taking = nullptr;
    quest::CSponsorShipWnd* m_sponsorship = nullptr;
    quest::CBondWnd* m_bond = nullptr;
    quest::CBorrowedFundsWnd* m_borrowed = nullptr;
    quest::CDebtWnd* m_debt = nullptr;
};

// "О себе сообщаю следующее": the entrepreneur.
class CMarkerView : public CEbrinthalPage, public quest::CInfoHost {
public:
    CMarkerView(CCordaviDlg* dlg);
    ~CMarkerView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    void UpdateControls() override;
    CString GetClassName() const override { return "CMarkerView"; }

    int& NoCurrentYearData() override { return m_lines.noData; }
    quest::CInfoLinesWnd* InfoAssets() override { return m_lines.assets.get(); }
    quest::CInfoLinesWnd* InfoIncome() override { return m_lines.income.get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void CardsRule();
    void QuestRules();
    AddressSlot m_registration, m_residence;
    quest::InfoLinesBlock m_lines;
    quest::CMainKindActivitiesWnd* m_activities = nullptr;
    quest::CBankDetailsWnd* m_bankDetails = nullptr;
    quest::CAutoWnd* m_cars = nullptr;
    quest::CRealtyWnd *m_realty = nullptr, *m_places = nullptr;
    quest::CBorrowedFundsWnd *m_guarantees = nullptr, *m_borrowed = nullptr;
    quest::CSupplierCustomerWnd *m_suppliers = nullptr, *m_customers = nullptr;
    quest::CDebtWnd* m_debt = nullptr;
};

} // namespace ebrinthal
