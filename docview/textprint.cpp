/*
 * Turns document text into print jobs, output files or PDF pages, and keeps the related font and
 * dialog settings in the profile. CShowDocument::Print builds the text of the copies in the DOS
 * code page and writes it to a given path, to a newly named file, or to a spool that goes raw to
 * the default printer. CShowDocument::PrintFile starts from a file on disk and picks between
 * sending it raw, copying it to a new file and laying it out through WindowsPrint, which submits a
 * PDF. Printers picked in the set-up dialog travel as device context handles, and a mutex-guarded
 * map shared by the printer functions turns a handle back into a printer name.
 */
#include "docview/textprint.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include <unistd.h>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "docview/docfiles.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "docview/showdocument.h"
#include "outside/selwardin/selwardin.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {

const char* const kJobName = "Печать платежного документа";
// Section shared by the print mode, the print-to folder and the page margins; the font is read
// from its Font subsection. Changing this text cuts the program off from settings already saved.
const char* const kDocShowSection = "DialogParameters\\CDocShow";

void NoPrinterMessage() {
    ::MessageBox(nullptr, orn::print::NoPrinterText(), "Ошибка", MB_OK | MB_ICONWARNING);
}

int ProfileInt(const char* section, const char* name, int def) {
    return static_cast<int>(orn::profile::GetInt(section, name, def));
}

// Guards the map returned by PrinterDCs. That function does not lock by itself, so a caller takes
// this mutex first and holds it while using the map or an iterator into it.
std::mutex g_dcMutex;
// Printer name by device context handle. The handles come from CreateCompatibleDC(nullptr), so
// they are memory contexts that carry no printer of their own; this map is the one link between
// the two.
std::map<HDC, CString>& PrinterDCs() {
    static std::map<HDC, CString> map;
    return map;
}

// Sends a file raw to the default printer; false after the message when there
// is none or the job was not taken.
bool RawToDefault(const char* path) {
    CString printer = orn::print::DefaultPrinter();
    if (printer.IsEmpty()) {
        NoPrinterMessage();
        return false;
    }
    CRawPrinter job(printer);
    if (!job.StartDoc(kJobName)) {
        CString text;
        text.Format("Документ не напечатан: принтер \"%s\" недоступен в системе печати.",
                    printer.GetString());
        ::MessageBox(nullptr, text, "Ошибка при печати", MB_OK | MB_ICONERROR);
        return false;
    }
    // SendFile returns 1 even when its write failed, but a failed Write closes the job, and EndDoc
    // then returns 0. The failure therefore still reaches sent through the second half of the
    // condition.
    const bool sent = job.SendFile(path) && job.EndDoc();
    // Deletes the raw spool file, so SubmitFile, called inside EndDoc, must have taken what it
    // needs from that file by the time it returns.
    job.Close();
    if (!sent) PrintJobFailedMessage();
    return sent;
}

// The text in the DOS code page appended, a byte at a time through a table
// made once (the printed file is every line of every copy).
void AppendAsCp866(std::string& out, const std::string& text) {
    // Built once, on the first call; C++ makes the initialization of a local static thread-safe.
    // The mapping is one byte to one byte, which is why the output can be sized before the
    // conversion.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] = Cp1251CharToCp866(static_cast<char>(c));
        return t;
    }();
    const size_t at = out.size();
    const size_t n = text.size();
    out.resize(at + n);
    char* const to = out.data() + at;
    // Read as unsigned, because char may be signed: byte 0xC0 would then be index -64 instead of
    // 192 and fall outside the table.
    const unsigned char* const from = reinterpret_cast<const unsigned char*>(text.data());
    // Four at a time: the loop's own steps are a quarter of the bytes'.
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        to[i] = table[from[i]];
        to[i + 1] = table[from[i + 1]];
        to[i + 2] = table[from[i + 2]];
        to[i + 3] = table[from[i + 3]];
    }
    // Takes the last zero to three bytes. With 10 bytes the loop above handles 0 to 7 and this one
    // handles 8 and 9.
    for (; i < n; ++i)
        to[i] = table[from[i]];
}

} // namespace

// ---- fonts and profile values ----

void SetDefaultFonts(CHARFORMAT& cf, LOGFONT& lf) {
    cf = CHARFORMAT();
    cf.cbSize = sizeof(CHARFORMAT);
    cf.dwMask = 0xE800000F;
    cf.dwEffects = 0;
    cf.yHeight = 160;
    cf.yOffset = 0;
    cf.crTextColor = 0;
    cf.bCharSet = 204;
    cf.bPitchAndFamily = 49;
    std::snprintf(cf.szFaceName, LF_FACESIZE, "Courier New");
    lf = LOGFONT();
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    lf.lfCharSet = 204;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 49;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Courier New");
}

// Stores the integer fields under their own names, which LoadLogFont must read back letter for
// letter. A null section or font returns 0 and writes nothing.
int SaveLogFont(const char* section, const LOGFONT* lf) {
    if (!section || !lf) return 0;
    const struct {
        const char* name;
        long value;
    } ints[] = {{"lfHeight", lf->lfHeight},
                {"lfWidth", lf->lfWidth},
                {"lfEscapement", lf->lfEscapement},
                {"lfOrientation", lf->lfOrientation},
                {"lfWeight", lf->lfWeight},
                {"lfItalic", lf->lfItalic},
                {"lfUnderline", lf->lfUnderline},
                {"lfStrikeOut", lf->lfStrikeOut},
                {"lfCharSet", lf->lfCharSet},
                {"lfOutPrecision", lf->lfOutPrecision},
                {"lfClipPrecision", lf->lfClipPrecision},
                {"lfQuality", lf->lfQuality},
                {"lfPitchAndFamily", lf->lfPitchAndFamily}};
    for (const auto& v : ints)
        orn::profile::WriteInt(section, v.name, static_cast<int>(v.value));
    orn::profile::WriteString(section, "lfFaceName", lf->lfFaceName);
    return 1;
}

// Each field passes its present value as the default for a missing key, so the caller must fill
// the structure beforehand, as TextRowsPerPage and PrintFile do with SetDefaultFonts. Otherwise a
// missing key would leave uninitialized data in place.
int LoadLogFont(const char* section, LOGFONT* lf) {
    if (!section || !lf) return 0;
    auto i32 = [&](const char* name, LONG& v) { v = static_cast<LONG>(ProfileInt(section, name, v)); };
    auto i8 = [&](const char* name, BYTE& v) { v = static_cast<BYTE>(ProfileInt(section, name, v)); };
    i32("lfHeight", lf->lfHeight);
    i32("lfWidth", lf->lfWidth);
    i32("lfEscapement", lf->lfEscapement);
    i32("lfOrientation", lf->lfOrientation);
    i32("lfWeight", lf->lfWeight);
    i8("lfItalic", lf->lfItalic);
    i8("lfUnderline", lf->lfUnderline);
    i8("lfStrikeOut", lf->lfStrikeOut);
    i8("lfCharSet", lf->lfCharSet);
    i8("lfOutPrecision", lf->lfOutPrecision);
    i8("lfClipPrecision", lf->lfClipPrecision);
    i8("lfQuality", lf->lfQuality);
    i8("lfPitchAndFamily", lf->lfPitchAndFamily);
    CString face = orn::profile::GetString(section, "lfFaceName", lf->lfFaceName);
    // The face name passes through its own CString because the default handed to GetString is the
    // same buffer that is written here. Longer names are cut to LF_FACESIZE - 1 characters.
    std::snprintf(lf->lfFaceName, LF_FACESIZE, "%s", face.GetString());
    return 1;
}

int SaveCharFormat(const char* section, const CHARFORMAT* cf) {
    if (!section || !cf) return 0;
    orn::profile::WriteInt(section, "dwEffects", static_cast<int>(cf->dwEffects));
    orn::profile::WriteInt(section, "yHeight", cf->yHeight);
    orn::profile::WriteInt(section, "yOffset", cf->yOffset);
    orn::profile::WriteInt(section, "crTextColor", static_cast<int>(cf->crTextColor));
    orn::profile::WriteInt(section, "bCharSet", cf->bCharSet);
    orn::profile::WriteInt(section, "bPitchAndFamily", cf->bPitchAndFamily);
    orn::profile::WriteString(section, "szFaceName", cf->szFaceName);
    return 1;
}

// Follows the same rule as LoadLogFont: present values are the defaults. dwMask and cbSize are not
// stored, so they stay as the caller set them.
int LoadCharFormat(const char* section, CHARFORMAT* cf) {
    if (!section || !cf) return 0;
    cf->dwEffects = static_cast<DWORD>(ProfileInt(section, "dwEffects", static_cast<int>(cf->dwEffects)));
    cf->yHeight = ProfileInt(section, "yHeight", cf->yHeight);
    cf->yOffset = ProfileInt(section, "yOffset", cf->yOffset);
    cf->crTextColor =
        static_cast<COLORREF>(ProfileInt(section, "crTextColor", static_cast<int>(cf->crTextColor)));
    cf->bCharSet = static_cast<BYTE>(ProfileInt(section, "bCharSet", cf->bCharSet));
    cf->bPitchAndFamily = static_cast<BYTE>(ProfileInt(section, "bPitchAndFamily", cf->bPitchAndFamily));
    CString face = orn::profile::GetString(section, "szFaceName", cf->szFaceName);
    std::snprintf(cf->szFaceName, LF_FACESIZE, "%s", face.GetString());
    return 1;
}

namespace {
// Walks a list of triples (type code, key name, pointer to the value) closed by a type of 0, for
// example 1, "Count", &count, 0. The codes are 1 int, 2 Date, 3 text, 4 Money, 5 Account and 6
// BYTE. The compiler checks none of this: a pointer of another type than its code says, or a
// missing final 0, is undefined behaviour.
int ProfileValues(bool write, const char* section, va_list args) {
    if (!section) return 0;
    for (;;) {
        int type = va_arg(args, int);
        if (type == 0) break;
        const char* name = va_arg(args, const char*);
        void* p = va_arg(args, void*);
        // All three arguments are already taken from the list here, so skipping an entry with a
        // null name or pointer keeps the next triple aligned.
        if (!name || !p) continue;
        char buf[64];
        switch (type) {
        case 1:
            if (write)
                orn::profile::WriteInt(section, name, *static_cast<int*>(p));
            else
                *static_cast<int*>(p) = ProfileInt(section, name, *static_cast<int*>(p));
            break;
        // A BYTE needs its own code: going through case 1 would read and write sizeof(int) bytes
        // and overrun the one-byte variable.
        case 6:
            if (write)
                orn::profile::WriteInt(section, name, *static_cast<BYTE*>(p));
            else
                *static_cast<BYTE*>(p) = static_cast<BYTE>(ProfileInt(section, name, *static_cast<BYTE*>(p)));
            break;
        case 3:
            // Size contract: the buffer holds the longest text stored under the key (at most 260).
            if (write)
                orn::profile::WriteString(section, name, static_cast<char*>(p));
            else {
                CString v = orn::profile::GetString(section, name, static_cast<char*>(p));
                std::snprintf(static_cast<char*>(p), 260, "%s", v.GetString());
            }
            break;
        case 2: {
            // The text is written and parsed with Date::GetFormat(), so the format in force when
            // reading has to match the one used when saving.
            Date* d = static_cast<Date*>(p);
            if (write)
                orn::profile::WriteString(section, name, d->ToStr(buf, sizeof buf, Date::GetFormat()));
            else {
                CString v = orn::profile::GetString(section, name, "");
                // An empty or missing entry leaves the caller's date as it was. So does text that
                // makes the constructor throw, since the assignment comes after the construction.
                if (!v.IsEmpty()) try {
                        *d = Date(v.GetString(), Date::GetFormat());
                    } catch (...) {
                    }
            }
            break;
        }
        case 4: {
            Money* m = static_cast<Money*>(p);
            if (write)
                orn::profile::WriteString(section, name, m->ToStr(buf));
            else {
                CString v = orn::profile::GetString(section, name, "");
                // As with dates, the amount changes only when the stored text is not empty and
                // Money accepts it.
                if (!v.IsEmpty()) try {
                        *m = Money(v.GetString());
                    } catch (...) {
                    }
            }
            break;
        }
        case 5: {
            Account* a = static_cast<Account*>(p);
            if (write) {
                a->ToStr(buf, 1);
                orn::profile::WriteString(section, name, buf);
            } else {
                CString v = orn::profile::GetString(section, name, "");
                if (!v.IsEmpty()) *a = Account(v.GetString());
            }
            break;
        }
        default:
            break;
        }
    }
    return 1;
}
} // namespace

int WriteProfileValues(const char* section, ...) {
    va_list args;
    va_start(args, section);
    int r = ProfileValues(true, section, args);
    va_end(args);
    return r;
}

int ReadProfileValues(const char* section, ...) {
    va_list args;
    va_start(args, section);
    int r = ProfileValues(false, section, args);
    va_end(args);
    return r;
}

// Mode 1 is the default and 2 means printing to a file. The two readers treat other values
// differently: with 3, Print goes the quick way, while PrintFile, which sends raw for exactly 1,
// goes to the set-up dialog unless the file's own bytes force raw.
int GetQuickPrintMode() {
    return ProfileInt(kDocShowSection, "QuickPrint", 1);
}

// The saved folder is used unless it is blank or has a colon as its second character, so a setting
// such as C:\OUT is passed over. Next comes the program folder if it is writable, then HOME. When
// HOME is unset or empty, the program folder is returned even though it failed the write test.
CString PrintToFileFolder() {
    CString folder = orn::profile::GetString(kDocShowSection, "PrintToFilePath", "");
    folder.Trim();
    const bool drive = folder.GetLength() >= 2 && folder[1] == ':';
    if (!folder.IsEmpty() && !drive) return folder;
    const CString own = orn::path::ProgramFolder();
    if (!own.IsEmpty() && ::access(orn::path::NativeString(own).c_str(), W_OK) == 0) return own;
    if (const char* home = std::getenv("HOME"); home && *home) return orn::path::FromNative(home);
    return own;
}

void PrintedToFileMessage(const CString& path) {
    ::MessageBox(nullptr, "Документ напечатан в файл " + orn::path::Normalize(path), "Печать в файл",
                 MB_OK | MB_ICONINFORMATION);
}

// Builds folder, local time stamp and extension without touching the disk. An n of 1 or less gives
// STAMP.txt and 2 gives STAMP_2.txt, so the attempts of one second differ only in the suffix.
CString MakePrintToFileName(std::time_t second, int n) {
    CString folder = PrintToFileFolder();
    if (folder.IsEmpty() || (folder.Right(1) != "\\" && folder.Right(1) != "/")) folder += "\\";
    std::tm tm{};
    localtime_r(&second, &tm);
    CString stamp;
    stamp.Format("%s%04d%02d%02d%02d%02d%02d", folder.GetString(), tm.tm_year + 1900, tm.tm_mon + 1,
                 tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    if (n <= 1) return stamp + ".txt";
    CString name;
    name.Format("%s_%d.txt", stamp.GetString(), n);
    return name;
}

CString PrintToNewFile(const std::string& bytes) {
    // Read once, before the loop, so that all attempts share one stamp and only the number
    // changes.
    const std::time_t now = static_cast<std::time_t>(orn::clock::WallSeconds());
    // Each name is taken by making the file: a name another print of the
    // same second took, or an entry (a link too) someone planted under it,
    // is passed over for the next one, and never written through.
    for (int n = 1; n < 10000; ++n) {
        const CString name = MakePrintToFileName(now, n);
        if (orn::docview::WriteNewFile(name, bytes)) return name;
        // Only a name already in use is worth another number. Any other error, such as a missing
        // folder, ends the search at once, and the caller gets an empty name.
        if (errno != EEXIST) return CString();
    }
    return CString();
}

void PrintJobFailedMessage() {
    ::MessageBox(nullptr, orn::print::JobFailedText(), "Ошибка при печати", MB_OK | MB_ICONERROR);
}

void GetRichEditText(HWND edit, CString& text) {
    text.Empty();
    if (!edit) return;
    int length = ::GetWindowTextLength(edit);
    // One more than the text length, for the terminating zero. Empty text still gets a one-byte
    // buffer and comes out as an empty string.
    std::vector<char> buf(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowText(edit, buf.data(), length + 1);
    text = buf.data();
}

char* CutFileName(char* path) {
    if (!path) return path;
    char* back = std::strrchr(path, '\\');
    char* colon = std::strrchr(path, ':');
    char* cut = back > colon ? back : colon;
    if (cut) *cut = '\0';
    return path;
}

// ---- printers ----

namespace {

// The print set-up: the printers of the printing service, the default one chosen.
class CPrinterChoiceDlg : public CDialog {
public:
    CPrinterChoiceDlg(CWnd* owner, std::vector<CString> printers, const CString& chosen)
        : CDialog(IDD_PRINTER_CHOICE, owner), m_chosen(chosen), m_printers(std::move(printers)) {}
    CString m_chosen;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The first entry stays selected when the chosen printer is not among the names.
        int select = 0;
        for (size_t i = 0; i < m_printers.size(); ++i) {
            SendDlgItemMessage(IDC_PRINTER_LIST, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(m_printers[i].GetString()));
            if (m_printers[i] == m_chosen) select = static_cast<int>(i);
        }
        SendDlgItemMessage(IDC_PRINTER_LIST, CB_SETCURSEL, select);
        return TRUE;
    }
    void OnOK() override {
        const int at = static_cast<int>(SendDlgItemMessage(IDC_PRINTER_LIST, CB_GETCURSEL));
        // With nothing selected CB_GETCURSEL gives -1, and the dialog stays open. The index is
        // used directly on m_printers, so the combo box must keep the order of insertion; a sorted
        // style would select a different printer from the one shown.
        if (at < 0 || at >= static_cast<int>(m_printers.size())) return;
        m_chosen = m_printers[static_cast<size_t>(at)];
        CDialog::OnOK();
    }

private:
    std::vector<CString> m_printers;
};

} // namespace

// Returns null both on cancel and when there are no printers, in which case the message has
// already been shown. Otherwise the caller owns the handle and releases it with DeleteDC, as
// PrintFile does.
HDC PrinterSetupDialog(CWnd* owner) {
    std::vector<CString> printers = orn::print::ListPrinters();
    CString printer = orn::print::DefaultPrinter();
    // A default printer absent from the service's list is put first, so it can still be chosen.
    if (!printer.IsEmpty() && std::find(printers.begin(), printers.end(), printer) == printers.end())
        printers.insert(printers.begin(), printer);
    if (printers.empty()) {
        NoPrinterMessage();
        return nullptr;
    }
    CModuleResourceManage res(FeldrinModule());
    CPrinterChoiceDlg dlg(owner, std::move(printers), printer);
    if (dlg.DoModal() != IDOK) return nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    std::lock_guard<std::mutex> lock(g_dcMutex);
    PrinterDCs()[dc] = dlg.m_chosen;
    return dc;
}

HDC DefaultPrinterDC() {
    CString printer = orn::print::DefaultPrinter();
    if (printer.IsEmpty()) {
        NoPrinterMessage();
        return nullptr;
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    std::lock_guard<std::mutex> lock(g_dcMutex);
    PrinterDCs()[dc] = printer;
    return dc;
}

// An unknown handle gives an empty name. The name is returned as a copy, made while the lock is
// still held.
CString PrinterOfDC(HDC dc) {
    std::lock_guard<std::mutex> lock(g_dcMutex);
    auto it = PrinterDCs().find(dc);
    return it == PrinterDCs().end() ? CString() : it->second;
}

CRawPrinter::CRawPrinter(const char* printerName) {
    std::snprintf(m_printer, sizeof m_printer, "%s", printerName ? printerName : "");
}

// Removes the spool file when a job is abandoned, including when SendFile throws for an unreadable
// file and the stack is unwound.
CRawPrinter::~CRawPrinter() {
    Close();
}

int CRawPrinter::StartDoc(const char* docName) {
    // Only a printer the printing service knows can be opened.
    if (!orn::print::IsKnownPrinter(m_printer)) return 0;
    m_spool = orn::docview::MakePrivateTempFile("ornraw", ".prn");
    if (m_spool.IsEmpty()) return 0;
    m_docName = docName ? docName : "";
    m_open = true;
    m_written = 0;
    return 1;
}

// A failed write closes the whole job and deletes the spool, so later Write and EndDoc calls
// return 0 rather than submitting a partial document.
int CRawPrinter::Write(const void* bytes, DWORD count) {
    if (!m_open) return 0;
    if (!orn::docview::WriteWholeFile(m_spool, std::string(static_cast<const char*>(bytes), count), true)) {
        Close();
        return 0;
    }
    m_written = count;
    return 1;
}

int CRawPrinter::SendFile(const char* path) {
    std::string bytes;
    if (!orn::docview::ReadWholeFile(path, bytes))
        AfxThrowFileException(CFileException::fileNotFound, -1, path);
    Write(bytes.data(), static_cast<DWORD>(bytes.size()));
    return 1;
}

int CRawPrinter::EndDoc() {
    if (!m_open) return 0;
    bool ok = orn::print::SubmitFile(m_printer, m_spool, m_docName, true);
    // The job is handed over (or lost): its document is ended either way, so
    // that a second EndDoc cannot hand the same job over again.
    m_open = false;
    if (!ok) {
        Close();
        return 0;
    }
    return 1;
}

// Can be called repeatedly: the emptied name keeps a second call, such as the destructor's after
// an explicit Close, from removing anything again.
void CRawPrinter::Close() {
    if (!m_spool.IsEmpty()) std::remove(orn::path::NativeString(m_spool).c_str());
    m_spool.Empty();
    m_open = false;
}

// ---- the document's printing ----

int CShowDocument::Print(const char* path, int printKind) {
    // The saved print way is read only when the caller leaves the choice to it.
    const bool quick = printKind == 1 ? true : printKind == 2 ? false : GetQuickPrintMode() != 2;
    const CString target = path ? path : "";
    bool closing = bSeparator != 0;
    // Printed to a file of the print-to-file folder, named here.
    const bool toNewFile = !quick && target.IsEmpty();
    if (toNewFile) closing = false;
    CString spool;
    std::string out;
    size_t length = 0;
    for (INT_PTR i = 0; i < arrLines.GetSize(); ++i)
        length += static_cast<size_t>(arrLines[i].GetLength()) + 2;
    // The 56 bytes cover the most a copy can add after its lines: 50 dots, a form feed and a line
    // end, 53 in all. A zero or negative copy count reserves nothing, and the loop below then adds
    // nothing.
    out.reserve((length + 56) * static_cast<size_t>(nCopies > 0 ? nCopies : 0));
    for (int copy = 0; copy < nCopies; ++copy) {
        int stars = 0;
        for (INT_PTR i = 0; i < arrLines.GetSize(); ++i) {
            const CString& line = arrLines[i];
            if (IsLineSelected(stars)) {
                AppendAsCp866(out, line.str());
                out += "\r\n";
            }
            // Counted after the line was tested, so a line starting with an asterisk is still
            // judged by the count before it, and the new count applies from the next line on.
            if (!line.IsEmpty() && line[0] == '*') ++stars;
        }
        if (quick) {
            if (bSeparator) {
                out += std::string(50, '.');
                if (nPrintWay && bPageBreak) out += '\f';
                out += "\r\n";
            }
        } else {
            if (bSeparator) out += std::string(50, '.');
            // Between copies the line end is always written; after the last one only when closing
            // is set. Two copies into a newly named file thus get one such break, between them.
            if (copy + 1 < nCopies || closing) {
                out += "\r\n";
                if (!bPageBreak) out += '\f';
            }
        }
    }
    if (toNewFile) {
        const CString written = PrintToNewFile(out);
        if (written.IsEmpty()) {
            CString text;
            text.Format(
                "Невозможно открыть файл %s",
                MakePrintToFileName(static_cast<std::time_t>(orn::clock::WallSeconds()), 1).GetString());
            ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        // A file the user did not name himself: he is told where it went.
        PrintedToFileMessage(written);
        return 1;
    }
    if (!target.IsEmpty()) {
        if (!orn::docview::WriteWholeFile(target, out, true)) {
            CString text;
            text.Format("Невозможно открыть файл %s", target.GetString());
            ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        return 1;
    }
    // Quick printing: the text goes through a private spool file of our own.
    spool = orn::docview::MakePrivateTempFile("pltdoc", ".txt");
    if (spool.IsEmpty() || !orn::docview::WriteWholeFile(spool, out)) {
        CString text;
        text.Format("Невозможно создать файл %spltdoc.txt", GetTmpDir());
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    // RawToDefault shows its own messages, so none is added here. It reads this file into
    // CRawPrinter's own spool, which is why the file can be removed straight afterwards.
    const bool printed = RawToDefault(spool);
    std::remove(orn::path::NativeString(spool).c_str());
    return printed ? 1 : 0;
}

// Answers for the line right after a row of exactly 50 dots; elsewhere it returns 0. Without
// bPageBreak it counts the lines up to and including the next dotted row and asks for a break if
// they do not fit. With row 50 and 60 rows per page, 10 such lines stay and 11 move to a new page.
int CShowDocument::IsPageBreakBefore(int line, int row, int rowsPerPage) const {
    const CString separator(std::string(50, '.').c_str());
    if (line <= 0 || line > arrLines.GetSize() || arrLines[line - 1] != separator) return 0;
    if (bPageBreak) return 1;
    int looked = 0;
    for (INT_PTR i = line; i < arrLines.GetSize(); ++i) {
        ++looked;
        if (rowsPerPage < row + looked) return 1;
        if (arrLines[i] == separator) break;
    }
    return 0;
}

int TextRowsPerPage(const LOGFONT* font) {
    LOGFONT lf;
    if (font) {
        lf = *font;
    } else {
        CHARFORMAT cf;
        SetDefaultFonts(cf, lf);
        LoadLogFont("DialogParameters\\CDocShow\\Font", &lf);
    }
    // Low-English units (0.01 inch) on an A4 page.
    const double pageHeight = 1169.0;
    const double points = lf.lfHeight ? std::abs(lf.lfHeight) * 72.0 / ORN_LOGPIXELS : 8.0;
    const double charHeight = points * 100.0 / 72.0 * 1.15;
    // For a font height of 0 the size is 8 points: a row takes 8 * 100 / 72 * 1.15 = 12.78 units,
    // 1169 / 12.78 gives 91, and the result is 89. The lower bound of 1 also keeps the modulo in
    // WindowsPrint from dividing by zero with a huge font.
    return std::max(1, static_cast<int>(pageHeight / charHeight) - 2);
}

int CShowDocument::WindowsPrint(HDC dc, const LOGFONT* font, int, int whole) {
    LOGFONT lf;
    if (font)
        lf = *font;
    else {
        CHARFORMAT cf;
        SetDefaultFonts(cf, lf);
    }
    double points = lf.lfHeight ? std::abs(lf.lfHeight) * 72.0 / ORN_LOGPIXELS : 8.0;
    const double charHeight = points * 100.0 / 72.0 * 1.15;
    const int rowsPerPage = TextRowsPerPage(&lf);
    // The margin is stored in millimetres and turned into hundredths of an inch: 15 becomes 59.06,
    // which toPoints makes 42.5 points.
    const double left = ProfileInt(kDocShowSection, "MarginLeft", 15) / 25.4 * 100.0;
    const int emptyBetween = ProfileInt(kDocShowSection, "CountEmptyLinesBetweenCopyes", 2);

    std::vector<orn::print::TextPage> pages(1);
    int row = 0;
    auto toPoints = [](double lo) { return lo * 72.0 / 100.0; };
    for (int copy = 0; copy < nCopies; ++copy) {
        int stars = 0;
        bool first = true;
        for (INT_PTR i = 0; i < arrLines.GetSize(); ++i) {
            const CString& line = arrLines[i];
            if (line == "\f") {
                // A table's page break: the next line begins a page.
                if (row > 0 && !first) {
                    pages.emplace_back();
                    row = 0;
                }
                continue;
            }
            if (whole || IsLineSelected(stars)) {
                // The first line placed for a copy never breaks the page, because the space for it
                // was settled at the end of the previous copy. Breaks at dotted rows are
                // considered only when the whole text is printed.
                if (!first && ((row > 0 && row % rowsPerPage == 0) ||
                               (whole && IsPageBreakBefore(static_cast<int>(i), row, rowsPerPage)))) {
                    pages.emplace_back();
                    row = 0;
                }
                pages.back().runs.push_back({toPoints(left), toPoints((row + 1) * charHeight + 50),
                                             std::string(line.GetString(), line.GetLength())});
                ++row;
                first = false;
            }
            if (!line.IsEmpty() && line[0] == '*') ++stars;
        }
        if (copy + 1 < nCopies) {
            row += emptyBetween;
            // The next copy starts on this page only if all its lines fit, counting unselected
            // ones too. With 60 rows per page, 20 used and 2 empty between, a 38-line text stays
            // and a 39-line one moves on.
            if (row + arrLines.GetSize() > rowsPerPage) {
                pages.emplace_back();
                row = 0;
            }
        }
    }
    orn::print::TextFont tf;
    tf.face = lf.lfFaceName;
    tf.size = points;
    tf.bold = lf.lfWeight >= FW_SEMIBOLD;
    tf.italic = lf.lfItalic != 0;
    CString pdf = orn::docview::MakePrivateTempFile("ornprint", ".pdf");
    // Each step runs only if the one before succeeded, so an unwritten PDF is never submitted. The
    // file is removed afterwards whatever the outcome.
    const bool printed = !pdf.IsEmpty() && orn::print::WritePdf(pdf, pages, tf) &&
                         orn::print::SubmitFile(PrinterOfDC(dc), pdf, kJobName, false);
    if (!pdf.IsEmpty()) std::remove(orn::path::NativeString(pdf).c_str());
    if (!printed) PrintJobFailedMessage();
    return printed ? 1 : 0;
}

int CShowDocument::PrintFile() {
    const int saved = GetQuickPrintMode();
    nPrintWay = saved == 1;
    std::string bytes;
    if (!orn::docview::ReadWholeFile(szFileName, bytes))
        AfxThrowFileException(CFileException::fileNotFound, -1, szFileName);
    // These marks force the raw way whatever mode is saved, so such content is not laid out as
    // text. The minimum of 6 bytes keeps the opening JZJZ and the closing ZZ from overlapping.
    if ((!bytes.empty() && bytes[0] == 27) ||
        (bytes.size() >= 6 && bytes.compare(0, 4, "JZJZ") == 0 &&
         bytes.compare(bytes.size() - 2, 2, "ZZ") == 0) ||
        (bytes.size() >= 2 && bytes.compare(0, 2, "НК") == 0))
        nPrintWay = 1;
    if (!GetGlobalData()->FineReport) {
        if (!nPrintWay) {
            if (saved == 2) {
                const CString copyPath = PrintToNewFile(bytes);
                if (copyPath.IsEmpty()) {
                    ::MessageBox(
                        nullptr,
                        "Не удается создать файл " +
                            MakePrintToFileName(static_cast<std::time_t>(orn::clock::WallSeconds()), 1),
                        "Ошибка при печати в файл", MB_OK | MB_ICONERROR);
                    return 0;
                }
                PrintedToFileMessage(copyPath);
                return 1;
            }
            CHARFORMAT cf;
            LOGFONT lf;
            SetDefaultFonts(cf, lf);
            LoadLogFont("DialogParameters\\CDocShow\\Font", &lf);
            // Lines already loaded are printed as they are. Otherwise the file's bytes are split
            // and converted from the DOS code page, the reverse of what AppendAsCp866 does for
            // output.
            if (arrLines.GetSize() == 0)
                for (const std::string& line : orn::docview::SplitTextLines(bytes))
                    arrLines.Add(CString(Cp866ToCp1251(line).c_str()));
            int printed = 1; // a cancelled set-up is no error
            if (HDC dc = PrinterSetupDialog(nullptr)) {
                printed = WindowsPrint(dc, &lf, 8, 1);
                ::DeleteDC(dc);
            }
            return printed;
        }
    } else if (!nPrintWay) {
        return 1;
    }
    return RawToDefault(szFileName) ? 1 : 0;
}
