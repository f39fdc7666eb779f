/*
 * Prints through the command-line programs of the printing service and writes text pages as PDF.
 * The names of those programs and a chosen printer come from the [Print] section of OrnClient.ini,
 * with fallbacks. CaptureOutput runs each program and collects its words, both for the printer
 * queries and for handing over a job. SubmitFile leaves the reason of a failure in a variable of
 * its thread, from which LastJobError and JobFailedText build the message, so they have to be
 * called on the same thread and before the next job.
 */
#include "outside/selwardin/selwardin.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

extern char** environ;

namespace orn::print {

namespace {

// Looks the key up at each call and keeps nothing here; a missing key gives def.
CString Setting(const char* key, const char* def) {
    char value[512] = {};
    CString ini = orn::path::ProgramFolder() + "/OrnClient.ini";
    GetPrivateProfileString("Print", key, def, value, sizeof value, ini);
    return value;
}

// "Default NAME" of the printing service's option files.
CString LpoptionsDefault() {
    // The user's own file comes before the system's, and the first "Default" found wins.
    std::vector<std::string> files;
    if (const char* home = std::getenv("HOME")) files.push_back(std::string(home) + "/.cups/lpoptions");
    files.push_back("/etc/cups/lpoptions");
    for (const std::string& f : files) {
        std::ifstream in(f);
        std::string word, name;
        while (in >> word) {
            if (word == "Default" && in >> name) {
                // A name may carry an instance after a slash: "laser/draft" gives "laser".
                size_t slash = name.find('/'); // instance
                return Utf8ToCp1251(name.substr(0, slash)).c_str();
            }
        }
    }
    return CString();
}

// Emptied at the start of each job, and left empty when the program could not be started.
thread_local std::string t_jobError;

// What a program writes to its standard output, and with withErrors its
// standard error too (started with an argument vector, no shell, its messages
// in the C locale so that they can be read); false when it cannot start or
// ends with a failure (*started says which).
bool CaptureOutput(const CString& program, const std::vector<std::string>& args, std::string& out,
                   bool withErrors = false, bool* started = nullptr) {
    CString file = orn::process::FindProgram(program);
    if (file.IsEmpty()) return false;
    std::string path = orn::path::NativeString(file);
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, which must not change until the program has
    // been started. The closing null ends the list.
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    int pipeFds[2];
    // The flag closes both pipe ends in the started program; the copies made below as its outputs
    // do not inherit it and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (withErrors) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The inherited LC_ALL is left out below, so this value is the only one. ServiceDefault relies
    // on it, as it searches for an English word.
    std::vector<std::string> env{"LC_ALL=C"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, raw.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end has to go before the reading starts, else the pipe would never
    // report its end.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return false;
    }
    if (started) *started = true;
    char buffer[4096];
    for (;;) {
        // The size is tested before a block is added, so the result may pass the bound of 1048576
        // by up to 4095 bytes. A read broken off by a signal is repeated.
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            // A printer list is short: stop collecting past a bound, but drain.
            if (out.size() < (1u << 20)) out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a program blocked on a full pipe would never end.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal counts as failed, like one with a code other than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::vector<CString> ListPrinters() {
    std::string out;
    std::vector<CString> printers;
    // A lister that is missing or fails gives an empty list, the same as having no printers.
    if (!CaptureOutput(Setting("Lister", "lpstat"), {"-e"}, out)) return printers;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty()) continue;
        CString name = Utf8ToCp1251(line).c_str();
        // Repeats are dropped by exact name, keeping the lister's order.
        if (std::find(printers.begin(), printers.end(), name) == printers.end()) printers.push_back(name);
    }
    return printers;
}

// Runs the lister anew at each call and compares names whatever their case.
bool IsKnownPrinter(const CString& name) {
    if (name.IsEmpty()) return false;
    for (const CString& printer : ListPrinters())
        if (printer.CompareNoCase(name) == 0) return true;
    return false;
}

namespace {

// The printer the user chose: the "Printer" setting, his own default of the
// printing service's option files, $PRINTER.
CString ChosenPrinter() {
    CString printer = Setting("Printer", "");
    if (!printer.IsEmpty()) return printer;
    printer = LpoptionsDefault();
    if (!printer.IsEmpty()) return printer;
    if (const char* env = std::getenv("PRINTER"); env && *env) return Utf8ToCp1251(env).c_str();
    return CString();
}

// The printing service's own default (lpadmin -d), as its lister tells it:
// "system default destination: NAME".
CString ServiceDefault() {
    std::string out;
    if (!CaptureOutput(Setting("Lister", "lpstat"), {"-d"}, out)) return CString();
    const size_t colon = out.find("destination:");
    if (colon == std::string::npos) return CString();
    // 12 is the length of "destination:". From "system default destination: laser" this leaves "
    // laser", and the trimming below makes it "laser". The reply for no default has no colon, so
    // it was turned away above.
    std::string name = out.substr(colon + 12);
    const size_t end = name.find_first_of("\r\n");
    if (end != std::string::npos) name.erase(end);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.erase(name.begin());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    return Utf8ToCp1251(name).c_str();
}

} // namespace

// The lister is started only when the user has chosen nothing.
CString DefaultPrinter() {
    CString printer = ChosenPrinter();
    return printer.IsEmpty() ? ServiceDefault() : printer;
}

CString LastJobError() {
    return Utf8ToCp1251(t_jobError).c_str();
}

CString JobFailedText() {
    CString text;
    text.Format("Документ не напечатан: программа печати \"%s\" ", ClientProgram().GetString());
    // With no reason kept the message names both possibilities, not found or refused; otherwise it
    // quotes the reason.
    if (t_jobError.empty()) return text + "не найдена или отказала в печати.";
    return text + "отказала в печати: " + LastJobError();
}

CString ClientProgram() {
    return Setting("Program", "lp");
}

namespace {

// Whether a program runs by that name: a path, or a name found on PATH.
bool ProgramFound(const std::string& name) {
    // A name with a slash is tested as a path and PATH is not searched.
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        const size_t end = folders.find(':', start);
        std::string folder =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty part of PATH means the current folder: "/usr/bin::/bin" is searched as
        // "/usr/bin", "." and "/bin".
        if (folder.empty()) folder = ".";
        if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

} // namespace

// Picks the advice by whether the print program can be found: install the service, or choose a
// default printer.
CString NoPrinterText() {
    const CString program = ClientProgram();
    if (!ProgramFound(orn::path::NativeString(program)))
        return "Не установлена служба печати: программа " + program +
               " не найдена.\nУстановите CUPS (пакеты cups и cups-client), добавьте принтер и выберите его "
               "принтером по умолчанию: lpoptions -d <принтер>";
    return CString(
        "Не выбран принтер по умолчанию.\nВыберите его командой lpoptions -d <принтер> (список "
        "принтеров: lpstat -e), принтер по умолчанию службы печати для всех пользователей - "
        "командой lpadmin -d <принтер>, или в параметре Printer секции [Print] файла OrnClient.ini");
}

bool SubmitFile(const CString& printer, const CString& path, const CString& title, bool raw, int copies) {
    t_jobError.clear();
    std::vector<std::string> args;
    // With no printer of the user's own the service takes its own default:
    // no destination is named.
    const CString chosen = ChosenPrinter();
    const CString target = printer.IsEmpty() ? chosen : printer;
    // With a choice of the user's own the destination is always named, and the short circuit
    // spares a run of the lister. Without one, a printer equal to the service's default is left
    // out: asked for "laser" where the default is "office", "-d laser" is passed; asked for
    // "office", nothing.
    if (!target.IsEmpty() && (!chosen.IsEmpty() || target != ServiceDefault())) {
        args.push_back("-d");
        args.push_back(Cp1251ToUtf8(target.GetString()));
    }
    if (!title.IsEmpty()) {
        args.push_back("-t");
        args.push_back(Cp1251ToUtf8(title.GetString()));
    }
    // One copy or fewer passes no count and leaves the number to the print program.
    if (copies > 1) {
        args.push_back("-n");
        args.push_back(std::to_string(copies));
    }
    args.push_back("-o");
    args.push_back(raw ? "raw" : "document-format=application/pdf");
    // Ends the options, so a file name beginning with a dash is not taken for one.
    args.push_back("--");
    args.push_back(orn::path::NativeString(path));
    // The client's own words on a refused job are kept for the message.
    std::string told;
    bool started = false;
    if (CaptureOutput(ClientProgram(), args, told, true, &started)) return true;
    while (!told.empty() && (told.back() == '\n' || told.back() == '\r' || told.back() == ' '))
        told.pop_back();
    // Three outcomes: not started leaves the reason empty, a silent failure gets a fixed phrase,
    // and otherwise the program's own words are kept.
    t_jobError = started ? (told.empty() ? std::string("завершилась с ошибкой") : told) : std::string();
    return false;
}

bool WritePdf(const CString& path, const std::vector<TextPage>& pages, const TextFont& font) {
    std::string native = orn::path::NativeString(path);
    cairo_surface_t* surface = cairo_pdf_surface_create(native.c_str(), kPageWidth, kPageHeight);
    // Cairo hands back an error surface rather than null, so the status is what tells, and even a
    // failed surface has to be destroyed.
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
            // Each run is placed anew, because drawing text moves the current point to its end.
            cairo_move_to(cr, run.x, run.y);
            std::string utf8 = Cp1251ToUtf8(run.text);
            cairo_show_text(cr, utf8.c_str());
        }
        cairo_show_page(cr);
    }
    // No pages at all still gives one blank page.
    if (pages.empty()) cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so the status is asked after it, and before the
    // surface is destroyed, to catch a failed write.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace orn::print
