// The dictionaries as a user works with them: Pardoval loaded by name, its
// classes from ClassInfo, its dialogs typed into key by key.
#include <algorithm>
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
#include "controls/plovent/dictcombo.h"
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
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/profile.h"
#include "stafffile.h"
#include "platform/win/module.h"

namespace {

// An account whose check number is right. The test that needs a wrong one changes its last
// character.
const char kGoodIban[] = "BY13NBRB3600900000002Z00AB00";

// Prepares what the dialogs share in the process, the banks and the account formats, on top of the
// test database. A test first registers scripts for the dialogs by number or caption and queues
// answers for message boxes, and then makes one call that opens a dialog. The scripts run inside
// that call, so their findings are carried out in local variables.
class User : public dicttest::Db {
protected:
    void SetUp() override {
        dicttest::Db::SetUp();
        // Needs the connection that the base SetUp prepared, so it cannot come before it.
        CBankDict::InitDictionary(sql);
        // Owned by the fixture, so the formats stay in place for the whole test, including its
        // dialogs, and are built anew for the next one.
        ibans = std::make_unique<SETUP_IBANS>(
            std::vector<sIBANFormat>{sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA",
                                                 "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                                                 "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
            sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
            nullptr, nullptr);
        GetGlobalData()->IbanMode = 1;
        // Being static, the defaults are built in the first SetUp and then stay for the tests
        // after it in the same process.
        static Setup_IbanEdit defaults("BY", nullptr, nullptr, nullptr, 0);
    }
    // Pumps the dialog until the worker's closing box has been shown and the
    // dialog is enabled again.
    void WaitFor(test::Dialog& d, size_t messages) {
        // The number is the count of boxes since the test began, not since this call: after an
        // export has shown one box, an import showing two more is awaited with 3.
        d.pumpUntil([&] { return ui.messages().size() >= messages; });
        WaitEnabled(d);
    }
    static void WaitEnabled(test::Dialog& d) {
        d.pumpUntil([&] { return ::IsWindowEnabled(d.hwnd()) != FALSE; });
        // One more round handles what is still queued once the dialog has been enabled.
        d.pump();
    }
    // Opened as binary, so line ends and code page bytes arrive as they stand in the file. A file
    // that cannot be opened reads as an empty string.
    std::string Read(const CString& path) {
        std::ifstream in(path.str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<SETUP_IBANS> ibans;
    test::ScriptedUi ui;
};

TEST_F(User, RegularClientsAreTypedExportedAndImportedBackUnchanged) {
    CClassLoader loader;
    // The class is found by its name in the module, as the calling program would do it, so this
    // also covers the module's list of classes.
    ASSERT_EQ(1, loader.LoadClass("CClientDict", "Pardoval.dll")) << loader.GetErrorText().str();
    auto* dict = loader.Get<CIClientBYRDict>();
    ASSERT_NE(nullptr, dict);
    const CString file = inst.path("clients.txt");
    // The script for the client's own dialog, which opens when the list's script below clicks
    // 1034.
    ui.onDialog(135, [](test::Dialog& d) {
        d.type(1038, "ООО \"Ромашка\"");
        // The bank is picked by the text the combo box itself gives for its first entry, so the
        // test need not know how an entry is put together.
        char bank[400] = {};
        ::SendMessage(d.item(1039), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(bank));
        d.choose(1039, bank);
        d.type(1040, kGoodIban);
        d.type(1003, "100000007");
        d.type(1088, "12");
        // The "/" is there on purpose: it is written to the file as another sign and has to return
        // as "/" after the import.
        d.type(1061, "ЗА ТОВАР/УСЛУГИ");
        d.click(IDOK);
    });
    ui.onDialog(132, [](test::Dialog& d) { d.click(IDOK); });
    // An ASSERT inside a script leaves the script alone. The stage is set near its end, so
    // checking it afterwards proves that the script got that far.
    int stage = 0;
    std::vector<sChoiceAnalytic> before;
    ui.onDialog(3713, [&](test::Dialog& d) {
        d.click(1034);
        ASSERT_EQ(1u, Open(800).size());
        before = Open(800);
        // Export in the import format.
        ui.answerFile(file);
        // Answers are queued before the click, because the box may come up while the click is
        // still being handled.
        ui.answer(IDOK);
        d.click(1009);
        WaitFor(d, 1);
        // Import into the emptied dictionary.
        ui.answerFile(file);
        // Two boxes belong to the import: "yes" to its question, which empties the dictionary
        // first, and OK for the closing message. With the export's box that makes the three
        // awaited below.
        ui.answer(IDYES);
        ui.answer(IDOK);
        d.click(1010);
        WaitFor(d, 3);
        // The list shows the imported client once the import's end has arrived.
        auto* grid = dynamic_cast<CClientDictBYRWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
        ASSERT_NE(nullptr, grid);
        // The closing box and the refreshed list do not arrive at the same moment. The imported
        // client has a new code, so a first row with another code than before shows that the list
        // was read again.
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
    // The three text parts are compared with what was stored before the export, not with what was
    // typed, since the dialog may change the typing on its way to the database.
    for (int n : {1, 2, 3})
        EXPECT_EQ(Part(before[0], n), Part(after[0], n));
    // The client's code changed with the import, so each purpose is looked up under the code of
    // its own client.
    EXPECT_EQ(Part(Code(803, before[0].AnalyticCode), 1), Part(Code(803, after[0].AnalyticCode), 1));
    EXPECT_EQ("ЗА ТОВАР/УСЛУГИ", Part(Code(803, after[0].AnalyticCode), 1));
    EXPECT_EQ(after[0].AnalyticCode, chosen.id);
    EXPECT_STREQ("ООО \"РОМАШКА\"", chosen.name) << "names go through the character check";
    EXPECT_EQ(795, chosen.bankCode);
    EXPECT_STREQ("100000007", chosen.unp);
}

TEST_F(User, ARefusedRecordIsNamedInTheErrorFile) {
    const CString file = inst.path("in.txt");
    // The first client is in order, the second names bank 12, which this database does not know,
    // and the third has a purpose that the trigger refuses.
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
        // "No" keeps the clients already in the dictionary; the OK is for the closing message.
        ui.answer(IDNO);
        ui.answer(IDOK);
        d.click(1010);
        WaitFor(d, 2);
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(0, loader.Get<CIClientBYRDict>()->SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    // The error file lies beside the imported one, with "_Errors" before the extension.
    const std::string errors = Read(inst.path("in_Errors.txt"));
    // Two kinds of refusal are reported in two ways: a client the database refused appears by
    // name, an unknown bank by its code in one common sentence.
    EXPECT_NE(std::string::npos, errors.find("ООО Третий")) << Cp1251ToUtf8(errors);
    EXPECT_NE(std::string::npos, errors.find("не были обработаны: 12.")) << Cp1251ToUtf8(errors);
    EXPECT_EQ(std::string::npos, errors.find("ООО Первый"));
    ASSERT_EQ(1u, Open(800).size()) << "only the first client is stored";
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(-1, ui.messages().back().text.Find("Сформирован файл ошибок"));
}

TEST_F(User, AStaffCsvWithABrokenLineDoesNotReplaceTheStaff) {
    CCompareArray existing;
    // The two employees that must survive. The callback for refusals is left empty, as none is
    // expected here.
    StoreStaff(*sql, 584, kStaffAddAll, {{"Иванов И.И.", "3012000000001"}, {"Петров П.П.", "3012000000002"}},
               existing, {});
    // The second line stops after the name. The first line is complete, so the test also shows
    // that good lines in front of a broken one do not start the replace.
    inst.writeFile("staff.csv", std::string(kStaffCsvHeader) + "\r\n1;;Сидоров;BY01;\r\n2;;Кузнецов\r\n");
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStaffDict", "Pardoval.dll"));
    ui.onDialog(141, [](test::Dialog& d) { d.click(1042); });
    int listed = -1;
    ui.onDialog(139, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CStaffListWnd*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        // The list is filled by a worker. The load must be over before the file is picked, or the
        // count taken below could belong to the loading.
        d.pumpUntil([&] { return grid->m_items.GetSize() >= 2; });
        WaitEnabled(d);
        ui.answerFile(inst.path("staff.csv"));
        ui.answer(IDOK);
        d.click(1040);
        listed = static_cast<int>(grid->m_items.GetSize());
        d.click(IDCANCEL);
    });
    CCompareArray chosen;
    // Cancel answers 2 in the staff dictionary and OK answers 1, unlike the client dictionary,
    // where cancel answers 0.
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
    // One definition for each kind from 1 to 11. The identifier also serves as the name, which the
    // value dialog's script below makes use of.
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
    // The dictionary itself is a record of type 562 whose code is the object type of its
    // parameters. Its name appears in the caption of the dialog that creates a record, "Создание:
    // Проба".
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
    // The same dialog opens for one parameter after another. Its field 30245 tells which one it
    // is, and that text selects the typing; a parameter without an entry is simply confirmed.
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
        // Grid rows count from 1, with the titles in row 0, while the parameter list counts from
        // 0, hence row - 1.
        for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row) {
            if ((*grid->GetExtParams())[row - 1].ParamType == 8) continue; // a heading has no value
            // The edit command works on the current row, so the row is made current first.
            grid->SetCurrentCell(row, 1);
            // SendMessage returns when the command has been handled. The value dialog has thus
            // been opened, filled in and closed before the next row is taken.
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
    // Read back through a separate object and not through the form, so the values come from the
    // database.
    firms.SetConnect(sql);
    sFirm read;
    ASSERT_EQ(1, firms.GetFirm(record.ID, &read, 1));
    EXPECT_TRUE(read == record);
    std::map<std::string, std::string> values;
    for (const auto& p : read.ExtParams)
        values[p.ParamID.str()] = p.Value.str();
    EXPECT_EQ("Строка", values["Text"]);
    EXPECT_EQ("123", values["Number"]);
    // Typed as eight digits and stored with dots. Likewise the flag chosen as "да" is stored as
    // "1", and the currency chosen by its long text as the code 933.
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
        // The chain runs 1, 11, 111 and then the codes 7001 and 7002. Code 9000 names the group
        // 999, which does not exist.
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
    // The cast has to repeat the exported function's signature exactly, as the compiler cannot
    // check it against the module.
    auto show = reinterpret_cast<long (*)(long, CWnd*)>(GetProcAddress(module, "showdlg_OperCodeList"));
    ASSERT_NE(nullptr, show);
    CString shown;
    // Starts at -1, so a dialog that never opened cannot pass for an empty tree.
    int leaves = -1;
    ui.onDialog(133, [&](test::Dialog& d) {
        shown = d.text(1017);
        leaves = static_cast<int>(::SendMessage(d.item(1016), TVM_GETCOUNT, 0, 0));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(12345, show(12345, nullptr)) << "cancel answers the given code";
    // Code 12345 is not in the tree, so the field starts at 0; the cancel still gives 12345 back
    // to the caller.
    EXPECT_STREQ("0", shown);
    // The count takes in the groups: three of them and the two codes with a complete chain make
    // five.
    EXPECT_EQ(5, leaves) << "a code without a complete chain is not shown";

    ui.onDialog(133, [&](test::Dialog& d) {
        // This time the given code is in the tree, so it is the one shown on opening.
        EXPECT_STREQ("7001", d.text(1017));
        d.retype(1017, "7002");
        d.click(IDOK);
    });
    EXPECT_EQ(7002, show(7001, nullptr));
    // Freed last: show points into the module and must not be called after this.
    FreeLibrary(module);
}

} // namespace

namespace {

// A window closed while its document still loads: the document waits for its
// worker (which by then has reported the load) instead of leaving it writing
// into a document that is gone.
TEST_F(User, ADocumentClosedWhileItLoadsWaitsForItsWorker) {
    // A bare window without a dialog behind it, there just to receive what the loading worker
    // posts.
    HWND notify =
        ::CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        const char* loadedMessage;
        std::function<void(HWND)> loadAndClose;
    };
    const Case cases[] = {
        {"MESSAGE_STOPEXEC(CExtParamSetupDocument)",
         [](HWND n) {
             // The document lives inside the lambda and is destroyed as soon as LoadInWorker
             // returns, which is the moment the test is about.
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
        // Registering the same text again gives the same message number, so the test gets the
        // number without knowing the document's own variable.
        const UINT loaded = ::RegisterWindowMessage(c.loadedMessage);
        MSG msg;
        // PeekMessage does not wait. The message is found only if it had been posted by the time
        // the document was gone, and that proves the destructor waited for the worker.
        EXPECT_TRUE(::PeekMessage(&msg, notify, loaded, loaded, PM_REMOVE)) << c.loadedMessage;
    }
    ::DestroyWindow(notify);
}

} // namespace

namespace {

// The regular clients' list as the user arranges it: the saved column order and
// sort keys, title clicks, the current row's band, a dragged column, deleting.
class ClientList : public User {
protected:
    void SetUp() override {
        // The base SetUp has already read the bank dictionary once, before bank 12 exists.
        User::SetUp();
        // A second bank beside the seeded one.
        sChoiceAnalytic bank;
        bank.AnalyticType = 3;
        bank.AnalyticCode = 12;
        std::strcpy(bank.AnalyticName, "Банк 12");
        ASSERT_EQ(1, bank.Add(0, sql));
        // Read a second time so that the new bank is known. The combo boxes keep a list of their
        // own, which is emptied in the next step.
        CBankDict::InitDictionary(sql);
        ForgetBanks();
    }
    void TearDown() override {
        // The bank lists are process-wide: the next test reads its own database's banks.
        ForgetBanks();
        // The base part comes last, after the shared lists have been emptied.
        User::TearDown();
    }
    static void ForgetBanks() {
        // The lists are shared by the whole process and have their own lock, so they are changed
        // under it.
        std::lock_guard<std::mutex> lock(BankComboBox::m_crBankInfo);
        BankComboBox::m_vBankInfo.clear();
    }
    // Adds a rouble client directly through the dictionary, without a dialog, and returns the code
    // it was given. Each client also gets a purpose, so there is a record of type 803 under the
    // same code.
    long AddBYR(const char* name, const char* account, long bank, const char* unp) {
        sClientBYR c{};
        c.size = kClientBYRSize;
        std::strcpy(c.name, name);
        std::strcpy(c.account, account);
        c.bankCode = bank;
        std::strcpy(c.unp, unp);
        std::strcpy(c.purpose, "за товар");
        EXPECT_EQ(1, dict.AddClientBYR(&c, sql, 0));
        return c.id;
    }
    // The texts of one display column, top to bottom.
    static std::vector<std::string> Column(CClientDictBYRWnd& grid, ROWCOL col) {
        std::vector<std::string> texts;
        // Row 0 holds the titles, so the data start at row 1. The texts come from the grid itself
        // and therefore follow its current sort and column order.
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            char buffer[1024] = {};
            grid.GetString(r, col, buffer, style);
            texts.push_back(buffer);
        }
        return texts;
    }
    // Gives null when the control is no such grid, which the scripts check first. The list for
    // currency clients is of the same class.
    static CClientDictBYRWnd* Grid(test::Dialog& d) {
        return dynamic_cast<CClientDictBYRWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
    }
    CClientDict dict;
};

using Texts = std::vector<std::string>;

TEST_F(ClientList, SavedColumnOrderAndSortKeysThenTitleClicksBuildANewOrder) {
    AddBYR("Гамма", "3012000000003", 795, "300000001");
    AddBYR("Альфа", "3012000000001", 12, "200000001");
    AddBYR("Бета", "3012000000002", 795, "200000001");
    const CString section = "Windows\\Pardoval\\CClientDictBYRWnd";
    // Three positions are saved for six columns. The 9 is dropped, and the columns not named, 2,
    // 4, 5 and 6, are appended in their usual order.
    orn::profile::WriteString(section, "Position Column", "3,1,9");
    // Keys name the columns by their own numbers, not by where they are displayed: 4 is the UNP
    // and 2 the account. "Альфа" and "Бета" share a UNP, so the account decides between them.
    orn::profile::WriteString(section, "Sort Column", "4,2");
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ((std::vector<int>{3, 1, 2, 4, 5, 6}), grid->m_positions) << "9 is out of range";
        EXPECT_STREQ("МФО", grid->GetValueRowCol(0, 1));
        // By UNP, then by account.
        EXPECT_EQ((Texts{"Альфа", "Бета", "Гамма"}), Column(*grid, 2));
        // "Счет" then "МФО": by account, then by bank; "Счет" again changes nothing.
        gx::input::Click(*grid, 0, 3);
        // Title clicks that follow each other add up to a list of keys. Display column 3 is the
        // account, number 2, and display column 1 the bank, number 3, which gives {2, 3}.
        gx::input::Click(*grid, 0, 1);
        EXPECT_EQ((std::vector<int>{2, 3}), grid->m_sortKeys);
        gx::input::Click(*grid, 0, 3);
        EXPECT_EQ((std::vector<int>{2, 3}), grid->m_sortKeys);
        // A data cell, then "МФО": the bank's code alone.
        gx::input::Click(*grid, 1, 2);
        // The click on a data cell before this one ended the series, so this title starts a new
        // list with one key.
        gx::input::Click(*grid, 0, 1);
        EXPECT_EQ((std::vector<int>{3}), grid->m_sortKeys);
        EXPECT_EQ("12", Column(*grid, 1)[0]);

        // The name column dragged behind the account; two columns at once are refused.
        EXPECT_FALSE(grid->MoveColumns(1, 2, 5));
        // The arguments are the first and the last column moved and the column they go in front
        // of. Column 2 put before column 4 ends up as column 3.
        ASSERT_TRUE(grid->MoveColumns(2, 2, 4));
        EXPECT_EQ((std::vector<int>{3, 2, 1, 4, 5, 6}), grid->m_positions);
        EXPECT_STREQ("Наименование", grid->GetValueRowCol(0, 3));
        EXPECT_EQ("Альфа", Column(*grid, 3)[0]);
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(0, dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    // The layout is saved although the dialog was cancelled. It is written out in full, six
    // positions in place of the three read at the start.
    EXPECT_STREQ("3,2,1,4,5,6", orn::profile::GetString(section, "Position Column", ""));
    EXPECT_STREQ("3", orn::profile::GetString(section, "Sort Column", ""));
}

TEST_F(ClientList, ATitleDraggedWithTheMouseMovesItsColumnWithItsWidthAndAClickStillSorts) {
    AddBYR("Бета", "3012000000001", 12, "200000001");
    AddBYR("Альфа", "3012000000002", 795, "100000001");
    const CString section = "Windows\\Pardoval\\CClientDictBYRWnd";
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), grid->m_positions);
        const int nameWidth = grid->GetColWidth(1), bankWidth = grid->GetColWidth(3);
        // The widths have to differ, or the checks below could not tell whether a width moved
        // along with its column.
        ASSERT_NE(nameWidth, bankWidth);
        const std::vector<int> keys = grid->m_sortKeys;
        // "Наименование" dropped on "МФО" takes its place.
        gx::input::Drag(*grid, 0, 1, 0, 3);
        EXPECT_EQ((std::vector<int>{2, 3, 1, 4, 5, 6}), grid->m_positions);
        EXPECT_STREQ("Наименование", grid->GetValueRowCol(0, 3));
        EXPECT_EQ(nameWidth, grid->GetColWidth(3));
        EXPECT_EQ(bankWidth, grid->GetColWidth(2));
        EXPECT_EQ("Альфа", Column(*grid, 3)[0]);
        // A drag is no title click: the sort keys stay as they were.
        EXPECT_EQ(keys, grid->m_sortKeys);
        // "МФО" dropped back on "Счет" goes before it.
        gx::input::Drag(*grid, 0, 2, 0, 1);
        EXPECT_EQ((std::vector<int>{3, 2, 1, 4, 5, 6}), grid->m_positions);
        EXPECT_EQ(bankWidth, grid->GetColWidth(1));
        // A plain click on a moved title still sorts by its own column.
        gx::input::Click(*grid, 0, 1);
        EXPECT_EQ((std::vector<int>{3}), grid->m_sortKeys);
        EXPECT_EQ((Texts{"Бета", "Альфа"}), Column(*grid, 3)) << "12 before 795";
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(0, dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    EXPECT_STREQ("3,2,1,4,5,6", orn::profile::GetString(section, "Position Column", ""));
}

// Enter on a row of the list chooses it, as a double click does.
TEST_F(ClientList, EnterOnARowChoosesIt) {
    AddBYR("Альфа", "3012000000001", 795, "190000046");
    AddBYR("Бета", "3012000000002", 795, "190000005");
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        gx::input::Click(*grid, 2, 2);
        gx::input::Press(VK_RETURN, '\r');
        // Whatever the key press put in the queue is handled here, before the dialog is asked
        // whether it has ended.
        orn::wnd::PumpPending();
        // The script clicks no button, so Enter in the list is what closed the dialog.
        EXPECT_TRUE(d.ended());
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    EXPECT_EQ(1, dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr));
    EXPECT_STREQ("Бета", chosen.name);
}

TEST_F(ClientList, TheCurrentRowIsOneBandWhileTheListHasTheFocus) {
    AddBYR("Альфа", "3012000000001", 795, "1");
    AddBYR("Бета", "3012000000002", 795, "2");
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        gx::input::Click(*grid, 2, 2);
        // Composes a cell's style anew at each call, so the result reflects the current cell and
        // the focus at that moment.
        auto style = [&](ROWCOL row, ROWCOL col) {
            CGXStyle s;
            grid->ComposeStyleRowCol(row, col, &s);
            return s;
        };
        const ROWCOL last = grid->GetColCount();
        // The band is one frame around the row: top and bottom lines on the checked cells, the
        // left line at the first column and the right line at the last. A cell in the middle has
        // neither side, and another row has no band.
        struct Cell {
            ROWCOL row, col;
            bool band, left, right;
        } cells[] = {{2, 1, true, true, false},
                     {2, 3, true, false, false},
                     {2, last, true, false, true},
                     {1, 1, false, false, false}};
        for (const auto& c : cells) {
            CGXStyle s = style(c.row, c.col);
            // The colour counts only if the style has an interior at all, hence the check in front
            // of it.
            const bool band = s.GetIncludeInterior() && s.GetInterior().GetColor() == RGB(215, 230, 255);
            EXPECT_EQ(c.band, band) << c.row << "," << c.col;
            if (!c.band) continue;
            EXPECT_EQ(RGB(155, 188, 255), s.GetBorders(gxBorderTop).GetColor());
            EXPECT_EQ(RGB(155, 188, 255), s.GetBorders(gxBorderBottom).GetColor());
            EXPECT_EQ(c.left, s.GetIncludeBorders(gxBorderLeft) &&
                                  s.GetBorders(gxBorderLeft).GetColor() == RGB(155, 188, 255));
            EXPECT_EQ(c.right, s.GetIncludeBorders(gxBorderRight) &&
                                   s.GetBorders(gxBorderRight).GetColor() == RGB(155, 188, 255));
        }
        // The band follows the current cell, and goes when the focus leaves the list.
        gx::input::Press(VK_UP);
        EXPECT_TRUE(style(1, 2).GetIncludeInterior());
        // Asks for the band's colour as well, because a row outside the band may have an interior
        // of its own.
        EXPECT_FALSE(style(2, 2).GetIncludeInterior() &&
                     style(2, 2).GetInterior().GetColor() == RGB(215, 230, 255));
        ::SetFocus(d.item(IDOK));
        EXPECT_FALSE(style(1, 2).GetIncludeInterior() &&
                     style(1, 2).GetInterior().GetColor() == RGB(215, 230, 255));
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr);
}

TEST_F(ClientList, CurrencyClientsSortByEveryShownColumn) {
    // The UNPs run against the names: in the order 111, 222, 333 the clients are Zeta, Mid, Alpha,
    // so sorting by that column is visible.
    struct Client {
        const char* name;
        const char* unp;
        const char* bank;
    } clients[] = {
        {"Zeta Ltd", "111", "CCCCDEFF"}, {"Alpha GmbH", "333", "AAAADEFF"}, {"Mid SA", "222", "BBBBDEFF"}};
    for (const auto& c : clients) {
        sClientVAL v{};
        v.size = kClientVALSize;
        std::strcpy(v.name, c.name);
        std::strcpy(v.account, "DE89370400440532013000");
        std::strcpy(v.unp, c.unp);
        std::strcpy(v.bankCode, c.bank);
        ASSERT_EQ(1, dict.AddClientVAL(&v, sql, 0));
    }
    struct Case {
        ROWCOL title; // display column clicked
        Texts names;
    } cases[] = {{0, {"Alpha GmbH", "Mid SA", "Zeta Ltd"}},  // the default key: the name
                 {3, {"Zeta Ltd", "Mid SA", "Alpha GmbH"}},  // УНП
                 {4, {"Alpha GmbH", "Mid SA", "Zeta Ltd"}}}; // Код банка получателя
    for (const auto& c : cases) {
        ui.onDialog(3713, [&](test::Dialog& d) {
            CClientDictBYRWnd* grid = Grid(d);
            ASSERT_NE(nullptr, grid);
            EXPECT_FALSE(d.isVisible(1037)) << "no filter in currency mode";
            // Column 0 stands for no click, so that case sees the order the list opens with.
            if (c.title) gx::input::Click(*grid, 0, c.title);
            EXPECT_EQ(c.names, Column(*grid, 1)) << "column " << c.title;
            d.click(IDCANCEL);
        });
        sClientVAL chosen{};
        chosen.size = kClientVALSize;
        dict.SelectClientVAL(&chosen, nullptr, nullptr, nullptr);
        // The sort key is saved when the list closes. It is overwritten here so that the next case
        // starts from the default key again.
        orn::profile::WriteString("Windows\\Pardoval\\CClientDictVALWnd", "Sort Column", "NOVALUE");
    }
}

TEST_F(ClientList, DeletedClientsAreClosedWithTheirPurposesAfterTheQuestion) {
    const long first = AddBYR("Альфа", "3012000000001", 795, "1");
    const long second = AddBYR("Бета", "3012000000002", 795, "2");
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        gx::input::Click(*grid, 1, 1);
        ui.answer(IDCANCEL);
        // The question is answered with cancel, so both rows must still be there. The second
        // attempt goes through the button, with two rows selected.
        gx::input::Press(VK_DELETE);
        EXPECT_EQ(2u, grid->GetRowCount());
        grid->SelectRange(CGXRange().SetRows(1, 2));
        ui.answer(IDOK);
        d.click(1036);
        EXPECT_EQ(0u, grid->GetRowCount());
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr);
    ASSERT_EQ(2u, ui.messages().size());
    // One client is asked about by name, several by their number.
    EXPECT_STREQ("Вы действительно хотите удалить постоянного клиента Альфа?", ui.messages()[0].text);
    EXPECT_STREQ("Подтвердите!", ui.messages()[0].caption);
    // The second button is the default, so an Enter pressed without looking does not delete.
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui.messages()[0].defaultButton());
    EXPECT_STREQ("Вы действительно хотите удалить 2 постоянных клиентов?", ui.messages()[1].text);
    for (long id : {first, second}) {
        // Reads the closed records directly, as Open would leave them out.
        EXPECT_EQ(0, Code(800, id).IsOpen) << "kept in the database, closed";
        EXPECT_EQ(0, Code(803, id).IsOpen) << "its purpose too";
    }
}

TEST(AccountKey, TheWeightedDigitsOfBankBalanceClientAndKeyAddUpToTens) {
    // With the key 5 the first account is right, and the neighbours 4 and 6 are refused. A balance
    // account must have four digits, so 999 and 10000 are refused, although the key is the same.
    // Zeros for bank and client are accepted when the sum fits.
    struct Case {
        long bank, balance, client, key;
        int valid;
    } cases[] = {{123, 3012, 1, 5, 1}, {123, 3012, 1, 4, 0},  {123, 3012, 1, 6, 0},
                 {123, 999, 1, 5, 0},  {123, 10000, 1, 5, 0}, {0, 1000, 0, 9, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, CheckAccountKey(c.bank, c.balance, c.client, c.key))
            << c.bank << " " << c.balance << " " << c.client << " " << c.key;
}

TEST_F(ClientList, ARoubleClientIsTypedWithEnterWalkingAndAWrongAccountRefused) {
    std::string bad = kGoodIban;
    // Replaces the last character by one that surely differs from it, so the check number no
    // longer holds.
    bad.back() = bad.back() == '0' ? '1' : '0';
    bool enterKeptItOpen = false;
    ui.onDialog(135, [&](test::Dialog& d) {
        d.type(1038, "ООО Новый");
        // The focus is put back on the name, so that the Enter below has a known starting point.
        d.focus(1038);
        d.press(VK_RETURN);
        d.pump();
        // Kept in a variable and checked after the dialogs have closed: the dialog must still be
        // open and the focus on another field.
        enterKeptItOpen = !d.ended() && d.focusId() != 1038;
        char bank[400] = {};
        const int banks = static_cast<int>(::SendMessage(d.item(1039), CB_GETCOUNT, 0, 0));
        // With two banks in the list the first entry may be the wrong one, so the entry containing
        // 795 is searched for.
        for (int i = 0; i < banks; ++i) {
            ::SendMessage(d.item(1039), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(bank));
            if (std::strstr(bank, "795")) break;
        }
        d.choose(1039, bank);
        // The account field refuses a wrong check number as the focus leaves it.
        ui.answer(IDOK);
        // Typing the wrong account and then going on makes the field lose the focus, which brings
        // up the box answered in advance.
        d.type(1040, bad.c_str());
        d.retype(1040, kGoodIban);
        d.click(IDOK);
    });
    ui.onDialog(3713, [&](test::Dialog& d) {
        d.click(1034);
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr);
    EXPECT_TRUE(enterKeptItOpen) << "Enter walks to the next field";
    // Exactly one box: the wrong account was refused once, and neither the right account nor OK
    // brought up another.
    ASSERT_EQ(1u, ui.messages().size());
    std::vector<sChoiceAnalytic> stored = Open(800);
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(795, stored[0].RelationAnCode1);
    EXPECT_EQ(std::string(kGoodIban), std::string(Part(stored[0], 1)));
}

TEST_F(ClientList, AFreeFormAccountIsKeptWithoutACheckAndTheFilterFindsNamesInAnyCase) {
    const long freeForm = AddBYR("Фаланга", "12345678901234567890", 795, "1");
    AddBYR("Альфа", "3012000000001", 12, "2");
    AddBYR("Бета", "3012000000002", 795, "3");
    ui.onDialog(135, [&](test::Dialog& d) {
        // The 20 digits are no account in the international form, and they are shown without the
        // blanks of its mask.
        EXPECT_STREQ("12345678901234567890", d.text(1040)) << "shown as stored, in the plain field";
        d.retype(1038, "Фаланга плюс");
        d.click(IDOK);
    });
    ui.onDialog(3714, [](test::Dialog& d) {
        // Typed in small letters, "ал" is found at the start of "Альфа" and inside "ФАЛАНГА ПЛЮС",
        // but not in "Бета".
        d.type(1038, "ал");
        d.click(IDOK);
    });
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        gx::input::Click(*grid, 3, 1); // Фаланга, the last by name
        d.click(1035);
        d.click(1037);
        EXPECT_EQ((Texts{"Альфа", "ФАЛАНГА ПЛЮС"}), Column(*grid, 1)) << "stored through the character check";
        d.click(IDCANCEL);
    });
    sClientBYR chosen{};
    chosen.size = kClientBYRSize;
    dict.SelectClientBYR(&chosen, nullptr, nullptr, nullptr);
    // No box at all: saving the changed name did not bring the old account up for a check.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_STREQ("ФАЛАНГА ПЛЮС", Code(800, freeForm).AnalyticName);
    EXPECT_EQ("12345678901234567890", Part(Code(800, freeForm), 1));
}

TEST_F(ClientList, CurrencyClientsAreTypedWithEnterWalkingAndEditedKeepingTheirInn) {
    sClientVAL v{};
    v.size = kClientVALSize;
    std::strcpy(v.name, "Old Ltd");
    std::strcpy(v.account, "DE89370400440532013000");
    std::strcpy(v.inn, "7701234567");
    // A long purpose, which has to come back whole in the dialog and in the database after a
    // change to the name alone.
    std::strcpy(v.purpose, std::string(332, 'p').c_str());
    ASSERT_EQ(1, dict.AddClientVAL(&v, sql, 0));
    int stage = 0;
    ui.onDialog(21133, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(21007)) << "the INN is never typed";
        // One script serves both openings of the dialog: the first adds a client, the second edits
        // the one stored above. The counter tells them apart and is checked for 2 at the end.
        if (stage++ == 0) {
            d.type(1040, "GB29NWBK60161331926819");
            d.type(1038, "New Ltd");
            d.focus(1038);
            // A plain Enter goes to the next field and leaves the dialog open; Ctrl+Enter finishes
            // it, so this branch needs no click on OK.
            d.press(VK_RETURN);
            d.pump();
            EXPECT_FALSE(d.ended());
            d.press(VK_RETURN, test::Ctrl);
            return;
        }
        EXPECT_STREQ("7701234567", d.text(21007));
        EXPECT_EQ(332, d.text(1013).GetLength());
        d.retype(1038, "Old Ltd renamed");
        d.click(IDOK);
    });
    ui.onDialog(3713, [&](test::Dialog& d) {
        CClientDictBYRWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        d.click(1034);
        ASSERT_EQ(2u, grid->GetRowCount());
        gx::input::Click(*grid, 2, 1); // Old Ltd after New Ltd
        // F4 opens the current row for editing, the second time dialog 21133 appears.
        gx::input::Press(VK_F4);
        d.click(IDCANCEL);
    });
    sClientVAL chosen{};
    chosen.size = kClientVALSize;
    dict.SelectClientVAL(&chosen, nullptr, nullptr, nullptr);
    EXPECT_EQ(2, stage);
    std::vector<sChoiceAnalytic> stored = Open(801);
    ASSERT_EQ(2u, stored.size());
    for (const auto& c : stored) {
        // Told apart by the code, since the order of the records is of no interest here.
        if (c.AnalyticCode == v.id) {
            EXPECT_EQ("Old Ltd renamed", Part(c, 1));
            EXPECT_EQ("7701234567", Part(c, 3)) << "the INN read on opening is kept";
            EXPECT_EQ(std::string(332, 'p'), Part(Code(804, c.AnalyticCode), 1));
        } else {
            // For currency clients the account is the record's name and the client's name is part
            // 1, the reverse of the rouble clients.
            EXPECT_STREQ("GB29NWBK60161331926819", c.AnalyticName);
            EXPECT_EQ("New Ltd", Part(c, 1));
            EXPECT_EQ("", Part(c, 3));
        }
    }
}

// The staff list kept by hand: an employee added with a cleaned account, three
// deleted of which the database keeps one, the search going round, the choice.
TEST_F(User, StaffAreAddedDeletedSearchedAndChosen) {
    CCompareArray existing;
    StoreStaff(*sql, 584, kStaffAddAll,
               {{"Иванов", "3012000000001"}, {"Петров", "3012000000002"}, {"Сидоров", "3012000000003"}},
               existing, {});
    // Closing a record inserts a row with IsOpen = 0, so refusing that insert for "Петров" makes
    // his deletion fail and leaves the others alone.
    sql->SetLangCmd(
        "CREATE TRIGGER keep_petrov BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 584 AND "
        "NEW.IsOpen = 0 AND NEW.AnalyticName = 'Петров' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_EQ(1, sql->ExecProc());
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStaffDict", "Pardoval.dll"));
    // Dialog 140 is used both for adding and for searching, so its scripts run in the order of
    // opening and the caption shows which use it is.
    std::vector<std::function<void(test::Dialog&)>> edits = {
        [](test::Dialog& d) {
            EXPECT_STREQ("Добавление записи", d.caption());
            d.type(1041, "Кузнецов");
            d.type(1042, "BY 13-NBRB 3600");
            d.click(IDOK);
        },
        [](test::Dialog& d) {
            EXPECT_STREQ("Поиск сотрудника", d.caption());
            d.type(1042, "9999");
            d.click(IDOK);
        },
    };
    size_t edit = 0;
    // With at(), opening the dialog a third time throws an exception and does not read past the
    // list.
    ui.onDialog(140, [&](test::Dialog& d) { edits.at(edit++)(d); });
    std::vector<std::string> left;
    ui.onDialog(139, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CStaffListWnd*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        // Waits for the current cell as well as for the rows: the end of the load puts it on row
        // 1, and that would upset a selection made earlier.
        d.pumpUntil([&] {
            ROWCOL row = 0, col = 0;
            return grid->m_items.GetSize() >= 3 && grid->GetCurrentCell(row, col) && row == 1;
        });
        WaitEnabled(d);
        d.click(1033);
        ASSERT_EQ(4, grid->m_items.GetSize());
        EXPECT_STREQ("BY13NBRB3600", grid->m_items[3].Account()) << "only letters and digits";

        // Two boxes follow the delete: the question, and the message that one record could not be
        // closed.
        ui.answer(IDOK);
        ui.answer(IDOK);
        gx::input::Click(*grid, 1, 1);
        // Rows 1 to 3 are the employees from the start; the one just added is row 4 and is not
        // selected.
        grid->SelectRange(CGXRange().SetRows(1, 3));
        d.click(1036);
        for (INT_PTR i = 0; i < grid->m_items.GetSize(); ++i)
            left.push_back(grid->m_items[i].Name());
        // No current row after the delete.
        ui.answer(IDOK);
        // This command needs a current row and answers with a box when there is none.
        d.click(1037);
        // From the last row: asked to go round, and nothing found.
        gx::input::Click(*grid, 2, 1);
        // Nothing has the account 9999. From the last row the search first asks whether to go on
        // from the top, then says that it is over.
        ui.answer(IDYES);
        ui.answer(IDOK);
        d.click(1039);
        // Both chosen.
        gx::input::Click(*grid, 1, 1);
        grid->SelectRange(CGXRange().SetRows(1, 2));
        d.click(IDOK);
    });
    CCompareArray chosen;
    EXPECT_EQ(1, loader.Get<CIStaffDict>()->ShowStaffDict(&chosen, "", nullptr, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{"Петров", "Кузнецов"}), left);
    const auto& boxes = ui.messages();
    ASSERT_EQ(5u, boxes.size());
    EXPECT_STREQ("Удалить выбранные записи?", boxes[0].text);
    // The text has to start with these words; the record's code after them is left open.
    EXPECT_EQ(0, boxes[1].text.Find("Не могу удалить (закрыть) запись в аналитике 584 с кодом"));
    EXPECT_STREQ("Выберите запись!", boxes[2].text);
    EXPECT_STREQ("Достигнут конец списка. \nПродолжить поиск сначала?", boxes[3].text);
    EXPECT_STREQ("Поиск окончен", boxes[4].text);
    ASSERT_EQ(2, chosen.GetSize());
    EXPECT_STREQ("Значение по умолчанию", chosen[0].AccountType());
    // The closed records are not returned by Open, so the one refused and the one added are what
    // is left.
    std::vector<sChoiceAnalytic> stored = Open(584);
    ASSERT_EQ(2u, stored.size()) << "Иванов and Сидоров closed, Петров kept, Кузнецов added";
}

// The chooser takes several rows as its hint says: Ctrl+click adds a row (and
// takes one away again), Shift+click and Shift with the arrows a range from
// the row last clicked, Ctrl+A all; "Загрузить" takes every row chosen. The
// columns are as wide as their texts.
TEST_F(User, TheStaffChooserTakesTheRowsChosenWithCtrlAndShift) {
    CCompareArray existing;
    StoreStaff(*sql, 584, kStaffAddAll,
               {{"Алексеев", "3012000000001"},
                {"Борисов", "3012000000002"},
                {"Васильев", "3012000000003"},
                {"Кузнецова Анна Сергеевна", "BY84DEMO30140000000000000001"},
                {"Дмитриев", "3012000000005"}},
               existing, {});
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStaffDict", "Pardoval.dll"));
    // Each case names a way of choosing and the employees it must hand over. Rows follow the order
    // in which the staff were stored above, not the alphabet: row 4 is "Кузнецова", row 5
    // "Дмитриев".
    const struct {
        const char* what;
        std::function<void(CStaffListWnd&)> choose;
        std::vector<std::string> taken;
    } cases[] = {
        {"Ctrl+click adds rows",
         [](CStaffListWnd& g) {
             gx::input::Click(g, 1, 1);
             // The key stays down over the clicks until KeyUp. It has to be released within the
             // case, or the next one would start with Ctrl held.
             orn::wnd::KeyDown(VK_CONTROL);
             gx::input::Click(g, 3, 1);
             gx::input::Click(g, 4, 2);
             orn::wnd::KeyUp(VK_CONTROL);
         },
         {"Алексеев", "Васильев", "Кузнецова Анна Сергеевна"}},
        {"Ctrl+click again takes one away",
         [](CStaffListWnd& g) {
             gx::input::Click(g, 2, 1);
             orn::wnd::KeyDown(VK_CONTROL);
             gx::input::Click(g, 5, 1);
             // Row 2 was chosen by the first click and is clicked again with Ctrl, so it drops out
             // and row 5 is left.
             gx::input::Click(g, 2, 1);
             orn::wnd::KeyUp(VK_CONTROL);
         },
         {"Дмитриев"}},
        {"Shift+click takes a range",
         [](CStaffListWnd& g) {
             gx::input::Click(g, 2, 1);
             orn::wnd::KeyDown(VK_SHIFT);
             gx::input::Click(g, 4, 1);
             orn::wnd::KeyUp(VK_SHIFT);
         },
         {"Борисов", "Васильев", "Кузнецова Анна Сергеевна"}},
        {"Shift+Down extends, a plain arrow leaves one",
         [](CStaffListWnd& g) {
             gx::input::Click(g, 1, 1);
             // The last argument is Shift. From row 1 the two presses choose rows 1 to 3; the
             // plain arrow goes on to row 4 and drops the range; the last press takes rows 4 and
             // 5.
             gx::input::Press(VK_DOWN, 0, false, true);
             gx::input::Press(VK_DOWN, 0, false, true);
             gx::input::Press(VK_DOWN);
             gx::input::Press(VK_DOWN, 0, false, true);
         },
         {"Кузнецова Анна Сергеевна", "Дмитриев"}},
        {"Ctrl+A takes all",
         [](CStaffListWnd& g) {
             gx::input::Click(g, 2, 1);
             // The third argument is Ctrl, the fourth, left out here, is Shift.
             gx::input::Press('A', 0, true);
         },
         {"Алексеев", "Борисов", "Васильев", "Кузнецова Анна Сергеевна", "Дмитриев"}},
        {"a click takes one", [](CStaffListWnd& g) { gx::input::Click(g, 3, 2); }, {"Васильев"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.onDialog(139, [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CStaffListWnd*>(CWnd::FromHandlePermanent(d.item(1004)));
            ASSERT_NE(nullptr, grid);
            d.pumpUntil([&] {
                ROWCOL row = 0, col = 0;
                return grid->m_items.GetSize() >= 5 && grid->GetCurrentCell(row, col) && row == 1;
            });
            WaitEnabled(d);
            // Every name and account shows whole, and the names take the room left.
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            // The two columns together fill the room the grid has, neither leaving a gap nor going
            // beyond it.
            EXPECT_EQ(quintarel::ColumnsRoom(*grid), grid->GetColWidth(1) + grid->GetColWidth(2));
            for (ROWCOL row = 1; row <= 5; ++row)
                for (ROWCOL col = 1; col <= 2; ++col) {
                    CGXStyle style;
                    grid->ComposeStyleRowCol(row, col, &style);
                    CFont font;
                    // The text is measured in the font of its own cell, since a width in another
                    // font would prove nothing.
                    LOGFONT lf = style.GetFont().GetLogFont();
                    font.CreateFontIndirect(&lf);
                    CFont* old = dc.SelectObject(&font);
                    EXPECT_LE(dc.GetTextExtent(style.GetValue()).cx, grid->GetColWidth(col))
                        << Cp1251ToUtf8(style.GetValue().GetString());
                    // Put back before font goes out of scope at the end of the loop: a font still
                    // selected in a device context must not be deleted.
                    dc.SelectObject(old);
                }
            // Keys go to the window with the focus, so the grid gets it before the case presses
            // any.
            grid->SetFocus();
            c.choose(*grid);
            d.click(IDOK);
        });
        CCompareArray chosen;
        EXPECT_EQ(1, loader.Get<CIStaffDict>()->ShowStaffDict(&chosen, "", nullptr, nullptr, nullptr));
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
            names.push_back(chosen[i].Name());
        std::vector<std::string> expected = c.taken;
        // Both lists are sorted before the comparison: which employees are handed over matters
        // here, not their order.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names);
    }
}

// The staff list: sorting only on one column chosen by its title.
TEST_F(User, StaffSortsOnlyOnTheOneColumnChosenByItsTitle) {
    CCompareArray existing;
    StoreStaff(*sql, 584, kStaffAddAll,
               {{"Борисов", "3012000000002"}, {"Алексеев", "3012000000009"}, {"Васильев", "3012000000001"}},
               existing, {});
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CStaffDict", "Pardoval.dll"));
    ui.onDialog(139, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CStaffListWnd*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        d.pumpUntil([&] { return grid->m_items.GetSize() >= 3; });
        WaitEnabled(d);
        // The load's end puts the current cell on the first row.
        d.pumpUntil([&] {
            ROWCOL row = 0, col = 0;
            return grid->GetCurrentCell(row, col) && row == 1;
        });
        // Reads the names from the items and not from the cells, so a sort shows as a change in
        // the items themselves.
        auto names = [&] {
            std::vector<std::string> out;
            for (INT_PTR i = 0; i < grid->m_items.GetSize(); ++i)
                out.push_back(grid->m_items[i].Name());
            return out;
        };
        auto sortBy = [&](ROWCOL row, ROWCOL col, const char* item) {
            // The chooser stands in for the user at the popup menu and picks the entry by its
            // text. It has to be set before the right click that opens the menu, and is removed
            // afterwards so that it answers no later one.
            orn::menu::SetPopupChooser(
                [item](HMENU m, HWND, POINT, UINT) { return orn::menu::CommandByText(m, item); });
            gx::input::RightClick(*grid, row, col);
            orn::wnd::PumpPending();
            orn::menu::SetPopupChooser(nullptr);
        };
        const std::vector<std::string> loaded = names();
        // A data cell chosen: no sort.
        gx::input::Click(*grid, 1, 2);
        // A column counts as chosen by its title alone. After a click on a data cell the same
        // command leaves the order as it was loaded.
        sortBy(1, 2, "По убыванию");
        EXPECT_EQ(loaded, names());
        // The account's title: descending by account.
        gx::input::Click(*grid, 0, 2);
        EXPECT_TRUE(grid->SortAllowed());
        // By account from high to low, ending in 9, 2 and 1: Алексеев, Борисов, Васильев.
        sortBy(1, 2, "По убыванию");
        EXPECT_EQ((std::vector<std::string>{"Алексеев", "Борисов", "Васильев"}), names());
        // The name's title: ascending by name.
        gx::input::Click(*grid, 0, 1);
        sortBy(1, 1, "По возрастанию");
        EXPECT_EQ((std::vector<std::string>{"Алексеев", "Борисов", "Васильев"}), names());
        // The name's title was clicked once, before the first of these two sorts, so the choice of
        // the column outlasts a sort.
        sortBy(1, 1, "По убыванию");
        EXPECT_EQ((std::vector<std::string>{"Васильев", "Борисов", "Алексеев"}), names());
        // The current row is drawn as the band.
        gx::input::Click(*grid, 2, 1);
        // The click on a data cell withdrew the chosen column, so sorting is no longer allowed.
        EXPECT_FALSE(grid->SortAllowed());
        CGXStyle band;
        grid->ComposeStyleRowCol(2, 2, &band);
        EXPECT_EQ(RGB(215, 230, 255), band.GetInterior().GetColor());
        d.click(IDCANCEL);
    });
    CCompareArray chosen;
    EXPECT_EQ(2, loader.Get<CIStaffDict>()->ShowStaffDict(&chosen, "", nullptr, nullptr, nullptr));
}

} // namespace
