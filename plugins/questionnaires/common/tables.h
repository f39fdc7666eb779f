// The tables every questionnaire takes: their row records and the
// descriptions of their texts (keys in order, how each value is written and
// read). The table windows and row dialogs stand on these.
#pragma once
#include "pluginlib/tablerows.h"
#include "tabletexts.h"

namespace quest {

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
const TableSpec<sAssetsCompanyRow>& AssetsSpec();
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
// The year of birth the parser accepts: above 1900, not after this year.
bool IsBirthYear(long year);

} // namespace quest
