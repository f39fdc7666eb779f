// The key commands of the administrator: key generation, the public key card,
// the key medium and crypto module commands, the password and PIN change.
#pragma once
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"

// Key generation (tree item and the entry point ExecGenKeys).
void RunGenKeys();
// The public key card.
void RunKeyCard();
// The crypto module's own settings dialog.
void RunCryptoSettings();
// The certificate manager of the state key system; its window, or null.
CBaseChildFrame* OpenCertificateManager();
// The key copying tool.
void RunCopyKeys();
// The password change: the dialog, or the crypto module's own program.
void RunPasswordChange();
// Initialisation of the key medium.
void RunInitDevices();
// Whether the crypto module offers key medium initialisation.
bool CryptoOffersDeviceInit();
// Whether the password change item is offered: its program is in the program folder.
bool PasswordChangeOffered();

// ---- shared by the key commands ----

// A key file's name: up to 8 characters take ".pub" / ".sec", longer ones ".p" / ".s".
CString KeyFileName(const CString& keyName, bool secret);
// The crypto module file of the passport, its folder dropped.
CString CryptoModuleFile();
// The crypto module's class name: "C" and its file name up to the first ".".
CString CryptoClassName();
// Loads a module of the program folder by its file name (any folder given is dropped).
HMODULE LoadProgramModule(const CString& file);
// The key name of the current officer (OfficersSelect's fifth column), or the
// organisation's system name when that is empty.
CString OfficerKeyName();

// Whether the typed text is the logged-on user's password: the login's stored
// hash decides, as the connection keeps no password.
bool IsMainPassword(const char* typed);

// The PIN or password prompt: pin non-zero asks for the key medium's PIN. On
// OK the buffer (at least 26 bytes) holds the typed text.
INT_PTR RunPinPasswordPrompt(int pin, char* buffer);

// The user password and PIN change dialog for a login.
INT_PTR RunChangePasswordDialog(const CString& userName);
