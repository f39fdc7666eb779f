// The print class of the list: for a list the bank has answered, the choice
// of printing it as sent or as answered, or exporting the answer.
#pragma once
#include "interfaces.h"

class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    int PrintQuery(CLIENT_SQUERY::sQuery* query, CDocShowArray* values, CWnd* parent, int mode, char* target,
                   int option, int interactive, MarvoSql* connection, const char* kind) override;
};
