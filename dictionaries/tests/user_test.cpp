// The dictionaries as a user works with them: Pardoval loaded by name, its
// classes from ClassInfo, its dialogs typed into key by key.
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <string>

#include "classloader.h"
#include "clientdict.h"
#include "clientfile.h"
#include "clientselect.h"
#include "extparamform.h"
#include "extparamsetup.h"
#include "controls/plovent/ibanedit.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "dicttest.h"
#include "extparamdb.h"
#include "firm.h"
#include "firmobjects.h"
#include "forms.h"
#include "scripted_ui.h"
#include "staffdict.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace {

const char kGoodIban[] = "BY13NBRB3600900000002Z00AB00";

class User : public dicttest::Db {
protected:
    void SetUp() override {
        dicttest::Db::SetUp();
        CBankDict::InitDictionary(sql);
        ibans = std::make_unique<SETUP_IBANS>(
            std::vector<sIBANFormat>{sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA",
                                                 "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                                                 "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
            sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
            nullptr, nullptr);
        GetGlobalData()->IbanMode = 1;
        static Setup_IbanEdit defaults("BY", nullptr, nullptr, nullptr, 0);
    }
    // Pumps the dialog until the worker's closing box has been shown and the
    // dialog is enabled again.
    void WaitFor(test::Dialog& d, size_t messages) {
        d.pumpUntil([&] { return ui.messages().size() >= messages; });
        WaitEnabled(d);
    }
    static void WaitEnabled(test::Dialog& d) {
        d.pumpUntil([&] { return ::IsWindowEnabled(d.hwnd()) != FALSE; });
        d.pump();
    }
    std::string Read(const CString& path) {
        std::ifstream in(path.str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<SETUP_IBANS> ibans;
    test::ScriptedUi ui;
};

TEST_F(User, RegularClientsAreTypedExportedAndImportedBackUnchanged) {
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CClientDict", "Pardoval.dll")) << loader.GetErrorText().str();
    auto* dict = loader.Get<CIClientBYRDict>();
    ASSERT_NE(nullptr, dict);
    const CString file = inst.path("clients.txt");
    ui.onDialog(135, [](test::Dialog& d) {
        d.type(1038, "ООО \"Ромашка\"");
        char bank[400] = {};
        ::SendMessage(d.item(1039), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(bank));
        d.choose(1039, bank);
        d.type(1040, kGoodIban);
        d.type(1003, "100000007");
        d.type(1088, "12");
        d.type(1061, "ЗА ТОВАР/УСЛУГИ");
        d.click(IDOK);
    });
    ui.onDialog(132, [](test::Dialog& d) { d.click(IDOK); });
    int stage = 0;
    std::vector<sChoiceAnalytic> before;
    ui.onDialog(3713, [&](test::Dialog& d) {
        d.click(1034);
        ASSERT_EQ(1u, Open(800).size());
        before = Open(800);
        // Export in the import format.
        ui.answerFile(file);
        ui.answer(IDOK);
        d.click(1009);
        WaitFor(d, 1);
        // Import into the emptied dictionary.
        ui.answerFile(file);
        ui.answer(IDYES);
        ui.answer(IDOK);
        d.click(1010);
        WaitFor(d, 3);
        // The list shows the imported client once the import's end has arrived.
        auto* grid = dynamic_cast<CClientDictBYRWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
        ASSERT_NE(nullptr, grid);
        d.pumpUntil([&] {
            return !grid->m_records.empty() && grid->m_records[0].AnalyticCode != before[0].AnalyticCode;
        });
        stage = 1;
        d.click(IDOK);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(1, dict->SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, stage);
    ASSERT_GE(ui.messages().size(), 3u);
    EXPECT_NE(-1, ui.messages()[0].text.Find("успешно создан")) << Cp1251ToUtf8(ui.messages()[0].text.str());
    EXPECT_NE(-1, ui.messages()[2].text.Find("успешно проимпортированы"))
        << Cp1251ToUtf8(ui.messages()[2].text.str());

    std::vector<sChoiceAnalytic> after = Open(800);
    ASSERT_EQ(1u, after.size());
    EXPECT_STREQ(before[0].AnalyticName, after[0].AnalyticName);
    EXPECT_EQ(before[0].RelationAnCode1, after[0].RelationAnCode1);
    for (int n : {1, 2, 3})
        EXPECT_EQ(Part(before[0], n), Part(after[0], n));
    EXPECT_EQ(Part(Code(803, before[0].AnalyticCode), 1), Part(Code(803, after[0].AnalyticCode), 1));
    EXPECT_EQ("ЗА ТОВАР/УСЛУГИ", Part(Code(803, after[0].AnalyticCode), 1));
    EXPECT_EQ(after[0].AnalyticCode, chosen.id);
    EXPECT_STREQ("ООО \"РОМАШКА\"", chosen.name) << "names go through the character check";
    EXPECT_EQ(795, chosen.bankCode);
    EXPECT_STREQ("100000007", chosen.unp);
}

TEST_F(User, ARefusedRecordIsNamedInTheErrorFile) {
    const CString file = inst.path("in.txt");
    inst.writeFile("in.txt", std::string(kClientHeaderBYR) +
                                 "\r\nООО Первый\t3012\t795\t\t\t\r\nООО Второй\t3013\t12\t\t\t\r\n"
                                 "ООО Третий\t3014\t795\t\t\tаванс\r\n");
    // The third client's purpose is refused by the database (on every connection).
    sql->SetLangCmd("CREATE TRIGGER refuse BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 803 AND "
                    "NEW.\"Contents#1\" LIKE '%аванс%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    (void)sql->ExecProc();
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CClientDict", "Pardoval.dll"));
    ui.onDialog(3713, [&](test::Dialog& d) {
        ui.answerFile(file);
        ui.answer(IDNO);
        ui.answer(IDOK);
        d.click(1010);
        WaitFor(d, 2);
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(0, loader.Get<CIClientBYRDict>()->SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    const std::string errors = Read(inst.path("in_Errors.txt"));
    EXPECT_NE(std::string::npos, errors.find("ООО Третий")) << Cp1251ToUtf8(errors);
    EXPECT_NE(std::string::npos, errors.find("не были обработаны: 12.")) << Cp1251ToUtf8(errors);
    EXPECT_EQ(std::string::npos, errors.find("ООО Первый"));
    ASSERT_EQ(1u, Open(800).size()) << "only the first client is stored";
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(-1, ui.messages().back().text.Find("Сформирован файл ошибок"));
}

TEST_F(User, AStaffCsvWithABrokenLineDoesNotReplaceTheStaff) {
    CCompareArray existing;
    StoreStaff(*sql, 584, kStaffAddAll, {{"Иванов И.И.", "3012000000001"}, {"Петров П.П.", "3012000000002"}},
               existing, {});
    inst.writeFile("staff.csv", std::string(kStaffCsvHeader) + "\r\n1;;Сидоров;BY01;\r\n2;;Кузнецов\r\n");
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStaffDict", "Pardoval.dll"));
    ui.onDialog(141, [](test::Dialog& d) { d.click(1042); });
    int listed = -1;
    ui.onDialog(139, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CStaffListWnd*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        d.pumpUntil([&] { return grid->m_items.GetSize() >= 2; });
        WaitEnabled(d);
        ui.answerFile(inst.path("staff.csv"));
        ui.answer(IDOK);
        d.click(1040);
        listed = static_cast<int>(grid->m_items.GetSize());
        d.click(IDCANCEL);
    });
    CCompareArray chosen;
    EXPECT_EQ(2, loader.Get<CIStaffDict>()->ShowStaffDict(&chosen, "Сотрудники", nullptr, nullptr, nullptr));
    EXPECT_EQ(2, listed);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_STREQ("Не верный формат файла", ui.messages().back().text);
    std::vector<sChoiceAnalytic> staff = Open(584);
    ASSERT_EQ(2u, staff.size()) << "the staff stays as it was";
    EXPECT_STREQ("Иванов И.И.", staff[0].AnalyticName);
}

TEST_F(User, ARecordWithParametersOfEveryKindIsEditedStoredAndReadBack) {
    CDtExtParam params;
    params.SetConnect(nullptr, sql);
    const long type = 8500;
    struct Kind {
        long kind, ext;
        const char* id;
    } kinds[] = {{1, 20, "Text"}, {2, 5, "Number"}, {3, 0, "Date"},  {4, 0, "Sum"},
                 {5, 0, "Acc"},   {6, 4, "Cur"},    {7, 0, "Flag"},  {8, 0, "Head"},
                 {9, 0, "Psp"},   {10, 0, "Tel"},   {11, 0, "Ident"}};
    for (const auto& k : kinds) {
        sExtParam d;
        d.TypeObject = type;
        d.ParamID = k.id;
        d.ParamName = k.id;
        d.ParamType = k.kind;
        d.ParamTypeExt = k.ext;
        ASSERT_EQ(1, params.AddSetup(&d));
    }
    sChoiceAnalytic dict;
    dict.AnalyticType = 562;
    dict.AnalyticCode = type;
    std::strcpy(dict.AnalyticName, "Проба");
    ASSERT_EQ(1, dict.Add(0, sql));

    // Values as the user types them into the value dialog, row by row.
    std::map<std::string, std::function<void(test::Dialog&)>> typing = {
        {"Text", [](test::Dialog& d) { d.retype(30250, "Строка"); }},
        {"Number", [](test::Dialog& d) { d.retype(30250, "123"); }},
        {"Date", [](test::Dialog& d) { d.retype(30250, "01022024"); }},
        {"Sum", [](test::Dialog& d) { d.retype(30250, "12,5"); }},
        {"Acc",
         [&](test::Dialog& d) {
             // The account is pasted, as users copy it from the bank's letter.
             d.focus(30250);
             ui.SetClipboardText(kGoodIban);
             d.press('V', test::Ctrl);
         }},
        {"Cur", [](test::Dialog& d) { d.choose(30252, " 933 - Белорусский рубль"); }},
        {"Flag", [](test::Dialog& d) { d.choose(30252, "да"); }},
        {"Psp", [](test::Dialog& d) { d.retype(30250, "24011200000100001"); }},
        {"Tel", [](test::Dialog& d) { d.retype(30250, "375291234567"); }},
        {"Ident", [](test::Dialog& d) { d.retype(30250, "1234567A123BC1"); }},
    };
    ui.onDialog(30202, [&](test::Dialog& d) {
        CString id = d.text(30245);
        auto it = typing.find(id.str());
        if (it != typing.end()) it->second(d);
        d.click(IDOK);
    });
    sFirm edited;
    ui.onDialog("Создание: Проба", [&](test::Dialog& d) {
        HWND page = ::GetWindow(d.hwnd(), GW_CHILD);
        (void)page;
        d.type(1006, "Запись");
        auto* grid = dynamic_cast<CConstFirmExtParamGrid*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row) {
            if ((*grid->GetExtParams())[row - 1].ParamType == 8) continue; // a heading has no value
            grid->SetCurrentCell(row, 1);
            grid->SendMessage(WM_COMMAND, ID_EXTPARAM_EDIT, 0);
        }
        edited.ExtParams = *grid->GetExtParams();
        d.click(IDOK);
    });
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStdFirmForms", "Pardoval.dll"));
    sFirm record;
    record.DictType = type;
    long result = 0;
    ASSERT_EQ(1, loader.Get<CIStdFirmForms>()->NewFirm(&record, &result, nullptr));
    EXPECT_GT(record.ID, 0);
    EXPECT_STREQ("Запись", record.Name);

    CDtConstFirm firms;
    firms.SetConnect(sql);
    sFirm read;
    ASSERT_EQ(1, firms.GetFirm(record.ID, &read, 1));
    EXPECT_TRUE(read == record);
    std::map<std::string, std::string> values;
    for (const auto& p : read.ExtParams)
        values[p.ParamID.str()] = p.Value.str();
    EXPECT_EQ("Строка", values["Text"]);
    EXPECT_EQ("123", values["Number"]);
    EXPECT_EQ("01.02.2024", values["Date"]);
    EXPECT_EQ("1", values["Flag"]);
    EXPECT_EQ("933", values["Cur"]);
    EXPECT_FALSE(values["Psp"].empty());
    EXPECT_EQ("", values["Head"]);
    EXPECT_EQ(std::string(kGoodIban), values["Acc"]);
    EXPECT_EQ("1234567A123BC1", values["Ident"]);
    EXPECT_FALSE(values["Sum"].empty());
    EXPECT_FALSE(values["Tel"].empty());
}

TEST_F(User, OperationCodesAreChosenFromTheTree) {
    // Groups of types 209 to 211 with their parents in relation 1, codes of type 212.
    struct Row {
        long type, code, parent;
        const char* name;
    } rows[] = {{209, 1, 0, "Раздел"},      {210, 11, 1, "Группа"},      {211, 111, 11, "Подгруппа"},
                {212, 7001, 111, "Оплата"}, {212, 7002, 111, "Возврат"}, {212, 9000, 999, "Без группы"}};
    for (const auto& r : rows) {
        sChoiceAnalytic a;
        a.AnalyticType = r.type;
        a.AnalyticCode = r.code;
        a.RelationAnCode1 = r.parent;
        std::strcpy(a.AnalyticName, r.name);
        ASSERT_EQ(1, a.Add(0, sql));
    }
    HMODULE module = LoadLibrary("Pardoval.dll");
    ASSERT_NE(nullptr, module);
    auto show = reinterpret_cast<long (*)(long, CWnd*)>(GetProcAddress(module, "showdlg_OperCodeList"));
    ASSERT_NE(nullptr, show);
    CString shown;
    int leaves = -1;
    ui.onDialog(133, [&](test::Dialog& d) {
        shown = d.text(1017);
        leaves = static_cast<int>(::SendMessage(d.item(1016), TVM_GETCOUNT, 0, 0));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(12345, show(12345, nullptr)) << "cancel answers the given code";
    EXPECT_STREQ("0", shown);
    EXPECT_EQ(5, leaves) << "a code without a complete chain is not shown";

    ui.onDialog(133, [&](test::Dialog& d) {
        EXPECT_STREQ("7001", d.text(1017));
        d.retype(1017, "7002");
        d.click(IDOK);
    });
    EXPECT_EQ(7002, show(7001, nullptr));
    FreeLibrary(module);
}

} // namespace

namespace {

// A window closed while its document still loads: the document waits for its
// worker (which by then has reported the load) instead of leaving it writing
// into a document that is gone.
TEST_F(User, ADocumentClosedWhileItLoadsWaitsForItsWorker) {
    HWND notify =
        ::CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* loadedMessage;
        std::function<void(HWND)> loadAndClose;
    };
    const Case cases[] = {
        {"MESSAGE_STOPEXEC(CExtParamSetupDocument)",
         [](HWND n) {
             CExtParamSetupDocument doc(nullptr);
             doc.LoadInWorker(n);
         }},
        {"MESSAGE_STOPEXEC(CConstFirmObjectDoc)",
         [](HWND n) {
             CConstFirmObjectDoc doc(nullptr);
             doc.LoadInWorker(n);
         }},
    };
    for (const auto& c : cases) {
        c.loadAndClose(notify);
        const UINT loaded = ::RegisterWindowMessage(c.loadedMessage);
        MSG msg;
        EXPECT_TRUE(::PeekMessage(&msg, notify, loaded, loaded, PM_REMOVE)) << c.loadedMessage;
    }
    ::DestroyWindow(notify);
}

} // namespace
