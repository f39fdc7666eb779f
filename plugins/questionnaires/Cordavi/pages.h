// The questionnaire's tab pages. Each reads and writes its own parameters in
// the main dialog's list and reaches the other pages only through the dialog.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/assets.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/fieldview.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/questpage.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/hostpage.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/participations.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/realty.h"
#include "plugins/questionnaires/common/salestructure.h"
#include "plugins/questionnaires/common/trade.h"

class CCordaviDlg;

namespace cordavi {

using quest::LoadTable;
using quest::SaveTable;
using quest::TableSlot;

// The base of Cordavi's pages: the main dialog as owner, a bold title.
class CCordaviPage : public quest::CQuestPage {
public:
    CCordaviPage(UINT templateId, CCordaviDlg* dlg);
    ~CCordaviPage() override;
    CCordaviDlg* Dialog() const { return m_dlg; }

protected:
    // The tables the page holds in its frame controls (the kit's), some
    // switched by a "Да"/"Нет" answer, some with periods of their own.
    template <class Wnd>
    quest::HostedTables::Table& Host(Wnd*& wnd, std::unique_ptr<Wnd> table, int frame, const char* param,
                                     const char* answer = nullptr, int yes = 0, int no = 0,
                                     quest::FieldKind kind = quest::FieldKind::YesNo, int initial = -1) {
        return m_tables.Host(wnd, std::move(table), frame, param, answer, yes, no, kind, initial);
    }
    void HostTaking(quest::CTakingWnd*& wnd, int no) {
        m_tables.HostTaking(wnd, std::make_unique<quest::CTakingWnd>(), no);
    }
    // Borrowed funds (variant 0) or guarantees (1), with their years in parameters of their own.
    void HostBorrowed(quest::CBorrowedFundsWnd*& wnd, int variant, int frame, const char* answer, int yes,
                      int no) {
        m_tables.HostBorrowed(wnd, std::make_unique<quest::CBorrowedFundsWnd>(variant), variant, frame,
                              answer, yes, no);
    }
    void CreateHosted() { m_tables.Create(); }
    // Every table is read; the texts that could not be are told after.
    void LoadHosted() {
        if (const CString unread = m_tables.Load(); !unread.IsEmpty()) throw unread;
    }
    void SaveHosted() { m_tables.Save(); }
    bool HostedClicked(int id) { return m_tables.Clicked(id); }
    // A help button of the page (a command of code 0 whose control the help
    // table lists for the page's template): its pop-up. True when it was one.
    bool HelpButton(WPARAM wParam) { return quest::PageHelpButton(*this, m_templateId, wParam); }
    // An answer whose explanation is typed only after "Да": any other answer
    // empties the explanation and locks its edit.
    struct Explained {
        const char* answer;
        const char* detail;
        int edit;
    };
    void ExplainedRules(std::initializer_list<Explained> answers);
    // A UNP typed (neither empty nor "0") is the registration number too.
    void RegNumFromUnp();
    // Enter (without Ctrl) on one of the tables is the table's: it edits or adds its row.
    static bool EnterIs(const MSG* msg);
    bool IsOneOf(HWND w, std::initializer_list<int> ids);
    bool EnterToTable(MSG* msg, std::initializer_list<int> tables);
    UINT m_templateId;
    quest::HostedTables m_tables{*this};
    CCordaviDlg* m_dlg;
};

// "Заявка": the amount, currency and term of the financing, its purposes,
// the security offered and the applicant's web site.
class CStatementView : public CCordaviPage {
public:
    explicit CStatementView(CCordaviDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;
    void UpdateTitle();
    long& Currency() { return Value("CurrencyRequested").code; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ApplyRule(int check, int text);
    CString m_title;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Общие сведения": the organisation's names and numbers, its telephones and
// e-mail addresses.
class COrganizationView : public CCordaviPage {
public:
    explicit COrganizationView(CCordaviDlg* dlg);
    ~COrganizationView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override;
    // The answers' texts and the shares' table follow their answers.
    void AnswerRules();
    // "иная": the form typed in place of the list's entry.
    void OtherFormRule();
    // The applicant's name on "Приложение": the form and the name in quotes.
    void ApplicantNameRule();
    std::unique_ptr<quest::CBankDetailsWnd> m_bankDetails;
    TableSlot m_bankSlot{"_TableBankDetails"};
    AddressSlot m_legal, m_factual;
    // The organisation's shares in other enterprises.
    std::unique_ptr<quest::COtherOrganizWnd> m_otherOrganiz;
    TableSlot m_otherOrganizSlot{"_TableOtherOrganiz"};
    // The founders and their shares in the charter fund.
    std::unique_ptr<quest::CFundWnd> m_fund;
    TableSlot m_fundSlot{"_TableFund"};
};

// "Ключевые лица предприятия": the director and the chief accountant.
class CMainFacesView : public CCordaviPage {
public:
    explicit CMainFacesView(CCordaviDlg* dlg);
    ~CMainFacesView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // Takes the controls into the values, for the contact persons page.
    void TakeForContacts() { TakeControls(); }
    // The head (1) or the chief accountant (2) as a founder takes him.
    bool FounderPerson(int typeFiz, quest::FundPerson& person);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void AfterShow() override;
    void AccountantRule();
    AddressSlot m_addresses[4]; // the director's registration and residence, the accountant's
    // The director's and the chief accountant's work in other enterprises.
    std::unique_ptr<quest::COrganizationWnd> m_organiz[2];
    TableSlot m_organizSlots[2]{{"_TableOrganizD"}, {"_TableOrganizB"}};
};

// "Контактные лица": two persons the bank may contact.
class CContactFacesView : public CCordaviPage {
public:
    explicit CContactFacesView(CCordaviDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnShowWindow(BOOL show, UINT status);
    // A kind chosen for person n (1 or 2): the data copied or cleared.
    void KindChosen(int n, int oldKind);
    void EnablePerson(int n);
    bool m_shownBefore = false;
    DECLARE_MESSAGE_MAP()
};

// The balance and income lines of a page (the kit's), in thousands of
// roubles until the user chooses otherwise.
struct InfoLinesBlock : quest::InfoLinesBlock {
    InfoLinesBlock() { units = incomeUnits = 1; }
    // The tables of the variant (0 the organisation's, 1 the entrepreneur's).
    void Create(CWnd* page, int variant, quest::CInfoHost* host) {
        quest::InfoLinesBlock::Create(
            page, std::make_unique<quest::CInfoLinesWnd>(quest::InfoTable::Assets, variant, host),
            std::make_unique<quest::CInfoLinesWnd>(quest::InfoTable::Income, variant, host));
    }
    // Every line table is read; the texts that could not be are told after.
    void Load(quest::CQuestOwner& owner) {
        if (const CString unread = quest::InfoLinesBlock::Load(owner); !unread.IsEmpty()) throw unread;
    }
};

// "Информация о деятельности предприятия".
class COrganizationActivityView : public CCordaviPage, public quest::CTradeHost {
public:
    explicit COrganizationActivityView(CCordaviDlg* dlg);
    ~COrganizationActivityView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // The balance and income lines are the simplified taxation form's (type 1).
    void SetFormType(int formType);

    int& NoCurrentYearData() override { return m_lines.noData; }
    quest::CInfoLinesWnd* InfoAssets() override { return m_lines.assets.get(); }
    quest::CInfoLinesWnd* InfoIncome() override { return m_lines.income.get(); }
    bool HasTrade() override { return true; }
    bool TradeHasCurrentYear() override { return !m_trade->IsCurYearEmpty(); }
    void SetTradeMode(int noData) override { m_trade->SetMode(noData); }
    // The trade table's month count, also the depreciation's.
    void SetMonthCount(const CString& months) override;
    void SetSalesMonthCount(const CString& months) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    InfoLinesBlock m_lines;
    std::unique_ptr<quest::CTradeWnd> m_trade;
    std::unique_ptr<quest::CStructureSaleWnd> m_sales;
    void LoadSales();
    void SaveSales();
    TableSlot m_tradeSlot{"_TableTrade"};
    CString m_months; // this year's months the trade and sales figures cover
    void LoadTrade();
    void SaveTrade();
    void DifficultyRule();
    void OtherInformationRules();
    std::unique_ptr<quest::CMainKindActivitiesWnd> m_activities;
    TableSlot m_activitiesSlot{"_TableMKA"};
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The property, the real estate, partners, receipts and obligations.
    quest::CAssetsCompanyWnd* m_assets = nullptr;
    quest::CRealtyWnd* m_realty = nullptr;
    quest::CSupplierCustomerWnd *m_suppliers = nullptr, *m_customers = nullptr;
    quest::CTakingWnd* m_taking = nullptr;
    quest::CSponsorShipWnd* m_sponsorship = nullptr;
    quest::CBondWnd* m_bond = nullptr;
    quest::CDebtWnd* m_debt = nullptr;
    quest::CBorrowedFundsWnd* m_borrowed = nullptr;
};

// "К заявке прилагается" of the organisation's form.
class CAttachedToStatementView : public CCordaviPage {
public:
    explicit CAttachedToStatementView(CCordaviDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    // The texts of the periods by the form type.
    void SetFormTypeTexts(int formType);

private:
    CFont m_italic; // the note of the tax declarations
};

// "К заявке прилагается" of the entrepreneur's form.
class CAttachedToStatementIPView : public CCordaviPage {
public:
    explicit CAttachedToStatementIPView(CCordaviDlg* dlg);
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
};

// "Приложение": the forecast of the financial indicators and its units.
class CApplicationView : public CCordaviPage {
public:
    explicit CApplicationView(CCordaviDlg* dlg);
    ~CApplicationView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;
    void SetApplicantName(const CString& name);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Reads a forecast text of the mode into rows; an unreadable one is told
    // and its slot kept from being saved over.
    void ReadForecast(TableSlot& slot, quest::Rows<quest::sFinActivitiesRow>& rows, int mode);
    void WriteForecast(const TableSlot& slot, int mode);
    std::unique_ptr<quest::CFinActivitiesWnd> m_forecast;
    TableSlot m_forecastSlot{"_TableFinAct"}, m_addedSlot{"_TableFinAct2"};
    CString m_name, m_title;
    int m_units = 0;
    CFont m_titleFont;
};

// "О себе сообщаю следующее": the entrepreneur.
class CMarkerView : public CCordaviPage, public quest::CInfoHost {
    std::unique_ptr<quest::CBankDetailsWnd> m_bankDetails;
    TableSlot m_bankSlot{"_TableBankDetails"};
    AddressSlot m_registration, m_residence;
    std::unique_ptr<quest::CMainKindActivitiesWnd> m_activities;
    TableSlot m_activitiesSlot{"_TableMKA"};
    // The household, the real estate, partners, receipts and debts.
    quest::CCareWnd *m_children = nullptr, *m_dependants = nullptr;
    quest::CAutoWnd* m_cars = nullptr;
    quest::CRealtyWnd *m_realty = nullptr, *m_places = nullptr;
    quest::CSupplierCustomerWnd *m_suppliers = nullptr, *m_customers = nullptr;
    quest::CTakingWnd* m_taking = nullptr;
    quest::CDebtWnd* m_debt = nullptr;
    quest::CBorrowedFundsWnd *m_borrowed = nullptr, *m_guarantees = nullptr;
    void HostTables();
    // Housing, family, military service, the work before, the cards and the experience.
    void AboutFields();
    void AboutRules();
    void AnswerRules();

public:
    explicit CMarkerView(CCordaviDlg* dlg);
    ~CMarkerView() override;
    void InitPage() override;
    void LoadFromParams() override;
    void SaveToParams() override;

    int& NoCurrentYearData() override { return m_lines.noData; }
    quest::CInfoLinesWnd* InfoAssets() override { return m_lines.assets.get(); }
    quest::CInfoLinesWnd* InfoIncome() override { return m_lines.income.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    InfoLinesBlock m_lines;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

} // namespace cordavi
