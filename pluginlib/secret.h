// Secrets kept at rest (the mail password): AES-256-GCM with a key that lives
// outside the database, in a file beside the user's profile ("secret.key",
// readable by the user alone, made on first use). A protected text starts with
// "enc1:"; a text without it is an older clear value and reads as it stands.
#pragma once
#include <string>

namespace orn::plug {

// The protected form of a text; false (out untouched) when no key can be had.
bool ProtectSecret(const std::string& plain, std::string& out);
// The clear text of a protected form; false when it cannot be read back (a
// wrong key or a changed text). A text without the prefix is given back as it is.
bool UnprotectSecret(const std::string& stored, std::string& out);
// True when the text is in the protected form.
bool IsProtectedSecret(const std::string& stored);
// Overwrites a text that held a secret before it is freed.
void CleanseSecret(std::string& text);

} // namespace orn::plug
