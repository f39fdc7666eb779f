// Where the provider keeps its keys and certificates. Both folders are
// settings of the user's application profile, section "AvCryptMail":
//   KeyFolder    the key medium: "<key id>.p8", a PEM "ENCRYPTED PRIVATE KEY"
//                (PKCS#8, PBES2 with AES-256) per key
//   StoreFolder  the certificate store:
//                  Authority/*.pem   the authority's certificates (trusted as given)
//                  Crl/*.pem         the authority's revocation lists
//                  Certificates/<key id>.pem   end-entity certificates
//                  Requests/<key id>.req       certificate requests (DER)
//                  Requests/<key id>.denied    the authority refused that request
// Without a setting the folders are "AvCryptMail/Keys" and "AvCryptMail/Store"
// beside the profile file. A key id is the SHA-1 of the public key (the
// certificate's subject key identifier) in upper-case hex.
#pragma once
#include <string>

namespace avcm::layout {

inline constexpr const char* kSection = "AvCryptMail";
inline constexpr const char* kKeyFolderEntry = "KeyFolder";
inline constexpr const char* kStoreFolderEntry = "StoreFolder";
inline constexpr const char* kAuthority = "Authority";
inline constexpr const char* kCrl = "Crl";
inline constexpr const char* kCertificates = "Certificates";
inline constexpr const char* kRequests = "Requests";
inline constexpr const char* kKeyExtension = ".p8";
inline constexpr const char* kCertExtension = ".pem";
inline constexpr const char* kRequestExtension = ".req";
inline constexpr const char* kDeniedExtension = ".denied";

} // namespace avcm::layout
