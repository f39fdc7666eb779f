// The tables of the guarantor questionnaire: for each, the window its page
// creates (then Create(page, frame id)), the query parameter that holds its
// rows and the reader that the check and the print values use without a
// window. Most are the questionnaire kit's tables speaking the guarantor's
// texts; the readers are the kit's one reader over each table's description
// (quest::ReadTable, quest::WriteTable), the trade and balance-line tables
// have readers of their own (quest::MakeVectorFromTradeStr,
// quest::MakeVectorFromInfoStr).
//
// A page loads a table with wnd->Load(text, {name, caption}, error), which
// answers false with the message (the rows read before it stay), and saves
// it with wnd->Save(text, &badKey), false when a value holds a "~". Without a
// window: quest::ReadTable(ebrinthal::AssetsSpec(), rows, text, {name,
// caption}, error). The trade and balance-line windows load and save the
// same way; the sales structure keeps each cell in a parameter of its own
// (quest::kSaleRows: "AllSale", "InSale"... with the period's number), merged
// into the grid with MergeRow. The receipts' months and the borrowed funds'
// years are parameters of their own too (SaveMonthParams, LoadMonthParams,
// SaveYearParams, LoadYearParams).
#pragma once
#include <memory>

#include "plugins/questionnaires/common/assets.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/participations.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/realty.h"
#include "plugins/questionnaires/common/salestructure.h"
#include "plugins/questionnaires/common/trade.h"

namespace ebrinthal {

// The parameters of the tables.
inline constexpr char kTableAssets[] = "_TableAssets";               // activity page, grid 1177
inline constexpr char kTableAuto[] = "_TableAuto";                   // entrepreneur page
inline constexpr char kTableBankDetails[] = "_TableBankDetails";     // company and entrepreneur pages
inline constexpr char kTableBond[] = "_TableBond";                   // activity page, grid 1209
inline constexpr char kTableDebt[] = "_TableDebt";                   // activity (1248) and entrepreneur pages
inline constexpr char kTableInfoAssets[] = "_TableInfoAssets";       // activity and entrepreneur pages
inline constexpr char kTableInfoIncome[] = "_TableInfoIncome";       // activity and entrepreneur pages
inline constexpr char kTableMKA[] = "_TableMKA";                     // activity and entrepreneur pages
inline constexpr char kTableOrganizD[] = "_TableOrganizD";           // key persons page, the head
inline constexpr char kTableOrganizB[] = "_TableOrganizB";           // key persons page, chief accountant
inline constexpr char kTableOtherOrganiz[] = "_TableOtherOrganiz";   // general company data page
inline constexpr char kTableRealty[] = "_TableRealty";               // entrepreneur page (the individual)
inline constexpr char kTableRealtyJuridic[] = "_TableRealtyJuridic"; // activity and entrepreneur pages
inline constexpr char kTableSponsorship[] = "_TableSponsorship";     // activity page
inline constexpr char kTableSupplier[] = "_TableSupplier";           // activity and entrepreneur pages
inline constexpr char kTableCustomer[] = "_TableCustomer";           // activity and entrepreneur pages
inline constexpr char kTableTaking[] = "_TableTaking";               // activity page; "MonthTaking1".."6"
inline constexpr char kTableTrade[] = "_TableTrade";                 // activity page
inline constexpr char kTableBorrowedFunds[] = "_TableBorrowedFunds"; // "YearBorr1".."6"
inline constexpr char kTableGuarantFunds[] = "_TableGuarantFunds";   // entrepreneur page; "YearGuarant1".."6"

// The windows. Each is the kit's class; the guarantor's texts are chosen here.
std::unique_ptr<quest::CAssetsCompanyWnd> NewAssetsWnd();
std::unique_ptr<quest::CAutoWnd> NewAutoWnd();
// entrepreneurPage: 1 on the entrepreneur's page, 0 on the company's.
std::unique_ptr<quest::CBankDetailsWnd> NewBankDetailsWnd(int entrepreneurPage);
// The grid's layout is kept as "CBondWnd2" and the row dialog hides the
// balance cost when the page's GetFormType() (the questionnaire type) is not 0.
std::unique_ptr<quest::CBondWnd> NewBondWnd();
std::unique_ptr<quest::CDebtWnd> NewDebtWnd();
// mode 0 the legal entity's lines, 1 the entrepreneur's; the host is the page.
std::unique_ptr<quest::CInfoLinesWnd> NewInfoAssetsWnd(int mode, quest::CInfoHost* host);
std::unique_ptr<quest::CInfoLinesWnd> NewInfoIncomeWnd(int mode, quest::CInfoHost* host);
std::unique_ptr<quest::CMainKindActivitiesWnd> NewMainKindActivitiesWnd();
// head: the director's table ("_TableOrganizD"), else the chief accountant's.
std::unique_ptr<quest::COrganizationWnd> NewOrganizationWnd(bool head);
std::unique_ptr<quest::COtherOrganizWnd> NewOtherOrganizWnd();
// legalEntity: "_TableRealtyJuridic" (keys ending in J), else "_TableRealty".
std::unique_ptr<quest::CRealtyWnd> NewRealtyWnd(bool legalEntity);
std::unique_ptr<quest::CSponsorShipWnd> NewSponsorShipWnd();
// Then CreateWithTitle(page, id, the main dialog's denomination flag).
std::unique_ptr<quest::CStructureSaleWnd> NewStructureSaleWnd();
// compact: the entrepreneur page's four columns (the country beside the
// enterprise, no country asked); else the activity page's five.
std::unique_ptr<quest::CSupplierCustomerWnd> NewSupplierCustomerWnd(bool compact, bool suppliers);
std::unique_ptr<quest::CTakingWnd> NewTakingWnd();
// Then CreateWithTitle(page, id, denomination); its first row asks for the
// reporting period (dialog 166).
std::unique_ptr<quest::CTradeWnd> NewTradeWnd(quest::CTradeHost* host);
// variant 0 "_TableBorrowedFunds", 1 "_TableGuarantFunds".
std::unique_ptr<quest::CBorrowedFundsWnd> NewBorrowedFundsWnd(int variant);

// The readers' descriptions, for quest::ReadTable and quest::WriteTable.
const quest::TableSpec<quest::sAssetsCompanyRow>& AssetsSpec();
const quest::TableSpec<quest::sAutoRow>& AutoSpec();
const quest::TableSpec<quest::sBankDetailsRow>& BankDetailsSpec();
const quest::TableSpec<quest::sBondRow>& BondSpec();
const quest::TableSpec<quest::sDebtRow>& DebtSpec();
const quest::TableSpec<::sMainKindActivitiesRow>& MainKindActivitiesSpec();
const quest::TableSpec<::sOrganizationRow>& OrganizationSpec(bool head);
const quest::TableSpec<::sOtherOrganizRow>& OtherOrganizSpec();
const quest::TableSpec<quest::sRealtyRow>& RealtySpec(bool legalEntity);
const quest::TableSpec<quest::sSponsorShipRow>& SponsorShipSpec();
// The reader checks the country of a legal entity's partners only (the
// kinds 0 and 1 of the kit).
const quest::TableSpec<quest::sSupplierCustomerRow>& SupplierCustomerSpec(bool legalEntity, bool suppliers);
const quest::TableSpec<quest::sTakingRow>& TakingSpec();
const quest::TableSpec<quest::sBorrowedFundsRow>& BorrowedFundsSpec(int variant);
// The checks over the rows read: quest::CheckMKAWeights (main activities),
// quest::CheckSharesTotal (suppliers and customers), and the shares of the
// company in other enterprises: 0 with "Сумма долей не должна превышать 100%"
// when they make more than 100, else 1.
int CheckOtherSharesTotal(const quest::Rows<::sOtherOrganizRow>& rows, CString& error);

} // namespace ebrinthal
