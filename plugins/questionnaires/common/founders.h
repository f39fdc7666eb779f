// The founders' table "Распределение уставного фонда" (_TableFund): the
// founders of the organisation (a legal person, a natural person or natural
// persons as one group) with their shares in the charter fund.
#pragma once
#include "tables.h"

namespace quest {

struct sFundRow {
    ORN_ROW_RECORD(sFundRow);
    int TypeFund = -1; // 0 legal person, 1 natural person, 2 natural persons
    char LegalNameFund[151] = {};
    char NameFund[201] = {};
    char FirstFund[21] = {};
    char SecondFund[21] = {};
    char PatronymicFund[21] = {};
    int TypeFiz = -1; // 0 another person, 1 the head, 2 the chief accountant
    int CountryFund = 0;
    char AddressFund[256] = {};
    char IndexFund[7] = {};
    char AreaFund[61] = {};
    char RegionFund[61] = {};
    int TypeLocalityFund = -1;
    char LocalityFund[61] = {};
    int TypeStreetFund = -1;
    char StreetFund[61] = {};
    char HouseFund[5] = {};
    char HousingFund[11] = {};
    int TypeFlatFund = 0;
    char TypeFlatName[16] = {}; // resolved, never stored
    char FlatFund[11] = {};
    char UNNFund[10] = {};
    int TypeDocFund = 1; // 1 passport, 2 residence permit, 3 other
    char SeriesFund[15] = {};
    char IssuedFund[61] = {};
    Date DateGiveFund;
    char PersonalFund[15] = {};
    int ResidentFund = -1; // 0 resident, 1 non-resident
    double PercentFund = 0;
    int WorkPlaceFund = -1; // 0 this enterprise, 1 another
    char WorkPlaceOtherFund[201] = {};
};

const TableSpec<sFundRow>& FundSpec();
const RowAddressMembers<sFundRow>& FundAddress();
// The founder's name as printed: the form and the quoted name, or the names.
CString FundPrintName(const sFundRow& row);
// The shares make 100% together (an empty table or no shares pass).
bool CheckFundSharesTotal(const Rows<sFundRow>& rows, CString& message);
// Every natural person has his main place of work.
bool CheckFundMainJob(const Rows<sFundRow>& rows, const TableParam& param, CString& message);

} // namespace quest
