// Text printing helpers of the viewer library: fonts kept in the profile,
// print-to-file names, the printer set-up and the raw printer job.
#pragma once
#include <ctime>
#include <string>

#include "platform/win/afx.h"

// The default character format and font: Courier New, 8 points, Cyrillic.
void SetDefaultFonts(CHARFORMAT& cf, LOGFONT& lf);
int SaveLogFont(const char* section, const LOGFONT* lf);
int LoadLogFont(const char* section, LOGFONT* lf);
int SaveCharFormat(const char* section, const CHARFORMAT* cf);
int LoadCharFormat(const char* section, CHARFORMAT* cf);
// Typed profile value lists: (type, name, pointer) triples ended by type 0.
// Types: 1 int, 2 Date, 3 text (char buffer), 4 Money, 5 Account, 6 byte.
int WriteProfileValues(const char* section, ...);
int ReadProfileValues(const char* section, ...);
int GetQuickPrintMode();
// The lines of a text page printed in the font (null: the viewer's saved font).
int TextRowsPerPage(const LOGFONT* font);
// The print-to-file folder: "PrintToFilePath" of the viewer's settings; by
// default, and in place of a folder on a drive of another system ("c:\",
// "D:\Печать", which name no folder here), the installation's own folder
// where the user may write into it, else his home.
CString PrintToFileFolder();
// The n-th name (from 1) of a file of the print-to-file folder printed in
// the second: the time, then "_2", "_3"... before ".txt".
CString MakePrintToFileName(std::time_t second, int n);
// Prints the bytes into a new file of the print-to-file folder named after
// the current second, the first of its names free: each is made anew
// (O_CREAT|O_EXCL|O_NOFOLLOW), never written through an entry someone put
// there, and a write that fails leaves nothing. The name written, or empty
// (errno says why).
CString PrintToNewFile(const std::string& bytes);
// Tells the user where a print to a file was written.
void PrintedToFileMessage(const CString& path);
// Tells the user that the printing service did not take the job (its program
// is missing or refused it): the document was not printed.
void PrintJobFailedMessage();
// The edit's whole text.
void GetRichEditText(HWND edit, CString& text);
char* CutFileName(char* path);

// The print set-up: the user confirms the printer in a small dialog; on OK a
// device context that stands for that printer (delete it with DeleteDC).
HDC PrinterSetupDialog(CWnd* owner);
// A device context for the default printer, no dialog shown; null (after the
// missing-printer message) when there is none.
HDC DefaultPrinterDC();
// The printer a device context from PrinterSetupDialog stands for.
CString PrinterOfDC(HDC dc);

// A raw job to a printer through the printing service: StartDoc opens only a
// printer the service lists; the bytes are kept in a private spool file and
// handed over at EndDoc.
class CRawPrinter {
public:
    explicit CRawPrinter(const char* printerName);
    ~CRawPrinter();
    int StartDoc(const char* docName);
    int Write(const void* bytes, DWORD count);
    int SendFile(const char* path);
    int EndDoc();
    void Close();
    DWORD m_written = 0;

private:
    char m_printer[256] = {};
    CString m_docName = "1";
    CString m_spool; // the job's data while it is open
    bool m_open = false;
};
