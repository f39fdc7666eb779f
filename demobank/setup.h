// The demo installation: a client installation and the demo bank that serves
// it, made side by side in one folder, the way the tests make theirs:
//
//   <folder>/client   the installation: "Setup.ini", a database made fresh by
//                     the schema and seed, the user's profile "profile.ini",
//                     the officer's key medium and certificate store, the
//                     crypto settings "QNAvest.ini", "Kaldrin.ini", and links
//                     to the program folder's programs and modules; the
//                     second signer's key medium "AvCryptMail/Keys2" and her
//                     profile "second/profile.ini"
//   <folder>/bank     the demo bank: "demobank.ini", its keys, the officers'
//                     certificates, its mail servers' certificate, its log
//
// OrnClient and Kaldrin run on it with ORN_PROGRAM_DIR=<folder>/client and
// ORN_PROFILE=<folder>/client/profile.ini; the bank with "demobank <folder>/bank".
#pragma once
#include <string>

namespace demobank {

// The second signer of the demo organisation (Петрова А. А.): her key name
// (her certificate's client identifier), her folder in the installation
// (her profile, "<client>/second/profile.ini"), her officer and login.
inline constexpr const char* kSecondSignerKey = "DEMO2";
inline constexpr const char* kSecondSignerFolder = "second";
inline constexpr long kSecondSignerOfficer = 2;
inline constexpr const char* kSecondSignerLogin = "petrova";

struct SetupOptions {
    std::string folder;                   // made when missing; must not hold a set-up yet
    std::string programFolder;            // the programs and modules to link (the build's bin)
    std::string keyPassword = "demo1234"; // the officer's key password
    std::string limit = "10000.00";       // the bank's largest amount
    // A database on a server in place of the installation's own file: the
    // service of that name in serviceFile (the format of "pg_service.conf",
    // copied into the installation), whose database exists (scripts/make-database).
    std::string service;
    std::string serviceFile;
};

// Random bytes as lower-case hex (passwords, salts). Throws std::runtime_error.
std::string RandomHex(size_t bytes);

// Makes the installation and the bank. Throws std::runtime_error with the reason.
void SetUp(const SetupOptions& options);

} // namespace demobank
