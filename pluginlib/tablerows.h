// Row records of the document form tables (questionnaires, card index). Each
// is a plain record with a virtual destructor, so that a grid deletes its heap
// rows through the pointer; texts are fixed arrays of their width plus the
// ending zero; copying copies every field. Members are named by the keys under
// which the table parameters carry them.
#pragma once
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

#define ORN_ROW_RECORD(Name)                                                                                 \
    Name() = default;                                                                                        \
    Name(const Name&) = default;                                                                             \
    virtual ~Name() = default

// "_TableMKA": main kinds of activity.
struct sMainKindActivitiesRow {
    ORN_ROW_RECORD(sMainKindActivitiesRow);
    char MKAActivity[71] = {};
    double MKAWeight = 0;
    char MKANumLicence[21] = {};
    char MKAKindActAndIssLic[121] = {};
    Date MKAExpiration{0L};
};

// "_TableOrganizD" / "_TableOrganizB": participation in other enterprises
// (keys NameOrganization, BusinessTypeOrganization, PositionOrganization + D or B).
struct sOrganizationRow {
    ORN_ROW_RECORD(sOrganizationRow);
    char Name[201] = {};
    char BusinessType[121] = {};
    char Position[41] = {};
};

// "_TableOtherOrganiz": shares in other enterprises, with a structured address.
struct sOtherOrganizRow {
    ORN_ROW_RECORD(sOtherOrganizRow);
    char OtherOrg[251] = {};
    char ActivityOrg[121] = {};
    double PercentOrg = 0;
    int CountryOrg = 0;
    char AddressOrg[256] = {};
    char IndexOrg[7] = {};
    char AreaOrg[61] = {};
    char RegionOrg[61] = {};
    int TypeLocalityOrg = -1;
    char LocalityOrg[61] = {};
    int TypeStreetOrg = -1;
    char StreetOrg[61] = {};
    char HouseOrg[5] = {};
    char HousingOrg[11] = {};
    int TypeFlatOrg = -1;
    char TypeFlatName[16] = {}; // resolved from TypeFlatOrg, not carried by the table
    char FlatOrg[11] = {};
};

// "_TableTrade": structure of turnover (previous year, months of this year).
struct sTradeRow {
    ORN_ROW_RECORD(sTradeRow);
    char TradeProduct[71] = {};
    double TradeSum1 = 0;
    double TradeWeight1 = 0;
    int TradeCur1 = -1;
    double TradeSum2 = 0;
    double TradeWeight2 = 0;
    int TradeCur2 = -1;
};

// "_TableLicense": licences.
struct sLicenseRow {
    ORN_ROW_RECORD(sLicenseRow);
    char NumLicense[16] = {};
    char IssuedBy[51] = {};
    Date IssuedDate{0L};
    Date Duration{0L};
    char KindActivity[121] = {};
};

// "_TableOrganizD" (keys ending in D) / "_TableOrganizB" (keys ending in R),
// the older questionnaire's form of sOrganizationRow.
struct sOrganizRow {
    ORN_ROW_RECORD(sOrganizRow);
    char Name[101] = {};
    char BusinessType[121] = {};
    char Position[31] = {};
};

// "_TableOverdraft": overdue debts.
struct sOverdraftRow {
    ORN_ROW_RECORD(sOverdraftRow);
    char NameOverdraft[16] = {};
    Money AmountOverdraft;
    int CountDayOverdraft = 0;
};

// Lines of production (kind 411: volumes in the Money fields), trade (4311,
// 4321, 4331) and construction (4521) tables, with their totals and headings
// (41, 43, 431, 432, 433, 45, 451, 452).
struct sActivityRow {
    ORN_ROW_RECORD(sActivityRow);
    sActivityRow& operator=(const sActivityRow&) = default;
    int Kind = -1;
    char Name[71] = {};
    char Unit[254] = {};
    int Volume1 = 0;
    int Volume2 = 0;
    int Volume3 = 0;
    Money Sum1;
    Money Sum2;
    Money Sum3;
};

// "_Table" of the recall form: settlement documents not paid in time.
struct sDocRow {
    ORN_ROW_RECORD(sDocRow);
    CString NameDoc;
    CString NumDoc;
    Date DateDoc{0L};
    char ValDoc[4] = {};
    Money SumDoc;
    CString SumDocWords; // filled by the form, not carried by the table
    Money SumDocRes;
    CString SumDocResWords;
};
