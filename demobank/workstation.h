// A user's signing on another workstation of the demo's office: his crypto
// settings and key medium brought from the demo installation into a
// workstation's program folder (made by scripts/make-workstation), and the
// bank's mail settings into the profile the workstation's program reads.
#pragma once
#include <string>

namespace demobank {

// From <demo folder>/client into the workstation's folder: the key medium and
// certificate store (AvCryptMail/), the crypto settings "QNAvest.ini" (with
// the key's password kept protected for the profile of this environment,
// ORN_PROFILE or ~/.config/OrnClient/profile.ini), the bank's TLS authority,
// and in that profile the provider's folders, the bank's key, the mail
// settings and the mail password (kept protected for it). The officer is the
// demo's 1 (the officer whose key the installation's crypto settings name)
// or kSecondSignerOfficer (the second signer: her medium and her key and
// password from her profile); the mail settings are the installation's for
// either. Throws std::runtime_error with the reason; answers what it did.
std::string BringCryptoSettings(const std::string& demoFolder, const std::string& workstation,
                                long officer = 1);

} // namespace demobank
