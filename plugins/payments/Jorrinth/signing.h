// Signing a query and the look-ups the send file shares with it.
#pragma once
#include <string>
#include <vector>

#include "jorrinth.h"
#include "platform/win/cstring.h"

class MarvoSql;

namespace jorrinth {

// The key the query is signed with (250 characters); the procedure's error
// text goes to message and answers -1. sql: the connection (null: the main one).
long GetSignKeyName(long queryId, char* keyName, long byOficer, char* message, MarvoSql* sql = nullptr);
// Sets Status 28 when the query still lacks a required signature; 1.
long CheckSignList(CLIENT_SQUERY::sQuery& query);
// The signature of a query's text the last signing stored, when its call
// found no signature of another right beside it: then it is all the query's
// text has while nothing else is committed (its send file's block). Taken
// once; empty (queryId 0) after any other signing.
struct SignatureAlone {
    long queryId = 0;
    std::vector<BYTE> bytes;
    std::string key; // as its row names it
    // The list of the rights the query lacks that the signing read (or the
    // type's kept rules) told, as the store left the database, that the
    // query lacks no signature its rules ask: as the steps into the sending
    // states ask them, and so as the exchange asks them before it goes.
    bool ruleMet = false;
};
SignatureAlone TakeSignatureAlone();
// CreateSignQuery with the library's lock held.
long CreateSignQueryLocked(CLIENT_SQUERY::sQuery& query, BYTE** signature, LONG* signatureLength,
                           char* message, char* right, LONG rightSize);

} // namespace jorrinth
