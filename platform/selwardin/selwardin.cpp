/*
 * Hands finished files to an external print client and draws text pages into PDF files with cairo.
 * SubmitFile takes the caller's printer or asks DefaultPrinter, builds an argument list and judges
 * success by the client's exit code. WritePdf is separate from submission, but its output matches
 * the PDF type that SubmitFile declares for jobs that are not raw. Names read from the printing
 * service or the environment are turned from UTF-8 into CP1251, and page text goes the other way
 * for cairo.
 */
#include "selwardin/selwardin.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "win/codepage.h"
#include "win/ini.h"
#include "win/path.h"
#include "win/process.h"

namespace orn::print {

namespace {

CString Setting(const char* key, const char* def) {
    char value[512] = {};
    CString ini = orn::path::ProgramFolder() + "/OrnClient.ini";
    GetPrivateProfileString("Print", key, def, value, sizeof value, ini);
    return value;
}

// "Default NAME" of the printing service's option files.
CString LpoptionsDefault() {
    // The user's file comes before the system-wide one, and the first "Default" found ends the
    // search. A file that cannot be opened yields no words, so the next one is tried.
    std::vector<std::string> files;
    if (const char* home = std::getenv("HOME")) files.push_back(std::string(home) + "/.cups/lpoptions");
    files.push_back("/etc/cups/lpoptions");
    for (const std::string& f : files) {
        std::ifstream in(f);
        std::string word, name;
        while (in >> word) {
            if (word == "Default" && in >> name) {
                // "Default office/draft" gives "office"; without a slash, find returns npos and
                // substr keeps the whole name.
                size_t slash = name.find('/'); // instance
                return Utf8ToCp1251(name.substr(0, slash)).c_str();
            }
        }
    }
    return CString();
}

} // namespace

// An empty result means that no source named a printer; SubmitFile then leaves out "-d" and the
// client picks its own destination.
CString DefaultPrinter() {
    CString printer = Setting("Printer", "");
    if (!printer.IsEmpty()) return printer;
    printer = LpoptionsDefault();
    if (!printer.IsEmpty()) return printer;
    if (const char* env = std::getenv("PRINTER")) return Utf8ToCp1251(env).c_str();
    return CString();
}

CString ClientProgram() {
    return Setting("Program", "lp");
}

bool SubmitFile(const CString& printer, const CString& path, const CString& title, bool raw, int copies) {
    std::vector<CString> args;
    CString target = printer.IsEmpty() ? DefaultPrinter() : printer;
    if (!target.IsEmpty()) {
        args.push_back("-d");
        args.push_back(target);
    }
    if (!title.IsEmpty()) {
        args.push_back("-t");
        args.push_back(title);
    }
    // One copy is the client's default, so a count of 1, 0 or less adds no option.
    if (copies > 1) {
        CString n;
        n.Format("%d", copies);
        args.push_back("-n");
        args.push_back(n);
    }
    args.push_back("-o");
    args.push_back(raw ? "raw" : "document-format=application/pdf");
    // Ends the options, so a path that begins with "-" is still read as a file name.
    args.push_back("--");
    args.push_back(orn::path::Native(path));
    // Starts as a failure, so a code that is never filled in cannot pass for success. With lp, 0
    // means the job was queued, not that it is on paper.
    DWORD code = 1;
    if (!orn::process::Start(ClientProgram(), args, true, &code)) return false;
    return code == 0;
}

bool WritePdf(const CString& path, const std::vector<TextPage>& pages, const TextFont& font) {
    std::string native = orn::path::NativeString(path);
    cairo_surface_t* surface = cairo_pdf_surface_create(native.c_str(), kPageWidth, kPageHeight);
    // cairo reports failure through an error surface, not a null pointer, and that surface is
    // still released.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    // Windows' fixed fonts map onto the system's monospace family.
    std::string face = font.face;
    if (face == "Courier New" || face == "Courier" || face.empty()) face = "monospace";
    cairo_select_font_face(cr, face.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        for (const TextRun& run : pages[i].runs) {
            // The point is the left end of the text's baseline, in points, with y growing
            // downwards from the top of the page.
            cairo_move_to(cr, run.x, run.y);
            std::string utf8 = Cp1251ToUtf8(run.text);
            cairo_show_text(cr, utf8.c_str());
        }
        cairo_show_page(cr);
    }
    // An empty list still gives a document of one blank page.
    if (pages.empty()) cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so the status is read after it to catch late
    // write errors, and before the destroy gives up the reference.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace orn::print
