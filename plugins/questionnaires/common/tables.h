// The tables every questionnaire takes: their row records and the
// descriptions of their texts (keys in order, how each value is written and
// read). The table windows and row dialogs stand on these.
#pragma once
#include "pluginlib/tablerows.h"
#include "address.h"
#include "core/carbonel/iban.h"
#include "tabletexts.h"

namespace quest {

// Where a kind of row holds each part of its address (rowaddress.h).
template <class Row> struct RowAddressMembers;

// Completes a row's address when it is read: no country is the resident's,
// and the premises type's short name is looked up from its code.
void CompleteRowAddress(int& country, int typeFlat, char* typeFlatName, size_t size);
template <size_t N> void CompleteRowAddress(int& country, int typeFlat, char (&typeFlatName)[N]) {
    CompleteRowAddress(country, typeFlat, typeFlatName, N);
}

// "_TableAssets": the company's property.
struct sAssetsCompanyRow {
    ORN_ROW_RECORD(sAssetsCompanyRow);
    char Asset[256] = {};
    char Character[256] = {};
    int AssetCode = -1;
    int Whose = -1; // 1 owned, 2 leased
    double MarketValue = 0;
    double BookValue = 0;
};
// The guarantor's reader names the owner's field without its codes.
const TableSpec<sAssetsCompanyRow>& AssetsSpec(TableFlavour flavour = TableFlavour::Standard);
// "собственное", "арендованное" or empty.
const char* WhoseText(int whose);

// "_TableChildCare" (variant 0) and "_TableDependentCare" (any other): the
// persons an entrepreneur supports.
struct sCareRow {
    ORN_ROW_RECORD(sCareRow);
    char Name[61] = {};
    long YearBirth = 0;
};
const TableSpec<sCareRow>& CareSpec(int variant);
// A year of birth or of make the readers accept: above 1900, not after this year.
bool IsPastYear(long year);

// "_TableBond": pledges given for another party ("CBondWnd", or "CBondWnd2"
// for the simplified taxation form, which hides the balance cost).
struct sBondRow {
    ORN_ROW_RECORD(sBondRow);
    char WhomGranted[121] = {};
    char Name[121] = {};
    char KindAssets[41] = {};
    double BalanceCost = 0;
    Date Expiration{0L};
};
const TableSpec<sBondRow>& BondSpec();

// "_TableAuto": an entrepreneur's cars.
struct sAutoRow {
    ORN_ROW_RECORD(sAutoRow);
    char Brand[41] = {};
    int Year = 0;
};
const TableSpec<sAutoRow>& AutoSpec();

// "_TableSponsorship": sureties given.
struct sSponsorShipRow {
    ORN_ROW_RECORD(sSponsorShipRow);
    char NameCreditor[81] = {};
    int BankCode = -1;
    int Type = -1; // 0 bank, 1 other creditor
    double Amount = 0;
    int CurrCode = -1;
    char Currency[4] = {};
    char Name[121] = {};
    Date Period{0L};
};
const TableSpec<sSponsorShipRow>& SponsorShipSpec();

// "_TableDebt": overdue debts to banks.
struct sDebtRow {
    ORN_ROW_RECORD(sDebtRow);
    int BankCode = -1;
    char BankName[256] = {};
    double Amount = 0;
    int CurrCode = -1;
    char Currency[4] = {};
    Date Date1{0L};
    Date Date2{0L};
};
const TableSpec<sDebtRow>& DebtSpec();

// "_TableOrganizD" (variant 0, the director) and "_TableOrganizB" (any
// other, the chief accountant): a key person's work in other enterprises.
const TableSpec<sOrganizationRow>& OrganizationSpec(int variant);
// "_TableOtherOrganiz": the applicant's shares in other enterprises.
const TableSpec<sOtherOrganizRow>& OtherOrganizSpec();
const RowAddressMembers<sOtherOrganizRow>& OtherOrganizAddress();
// A share in percent: "%.0f" for 100, else "%.1f".
CString PercentText(double percent);

// "_TableMKA": the main kinds of activity with their weights and licences.
const TableSpec<sMainKindActivitiesRow>& MainKindActivitiesSpec();
// 1 when every weight is above 0 and at most 100 and they make 100 together;
// else 0 with the message.
int CheckMKAWeights(const Rows<sMainKindActivitiesRow>& rows, CString& error);

// "_TableSupplier" and "_TableCustomer": the main suppliers (variants 0 and
// 2, keys ending in S) and customers (1 and 3, keys ending in C) of a legal
// entity (0, 1: the country required) or an entrepreneur (2, 3).
struct sSupplierCustomerRow {
    ORN_ROW_RECORD(sSupplierCustomerRow);
    char KindProduct[71] = {};
    char Company[101] = {};
    char Country[256] = {};
    int CodeCountry = 0;
    double Percent = 0;
    int Order = -1; // 0 prepayment, 1 deferral, 2 mixed
    int Delay = 0;  // days of deferral
};
const TableSpec<sSupplierCustomerRow>& SupplierCustomerSpec(int variant);
// "Предоплата", "Отсрочка до %d дней" (or "Отсрочка" without days), "Смешанная".
CString SettlementText(int order, int delay);

// "_TableTaking": receipts on the accounts in other banks, by month.
struct sTakingRow {
    ORN_ROW_RECORD(sTakingRow);
    char BankName[256] = {};
    int BankCode = -1;
    int CurrCode = -1;
    char Currency[4] = {};
    double Sum[6] = {}; // months 1 to 6
};
const TableSpec<sTakingRow>& TakingSpec();

// "_TableRealty" (variant 0) and "_TableRealtyJuridic" (any other, keys
// ending in J): real estate owned or rented, with its address in parts.
struct sRealtyRow {
    ORN_ROW_RECORD(sRealtyRow);
    char TypeName[101] = {}; // the name of the type (analytic type 453)
    int TypeCode = -1;
    int Own = -1; // 1 own, 2 rented
    Date RentTerm{0L};
    char RentRemark[200] = {};
    char ContractNum[32] = {};
    Date ContractDate{0L};
    double Square = 0;
    double Cost = 0; // market value in USD; 0 for a rented property
    int Country = 0;
    char Address[256] = {};
    char Index[7] = {};
    char Area[61] = {};
    char Region[61] = {};
    int TypeLocality = -1;
    char Locality[61] = {};
    int TypeStreet = -1;
    char Street[61] = {};
    char House[5] = {};
    char Housing[11] = {};
    int TypeFlat = -1;
    char TypeFlatName[16] = {}; // resolved from TypeFlat, not carried by the table
    char Flat[11] = {};
};
const TableSpec<sRealtyRow>& RealtySpec(int variant);
const RowAddressMembers<sRealtyRow>& RealtyAddress();
// "type, area м.кв., address", as the grid and the printed form show a row.
CString RealtyText(const sRealtyRow& row);

// "_TableBankDetails": the applicant's accounts in banks.
struct sBankDetailsRow {
    ORN_ROW_RECORD(sBankDetailsRow);
    long BankCode = 0;
    char BankName[101] = {};
    IBAN Account;
    long CurrCode = -1;
    double Overturn = 0; // share of turnover, per cent
};
const TableSpec<sBankDetailsRow>& BankDetailsSpec();

// The bank of a table text: its BIC or number as the dictionary knows it, or a
// three-digit code taken modulo 1000; 0 or below when none.
long BankCodeOfText(const char* value);

} // namespace quest
