/*
 * Turns a mail message into its transfer text and back. Compose writes the headers and then base64
 * parts for the text and the attachments. Parse goes the other way: SplitPart cuts headers from
 * body, ReadParts walks nested multiparts and DecodeBody undoes the transfer encoding. The
 * message's fields are the shared state: ReadParts only adds to them, so Parse empties the body
 * and attachments first, and GetHeader searches the header block that Parse rebuilt.
 */
#include "mailmessage.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/win/codepage.h"

namespace orn::mail {

namespace {
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// CR and LF count as not ASCII here, so EncodeWord wraps a text with line breaks in base64 and it
// cannot split a header line.
bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n'; });
}

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

// KOI8-R letters 0xC0..0xFF in the order of their CP1251 codes' table.
const char kKoiTable[] = "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";

std::string ToCp1251(const std::string& charset, const std::string& bytes) {
    std::string cs = Lower(charset);
    if (cs == "utf-8" || cs == "utf8") return Utf8ToCp1251(bytes);
    if (cs == "koi8-r") {
        std::string out = bytes;
        for (auto& c : out) {
            auto u = static_cast<unsigned char>(c);
            if (u >= 0xC0) c = kKoiTable[u - 0xC0];
        }
        return out;
    }
    return bytes; // windows-1251, us-ascii and unknown charsets pass as they are
}

// Undoes quoted-printable; with header set, the variant of encoded words, where an underscore
// means a blank. "=41" becomes the one byte 0x41, while an "=" without two hex digits after it, as
// in "=zz", stays in the text.
std::string QDecode(std::string_view s, bool header) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (header && c == '_') {
            out += ' ';
        } else if (c == '=') {
            if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n')) { // soft line break
                ++i;
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                continue;
            }
            if (i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string EncodeWord(const std::string& cp1251) {
    if (IsAscii(cp1251)) return cp1251;
    return "=?windows-1251?B?" + Base64Encode(cp1251.data(), cp1251.size()) + "?=";
}

// The bytes in base64, in lines of 76 characters each ended by CR LF (none for
// no bytes), written in one pass into a buffer of the final size.
std::string Base64Lines(const void* data, size_t size) {
    constexpr size_t kLine = 76; // 19 groups of 4 characters
    const size_t chars = (size + 2) / 3 * 4;
    // Two more bytes for each started line: 58 bytes give 80 characters on 2 lines, 84 in all; 57
    // bytes fill one line of 76 and take 78. The loop writes through a bare pointer, so this size
    // must match exactly what it puts out.
    std::string out(chars + (chars + kLine - 1) / kLine * 2, '\0');
    auto p = static_cast<const unsigned char*>(data);
    char* o = out.data();
    size_t column = 0;
    for (size_t i = 0; i < size; i += 3) {
        unsigned v = p[i] << 16;
        if (i + 1 < size) v |= p[i + 1] << 8;
        if (i + 2 < size) v |= p[i + 2];
        o[0] = kB64[(v >> 18) & 63];
        o[1] = kB64[(v >> 12) & 63];
        o[2] = i + 1 < size ? kB64[(v >> 6) & 63] : '=';
        o[3] = i + 2 < size ? kB64[v & 63] : '=';
        o += 4;
        if ((column += 4) == kLine || i + 3 >= size) {
            o[0] = '\r';
            o[1] = '\n';
            o += 2;
            column = 0;
        }
    }
    return out;
}

// A header parameter such as name="x" or boundary=x, case-insensitive.
std::string HeaderParam(const std::string& value, const std::string& param) {
    // The name is sought in the lower-case copy, so param must be lower-case; the value is cut
    // from the original at the same offsets, because a boundary is case-sensitive.
    std::string low = Lower(value);
    size_t pos = 0;
    while ((pos = low.find(param, pos)) != std::string::npos) {
        // Keeps "name" from matching inside "filename", where the character before it is "e".
        bool start =
            pos == 0 || low[pos - 1] == ';' || std::isspace(static_cast<unsigned char>(low[pos - 1]));
        size_t eq = pos + param.size();
        while (eq < low.size() && low[eq] == ' ')
            ++eq;
        if (start && eq < low.size() && low[eq] == '=') {
            size_t v = eq + 1;
            while (v < value.size() && value[v] == ' ')
                ++v;
            if (v < value.size() && value[v] == '"') {
                size_t end = value.find('"', v + 1);
                return value.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
            }
            size_t end = value.find_first_of("; \t\r\n", v);
            return value.substr(v, end == std::string::npos ? std::string::npos : end - v);
        }
        pos = eq;
    }
    return {};
}

struct Part {
    std::vector<std::pair<std::string, std::string>> headers; // lower-case name, value
    std::string body;
    std::string Get(const char* name) const {
        for (auto& h : headers)
            if (h.first == name) return h.second;
        return {};
    }
};

// Splits a header block and body; false when there is no end of headers.
bool SplitPart(std::string_view raw, Part& part, bool needHeaderEnd) {
    // Either style of line end may close the headers, and the earlier blank line wins, so one
    // further down in the body is not taken for it.
    size_t end = raw.find("\r\n\r\n");
    size_t skip = 4;
    size_t lf = raw.find("\n\n");
    if (lf != std::string_view::npos && (end == std::string_view::npos || lf < end)) {
        end = lf;
        skip = 2;
    }
    if (end == std::string_view::npos) {
        if (needHeaderEnd) return false;
        end = raw.size();
        skip = 0;
    }
    std::string_view head = raw.substr(0, end);
    part.body = std::string(raw.substr(std::min(raw.size(), end + skip)));
    std::string current;
    // A header is stored only when the next one starts, since continuation lines may still follow;
    // a line without a colon is dropped.
    auto flush = [&]() {
        if (current.empty()) return;
        size_t colon = current.find(':');
        if (colon != std::string::npos)
            part.headers.emplace_back(Lower(Trim(current.substr(0, colon))), Trim(current.substr(colon + 1)));
        current.clear();
    };
    size_t pos = 0;
    while (pos <= head.size()) {
        size_t nl = head.find('\n', pos);
        std::string_view line =
            head.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            current += " " + Trim(line);
        } else {
            flush();
            current = std::string(line);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    flush();
    return true;
}

bool DecodeBody(const Part& p, std::string& out) {
    std::string enc = Lower(p.Get("content-transfer-encoding"));
    if (enc == "base64") return Base64Decode(p.body, out);
    if (enc == "quoted-printable") {
        out = QDecode(p.body, false);
        return true;
    }
    out = p.body;
    return true;
}

// Adds the contents of one part to msg, calling itself for each section of a multipart. A named
// part or one marked as attachment becomes an attachment, the first text with content becomes the
// body, and other unnamed types are passed over. After a false result, the parts that could be
// read stay in msg.
bool ReadParts(const Part& p, CMailMessage& msg, int depth) {
    if (depth > 8) return false;
    std::string type = p.Get("content-type");
    std::string ltype = Lower(type);
    if (ltype.rfind("multipart/", 0) == 0) {
        std::string boundary = HeaderParam(type, "boundary");
        if (boundary.empty()) return false;
        std::string delim = "--" + boundary;
        size_t pos = p.body.find(delim);
        if (pos == std::string::npos) return false;
        bool closed = false;
        bool ok = true;
        while (true) {
            size_t start = p.body.find('\n', pos);
            if (start == std::string::npos) break;
            ++start;
            size_t next = p.body.find(delim, start);
            if (next == std::string::npos) break;
            size_t stop = next;
            // The line break just before a delimiter belongs to the delimiter, not to the section.
            if (stop > start && p.body[stop - 1] == '\n') --stop;
            if (stop > start && p.body[stop - 1] == '\r') --stop;
            Part sub;
            // The end of headers is not demanded: for an empty text Compose writes headers and a
            // blank line, and once the break before the delimiter is cut off, no blank line is
            // left to find.
            SplitPart(std::string_view(p.body).substr(start, stop - start), sub, false);
            // The call stands before "&& ok" so that a section after a failed one is still read.
            ok = ReadParts(sub, msg, depth + 1) && ok;
            pos = next;
            if (p.body.compare(next + delim.size(), 2, "--") == 0) {
                closed = true;
                break;
            }
        }
        return ok && closed;
    }
    std::string disp = p.Get("content-disposition");
    std::string name = HeaderParam(disp, "filename");
    if (name.empty()) name = HeaderParam(type, "name");
    std::string data;
    if (!DecodeBody(p, data)) return false;
    if (!name.empty() || Lower(disp).rfind("attachment", 0) == 0) {
        CMailAttachment a;
        a.FileName = CString(PrintableName(DecodeHeaderText(name)));
        a.Data.assign(data.begin(), data.end());
        msg.m_Attachments.push_back(std::move(a));
    } else if (ltype.empty() || ltype.rfind("text/", 0) == 0) {
        if (msg.m_sBody.IsEmpty()) msg.m_sBody = CString(ToCp1251(HeaderParam(type, "charset"), data));
    }
    return true;
}
} // namespace

// No bytes give an empty string. The single byte 0x4D gives v = 0x4D0000, whose top two groups are
// 19 and 16, hence "TQ==".
std::string Base64Encode(const void* data, size_t size) {
    auto p = static_cast<const unsigned char*>(data);
    std::string out((size + 2) / 3 * 4, '\0');
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= size; i += 3, o += 4) {
        const unsigned v = p[i] << 16 | p[i + 1] << 8 | p[i + 2];
        o[0] = kB64[(v >> 18) & 63];
        o[1] = kB64[(v >> 12) & 63];
        o[2] = kB64[(v >> 6) & 63];
        o[3] = kB64[v & 63];
    }
    if (i < size) { // one or two bytes left, padded
        unsigned v = p[i] << 16;
        if (i + 1 < size) v |= p[i + 1] << 8;
        o[0] = kB64[(v >> 18) & 63];
        o[1] = kB64[(v >> 12) & 63];
        o[2] = i + 1 < size ? kB64[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
    return out;
}

// Bits gather in v and leave it a byte at a time: "TQ==" brings 19 and 16, so v is 1232 with 12
// bits, and 1232 >> 4 is 0x4D; the 4 bits left over are dropped. On false, out holds what was
// decoded before the bad character.
bool Base64Decode(std::string_view text, std::string& out) {
    out.clear();
    unsigned v = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        // strchr also finds the terminating zero, so a zero byte must be turned away first. A
        // letter after "=" is an error too.
        const char* f = c ? std::strchr(kB64, c) : nullptr;
        if (!f || padding) return false;
        v = (v << 6) | static_cast<unsigned>(f - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return true;
}

// Decodes words of the form =?charset?B?data?=, or with Q, and copies the text around them. An
// incomplete word ends the decoding: the rest is taken over as it stands.
std::string DecodeHeaderText(std::string_view text) {
    std::string out;
    size_t pos = 0;
    bool lastWasWord = false;
    while (pos < text.size()) {
        size_t start = text.find("=?", pos);
        if (start == std::string_view::npos) {
            out += text.substr(pos);
            break;
        }
        size_t q1 = text.find('?', start + 2);
        size_t q2 = q1 == std::string_view::npos ? q1 : text.find('?', q1 + 1);
        // The search starts past q2, as a Q payload may begin with "=": in "?Q?=41?=" the end
        // would otherwise be found before the payload.
        size_t end = q2 == std::string_view::npos ? q2 : text.find("?=", q2 + 1);
        if (end == std::string_view::npos) {
            out += text.substr(pos);
            break;
        }
        std::string_view between = text.substr(pos, start - pos);
        // Blanks between two encoded words are not part of the text.
        if (!(lastWasWord && Trim(between).empty())) out += between;
        std::string charset(text.substr(start + 2, q1 - start - 2));
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[q1 + 1])));
        std::string_view payload = text.substr(q2 + 1, end - q2 - 1);
        std::string bytes;
        if (kind == 'B') {
            if (!Base64Decode(payload, bytes)) bytes = std::string(payload);
        } else {
            bytes = QDecode(payload, true);
        }
        size_t star = charset.find('*'); // language suffix
        if (star != std::string::npos) charset.resize(star);
        out += ToCp1251(charset, bytes);
        pos = end + 2;
        lastWasWord = true;
    }
    return out;
}

std::string PrintableName(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '_';
    return name;
}

// Keeps only the last path component, after either slash or a drive colon: "C:\in\a.txt" gives
// "a.txt". The result is empty when no usable name is left, so callers must be ready for that.
CString SafeFileName(const CString& name) {
    std::string s = PrintableName(name.str());
    size_t cut = s.find_last_of("\\/:");
    if (cut != std::string::npos) s = s.substr(cut + 1);
    if (s.empty() || s == "." || s == ".." || s.find('\0') != std::string::npos) return CString();
    // A name the file system cannot take is shortened, its extension kept.
    if (s.size() > kMaxFileName) {
        size_t dot = s.rfind('.');
        // A tail counts as an extension only up to 16 characters with its dot; a longer one is cut
        // with the rest.
        std::string ext = dot != std::string::npos && s.size() - dot <= 16 ? s.substr(dot) : std::string();
        s = s.substr(0, kMaxFileName - ext.size()) + ext;
    }
    return CString(s);
}

} // namespace orn::mail

using namespace orn::mail;

// Adds to the list without clearing it. Empty pieces are dropped, so "a; ,b" adds two entries;
// null adds none.
void CMailMessage::AddMultipleRecipients(LPCSTR addresses) {
    std::string all = addresses ? addresses : "";
    size_t pos = 0;
    while (pos <= all.size()) {
        size_t sep = all.find_first_of(";,", pos);
        std::string one =
            Trim(std::string_view(all).substr(pos, sep == std::string::npos ? std::string::npos : sep - pos));
        if (!one.empty()) m_Recipients.emplace_back(one);
        if (sep == std::string::npos) break;
        pos = sep + 1;
    }
}

// The file is read in full before the list is touched, so a failure leaves the message as it was,
// even with main set, which replaces all earlier attachments.
BOOL CMailMessage::CreateFileMessage(LPCSTR path, int main) {
    if (!path) return FALSE;
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    std::ifstream in(native, std::ios::binary);
    if (!in) return FALSE;
    CMailAttachment a;
    a.Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return FALSE;
    a.FileName = SafeFileName(CString(path));
    if (main) m_Attachments.clear();
    m_Attachments.push_back(std::move(a));
    return TRUE;
}

BOOL CMailMessage::CreateTextMessage(LPCSTR text) {
    m_sBody = text ? text : "";
    return TRUE;
}

std::string CMailMessage::Compose() const {
    static std::atomic<unsigned> counter{0};
    char date[64];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    // The counter keeps two messages of the same second apart. Base64 has no underscore, so the
    // delimiter cannot turn up inside an encoded part.
    std::string boundary = "=_orn_" + std::to_string(now) + "_" + std::to_string(counter++);
    std::string to;
    for (auto& r : m_Recipients)
        to += (to.empty() ? "" : ", ") + r.str();
    std::string out;
    out += "From: " + m_sFrom.str() + "\r\n";
    out += "To: " + to + "\r\n";
    out += "Subject: " + EncodeWord(m_sSubject.str()) + "\r\n";
    out += std::string("Date: ") + date + "\r\n";
    out += "Message-ID: " +
           (m_sMessageId.IsEmpty() ? "<" + boundary.substr(2) + "@ornclient>" : m_sMessageId.str()) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    // These headers and their blank line serve both layouts: without attachments they finish the
    // message's own header block, with them they open the first section.
    auto textPart = [&](std::string& o) {
        o += "Content-Type: text/plain; charset=windows-1251\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        o += Base64Lines(m_sBody.str().data(), m_sBody.str().size());
    };
    if (m_Attachments.empty()) {
        textPart(out);
        return out;
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    textPart(out);
    for (auto& a : m_Attachments) {
        std::string name = EncodeWord(a.FileName.str());
        // The delimiter must start a line: Base64Lines has ended the last one or, for no bytes,
        // the blank line after the headers has.
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += Base64Lines(a.Data.data(), a.Data.size());
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

// Fills the fields even when it returns false: if the headers never end, the whole text is read as
// headers, and body and attachments stay empty.
bool CMailMessage::Parse(const std::string& raw) {
    Part top;
    m_Attachments.clear();
    m_sBody.Empty();
    bool ok = SplitPart(raw, top, true);
    if (!ok) SplitPart(raw, top, false);
    // The block is rebuilt with lower-case names and one unfolded line for each header, the form
    // GetHeader searches.
    std::string head;
    for (auto& h : top.headers)
        head += h.first + ": " + h.second + "\r\n";
    m_sHeader = CString(head);
    m_sFrom = CString(DecodeHeaderText(top.Get("from")));
    m_sSubject = CString(DecodeHeaderText(top.Get("subject")));
    m_sDate = CString(top.Get("date"));
    m_sReceived = CString(top.Get("received"));
    m_sMessageId = CString(top.Get("message-id"));
    m_Recipients.clear();
    AddMultipleRecipients(top.Get("to").c_str());
    if (ok) ok = ReadParts(top, *this, 0);
    MakeDescription();
    return ok;
}

// The name may be in any case. The colon and blank are part of the search, so "to" does not match
// "to-x: 1"; the first match wins, and an absent header gives an empty string.
CString CMailMessage::GetHeader(LPCSTR name) const {
    std::string want = Lower(name ? name : "") + ": ";
    const std::string& h = m_sHeader.str();
    size_t pos = 0;
    while (pos < h.size()) {
        size_t nl = h.find("\r\n", pos);
        std::string line = h.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (line.rfind(want, 0) == 0) return CString(line.substr(want.size()));
        if (nl == std::string::npos) break;
        pos = nl + 2;
    }
    return CString();
}

// Copies the subject, sender and date as they are now, so it has to run after they are set and
// again when they change.
void CMailMessage::MakeDescription() {
    m_sDescription = m_sSubject + " (" + m_sFrom + ", " + m_sDate + ")";
}
