// The request-list parameter ("ListReq"): the payment requests a payment
// order pays, items "~%d~%s~%s~%s~%s~%s~" joined by "|".
#pragma once
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

class MarvoSql;

struct sReqListItem {
    long ID = 0;    // the request's number
    CString Number; // its document number
    Date DateReq{0L};
    Money Amount;
    long Reserved = 0; // not part of the list text
    char Curr[4] = {}; // ISO letters of the amount's currency, may be empty
    char Text[256] = {};
    Date Date2{0L};
};

// 1 when the item text could be read into item, else 0.
int GetOneReqFromStr(sReqListItem& item, const char* text);
// Empties the list, then appends every readable item; 1 when all were read.
int GetReqListFromStr(const char* text, std::vector<sReqListItem>& list);
// The list text of the items (dates in the process's date layout). Answers 1.
int FormatReqList(const std::vector<sReqListItem>& list, CString& text);

// Rewrites a register's link rows from its list: the old rows removed, then
// one row of the register's type for each listed request with an ID. It runs
// in the transaction "QUERY_TRNS" on the given connection (a savepoint of the
// caller's transaction when one is open), so a failure leaves the old rows.
// Answers 1, or the result of the first procedure that failed, which it shows;
// given error, it shows nothing and error receives the text it would show.
int SaveReestrLinks(MarvoSql& sql, long reestrType, long reestrId, const std::vector<sReqListItem>& list,
                    CString* error = nullptr);
