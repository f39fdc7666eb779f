// The agent's exports as the agent runs them: the library loaded by name,
// OnUnload and OnUnloadXml called with the IDs of a session's answers, and
// the files they write compared with the fixtures.
#include <iconv.h>

#include <filesystem>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <regex>

#include "core/tevrand/textexchange.h"
#include "export_world.h"
#include "platform/win/collections.h"
#include "testing/shareduser.h"

namespace umbervane_test {
namespace {

namespace fs = std::filesystem;

// The agent's own signatures of the two entry points.
typedef long (*PFN_TXTUNLOAD)(CString*, const char*, CDWordArray*);
typedef long (*PFN_XMLUNLOAD)(CString*, const char*, CDWordArray*, long);

const char* const kIban = "BY71DEMO30120012345678900933";

// Decodes as a strict reader does: a byte the encoding leaves undefined fails it.
bool StrictDecode(const char* from, const std::string& in, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.assign(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return r != static_cast<size_t>(-1);
}

const Lines kDayAnswers = {"Time=10.03.2026 15:42:07",
                           "UNN=190000020",
                           "Name=ООО Демо",
                           "BICStmp=DEMOBY2X",
                           "DateIn=09.03.2026",
                           "DebIn=0.00",
                           "CrIn=150.00",
                           "DocDate=10.03.2026",
                           "Num=12",
                           "Opr=1",
                           "Acc=BY20DEMO30120098765432100933",
                           "Cod=795",
                           "KorName=Ромашка",
                           "Nazn=Оплата по счету\\5",
                           "Db=100.50",
                           "DocDate=10.03.2026",
                           "Num=1234567",
                           "Opr=2",
                           "Acc=BY20DEMO30120011111111100933",
                           "KorName=Лютик",
                           "Nazn=Возврат",
                           "Credit=30.00",
                           "DB=100.50",
                           "CR=30.00",
                           "DateOut=10.03.2026",
                           "DebOut=0.00",
                           "CrOut=79.50",
                           "MyBankMFO=795"};

const Lines kCurrencyAnswers = {"Time=10.03.2026 16:05:00",
                                "OpLastDate=09.03.2026",
                                "I1=840",
                                "InDebQ=0",
                                "InDeb=0",
                                "InCreQ=1000.00",
                                "InCre=3200.00",
                                "DocDate=10.03.2026",
                                "Num=5",
                                "Opr=1",
                                "Cod=795",
                                "Nazn=Payment for goods",
                                "I2=840",
                                "Acc=DE89370400440532013000",
                                "DebQ=200.00",
                                "Deb=640.00",
                                "KorName=ACME GmbH",
                                "DocDate=10.03.2026",
                                "Num=6",
                                "Opr=1",
                                "Nazn=Income",
                                "I2=840",
                                "Acc=DE89370400440532013001",
                                "CreQ=50.00",
                                "Cre=160.00",
                                "KorName=Beta LLC",
                                "I3=840",
                                "DebVQ=200.00",
                                "DebV=640.00",
                                "CreVQ=50.00",
                                "CreV=160.00",
                                "I4=840",
                                "OutDebQ=0",
                                "OutDeb=0",
                                "OutCreQ=850.00",
                                "OutCre=2720.00",
                                "MyBankMFO=795"};

class AgentExport : public ExportWorld {
protected:
    HMODULE module = nullptr;
    PFN_TXTUNLOAD onUnload = nullptr;
    PFN_XMLUNLOAD onUnloadXml = nullptr;
    CDWordArray ids;

    void SetUp() override {
        Query(101, 3, 1, {{"Date", "10.03.2026"}}, kDayAnswers);
        Query(102, 5, 1, {{"Date", "10.03.2026"}, {"026", "840"}}, kCurrencyAnswers);
        Query(103, 4, 3, {{"Date1", "01.03.2026"}, {"Date2", "10.03.2026"}},
              {"DocDate=02.03.2026", "Num=7", "Db=5.00", "AppSign=Иванов"});
        Query(104, 7, 3, {{"Text", "письмо"}}, {"Answer=ok"});
        for (DWORD id : {101, 102, 103, 104})
            ids.Add(id);
        fs::create_directories(inst.dir().native("out"));
        module = LoadLibrary("Umbervane.dll");
        ASSERT_NE(nullptr, module);
        onUnload = reinterpret_cast<PFN_TXTUNLOAD>(GetProcAddress(module, "OnUnload"));
        onUnloadXml = reinterpret_cast<PFN_XMLUNLOAD>(GetProcAddress(module, "OnUnloadXml"));
        ASSERT_NE(nullptr, onUnload);
        ASSERT_NE(nullptr, onUnloadXml);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }

    long Text(const CString& path, CString& error, unsigned del = 0) {
        CTextExchange options;
        options.AddField("Path", path);
        options.AddField("Delete", del);
        return onUnload(&error, options, &ids);
    }
    // A written file as UTF-8, for the comparison with its fixture.
    std::string Utf8(const std::string& relative, bool oem) {
        const std::string bytes = File(relative);
        return oem ? Cp866ToUtf8(bytes) : Cp1251ToUtf8(bytes);
    }
    std::vector<std::string> Listing(const char* folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(inst.dir().native(folder)))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AgentExport, TextRunWritesTurnoverFilesAndTheQueriesOfTheBank) {
    // Bank 8 writes the query files of types 4 and 6 besides the statements.
    Bank("ЗАО ЗЕНИТБАНК", Date(10, 3, 2026));
    CString error;
    ASSERT_EQ(1, Text(inst.path("out"), error)) << Cp1251ToUtf8(error.GetString());
    const auto names = Listing("out");

    ASSERT_EQ(2u, names.size());
    EXPECT_EQ(std::string(kIban) + "_100326.v2", names[0]);
    EXPECT_TRUE(std::regex_match(names[1], std::regex("query4_\\d{15}\\.txt"))) << names[1];
    ExpectFixture("query4.txt", Utf8("out/" + names[1], false));
    // Both statements are of the same account and day: the currency one,
    // later in the list, replaced the first.
    ExpectFixture("currency.v2", Utf8("out/" + names[0], true));
    // Alone, the day statement writes its own rows.
    ids.SetSize(1);
    ASSERT_EQ(1, Text(inst.path("out"), error)) << Cp1251ToUtf8(error.GetString());
    ExpectFixture("day.v2", Utf8("out/" + names[0], true));
    // Without a folder the files go to the program folder.
    ASSERT_EQ(1, Text("", error)) << Cp1251ToUtf8(error.GetString());
    EXPECT_EQ(File("out/" + names[0]), File(names[0]));
    // The counter file is written back.
    EXPECT_NE(std::string::npos, File("Umbervane.ini").find("LastNumImport=1")) << File("Umbervane.ini");
}

TEST_F(AgentExport, XmlRunsByBankAndFormat) {
    CString error;
    // Every bank but 17: the query XML layout, the folder taken as it is.
    // Both statements are of one account and day, so each goes on its own.
    const CString folder = inst.path("out") + "/";
    CDWordArray one;
    for (DWORD id : {101, 102}) {
        one.RemoveAll();
        one.Add(id);
        one.Add(104); // not a statement: skipped
        ASSERT_EQ(1, onUnloadXml(&error, folder, &one, 1)) << Cp1251ToUtf8(error.GetString());
        ExpectFixture(id == 101 ? "query_day.xml" : "query_currency.xml",
                      Utf8(std::string("out/") + kIban + "_100326.xml", false));
    }

    // Bank 17 with format 2: the Statements layout, one file per statement.
    Bank("ОАО СЛАВИЯ", Date(10, 3, 2026));
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out"), &ids, 2)) << Cp1251ToUtf8(error.GetString());
    ExpectFixture("statements_101.xml", Utf8(std::string("out/") + kIban + "_101.xml", true));
    ExpectFixture("statements_102.xml", Utf8(std::string("out/") + kIban + "_102.xml", true));

    // Bank 17, text: the older layout of the statement queries only.
    ASSERT_EQ(1, Text(inst.path("out"), error));
    ExpectFixture("old_101.txt", Utf8(std::string("out/") + kIban + "_101.txt", false));
    EXPECT_FALSE(Exists(std::string("out/") + kIban + "_103.txt"));
}

TEST_F(AgentExport, FilesThatCannotBeWrittenAreNamedAndTheRunAnswersFailure) {
    // A file in place of the folder: no turnover file can be created.
    inst.writeFile("blocked", "");
    CString error;
    EXPECT_EQ(0, Text(inst.path("blocked"), error));
    EXPECT_NE(-1, error.Find("blocked")) << Cp1251ToUtf8(error.GetString());
    // The counter file is still written back after the failure.
    EXPECT_TRUE(Exists("Umbervane.ini"));

    Bank("ОАО СЛАВИЯ", Date(10, 3, 2026));
    error.Empty();
    EXPECT_EQ(0, onUnloadXml(&error, inst.path("blocked"), &ids, 2));
    EXPECT_NE(-1, error.Find(CString(kIban) + "_101.xml")) << Cp1251ToUtf8(error.GetString());
    EXPECT_NE(-1, error.Find(CString(kIban) + "_102.xml")) << Cp1251ToUtf8(error.GetString());
}

TEST_F(AgentExport, AFailedQueryEndsTheTextRunWithItsText) {
    ids.InsertAt(1, 999); // no such query
    CString error;
    EXPECT_EQ(0, Text(inst.path("out"), error));
    EXPECT_EQ(CString("Ошибка при вызове процедуры OrnQuerySelect"), error);
    // The first statement's file stays written.
    EXPECT_TRUE(Exists(std::string("out/") + kIban + "_100326.v2"));
}

} // namespace
} // namespace umbervane_test

namespace umbervane_test {
namespace {

TEST_F(AgentExport, DeleteFlagRemovesWrittenQueriesOfTheListedStatesOnly) {
    Bank("ЗАО ЗЕНИТБАНК", Date(10, 3, 2026));
    Query(105, 4, 8, {{"Date1", "01.03.2026"}}, {"A=1"});                        // state 8: kept
    Query(106, 4, 3, {{"Date1", "01.03.2026"}}, {"A=1"}, "2026-03-10 10:00:00"); // sent: kept
    ids.RemoveAll();
    for (DWORD id : {103, 104, 105, 106})
        ids.Add(id);
    // Query 104 is of type 7, which the seed does not define: the run needs its record.
    MainConnection->SetLangCmd("INSERT INTO OrnQueryTypes(QueryType, Name) VALUES (7, 'Письмо')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    inst.writeFile("Kaldrin.ini", "[Txt]\r\nEnable=1\r\nQTypes=4,7\r\n");
    CString error;
    ASSERT_EQ(1, Text(inst.path("out"), error, 1)) << Cp1251ToUtf8(error.GetString());
    for (long id : {103L, 104L, 105L, 106L})
        EXPECT_EQ(id == 105 || id == 106 ? 1 : 0,
                  test::CountRows("SELECT count(*) FROM OrnQuery WHERE ID = @QueryID", &id))
            << id;
    EXPECT_EQ(4u, Listing("out").size());
}

} // namespace
} // namespace umbervane_test

namespace umbervane_test {
namespace {

TEST_F(AgentExport, RegisterRowsOfTheBankAreGroupedInTheirDocument) {
    Bank("ОАО СЛАВИЯ", Date(10, 3, 2026));
    Query(120, 3, 1, {{"Date", "11.03.2026"}},
          {"DateIn=10.03.2026", "DocDate=11.03.2026", "Num=1", "Db=3.00", "Opr=1", "VRegNum=R-7",
           "VRegDate=11.03.2026", "VRegLineNum=1", "Sum=1.00", "VRegLineNum=2", "Sum=2.00",
           "DocDate=11.03.2026", "Num=2", "Credit=4.00", "DB=3.00", "1st=x", "MyBankMFO=795"});
    CDWordArray one;
    one.Add(120);
    CString error;
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out") + "/", &one, 1)) << Cp1251ToUtf8(error.GetString());
    ExpectFixture("query_register.xml", Utf8(std::string("out/") + kIban + "_110326.xml", false));
}

// A payer's name or purpose with characters XML 1.0 cannot carry is written
// with them replaced, in the query layout and the Statements layout alike:
// each file is an XML document a strict loader takes.
TEST_F(AgentExport, CharactersXmlCannotCarryAreReplacedInEveryLayout) {
    Lines answers = kDayAnswers;
    for (std::string& line : answers) {
        if (line == "KorName=Ромашка") line = "KorName=ООО \x01Ромашка";
        if (line == "Nazn=Оплата по счету\\5") line = "Nazn=Оплата\x07 по счету\x1B";
    }
    Query(131, 3, 1, {{"Date", "12.03.2026"}}, answers);
    CDWordArray one;
    one.Add(131);
    CString error;
    auto strict = [](const std::string& xml) {
        for (unsigned char c : xml)
            if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
        return true;
    };
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out") + "/", &one, 1)) << Cp1251ToUtf8(error.GetString());
    const std::vector<std::string> written = Listing("out");
    ASSERT_EQ(1u, written.size());
    const std::string query = Utf8("out/" + written[0], false);
    EXPECT_TRUE(strict(query)) << query;
    EXPECT_NE(std::string::npos, query.find(Cp1251ToUtf8("ООО ?Ромашка"))) << query;
    Bank("ОАО СЛАВИЯ", Date(12, 3, 2026));
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out"), &one, 2)) << Cp1251ToUtf8(error.GetString());
    const std::string statements = Utf8(std::string("out/") + kIban + "_131.xml", true);
    EXPECT_TRUE(strict(statements)) << statements;
    EXPECT_NE(std::string::npos, statements.find(Cp1251ToUtf8("<Name>ООО ?Ромашка</Name>"))) << statements;
    EXPECT_NE(std::string::npos, statements.find(Cp1251ToUtf8("Оплата? по счету?"))) << statements;
}

// A code the bank wrote with characters no element name may hold is written
// with them replaced: the file is whole and its other items are there.
TEST_F(AgentExport, AnAnswerCodeNoElementNameMayHoldIsWrittenWithItsCharactersReplaced) {
    Query(121, 3, 1, {{"Date", "11.03.2026"}},
          {"DateIn=10.03.2026", "DocDate=11.03.2026", "Num=1", "Db=3.00", "A/B=1", "Код(2)=2", "Opr=7"});
    CDWordArray one;
    one.Add(121);
    CString error;
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out") + "/", &one, 1)) << Cp1251ToUtf8(error.GetString());
    const std::string xml = Utf8(std::string("out/") + kIban + "_110326.xml", false);
    EXPECT_NE(std::string::npos, xml.find("<A_B>1</A_B>")) << xml;
    EXPECT_NE(std::string::npos, xml.find(Cp1251ToUtf8("<Код_2_>2</Код_2_>"))) << xml;
    EXPECT_NE(std::string::npos, xml.find("<Opr>7</Opr>")) << xml;
}

} // namespace
} // namespace umbervane_test

namespace umbervane_test {
namespace {

// The one byte windows-1251 leaves undefined (0x98) in a counterparty's name:
// the day's statement XML, declared windows-1251, carries it as "?", and a
// strict reader (a decoder that refuses undefined bytes, then the parser)
// takes the whole file.
TEST_F(AgentExport, AnXmlDeclaredWindows1251CarriesNoByteItLeavesUndefined) {
    Lines answers = kDayAnswers;
    for (std::string& line : answers)
        if (line == "KorName=Ромашка") line = "KorName=Рома\x98шка";
    Query(132, 3, 1, {{"Date", "12.03.2026"}}, answers);
    CDWordArray one;
    one.Add(132);
    CString error;
    ASSERT_EQ(1, onUnloadXml(&error, inst.path("out") + "/", &one, 1)) << Cp1251ToUtf8(error.GetString());
    const std::string bytes = File(std::string("out/") + kIban + "_120326.xml");
    ASSERT_NE(std::string::npos, bytes.find("encoding = 'windows-1251'"));
    std::string utf8;
    ASSERT_TRUE(StrictDecode("WINDOWS-1251", bytes, utf8)) << "a byte windows-1251 leaves undefined";
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(utf8.data(), utf8.size())) << utf8;
    EXPECT_NE(std::string::npos, utf8.find(Cp1251ToUtf8("Рома?шка"))) << utf8;
}

// Every export into a folder another user may write into: a link he planted
// under the file's name is replaced, never written through, and a disk that
// fills up midway leaves the name as it was and no part of the new file,
// the run answering failure.
TEST_F(AgentExport, ExportsIntoASharedFolderNeverWriteThroughALinkNorLeaveAPart) {
    const std::string folder = inst.dir().native("shared");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::all); // anybody may plant entries there
    inst.writeFile("victim", "the user's own");
    const std::string victim = inst.dir().native("victim");
    const CString shared = inst.path("shared");
    const struct {
        const char* what;
        const char* bank;
        std::function<long(CString&)> run;
        std::vector<std::string> names;
    } cases[] = {
        {"turnover files of the text run",
         "ОАО \"Демобанк\"",
         [&](CString& e) { return Text(shared, e); },
         {std::string(kIban) + "_100326.v2"}},
        {"the query XML",
         "ОАО \"Демобанк\"",
         [&](CString& e) { return onUnloadXml(&e, shared + "/", &ids, 1); },
         {std::string(kIban) + "_100326.xml"}},
        {"the Statements XML",
         "ОАО СЛАВИЯ",
         [&](CString& e) { return onUnloadXml(&e, shared, &ids, 2); },
         {std::string(kIban) + "_101.xml", std::string(kIban) + "_102.xml"}},
        {"the older text layout",
         "ОАО СЛАВИЯ",
         [&](CString& e) { return Text(shared, e); },
         {std::string(kIban) + "_101.txt", std::string(kIban) + "_102.txt"}},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bank(c.bank, Date(10, 3, 2026));
        for (const auto& e : fs::directory_iterator(folder))
            fs::remove(e.path());
        for (const std::string& name : c.names)
            fs::create_symlink(victim, folder + "/" + name);
        CString error;
        ASSERT_EQ(1, c.run(error)) << Cp1251ToUtf8(error.GetString());
        EXPECT_EQ("the user's own", File("victim"));
        std::map<std::string, std::string> written;
        for (const std::string& name : c.names) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/" + name))) << name;
            written[name] = File("shared/" + name);
            EXPECT_LT(200u, written[name].size()) << name;
        }
        const std::vector<std::string> before = Listing("shared");

        // The disk fills up: no file may grow past 200 bytes.
        ui.clearMessages();
        error.Empty();
        long result = 1;
        {
            test::FullDisk full(200);
            result = c.run(error);
        }
        EXPECT_EQ(0, result);
        EXPECT_EQ(before, Listing("shared")) << "a part file left behind";
        for (const std::string& name : c.names)
            EXPECT_EQ(written[name], File("shared/" + name)) << name;
        const CString said = error + (ui.messages().empty() ? CString() : ui.messages().back().text);
        EXPECT_NE(-1, said.Find(c.names.front().c_str())) << Cp1251ToUtf8(said.GetString());
    }
}

} // namespace
} // namespace umbervane_test
