// The coded print fields of a register row's document, from which the viewer
// shows and prints it: the query's parameters (formatted by their kinds, with
// amounts in words), its print form, the bank's and the client's details, the
// cells of its tables and the bank's answers.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class CDocShowArray;
class CParam;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace lastova {

// The parameters of the query in stored order; with plain 0 each is first
// added formatted by its kind.
void AddParamItems(const CLIENT_SQUERY::sQuery& query, CDocShowArray& list, int plain,
                   std::vector<CParam>* params, sQueryType* type);
// The print form: the type's, or the one of the query's form version.
void AddPrintForm(const CLIENT_SQUERY::sQuery& query, const sQueryType& type, CDocShowArray& list);
// The cells "key=value~" of a table text, up to the first cell without "=".
void ExpandTableItems(CDocShowArray& list, const CString& table);
// "Name", "UNN", "MFO", "Acc" and "_Bank" from the passport where the list has none.
void AddClientDefaults(const CLIENT_SQUERY::sQuery& query, CDocShowArray& list);
// Every field of the document in the order its print forms expect.
void BuildReestrDocPrint(const CLIENT_SQUERY::sQuery& query, sQueryType& type, std::vector<CParam>& params,
                         CDocShowArray& list);

} // namespace lastova
