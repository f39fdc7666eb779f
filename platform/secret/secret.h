// Secrets kept at rest (the mail password, the key password of an unattended
// log-in): AES-256-GCM with a key that lives outside the database and the
// settings, in the file "secret.key" beside the user's profile file
// (orn::profile::FilePath). The key file is made on first protection, mode
// 0600; a key file that other users can read or write, or that another user
// owns, is refused (nothing is protected or read with it) and SecretError says
// why. Every program that reads a secret must therefore run as the user who
// stored it (the agent and the mail engine as the same user).
//
// A protected text starts with "enc1:". A text without it is an older clear
// value: UnprotectSecret gives it back as it is, and the caller stores it
// protected at its next write.
#pragma once
#include <string>

namespace orn::secret {

// The protected form of a text; false (out untouched) when no key can be had.
bool ProtectSecret(const std::string& plain, std::string& out);
// The clear text of a protected form; false when it cannot be read back (no
// key file, a refused key file, a wrong key or a changed text). A text without
// the prefix is given back as it is.
bool UnprotectSecret(const std::string& stored, std::string& out);
// True when the text is in the protected form.
bool IsProtectedSecret(const std::string& stored);
// Overwrites a text that held a secret before it is freed.
void CleanseSecret(std::string& text);
// Why the last call on this thread failed (CP1251, for a message), empty after a success.
std::string SecretError();
// The key file of the current user's profile.
std::string SecretKeyPath();

} // namespace orn::secret
