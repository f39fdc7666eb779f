// CMailMessage: one Internet mail message as the mail module builds and reads
// it: sender, recipients, subject, body text and attachments (a file name and
// its bytes). Texts are CP1251 in memory; on the wire headers are encoded
// words and parts are base64, so any byte travels unchanged.
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

struct CMailAttachment {
    CString FileName; // the last part of the name only
    std::vector<BYTE> Data;
    long GetLength() const { return static_cast<long>(Data.size()); }
};

class CMailMessage {
public:
    CString m_sFrom;
    std::vector<CString> m_Recipients;
    CString m_sSubject;
    CString m_sBody;
    CString m_sDate; // the "Date:" header as received
    // The "Message-ID:" header. Set before sending, it is kept, so that a message
    // sent again after an interrupted session can be known as the same one.
    CString m_sMessageId;
    CString m_sReceived; // the first "Received:" header as received
    CString m_sHeader;   // every header of a received message, unfolded, CR LF separated
    // "<subject> (<sender>, <date>)": how the log and the user's questions name it.
    CString m_sDescription;
    // The received message's copy in the transport's history (empty when none).
    CString m_sFilePath;
    std::vector<CMailAttachment> m_Attachments;

    // Server side: the message's number in the mailbox (from 1) and its size.
    long m_nIndex = 0;
    long m_nSize = 0;
    // Set once the whole message was downloaded.
    bool m_bLoaded = false;

    // Addresses separated by ";" or ",".
    void AddMultipleRecipients(LPCSTR addresses);
    // Reads the file at once and appends it as an attachment named by the
    // file's last name part. main = 1 for a message's first file: the
    // attachments gathered so far are dropped. 1 when read, else 0.
    BOOL CreateFileMessage(LPCSTR path, int main);
    // Sets the body text. Always 1.
    BOOL CreateTextMessage(LPCSTR text);

    // The message as sent (CR LF lines, MIME multipart when it has attachments).
    std::string Compose() const;
    // Reads a received message. false when it cannot be read as mail (no header
    // end, a multipart without its parts, a part that is not valid base64);
    // what was read until then stays.
    bool Parse(const std::string& raw);
    // The value of a header of a received message (first occurrence, unfolded).
    CString GetHeader(LPCSTR name) const;

    void MakeDescription();
};

namespace orn::mail {
std::string Base64Encode(const void* data, size_t size);
// false on a character outside the alphabet (line ends and blanks are skipped).
bool Base64Decode(std::string_view text, std::string& out);
// Decodes RFC 2047 encoded words into CP1251 (UTF-8, KOI8-R and Windows-1251 charsets).
std::string DecodeHeaderText(std::string_view text);
// The longest name SafeFileName gives, in CP1251 characters: on the disk
// each may take two bytes, and a name has 255 bytes at most.
constexpr size_t kMaxFileName = 120;
// The name with every control character (below 0x20, and 0x7F) replaced by
// "_": a received name never forges a line of a log or a listing, nor sends
// a terminal its escapes. An attachment's name is read so.
std::string PrintableName(std::string name);
// The last name part of a received file name, its control characters
// replaced; empty when that part is empty, "." or ".." (a name that would
// climb out of its folder). A longer name than kMaxFileName keeps its start
// and its extension.
CString SafeFileName(const CString& name);
} // namespace orn::mail
