// Selwardin: the text print settings of the viewer library and the printing
// service under them. A job goes to the system's printing service through its
// client program (CUPS "lp" unless the setting names another), started with an
// argument vector, never a shell: raw text as a raw job, everything else as
// PDF drawn with cairo.
//
// Settings, section "Print" of "OrnClient.ini" in the program folder:
//   "Program"  the client program (default "lp")
//   "Printer"  the default printer (default: the user's own default from
//              lpoptions, else $PRINTER, else the service's default, which
//              the client program takes when no printer is named)
//   "Lister"   the program that lists the printers, one name a line, when
//              started with "-e" (default "lpstat")
#pragma once
#include <string>
#include <vector>

#include "platform/win/cstring.h"

// The string class in which file names and texts are handed to the RTF engine
// and the report structures.
class CQNString : public CString {
public:
    using CString::CString;
    CQNString() = default;
    CQNString(const CString& s) : CString(s) {}
};

namespace orn::print {

// The default printer's name: the user's choice ("Printer", his lpoptions
// default, $PRINTER), else the printing service's own default (lpadmin -d);
// empty when there is none.
CString DefaultPrinter();
// The client program the jobs go through.
CString ClientProgram();
// Why there is no printer to print to, and what to do: the printing
// service's client program is not installed, or no default printer is set.
CString NoPrinterText();
// The printers the printing service offers (empty when none or the lister
// cannot run), each name once, in the lister's order.
std::vector<CString> ListPrinters();
// Whether the printing service offers the printer: one of ListPrinters, the
// name compared as the service compares it (ignoring case).
bool IsKnownPrinter(const CString& name);

// Sends a file to the printer (empty: the default). raw: as printer-ready
// bytes; otherwise as PDF. False when the program could not run or failed.
// The service's own default is not named to the client, which takes it itself.
bool SubmitFile(const CString& printer, const CString& path, const CString& title, bool raw, int copies = 1);
// What the client program said when it refused this thread's last job (empty
// when it did not run or said nothing).
CString LastJobError();
// The message for this thread's last job that was not printed, with the
// client's own reason when it gave one.
CString JobFailedText();

// A text page layout in points (1/72 inch) from the top left of an A4 page.
struct TextRun {
    double x = 0, y = 0; // baseline start
    std::string text;    // CP1251
};
struct TextPage {
    std::vector<TextRun> runs;
};
struct TextFont {
    std::string face = "Courier New";
    double size = 8; // points
    bool bold = false, italic = false;
};
constexpr double kPageWidth = 595.28, kPageHeight = 841.89;

// Draws the pages into a PDF file; false when cairo could not write it.
bool WritePdf(const CString& path, const std::vector<TextPage>& pages, const TextFont& font);

} // namespace orn::print
