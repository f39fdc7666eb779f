// The print class of the card and RBS numbers request: the request's fields
// and answer grouped into the report modules of its RTF print form ("Docs",
// one "CardInfo" and one "limit" per card, "enddocs"), the chip kind merged
// into each card's state.
#pragma once
#include <string>

#include "outside/ulcander/ulcander.h"
#include "pluginlib/interfaces.h"

class CDocShowArray;

namespace morvique {

// The report modules of the fields, after the chip kind is merged into the states.
orn::rtf::Modules CardReport(CDocShowArray& values);

class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode, char* target,
                   int option, int show, MarvoSql* connection, const char* kind) override;
};

} // namespace morvique
