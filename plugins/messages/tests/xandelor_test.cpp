// The bank's messages as a user sees them: the mail engine hands a message to
// Xandelor, which keeps it and shows it; the task lists every message; the
// journal's command lists the letters on one application.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowdlg.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/imagelist.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"
#include "pluginlib/passport.h"
#include "plugins/messages/Xandelor/xandelor.h"
#include "plugins/messages/common/msgtype.h"
#include "testing/bank/statement_answer.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

using namespace xandelor;
using CLIENT_SQUERY::sQuery;

// Loads the plugin as a module and calls its exports by name. Handlers for windows are registered
// before a call, because the windows open and close inside it; what they collected is checked
// afterwards. The destructor's body runs before the members are destroyed, so the module is
// released while the program object, the installation and the scripted user still exist.
struct Viewer : ::testing::Test {
    CWinApp app{"Клиент-банк"}; // the program's, whose icons the windows load
    test::Installation inst;
    test::ScriptedUi ui;
    HMODULE module = nullptr;

    Viewer() {
        MainConnection = &test::database();
        GetGlobalData()->CurrOfficer = 1;
        module = LoadLibrary(inst.path("Xandelor.so"));
        // A constructor cannot use ASSERT, so a failed load is recorded and the destructor checks
        // the handle before releasing it.
        EXPECT_NE(nullptr, module);
    }
    ~Viewer() override {
        if (module) FreeLibrary(module);
    }
    void Received(const char* text) {
        reinterpret_cast<int (*)(HWND, const char*)>(GetProcAddress(module, "Xandelor"))(nullptr, text);
    }
    void Task() { reinterpret_cast<int (*)()>(GetProcAddress(module, "OrnMsg"))(); }
    void Letters(long id) {
        reinterpret_cast<int (*)(long, CWnd*)>(GetProcAddress(module, "MessAkrredLetters"))(id, nullptr);
    }
    std::string Setting() {
        char value[16] = {};
        GetPrivateProfileString("Xandelor", "IsShowMessageDialogInPost", "", value, sizeof value,
                                inst.path("OrnClient.ini"));
        return value;
    }
    // Reads the cells from the live control, so it has to be called inside a dialog's handler.
    // Column 0 holds the date and column 1 the subject; rows come in displayed order.
    static std::vector<std::string> Column(test::Dialog& d, int col) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_MESSAGES)));
        std::vector<std::string> out;
        for (int i = 0; i < list->GetItemCount(); ++i)
            out.emplace_back(list->GetItemText(i, col).GetString());
        return out;
    }
};

TEST_F(Viewer, AReceivedMessageIsKeptShownAndListedFirst) {
    // The marker with its four letters takes 8 bytes, one per character, so the body has 251 - 8 =
    // 243 and the whole text is one longer than the 250 that fit in a stored piece.
    const std::string text = "<#Курс#>" + std::string(251 - 8, 'x');
    int shown = 0;
    ui.onDialog(IDD_BANKMESSAGE, [&](test::Dialog& d) {
        ++shown;
        EXPECT_EQ(CString("Курс"), d.text(IDC_SUBJECT));
        EXPECT_EQ(CString(std::string(243, 'x').c_str()), d.text(IDC_TEXT));
        d.click(IDCANCEL);
    });
    std::vector<std::string> subjects;
    ui.onDialog(IDD_LISTMESS, [&](test::Dialog& d) {
        subjects = Column(d, 1);
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_MESSAGES)));
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = 0;
        list->GetItem(&item);
        EXPECT_EQ(0, item.iImage) << "the new message is marked";
        d.click(IDCANCEL);
    });
    Received(text.c_str());
    EXPECT_EQ(1, shown);
    EXPECT_EQ(std::vector<std::string>{"Курс"}, subjects);
    // Without the settings file the first message writes it, switched on.
    EXPECT_EQ("1", Setting());
    // Kept in two pieces: 250 characters and the one left.
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnBankMsgText"));
    // Piece IDs start at 0, so ID 1 is the second piece, with the 251st character alone. The
    // filter needs no MsgID while a single message is stored.
    EXPECT_EQ(1, test::CountRows("SELECT length(Str) FROM OrnBankMsgText WHERE ID = 1"));

    // Switched off, the next message is kept and nothing is shown.
    inst.writeIni("OrnClient.ini", "Xandelor", "IsShowMessageDialogInPost", "0");
    ui.onDialog(IDD_BANKMESSAGE, [](test::Dialog&) { ADD_FAILURE() << "shown"; });
    ui.onDialog(IDD_LISTMESS, [](test::Dialog&) { ADD_FAILURE() << "listed"; });
    Received("Второе");
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnBankMsg"));

    // A message that cannot be kept is told, and nothing of it stays half kept.
    MarvoSql& db = test::database();
    // With the table of texts gone, the message's own row could still be inserted but its text
    // could not. The count staying at 2 shows that such a row does not survive alone. The step
    // comes last because later messages could not be stored either.
    db.SetLangCmd("DROP TABLE OrnBankMsgText");
    ASSERT_EQ(1, db.ExecProc());
    ui.answer(IDOK);
    Received("Третье");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages().back().text.Find("Сообщение из банка не сохранено"));
    EXPECT_EQ(2, test::CountRows("SELECT count(*) FROM OrnBankMsg"));
}

// The three texts cover how a subject is found: a closed marker gives the text inside it, "Курс";
// a marker without its end gives the first line as it stands, "<#Без конца"; a text with no marker
// gives its first 200 characters, here 200 of 230. The rows go in as 2, 1 and 3 January, so
// neither the insertion order nor its reverse matches the expected newest first.
TEST_F(Viewer, TheListShowsSubjectsOpensAMessageAndSortsByDate) {
    MarvoSql& db = test::database();
    // Three messages of known times.
    for (const auto& [when, text] : std::vector<std::pair<const char*, std::string>>{
             {"2026-01-02 10:00:00.000", "<#Курс#>Тело"},
             {"2026-01-01 09:00:00.000", "<#Без конца\r\nвторая строка"},
             {"2026-01-03 08:00:00.000", std::string(230, 'a') + "\r\n"}}) {
        db.SetLangCmd("INSERT INTO OrnBankMsg(DateMsg) VALUES (?)");
        db.SetParam("1", when);
        ASSERT_EQ(1, db.ExecProc());
        // The text is tied to the row just inserted through max(MsgID), so each message's two
        // inserts have to stay together and in this order.
        db.SetLangCmd(
            "INSERT INTO OrnBankMsgText(MsgID, ID, Str) VALUES ((SELECT max(MsgID) FROM OrnBankMsg), 0, ?)");
        db.SetParam("1", text.c_str());
        ASSERT_EQ(1, db.ExecProc());
    }
    std::vector<std::vector<std::string>> orders;
    ui.onDialog(IDD_BANKMESSAGE, [&](test::Dialog& d) {
        // The 200-character cut belongs to the list: the message's window has the full 230 with
        // the line end, and its subject stays empty without a marker.
        EXPECT_EQ(CString(std::string(230, 'a').c_str()) + "\r\n", d.text(IDC_TEXT));
        EXPECT_EQ(CString(), d.text(IDC_SUBJECT));
        d.click(IDCANCEL);
    });
    ui.onDialog(IDD_LISTMESS, [&](test::Dialog& d) {
        // The newest first.
        EXPECT_EQ((std::vector<std::string>{std::string(200, 'a'), "Курс", "<#Без конца"}), Column(d, 1));
        d.click(IDC_OPEN); // the first row, selected
        auto* dlg = static_cast<CListMessDlg*>(CWnd::FromHandle(d.hwnd()));
        // The list opens newest first, so the first call turns it to oldest first and the second
        // turns it back. Each order is copied before the rows change again.
        dlg->SortByDate();
        orders.push_back(Column(d, 0));
        dlg->SortByDate();
        orders.push_back(Column(d, 0));
        d.click(IDCANCEL);
    });
    Task();
    ASSERT_EQ(2u, orders.size());
    EXPECT_EQ((std::vector<std::string>{"01.01.2026 09:00:00", "02.01.2026 10:00:00", "03.01.2026 08:00:00"}),
              orders[0]);
    EXPECT_EQ((std::vector<std::string>{"03.01.2026 08:00:00", "02.01.2026 10:00:00", "01.01.2026 09:00:00"}),
              orders[1]);
}

// The list window's own icon and the list's two pictures, the new message's
// and any other's; the template's size is the smallest the window is dragged
// to, also when it opens at the larger size it was left at.
TEST_F(Viewer, TheListWindowHasItsIconsAndTheTemplateAsItsSmallestSize) {
    struct Shown {
        CSize size, smallest;
    };
    std::vector<Shown> shown;
    ui.onDialog(IDD_BANKMESSAGE, [](test::Dialog& d) { d.click(IDCANCEL); });
    ui.onDialog(IDD_LISTMESS, [&](test::Dialog& d) {
        CWnd* window = CWnd::FromHandle(d.hwnd());
        EXPECT_EQ(AfxGetApp()->LoadIcon(IDI_MESSAGES), window->GetIcon(FALSE));
        auto* images = reinterpret_cast<CImageList*>(
            ::SendMessage(d.item(IDC_MESSAGES), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
        EXPECT_NE(nullptr, images);
        // A fatal check would leave the handler before the window is cancelled, so a null list is
        // recorded and the picture checks are skipped.
        if (images) {
            EXPECT_EQ(2, images->GetImageCount());
            EXPECT_EQ(AfxGetApp()->LoadIcon(IDI_NEW_MESSAGE), ImageList_GetIcon(*images, 0, 0));
            EXPECT_EQ(AfxGetApp()->LoadIcon(IDI_MESSAGE), ImageList_GetIcon(*images, 1, 0));
        }
        CRect r;
        window->GetWindowRect(&r);
        // Starts zeroed, so a window that fills in no smallest size yields 0 by 0 and fails the
        // comparison with its real size.
        MINMAXINFO info{};
        ::SendMessage(d.hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        shown.push_back({CSize(r.Width(), r.Height()), CSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y)});
        d.click(IDCANCEL);
    });
    Received("<#Курс#>Тело");
    ASSERT_EQ(1u, shown.size());
    EXPECT_GT(shown[0].size.cx, 0);
    EXPECT_EQ(shown[0].size, shown[0].smallest);
    // Different additions for width and height make swapped values visible. They are stored
    // between the two openings, so the second window starts 100 wider and 50 higher while its
    // smallest size stays that of the first.
    orn::profile::WriteInt("DialogParameters\\CListMessDlg", "XSize", shown[0].size.cx + 100);
    orn::profile::WriteInt("DialogParameters\\CListMessDlg", "YSize", shown[0].size.cy + 50);
    Task();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(CSize(shown[0].size.cx + 100, shown[0].size.cy + 50), shown[1].size);
    EXPECT_EQ(shown[0].smallest, shown[1].smallest);
}

TEST_F(Viewer, AMessageIsSavedWithItsSubject) {
    const std::string file = std::string(inst.path("saved.txt"));
    ui.onDialog(IDD_BANKMESSAGE, [&](test::Dialog& d) {
        // Both answers are queued before the click, because saving asks for the file name and then
        // reports success while the click is being handled.
        ui.answerFile(file.c_str());
        ui.answer(IDOK);
        d.click(IDC_SAVE);
        d.click(IDCANCEL);
    });
    ui.onDialog(IDD_LISTMESS, [](test::Dialog& d) { d.click(IDCANCEL); });
    Received("<#Курс#>Тело\r\nсообщения");
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ("Тема: Курс\r\nТело\r\nсообщения", s.str());
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(CString("Файл ") + file.c_str() + " сохранен успешно !", ui.messages().back().text);
    // A file that opens but takes no bytes is no saved message.
    EXPECT_FALSE(SaveMessage("/dev/full", "Курс", "Тело"));
}

// "Печать" shows the message by the installed form of the bank's messages:
// the bank, the client and the text without its subject.
TEST_F(Viewer, AMessageIsPrintedByTheFormOfTheBanksMessages) {
    inst.installForms();
    inst.writeIni("OrnClient.ini", "Print", "Printer", "office");
    // The passport is a shared object, so a copy is kept and put back at the end; otherwise the
    // client's name would leak into later tests of the process.
    const Passport kept = *GetPassport();
    std::snprintf(GetPassport()->NameFirma, sizeof GetPassport()->NameFirma, "%s", "ООО КЛИЕНТ");
    CString shown;
    ui.onDialog(IDD_BANKMESSAGE, [&](test::Dialog& d) {
        // Registered from inside the message's handler, just before the click that opens the
        // viewer. The text is copied before the viewer closes.
        ui.onAnyDialog([&](test::Dialog& viewer) {
            shown = viewer.text(IDC_DS_TEXT);
            viewer.close();
        });
        d.click(IDC_PRINT);
        d.click(IDCANCEL);
    });
    ui.onDialog(IDD_LISTMESS, [](test::Dialog& d) { d.click(IDCANCEL); });
    Received("<#Курс#>Курс евро 3,45\r\nвторая строка");
    // The streamed part is evaluated only on failure, when there is a message to show, so front()
    // is not reached on an empty list.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.GetString();
    EXPECT_NE(-1, shown.Find("СООБЩЕНИЕ ИЗ БАНКА")) << Cp1251ToUtf8(shown.GetString());
    EXPECT_NE(-1, shown.Find("ООО КЛИЕНТ"));
    EXPECT_NE(-1, shown.Find("Курс евро 3,45\r\nвторая строка"));
    EXPECT_EQ(-1, shown.Find("<#"));
    EXPECT_NE(-1, shown.Find(PrintBankLine()));
    *GetPassport() = kept;
}

// The bank's line of a printed message: the BIC of the dictionary with banks
// known by BIC; otherwise the full national code of the bank's open analytic
// code, else the bank code.
TEST_F(Viewer, APrintedMessageNamesTheBankWithItsCode) {
    MarvoSql& db = test::database();
    db.SetLangCmd("DELETE FROM AnalyticCodes WHERE AnalyticType = 3 AND AnalyticCode IN (321, 322, 323)");
    ASSERT_EQ(1, db.ExecProc());
    db.SetLangCmd(
        "INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, IsOpen, \"RelationAnCode#2\", "
        "\"Contents#1\", AnalyticName) VALUES (3, 321, 1, 153001321, '1/2/3/4/5/6/TESTBY2X', 'Банк'), "
        "(3, 322, 0, 153001322, '', 'Закрытый'), (3, 323, 1, 0, '', 'Без кода')");
    ASSERT_EQ(1, db.ExecProc());
    ASSERT_EQ(1, CBankDict::InitDictionary(&db));
    GlobalData* g = GetGlobalData();
    // The cases overwrite shared global data, so the whole structure is copied and restored after
    // the loop; the checks inside the loop are non-fatal, so the restore is reached.
    const GlobalData kept = *g;
    std::snprintf(g->BankName, sizeof g->BankName, "%s", "Демобанк");
    // With IbanMode 1, 153001321 gives the last part of row 321's contents, TESTBY2X. With 0, code
    // 321 is open and gives its full code 153001321; 153001322 meets the closed row 322 and falls
    // back to its last three digits, 322; 323 is open but its full code is 0, and 324 gets no row
    // here, so both are printed as they are.
    struct Case {
        long mfo, ibanMode;
        const char* line;
    } cases[] = {{153001321, 1, "Демобанк, БИК TESTBY2X"},
                 {321, 0, "Демобанк, БИК 153001321"},
                 {153001322, 0, "Демобанк, БИК 322"},
                 {323, 0, "Демобанк, БИК 323"},
                 {324, 0, "Демобанк, БИК 324"}};
    for (const Case& c : cases) {
        g->MFO = c.mfo;
        g->IbanMode = c.ibanMode;
        EXPECT_EQ(CString(c.line), PrintBankLine()) << c.mfo << " " << c.ibanMode;
    }
    *g = kept;
}

struct LetterViewer : Viewer {
    // Stores a query through its own Insert and then its answers one by one through the procedure,
    // in the given order. Each answer is one "name=value" string; the new query's ID is returned
    // so that a later query can refer to it.
    long Store(long type, const std::vector<std::string>& answers, const char* version = nullptr) {
        sQuery q;
        q.QueryType = type;
        q.Officer = 1;
        q.Err.Status = 1;
        if (version) q.InputParams.emplace_back(0, 0, "Version", CString(version));
        EXPECT_EQ(1, q.Insert(&test::database(), 1));
        MarvoSql& db = test::database();
        for (const std::string& a : answers) {
            long id = q.ID;
            db.SetProcCmd("OrnQueryAnswerInsert");
            db.SetParam("ID", &id);
            db.SetParam("@OutputParam", a.c_str());
            EXPECT_EQ(1, db.ExecProc());
        }
        return q.ID;
    }
};

TEST_F(LetterViewer, TheLettersOnAnApplicationAreListedAndShown) {
    // The names with #1 are continuation pieces. The subject in the list is the first 200 of the
    // 243 characters of Mess, not the Header, and BAppSign is expected to hold the first piece of
    // AppSign.
    const long first = Store(136, {"Header=Один", "Mess=" + std::string(243, 'm'),
                                   "Mess#1=" + std::string(10, 'n'), "AppSign=Банк", "AppSign#1=!"});
    const long second = Store(170, {"Mess=Два"});
    const long payment = Store(9, {"Mess=не письмо"});
    // The reference holds four IDs and one NUM. NUM is passed over, the payment is of type 9 and
    // not a letter, and 999 names no stored query, so two letters are left, in the order of the
    // reference.
    const long application =
        Store(164, {"RefLetterID=ID=" + std::to_string(first) + "~NUM=5~ID=" + std::to_string(payment) +
                    "~ID=" + std::to_string(second) + "~ID=999"});
    std::vector<std::string> subjects;
    std::vector<CString> shown;
    ui.onDialog(IDD_LISTMESS, [&](test::Dialog& d) {
        subjects = Column(d, 1);
        auto* dlg = static_cast<CListMessDlg*>(CWnd::FromHandle(d.hwnd()));
        ASSERT_EQ(2u, dlg->Entries().size());
        const CDocShowArray& fields = dlg->Entries()[0]->fields;
        auto* self = const_cast<CDocShowArray*>(&fields);
        ASSERT_NE(nullptr, self->GetItemByCodeStr("BAppSign", 0));
        EXPECT_EQ(CString("Банк"), self->GetItemByCodeStr("BAppSign", 0)->strValue);
        ASSERT_NE(nullptr, self->GetItemByCodeStr("AppSign#1", 0)) << "after the copy a piece stands alone";
        // Quarmody has no print class: the plain document is shown by its
        // type's form (which this installation lacks, as the viewer says).
        ui.onAnyDialog([&](test::Dialog& viewer) {
            shown.push_back(viewer.caption());
            viewer.close();
        });
        ui.answer(IDOK);
        d.click(IDC_OPEN);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_NE(-1, ui.messages().back().text.Find("136"));
        d.click(IDCANCEL);
    });
    Letters(application);
    EXPECT_EQ((std::vector<std::string>{std::string(200, 'm'), "Два"}), subjects);

    // Without letters, and for a query of another kind, the user is told.
    const long lonely = Store(165, {"Other=1"});
    ui.onDialog(IDD_LISTMESS, [](test::Dialog& d) { d.click(IDCANCEL); });
    ui.answer(IDOK);
    Letters(lonely);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(CString("Для данного документа сообщения отсутствуют."), ui.messages().back().text);
    ui.answer(IDOK);
    Letters(payment);
    EXPECT_EQ(CString("Запрос с ID = ") + std::to_string(payment).c_str() +
                  " не соответствует по типу. Просмотр сообщений не возможен.",
              ui.messages().back().text);
}

} // namespace
