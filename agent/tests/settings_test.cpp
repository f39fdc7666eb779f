// The agent's settings file, its logs and the texts of its notifications, on
// their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "agent/agentlog.h"
#include "agent/application.h"
#include "agent/session.h"
#include "agent/settings.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "platform/secret/secret.h"
#include "testing/installation.h"
#include "platform/win/clock.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the "\r\n" that the log tests search for. A file that cannot be opened reads
// as an empty text, so a search for a line then fails instead of crashing, while a check that some
// text is absent would pass.
std::string ReadLogFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The "<missing>" default tells a key that is not in the file from one present with an empty
// value; the tests of the query types rest on that difference.
CString IniValue(const char* section, const char* key) {
    char buf[512] = {};
    GetPrivateProfileString(section, key, "<missing>", buf, sizeof buf, AgentSettingsFile());
    return buf;
}

// Read answers 1 without a settings file as well: its absence is no error, and the record then
// holds the defaults checked here.
TEST(AgentSettingsFile, MissingFileGivesTheDefaults) {
    test::Installation inst;
    AgentSettings s;
    CString error;
    ASSERT_EQ(1, s.Read(error));
    EXPECT_EQ(600, s.Interval);
    EXPECT_EQ(1, s.Accept);
    EXPECT_EQ(1, s.Send);
    EXPECT_EQ(1, s.FromKey);
    EXPECT_EQ(0, s.DbfEnable);
    EXPECT_EQ(9, s.DbfHour);
    EXPECT_EQ(30, s.DbfMinute);
    EXPECT_EQ("4,6", s.QTypes);
    EXPECT_EQ(1, s.ErrorsOnly);
    EXPECT_EQ(1, s.LogPathDiv);
    EXPECT_EQ("kaldrin_err.log", s.ErrorFile);
    EXPECT_EQ("kaldrin_rep.log", s.ReportFile);
    EXPECT_EQ(0, s.NotifyEnable);
    EXPECT_EQ(0, s.TimerEnable);
}

TEST(AgentSettingsFile, LogNamesWithAFolderAreRefusedNamingTheKey) {
    // Both "\" and "/" count as a folder. In the second case both names are wrong but the error
    // must name ErrorFile, so that key is reported first. A null reportFile leaves its key
    // unwritten, and the default report name must pass.
    struct Case {
        const char* errorFile;
        const char* reportFile;
        const char* named; // null: accepted
    } cases[] = {
        {"logs\\err.log", nullptr, "ErrorFile=logs\\err.log"},
        {"a/err.log", "b/rep.log", "ErrorFile=a/err.log"},
        {"err.log", "logs/rep.log", "ReportFile=logs/rep.log"},
        {"err.log", "rep.log", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorFile);
        test::Installation inst;
        inst.writeIni("Kaldrin.ini", "Log", "ErrorFile", c.errorFile);
        if (c.reportFile) inst.writeIni("Kaldrin.ini", "Log", "ReportFile", c.reportFile);
        AgentSettings s;
        CString error;
        EXPECT_EQ(c.named ? 0 : 1, s.Read(error));
        if (c.named) {
            EXPECT_GE(error.Find(c.named), 0) << error.GetString();
            EXPECT_GE(error.Find("секции [Log] в Kaldrin.ini"), 0);
        }
    }
}

// An empty value differs from an absent key: without the key QTypes reads as "4,6", while a key
// present with nothing after "=" must stay "" and not fall back to that default.
TEST(AgentSettingsFile, PresentEmptyQueryTypesStayEmpty) {
    test::Installation inst;
    inst.writeIni("Kaldrin.ini", "Txt", "QTypes", "");
    AgentSettings s;
    CString error;
    ASSERT_EQ(1, s.Read(error));
    EXPECT_EQ("", s.QTypes);
}

TEST(AgentSettingsFile, PasswordIsStoredProtectedAndAPlainOneIsTakenOnce) {
    test::Installation inst;
    inst.writeIni("Kaldrin.ini", "Connect", "Password", "plain-secret");
    AgentSettings s;
    CString error;
    ASSERT_EQ(1, s.Read(error));
    EXPECT_EQ("plain-secret", s.Password);
    // Protected at the first reading, though no setting changed.
    EXPECT_TRUE(orn::secret::IsProtectedSecret(IniValue("Connect", "Password").GetString()));
    // The whole file is searched, not just the key, so a copy of the plain password left anywhere
    // in it fails the test.
    EXPECT_EQ(std::string::npos,
              ReadLogFile(orn::path::NativeString(AgentSettingsFile())).find("plain-secret"));
    s.Write();
    CString stored = IniValue("Connect", "Password");
    EXPECT_TRUE(orn::secret::IsProtectedSecret(stored.GetString()));
    EXPECT_EQ(-1, stored.Find("plain-secret"));
    // find gives an unsigned npos on no match, and -1 converts to that same value, so this is the
    // same check as the one before Write.
    EXPECT_EQ(-1, ReadLogFile(orn::path::NativeString(AgentSettingsFile())).find("plain-secret"));
    // A second record read from the file closes the round trip: the protected text must come back
    // as the same password, and the whole record must compare equal to the one written.
    AgentSettings again;
    ASSERT_EQ(1, again.Read(error));
    EXPECT_EQ("plain-secret", again.Password);
    EXPECT_EQ(1, again.IsEqual(s));
}

TEST(AgentSettingsFile, QueryTypesFollowThePassportsBank) {
    struct Case {
        long mfo;
        // What Write does with QTypes hangs on the passport's MFO: with 0 the stored "1,2" stays
        // though the record says "9", with 270 the "9" is written, and with 300 the key is taken
        // out of the file.
        const char* expected;
    } cases[] = {{0, "1,2"}, {270, "9"}, {300, "<missing>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mfo);
        test::Installation inst;
        inst.writeIni("Kaldrin.ini", "Txt", "QTypes", "1,2");
        // The passport is shared by the whole test program, so its MFO is put back before the
        // check. It has to stay changed through both Read and Write.
        long saved = GetPassport()->MFO;
        GetPassport()->MFO = c.mfo;
        AgentSettings s;
        CString error;
        s.Read(error);
        s.QTypes = "9";
        s.Write();
        GetPassport()->MFO = saved;
        EXPECT_EQ(c.expected, IniValue("Txt", "QTypes"));
    }
}

TEST(AgentSettingsFile, RecordsDifferingInOneTextAreNotEqual) {
    AgentSettings a, b;
    EXPECT_EQ(1, a.IsEqual(b));
    b.TxtPath = "out\\";
    EXPECT_EQ(0, a.IsEqual(b));
    // Copying a over b undoes the previous difference, so each comparison sees exactly one
    // differing text.
    b = a;
    b.QTypes = "4";
    EXPECT_EQ(0, a.IsEqual(b));
    b = a;
    b.Password = "x";
    EXPECT_EQ(0, a.IsEqual(b));
}

// Each log test gets its own installation, a fixed date and short log names. The tests set the
// folder and the other switches themselves, then hand the record over with SetAgentLogSettings
// before they write a line.
struct LogWorld : ::testing::Test {
    test::Installation inst;
    CAgentApp app;
    AgentSettings s;
    fs::path day;

    LogWorld() {
        // The clock has to be fixed before SetCurrent below: the name in day must be that of the
        // same date the log code sees when it names its folder.
        orn::clock::UseTestClock(1709600000); // 5 March 2024
        s.ErrorFile = "err.log";
        s.ReportFile = "rep.log";
        Date today;
        today.SetCurrent();
        char buf[Date::StrSize] = {};
        std::string d = today.ToStr(buf, sizeof buf, Date::GetFormat());
        for (char& c : d)
            if (c == '/') c = '.';
        // The date's "/" would split the name into nested folders, so the day's folder has "." in
        // their place, and day must match it exactly.
        day = d;
    }
    ~LogWorld() override { orn::clock::UseRealClock(); }
    fs::path Root() const { return fs::path(inst.dir().native()); }
};

// An empty LogPath joined with a separator would give a path from the file system's root, such as
// "/" plus the day. The line must be in the day's folder under the program folder instead. The
// first argument of WriteAgentLog picks the file: 1 the error log, 0 the report log.
TEST_F(LogWorld, AnEmptyLogFolderMeansTheProgramFolderNotTheRoot) {
    s.LogPath = "";
    s.LogPathDiv = 1;
    SetAgentLogSettings(s);
    WriteAgentLog(1, "first");
    EXPECT_NE(std::string::npos, ReadLogFile(Root() / day / "err.log").find("]: first\r\n"));
    EXPECT_FALSE(fs::exists(fs::path("/") / day));
}

// Where another user may create names in the log folder, he may plant the
// day's folder or a log as a link: the day's logs then go to the log folder
// itself, said on standard error, and no log is written through a link. A
// day's folder the agent makes is the user's alone.
TEST_F(LogWorld, NoLogGoesThroughALinkPlantedUnderItsName) {
    s.LogPath = "logs";
    s.LogPathDiv = 1;
    fs::create_directories(Root() / "logs");
    fs::create_directories(Root() / "his");
    // Two links are planted: the day's folder leads to "his", and "rep.log" in the log folder
    // leads to the file "kept". The first sends both lines to the log folder itself; there the
    // error line finds a free name, and the report line meets the second link and must not be
    // written.
    fs::create_directory_symlink(Root() / "his", Root() / "logs" / day);
    std::ofstream(Root() / "his" / "kept") << "his\n";
    fs::create_symlink(Root() / "his" / "kept", Root() / "logs" / "rep.log");
    SetAgentLogSettings(s);
    ::testing::internal::CaptureStderr();
    WriteAgentLog(1, "an error");
    WriteAgentLog(0, "a report");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(Root() / "his" / "err.log"));
    EXPECT_EQ("his\n", ReadLogFile(Root() / "his" / "kept"));
    EXPECT_NE(std::string::npos, ReadLogFile(Root() / "logs" / "err.log").find("]: an error\r\n"));
    EXPECT_NE(std::string::npos, err.find((Root() / "logs" / day).string())) << err;
    EXPECT_NE(std::string::npos, err.find((Root() / "logs" / "rep.log").string())) << err;
    // With the link gone the next line goes to a real day's folder, without SetAgentLogSettings
    // being called again: the choice of folder is not held over from the earlier failure.
    fs::remove(Root() / "logs" / day);
    WriteAgentLog(1, "the next");
    EXPECT_NE(std::string::npos, ReadLogFile(Root() / "logs" / day / "err.log").find("]: the next\r\n"));
    // The comparison is exact: owner_all is 0700, so a bit for the group or for others fails it.
    EXPECT_EQ(fs::perms::owner_all, fs::status(Root() / "logs" / day).permissions() & fs::perms::mask);
}

// The folders of days past "LogTime" (the mail settings the agent's sessions run
// with) lose the agent's logs at the next session start; anything else in them stays.
TEST_F(LogWorld, LogsOfDaysPastTheMailLogTimeAreRemoved) {
    const CString savedKey = orn::profile::ApplicationKey();
    const std::string savedId = GetPassport()->ID;
    std::snprintf(GetPassport()->ID, sizeof GetPassport()->ID, "DEMO");
    // "LogTime" is stored under another application key and under the passport's ID, so both are
    // switched for the write. The key goes back at once, but the ID stays "DEMO" until
    // SetAgentLogSettings has run, as it is part of the path the value is stored under.
    orn::profile::SetApplicationKey("Software\\Veltrani\\OrnClient");
    orn::profile::WriteInt("SMTP_POP3\\DEMO", "LogTime", 10);
    orn::profile::SetApplicationKey(savedKey);
    auto folderOf = [](unsigned char d, unsigned char m, long y) {
        char buf[Date::StrSize] = {};
        std::string name = Date(d, m, y).ToStr(buf, sizeof buf, Date::GetFormat());
        for (char& c : name)
            if (c == '/') c = '.';
        return name;
    };
    const fs::path logs = Root() / "logs";
    // The test's today is 5 March 2024 and LogTime is 10. As 2024 is a leap year, 24 February lies
    // 10 days back and its folder goes, while 25 February lies 9 days back and keeps both logs.
    // This pins the limit to the day.
    const std::string tenDays = folderOf(24, 2, 2024), nineDays = folderOf(25, 2, 2024),
                      old = folderOf(1, 1, 2020);
    // "archive" is not a date, so its logs must stay though they bear the agent's log names.
    for (const std::string& day : {tenDays, nineDays, old, std::string("archive")}) {
        fs::create_directories(logs / day);
        for (const char* f : {"err.log", "rep.log"})
            std::ofstream(logs / day / f) << "line";
    }
    std::ofstream(logs / old / "notes.txt") << "mine";
    s.LogPath = "logs";
    s.LogPathDiv = 1;
    // The old logs go in this call: the test writes no line that could set off their removal.
    SetAgentLogSettings(s);
    std::snprintf(GetPassport()->ID, sizeof GetPassport()->ID, "%s", savedId.c_str());
    EXPECT_FALSE(fs::exists(logs / tenDays));
    EXPECT_TRUE(fs::exists(logs / nineDays / "err.log"));
    EXPECT_TRUE(fs::exists(logs / nineDays / "rep.log"));
    EXPECT_FALSE(fs::exists(logs / old / "err.log"));
    EXPECT_FALSE(fs::exists(logs / old / "rep.log"));
    EXPECT_TRUE(fs::exists(logs / old / "notes.txt"));
    EXPECT_TRUE(fs::exists(logs / "archive" / "err.log"));
}

TEST_F(LogWorld, ARelativeFolderLiesUnderTheProgramFolder) {
    s.LogPath = "logs";
    s.LogPathDiv = 0;
    fs::create_directories(Root() / "logs");
    SetAgentLogSettings(s);
    WriteAgentLog(1, "e");
    EXPECT_TRUE(fs::exists(Root() / "logs" / "err.log"));
}

TEST_F(LogWorld, ErrorsOnlyDropsReportLinesAndLineBreaksBecomeBlanks) {
    s.LogPathDiv = 0;
    s.ErrorsOnly = 1;
    SetAgentLogSettings(s);
    WriteAgentLog(0, "a report");
    WriteAgentLog(1, "two\r\nlines");
    EXPECT_FALSE(fs::exists(Root() / "rep.log"));
    std::string err = ReadLogFile(Root() / "err.log");
    // "\r" and "\n" each become one blank, hence the two blanks between the words; the only line
    // break left is the one ending the record.
    EXPECT_NE(std::string::npos, err.find("]: two  lines\r\n"));
    EXPECT_EQ(std::string::npos, err.find("two\r\nlines"));
    s.ErrorsOnly = 0;
    SetAgentLogSettings(s);
    WriteAgentLog(0, "a report");
    EXPECT_NE(std::string::npos, ReadLogFile(Root() / "rep.log").find("]: a report\r\n"));
}

TEST_F(LogWorld, BoxesBecomeLinesAnsweredZero) {
    s.LogPathDiv = 0;
    s.ErrorsOnly = 0;
    SetAgentLogSettings(s);
    // The error log takes a box with the error icon and a lone OK button, whatever its modality.
    // An error box that asks something, as MB_OKCANCEL does, goes to the report log with the
    // warnings and questions.
    struct Case {
        UINT type;
        const char* file;
    } cases[] = {{MB_OK | MB_ICONERROR, "err.log"},
                 // the database's error texts come system- or task-modal
                 {MB_ICONERROR | MB_SYSTEMMODAL, "err.log"},
                 {MB_ICONERROR | MB_TASKMODAL, "err.log"},
                 {MB_OKCANCEL | MB_ICONERROR, "rep.log"},
                 {MB_ICONWARNING, "rep.log"},
                 {MB_YESNO | MB_ICONQUESTION, "rep.log"}};
    for (const Case& c : cases) {
        CString text;
        // The logs are kept from case to case, so the type's number in the text makes each line
        // the case's own and an earlier line cannot satisfy the check.
        text.Format("box %u", c.type);
        // 0 is the value of no button, so a caller comparing the answer with IDOK or IDYES sees
        // neither.
        EXPECT_EQ(0, ReplacementMessageBox(nullptr, text, "Caption", c.type));
        EXPECT_NE(std::string::npos,
                  ReadLogFile(Root() / c.file).find("]: Caption - " + std::string(text) + "\r\n"))
            << c.type;
    }
}

TEST_F(LogWorld, LinesOfTwoThreadsDoNotInterleave) {
    s.LogPathDiv = 0;
    SetAgentLogSettings(s);
    std::string a(200, 'a'), b(200, 'b');
    std::thread t([&] {
        for (int i = 0; i < 200; ++i)
            WriteAgentLog(1, a.c_str());
    });
    for (int i = 0; i < 200; ++i)
        WriteAgentLog(1, b.c_str());
    t.join();
    std::string err = ReadLogFile(Root() / "err.log");
    size_t lines = 0;
    // Stepping over the two characters of each "\r\n" found counts every line end once. 200 lines
    // from each thread make 400, and a line cut into by the other would put an "a" next to a "b".
    for (size_t at = 0; (at = err.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(400u, lines);
    EXPECT_EQ(std::string::npos, err.find("ab"));
    EXPECT_EQ(std::string::npos, err.find("ba"));
}

TEST(AgentNotification, TextTellsAnswersAndWhatAsksForAManualSession) {
    struct Case {
        int answered;
        long flags;
        // The flags add up: 1 is updates, 2 text messages, 4 certificates, so 5 names updates and
        // certificates, and 6 messages and certificates, in rising order of the bits. The sentence
        // on answers appears only for a non-zero count, and "\r\n" only between two sentences.
        const char* text;
    } cases[] = {
        {0, 0, ""},
        {1, 0, "Получены новые ответы на запросы."},
        {1, 5,
         "Получены новые ответы на запросы.\r\nВыполните запуск почты вручную, т.к. получены новые "
         "обновления, "
         "получены новые сертификаты или СОС"},
        {0, 2, "Выполните запуск почты вручную, т.к. получены новые текстовые сообщения"},
        {0, 6,
         "Выполните запуск почты вручную, т.к. получены новые текстовые сообщения, получены новые "
         "сертификаты или "
         "СОС"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, AgentSession::NotificationText(c.answered, c.flags)) << c.flags;
}

TEST(AgentNotification, RecipientsSplitAtCommasAndRunsOfBlanks) {
    // The comma with a blank, the two blanks and the closing commas each stand for one break or
    // the end, so no empty name may come out.
    auto names = SplitRecipients("buh1, buh2  buh3,,");
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("buh1", names[0]);
    EXPECT_EQ("buh2", names[1]);
    EXPECT_EQ("buh3", names[2]);
}

} // namespace
