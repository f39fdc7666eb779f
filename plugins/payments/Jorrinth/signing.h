// Signing a query and the look-ups the send file shares with it.
#pragma once
#include <string>

#include "jorrinth.h"
#include "platform/win/cstring.h"

class MarvoSql;

namespace jorrinth {

// The key the query is signed with (250 characters); the procedure's error
// text goes to message and answers -1. sql: the connection (null: the main one).
long GetSignKeyName(long queryId, char* keyName, long byOficer, char* message, MarvoSql* sql = nullptr);
// Sets Status 28 when the query still lacks a required signature; 1.
long CheckSignList(CLIENT_SQUERY::sQuery& query);
// CreateSignQuery with the library's lock held.
long CreateSignQueryLocked(CLIENT_SQUERY::sQuery& query, BYTE** signature, LONG* signatureLength,
                           char* message, char* right, LONG rightSize);

} // namespace jorrinth
