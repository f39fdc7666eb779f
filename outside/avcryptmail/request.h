// Certificate requests of the provider: a new key pair on the medium and its
// PKCS#10 request. The request's subject comes from the name text
// ("CN=..., O=..., OID.2.5.4.12=..., CLIENT=<client id>, RIGHTS=12, USAGE=23"),
// completed by the user in the provider's own dialog, which also asks for the
// new key's password.
#pragma once
#include <map>
#include <string>

namespace avcm {

// The owner window of the provider's dialogs (AvCmSetActiveWindow).
void SetRequestOwner(void* window);

// What the dialog or the name gives for a new request.
struct RequestForm {
    std::string commonName, clientId, organisation, position, other;
    bool right1 = false, right2 = false, encryption = false;
    std::string password;
};
// Reads the name text into the form (labels matched in any case).
RequestForm ParseRequestName(const std::string& name);

} // namespace avcm
