// Interfaces that modules offer each other through the class broker.
#pragma once
#include "core/carbonel/money.h"
#include "squery.h"
#include "platform/win/object.h"

class CWnd;
class CDocShowArray;
class MarvoSql;

// The print class of a query type ("CQueryPrint" of its plug-in).
class CIQueryPrint : public CObject {
    DECLARE_DYNAMIC(CIQueryPrint)
public:
    // Non-zero when the class showed (viewer set) or printed the query itself;
    // it then owns and has deleted values. 0: the caller keeps values and
    // prints them the standard way. The kind names what the caller prints:
    // "Vpsk" a statement, "Info" account information, "QLXEXPORT" the export
    // file; null for a query of the plug-in's own type.
    virtual int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode,
                           char* target, int option, int viewer, MarvoSql* connection, const char* kind) = 0;
};

// Items of lists that the user sorts by a column.
class CICompareClass : public CObject {
    DECLARE_DYNAMIC(CICompareClass)
public:
    // -1, 0 or 1 as this item orders before, equal to or after the other on the column.
    virtual int Compare(int column, CICompareClass* other) = 0;
    // The column's value as text into buffer (size bytes, terminator included); 1.
    virtual int GetData(int column, char* buffer, int size) = 0;
    // The column's value as an amount; 1.
    virtual int GetData(int column, Money* value) = 0;
};
