// MarvoSqlEx: the second access library's connection class, over the same
// code as MarvoSql. The control libraries make their own connections of it.
#pragma once
#include "marvosql.h"

class MarvoSqlSwitch : public MarvoSql {
public:
    MarvoSqlSwitch() = default;
};
