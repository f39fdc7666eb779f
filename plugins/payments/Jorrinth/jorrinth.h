// Jorrinth, the payment instruction library: its exports as callers look them
// up by name in "Jorrinth.dll" of the program folder.
//
//   CreateSignQuery   signs a query's instruction text (and its attached
//                     files) with the officer's key and stores the signatures
//   CreateBuffer      the payment instruction text of a query
//   Jorrinth          writes the query's encrypted send file, with the
//   JorrinthEx        caller's functions or a crypto service object
//   JorrinthSendFileName  where the send file of a query is written
//   JorrinthRemoveLeftSendFiles  removes the send files that ended
//                     processes left (a killed session's)
//
// Every export answers through its result and message; none lets an
// exception out. Calls are served one at a time (the crypto binding and the
// templates are process-wide), but for the caller's crypto functions in
// JorrinthSendData, which run beside the other threads' calls.
#pragma once
#include <vector>

#include "platform/win/types.h"

struct sInputParam;
class MarvoSql;
class COrnError;
class CICryptoService;
namespace CLIENT_SQUERY {
class sQuery;
}

// Results are 32-bit values returned as long, so that callers that read the
// result as an int or as a long both get the value.
//
// signature: a buffer from malloc holding the last signature made, which the
// caller frees with free(); signatureLength: 32 bits written (a caller's long
// set to 0 before the call reads the same); message: 1024 characters; right:
// the signature right, cut to rightSize - 1 characters. 1 = done.
typedef long (*PFN_CREATESIGNQUERY)(CLIENT_SQUERY::sQuery* query, BYTE** signature, LONG* signatureLength,
                                    char* message, char* right, LONG rightSize);
// The text is written whole and terminated, or not at all (an empty text)
// when it does not fit size - 1 characters or a value holds "^".
typedef void (*PFN_CREATEBUFFER)(LONG queryType, std::vector<sInputParam>* params, LONG skipEmpty,
                                 char* buffer, LONG size);
// The caller's crypto functions: 0 = success.
typedef int (*PFN_JORRINTH_ENCRYPT)(const char* recipients, const void* data, int length, void* out,
                                    int* outLength, const char* keyName);
typedef int (*PFN_JORRINTH_SIGN)(const char* keyName, const void* data, int length, void* out, int* outLength,
                                 const char* keyName2);
// 1 when the send file was written; otherwise the message (1024 characters) says why.
typedef long (*PFN_JORRINTH)(LONG queryID, PFN_JORRINTH_ENCRYPT encrypt, PFN_JORRINTH_SIGN sign,
                             char* message, COrnError* error);
typedef long (*PFN_JORRINTHEX)(LONG queryID, CICryptoService* service, char* message, COrnError* error);
// The full name of the query's send file into buffer (cut to size - 1); 1, or
// 0 when the library's private folder cannot be made.
typedef LONG (*PFN_JORRINTHSENDFILENAME)(LONG queryID, char* buffer, LONG size);
// 1, or 0 when the library's folder of the user is not the user's alone.
typedef LONG (*PFN_JORRINTHREMOVELEFTSENDFILES)();
// Jorrinth (service null: the caller's encrypt and sign) or JorrinthEx (the
// service's) handing the send file's bytes back in `data` in place of writing
// the file: nothing goes to the disk. 1, or the message says why. sql: with
// the caller's functions, a connection of the calling thread's own through
// which the order is read, outside the library's lock (null: the main
// connection, under it).
typedef long (*PFN_JORRINTHSENDDATA)(LONG queryID, CICryptoService* service, PFN_JORRINTH_ENCRYPT encrypt,
                                     PFN_JORRINTH_SIGN sign, char* message, COrnError* error,
                                     std::vector<BYTE>* data, MarvoSql* sql);
