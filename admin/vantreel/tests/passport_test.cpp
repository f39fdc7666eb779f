// The organisation passport as the administrator edits it from the tree: the
// main page typed key by key, its checks, its save and what was stored; the
// query ID counter; a save the database refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/grid/gridinput.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "pluginlib/passport.h"
#include "scripted_ui.h"

namespace passport_test {

constexpr UINT kQueryIdDialog = 171;
constexpr const char* kSheet = "Паспорт организации";

class Passport : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        LoadPassport(GetPassport(), MainConnection);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        library = ::LoadLibrary("Vantreel.dll");
        ASSERT_NE(nullptr, library);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    void TearDown() override {
        if (admin && ::IsWindow(admin->GetSafeHwnd())) admin->DestroyWindow();
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (library) ::FreeLibrary(library);
        MainConnection = nullptr;
    }
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    static std::vector<CString> Column(const char* text) {
        std::vector<CString> values;
        char value[512] = {};
        MainConnection->SetLangCmd(text);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(value, 500);
                while (MainConnection->Fetch())
                    values.push_back(value);
            }
        return values;
    }
    static CString One(const char* text) {
        std::vector<CString> v = Column(text);
        return v.empty() ? CString("<none>") : v.front();
    }
    // Chooses "Паспорт" in the administrator's tree; the sheet runs modally.
    void OpenPassport() {
        if (!admin) {
            auto entry = reinterpret_cast<void* (*)()>(::GetProcAddress(library, "Vantreel"));
            ASSERT_NE(nullptr, entry);
            admin = static_cast<CBaseChildFrame*>(entry());
            ASSERT_NE(nullptr, admin);
        }
        auto* tree = static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
        HTREEITEM item = nullptr;
        for (HTREEITEM i = tree->GetChildItem(tree->GetChildItem(tree->GetRootItem())); i;
             i = tree->GetNextSiblingItem(i))
            if (tree->GetItemText(i) == "Паспорт") item = i;
        ASSERT_NE(nullptr, item);
        tree->SelectItem(item);
        tree->SetFocus();
        gx::input::Press(VK_RETURN);
    }
    static std::string Setting(long code) {
        std::string sql = "SELECT AnalyticName || '|' || IsOpen || '|' || \"Contents#1\" FROM AnalyticCodes "
                          "WHERE AnalyticType = 810 AND AnalyticCode = " +
                          std::to_string(code);
        return static_cast<const char*>(One(sql.c_str()));
    }

    // Brings the sheet's page forward, as its tab does, and answers it as a dialog of its own.
    static test::Dialog Page(test::Dialog& sheet, int index) {
        auto* s = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheet.hwnd()));
        EXPECT_NE(nullptr, s);
        if (!s) return test::Dialog(sheet.hwnd());
        EXPECT_TRUE(s->SetActivePage(index));
        return test::Dialog(s->GetActivePage()->GetSafeHwnd());
    }
    // A bank of the dictionary (analytic type 3) with its "/"-separated contents.
    static void AddBank(long code, const char* name, const char* contents) {
        char n[256], c[256];
        std::snprintf(n, sizeof n, "%s", name);
        std::snprintf(c, sizeof c, "%s", contents);
        MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                                   "\"Contents#1\", AnalyticName) VALUES (0, 3, @Code, 1, @Contents, @Name)");
        MainConnection->SetParam("@Code", &code);
        MainConnection->SetParam("@Contents", c);
        MainConnection->SetParam("@Name", n);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    CBaseChildFrame* admin = nullptr;
    HMODULE library = nullptr;
};

TEST_F(Passport, TheMainPageIsTypedCheckedSavedAndReadBack) {
    Sql("UPDATE Passport SET FirstFace = ''");
    Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 810 AND AnalyticCode = 25");
    bool refused = false, enterSavedNothing = false;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        d.retype(1000, "ООО \"Ромашка\"");
        d.click(1086); // resident
        d.type(1068, "Директор");
        // No first person: the check names the field and the sheet stays.
        d.click(IDOK);
        // The page is a child of the sheet: the field's own window has the focus.
        refused = !d.ended() && ::GetFocus() == d.item(1003);
        d.type(1003, "Иванов Иван Иванович");
        // Enter in a field moves on and stores nothing.
        d.focus(1004);
        d.press(VK_RETURN);
        enterSavedNothing = !d.ended() && One("SELECT FirstFace FROM Passport") == "";
        d.retype(1004, "Петрова Анна");
        d.type(1103, "Главный бухгалтер");
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(enterSavedNothing);
    ASSERT_GE(ui.messages().size(), 1u);
    EXPECT_EQ(CString("Необходимо заполнить поле \"Директор\"."), ui.messages()[0].text);
    EXPECT_EQ(CString("Проверка"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), ui.messages()[0].icon());
    EXPECT_EQ(1u, ui.messages().size());

    EXPECT_EQ(CString("ООО \"Ромашка\""), One("SELECT NameFirma FROM Passport"));
    EXPECT_EQ(CString("Иванов Иван Иванович"), One("SELECT FirstFace FROM Passport"));
    EXPECT_EQ("Директор|1|/Должность 1 лица/", Setting(1));
    EXPECT_EQ("1|1|/Резидент~нерезидент/", Setting(12));
    // A closed setting is opened again by the save.
    EXPECT_EQ("Главный бухгалтер|1|/Должность 2 лица/", Setting(25));
    EXPECT_STREQ("ООО \"Ромашка\"", GetPassport()->NameFirma);

    // Opened again, the page shows what was stored.
    ui.clearMessages();
    CString name, position, face2;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        name = d.text(1000);
        position = d.text(1068);
        face2 = d.text(1004);
        EXPECT_EQ(1, d.checked(1086));
        d.click(IDCANCEL);
    });
    OpenPassport();
    EXPECT_EQ(CString("ООО \"Ромашка\""), name);
    EXPECT_EQ(CString("Директор"), position);
    EXPECT_EQ(CString("Петрова Анна"), face2);
}

// A save the database refuses keeps the sheet open with the edits; no
// setting is stored on the strength of it.
TEST_F(Passport, ARefusedSaveKeepsTheSheetOpenAndStoresNothingElse) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', NameFirma = 'Старое имя'");
    Sql("CREATE TRIGGER RefusePassport BEFORE UPDATE ON Passport BEGIN SELECT RAISE(ABORT, 'refused'); END");
    bool stayed = false;
    CString kept;
    const std::string settingBefore = Setting(1);
    std::string settingAfterRefusal;
    std::string bankAfterRefusal, headAfterRefusal;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        d.retype(1000, "Новое имя");
        d.type(1068, "Председатель");
        // The other pages were edited too: none of it may be stored on its own.
        test::Dialog bank = Page(d, 1);
        bank.retype(1070, "Новое ЦБУ");
        test::Dialog org = Page(d, 3);
        org.type(1095, "Головная");
        Page(d, 0);
        d.click(IDOK);
        stayed = !d.ended();
        kept = d.text(1000);
        settingAfterRefusal = Setting(1);
        bankAfterRefusal = Setting(4);
        headAfterRefusal = Setting(22);
        Sql("DROP TRIGGER RefusePassport");
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(CString("Новое имя"), kept);
    EXPECT_EQ(settingBefore, settingAfterRefusal);
    EXPECT_EQ("<none>", bankAfterRefusal);
    EXPECT_EQ("<none>", headAfterRefusal);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon() & MB_ICONERROR);
    // The second OK stored the record and then the settings of every page.
    EXPECT_EQ(CString("Новое имя"), One("SELECT NameFirma FROM Passport"));
    EXPECT_EQ("Председатель|1|/Должность 1 лица/", Setting(1));
    EXPECT_EQ("Новое ЦБУ|1|/Местонахождение ЦБУ (наименование)/", Setting(4));
    EXPECT_EQ("Головная|1|/Наименование головной организации/", Setting(22));
}

TEST_F(Passport, TheQueryIdCounterMovesToAFreeIdChosenInItsDialog) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', NameFirma = 'Фирма', LastQueryID = 500");
    Sql("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (501, 9, 17), (502, 9, 17), (600, 9, 17)");
    CString previous, proposed;
    std::vector<CString> refusals;
    ui.onDialog(kQueryIdDialog, [&](test::Dialog& d) {
        previous = d.text(1074);
        proposed = d.text(1075);
        for (const char* id : {"600", "0", "-5"}) {
            d.retype(1075, id);
            d.click(1078);
            EXPECT_FALSE(d.ended()) << id;
        }
        for (const auto& m : ui.messages())
            refusals.push_back(m.text);
        d.retype(1075, "700");
        d.click(1078);
    });
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        d.click(1073);
        d.click(IDOK);
    });
    OpenPassport();
    // The last ID given out is the greatest of the counter and the queries'.
    EXPECT_EQ(CString("600"), previous);
    EXPECT_EQ(CString("601"), proposed);
    ASSERT_EQ(3u, refusals.size());
    EXPECT_EQ(CString("Введенный ID запроса уже существует, пожалуйста, введите другой ID запроса!"),
              refusals[0]);
    EXPECT_EQ(
        CString("ID запроса не может иметь значение 0, пожалуйста, введите другой (больше 0) ID запроса!"),
        refusals[1]);
    EXPECT_EQ(CString("ID запроса не может быть отрицательным числом, пожалуйста, введите другой "
                      "(положительный) ID запроса!"),
              refusals[2]);
    EXPECT_EQ(CString("699"), One("SELECT LastQueryID FROM Passport"));

    // The next query stored gets the chosen ID, and the counter read on the
    // connection that stored it answers that ID, while a connection that
    // stored nothing answers the counter.
    long type = 9, status = 17, id = 0;
    MainConnection->SetProcCmd("OrnQueryHeaderInsert");
    MainConnection->SetParam("@QueryType", &type);
    MainConnection->SetParam("@Status", &status);
    MainConnection->SetParam("@ID", &id, CS_RETURN);
    ASSERT_EQ(1, MainConnection->ExecProc());
    EXPECT_EQ(700, id);
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect(nullptr, nullptr, nullptr, nullptr));
    other.SetProcCmd("OrnQueryHeaderInsert");
    other.SetParam("@QueryType", &type);
    other.SetParam("@Status", &status);
    long otherId = 0;
    other.SetParam("@ID", &otherId, CS_RETURN);
    ASSERT_EQ(1, other.ExecProc());
    EXPECT_EQ(701, otherId);
    auto counter = [](MarvoSql& sql) {
        LONG value = -1;
        sql.SetProcCmd("PassportGetQueryID");
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                sql.Bind(&value);
                while (sql.Fetch()) {
                }
            }
        EXPECT_EQ(1, sql.GetReturnValue());
        return static_cast<long>(value);
    };
    EXPECT_EQ(700, counter(*MainConnection));
    EXPECT_EQ(701, counter(other));
    MarvoSql fresh;
    ASSERT_TRUE(fresh.CreateConnect(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(701, counter(fresh));
    other.ShutConnection();
    fresh.ShutConnection();
}

// The bank page takes a bank by its code, the entrepreneur's page is checked
// against the bank that page shows, and everything is stored and read back.
TEST_F(Passport, TheBankAndEntrepreneurPagesAreTypedCheckedStoredAndReadBack) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', CurrDate = '2024-06-15 00:00:00.000'");
    // A bank of the edition that keeps no branch details; its third part leads its name.
    AddBank(369, "ЗАО \"Зенитбанк\"", "/Минск/ул. Банковая, 2/г. минск////ZENBY2X/");
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
        "(0, 810, 5, 1, 'Старый адрес ЦБУ')");
    CString bankName, bic;
    bool branchHidden = false;
    std::vector<CString> refusals;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        test::Dialog bank = Page(d, 1);
        EXPECT_EQ(CString("ОАО \"ДЕМОБАНК\""), bank.text(1008));
        // Enter in a field of this page moves on within it and stores nothing.
        bank.focus(1070);
        bank.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1, dynamic_cast<CPropertySheet*>(CWnd::FromHandle(d.hwnd()))->GetActiveIndex());
        EXPECT_EQ(1071, bank.focusId());
        bank.retype(1007, "999");
        bank.focus(1070);
        EXPECT_EQ(CString(""), bank.text(1008));
        bank.retype(1007, "369");
        bank.focus(1067);
        bankName = bank.text(1008);
        bic = bank.text(1009);
        branchHidden = !bank.isVisible(1069) && !bank.isVisible(1070) && !bank.isVisible(1071);

        test::Dialog ip = Page(d, 2);
        EXPECT_FALSE(ip.isEnabled(1090));
        ip.click(1081);
        ip.choose(1089, "03 - Паспорт гражданина (идентификационный номер)");
        ip.type(1090, "ab12345"); // lower case is taken as capitals; seven characters are too few
        ip.retype(1091, "16062024");
        ip.type(1082, "Московский РУВД г. Минска");
        Page(d, 0).type(1094, "ZENIT");
        Page(d, 2);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ip.retype(1090, "AB1234567");
        d.click(IDOK); // the issue date is after the operational date
        EXPECT_FALSE(d.ended());
        ip.retype(1091, "15062024");
        for (const auto& m : ui.messages())
            refusals.push_back(m.text);
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_EQ(CString("Г. МИНСК, ЗАО \"ЗЕНИТБАНК\""), bankName);
    EXPECT_EQ(CString("ZENBY2X"), bic);
    EXPECT_TRUE(branchHidden);
    ASSERT_EQ(2u, refusals.size());
    EXPECT_EQ(
        CString("Значение поля \"Реквизиты документа, удостоверяющего личность (серия и номер)\"\r\nдолжно "
                "быть следующего формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем регистре, "
                "NNNNNNN - 7 цифр."),
        refusals[0]);
    EXPECT_EQ(
        CString(
            "Некорректное значение поля \"Реквизиты документа, удостоверяющего личность (дата выдачи)\"."),
        refusals[1]);

    EXPECT_EQ(CString("369|Г. МИНСК, ЗАО \"ЗЕНИТБАНК\""), One("SELECT MFO || '|' || BankName FROM Passport"));
    EXPECT_EQ(369, GetGlobalData()->MFO);
    // The edition keeps no branch: the stored branch details are emptied.
    EXPECT_EQ("|1|/Адрес ЦБУ/", Setting(5));
    EXPECT_EQ("1|1|/Индивидуальный предприниматель (1 - да, 0 или пусту - нет)/", Setting(9));
    EXPECT_EQ("03|1|/Тип документа, удостоверяющего личность, 175 справочник/", Setting(16));
    EXPECT_EQ("AB1234567|1|/Серия и номер документа, удостоверяющего личность/", Setting(17));
    EXPECT_EQ("15.06.2024|1|/Дата выдачи документа/", Setting(18));
    EXPECT_EQ(
        "Московский РУВД г. Минска|1|/Индивидуальный предприниматель, кто выдал документ удостоверяющий "
        "личность/",
        Setting(11));
    // The additional-information page was never opened: nothing of it is stored.
    EXPECT_EQ("<none>", Setting(26));

    // Read back; then the box turned off clears the stored document.
    ui.clearMessages();
    CString number, date;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        EXPECT_EQ(CString("369"), Page(d, 1).text(1007));
        test::Dialog ip = Page(d, 2);
        EXPECT_EQ(1, ip.checked(1081));
        number = ip.text(1090);
        date = ip.text(1091);
        ip.click(1081);
        EXPECT_FALSE(ip.isEnabled(1090));
        test::Dialog org = Page(d, 3);
        org.type(1095, "ОАО \"Холдинг\"");
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_EQ(CString("AB1234567"), number);
    EXPECT_EQ(CString("15.06.2024"), date);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ("0|1|/Индивидуальный предприниматель (1 - да, 0 или пусту - нет)/", Setting(9));
    EXPECT_EQ("-1|1|/Тип документа, удостоверяющего личность, 175 справочник/", Setting(16));
    EXPECT_EQ("|1|/Серия и номер документа, удостоверяющего личность/", Setting(17));
    EXPECT_EQ("|1|/Дата выдачи документа/", Setting(18));
    EXPECT_EQ("ОАО \"Холдинг\"|1|/Наименование головной организации/", Setting(22));
    // A legal form never chosen is stored as -1.
    EXPECT_EQ("-1|1|/Организационно-правовая форма клиента/", Setting(26));
}

// What the main page makes of the name for the bank the bank page shows.
TEST_F(Passport, TheNameRulesFollowTheBankTheBankPageShows) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = ''");
    AddBank(369, "ЗАО \"Зенитбанк\"", "/Минск////////");
    struct Case {
        const char* bank;
        const char* name;
        const char* address;
        const char* stored; // null: refused
    };
    const std::string name60(60, 'N'), address44(44, 'A'), address45(45, 'A');
    const Case cases[] = {
        {"795", "Петров Индивидуальный Предприниматель", "Минск", "Петров"},
        {"795", "ИП индивидуальный предприниматель Петров П. П.", "Минск", "ИП Петров П. П."},
        {"795", "индивидуальный предприниматель Петров", "Минск", "Петров"},
        {"795", "ООО Ромашка (РБ)", "Минск", "ООО Ромашка"},
        {"369", name60.c_str(), address44.c_str(), name60.c_str()},
        {"369", name60.c_str(), address45.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("UPDATE Passport SET NameFirma = 'Прежнее', MFO = 795, BankName = 'ОАО \"Демобанк\"'");
        LoadPassport(GetPassport(), MainConnection);
        ui.clearMessages();
        ui.onDialog(kSheet, [&](test::Dialog& d) {
            d.retype(1000, c.name);
            d.retype(1001, c.address);
            test::Dialog bank = Page(d, 1);
            bank.retype(1007, c.bank);
            bank.focus(1067);
            if (std::string(c.bank) == "369") Page(d, 0).retype(1094, "ZENIT");
            d.click(IDOK);
            if (!c.stored) {
                EXPECT_FALSE(d.ended());
                d.click(IDCANCEL);
            }
        });
        OpenPassport();
        if (c.stored) {
            EXPECT_EQ(CString(c.stored), One("SELECT NameFirma FROM Passport"));
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_EQ(CString("Прежнее"), One("SELECT NameFirma FROM Passport"));
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(
                CString("Поля \"Наименование\" и \"Юридический адрес\" в сумме (включая символ-разделитель "
                        "пробел) превышают 105 символов"),
                ui.messages()[0].text);
        }
    }
}

// The workplace's switches: for one bank's edition a fresh "OrnClient.ini" gets
// the locks of both pages written and applied; another keeps its identity
// fields read-only unless the program folder's "ornclient.ini" allows editing.
TEST_F(Passport, TheWorkplaceSwitchesLockFields) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', BankName = 'ОАО \"Славия\"', MFO = 803");
    LoadPassport(GetPassport(), MainConnection);
    bool nameLocked = false, addressOpen = false, boxLocked = false;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        nameLocked = !d.isEnabled(1000) && !d.isEnabled(1006) && !d.isEnabled(1086) && !d.isEnabled(1087);
        addressOpen = d.isEnabled(1001) && d.isEnabled(1003);
        boxLocked = !Page(d, 2).isEnabled(1081);
        d.click(IDCANCEL);
    });
    OpenPassport();
    EXPECT_TRUE(nameLocked);
    EXPECT_TRUE(addressOpen);
    EXPECT_TRUE(boxLocked);
    auto ini = [&](const char* section, const char* key) {
        char value[64] = {};
        ::GetPrivateProfileString(section, key, "<none>", value, sizeof value, inst.path("OrnClient.ini"));
        return std::string(value);
    };
    EXPECT_EQ("1", ini("OrnAdminPage1", "IsUse"));
    EXPECT_EQ("0", ini("OrnAdminPage1", "IsEnableClientName"));
    EXPECT_EQ("1", ini("OrnAdminPage1", "IsEnableFace2Position"));
    EXPECT_EQ("0", ini("OrnAdminPage3", "IsEnableIndividualEntrepreneur"));
    EXPECT_EQ("0", ini("OrnAdminPage3", "IsEnableDocumentIdNumber"));

    Sql("UPDATE Passport SET BankName = 'ОАО \"Приортраст\"', MFO = 749");
    LoadPassport(GetPassport(), MainConnection);
    for (const char* edit : {"0", "1"}) {
        inst.writeIni("ornclient.ini", "PASSPORT", "EDIT", edit);
        bool readOnly = false;
        ui.onDialog(kSheet, [&](test::Dialog& d) {
            readOnly = true;
            for (int id : {1000, 1001, 1006})
                readOnly = readOnly && (::GetWindowLong(d.item(id), GWL_STYLE) & ES_READONLY) != 0;
            d.click(IDCANCEL);
        });
        OpenPassport();
        EXPECT_EQ(std::string(edit) == "0", readOnly) << edit;
    }
}

// The main page as the record's bank edition lays it out: a list of the crypto
// modules for one edition, the legal address's length counter for another.
TEST_F(Passport, TheMainPageFollowsTheRecordsBankEdition) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', BankName = 'ЗАО \"Зенитбанк\"', MFO = "
        "369, "
        "CryptDLL = 'vespiran.dll'");
    AddBank(369, "ЗАО \"Зенитбанк\"", "/Минск////////");
    LoadPassport(GetPassport(), MainConnection);
    CString chosen;
    bool editHidden = false;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        editHidden = !d.isVisible(1009);
        chosen = d.text(1105);
        d.choose(1105, "Mirvoskan.dll");
        d.type(1094, "ZENIT");
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_TRUE(editHidden);
    EXPECT_EQ(CString("Vespiran.dll"), chosen);
    EXPECT_EQ(CString("Mirvoskan.dll"), One("SELECT CryptDLL FROM Passport"));

    Sql("UPDATE Passport SET BankName = 'ОАО \"Инвестор\"', MFO = 964, Adress = 'Минск'");
    LoadPassport(GetPassport(), MainConnection);
    std::vector<CString> counts;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(1009));
        EXPECT_FALSE(d.isVisible(1105));
        counts.push_back(d.text(1108));
        d.type(1001, ", 5");
        counts.push_back(d.text(1108));
        d.click(IDCANCEL);
    });
    OpenPassport();
    EXPECT_EQ((std::vector<CString>{"5 симв.", "8 симв."}), counts);
}

// The demo bank's edition checks the entrepreneur's document by rules of its
// own and keeps the composite document text out of reach.
TEST_F(Passport, TheEntrepreneurPageKeepsTheDemoBanksRules) {
    Sql("UPDATE Passport SET FirstFace = 'Иванов', SecondFace = '', CurrDate = '2024-06-15 00:00:00.000'");
    bool compositeOff = false;
    ui.onDialog(kSheet, [&](test::Dialog& d) {
        test::Dialog ip = Page(d, 2);
        ip.click(1081);
        compositeOff = !ip.isEnabled(1075) && ip.isEnabled(1090);
        ip.choose(1089, "06 - Идентификационная карта");
        ip.type(1090, "A1234567B");
        ip.retype(1091, "15062024");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ip.retype(1090, "AB1234567");
        d.click(IDOK); // no issuing body
        EXPECT_FALSE(d.ended());
        ip.type(1082, "РУВД");
        d.click(IDOK); // no personal number for this document type
        EXPECT_FALSE(d.ended());
        ip.type(1092, "3010180A001PB5");
        d.click(IDOK);
    });
    OpenPassport();
    EXPECT_TRUE(compositeOff);
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(
        CString("Значение поля \"Реквизиты документа, удостоверяющего личность (серия и номер)\"\r\nдолжно "
                "быть следующего формата:\r\n\r\nCCNNNNNNN, где CC - латинские буквы в верхнем регистре, "
                "NNNNNNN - 7 цифр."),
        ui.messages()[0].text);
    EXPECT_EQ(
        CString("Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность (орган, выдаший "
                "документ)\"."),
        ui.messages()[1].text);
    EXPECT_EQ(CString("Необходимо заполнить поле \"Реквизиты документа, удостоверяющего личность "
                      "(идентификационный (личный) номер)\"."),
              ui.messages()[2].text);
    EXPECT_EQ("06|1|/Тип документа, удостоверяющего личность, 175 справочник/", Setting(16));
    EXPECT_EQ("3010180A001PB5|1|/Идентификационный (личный) номер/", Setting(19));
}

} // namespace passport_test
