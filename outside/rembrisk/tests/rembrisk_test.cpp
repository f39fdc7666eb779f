/*
 * Checks the pop-up helper against a made-up grid and the history text against a test database. In
 * the first half the fixture attaches the helper to a real window, and the tests feed it mouse
 * points and look at what is shown. In the second half SQL statements change a query's state, and
 * the text built through MainConnection is compared after its times are cut off. MainConnection is
 * shared by the whole program, so that fixture sets it before each test and clears it afterwards.
 */
#include "rembrisk.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

// A grid of 20-pixel rows and 50-pixel columns over the first 100 pixels each way;
// only column 1 has pop-ups, and row 3's text is empty.
class FakeGridOwner : public IGetData {
public:
    // Counts the questions about cells, which lets a test show that a detached helper no longer
    // asks its owner.
    int calls = 0;
    int get_rowcol(CPoint point, long* row, long* col) override {
        ++calls;
        // Point (60, 25) gives row 25 / 20 = 1 and column 60 / 50 = 1; from 100 on either way
        // there is no cell.
        if (point.x >= 100 || point.y >= 100) return 0;
        *row = point.y / 20;
        *col = point.x / 50;
        return 1;
    }
    int have_tooltip(long row, long col) override { return col == 1; }
    int get_tooltipstr(long row, long col, CString& text) override {
        // Row 3 leaves the text empty but still answers 1, so the helper's own test for an empty
        // text is what gets exercised.
        if (row != 3) text.Format("row %ld\r\nsecond line", row);
        return 1;
    }
};

// The order of the members matters: they are destroyed from the last to the first, so the helper
// goes before the owner and the window it points to.
class PopupHelperTest : public ::testing::Test {
protected:
    CWnd wnd;
    FakeGridOwner owner;
    CPopupHelper helper;
    void SetUp() override {
        // A pop-up style without a border puts the client origin at screen point (300, 200), the
        // base of the positions expected below.
        ASSERT_TRUE(
            wnd.CreateEx(0, WC_STATIC, "grid", WS_POPUP | WS_VISIBLE, 300, 200, 200, 200, nullptr, nullptr));
        helper.Attach(&owner, &wnd);
    }
    void TearDown() override {
        helper.Detach();
        wnd.DestroyWindow();
    }
};

TEST_F(PopupHelperTest, ARealPointShowsTheCellsTextBesideItAndTheOriginHidesIt) {
    helper.OnMoveMouse(CPoint(60, 25));
    ASSERT_TRUE(helper.IsShown());
    EXPECT_EQ("row 1\r\nsecond line", std::string(helper.GetText()));
    EXPECT_EQ(1, helper.GetRow());
    EXPECT_EQ(1, helper.GetCol());
    // Beside the point, in screen co-ordinates, and tall enough for both lines.
    CRect r;
    helper.GetPopupWnd()->GetWindowRect(&r);
    EXPECT_GT(r.left, 300 + 60);
    EXPECT_GT(r.top, 200 + 25);
    // 16 is the line height used by the pop-up; with its margins two lines come to 40 pixels.
    EXPECT_GE(r.Height(), 2 * 16);
    EXPECT_FALSE(helper.GetPopupWnd()->GetStyle() & WS_CHILD);

    helper.OnMoveMouse(CPoint(0, 0));
    EXPECT_FALSE(helper.IsShown());
    EXPECT_EQ("", std::string(helper.GetText()));
    EXPECT_EQ(-1, helper.GetRow());
}

TEST_F(PopupHelperTest, NothingShowsWhereTheOwnerHasNoTextAndAShownPopupGoes) {
    const struct {
        CPoint point;
        const char* why;
    } cases[] = {
        {CPoint(10, 25), "a column without pop-ups"},
        {CPoint(60, 65), "a cell whose text is empty"},
        {CPoint(150, 25), "outside the cells"},
    };
    // Every case starts from a shown pop-up, at row 0 of column 1, so a helper that merely failed
    // to show would not pass for one that hides. Point (60, 65) falls in row 65 / 20 = 3, the one
    // without text.
    for (const auto& c : cases) {
        helper.OnMoveMouse(CPoint(60, 5));
        ASSERT_TRUE(helper.IsShown()) << c.why;
        helper.OnMoveMouse(c.point);
        EXPECT_FALSE(helper.IsShown()) << c.why;
    }
}

TEST_F(PopupHelperTest, ADetachedHelperOrADestroyedWindowShowsNothing) {
    helper.Detach();
    helper.OnMoveMouse(CPoint(60, 25));
    EXPECT_FALSE(helper.IsShown());
    // The owner was not even asked for a cell.
    EXPECT_EQ(0, owner.calls);

    helper.Attach(&owner, &wnd);
    helper.OnMoveMouse(CPoint(60, 25));
    EXPECT_TRUE(helper.IsShown());
    wnd.DestroyWindow(); // the pop-up goes with its owner
    helper.OnMoveMouse(CPoint(60, 45));
    EXPECT_FALSE(helper.IsShown());
}

// ---- the history text ----

class StateHistoryTest : public ::testing::Test {
protected:
    test::Installation inst;
    void SetUp() override { MainConnection = &test::database(inst); }
    void TearDown() override { MainConnection = nullptr; }

    void Run(const char* sql) {
        MarvoSql& db = test::database(inst);
        db.SetLangCmd(sql);
        ASSERT_TRUE(db.Send()) << sql;
        while (db.Exec()) {
        }
    }
    // Puts the answer code before the text, so "0|" (not read) differs from "1|" (read, but
    // empty).
    static std::string Text(long id, int extended) {
        CString text;
        const int rc = get_StateChangedHistoryStr(static_cast<double>(id), text, extended);
        return std::to_string(rc) + "|" + std::string(text.GetString()); // CP1251, as the literals here
    }
    // The history's lines with their times cut off ("dd.mm.yyyy hh:mm:ss  " is 21 characters).
    static std::string States(long id, int extended) {
        std::string all = Text(id, extended), out;
        const size_t bar = all.find('|');
        out = all.substr(0, bar + 1);
        std::string rest = all.substr(bar + 1);
        size_t start = 0;
        while (start <= rest.size()) {
            size_t end = rest.find("\r\n", start);
            std::string line = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // A time is recognised by its dots at 2 and 5 and its colon at 13; a line without
            // them, such as the bank's answer, stays whole.
            if (line.size() > 21 && line[2] == '.' && line[5] == '.' && line[13] == ':')
                line = line.substr(21);
            // The first line follows the bar directly, later ones are joined with "/", and empty
            // lines are dropped.
            if (!line.empty()) out += (out.back() == '|' ? "" : "/") + line;
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return out;
    }
};

TEST_F(StateHistoryTest, EveryStateTakenIsListedOldestFirstByItsName) {
    // The states are named as the database seeds them; 2 has no name.
    Run("INSERT INTO OrnQuery(ID, QueryType, Status, Answer) VALUES (501, 9, 16, 'Принят банком')");
    Run("UPDATE OrnQuery SET Status = 17 WHERE ID = 501");
    Run("UPDATE OrnQuery SET Answer = 'x' WHERE ID = 501"); // no change of state: no line
    Run("UPDATE OrnQuery SET Status = 2, ErrorCode = -220 WHERE ID = 501");

    const std::string text = Text(501, 0);
    // The code and bar take 2 characters and the time 21, so more than 23 means that a state
    // follows. The same shift of 2 moves the first dot to 4 and the first colon to 15.
    ASSERT_GT(text.size(), 23u);
    EXPECT_EQ('.', text[4]); // "1|dd.mm.yyyy hh:mm:ss  ..."
    EXPECT_EQ(':', text[15]);
    EXPECT_EQ("1|Подготовлен/Готов к отправке/2", States(501, 0));
    // The extended form adds the stored error's text and the bank's answer.
    const std::string extended = States(501, 1);
    EXPECT_EQ(0u, extended.find("1|Подготовлен/Готов к отправке/2  ")) << extended;
    // Wants more than five characters after the last state's two blanks, enough to show an error
    // text without fixing its wording.
    EXPECT_GT(extended.size(), std::string("1|Подготовлен/Готов к отправке/2  ").size() + 5);
    // The answer is the last one stored, "x", not the one the query was inserted with.
    EXPECT_NE(std::string::npos, extended.find("/x")) << extended;
}

TEST_F(StateHistoryTest, AnUnknownQueryGivesNothingAndADeletedOneLosesItsHistory) {
    EXPECT_EQ("0|", Text(777, 0));
    Run("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (502, 9, 16)");
    Run("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (503, 9, 16)");
    // Only 503 gets a row in the archive before both are deleted, and that is the one difference
    // between the two.
    Run("INSERT INTO OrnQueryArc(ID, QueryType, Status) VALUES (503, 9, 16)");
    Run("DELETE FROM OrnQuery WHERE ID IN (502, 503)");
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQueryStateHistory WHERE QueryID = 502"));
    EXPECT_EQ("1|Подготовлен", States(503, 0)); // an archived query keeps its history
    MainConnection = nullptr;
    EXPECT_EQ("0|", Text(503, 0));
}

} // namespace
