// The operational date the forms propose: never behind the calendar. A
// passport's date left behind becomes today at the start, a date the
// administrator set ahead stays, and a program left running past midnight
// moves on to the new day by itself.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "session.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace {

long long LocalSeconds(int day, int month, int year, int hour, int minute, int second) {
    std::tm t{};
    t.tm_mday = day, t.tm_mon = month - 1, t.tm_year = year - 1900;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

std::string OperDate() {
    char text[Date::StrSize + 1] = {};
    GetGlobalData()->OperDate.ToStr(text, sizeof text, DATE_DDMMYYYY);
    return text;
}

class OperationalDate : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;

    void TearDown() override { orn::clock::UseRealClock(); }
    // Starts the session at 03.01.2027 23:59:30 with the passport's date given.
    void StartWithPassportDate(const char* stored) {
        orn::clock::UseTestClock(LocalSeconds(3, 1, 2027, 23, 59, 30));
        ASSERT_TRUE(session.Open());
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        MarvoSql* sql = session.Connection();
        sql->SetLangCmd((std::string("UPDATE Passport SET CurrDate = '") + stored + "'").c_str());
        ASSERT_EQ(1, sql->ExecProc());
        ASSERT_TRUE(session.Start());
    }
};

TEST_F(OperationalDate, ADateBehindBecomesTodayAtTheStartAndTheNextDayAtMidnight) {
    StartWithPassportDate("2026-12-28 00:00:00.000");
    EXPECT_EQ("03.01.2027", OperDate());
    EXPECT_EQ(GetGlobalData()->OperDate.ToLong(), GetPassport()->CurrDate.ToLong());
    EXPECT_EQ("03.01.2027", std::string(GetGlobalData()->OperDateStr).substr(0, 10));

    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    // Nothing moves before midnight.
    orn::clock::Advance(20 * 1000);
    orn::wnd::PumpPending();
    EXPECT_EQ("03.01.2027", OperDate());
    orn::clock::Advance(11 * 1000);
    orn::wnd::PumpPending();
    EXPECT_EQ("04.01.2027", OperDate());
    EXPECT_EQ(GetGlobalData()->OperDate.ToLong(), GetPassport()->CurrDate.ToLong());
    EXPECT_NE(std::string::npos, Cp1251ToUtf8(frame->StatusLine().GetString()).find("04.01.2027"));
    // A day later the program, still running, moves on once more.
    orn::clock::Advance(24ULL * 3600 * 1000);
    orn::wnd::PumpPending();
    EXPECT_EQ("05.01.2027", OperDate());
    frame->DestroyWindow();
    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
}

TEST_F(OperationalDate, ADateTheAdministratorSetAheadStaysAcrossMidnight) {
    StartWithPassportDate("2027-01-10 00:00:00.000");
    EXPECT_EQ("10.01.2027", OperDate());
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    orn::clock::Advance(60 * 1000);
    orn::wnd::PumpPending();
    EXPECT_EQ("10.01.2027", OperDate());
    frame->DestroyWindow();
}

} // namespace
