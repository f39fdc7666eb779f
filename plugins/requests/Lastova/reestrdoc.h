// One document of a financing register as the client's database keeps it:
// what the bank asks for (type, number, note, parameters), the client's query
// made for it and that query's state, and when the documents are due.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "platform/win/cstring.h"

class MarvoSql;

struct sReestrDocParam {
    virtual ~sReestrDocParam() = default;
    long Kind = 0; // 28 for a parameter read from the database
    CString Name;
    CString Value;
    long Reserved1 = 0, Reserved2 = 0, Reserved3 = 0;
};

struct sReestrDoc {
    sReestrDoc() = default;
    sReestrDoc(const sReestrDoc& other);
    sReestrDoc& operator=(const sReestrDoc& other);
    virtual ~sReestrDoc() = default;

    long ID = 0;
    long ReestrID = 0;
    long Num = 0;
    long DocType = 0;
    long QueryID = 0;
    CString Memo;      // at most 250 characters
    CString DocName;   // at most 255 characters
    long State = -1;   // the linked query's state; below 1 without one
    CString StateName; // at most 255 characters
    long SubType = 0;
    Date SendTill{0L}; // the empty date: no end
    Date DateIn{0L};
    std::vector<std::unique_ptr<sReestrDocParam>> Params;

    void ClearParams() { Params.clear(); }
    // Appends the stored parameters (a value stored in pieces, "name",
    // "name#1", ..., joined into one); the procedure's result.
    long LoadParams(MarvoSql* sql);
    // The first parameter of exactly that name, or null.
    const sReestrDocParam* FindParam(const char* name) const;
};

// Order of two documents by the keys in turn: 1 the number, 2 the name, 3
// the state's name (bytes compared unsigned); other keys are passed over.
int CompareReestrDoc(const sReestrDoc& a, const sReestrDoc& b, const std::vector<int>& keys);

namespace lastova {

// Conditions of OrnCR_ReestrDocSelect; 0 is no condition.
struct ReestrDocFilter {
    long QueryID = 0, ReestrID = 0, ReestrStatus = 0, DocType = 0, DocumentID = 0;
};
// The documents the procedure lists, with their parameters; the procedure's
// result (the rows read before a failure are kept).
long SelectReestrDocs(const ReestrDocFilter& filter, MarvoSql* sql, std::vector<sReestrDoc>& out);

// Whether the documents of a register due by that date may still be made and
// sent today: no date, or not before today.
bool SendTillOpen(const Date& sendTill, const Date& today);

} // namespace lastova
