// The send file of a query (its layout in sendfile.cpp).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jorrinth.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/cstring.h"
#include "signing.h"
#include "squery.h"

namespace jorrinth {

// How the file is encrypted and signed: through the bound crypto module, the
// caller's functions or a crypto service object. Each answers 0 or the code.
struct CryptoOps {
    std::function<int(const char* recipients, const void* data, size_t length, const char* keyName,
                      std::vector<BYTE>& out)>
        encrypt;
    std::function<int(const char* keyName, const void* data, size_t length, std::vector<BYTE>& out)> sign;
    std::function<void()> install; // makes the caller's functions the library's (Jorrinth)
};

// The query's send file name in the library's private folder; false when the
// folder cannot be made or is not the user's alone.
bool SendFileName(long queryId, CString& path);

// Removes the send files that ended processes of this computer left in the
// user's folder (a killed session's, made and never sent); a live process's
// files stay. Makes no folder; false when the user's is not the user's alone.
bool RemoveEndedSessionsFiles();

// What a send file needs of the database: the query, its stored signatures
// and, without any, the key to sign with.
struct OrderReads {
    CLIENT_SQUERY::sQuery query;
    long loaded = 0; // the query's load
    std::vector<BYTE> block;
    std::vector<std::vector<BYTE>> signatures;
    std::vector<std::string> keys; // each signature's key as its row names it
    long signs = 0;                // the signatures' look-up (-181: none stored)
    char keyName[256] = {};
    long keyRc = 1; // the key's look-up, where no signature is stored
    CString lacking;   // the signatures its rules ask that it lacks (SignaturesLacking)
    long lackingRc = 1;
};
// Reads them through sql (a connection of the calling thread's own), with no
// lock of the library: nothing else of it is touched.
void ReadOrder(long queryId, MarvoSql& sql, OrderReads& reads);

// The order a signing is handed, kept for the send data that follows it
// (CreateSignQuery, then JorrinthSendData, Jorrinth or JorrinthEx of the same
// order through the main connection), so that the order is read once for
// both. Taken before the signing: a copy only of an order its caller loaded
// whole through the main connection and left as loaded, while the embedded
// database has committed nothing since (pluginlib/loadedmark.h). Callers hold
// the library's lock.
class SignedOrder {
public:
    static SignedOrder Before(const CLIENT_SQUERY::sQuery& query);
    // After the signing that answered rc: kept past the signature's own
    // commit (nothing else committed since the load), or nothing is kept;
    // with it the signature it stored, when that is the text's only one.
    static void Keep(SignedOrder&& order, long rc, SignatureAlone&& signature);

private:
    std::unique_ptr<CLIENT_SQUERY::sQuery> m_query; // moved along, never copied again
    SignatureAlone m_signature;
    MarvoSql::DataMark m_mark;
    const MarvoSql* m_sql = nullptr;
    std::string m_user;
    friend class SignedOrderTake;
};

// Jorrinth (ex false) and JorrinthEx (ex true) with the library's lock held.
// data: where the file's bytes go in place of the file (nothing is written);
// read: the order as ReadOrder read it (null: read here, through the main
// connection).
long WriteSendFile(long queryId, bool ex, const CryptoOps& ops, char* message, COrnError* error,
                   std::vector<BYTE>* data = nullptr, OrderReads* read = nullptr);

} // namespace jorrinth
