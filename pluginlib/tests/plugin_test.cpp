// The sample plug-in loaded by its module name and called through every entry
// point, as the journal, the mail engine and the checks call a plug-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "classloader.h"
#include "database/errors.h"
#include "core/tevrand/textexchange.h"
#include "entrypoints.h"
#include "exchange.h"
#include "interfaces.h"
#include "plugtest.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

using CLIENT_SQUERY::sQuery;

namespace {

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SamplePlugin : public plugtest::Db {
protected:
    void SetUp() override {
        Db::SetUp();
        // The type the sample serves, with its module.
        ASSERT_EQ(
            1,
            Exec(
                "INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7001, 'Образец', 'Sample.dll')"));
        inst.writeIni("Kestlewin.ini", "Options", "IsKestlewin", "0");
    }
    std::vector<CParam> Params(const char* text) {
        return {{"Текст", "Doc.Text", "C(100)", text}, {"Сумма", "Doc.Summa", "N(25,2)", "10.00"}};
    }
    plugtest::RecordingUi ui;
};

TEST_F(SamplePlugin, AnswersEveryEntryPoint) {
    CPluginModule module;
    CString error;
    ASSERT_TRUE(LoadQueryPlugin(module, "Sample.dll", 7001, error)) << error.GetString();

    // A new query through the form entry point: stored, ID and status written back.
    auto newEdit = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    auto params = Params("Первый документ");
    Account account(3012, 12345678, 9);
    long id = 0, status = 0;
    ASSERT_EQ(1, newEdit(QUERY_MODE_NEW, &params, &account, &id, &status, nullptr));
    EXPECT_GT(id, 0);
    EXPECT_EQ(16, status);
    sQuery q;
    q.ID = id;
    ASSERT_EQ(1, q.Load());
    EXPECT_EQ(7001, q.QueryType);
    CString text;
    q.GetParam("Text", text);
    EXPECT_EQ(CString("Первый документ"), text);

    // Edited through AddEditQuery: stored, the caller's ID untouched.
    auto addEdit = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, addEdit);
    params = Params("Исправленный");
    EXPECT_EQ(1, addEdit(QUERY_MODE_EDIT, &params, &account, id, status, nullptr));
    ASSERT_EQ(1, q.Load());
    q.GetParam("Text", text);
    EXPECT_EQ(CString("Исправленный"), text);

    // A form with an empty text is refused with a message.
    params = Params("");
    long other = 0;
    EXPECT_EQ(2, newEdit(QUERY_MODE_NEW, &params, &account, &other, &status, nullptr));
    EXPECT_EQ(0, other);
    ASSERT_FALSE(ui.boxes.empty());

    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(1, check(&q, nullptr));
    sQuery empty;
    EXPECT_EQ(0, check(&empty, nullptr));
    EXPECT_FALSE(empty.Err.ErrorText.IsEmpty());

    auto prefDel = module.Entry<PFN_PREFDELQUERY>(ENTRY_PREFDELQUERY);
    auto postDel = module.Entry<PFN_POSTDELQUERY>(ENTRY_POSTDELQUERY);
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    auto postState = module.Entry<PFN_POSTSTATEQUERY>(ENTRY_POSTSTATEQUERY);
    EXPECT_EQ(1, prefDel(0, &q, nullptr));
    q.Err.Status = 30;
    EXPECT_EQ(0, prefDel(0, &q, nullptr));
    EXPECT_FALSE(q.Err.ErrorText.IsEmpty());
    q.Err.ErrorText.Empty();
    postDel(0, &q, nullptr);
    EXPECT_TRUE(q.Err.ErrorText.IsEmpty());
    EXPECT_EQ(0, prefState(0, &q, 16, nullptr));
    q.Err.ErrorText.Empty();
    EXPECT_EQ(1, prefState(0, &q, 40, nullptr));
    postState(0, &q, 30, nullptr);
    EXPECT_TRUE(q.Err.ErrorText.IsEmpty());

    auto bank = module.Entry<PFN_ADDEDITQUERYBANK>(ENTRY_ADDEDITQUERYBANK);
    ASSERT_NE(nullptr, bank);
    CTextExchange bankText;
    bankText.AddField("Text", "Заявка банка");
    EXPECT_EQ(1, bank(QUERY_MODE_EDIT, &bankText, nullptr, id, 16, nullptr));
    CString accepted;
    bankText.GetNeedField("Accepted", accepted);
    EXPECT_EQ(CString("1"), accepted);
    EXPECT_EQ(-1, bank(QUERY_MODE_EDIT, nullptr, nullptr, id, 16, nullptr));

    auto setType = module.Entry<PFN_SETQUERYTYPE>(ENTRY_SETQUERYTYPE);
    ASSERT_NE(nullptr, setType);
}

TEST_F(SamplePlugin, OffersItsClassesByName) {
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryPrint", "Res/Sample.dll")) << loader.GetErrorText().GetString();
    auto* print = loader.Get<CIQueryPrint>();
    ASSERT_NE(nullptr, print);
    EXPECT_EQ(0, print->PrintQuery(nullptr, nullptr, nullptr, 1, nullptr, 1, 1, sql, 0));

    ASSERT_EQ(1, loader.LoadClass("CSampleExchange", "Res/Sample.dll"));
    auto* exchange = loader.Get<CIClMsgExchange>();
    ASSERT_NE(nullptr, exchange);
    EXPECT_EQ(EXCH_OK, exchange->InitLibrary(sql));
    sQuery q;
    EXPECT_EQ(EXCH_OK, exchange->Process(&q, nullptr, ""));
    EXPECT_EQ(CString("Выполнено успешно"), exchange->GetErrorText(0));

    // A class the module does not offer names the module as the caller gave it.
    EXPECT_EQ(0, loader.LoadClass("CNoSuchClass", "Res/Sample.dll"));
    EXPECT_EQ(
        CString("Неизвестный класс - CNoSuchClass в модуле Res/Sample.dll.\nДля работы необходима последняя "
                "версия модуля Res/Sample.dll."),
        loader.GetErrorText());
    EXPECT_EQ(nullptr, loader.GetObject());
}

TEST_F(SamplePlugin, LoadingByNameLeavesTheCurrentFolderAlone) {
    char before[1024], after[1024];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryPrint", "Res\\Sample.dll")) << loader.GetErrorText().GetString();
    ASSERT_GT(GetCurrentDirectory(sizeof after, after), 0u);
    EXPECT_STREQ(before, after);
}

TEST_F(SamplePlugin, MissingModuleOrEntryPointGivesTheErrorText) {
    CPluginModule module;
    CString error;
    EXPECT_FALSE(LoadQueryPlugin(module, "Absent.dll", 7002, error));
    EXPECT_EQ(
        CString("Невозможно загрузить модуль Absent.dll.\r\nПроверьте его наличие в каталоге Res рабочей "
                "папки Ортана."),
        error);
    EXPECT_FALSE(module);

    inst.writeFile("Res/NoEntry.so", ReadFile(PLUGINLIB_NOENTRY_MODULE));
    EXPECT_FALSE(LoadQueryPlugin(module, "NoEntry.dll", 7003, error));
    EXPECT_EQ(CString("Не найдена экспортируемая функция NewEditQuery для запроса № 7003."), error);
    EXPECT_FALSE(module);

    CClassLoader loader;
    EXPECT_EQ(0, loader.LoadClass("CQueryPrint", "Absent.dll"));
    EXPECT_EQ(CString("Не возможно загрузить модуль: ") + orn::path::ProgramFolder() + "/Absent.dll",
              loader.GetErrorText());
}

TEST_F(SamplePlugin, CheckAsksTheTypesPlugin) {
    sQuery q;
    q.QueryType = 7001;
    q.InputParams.emplace_back(0, 0, "Text", "текст");
    EXPECT_EQ(1, q.Check(nullptr, 1));
    q.ClearParams();
    EXPECT_EQ(0, q.Check(nullptr, 1)); // the plug-in's refusal
    EXPECT_TRUE(ui.boxes.empty());

    // A type without a ".dll" module is accepted unchecked.
    q.QueryType = 25;
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Module = 'Form25.txt' WHERE QueryType = 25"));
    EXPECT_EQ(1, q.Check(nullptr, 1));

    // A plug-in file that is missing stops the query with its message.
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7002, 'Нет модуля', 'ABSENT.DLL')"));
    q.QueryType = 7002;
    EXPECT_EQ(-11, q.Check(nullptr, 1));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Не могу загрузить модуль ") + orn::path::ProgramFolder() + "\\res\\absent.dll",
              ui.boxes[0].text);

    // With the parameter check switched on, a missing check module stops it first.
    inst.writeIni("Kestlewin.ini", "Options", "IsKestlewin", "1");
    std::remove(orn::path::NativeString(inst.path("Kestlewin103.so")).c_str());
    q.QueryType = 7001;
    EXPECT_EQ(0, q.Check(nullptr, 1));
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_NE(-1, ui.boxes[1].text.Find("Kestlewin103.dll"));
}

// A run of checks that keeps its modules judges each query by its own type's
// module however the types follow one another.
TEST_F(SamplePlugin, ARunOfChecksJudgesEachTypeByItsOwnModule) {
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET Module = 'Form25.txt' WHERE QueryType = 25"));
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7002, 'Нет модуля', 'ABSENT.DLL')"));
    CCheckModules run;
    sQuery q;
    q.InputParams.emplace_back(0, 0, "Text", "текст");
    const struct {
        long type;
        long result;
    } turns[] = {{7001, 1}, {25, 1}, {7002, -11}, {7001, 1}, {7002, -11}, {25, 1}};
    for (const auto& t : turns) {
        q.QueryType = t.type;
        EXPECT_EQ(t.result, q.Check(nullptr, 1, &run)) << t.type;
    }
    q.QueryType = 7001;
    q.ClearParams();
    EXPECT_EQ(0, q.Check(nullptr, 1, &run)); // still the plug-in's own refusal
    EXPECT_EQ(2u, ui.boxes.size());          // the missing module, at each of its turns
}

TEST_F(SamplePlugin, ParameterCheckModuleJudgesBeforeThePlugin) {
    inst.writeIni("Kestlewin.ini", "Options", "IsKestlewin", "1");
    // The installation's modules are links into the build: remove, never write through them.
    for (const char* name : {"Kestlewin.so", "Kestlewin103.so"})
        std::remove(orn::path::NativeString(inst.path(name)).c_str());
    inst.writeFile("Kestlewin103.so", ReadFile(PLUGINLIB_NOENTRY_MODULE));
    sQuery q;
    q.QueryType = 7001;
    q.InputParams.emplace_back(0, 0, "Text", "текст");
    // Without the check module, or without its export, nothing is stored unchecked.
    EXPECT_EQ(0, q.Check(nullptr, 1));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_NE(-1, ui.boxes[0].text.Find("Kestlewin.dll!\r\nЗапрос не может быть сформирован!"));
    inst.writeFile("Kestlewin.so", ReadFile(PLUGINLIB_NOENTRY_MODULE));
    EXPECT_EQ(0, q.Check(nullptr, 1));
    std::remove(orn::path::NativeString(inst.path("Kestlewin.so")).c_str());
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_NE(-1,
              ui.boxes[1].text.Find("не найдена функция Kestlewin.\r\nЗапрос не может быть сформирован!"));
    ui.boxes.clear();

    inst.writeFile("Kestlewin.so", ReadFile(PLUGINLIB_KESTLEWIN_MODULE));
    EXPECT_EQ(1, q.Check(nullptr, 1));
    EXPECT_TRUE(ui.boxes.empty());
    q.InputParams[0].Value = "плохо";
    EXPECT_EQ(-5, q.Check(nullptr, 1));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(CString("Проверка параметров"), ui.boxes[0].caption);
    EXPECT_EQ(CString("Параметр 'Text' (Текст) имеет недопустимое значение"), ui.boxes[0].text);

    // A check that throws is caught at the call, before its module goes, and refuses.
    q.InputParams[0].Value = "бросок";
    EXPECT_EQ(-11, q.Check(nullptr, 1));
    EXPECT_EQ(CString("Проверка параметров"), ui.boxes.back().caption);
    EXPECT_NE(-1, ui.boxes.back().text.Find("сбой проверки"));
    q.InputParams[0].Value = "плохо";

    // A refusal stops before the type's plug-in is even looked for.
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7002, 'Нет модуля', 'Absent.dll')"));
    q.QueryType = 7002;
    EXPECT_EQ(-5, q.Check(nullptr, 1));
    EXPECT_EQ(CString("Проверка параметров"), ui.boxes.back().caption);
}

// A module whose code throws: every call into it is caught at the call, while
// the module is still loaded, and answers an error with a text.
TEST_F(SamplePlugin, AModuleThatThrowsIsCaughtAtTheCall) {
    inst.writeFile("Res/Thrower.so", ReadFile(PLUGINLIB_THROWER_MODULE));
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7004, 'Сбой', 'Thrower.dll')"));
    sQuery q;
    q.QueryType = 7004;
    EXPECT_EQ(orn::db::kPluginFailed, q.Check(nullptr, 1));
    EXPECT_EQ(CString("Модуль thrower.dll прервал проверку запроса: сбой проверки"), q.Err.ErrorText);
    EXPECT_TRUE(ui.boxes.empty());

    CClassLoader loader;
    EXPECT_EQ(0, loader.LoadClass("CAnything", "Res/Thrower.dll")); // its class list throws
    EXPECT_NE(-1, loader.GetErrorText().Find("Неизвестный класс - CAnything"));
    EXPECT_EQ(0, loader.LoadClass("CThrowOnCreate", "Res/Thrower.dll")); // its constructor throws
    EXPECT_EQ(CString("Не возможно создать класс CThrowOnCreate."), loader.GetErrorText());
    EXPECT_EQ(nullptr, loader.GetObject());
}

// The journal's questions are answered even when the module runs out of memory
// inside them: a refusal, never an exception out of the entry point.
TEST_F(SamplePlugin, PreflightQuestionsLetNoExceptionOut) {
    CPluginModule module;
    CString error;
    ASSERT_TRUE(LoadQueryPlugin(module, "Sample.dll", 7001, error)) << error.GetString();
    auto prefDel = module.Entry<PFN_PREFDELQUERY>(ENTRY_PREFDELQUERY);
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    sQuery q;
    q.Err.Status = 30; // sent: both refuse with a text, which needs memory
    int deleted = -1, changed = -1;
    plugtest::FailAllocationAfter(0);
    try {
        deleted = prefDel(0, &q, nullptr);
    } catch (...) {
        ADD_FAILURE() << "PrefDelQuery let an exception out";
    }
    plugtest::FailAllocationAfter(0);
    try {
        changed = prefState(0, &q, 16, nullptr);
    } catch (...) {
        ADD_FAILURE() << "PrefStateQuery let an exception out";
    }
    plugtest::FailAllocationAfter(-1);
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(0, changed);
}

// The module's dynamic symbols: its entry points and ClassInfo, nothing of the
// shared library or of the C++ it carries.
TEST(SamplePluginModule, ExportsOnlyItsEntryPoints) {
    const char* bin = std::getenv("ORN_TEST_BIN");
    ASSERT_TRUE(bin && *bin);
    std::string listing;
    DWORD code = 1;
    ASSERT_TRUE(orn::process::Start(
        "nm", {"-D", "--defined-only", orn::path::FromNative(std::string(bin) + "/Res/Sample.so")}, listing,
        &code));
    ASSERT_EQ(0u, code) << listing;
    std::set<std::string> names;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        std::string l = listing.substr(start, end - start);
        start = end + 1;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) names.insert(l.substr(l.rfind(' ') + 1));
    }
    // What the linker itself defines in every module.
    for (const char* linker : {"_init", "_fini", "_edata", "_end", "__bss_start"})
        names.erase(linker);
    const std::set<std::string> entries = {ENTRY_ADDEDITQUERY,   ENTRY_NEWEDITQUERY,     ENTRY_CHECKQUERY,
                                           ENTRY_PREFDELQUERY,   ENTRY_POSTDELQUERY,     ENTRY_PREFSTATEQUERY,
                                           ENTRY_POSTSTATEQUERY, ENTRY_ADDEDITQUERYBANK, ENTRY_CLASSINFO,
                                           ENTRY_SETQUERYTYPE};
    EXPECT_EQ(entries, names);
}

// Module names come from the query-type table: a name with a folder part or
// ".." never leads out of "Res" and the program folder.
TEST_F(SamplePlugin, AModuleNameWithAFolderIsRefused) {
    // The module is there, one folder up from "Res", under a name that reaches it.
    inst.writeFile("Outside.so", ReadFile(PLUGINLIB_THROWER_MODULE));
    const CString notLoadable =
        "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в каталоге Res рабочей папки Ортана.";
    for (const char* name :
         {"..\\Outside.dll", "../Outside.dll", "Res\\Sample.dll", "C:Sample.dll", "..", ""}) {
        CPluginModule module;
        CString error, expected;
        expected.Format(notLoadable, name);
        EXPECT_FALSE(LoadQueryPlugin(module, name, 7005, error)) << name;
        EXPECT_EQ(expected, error) << name;
        EXPECT_FALSE(module) << name;
    }

    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7005, 'Снаружи', "
                      "'..\\Outside.dll')"));
    sQuery q;
    q.QueryType = 7005;
    EXPECT_EQ(-11, q.Check(nullptr, 1)); // never loaded, so never run
    ASSERT_EQ(1u, ui.boxes.size());
    CString expected;
    expected.Format(notLoadable, "..\\outside.dll");
    EXPECT_EQ(expected, ui.boxes[0].text);
}

// An exchange class whose Process fails with what it is given to throw.
class CThrowingExchange : public CIClMsgExchange {
public:
    explicit CThrowingExchange(int what) : m_what(what) {}
    EXCH_RETURN Process(sQuery*, sQueryType*, LPCSTR) override {
        return Guarded("CThrowingExchange::Process", [&]() -> EXCH_RETURN {
            if (m_what == 1) AfxThrowFileException(CFileException::fileNotFound, -1, "answer.dat");
            if (m_what == 2) throw 42;
            return EXCH_OK;
        });
    }

private:
    int m_what;
};

// The mail engine runs the exchange classes on its worker, often unattended:
// an exception inside one is logged and answered with its text, never a box.
TEST_F(SamplePlugin, AnExceptionInAnExchangeIsLoggedAndAnsweredNeverShown) {
    struct Case {
        int what;
        const char* text;
    } cases[] = {
        {1, "answer.dat"},
        {2, "Неизвестное исключение в CThrowingExchange::Process"},
    };
    plugtest::RecordingUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CThrowingExchange exchange(c.what);
        sQuery q;
        EXPECT_EQ(EXCH_ERROR, exchange.Process(&q, nullptr, ""));
        EXPECT_NE(-1, exchange.GetLastErrorText().Find(c.text)) << exchange.GetLastErrorText().GetString();
        const std::string log = ReadFile((std::string(inst.folder().GetString()) + "/error.log").c_str());
        EXPECT_NE(std::string::npos, log.find(exchange.GetLastErrorText().GetString())) << log;
        EXPECT_NE(std::string::npos, log.find("CThrowingExchange::Process")) << log;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
