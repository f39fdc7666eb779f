// Services for received mail: when a message was received (to take the
// mailbox in that order), the one file of a received ZIP archive, the handler
// of a received file chosen by its name, the file's registration, and the
// name masks that choose them.
#include <cctype>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/showerror.h"
#include "core/carbonel/date.h"
#include "core/tevrand/litezip.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "querywnd.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

namespace {

void RecvTrimLeft(std::string& s) {
    size_t at = s.find_first_not_of(' ');
    s.erase(0, at == std::string::npos ? s.size() : at);
}

// Cuts up to and including the separator; nothing when it is missing.
void RecvCut(std::string& s, const char* separator) {
    size_t at = s.find(separator);
    if (at != std::string::npos) s.erase(0, at + std::strlen(separator));
    // The trim runs even without a cut: in "5  Mar 2024" it removes the second blank, which the
    // month step would otherwise take for the end of an empty token.
    RecvTrimLeft(s);
}

// Gives 0 both for "00" and for text that starts with no number, so callers that accept zero ask
// RecvDigitsBefore which of the two it was.
long RecvLeading(const std::string& s) {
    return std::atol(s.c_str());
}

// The text before the next separator holds digits only (or nothing).
bool RecvDigitsBefore(const std::string& s, const char* separator) {
    // Without the separator find gives npos, and the whole rest of the text is tested.
    std::string head = s.substr(0, s.find(separator));
    for (char c : head)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

// Reduces the header to one date text, then eats it from the left field by field, so the order of
// the cuts is the order of the fields. " Tue, 5 Mar 2024 10:07:30 +0300" gives day 5, month 3,
// year 2024, then 10, 7 and 30. Returns 1 with out set, or -1 with out untouched.
long CQueryWnd::GetMessageTime(const char* header, time_t& out) {
    std::string h = header ? header : "", text;
    // Mail servers put their Received line on top, so the first one found is the latest hop. Its
    // date follows the semicolon; without one the message has no time, and the Date line is not
    // tried.
    if (size_t r = h.find("Received: "); r != std::string::npos) {
        size_t semi = h.find(';', r);
        if (semi == std::string::npos) return -1;
        text = h.substr(semi + 1);
    } else {
        size_t d = h.find("\r\nDate: ");
        size_t from;
        if (d != std::string::npos)
            from = d + 8;
        else if (h.compare(0, 6, "Date: ") == 0)
            from = 6;
        else
            return -1;
        // A Date line with no line end after it yields an empty text, which fails at the day
        // below.
        size_t end = h.find("\r\n", from);
        text = end == std::string::npos ? std::string() : h.substr(from, end - from);
    }
    RecvTrimLeft(text);
    if (text.find(',') != std::string::npos) RecvCut(text, ",");
    long day = RecvLeading(text);
    if (day == 0) return -1;
    RecvCut(text, " ");
    long month = 0;
    if (size_t blank = text.find(' '); blank != std::string::npos) {
        std::string token = text.substr(0, blank);
        static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int i = 0; i < 12; ++i)
            if (token == names[i]) month = i + 1;
        text.erase(0, blank + 1);
        RecvTrimLeft(text);
    }
    long year = RecvLeading(text);
    // Two-digit years are split at 51: 50 becomes 2050 and 51 becomes 1951.
    if (year < 100) year += year < 51 ? 2000 : 1900;
    RecvCut(text, " ");
    long hours = RecvLeading(text);
    // Midnight is a valid 0, as in "00:05:09", where "00" is all digits. The call fails only when
    // the zero came from something that is no number; minutes and seconds follow the same rule.
    if (hours == 0 && !RecvDigitsBefore(text, ":")) return -1;
    RecvCut(text, ":");
    long minutes = RecvLeading(text);
    if (minutes == 0 && !RecvDigitsBefore(text, ":")) return -1;
    RecvCut(text, ":");
    long seconds = RecvLeading(text);
    if (seconds == 0 && !RecvDigitsBefore(text, " ")) return -1;
    std::tm t{};
    t.tm_year = static_cast<int>(year) - 1900;
    t.tm_mon = static_cast<int>(month) - 1;
    t.tm_mday = static_cast<int>(day);
    t.tm_hour = static_cast<int>(hours);
    t.tm_min = static_cast<int>(minutes);
    t.tm_sec = static_cast<int>(seconds);
    // A negative value lets mktime decide itself whether daylight saving applied on that date.
    t.tm_isdst = -1;
    time_t value = std::mktime(&t);
    if (value == static_cast<time_t>(-1)) return -1;
    out = value;
    return 1;
}

// Replaces the archive in data by its unpacked content and returns 1; every failure returns 0 and
// leaves data as it was. With several items the last one wins, since each overwrites the one
// before.
long CQueryWnd::UnzipSingleFile(std::vector<unsigned char>& data) {
    HUNZIP zip = nullptr;
    if (UnzipOpenBuffer(&zip, data.data(), static_cast<DWORD>(data.size()), nullptr) != ZR_OK) return 0;
    ZIPENTRY count;
    // Index -1 asks for the archive as a whole, and the call puts the number of items into Index,
    // which bounds the loop below.
    count.Index = -1;
    if (UnzipGetItemA(zip, &count) != ZR_OK) {
        UnzipClose(zip);
        return 0;
    }
    std::vector<unsigned char> last;
    // What one archive may unpack to, whatever its items claim.
    constexpr uint64_t kMostUnpacked = 256ull * 1024 * 1024;
    uint64_t unpacked = 0;
    for (int i = 0; i < count.Index; ++i) {
        ZIPENTRY entry;
        entry.Index = i;
        if (UnzipGetItemA(zip, &entry) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
        // The claimed sizes are summed before anything is allocated. Items of 200 MB and 100 MB
        // fail at the second, as 300 MB is over the limit, though each alone would pass.
        unpacked += entry.UncompressedSize;
        if (entry.UncompressedSize == 0xFFFFFFFFu || unpacked > kMostUnpacked) {
            UnzipClose(zip);
            return 0;
        }
        // The item must hold exactly what it claims (the archive checks it), so the buffer is filled whole.
        last.assign(entry.UncompressedSize, 0);
        if (UnzipItemToBuffer(zip, last.data(), static_cast<DWORD>(last.size()), &entry) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
    }
    // The archive reads from data's own buffer, so data may be replaced only after the close.
    UnzipClose(zip);
    data = std::move(last);
    return 1;
}

// Compares case-sensitively, so callers bring both sides to one case. A "*" passes over name
// characters until the one that follows it in the mask. On a mismatch the walk returns to the last
// "*" or ".", or to the mask's start if it met neither.
int MatchFileMask(const char* name, const char* mask) {
    const char* n = name ? name : "";
    const char* m = mask ? mask : "";
    size_t consumed = 0;
    const char* remembered = m;
    while (*n && *m) {
        if (*m == *n && *m != '*') {
            ++n, ++m, ++consumed;
        } else if (*m == '.') {
            // A dot facing another character is skipped in the mask while the name stays. "A.C"
            // thus matches "ABC": C fails against B, the walk returns to the dot, moves on in the
            // name and then finds C.
            remembered = m++;
            ++consumed;
        } else if (*m == '*') {
            remembered = m;
            if (m[1] && m[1] == *n)
                ++m, ++consumed;
            else
                ++n;
        } else {
            // A literal that fails before anything matched ends the comparison, which ties the
            // start of the name to the start of the mask.
            if (consumed == 0) return 0;
            // Back at a "." the name must still move on, or the walk would never end.
            if (*remembered != '*') ++n;
            m = remembered;
        }
    }
    if (!*n && !*m) return 1;
    if (!*n && m[0] && !m[1]) return 1;
    if (!*m) return 0;
    int dots = 0;
    // The name has ended, and what is left of the mask may hold only stars and at most one dot. So
    // "*.*" accepts "README", which has no extension.
    for (const char* r = m; *r; ++r) {
        if (*r == '.')
            ++dots;
        else if (*r != '*')
            return 0;
    }
    return dots <= 1 ? 1 : 0;
}

// False means no open handler was found for the first attachment's name. True means one was
// chosen, even if its module or function could not be found and the user only saw a message. The
// description is filled only when the handler returns nonzero.
bool CQueryWnd::RunReceivedFileHandler(CMailMessage& message, CString& description) {
    description.Empty();
    if (message.m_Attachments.empty()) return false;
    CString name = message.m_Attachments[0].FileName;
    name.MakeUpper();
    MarvoSql* sql = m_pDlg ? &m_pDlg->m_Sql : nullptr;
    std::vector<sChoiceAnalytic> masks;
    LoadChoiceAnalytics(masks, 599, sql, 1);
    long code = 0;
    for (const sChoiceAnalytic& m : masks) {
        if (!m.IsOpen) continue;
        CString mask = m.AnalyticName;
        mask.MakeUpper();
        // The first open mask that matches and carries a positive code decides, so the order of
        // the loaded list matters where masks overlap.
        if (MatchFileMask(name, mask) && m.RelationAnCode1 > 0) {
            code = m.RelationAnCode1;
            break;
        }
    }
    if (code <= 0) return false;
    sChoiceAnalytic handler;
    handler.AnalyticType = 597;
    handler.AnalyticCode = code;
    if (handler.Select(3810, sql) != 1 || !handler.IsOpen) return false;
    char module[sChoiceAnalytic::kContentsPartSize] = {}, function[sChoiceAnalytic::kContentsPartSize] = {};
    handler.GetContentsPart(1, module);
    handler.GetContentsPart(2, function);
    CString moduleName = CString(module).Trim();
    CString text;
    // A handler is a module of the program folder, named bare: a path in the dictionary loads nothing.
    HMODULE h = nullptr;
    if (!moduleName.IsEmpty() && moduleName.Find('/') < 0 && moduleName.Find('\\') < 0 &&
        moduleName.Find(':') < 0 && moduleName != "..")
        h = LoadLibrary(orn::path::ProgramFolder() + "/" + moduleName);
    if (!h) {
        text.Format("Не могу загрузить динамическую библиотеку %s", moduleName.GetString());
        ::MessageBox(m_hWnd, text, "", MB_OK | MB_ICONERROR);
        return true;
    }
    // The cast checks nothing, so an exported handler must have exactly this signature.
    typedef int (*PFN_FILEHANDLER)(CMailMessage*, long);
    auto fn = reinterpret_cast<PFN_FILEHANDLER>(GetProcAddress(h, CString(function).Trim()));
    if (!fn) {
        FreeLibrary(h);
        text.Format("Не найдена функция %s в модуле %s", function, moduleName.GetString());
        ::MessageBox(m_hWnd, text, "", MB_OK | MB_ICONERROR);
        return true;
    }
    int rc = fn(&message, code);
    // The module stays loaded just for the call, so nothing the handler leaves behind may point
    // into its code or static data.
    FreeLibrary(h);
    if (rc) description = handler.AnalyticName;
    return true;
}

// Returns the procedure's code, where 1 is success and any other is shown to the user. A missing
// connection or any exception gives -1 without a message, and no exception reaches the caller.
long CQueryWnd::RegisterReceivedFile(const CString& path) {
    try {
        if (!MainConnection) return -1;
        Date now(0L);
        now.SetCurrent();
        MarvoSql& sql = *MainConnection;
        CString file = path.Left(256);
        sql.SetProcCmd("OrnFileInsert");
        sql.SetParam("@DateIn", &now);
        sql.SetParam("@Path", file.GetBuffer());
        long rc = sql.ExecProc();
        if (rc != 1) ShowError(rc);
        return rc;
    } catch (...) {
        return -1;
    }
}
