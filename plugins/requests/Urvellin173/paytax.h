// The certificate of the fulfilment of tax-payment obligations (query type
// 173) without a window: its payment order rows, the two table texts they
// are kept in, the check of a query record and the salary list link that the
// delete entry points keep.
#pragma once
#include <array>
#include <vector>

#include "platform/win/cstring.h"
#include "querytype.h"
#include "squery.h"

class CWnd;

namespace urvellin {

constexpr long kQueryType = 173;
constexpr long kSalaryListType = 61;
constexpr int kRefused = -11;
constexpr int kKinds = 4;
// The kind that the table readers accept but never keep.
constexpr long kDroppedKind = 2;
// The longest kind name a form keeps.
constexpr int kNameLength = 1023;

// The states of a payment order row.
enum : long { kKindRowOff = 0, kKindRowOn = 1, kAddRow = -1, kFurtherRow = -2 };

// One payment order: the kind row carries a kind's first order, rows of
// State -2 the further orders of the kind row above them.
struct sPayTaxRow {
    long State = kKindRowOff;
    long Kind = -1;
    char NumDoc[17] = {};
    char DateDoc[16] = {};
    char SumDoc[16] = {};
};
using PayTaxRows = std::vector<sPayTaxRow>;
using KindNames = std::array<CString, kKinds>;

// The record of type 173, once per process: loaded with its definitions
// when asked, or by the check while its definitions are empty.
sQueryType& TaxCertQueryType();
void LoadTaxCertQueryType();

const char* BuiltInName(long kind);
void SetDefaultNames(KindNames& names);
// Kind rows of kinds 0, 1 and 3, not included, and the built-in names.
void SetDefaultRows(PayTaxRows& rows, KindNames& names);
// The text without its carriage returns and line feeds.
CString StripLineBreaks(const CString& text);

// "_Table" into rows arranged by kind; false with the message in error.
bool MakeVectorFromStr(const char* text, const char* docNumber, PayTaxRows& rows, CString& error);
// "_Table2" into the four names (built-in where the text names none).
bool MakeNamesFromStr(const char* text, const char* docNumber, KindNames& names, CString& error);
// The included rows as "_Table"; the four names as "_Table2".
CString MakeStrFromVector(const PayTaxRows& rows);
CString MakeStrFromNames(const KindNames& names);

// 1 when the query passes, -11 after one box; control names the form's
// control to focus (-1 none). A control of 0 on entry marks a check from
// outside the form, which empties "RefSalaryID".
int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* second);

// Before a delete: 1 allows, 0 when the user keeps a certificate tied to a
// salary list. After it: the salary list's "RefPayTaxID" naming the query is
// emptied.
int AskBeforeDelete(CLIENT_SQUERY::sQuery* query, CWnd* parent);
void ClearSalaryListLink(CLIENT_SQUERY::sQuery* query);

} // namespace urvellin
