// A register row's record and the print fields of its document: parameters
// stored in pieces joined again, names compared exactly, copies that outlive
// their source, the sort keys; and the fields a print form reads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../reestrdoc.h"
#include "../reestrprint.h"
#include "../reestrview.h"
#include "docview/docshowarray.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/cparam.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

// Fixture giving each test an installation and its database. MainConnection is pointed at the same
// connection the tests pass as &sql, so code that reads the global and code that takes a
// connection see the same rows. The initialisers of inst and sql run before the constructor body,
// so sql is already bound when its address is taken.
class RegisterRecord : public ::testing::Test {
protected:
    RegisterRecord() { MainConnection = &sql; }
    // Stores one parameter row for register 3. OrderID is 1 on every call, so it cannot tell
    // pieces apart: a test depends on the order in which it calls this.
    void Piece(long num, const char* name, const char* value) {
        sql.SetProcCmd("OrnCR_ReestrDocParamsInsert");
        long reestr = 3, n = num, order = 1;
        sql.SetParam("@ReestrID", &reestr);
        sql.SetParam("@Num", &n);
        sql.SetParam("@IDParam", name);
        sql.SetParam("@Value", value);
        sql.SetParam("@OrderID", &order);
        ASSERT_EQ(1, sql.ExecProc());
    }
    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(RegisterRecord, PiecesJoinOnlyRightAfterTheirParameterAndCopiesStandAlone) {
    // The first three calls become one parameter, "abc". "Other" breaks the run, so "#3" keeps its
    // full name, and five stored rows load as three parameters.
    Piece(1, "DocDosieName", "a");
    Piece(1, "DocDosieName#1", "b");
    Piece(1, "DocDosieName#2", "c");
    Piece(1, "Other", "x");
    Piece(1, "DocDosieName#3", "d"); // after another parameter: one of its own
    auto doc = std::make_unique<sReestrDoc>();
    doc->ReestrID = 3;
    doc->Num = 1;
    ASSERT_EQ(1, doc->LoadParams(&sql));
    ASSERT_EQ(3u, doc->Params.size());
    EXPECT_EQ(CString("abc"), doc->FindParam("DocDosieName")->Value);
    EXPECT_EQ(CString("d"), doc->FindParam("DocDosieName#3")->Value);
    EXPECT_EQ(nullptr, doc->FindParam("docdosiename"));
    EXPECT_EQ(28, doc->Params[0]->Kind);
    // Params holds pointers, so a copy that shared them would read freed memory once doc is reset.
    // The reads below come after the reset for that reason.
    sReestrDoc copy = *doc;
    doc.reset();
    ASSERT_EQ(3u, copy.Params.size());
    EXPECT_EQ(CString("x"), copy.FindParam("Other")->Value);
}

TEST(RegisterRecordOrder, KeysAreTakenInTurn) {
    // Sets just the fields the keys below compare; the rest keep their defaults and so tie.
    auto row = [](long num, const char* name, const char* state) {
        sReestrDoc d;
        d.Num = num, d.DocName = name, d.StateName = state;
        return d;
    };
    const sReestrDoc a = row(2, "505 - Анкета", "Подготовлен"), b = row(1, "506 - Анкета", "Подготовлен"),
                     c = row(3, "505 - Анкета", "Отсутствует");
    // Key 3 is the state and key 1 the number: a and b tie on state, then 2 > 1 decides. For c and
    // a the state decides at once, although c has the larger number.
    EXPECT_GT(CompareReestrDoc(a, b, {3, 1}), 0);
    EXPECT_LT(CompareReestrDoc(c, a, {3, 1}), 0);
    // Key 2 is the document name: "505..." sorts before "506..." even though a has the larger
    // number.
    EXPECT_LT(CompareReestrDoc(a, b, {2}), 0);
    EXPECT_EQ(0, CompareReestrDoc(a, b, {4, 7}));
}

TEST_F(RegisterRecord, TheDocumentsPrintFieldsAreThoseItsFormsRead) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 505;
    q.Err.Status = 16;
    q.AddParam(sInputParam(0, 0, "@SumBYR", "0"));
    q.AddParam(sInputParam(0, 0, "SumBYR", "12.00"));
    q.AddParam(sInputParam(0, 0, "_Table", "A=1~B=2~~C=3~"));
    q.AddParam(sInputParam(0, 0, "Version", "1a"));
    q.AddParam(sInputParam(0, 0, "_CBU", "7"));
    ASSERT_EQ(1, q.Insert(&sql, 1));
    // The bank's answer is stored line by line; "Note" and "Note#1" must come out below as one
    // field, "xy".
    for (const char* line : {"Note=x", "Note#1=y", "AppSign=Иванов"}) {
        long id = q.ID;
        sql.SetProcCmd("OrnQueryAnswerInsert");
        sql.SetParam("ID", &id);
        sql.SetParam("@OutputParam", line);
        ASSERT_EQ(1, sql.ExecProc());
    }
    sQueryType type;
    type.QueryType = 505;
    type.Load(&sql);
    // Set after Load, so that loading the type cannot overwrite it; the form's name is expected
    // back under "-01".
    std::snprintf(type.PrintForm, sizeof type.PrintForm, "anketa.rtf");
    std::vector<CParam> params;
    CDocShowArray list;
    lastova::BuildReestrDocPrint(q, type, params, list);
    // Returns presence and text separately, so a missing field is not mistaken for one that is
    // there but empty.
    auto value = [&](const char* code, int n = 0) -> std::pair<bool, std::string> {
        sItemDocShow* item = list.GetItemByCodeStr(code, n);
        return {item != nullptr, item ? std::string(item->strValue) : std::string()};
    };
    // A parameter comes formatted first, then as stored; a zero "@" amount is shown empty.
    EXPECT_EQ(std::make_pair(true, std::string("0")), value("@SumBYR"));
    EXPECT_EQ(std::make_pair(true, std::string()), value("@SumBYR", 1));
    EXPECT_EQ(std::make_pair(true, std::string()), value("@SumBYRByWords"));
    EXPECT_TRUE(value("SumBYRByWords").first);
    EXPECT_FALSE(value("SumBYRByWords").second.empty());
    EXPECT_EQ(std::make_pair(true, std::string("anketa.rtf")), value("-01"));
    // "A=1~B=2~~C=3~" is split at each "~"; the empty cell between "2" and "C" ends the table.
    EXPECT_EQ(std::make_pair(true, std::string("2")), value("B"));
    EXPECT_FALSE(value("C").first); // after the empty cell
    EXPECT_EQ(std::make_pair(true, std::string("ЦБУ 7")), value("CBU1"));
    EXPECT_EQ(std::make_pair(true, std::string("xy")), value("Note"));
    EXPECT_EQ(std::make_pair(true, std::string("Иванов")), value("BAppSign"));
    // For these three codes presence alone is checked, not the text.
    EXPECT_TRUE(value("Name").first);
    EXPECT_TRUE(value("012").first);
    EXPECT_TRUE(value("101").first);
}

} // namespace

namespace {

TEST(RegisterView, TheNoticeFollowsTheDueDateAndTheColourTheState) {
    // Today is passed in, so the outcome does not depend on the clock.
    const Date today(17, 12, 2026);
    // Find returns 0 when the text starts with the phrase and -1 when it is absent; a zero date
    // must give the greeting without a deadline.
    EXPECT_EQ(0,
              lastova::NoticeText(Date(0L), today).Find("\tУважаемый клиент! Для получения финансирования"));
    EXPECT_EQ(-1, lastova::NoticeText(Date(0L), today).Find("не позднее"));
    // A date of today has not passed; yesterday has.
    EXPECT_NE(-1, lastova::NoticeText(Date(17, 12, 2026), today).Find("не позднее 17.12.2026 г."));
    EXPECT_NE(
        -1,
        lastova::NoticeText(Date(16, 12, 2026), today).Find("Срок отправки документов истек 16.12.2026 г."));

    std::vector<sChoiceAnalytic> codes(2);
    codes[0].AnalyticCode = 16, codes[0].IsOpen = 1;
    // Three decimal digits per channel: "010020030" is read as RGB(10, 20, 30).
    std::snprintf(codes[0].Measure, sizeof codes[0].Measure, "010020030");
    codes[1].AnalyticCode = 17, codes[1].IsOpen = 1;
    std::snprintf(codes[1].Measure, sizeof codes[1].Measure, "000000000"); // no colour: the built-in one
    // States 30, -1, 21 and 12 have no entry in codes, so they too must get built-in colours.
    const struct {
        long state;
        COLORREF colour;
    } cases[] = {{16, RGB(10, 20, 30)}, {17, RGB(0, 0, 127)}, {30, RGB(90, 118, 226)},
                 {-1, RGB(0, 0, 0)},    {21, RGB(175, 0, 0)}, {12, RGB(0, 127, 64)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, lastova::StateColor(c.state, codes)) << c.state;
}

} // namespace
