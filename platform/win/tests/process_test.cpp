/*
 * Drives the Windows process, shell, environment and name calls of the platform layer on a POSIX
 * system and checks what a real helper program received from them. The helper's first argument
 * picks what it does: record its arguments, exit with a code, print, or pause. The record is
 * looked at only after a wait or an end of file, because the helper writes it while the test runs.
 * Texts are compared in cp1251, one byte to a character, so the helper's UTF-8 is converted first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/installation.h"
#include "platform/win/process.h"

namespace {

CString HelperProgram() {
    return CString(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper";
}

// The arguments the helper wrote, each as the system's text.
std::vector<CString> ArgsWritten(const test::Installation& inst, const char* file) {
    std::string bytes = inst.dir().read(file);
    std::vector<CString> out;
    std::string cur;
    for (char c : bytes) {
        // A zero ends an argument rather than parting two, so an empty one still counts: the bytes
        // x, 0, 0 give "x" and "". Bytes after the last zero are dropped.
        if (c == '\0') {
            out.push_back(CString(Utf8ToCp1251(cur)));
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

std::vector<CString> Texts(std::initializer_list<const char*> items) {
    std::vector<CString> out;
    for (const char* s : items)
        out.emplace_back(s);
    return out;
}

} // namespace

TEST(CommandLine, SplitsByTheWindowsRules) {
    struct Case {
        const char* line;
        std::vector<CString> args;
    } cases[] = {
        {"prog a  b", Texts({"prog", "a", "b"})},
        {"  \"C:\\Program Files\\conv.exe\" \"файл 1.txt\" x",
         Texts({"C:\\Program Files\\conv.exe", "файл 1.txt", "x"})},
        {"p \"a \\\"q\\\" b\"", Texts({"p", "a \"q\" b"})},
        {"p a\\\\\"b c\"", Texts({"p", "a\\b c"})},
        {"p a\\\\\\\"b", Texts({"p", "a\\\"b"})},
        {"p C:\\dir\\ x", Texts({"p", "C:\\dir\\", "x"})},
        {"p \"\" \"a\"\"b\"", Texts({"p", "", "a\"b"})},
        {"C:\\rar\\rar.exe t -r -y", Texts({"C:\\rar\\rar.exe", "t", "-r", "-y"})},
        {"", Texts({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.args, orn::process::SplitCommandLine(c.line));
    }
}

TEST(Programs, ArgumentsArriveVerbatimAndNothingRunsAShell) {
    test::Installation inst;
    // The helper uses up the first two, its mode and the file to write. The rest is what it
    // records, so the comparison below starts at begin() + 2. The last one is empty and must not
    // vanish.
    std::vector<CString> args{"args",
                              inst.path("out.bin"),
                              "два слова",
                              "\"в кавычках\"",
                              "a\\\"b",
                              "; touch " + inst.path("pwned"),
                              "$(touch " + inst.path("pwned") + ")",
                              ""};
    // No result expected here is 99, so a Start that left the code alone would show.
    DWORD code = 99;
    // The record is read right after this call, so Start given true has to return only once the
    // helper has ended.
    ASSERT_TRUE(orn::process::Start(HelperProgram(), args, true, &code));
    EXPECT_EQ(0u, code);
    EXPECT_EQ(std::vector<CString>(args.begin() + 2, args.end()), ArgsWritten(inst, "out.bin"));
    // Either touch argument would have made this file if a shell had interpreted it.
    EXPECT_FALSE(inst.dir().exists("pwned"));

    ASSERT_TRUE(orn::process::Start(HelperProgram(), {"exit", "3"}, true, &code));
    EXPECT_EQ(3u, code);

    // Cleared so that the error checked below can only come from this failed start.
    SetLastError(0);
    EXPECT_FALSE(orn::process::Start(inst.path("NoSuchProgram.exe"), {}, true, &code));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

// More than a pipe holds, so a reader that waits for the end before reading
// would hang; the error output follows the output as written.
TEST(Programs, OutputIsCapturedWholeWithTheExitCode) {
    // The capture has to replace this text; appending to it would break the exact size below.
    std::string out = "left over";
    DWORD code = 99;
    ASSERT_TRUE(orn::process::Start(HelperProgram(), {"print", "$(x) ;|\n", "20000", "4"}, out, &code));
    EXPECT_EQ(4u, code);
    // The printed text is 8 bytes, so 20000 copies and the closing "end" make 160003.
    ASSERT_EQ(20000u * 8 + 3, out.size());
    EXPECT_EQ("$(x) ;|\n$(x) ;|\n", out.substr(0, 16));
    EXPECT_EQ("end", out.substr(out.size() - 3));

    SetLastError(0);
    EXPECT_FALSE(orn::process::Start("NoSuchProgram.exe", {}, out, &code));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
    // A failed start empties the output, so an earlier capture cannot be taken for its own.
    EXPECT_TRUE(out.empty());
}

TEST(Programs, CreateProcessRunsACommandLineAndGivesWaitableHandles) {
    test::Installation inst;
    // A program folder with a blank in it, written unquoted as the converters'
    // command lines are: the longest name that is a program wins, as on Windows.
    std::filesystem::create_directories(inst.dir().native("Мои программы"));
    // The copy is named conv while the command line says conv.exe, so the program has to be found
    // without the extension.
    std::filesystem::copy_file(HelperProgram().GetString(), inst.dir().native("Мои программы/conv"));
    CString line = inst.path("Мои программы\\conv.exe") + " args " + inst.path("out.bin") + " \"x y\" z";
    // CreateProcess takes a writable command line, hence the copy; the + 1 brings the terminating
    // zero along.
    std::vector<char> buf(line.GetString(), line.GetString() + line.GetLength() + 1);
    STARTUPINFO si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcess(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, INFINITE));
    DWORD code = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(0u, code);
    // The thread handle is signalled by the same end, so a timeout of 0 is enough after the wait
    // for the process.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hThread, 0));
    EXPECT_EQ(Texts({"x y", "z"}), ArgsWritten(inst, "out.bin"));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    CString missing = "NoSuchConverter.exe " + inst.path("out.bin");
    std::vector<char> buf2(missing.GetString(), missing.GetString() + missing.GetLength() + 1);
    EXPECT_FALSE(CreateProcess(nullptr, buf2.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetLastError());
}

TEST(Programs, TerminateEndsARunningProcessWithTheGivenCode) {
    // Launch does not wait: the helper is still pausing when the handle comes back.
    HANDLE h = orn::process::Launch(HelperProgram(), {"pause"});
    ASSERT_NE(nullptr, h);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(STILL_ACTIVE, code);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(h, 0));
    EXPECT_TRUE(TerminateProcess(h, 5));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h, INFINITE));
    EXPECT_TRUE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(5u, code);
    // A process that has ended cannot be ended again with another code.
    EXPECT_FALSE(TerminateProcess(h, 6));
    CloseHandle(h);
}

TEST(Programs, ShellOpensDocumentsAndWindowsViewersWithTheOpener) {
    test::Installation inst;
    inst.writeFile("Docs/Мои отчёты/Отчёт.txt", "text");
    const CString expected = inst.path("Docs/Мои отчёты/Отчёт.txt");
    // The opener writes what it was given into a pipe that the test reads to
    // its end, which is also the opener's end.
    std::string fifo = inst.dir().native("opened");
    // Runs one start and returns the first argument the opener recorded, or an empty text if the
    // start failed. The pipe is made before the start so that the opener finds it, and removed
    // afterwards because mkfifo fails on a name that exists and the next call uses the same one.
    auto opened = [&](auto start) {
        EXPECT_EQ(0, mkfifo(fifo.c_str(), 0600));
        if (!start()) { // nothing will open the pipe: do not wait for it
            std::filesystem::remove(fifo);
            return CString();
        }
        // Opening a pipe for reading blocks until a writer opens it, so this also waits for the
        // opener to get going.
        std::ifstream in(fifo, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::filesystem::remove(fifo);
        std::string s = all.str();
        return CString(Utf8ToCp1251(s.substr(0, s.find('\0'))));
    };
    // The value is itself a command line, quoted because its paths may hold blanks. Its args and
    // file take the helper's first two places, so the document put after them is the first thing
    // recorded.
    SetEnvironmentVariable("ORN_OPENER", "\"" + HelperProgram() + "\" args \"" + inst.path("opened") + "\"");
    auto shell = [](const CString& file, const CString& parameters) {
        return [file, parameters] {
            HINSTANCE r =
                ShellExecute(nullptr, "open", file, parameters.IsEmpty() ? nullptr : parameters.GetString(),
                             nullptr, SW_SHOWNORMAL);
            // ShellExecute reports success by a value above 32; the lower ones are error codes.
            EXPECT_GT(reinterpret_cast<uintptr_t>(r), 32u);
            return reinterpret_cast<uintptr_t>(r) > 32;
        };
    };
    // The document itself, named in another case; the viewers with the path
    // unquoted (blanks and all) or quoted.
    EXPECT_EQ(expected, opened(shell(inst.path("docs\\мои отчёты\\отчёт.TXT"), CString())));
    // The opener has to receive the name as it is spelled on disk, Отчёт.txt, and not as the
    // caller typed it.
    EXPECT_EQ(expected, opened(shell("wordpad.exe", inst.path("Docs\\Мои отчёты\\ОТЧЁТ.txt"))));
    EXPECT_EQ(expected,
              opened(shell("AcroRd32.exe", "\"" + inst.path("Docs\\Мои отчёты\\Отчёт.txt") + "\"")));
    // Explorer started on a folder, as "%s\explorer.exe %s" writes it.
    EXPECT_EQ(inst.path("Docs/Мои отчёты"), opened([&] {
                  CString line = "C:\\WINDOWS\\explorer.exe " + inst.path("Docs\\Мои отчёты");
                  std::vector<char> buf(line.GetString(), line.GetString() + line.GetLength() + 1);
                  STARTUPINFO si;
                  PROCESS_INFORMATION pi;
                  BOOL ok = CreateProcess(nullptr, buf.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                          &si, &pi);
                  EXPECT_TRUE(ok);
                  // Closing the handles does not end the opener, which can still write to the pipe
                  // that is read next.
                  CloseHandle(pi.hProcess);
                  CloseHandle(pi.hThread);
                  return ok != FALSE;
              }));
    SetEnvironmentVariable("ORN_OPENER", nullptr);
    EXPECT_EQ(static_cast<uintptr_t>(ERROR_FILE_NOT_FOUND),
              reinterpret_cast<uintptr_t>(ShellExecute(nullptr, "open", inst.path("Docs\\missing.pdf"),
                                                       nullptr, nullptr, SW_SHOWNORMAL)));
}

TEST(Environment, VariablesRoundTripWithTheBufferContract) {
    ASSERT_TRUE(SetEnvironmentVariable("ORN_TEST_VALUE", "Каталог обмена"));
    char buf[64];
    // The text has 14 characters and the count leaves out the zero. In a buffer of 5 bytes the
    // same call gives 15, zero included, so a result not below the buffer's size means that it did
    // not fit.
    EXPECT_EQ(14u, GetEnvironmentVariable("ORN_TEST_VALUE", buf, sizeof buf));
    EXPECT_EQ(CString("Каталог обмена"), CString(buf));
    char small[5] = "xxxx";
    EXPECT_EQ(15u, GetEnvironmentVariable("ORN_TEST_VALUE", small, sizeof small)); // the size it needs
    ASSERT_TRUE(SetEnvironmentVariable("ORN_TEST_VALUE", nullptr));
    EXPECT_EQ(0u, GetEnvironmentVariable("ORN_TEST_VALUE", buf, sizeof buf));
    EXPECT_EQ(ERROR_ENVVAR_NOT_FOUND, GetLastError());
    EXPECT_FALSE(SetEnvironmentVariable("A=B", "x"));
}

// The two calls differ in what they report: for a name of 4 characters GetUserName sets the size
// to 5 and GetComputerName to 4. When the buffer is too small both set it to 5, but with different
// error codes.
TEST(Environment, UserAndComputerNamesKeepTheirSizeContracts) {
    struct Case {
        BOOL (*get)(LPTSTR, LPDWORD);
        DWORD tooSmallError;
        bool sizeCountsTerminator;
    } cases[] = {{&GetUserName, ERROR_INSUFFICIENT_BUFFER, true},
                 {&GetComputerName, ERROR_BUFFER_OVERFLOW, false}};
    for (const Case& c : cases) {
        char buf[300];
        DWORD size = sizeof buf;
        ASSERT_TRUE(c.get(buf, &size));
        DWORD length = static_cast<DWORD>(std::strlen(buf));
        ASSERT_GT(length, 0u);
        EXPECT_EQ(c.sizeCountsTerminator ? length + 1 : length, size);
        // One byte has room for the terminating zero alone, so any name that is not empty fails to
        // fit; that is why the length is asserted above 0 first.
        char tiny[1] = {'x'};
        DWORD tinySize = sizeof tiny;
        EXPECT_FALSE(c.get(tiny, &tinySize));
        EXPECT_EQ(c.tooSmallError, GetLastError());
        EXPECT_EQ(length + 1, tinySize);
        EXPECT_EQ('x', tiny[0]);
    }
    EXPECT_EQ(static_cast<DWORD>(getpid()), GetCurrentProcessId());
}
