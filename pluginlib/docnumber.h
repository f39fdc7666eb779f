// The number a new document of a type gets.
#pragma once
#include <string>

class MarvoSql;

// The last number of the query type ("GetNPlt") plus one, written "%.0lf".
// A failure of the procedure is shown and numbering starts from "1"; without
// a connection the answer is "1" too.
std::string NextDocNumber(MarvoSql* sql, long queryType);
