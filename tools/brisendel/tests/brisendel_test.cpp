// The IBAN migration as the administrator walks it: the wizard opened by its
// entry point on the bank's archive (an uncompressed RAR the test writes),
// every step to the database update, and the hand-over; a failing SQL file
// leaves the database as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/module.h"
#include "platform/win/mfc/propsheet.h"
#include "platform/win/window/sysmenu.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/process.h"
#include "testing/scripted_ui.h"
#include "tools/brisendel/brisendelres.h"
#include "tools/common/tests/adminhost.h"
#include "tools/brisendel/tests/rarwriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaption = "Переход ПО \"Ортана\" на счета в формате IBAN";
constexpr const char* kNoVostrelin =
    "Не найден файл Vostrelin.exe в рабочем каталоге программы. Обновление не может быть корректно "
    "установлено.\r\nПрограмма завершает свою работу.";

struct IbanMigration : test::AdminHost {
    int (*upgrade)(int) = nullptr;
    int (*check)() = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open("Brisendel.dll"));
        upgrade = Entry<int (*)(int)>("OrnIBANUpgrade");
        check = Entry<int (*)()>("OrnCheckAndInstUpgradeIBAN");
        ASSERT_TRUE(upgrade && check);
        // The bank's table covers every account of the client.
        Exec("DELETE FROM OrnAccounts");
        Exec("INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr) VALUES "
             "('BY20BANK30120000000012345678', 3012, 12345678, 9, 933)");
    }
    bool TableExists(const char* name) {
        MainConnection->SetLangCmd((std::string("SELECT count(*) FROM ") + name).c_str());
        return MainConnection->ExecProc() >= 0;
    }
    void WriteArchive(const std::vector<std::pair<std::string, std::string>>& items) {
        test::WriteStoredRar(inst.dir().native("OrnIBANUpgrade.rar"), items);
    }
    // A control of the page shown now (the pages share their ids).
    static CWnd* Active(test::Dialog& d, int id) {
        auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(d.hwnd()));
        return sheet->GetActivePage()->GetDlgItem(id);
    }
    static CString ActiveText(test::Dialog& d, int id) {
        CString text;
        Active(d, id)->GetWindowText(text);
        return text;
    }
    static CString Title(test::Dialog& d) { return ActiveText(d, IDC_IBAN_TITLE); }
    // Steps 1 to 4 with Next, each checked as it comes.
    static void ToStepFive(test::Dialog& d) {
        EXPECT_EQ(CString("Шаг 1 из 5: Подготовка к обновлению"), Title(d));
        d.click(ID_WIZNEXT);
        EXPECT_EQ(CString("Шаг 2 из 5: Проверка наличия обновления"), Title(d));
        EXPECT_EQ(CString("Файл обновления найден. Для продолжения установки нажмите кнопку \"Далее\""),
                  ActiveText(d, IDC_IBAN_STATUS));
        d.click(ID_WIZNEXT);
        EXPECT_EQ(CString("Шаг 3 из 5: Проверка подключения"), Title(d));
        EXPECT_EQ(
            CString("Подключение к системе установлено корректно. Для продолжения установки нажмите кнопку "
                    "\"Далее\""),
            ActiveText(d, IDC_IBAN_STATUS));
        d.click(ID_WIZNEXT);
        EXPECT_EQ(CString("Шаг 4 из 5: Проверка наличия данных в таблице соответствия счетов"), Title(d));
        auto* map = static_cast<CListCtrl*>(Active(d, IDC_IBAN_MAP));
        EXPECT_EQ(1, map->GetItemCount());
        EXPECT_EQ(CString("3012123456789"), map->GetItemText(0, 0));
        EXPECT_EQ(CString("BY20BANK30120000000012345678"), map->GetItemText(0, 1));
        EXPECT_EQ(
            CString("Таблица соответствия заполнена. Для продолжения установки нажмите кнопку \"Далее\""),
            ActiveText(d, IDC_IBAN_STATUS));
        d.click(ID_WIZNEXT);
        EXPECT_EQ(CString("Шаг 5 из 5: Установка обновления"), Title(d));
    }
    static void Install(test::Dialog& d) {
        d.click(ID_WIZFINISH);
        d.pumpUntil([&] {
            const CString text = d.text(ID_WIZFINISH);
            return text.Left(6) == "Готово" || text == "Закрыть";
        });
    }
};

TEST_F(IbanMigration, TheArchiveIsUnpackedAndItsFilesRunInTheirOrderThenTheHostCloses) {
    WriteArchive(
        {{"OrnIBANUpgrade/scenario", "2.sql\r\n  1.sql\t\r\n3.sql"}, // the last line without CR LF
         {"OrnIBANUpgrade/1.sql", "INSERT INTO Migrated(Step, Before) SELECT 2, count(*) FROM Migrated;"},
         {"OrnIBANUpgrade/2.sql", "CREATE TABLE Migrated(Step INTEGER, Before INTEGER);\n"
                                  "INSERT INTO Migrated(Step, Before) VALUES (1, 0);"},
         {"OrnIBANUpgrade/3.sql", "INSERT INTO Migrated(Step, Before) SELECT 3, count(*) FROM Migrated;"}});
    CString percent;
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        ToStepFive(d);
        EXPECT_EQ(CString("Установить"), d.text(ID_WIZFINISH));
        Install(d);
        EXPECT_EQ(
            CString("Обновление базы данных проведено успешно. Для продолжения обновления необходимо закрыть "
                    "приложение (кнопка \"Готово\")."),
            ActiveText(d, IDC_IBAN_STATUS));
        percent = ActiveText(d, IDC_IBAN_PERCENT);
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(1, upgrade(0));
    EXPECT_EQ(CString("100%"), percent);
    EXPECT_EQ(3, Count("SELECT count(*) FROM Migrated"));
    EXPECT_EQ(1, Count("SELECT Before FROM Migrated WHERE Step = 2"));
    EXPECT_EQ(2, Count("SELECT Before FROM Migrated WHERE Step = 3"));
    EXPECT_TRUE(ui.messages().empty());
    // The host closed for maintenance, Vostrelin took the unpacked folder over
    // and the archive left the program folder.
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
    EXPECT_FALSE(::IsWindow(mainWindow));
    EXPECT_TRUE(test::WaitForText(inst.dir().native("Upgrades/OrnIBANUpgrade/loaded.orn"),
                                  "Обновление установлено", 60000));
    EXPECT_FALSE(fs::exists(inst.dir().native("OrnIBANUpgrade.rar")));
    EXPECT_TRUE(fs::exists(inst.dir().native("Upgrades/OrnIBANUpgrade.rar")));
}

TEST_F(IbanMigration, AnUpdateWithoutSqlGoesOnToTheHandOverAndAMissingVostrelinIsTold) {
    WriteArchive({{"OrnIBANUpgrade/readme.txt", "Только файлы программы"}});
    fs::remove(inst.dir().native("Vostrelin"));
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        ToStepFive(d);
        Install(d);
        EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("В данном обновлении нет изменений базы данных."));
        d.click(ID_WIZFINISH);
    });
    ui.answer(IDOK);
    EXPECT_EQ(1, upgrade(0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString(kNoVostrelin), ui.messages()[0].text);
    EXPECT_EQ(42, GetGlobalData()->CloseCode);
    EXPECT_FALSE(::IsWindow(mainWindow));
    // Nothing was started: the archive stays for the next start.
    EXPECT_TRUE(fs::exists(inst.dir().native("OrnIBANUpgrade.rar")));
}

// The migration's files committed and Vostrelin missing: the archive stays,
// and the next start offers the hand-over again without running them on the
// migrated database.
TEST_F(IbanMigration, ACommittedMigrationIsNotRunAgainWhenItsHandOverFailed) {
    WriteArchive({{"OrnIBANUpgrade/1.sql", "CREATE TABLE IF NOT EXISTS Migrated(Step INTEGER); "
                                           "INSERT INTO Migrated VALUES (1);"}});
    fs::remove(inst.dir().native("Vostrelin"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ui.clearMessages();
        ui.onDialog(kCaption, [&](test::Dialog& d) {
            ToStepFive(d);
            Install(d);
            EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("Обновление базы данных проведено успешно."))
                << Cp1251ToUtf8(ActiveText(d, IDC_IBAN_STATUS).GetString());
            d.click(ID_WIZFINISH);
        });
        ui.answer(IDOK);
        EXPECT_EQ(1, upgrade(0));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString(kNoVostrelin), ui.messages()[0].text);
        EXPECT_TRUE(fs::exists(inst.dir().native("OrnIBANUpgrade.rar")));
        EXPECT_EQ(1, Count("SELECT count(*) FROM Migrated"));
        EXPECT_EQ(1, Count("SELECT count(*) FROM OrnUpgradeApplied WHERE Name = 'ORNIBANUPGRADE.RAR'"));
    }
}

TEST_F(IbanMigration, AFailingFileLeavesTheDatabaseAsItWasAndNothingIsHandedOver) {
    WriteArchive(
        {{"OrnIBANUpgrade/1.sql", "CREATE TABLE Migrated(Step INTEGER); INSERT INTO Migrated VALUES (1);"},
         {"OrnIBANUpgrade/2.sql", "INSERT INTO NoSuchTable VALUES (1);"}});
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        ToStepFive(d);
        Install(d);
        EXPECT_EQ(CString("Закрыть"), d.text(ID_WIZFINISH));
        const CString status = ActiveText(d, IDC_IBAN_STATUS);
        EXPECT_EQ(0, status.Find("Невозможно выполнить SQL-запрос из файла "))
            << Cp1251ToUtf8(status.GetString());
        EXPECT_NE(-1, status.Find("2.sql"));
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(1, upgrade(0));
    MainConnection->SetLangCmd("SELECT count(*) FROM Migrated");
    EXPECT_LT(MainConnection->ExecProc(), 0); // the table of the first file is gone with the rollback
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(0, GetGlobalData()->CloseCode);
}

TEST_F(IbanMigration, ADamagedArchiveOrOneThatLeavesItsFolderEndsTheInstallation) {
    for (bool climbing : {false, true}) {
        SCOPED_TRACE(climbing ? "a name that leaves the upgrade folder" : "not an archive");
        if (climbing)
            WriteArchive({{"OrnIBANUpgrade/1.sql", "CREATE TABLE Migrated(Step INTEGER);"},
                          {"../Vostrelin", "#!/bin/sh\n"}});
        else
            inst.writeFile("OrnIBANUpgrade.rar", "Rar!\x1A\x07 not an archive");
        ui.onDialog(kCaption, [&](test::Dialog& d) {
            ToStepFive(d);
            Install(d);
            EXPECT_EQ(
                CString(
                    "Архив обновления поврежден! Дальнейшая установка обновления невозможна, обратитесь в "
                    "банк"),
                ActiveText(d, IDC_IBAN_STATUS));
            d.click(ID_WIZFINISH);
        });
        EXPECT_EQ(1, upgrade(0));
        EXPECT_FALSE(TableExists("Migrated"));
        EXPECT_FALSE(fs::exists(inst.dir().native("Upgrades/Vostrelin")));
    }
    // Cancel on the first step, confirmed: nothing done, and the program goes
    // on as the first step says (no word of it ending). Each paragraph of
    // that step stands whole in one label.
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        CWnd* page = static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(d.hwnd()))->GetActivePage();
        int paragraphs = 0;
        for (CWnd* w = page->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
            CString text;
            w->GetWindowText(text);
            if (w->GetDlgCtrlID() != 0xFFFF || text.GetLength() < 40) continue;
            ++paragraphs;
            EXPECT_EQ(-1, text.Find("завершит")) << Cp1251ToUtf8(text);
            const char last = text[text.GetLength() - 1];
            EXPECT_TRUE(last == '.' || last == '"' || last == ')') << "a paragraph cut: " << Cp1251ToUtf8(text);
        }
        EXPECT_EQ(5, paragraphs);
        d.click(IDCANCEL);
    });
    ui.answer(IDYES);
    EXPECT_EQ(0, upgrade(0));
    EXPECT_EQ(CString("Подтверждение отмены"), ui.messages().back().caption);
}

// Step 3 lists who is connected: the user himself, once however many
// connections he has; a second user keeps the update back until he leaves.
TEST_F(IbanMigration, TheConnectionStepWaitsUntilTheInstallerIsAlone) {
    WriteArchive({{"OrnIBANUpgrade/readme.txt", "-"}});
    MarvoSql again; // the user's own second connection
    ASSERT_TRUE(again.CreateConnect());
    auto second = std::make_unique<MarvoSql>();
    // On the embedded database a second user is a connection in his name; on
    // the server he would be a login of his own, which the tests' server has not.
    const bool twoUsers = !test::OnDatabaseServer() && second->CreateConnect(nullptr, nullptr, "petrov");
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        d.click(ID_WIZNEXT);
        d.click(ID_WIZNEXT);
        auto* users = static_cast<CListCtrl*>(Active(d, IDC_IBAN_USERS));
        ASSERT_EQ(twoUsers ? 2 : 1, users->GetItemCount());
        bool me = false;
        for (int i = 0; i < users->GetItemCount(); ++i)
            me |= users->GetItemText(i, 0) == MarvoSql::GetMainUserName();
        // The server lists its own login of the program, not the user's name.
        EXPECT_TRUE(me || test::OnDatabaseServer());
        if (twoUsers) {
            EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("Дальнейшая установка обновления невозможна"));
            EXPECT_FALSE(d.isEnabled(ID_WIZNEXT));
            second.reset(); // he leaves
            d.click(IDC_IBAN_REFRESH);
            EXPECT_EQ(1, users->GetItemCount());
        }
        EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("Подключение к системе установлено корректно."));
        EXPECT_TRUE(d.isEnabled(ID_WIZNEXT));
        d.click(IDCANCEL);
    });
    ui.answer(IDYES);
    EXPECT_EQ(0, upgrade(0));
}

// Without the bank's table the update waits; the request for it is made once.
TEST_F(IbanMigration, AMissingTableIsRequestedFromTheBankOnce) {
    WriteArchive({{"OrnIBANUpgrade/readme.txt", "-"}});
    Exec("DELETE FROM OrnAccIBAN");
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        for (int i = 0; i < 3; ++i)
            d.click(ID_WIZNEXT);
        EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("Таблица соответствия счетов не заполнена!"));
        EXPECT_FALSE(d.isEnabled(ID_WIZNEXT));
        d.click(IDC_IBAN_REQUEST);
        d.click(IDC_IBAN_REQUEST);
        d.click(IDCANCEL);
    });
    ui.answer(IDYES); // make the request
    ui.answer(IDOK);  // made
    ui.answer(IDOK);  // one waits already
    ui.answer(IDYES); // leave the wizard
    EXPECT_EQ(0, upgrade(0));
    ASSERT_EQ(4u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Сформировать и подготовить к отправке запрос \"193 - "));
    EXPECT_EQ(0, ui.messages()[1].text.Find("Запрос успешно сформирован!"));
    EXPECT_EQ(
        0, ui.messages()[2].text.Find("У Вас уже есть сформированный и готовый к отправке запрос \"193 - "));
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE QueryType = 193 AND Status = 17"));
}

// The archive's path as the user types it in step 2.
TEST_F(IbanMigration, TheArchivePathMustNameTheArchiveInAFullPath) {
    inst.writeFile("elsewhere/ornibanupgrade.RAR", "x");
    const struct {
        CString path;
        const char* status;
    } cases[] = {
        {"", "Файл обновления не найден."},
        {"OrnIBANUpgrade.rar", "Файл обновления НЕ соответствует заданному формату"},
        {inst.path("elsewhere/other.rar"), "Файл обновления НЕ соответствует заданному формату"},
        {inst.path("nowhere/OrnIBANUpgrade.rar"), "Файл обновления не найден."},
        {inst.path("elsewhere/ornibanupgrade.RAR"), "Файл обновления найден."},
    };
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        d.click(ID_WIZNEXT);
        for (const auto& c : cases) {
            Active(d, IDC_IBAN_ARCHIVE_PATH)->SetWindowText(c.path);
            const CString status = ActiveText(d, IDC_IBAN_STATUS);
            EXPECT_EQ(0, status.Find(c.status))
                << Cp1251ToUtf8(c.path.GetString()) << ": " << Cp1251ToUtf8(status.GetString());
            EXPECT_EQ(CString(c.status) == "Файл обновления найден.", d.isEnabled(ID_WIZNEXT));
        }
        d.click(IDCANCEL);
    });
    ui.answer(IDYES);
    EXPECT_EQ(0, upgrade(0));
}

TEST_F(IbanMigration, AUserWithoutTheAdministratorsRoleIsRefusedAtStartAndAtStepFive) {
    WriteArchive({{"OrnIBANUpgrade/1.sql", "CREATE TABLE Migrated(Step INTEGER);"}});
    Exec("DELETE FROM OfficerRoles WHERE RoleID = 0");
    ui.answer(IDOK);
    EXPECT_EQ(1, check());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Обнаружено обновление системы Ортана."));
    // The host is asked to close; taken off the queue here, so that the shell stays for the rest.
    MSG close;
    ASSERT_TRUE(::PeekMessage(&close, main->GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(static_cast<WPARAM>(SC_CLOSE), close.wParam);
    // Opened at step 5, past step 3: the gate holds there too.
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Шаг 5 из 5: Установка обновления"), Title(d));
        d.click(ID_WIZFINISH);
        EXPECT_EQ(0, ActiveText(d, IDC_IBAN_STATUS).Find("ВЫ НЕ ОБЛАДАЕТЕ ДОСТАТОЧНЫМИ ПРАВАМИ"));
        EXPECT_EQ(CString("Установить"), d.text(ID_WIZFINISH));
        d.click(ID_WIZBACK);
        EXPECT_EQ(CString("Шаг 4 из 5: Проверка наличия данных в таблице соответствия счетов"), Title(d));
        d.click(IDCANCEL);
    });
    ui.answer(IDYES);
    EXPECT_EQ(0, upgrade(1));
    MainConnection->SetLangCmd("SELECT count(*) FROM Migrated");
    EXPECT_LT(MainConnection->ExecProc(), 0);
}

// The caption's close box leaves the wizard through the cancel question on
// the steps before the installation; on the installation step it is greyed.
TEST_F(IbanMigration, TheCloseBoxIsGreyedOnTheInstallationStep) {
    WriteArchive({{"OrnIBANUpgrade/1.sql", "CREATE TABLE Migrated(Step INTEGER);"}});
    auto closeGreyed = [](test::Dialog& d) {
        return (::GetMenuState(::GetSystemMenu(d.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        EXPECT_FALSE(closeGreyed(d));
        ToStepFive(d);
        EXPECT_TRUE(closeGreyed(d));
        d.close();
        d.pump();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(ui.messages().empty()); // not even the question
        d.click(ID_WIZBACK);
        EXPECT_FALSE(closeGreyed(d));
        d.close();
        d.pump();
    });
    ui.answer(IDYES);
    EXPECT_EQ(0, upgrade(0));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Подтверждение отмены"), ui.messages()[0].caption);
    EXPECT_FALSE(TableExists("Migrated"));
}

// The pages show their pictures: each step's header with its white turned
// into the face colour, and the owner-drawn buttons their icon left of a
// text that stays clear of it, both shifted while pressed.
TEST_F(IbanMigration, TheStepsShowTheirHeaderPicturesAndIconButtons) {
    WriteArchive({{"OrnIBANUpgrade/1.sql", "CREATE TABLE Migrated(Step INTEGER);"}});
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    auto picture = [](CWnd* w) {
        ::InvalidateRect(w->GetSafeHwnd(), nullptr, TRUE);
        ::UpdateWindow(w->GetSafeHwnd());
        return orn::gdi::Picture(w->GetSafeHwnd());
    };
    ui.onDialog(kCaption, [&](test::Dialog& d) {
        orn::gdi::Recording header = picture(Active(d, IDC_IBAN_HEADER));
        EXPECT_TRUE(header.Shows(RGB(0, 0, 128))) << header.Describe(); // step 1's navy "i"
        EXPECT_TRUE(header.Shows(face));
        EXPECT_FALSE(header.Shows(RGB(255, 255, 255)));
        d.click(ID_WIZNEXT);
        d.click(ID_WIZNEXT);
        ASSERT_EQ(CString("Шаг 3 из 5: Проверка подключения"), Title(d));
        header = picture(Active(d, IDC_IBAN_HEADER));
        EXPECT_TRUE(header.Shows(RGB(70, 130, 200))) << header.Describe(); // step 3's screens
        CWnd* refresh = Active(d, IDC_IBAN_REFRESH);
        orn::gdi::Recording button = picture(refresh);
        EXPECT_TRUE(button.Shows(RGB(0, 128, 0))) << button.Describe(); // the green ring
        EXPECT_FALSE(button.Shows(orn::res::kIconMask));
        const orn::gdi::Operation* text = button.FindText("Обновить");
        ASSERT_NE(nullptr, text) << button.Describe();
        EXPECT_GE(text->origin.x, 30) << button.Describe();
        const auto icons = button.OfKind(orn::gdi::OpKind::Icon);
        ASSERT_EQ(1u, icons.size());
        EXPECT_EQ(6, icons[0]->rect.left);
        EXPECT_EQ(24, icons[0]->rect.right - icons[0]->rect.left);
        const LONG textX = text->origin.x;
        refresh->SendMessage(BM_SETSTATE, TRUE);
        button = picture(refresh);
        ASSERT_EQ(1u, button.OfKind(orn::gdi::OpKind::Icon).size());
        EXPECT_EQ(8, button.OfKind(orn::gdi::OpKind::Icon)[0]->rect.left);
        ASSERT_NE(nullptr, button.FindText("Обновить"));
        EXPECT_EQ(textX + 2, button.FindText("Обновить")->origin.x);
        refresh->SendMessage(BM_SETSTATE, FALSE);
        EXPECT_TRUE(picture(Active(d, IDC_IBAN_BACKUP)).Shows(RGB(0, 0, 128))); // the disk
        d.click(IDCANCEL);
    });
    ui.answer(IDYES);
    upgrade(0);
}

} // namespace
