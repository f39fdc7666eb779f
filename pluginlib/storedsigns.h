// What a sending session makes of an order's stored signatures: the order
// goes with the signatures its officers made, never with one the session
// makes in their place, and each of them goes only as the signature of the
// key its row names.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win/cstring.h"

class MarvoSql;

namespace CLIENT_SQUERY {
class sQuery;
}

namespace orn::plug {

// Whether the session may sign with its own key a piece of a query of which
// no signature is stored: only one the signing rule asks no signature of (its
// signature state, as the procedures work it out, is 0); an attached file
// with no signature of its own goes signed by the session as before where the
// query's text carries its officers' signatures (textSigned). Any other
// waits for its officers.
bool SessionSignsUnsigned(const CLIENT_SQUERY::sQuery& query, bool textSigned);
// The refusal, which names the order and says what it lacks.
CString UnsignedRefusal(const CLIENT_SQUERY::sQuery& query);

// The signature state a list shows of a query (1 all, below 0 lacking, 0
// none asked): a query held short of a signature (28) lacks one whatever its
// rights say, for a user's or a group's signature the rules ask is not among
// them. The journal and the mail window show it alike.
inline long ShownSignState(long signState, long status) {
    return signState == 1 && status == 28 ? -1 : signState;
}

// The signatures the signing rules still ask of a query before it goes, as
// the database works them out (OrnSignaturesLacking: the rights its rules
// ask, but of a text an administrator signed, and the users and groups
// required for it), their names joined by ", "; empty when none.
// A list that cannot be read answers its result code in rc and counts as
// lacking ("?").
CString SignaturesLacking(MarvoSql& sql, long queryId, long& rc);
// The refusal of a signed query that lacks them: the order, and their names.
CString LackingRefusal(const CLIENT_SQUERY::sQuery& query, const CString& lacking);

// The check of one stored signature whose row names `key`. check(client)
// runs the crypto module's CheckSign of the signature over the text with a
// buffer of 256 bytes: on entry the identity every signer's certificate must
// carry (empty: none), on return the signer's key identifier; its code, 0
// when it verifies. The signature counts when it verifies and its signer is
// the row's key: the key identifier the check reports is the row's, or, for a
// row that names the key by its name (which the crypto module signs under as
// the certificate's client identity), the check expecting that identity
// holds. A row that names no key (a file's signature stored before its rows
// named their signer's key) is checked over its text alone. 0; kOtherSigner when another key signed
// (signer: the key reported); else the check's code.
constexpr int kOtherSigner = -27;
template <class Check> int CheckStoredSigner(const std::string& key, Check check, std::string& signer) {
    char reported[256] = {};
    if (!key.empty()) {
        // A row names its key as the signing stores it, by the name it signs
        // under: the check expecting that identity settles it at once.
        std::memcpy(reported, key.data(), std::min(key.size(), sizeof reported - 1));
        if (check(reported) == 0) {
            reported[sizeof reported - 1] = 0;
            signer = reported;
            return 0;
        }
        std::memset(reported, 0, sizeof reported);
    }
    const int rc = check(reported);
    reported[sizeof reported - 1] = 0;
    signer = reported;
    if (rc != 0) return rc;
    // Verified, and not under the row's key's identity (checked above).
    return key.empty() || signer == key ? 0 : kOtherSigner;
}

// The refusal of a signature its row's key did not make.
CString OtherSignerRefusal(const std::string& key, const std::string& signer);

} // namespace orn::plug
