/*
 * Ties the demo bank's keys and settings to one test installation, deriving the folders from its
 * path.
 */
#include "testpki.h"

#include "installation.h"

namespace test {

TestAuthority& TestAuthority::instance() {
    static TestAuthority ca;
    return ca;
}

// The name keeps users of one installation apart: "user" gets AvCryptMail-user/Keys and
// AvCryptMail-user/Store.
CryptoUser::CryptoUser(Installation& inst, const char* name)
    : KeyStore(std::string(inst.folder().GetString()) + "/AvCryptMail-" + name + "/Keys",
               std::string(inst.folder().GetString()) + "/AvCryptMail-" + name + "/Store") {
    use();
}

void WriteCryptoSettings(Installation& inst, const TestKey* login, const char* providerKind) {
    // Without a login key, both key id and password are passed empty.
    demobank::WriteCryptoSettings(inst.folder().GetString(), inst.path("crypto.log").GetString(),
                                  providerKind, login ? login->keyId : std::string(),
                                  login ? login->password : std::string());
}

} // namespace test
