// The entry points the mail engine looks up by name in the modules it loads
// from the program folder, as the engine calls them and the modules export
// them: "Jorrinth.dll", the payment instruction module, and "Danthorne.dll",
// the statement mail module.
#pragma once
#include <vector>

#include "platform/win/types.h"

struct sInputParam;
class CString;
class MarvoSql;
class COrnError;
class CICryptoService;
namespace CLIENT_SQUERY {
class sQuery;
}

// Jorrinth. Results are 32-bit values returned as long, so that callers that read the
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

// Danthorne (with "VIPProc" on): AnswerQueryProcess takes a statement answer
// into the statement tables, GetEmailByAccount gives the address of the branch
// that keeps the query's account, IsRightEmail tells whether an address is a
// branch's; 1 = done.
using PFN_ANSWERQUERYPROCESS = int (*)(CLIENT_SQUERY::sQuery query, MarvoSql* sql, char* data);
using PFN_GETEMAILBYACCOUNT = int (*)(CLIENT_SQUERY::sQuery query, MarvoSql* sql, CString* address);
using PFN_ISRIGHTEMAIL = int (*)(MarvoSql* sql, CString* address);
