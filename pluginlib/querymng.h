// CIQueryMng: the query manager of the journal module ("Raventhal.dll",
// class "CQueryMng" through the class broker). Whoever makes one owns it.
// Every operation clears the error text first; GetErrorText gives the failure
// of the last one. The last int argument of the operations is reserved (0).
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "squery.h"
#include "platform/win/object.h"
#include "platform/win/types.h"

class CIQueryMng : public CObject {
    DECLARE_DYNAMIC(CIQueryMng)
public:
    // The owner of the forms and boxes the manager opens.
    virtual void SetWnd(HWND wnd) = 0;
    // 1 stored (ID and status written into the record), 2 cancelled or failed.
    virtual int New(CLIENT_SQUERY::sQuery* query, int reserved) = 0;
    // As New; -1 when no account could be found for the copy.
    virtual int NewCopy(CLIENT_SQUERY::sQuery* query, CLIENT_SQUERY::sQuery* source, int reserved) = 0;
    virtual int Modify(CLIENT_SQUERY::sQuery* query, int reserved) = 0;
    // 1 deleted, 0 refused (the reason in the error text), else a database code.
    virtual int Delete(CLIENT_SQUERY::sQuery* query, int reserved) = 0;
    virtual int IsDelQuery(int mode, CLIENT_SQUERY::sQuery* query, int reserved) = 0;
    virtual void NotifyDeleted(int mode, CLIENT_SQUERY::sQuery* query, int reserved) = 0;
    virtual int IsChangeState(int mode, CLIENT_SQUERY::sQuery* query, int newState, int reserved) = 0;
    virtual void NotifyChangeState(int mode, CLIENT_SQUERY::sQuery* query, int state, int reserved) = 0;
    // The user chooses stored queries of a type (-1 all); IDOK with their IDs in result.
    virtual int SelectQuery(long queryType, Account account, std::vector<long>* result, char* options) = 0;
    virtual char* GetErrorText() = 0;
};

// The manager behind an object the class broker made in another module, or
// null. The run-time classes of modules built apart are not the same objects,
// so the class is recognised by its name.
CIQueryMng* AsQueryMng(CObject* object);
