// A register of claims for factoring as the bank sends it (query type 110,
// its content in the query's answer lines), and its claims as the table text
// that travels in the consent's "_Table".
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

namespace rastowe {

struct sRegisterClaim {
    int Position = 0;
    char Unp[10] = {};
    char Name[256] = {};
    char ContractNum[61] = {};
    Date ContractDate{0L};
    char DocKind[4] = {};
    char DocSeries[11] = {};
    char DocNum[61] = {};
    Date DocDate{0L};
    Money DocSum;
    char Comment[256] = {};
};

struct sFactoringRegister {
    Date RegisterDate{0L};
    CString Number;
    long Count = 0;
    Date ContractDate{0L};
    CString ContractNumber;
    CString CreditorName;
    CString CreditorUnp;
    Money Total;
    CString TotalText;
    CString Table;
    long ReestrID = 0;
    long QueryID = 0;
    CString KeySign;
};

// A date written as day, one separator, the Russian month name in the
// genitive, one separator, year ("05 марта 2017"); false when it is none.
bool ParseRegisterDate(const char* text, Date& date);

// Fills the register from the answer lines of the register query; a line
// that cannot be read is logged and left empty. Answers the procedure's result.
long LoadReestrData(long queryId, sFactoringRegister& out);
// The register from answer lines already read (the part of LoadReestrData without the database).
void ReadRegisterLines(const std::vector<CString>& lines, sFactoringRegister& out);

// The claims as the table text, positions renumbered from 1.
void FormatClaimTable(std::vector<sRegisterClaim> claims, CString& out);
// Parses a table text: 1, or 0 with the error text set (the claims completed
// before the error stay in the list).
int MakeVectorFromStr(const CString& text, std::vector<sRegisterClaim>& claims, CString& error);

} // namespace rastowe
