// The territories of the locality choice: the rows "TerritoryList1" gives for
// a type (0: every type) and the start of a name.
#pragma once
#include <memory>
#include <vector>

#include "address.h"

class MarvoSql;

// Appends the rows read, each kept where it was read (a list of many
// thousand rows is never copied as it grows); answers the procedure's return
// value (the rows read before a failure stay).
long LoadTerritories(MarvoSql& sql, long type, const char* name,
                     std::vector<std::unique_ptr<sLocalityRow>>& rows);
