// A register of claims for factoring as the bank sends it (110, status 30,
// its content in answer lines) answered by the user from the journal: the
// received-register message, the register shown, "Подтвердить" after the
// question stores the consent (210, 16), moves the register to 12 and leaves
// it one decision answer; a refusal replaces it. A consent that cannot be
// stored whole keeps nothing; deleting the consent gives the register back.
#include <string>

#include "../register.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/profile.h"

namespace jt {
namespace rastowe_flow {

// The dialog where a register is answered: journal 110 opens it on a received register, journal
// 210 on a consent being made anew.
constexpr UINT kForm = 129;

class FactoringConsent : public JournalWindow {
protected:
    // Stores a query of type 110 with its content as answer lines, where each tPP line begins a
    // claim. The numbers 5 and 6 do not start at 1, so a table that begins with tPP=1 proves the
    // claims were renumbered. The second claim has only a number and a name and ends without
    // tICOM, so it stands for the claim that must be left out of the consent.
    long Register(const char* number = "Num=R-7", long state = 30) {
        const long id = Store(110, {}, state);
        for (const char* line : {"003=05 марта 2017",
                                 number,
                                 "Count=1",
                                 "FactDate=01.02.2017",
                                 "FactNum=F-1",
                                 "KredName=ООО Кредитор",
                                 "KredUNN=190000059",
                                 "ItogSumm=150.00",
                                 "ItogSummPr=сто пятьдесят",
                                 "ReestrID=77",
                                 "KeySign=KEY",
                                 "tPP=5",
                                 "tNAME=ООО Должник",
                                 "tUNP=190000046",
                                 "tCNUM=К-1",
                                 "tCDATE=02.02.2017",
                                 "tITYPE=ТН",
                                 "tISER=АБ",
                                 "tINUM=12",
                                 "tISUM=150.00",
                                 "tIDATE=03.02.2017",
                                 "tICOM=первая",
                                 "tPP=6",
                                 "tNAME=без примечания"})
            EXPECT_EQ(1, AddAnswer(id, line));
        return id;
    }
    // Reads the decision lines of a query back from the database in line order. An empty result
    // means no decision is stored, and two entries would mean that an old one was not replaced.
    std::vector<std::string> AgreeAnswers(long id) {
        std::vector<std::string> lines;
        sql.SetLangCmd(("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = " + std::to_string(id) +
                        " AND OutputParam LIKE 'AgreeP%' ORDER BY NumLine")
                           .c_str());
        char text[512] = {};
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                // The bound length is one less than the buffer, so the last zero byte stays and
                // ends the longest text.
                sql.Bind(text, 511);
                while (sql.Fetch())
                    lines.push_back(text);
            }
        return lines;
    }
    long Status(long id) { return test::StoredQuery(id).status(); }
    // Answers the register through the journal with one of the two buttons.
    std::vector<std::string> Answer(long reg, int button, bool closes = true) {
        std::vector<std::string> boxes;
        // Says Yes to a question and OK to anything else, keeping the texts in the order shown.
        // The handlers write into locals of this function, so everything that opens a box or
        // dialog has to be over before it returns; WaitLoaded stands before the return for that.
        ui.onMessage([&](const test::MessageRecord& m) {
            boxes.push_back(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDYES : IDOK;
        });
        ui.onDialog(kForm, [&](test::Dialog& d) {
            EXPECT_EQ(CString("R-7"), d.text(1002));
            EXPECT_EQ(CString("ООО Кредитор"), d.text(1006));
            EXPECT_FALSE(::IsWindowVisible(d.item(1010))) << "the register cannot be changed";
            d.press(VK_RETURN);
            EXPECT_FALSE(d.ended()) << "Enter decides nothing";
            d.click(button);
            EXPECT_EQ(closes, d.ended());
            // Reached when the click left the dialog open, as the test with the refused insert
            // expects; cancelling lets the edit command finish.
            if (!d.ended()) d.click(IDCANCEL);
        });
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
        return boxes;
    }
};

TEST_F(FactoringConsent, TheRegisterIsAnsweredWithAConsentThenARefusal) {
    const long reg = Register();
    Open(110);
    ASSERT_EQ(1u, view()->GetRowCount());
    // Button 1012 consents and is stored as Agree=1; button 1013, pressed further down, refuses
    // and is stored as Agree=2.
    std::vector<std::string> boxes = Answer(reg, 1012);
    ASSERT_EQ(2u, boxes.size());
    // A find result of 0 means the box begins with this text; whatever follows it is not compared.
    EXPECT_EQ(0u, boxes[0].find("Вами получен акцепт реестра по факторингу."));
    EXPECT_EQ(0u, boxes[1].find("Установить согласие на факторинг по данному реестру?"));

    const test::StoredQuery consent = test::lastQuery();
    ASSERT_EQ(210, consent.type());
    EXPECT_EQ(16, consent.status());
    EXPECT_EQ("1", consent.param("Agree"));
    EXPECT_EQ("Согласны", consent.param("AgreeP"));
    EXPECT_EQ(std::to_string(reg), consent.param("ReestrIDClient"));
    EXPECT_EQ("77", consent.param("ReestrID"));
    // The register carried this date in words, "05 марта 2017"; the consent has to hold it in
    // digits.
    EXPECT_EQ("05.03.2017", consent.param("003"));
    EXPECT_EQ(0u, consent.param("_Table").find("tPP=1~tNAME=ООО Должник~tUNP=190000046~"))
        << "renumbered; the claim without a comment is left out";
    EXPECT_EQ(std::string::npos, consent.param("_Table").find("без примечания"));
    EXPECT_EQ(12, Status(reg));
    EXPECT_EQ(
        (std::vector<std::string>{
            "AgreeP=Согласны с осуществлением факторинга в соответствии с настоящим акцептом реестра."}),
        AgreeAnswers(reg));

    // Given back to the client, the register is refused: one decision stays.
    Exec("UPDATE OrnQuery SET Status = 30 WHERE ID = " + std::to_string(reg));
    // The first decision line is still stored at this point, so the single line expected next
    // shows that the refusal took its place and was not added after it.
    Answer(reg, 1013);
    EXPECT_EQ(
        (std::vector<std::string>{
            "AgreeP=Не согласны с осуществлением факторинга в соответствии с настоящим акцептом реестра."}),
        AgreeAnswers(reg));
    EXPECT_EQ("2", test::lastQuery().param("Agree"));
}

// A consent made anew in the consent journal: the register is chosen from
// those still waiting for an answer, and the consent is stored for it.
TEST_F(FactoringConsent, ANewConsentIsGivenToARegisterChosenFromThoseWaiting) {
    Register("Num=R-7");
    Register("Num=R-5", 12); // answered already: not offered
    // Of the three registers only the first and this one have status 30. Its id is kept because it
    // is the one chosen below.
    const long second = Register("Num=R-8");
    Open(210);
    std::vector<std::string> boxes;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    std::vector<std::string> offered;
    ui.onDialog(130, [&](test::Dialog& d) {
        // The cast succeeds only if FromHandle finds the grid's own object; a temporary CWnd would
        // give null. A failed assertion here leaves just this handler, not the whole test.
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1011)));
        ASSERT_NE(nullptr, grid);
        // Row 0 holds the titles, so reading starts at 1; column 2 shows the register's number.
        for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row)
            offered.push_back(grid->GetValueRowCol(row, 2).GetString());
        d.click(IDOK); // nothing chosen yet
        EXPECT_FALSE(d.ended());
        // Row 2 is the second register offered, R-8, since the answered R-5 takes no row.
        grid->OnLButtonClickedRowCol(2, 2, 0, CPoint());
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_TRUE(::IsWindowVisible(d.item(1010))) << "a new consent chooses its register";
        d.click(1012); // no register yet
        EXPECT_FALSE(d.ended());
        // Runs the choosing dialog to its end inside the click, so the number of the chosen
        // register can be checked on the next line.
        d.click(1010);
        EXPECT_EQ(CString("R-8"), d.text(1002));
        d.click(1012);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();

    EXPECT_EQ((std::vector<std::string>{"R-7", "R-8"}), offered);
    // The boxes come in the order of the clicks: consent without a register, OK without a chosen
    // row, then the question. The received-register message is not among them, as no register was
    // opened from its journal.
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("Необходимо выбрать реестр требований!", boxes[0]);
    EXPECT_EQ("Выберите одну запись!", boxes[1]);
    EXPECT_EQ(0u, boxes[2].find("Установить согласие на факторинг по данному реестру?"));
    const test::StoredQuery consent = test::lastQuery();
    ASSERT_EQ(210, consent.type());
    EXPECT_EQ(16, consent.status());
    EXPECT_EQ(std::to_string(second), consent.param("ReestrIDClient"));
    EXPECT_EQ("R-8", consent.param("Num"));
    EXPECT_EQ(12, Status(second));
    EXPECT_EQ(1u, AgreeAnswers(second).size());
}

TEST_F(FactoringConsent, AConsentThatCannotBeStoredWholeKeepsNothing) {
    const long reg = Register();
    Open(110);
    // Makes every later insert of an answer line fail, so the decision line cannot be written. It
    // must come after Register, which stores its own answer lines, and it is temporary, so it
    // lives only as long as the connection.
    ASSERT_EQ(1, Exec("CREATE TEMP TRIGGER refuse_answer BEFORE INSERT ON OrnQueryAnswer BEGIN SELECT "
                      "RAISE(ABORT, 'refused'); END"));
    std::vector<std::string> boxes = Answer(reg, 1012, false);
    ASSERT_EQ(3u, boxes.size()) << "the message, the question and the refusal";
    EXPECT_EQ(30, Status(reg));
    // Counts the consents instead of reading the last query, because a consent stored before the
    // failure must be gone as well.
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuery WHERE QueryType = 210"));
    EXPECT_TRUE(AgreeAnswers(reg).empty());
}

TEST_F(FactoringConsent, DeletingTheConsentGivesTheRegisterBack) {
    const long reg = Register();
    // Puts the register into the answered state by hand; no consent is stored, as the exported
    // functions are called directly with queries built here.
    Exec("UPDATE OrnQuery SET Status = 12 WHERE ID = " + std::to_string(reg));
    HMODULE plugin = LoadLibrary("Res\\Rastowe.dll");
    ASSERT_NE(nullptr, plugin);
    using PrefDel = int (*)(int, CLIENT_SQUERY::sQuery*, CWnd*);
    using PostDel = void (*)(int, CLIENT_SQUERY::sQuery*, CWnd*);
    // GetProcAddress returns an untyped pointer, so the two aliases must match the exported
    // signatures exactly; the compiler cannot notice a difference.
    auto pref = reinterpret_cast<PrefDel>(GetProcAddress(plugin, "PrefDelQuery"));
    auto post = reinterpret_cast<PostDel>(GetProcAddress(plugin, "PostDelQuery"));
    ASSERT_TRUE(pref && post);
    CLIENT_SQUERY::sQuery unlinked;
    unlinked.InputParams.emplace_back(0, 0, "ReestrIDClient", "");
    EXPECT_EQ(1, pref(0, &unlinked, nullptr)) << "nothing asked";
    post(0, &unlinked, nullptr);
    EXPECT_EQ(12, Status(reg));
    CLIENT_SQUERY::sQuery linked;
    linked.InputParams.emplace_back(0, 0, "ReestrIDClient", std::to_string(reg).c_str());
    int asked = 0;
    // The first question gets No and the next Yes, so the first pref call returns 0 and stops the
    // deletion, the second returns 1 and allows it. Only after that does post run and bring the
    // register from 12 back to 30.
    ui.onMessage([&](const test::MessageRecord&) { return ++asked == 1 ? IDNO : IDYES; });
    EXPECT_EQ(0, pref(0, &linked, nullptr));
    EXPECT_EQ(1, pref(0, &linked, nullptr));
    post(0, &linked, nullptr);
    EXPECT_EQ(30, Status(reg));
    // Comes last, since pref and post point into the module and cannot be called once it is
    // unloaded.
    FreeLibrary(plugin);
}

} // namespace rastowe_flow
} // namespace jt

// The claims table: written renumbered, read back, and refused out of order.
TEST(RastoweTable, ClaimsAreWrittenReadAndRefusedOutOfOrder) {
    std::vector<rastowe::sRegisterClaim> claims(1);
    // A position other than 1 shows that the writer numbers claims by their place in the vector:
    // the text begins with tPP=1.
    claims[0].Position = 5;
    std::snprintf(claims[0].Name, sizeof claims[0].Name, "ООО Должник");
    claims[0].DocSum = Money("10.5");
    CString table;
    rastowe::FormatClaimTable(claims, table);
    EXPECT_EQ(0, table.Find("tPP=1~tNAME=ООО Должник~"));
    struct Case {
        const char* text;
        int result;
        size_t claims;
    };
    // The first case reads back what was just written. "tPP=1~tNAME=А~" is well formed but its
    // claim is incomplete, so it is accepted with no claims. "tPP=1~tUNP=1~" has tUNP where tNAME
    // is due, and the last case lacks the closing "~"; both are refused.
    const Case cases[] = {
        {table.GetString(), 1, 1},      {"", 1, 0}, {"tPP=1~tNAME=А~", 1, 0}, {"tPP=1~tUNP=1~", 0, 0},
        {"tPP=1~tNAME=А~tUNP=1", 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<rastowe::sRegisterClaim> read;
        CString error;
        EXPECT_EQ(c.result, rastowe::MakeVectorFromStr(c.text, read, error)) << c.text;
        EXPECT_EQ(c.claims, read.size()) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(
                CString("Параметр \"Реестр требований\" (_Table) - содержит неверную форматную строку."),
                error);
        }
    }
    Date date{0L};
    // A day of one digit is accepted, but the month has to be a Russian name, so the same date
    // with "november" is refused.
    EXPECT_TRUE(rastowe::ParseRegisterDate("7 ноября 2017", date));
    EXPECT_FALSE(rastowe::ParseRegisterDate("7 november 2017", date));
}
