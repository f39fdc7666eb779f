// The layout of the system's encrypted messages: an 88-byte header in front of
// the CMS enveloped data, and a 10-byte trailer at the end of every plaintext
// before it is encrypted (it marks the plaintext as the system's own). A peer
// that speaks to the service (the bank) uses the same values.
#pragma once
#include <cstddef>

namespace vespiran {

inline constexpr size_t kEnvelopeHeaderSize = 88;
inline constexpr size_t kSenderAt = 5, kRecipientAt = 15, kPlainLengthAt = 28, kMessageLengthAt = 32;
inline constexpr char kHeadMark[5] = {'q', 'n', '[', 0, 0};
inline constexpr size_t kTailMarkAt = 80;
inline constexpr char kTailMark[5] = {']', 'q', 'n', 0, 0};
inline constexpr size_t kTrailerSize = 10;
inline constexpr unsigned char kTrailer[kTrailerSize] = {'<', '<', 'Q', 'N', '-', 'E', 'N', 'D', '>', '>'};

} // namespace vespiran
