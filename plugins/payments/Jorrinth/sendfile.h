// The send file of a query (its layout in sendfile.cpp).
#pragma once
#include <functional>
#include <vector>

#include "jorrinth.h"
#include "platform/win/cstring.h"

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

// Jorrinth (ex false) and JorrinthEx (ex true) with the library's lock held.
// data: where the file's bytes go in place of the file (nothing is written).
long WriteSendFile(long queryId, bool ex, const CryptoOps& ops, char* message, COrnError* error,
                   std::vector<BYTE>* data = nullptr);

} // namespace jorrinth
