// The module's dialogs as the user meets them through its AddEditQuery: the
// account request form, and for an answered request the bank answer import
// dialog with its pages, its size and layout, and the corrections made to the
// received accounts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../resources.h"
#include "plugins/accounts/Nestoral/resources.h"
#include "plugins/accounts/Oldricht/resources.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "database/tests/db_helpers.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/sessionstart.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace irvantle;

const char* const kFile = ".\\TXT\\Accs5.dat";

struct Passport3 {
    const char *unn, *name, *address;
};

struct ImportDialog : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    std::vector<CString> boxes;
    char bankName[sizeof GetPassport()->BankName] = {};

    explicit ImportDialog(test::Installation::Logins logins = test::Installation::RunLogins())
        : inst(logins) {
        MainConnection = &test::database();
        GetGlobalData()->IbanMode = 0;
        InstallIbanSetup(); // the account fields as a session in this mode has them
        std::memcpy(bankName, GetPassport()->BankName, sizeof bankName);
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m.caption + ": " + m.text);
            return m.buttons() == MB_YESNO ? IDYES : IDOK;
        });
    }
    ~ImportDialog() override {
        std::memcpy(GetPassport()->BankName, bankName, sizeof bankName);
        orn::menu::SetPopupChooser(nullptr);
    }

    static void Bank(const char* name) {
        std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", name);
    }

    // An answered account request whose accounts wait in the file.
    long Request() {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 196;
        q.Err.Status = 30;
        q.AddParam(sInputParam(0, 0, "Num", "5"));
        q.AddParam(sInputParam(0, 0, "FileFromBank", kFile));
        q.AddParam(sInputParam(0, 0, "NewAccAutoAdd", "0"));
        EXPECT_EQ(1, q.Insert(MainConnection, 1));
        // The exchange stored the passport's block with the answer too (the
        // bank's lines, which after the answer's transaction only an
        // administrator writes).
        if (answered) {
            const std::string fields[][2] = {{"PassportUNN", answered->unn},
                                             {"PassportNameFirm", answered->name},
                                             {"PassportAddressFirm", answered->address}};
            MarvoSql& admin = test::adminDatabase(inst);
            for (const auto& [name, value] : fields) {
                long id = q.ID;
                const std::string line = name + "=" + value;
                admin.SetProcCmd("OrnQueryAnswerInsert");
                admin.SetParam("@ID", &id);
                admin.SetParam("@OutputParam", line.c_str());
                EXPECT_EQ(1, admin.ExecProc()) << admin.GetReturnMess();
            }
        }
        return q.ID;
    }

    // A received account: its 13 digits, "RubVal" ("0" for roubles),
    // "IsOpen" and, when given, its description.
    struct Received {
        Received(const char* account, const char* rubVal = "0", const char* isOpen = "1",
                 const char* description = nullptr)
            : account(account), rubVal(rubVal), isOpen(isOpen), description(description) {}
        std::string account;
        const char *rubVal, *isOpen, *description;
    };

    // The received file as the exchange class writes it: the accounts'
    // blocks, then the passport's block, one zero byte closing them.
    void WriteFile(const std::vector<Received>& accounts, const Passport3* passport = nullptr) {
        CTextExchange text;
        for (const Received& r : accounts) {
            const std::string& a = r.account;
            CTextExchange rec;
            rec.AddField("AccBal", std::atol(a.substr(0, 4).c_str()));
            rec.AddField("AccPer", std::atol(a.substr(4, 8).c_str()));
            rec.AddField("AccKey", std::atol(a.substr(12).c_str()));
            rec.AddField("RubVal", r.rubVal);
            rec.AddField("IsOpen", r.isOpen);
            if (r.description) rec.AddField("Description", r.description);
            text.AddField("AccRecord", rec.GetDataBuffer());
        }
        answered = passport;
        if (passport) {
            CTextExchange p;
            p.AddField("PassportUNN", passport->unn);
            p.AddField("PassportNameFirm", passport->name);
            p.AddField("PassportAddressFirm", passport->address);
            text.AddField("PassportRecord", p.GetDataBuffer());
        }
        std::filesystem::create_directories(std::string(inst.path("TXT").GetString()));
        std::ofstream(orn::path::NativeString(inst.path("TXT/Accs5.dat")), std::ios::binary)
            << text.GetDataBuffer().GetString() << '\0';
    }

    // The passport's block of the last file written, stored with the answer.
    const Passport3* answered = nullptr;

    int Open(long id) {
        std::vector<CParam> params = {{"", "FileFromBank", "C(255)", kFile},
                                      {"", "NewAccAutoAdd", "N(1)", "0"}};
        return Open(1, params, id, 30);
    }

    int Open(int mode, std::vector<CParam>& params, long id, long status) {
        HMODULE handle = LoadLibrary(inst.path("Res/Irvantle.so"));
        EXPECT_NE(nullptr, handle);
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(handle, ENTRY_ADDEDITQUERY));
        Account account;
        int rc = add(mode, &params, &account, id, status, nullptr);
        FreeLibrary(handle);
        return rc;
    }

    static std::vector<CString> Tabs(test::Dialog& d) {
        std::vector<CString> texts;
        HWND tabs = d.item(IDC_IMPORT_TABS);
        const int n = static_cast<int>(::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[64] = {};
            TCITEM item;
            item.mask = TCIF_TEXT, item.pszText = text, item.cchTextMax = sizeof text;
            ::SendMessage(tabs, TCM_GETITEM, i, reinterpret_cast<LPARAM>(&item));
            texts.emplace_back(text);
        }
        return texts;
    }

    static CString Row(HWND list, int row, int column) {
        return static_cast<CListCtrl*>(CWnd::FromHandle(list))->GetItemText(row, column);
    }

    // A press of the mouse button on a row of a list, as the user gives it.
    static void ClickRow(HWND list, int row, bool right = false) {
        CRect r;
        static_cast<CListCtrl*>(CWnd::FromHandle(list))->GetItemRect(row, &r, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(r.left + 5, r.CenterPoint().y);
        ::SendMessage(list, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
        ::SendMessage(list, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    }

    static CString Shown(const Date& d) {
        char text[Date::StrSize] = {};
        return d.ToStr(text, sizeof text, Date::Format);
    }

    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

// For bank 15 the passport data the bank sent has a page of its own, applied
// before the accounts; other banks, and a file without either, show accounts.
TEST_F(ImportDialog, ThePassportPageOfBank15IsAppliedBeforeTheAccounts) {
    struct Case {
        const char* bank;
        bool accounts, passport;
        std::vector<CString> tabs;
    } cases[] = {
        {"ЗАО ПРИОРТРАСТ", true, true, {"Счета", "Паспорт"}},
        {"ЗАО ПРИОРТРАСТ", false, true, {"Паспорт"}},
        {"ЗАО ПРИОРТРАСТ", false, false, {"Счета"}},
        {"ОАО ЛАДОГА", true, true, {"Счета"}},
    };
    const Passport3 received = {"   ", "ООО Новое имя", "г. Минск, ул. Новая, 1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank + std::string(c.accounts ? " accounts" : "") + (c.passport ? " passport" : ""));
        Bank(c.bank);
        WriteFile(c.accounts ? std::vector<Received>{"3014222222225"} : std::vector<Received>{},
                  c.passport ? &received : nullptr);
        const long id = Request();
        ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
            EXPECT_EQ(c.tabs, Tabs(d));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, Open(id));
        EXPECT_EQ(30, Status(id));
    }

    // Both pages applied: the passport first, its blank UNP leaving the
    // stored one, then the accounts; the request is processed.
    Bank("ЗАО ПРИОРТРАСТ");
    Passport before;
    ASSERT_EQ(1, LoadPassport(before, MainConnection));
    const std::string longName(300, 'Щ');
    const Passport3 named = {"   ", longName.c_str(), "г. Минск, ул. Новая, 1"};
    WriteFile({"3014222222225"}, &named);
    const long id = Request();
    boxes.clear();
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        HWND page = d.item(1025);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(CString("Наименование клиента"), Row(page, 1, 0));
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, Open(id));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CString("Внимание: Параметры паспорта успешно обновлены."), boxes[0]);
    EXPECT_EQ(0, boxes[1].Find("Внимание: Счета импортированы"));
    EXPECT_EQ(12, Status(id));
    Passport after;
    ASSERT_EQ(1, LoadPassport(after, MainConnection));
    EXPECT_STREQ(before.UNN, after.UNN);
    // The name longer than its field is stored cut, not refused.
    const std::string stored = after.NameFirma;
    EXPECT_GE(stored.size(), 250u);
    EXPECT_EQ(longName.substr(0, stored.size()), stored);
    EXPECT_EQ(CString("г. Минск, ул. Новая, 1"), CString(after.Adress));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014"));
}

// A user who is not an administrator applies the bank's name, address and
// UNP to the passport through the answer's import when he may process that
// answer; one whose rights do not let him change it is told so, never that
// they were stored, and the answer waits unprocessed, the passport as it was.
TEST_F(ImportDialog, APlainUserAppliesThePassportPageOfAnAnswerHeMayProcess) {
    Bank("ЗАО ПРИОРТРАСТ");
    for (const char* sql : {"INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (2, 'B', 'passport_b')",
                            "INSERT INTO OrnLogins(LoginName, Officer) VALUES ('passport_b', 2)",
                            "INSERT INTO Officers(OfficerID, Name, LoginName) VALUES (3, 'C', 'passport_c')",
                            "INSERT INTO OrnLogins(LoginName, Officer) VALUES ('passport_c', 3)",
                            "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) "
                            "VALUES (3, 196, 1, 1, 0)"}) {
        MainConnection->SetLangCmd(sql);
        ASSERT_EQ(1, MainConnection->ExecProc()) << sql;
    }
    const struct {
        const char* login;
        bool applied;
    } cases[] = {{"passport_c", false}, {"passport_b", true}};
    const std::string admin = MarvoSql::GetMainUserName();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        Passport before;
        ASSERT_EQ(1, LoadPassport(before, MainConnection));
        const std::string unp = c.applied ? "190000033" : "190000046";
        const Passport3 named = {unp.c_str(), "ООО Новое имя", "г. Минск, ул. Новая, 1"};
        WriteFile({}, &named);
        const long id = Request();
        ASSERT_TRUE(MainConnection->SetUser(c.login));
        boxes.clear();
        ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) { d.click(IDOK); });
        EXPECT_EQ(IDOK, Open(id));
        MainConnection->SetUser(admin.c_str());
        Passport after;
        ASSERT_EQ(1, LoadPassport(after, MainConnection));
        if (c.applied) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(CString("Внимание: Параметры паспорта успешно обновлены."), boxes[0]);
            EXPECT_EQ(12, Status(id));
            EXPECT_EQ(CString(unp.c_str()), CString(after.UNN));
            EXPECT_EQ(CString("ООО Новое имя"), CString(after.NameFirma));
            EXPECT_EQ(CString("г. Минск, ул. Новая, 1"), CString(after.Adress));
            // What names the bank and the system stays the administrators'.
            EXPECT_STREQ(before.ID, after.ID);
            EXPECT_EQ(before.MFO, after.MFO);
        } else {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(CString("Ошибка: Нет прав на изменение или удаление этого запроса"), boxes[0]);
            EXPECT_EQ(30, Status(id));
            EXPECT_STREQ(before.NameFirma, after.NameFirma);
            EXPECT_STREQ(before.UNN, after.UNN);
        }
    }
}

// The window opens with the size of its last closing, never smaller than its
// resource; the tab control, the buttons and the page follow a new size.
TEST_F(ImportDialog, TheWindowKeepsItsSizeAndLaysOutItsPartsAsItIsResized) {
    WriteFile({"3014222222225"});
    const long id = Request();
    CSize opened, resized;
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        CWnd* dlg = CWnd::FromHandle(d.hwnd());
        EXPECT_EQ(reinterpret_cast<HICON>(static_cast<UINT_PTR>(IDI_ACC_IMPORT)), dlg->GetIcon(FALSE));
        EXPECT_EQ(static_cast<LRESULT>(IDI_ACC_IMPORT), ::SendMessage(d.hwnd(), WM_QUERYDRAGICON, 0, 0));
        CRect outer;
        dlg->GetWindowRect(&outer);
        opened = outer.Size();
        MINMAXINFO info = {};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(opened.cx, info.ptMinTrackSize.x);
        EXPECT_EQ(opened.cy, info.ptMinTrackSize.y);

        const RECT okBefore = test::ClientRectOf(d.hwnd(), d.item(IDOK));
        HWND pageWnd = d.item(1024);
        auto inPage = [&](int id) { return CRect(test::ClientRectOf(pageWnd, d.item(id))); };
        CRect pageBefore;
        ::GetClientRect(pageWnd, &pageBefore);
        const CRect registryBefore = inPage(IDC_PAGE_REGISTRY), receivedBefore = inPage(IDC_PAGE_RECEIVED);
        const CRect optionBefore = inPage(IDC_OPT_ONLY_CLOSE);
        CRect clientBefore;
        dlg->GetClientRect(&clientBefore);
        resized = CSize(opened.cx + 100, opened.cy + 60);
        dlg->SetWindowPos(nullptr, 0, 0, resized.cx, resized.cy, SWP_NOMOVE | SWP_NOZORDER);
        d.pump();
        CRect client;
        dlg->GetClientRect(&client);
        const int dx = client.Width() - clientBefore.Width(), dy = client.Height() - clientBefore.Height();
        ASSERT_GT(dx, 0);
        const RECT tabs = test::ClientRectOf(d.hwnd(), d.item(IDC_IMPORT_TABS));
        EXPECT_EQ(client.Width(), tabs.right - tabs.left);
        EXPECT_EQ(client.Height() - 45, tabs.bottom);
        const RECT ok = test::ClientRectOf(d.hwnd(), d.item(IDOK));
        EXPECT_EQ(okBefore.left + dx / 2, ok.left);
        EXPECT_EQ(okBefore.top + dy, ok.top);
        CRect display;
        ::GetClientRect(d.item(IDC_IMPORT_TABS), &display);
        ::SendMessage(d.item(IDC_IMPORT_TABS), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        const RECT page = test::ClientRectOf(d.item(IDC_IMPORT_TABS), d.item(1024));
        EXPECT_EQ(display.Width(), page.right - page.left);
        EXPECT_EQ(display.Height(), page.bottom - page.top);
        // Inside the page the lists take the new width and share the new
        // height as before; the options follow the bottom edge.
        CRect pageNow;
        ::GetClientRect(pageWnd, &pageNow);
        const int pdx = pageNow.Width() - pageBefore.Width(), pdy = pageNow.Height() - pageBefore.Height();
        ASSERT_GT(pdy, 0);
        const CRect registry = inPage(IDC_PAGE_REGISTRY), received = inPage(IDC_PAGE_RECEIVED);
        EXPECT_EQ(receivedBefore.Width() + pdx, received.Width());
        EXPECT_GT(registry.Height(), registryBefore.Height());
        EXPECT_NEAR(registry.Height() + received.Height(),
                    registryBefore.Height() + receivedBefore.Height() + pdy, 2);
        EXPECT_EQ(optionBefore.top + pdy, inPage(IDC_OPT_ONLY_CLOSE).top);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Open(id));
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        CRect outer;
        ::GetWindowRect(d.hwnd(), &outer);
        EXPECT_EQ(resized, outer.Size());
        MINMAXINFO info = {};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(opened.cx, info.ptMinTrackSize.x) << "the smallest size stays the resource's";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Open(id));
}

// A received account is corrected before it is imported: through the
// context menu's "Свойства", offered only while an account is selected, and
// through Enter, which does not import.
TEST_F(ImportDialog, AReceivedAccountIsCorrectedFromItsMenuOrWithEnter) {
    WriteFile({"3014222222225", "3015333333331"});
    const long id = Request();
    std::vector<UINT> states;
    const char* choice = "Свойства";
    orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
        states.push_back(::GetMenuState(menu, ID_PAGE_PROPERTIES, MF_BYCOMMAND) & MF_GRAYED);
        return orn::menu::CommandByText(menu, choice);
    });
    std::vector<const char*> descriptions = {"Из меню", "По Enter"};
    size_t edited = 0;
    ui.onDialog(IDD_ACC_PROP, [&](test::Dialog& d) {
        ASSERT_LT(edited, descriptions.size());
        d.retype(IDC_ACC_DESCRIPTION, descriptions[edited++]);
        d.click(IDOK);
    });
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        HWND received = d.item(IDC_PAGE_RECEIVED);
        ASSERT_NE(nullptr, received);
        // Nothing selected: the menu opens with "Свойства" unavailable.
        CRect all;
        ::GetClientRect(received, &all);
        ::SendMessage(received, WM_RBUTTONUP, 0, MAKELPARAM(all.right - 5, all.bottom - 5));
        d.pump();
        ASSERT_EQ(1u, states.size());
        EXPECT_EQ(UINT(MF_GRAYED), states[0]);
        EXPECT_EQ(0u, edited);

        ClickRow(received, 0, true);
        d.pump();
        ASSERT_EQ(2u, states.size());
        EXPECT_EQ(0u, states[1]);
        EXPECT_EQ(1u, edited);
        EXPECT_EQ(CString("Из меню"), Row(received, 0, 3));

        ClickRow(received, 1);
        d.press(VK_RETURN);
        d.pump();
        EXPECT_EQ(2u, edited);
        EXPECT_EQ(CString("По Enter"), Row(received, 1, 3));
        EXPECT_FALSE(d.ended()) << "Enter in the list does not import";
        EXPECT_EQ(30, Status(id));
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, Open(id));
    EXPECT_EQ(12, Status(id));
    EXPECT_EQ(
        1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014 AND Name = 'Из меню'"));
    EXPECT_EQ(
        1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3015 AND Name = 'По Enter'"));
}

// Both lists of the accounts page draw closed accounts grey and open
// currency accounts dark green; open rouble accounts keep the default colour.
TEST_F(ImportDialog, ClosedAccountsAreGreyAndOpenCurrencyAccountsGreenInBothLists) {
    MarvoSql& db = test::database();
    db.SetLangCmd(
        "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IsOpen, Name) VALUES "
        "(3016, 44444444, 1, 840, 0, 'Закрыт в списке'), (3601, 55555555, 2, 840, 1, 'Валюта в списке')");
    ASSERT_EQ(1, db.ExecProc());
    WriteFile({{"3014222222225", "0", "1", "Рубли из банка"},
               {"3600333333331", "1", "1", "Валюта из банка"},
               {"3015333333331", "0", "0", "Закрыт в банке"}});
    const long id = Request();
    bool shown = false;
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        shown = true;
        auto colour = [&](UINT list, const char* description) -> COLORREF {
            HWND h = d.item(list);
            ::InvalidateRect(h, nullptr, TRUE);
            ::UpdateWindow(h);
            const orn::gdi::Recording picture = orn::gdi::Picture(h);
            const orn::gdi::Operation* drawn = picture.FindText(description);
            EXPECT_NE(nullptr, drawn) << description << "\n" << picture.Describe();
            return drawn ? drawn->textColor : CLR_INVALID;
        };
        const COLORREF grey = GetSysColor(COLOR_GRAYTEXT), green = RGB(0, 128, 0);
        EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), colour(IDC_PAGE_RECEIVED, "Рубли из банка"));
        EXPECT_EQ(green, colour(IDC_PAGE_RECEIVED, "Валюта из банка"));
        EXPECT_EQ(grey, colour(IDC_PAGE_RECEIVED, "Закрыт в банке"));
        EXPECT_EQ(green, colour(IDC_PAGE_REGISTRY, "Валюта в списке"));
        EXPECT_EQ(grey, colour(IDC_PAGE_REGISTRY, "Закрыт в списке"));
        d.click(IDCANCEL);
    });
    Open(id);
    EXPECT_TRUE(shown);
}

// The form of the banks that synchronise the passport: "+" and "-" step the
// request's date, Ctrl+R outside a radio button changes nothing and clears a
// focused one; the request asks for all accounts and the passport.
TEST_F(ImportDialog, TheSyncFormStepsItsDateWithPlusAndMinus) {
    Bank("ЗАО ПРИОРТРАСТ");
    sQueryType type;
    type.QueryType = 196;
    ASSERT_EQ(1, type.Load(MainConnection));
    ASSERT_EQ(1, type.LoadParams(0, MainConnection));
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params)
        params.emplace_back(p.NameParam, p.IdParam, p.Type, "");
    Date today;
    today.SetCurrent();
    Date tomorrow = today, yesterday = today;
    ++tomorrow, --yesterday;
    bool shown = false;
    ui.onDialog(IDD_ACC_REQ_SYNC, [&](test::Dialog& d) {
        shown = true;
        d.focus(IDC_REQ_DATE);
        d.keys("+");
        EXPECT_EQ(Shown(tomorrow), d.text(IDC_REQ_DATE));
        d.keys("--");
        EXPECT_EQ(Shown(yesterday), d.text(IDC_REQ_DATE));
        d.press('R', test::Ctrl);
        EXPECT_EQ(Shown(yesterday), d.text(IDC_REQ_DATE));
        EXPECT_FALSE(d.ended());
        // The form's template has no radio button; one put on it is cleared
        // by Ctrl+R while it has the focus.
        HWND radio =
            ::CreateWindowEx(0, "Button", "Все", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 10,
                             10, 60, 12, d.hwnd(), reinterpret_cast<HMENU>(4242), nullptr, nullptr);
        ASSERT_NE(nullptr, radio);
        ::SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
        d.focus(4242);
        d.press('R', test::Ctrl);
        d.pump();
        EXPECT_EQ(BST_UNCHECKED, ::SendMessage(radio, BM_GETCHECK, 0, 0));
        EXPECT_FALSE(d.ended());
        ::DestroyWindow(radio);
        d.click(IDOK);
    });
    EXPECT_EQ(IDOK, Open(0, params, 0, 0));
    EXPECT_TRUE(shown);
    CString value, error;
    Date stored;
    ASSERT_EQ(0, GetParamDate(params, "003", stored, error));
    EXPECT_EQ(0, stored - yesterday);
    for (auto [name, expected] : {std::pair{"TypeReq", "0"}, {"PassportSync", "1"}, {"NewAccAutoAdd", "0"}}) {
        ASSERT_EQ(0, GetParamValue(params, name, value, error)) << name;
        EXPECT_EQ(CString(expected), value) << name;
    }
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 196 AND Status = 17"));
}

// The request forms of the three account modules, each loaded by name as the
// journal loads it: Enter in a field moves the focus to the next control (in
// the access form's grid it does nothing) and stores nothing; only OK from
// its own button, or Enter with Ctrl held, stores the request.
TEST_F(ImportDialog, EnterWalksTheRequestFormsFieldsAndOnlyTheOkButtonStores) {
    struct Case {
        const char* module;
        const char* bank;
        long type;
        UINT dialog;
        int start;                                    // the focused control, 0 for none
        int next;                                     // where Enter leaves the focus
        enum { CtrlEnter, EnterOnOk, Cancelled } end; // how the form is left
    } cases[] = {
        {"Res/Irvantle.so", "ОАО \"Зенитбанк\"", 196, IDD_ACC_REQ, IDC_REQ_DATE, IDC_REQ_ALL,
         Case::CtrlEnter},
        {"Res/Irvantle.so", "ОАО \"Демобанк\"", 196, IDD_ACC_REQ_SYNC, IDC_REQ_DATE, IDOK, Case::EnterOnOk},
        {"Res/Nestoral.so", "ОАО \"Демобанк\"", 193, nestoral::IDD_IBAN_REQUEST, 0, IDOK, Case::EnterOnOk},
        {"Res/Oldricht.so", "ОАО \"Демобанк\"", 197, oldricht::IDD_OLDRICHT, oldricht::IDC_CONTRACT,
         oldricht::IDC_CONTRACT_DATE, Case::Cancelled},
        {"Res/Oldricht.so", "ОАО \"Демобанк\"", 197, oldricht::IDD_OLDRICHT, oldricht::IDC_GRID,
         oldricht::IDC_GRID, Case::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.start));
        Bank(c.bank);
        const std::string count = "SELECT count(*) FROM OrnQuery WHERE QueryType = " + std::to_string(c.type);
        const long before = test::CountRows(count.c_str());
        bool shown = false;
        ui.onDialog(c.dialog, [&](test::Dialog& d) {
            shown = true;
            if (c.start)
                d.focus(c.start);
            else
                ::SetFocus(nullptr);
            d.press(VK_RETURN);
            d.pump();
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.item(c.next), ::GetFocus());
            EXPECT_EQ(before, test::CountRows(count.c_str()));
            if (c.end == Case::Cancelled) {
                d.click(IDCANCEL);
            } else if (c.end == Case::CtrlEnter) {
                d.press(VK_RETURN, test::Ctrl);
            } else {
                ::SetFocus(d.item(IDOK)); // as Tab leaves it, without a click
                d.press(VK_RETURN);
            }
            d.pump();
            EXPECT_TRUE(d.ended());
        });
        sQueryType type;
        type.QueryType = c.type;
        ASSERT_EQ(1, type.Load(MainConnection));
        ASSERT_EQ(1, type.LoadParams(0, MainConnection));
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type, "");
        HMODULE handle = LoadLibrary(inst.path(c.module));
        ASSERT_NE(nullptr, handle);
        auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(handle, ENTRY_ADDEDITQUERY));
        Account account;
        const int rc = add(0, &params, &account, 0, 0, nullptr);
        FreeLibrary(handle);
        EXPECT_TRUE(shown);
        const bool stored = c.end != Case::Cancelled;
        EXPECT_EQ(stored ? IDOK : IDCANCEL, rc);
        EXPECT_EQ(before + (stored ? 1 : 0), test::CountRows(count.c_str()));
    }
}

// An answered request that asks for new accounts to be added on their own:
// opening it asks whether to add the accounts that the registry lacks, names
// the bank for bank 8, adds them on Yes and says how it went; accounts the
// registry has already are added without a question.
// With no account in the registry yet, every account the bank announces is new.
TEST_F(ImportDialog, WithAnEmptyRegistryTheAnnouncedAccountsAreAdded) {
    MarvoSql& db = test::database();
    db.SetLangCmd("DELETE FROM OrnAccounts");
    ASSERT_EQ(1, db.ExecProc());
    Bank("ОАО \"Демобанк\"");
    WriteFile({"3014222222225"});
    const long id = Request();
    ui.clearMessages();
    ui.answer(IDYES);
    std::vector<CParam> params = {{"", "FileFromBank", "C(255)", kFile}, {"", "NewAccAutoAdd", "N(1)", "1"}};
    EXPECT_EQ(2, Open(1, params, id, 30));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Счет успешно добавлен"), ui.messages()[1].text);
    EXPECT_EQ(12, Status(id));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnAccounts WHERE AccBalance = 3014"));
}

TEST_F(ImportDialog, OpeningARequestWithNewAccountsAsksWhetherToAddThem) {
    MarvoSql& db = test::database();
    db.SetLangCmd("CREATE TRIGGER RefuseAccount BEFORE INSERT ON OrnAccounts WHEN NEW.AccBalance = 3099 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_EQ(1, db.ExecProc());
    const char* const two = "Импорт счетов: В банке для Вас открыты новые счета:\n\n";
    struct Case {
        const char* bank;
        std::vector<Received> received;
        int answer; // to the question, 0 when none is asked
        std::vector<std::string> boxes;
        long status;
        std::vector<long> added; // balance accounts stored by the end
    } cases[] = {
        {"ОАО \"Демобанк\"",
         {"3014222222225", "3015333333331"},
         IDNO,
         {std::string(two) + "3014 22222222 5 - рубли\r\n3015 33333333 1 - рубли\n\nЖелаете добавить счета?"},
         30,
         {}},
        {"ОАО \"Демобанк\"",
         {"3098111111111", "3099222222222"},
         IDYES,
         {std::string(two) + "3098 11111111 1 - рубли\r\n3099 22222222 2 - рубли\n\nЖелаете добавить счета?",
          "Импорт счетов: Ошибка! Счета не добавлены"},
         30,
         {}},
        {"ЗАО \"Зенитбанк\"",
         {"3016444444441"},
         IDYES,
         {"Импорт счетов: В ЗАО \"Дорвик-Банк\" для Вас открыт новый счет:\n\n"
          "3016 44444444 1 - рубли\n\nЖелаете добавить счет?",
          "Импорт счетов: Счет успешно добавлен"},
         12,
         {3016}},
        {"ОАО \"Демобанк\"",
         {"3014222222225", "3015333333331"},
         IDYES,
         {std::string(two) + "3014 22222222 5 - рубли\r\n3015 33333333 1 - рубли\n\nЖелаете добавить счета?",
          "Импорт счетов: Счета успешно добавлены"},
         12,
         {3014, 3015, 3016}},
        {"ОАО \"Демобанк\"", {"3012123456789"}, 0, {}, 12, {3014, 3015, 3016}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received[0].account);
        Bank(c.bank);
        WriteFile(c.received);
        const long id = Request();
        ui.clearMessages();
        if (c.answer) ui.answer(c.answer);
        std::vector<CParam> params = {{"", "FileFromBank", "C(255)", kFile},
                                      {"", "NewAccAutoAdd", "N(1)", "1"}};
        EXPECT_EQ(2, Open(1, params, id, 30));
        std::vector<std::string> shown;
        for (const test::MessageRecord& m : ui.messages())
            shown.push_back((m.caption + ": " + m.text).GetString());
        ASSERT_EQ(c.boxes.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(c.boxes[i], shown[i]) << Cp1251ToUtf8(shown[i].c_str());
        EXPECT_EQ(c.status, Status(id));
        std::vector<long> added;
        for (long balance : {3014L, 3015L, 3016L, 3098L, 3099L})
            if (test::CountRows(
                    ("SELECT count(*) FROM OrnAccounts WHERE AccBalance = " + std::to_string(balance))
                        .c_str()) == 1)
                added.push_back(balance);
        EXPECT_EQ(c.added, added);
    }
}

// The accounts the bank announces taken in by a plain user who holds the
// accounts' task, with his own login on the office's server: the new one is
// added as his; one whose numbers his rights took from him is refused there,
// nothing is added and the request waits (his mail exchange's task gives
// him no other account).
struct PlainUsersImport : ImportDialog {
    PlainUsersImport() : ImportDialog(test::Installation::Logins::Plain) {
        // The officer his logon makes current.
        GetGlobalData()->CurrOfficer = inst.officer();
    }
};

TEST_F(PlainUsersImport, AnnouncedAccountsAreAddedAsHisButNeverOneTakenFromHim) {
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts"));
    ASSERT_EQ(1, test::AdminSql("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, "
                                "IsAccess) VALUES (3099, 22222222, 2, 1, " +
                                std::to_string(inst.officer()) + ", 0)"));
    Bank("ОАО \"Демобанк\"");
    // The taken account is refused where the server checks each user's own login.
    const bool refusedTaken = inst.plainUser() && inst.ownLogins();
    const struct {
        const char* received;
        const char* told;
        long status;
        long stored;
    } cases[] = {
        {"3014222222225", "Счет успешно добавлен", 12, 1},
        {"3099222222222", refusedTaken ? "Ошибка! Счета не добавлены" : "Счет успешно добавлен",
         refusedTaken ? 30 : 12, refusedTaken ? 0 : 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        WriteFile({c.received});
        const long id = Request();
        ui.clearMessages();
        ui.answer(IDYES);
        std::vector<CParam> params = {{"", "FileFromBank", "C(255)", kFile},
                                      {"", "NewAccAutoAdd", "N(1)", "1"}};
        EXPECT_EQ(2, Open(1, params, id, 30));
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_EQ(CString(c.told), ui.messages()[1].text);
        EXPECT_EQ(c.status, Status(id));
        const std::string account(c.received);
        // Read as the administrator, who sees every account.
        EXPECT_EQ(std::to_string(c.stored),
                  dbtest::Scalar(test::adminDatabase(inst),
                                 ("SELECT count(*) FROM OrnAccounts WHERE AccBalance = " +
                                  account.substr(0, 4) + " AND AccClient = " + account.substr(4, 8) +
                                  " AND Officer = " + std::to_string(inst.officer()))
                                     .c_str()));
    }
}

// An office-wide account (officer -1) is the administrators' on the
// server: a plain user's import that would reopen it, by the question of
// the announced accounts or by the import dialog, names it as left to the
// administrator, changes nothing and leaves the request waiting; where the
// program's rights are the only ones, it is reopened.
TEST_F(PlainUsersImport, AnImportThatWouldReopenAnOfficeWideAccountSaysSoAndChangesNothing) {
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts"));
    ASSERT_EQ(1,
              test::AdminSql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientCode, "
                             "Officer, Name, IsCO, IsOpen) VALUES (3099, 22222222, 2, 933, '', 0, -1, "
                             "'Общий счет', 0, 0)"));
    Bank("ОАО \"Демобанк\"");
    const bool kept = inst.plainUser() && inst.ownLogins();
    const struct {
        const char* autoAdd;
        const char* told; // the last box's caption and text
    } cases[] = {
        {"1", kept ? "Импорт счетов: Ошибка! Счета не добавлены.\r\nЭти счета изменяет только администратор:"
                     "\r\n3099 22222222 2"
                   : "Импорт счетов: Счета успешно добавлены"},
        {"0", kept ? "Ошибка: Счета не импортированы.\r\nЭти счета изменяет только администратор:\r\n"
                     "3099 22222222 2"
                   : "Внимание: Счета импортированы в список счетов клиента.\r\nДля обновления списка в "
                     "\"Навигаторе запросов\" нажмите F5."},
    };
    auto count = [&](const std::string& where) {
        return dbtest::Scalar(test::adminDatabase(inst),
                              ("SELECT count(*) FROM OrnAccounts WHERE " + where).c_str());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoAdd);
        ASSERT_EQ(1,
                  test::AdminSql("UPDATE OrnAccounts SET IsOpen = 0, Officer = -1 WHERE AccBalance = 3099"));
        ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts WHERE AccBalance = 3014"));
        WriteFile({"3099222222222", "3014222222225"});
        const long id = Request();
        boxes.clear();
        ui.onDialog(IDD_ACC_IMPORT, [](test::Dialog& d) { d.click(IDOK); });
        std::vector<CParam> params = {{"", "FileFromBank", "C(255)", kFile},
                                      {"", "NewAccAutoAdd", "N(1)", c.autoAdd}};
        Open(1, params, id, 30);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(CString(c.told), boxes.back()) << Cp1251ToUtf8(boxes.back());
        EXPECT_EQ(kept ? 30 : 12, Status(id));
        EXPECT_EQ(kept ? "1" : "0", count("AccBalance = 3099 AND IsOpen = 0"));
        EXPECT_EQ(kept ? "0" : "1", count("AccBalance = 3014"));
    }
}

// The bank's answer lists every account it keeps for the client, the
// office-wide ones too: one it keeps in the registry's state needs no
// change, so a plain user's import adds his new account beside it and
// leaves it the office's; one whose state the bank changed (closed at the
// bank) is left to the administrator where the server checks his own login.
TEST_F(PlainUsersImport, AnOfficeWideAccountTheBankKeepsAsTheRegistryHasItLeavesHisImportGoing) {
    Bank("ОАО \"Демобанк\"");
    const bool kept = inst.plainUser() && inst.ownLogins();
    const struct {
        const char* bankIsOpen;
        bool imported;
    } cases[] = {{"1", true}, {"0", !kept}};
    auto count = [&](const std::string& where) {
        return dbtest::Scalar(test::adminDatabase(inst),
                              ("SELECT count(*) FROM OrnAccounts WHERE " + where).c_str());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bankIsOpen);
        ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts"));
        ASSERT_EQ(1, test::AdminSql(
                         "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientCode, "
                         "Officer, Name, IsCO, IsOpen) VALUES (3099, 22222222, 2, 933, '', 0, -1, "
                         "'Общий счет', 0, 1)"));
        WriteFile({{"3099222222222", "0", c.bankIsOpen}, {"3014222222225"}});
        const long id = Request();
        boxes.clear();
        ui.onDialog(IDD_ACC_IMPORT, [](test::Dialog& d) { d.click(IDOK); });
        Open(id);
        ASSERT_FALSE(boxes.empty());
        const CString told =
            c.imported ? "Внимание: Счета импортированы в список счетов клиента.\r\nДля обновления списка в "
                         "\"Навигаторе запросов\" нажмите F5."
                       : "Ошибка: Счета не импортированы.\r\nЭти счета изменяет только администратор:\r\n"
                         "3099 22222222 2";
        EXPECT_EQ(told, boxes.back()) << Cp1251ToUtf8(boxes.back());
        EXPECT_EQ(c.imported ? 12 : 30, Status(id));
        EXPECT_EQ(c.imported ? "1" : "0",
                  count("AccBalance = 3014 AND Officer = " + std::to_string(inst.officer())));
        // The office's account stays as it was for a user whose rights do
        // not reach it.
        if (kept) {
            EXPECT_EQ("1", count("AccBalance = 3099 AND Officer = -1 AND IsOpen = 1"));
        }
    }
}

// A plain user's import of an answer bringing the bank's passport data and
// an office-wide account: his passport page is applied, the account is left
// to the administrator where the server checks his own login, the request
// waiting. The administrator's import of the same answer then finds the
// passport holding the bank's values already, says nothing of it and writes
// the accounts; a retried import does so wherever it follows one that went
// through.
TEST_F(PlainUsersImport, TheAdministratorsImportOfAnAnswerWhosePassportWasAppliedWritesTheAccounts) {
    ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts"));
    ASSERT_EQ(1,
              test::AdminSql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientCode, "
                             "Officer, Name, IsCO, IsOpen) VALUES (3099, 22222222, 2, 933, '', 0, -1, "
                             "'Общий счет', 0, 0)"));
    Bank("ЗАО ПРИОРТРАСТ");
    const Passport3 named = {"190000033", "ООО Новое имя", "г. Минск, ул. Новая, 1"};
    WriteFile({"3099222222222", "3014222222225"}, &named);
    const long id = Request();
    const bool kept = inst.plainUser() && inst.ownLogins();
    ui.onDialog(IDD_ACC_IMPORT, [](test::Dialog& d) { d.click(IDOK); });
    boxes.clear();
    Open(id);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(CString("Внимание: Параметры паспорта успешно обновлены."), boxes[0]);
    EXPECT_EQ(kept ? 30 : 12, Status(id));
    auto count = [&](const std::string& where) {
        return dbtest::Scalar(test::adminDatabase(inst),
                              ("SELECT count(*) FROM OrnAccounts WHERE " + where).c_str());
    };
    EXPECT_EQ(kept ? "0" : "1", count("AccBalance = 3014"));
    // Where the import went through, the answer waits again as one that
    // stopped after its passport page does.
    if (!kept) {
        ASSERT_EQ(1, test::AdminSql("UPDATE OrnQuery SET Status = 30 WHERE ID = " + std::to_string(id)));
        ASSERT_EQ(1, test::AdminSql("DELETE FROM OrnAccounts WHERE AccBalance = 3014"));
    }

    // The administrator imports the same answer, its passport page shown again.
    Bank("ЗАО ПРИОРТРАСТ");
    MarvoSql* own = MainConnection;
    MainConnection = &test::adminDatabase(inst);
    GetGlobalData()->CurrOfficer = 1;
    boxes.clear();
    ui.onDialog(IDD_ACC_IMPORT, [&](test::Dialog& d) {
        EXPECT_EQ(std::vector<CString>({"Счета", "Паспорт"}), Tabs(d));
        d.click(IDOK);
    });
    Open(id);
    MainConnection = own;
    GetGlobalData()->CurrOfficer = inst.officer();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0, boxes[0].Find("Внимание: Счета импортированы")) << Cp1251ToUtf8(boxes[0]);
    EXPECT_EQ(12, Status(id));
    EXPECT_EQ("1", count("AccBalance = 3014"));
    EXPECT_EQ("1", count("AccBalance = 3099 AND IsOpen = 1"));
    Passport after;
    ASSERT_EQ(1, LoadPassport(after, &test::adminDatabase(inst)));
    EXPECT_EQ(CString("190000033"), CString(after.UNN));
    EXPECT_EQ(CString("ООО Новое имя"), CString(after.NameFirma));
}

} // namespace
