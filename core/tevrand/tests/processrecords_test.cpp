// The process records: their initial values, their copy, the passport's dump,
// (their filling at start-up is tested through the host program's own start-up).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "globaldata.h"

namespace {

TEST(ProcessRecords, FreshRecordsHoldTheirInitialValues) {
    const GlobalData g;
    EXPECT_EQ(1, g.DefaultWindow);
    EXPECT_EQ(-1, g.HostValue18);
    EXPECT_EQ(1, g.HostValue38);
    EXPECT_EQ(1, g.HostValue39);
    EXPECT_EQ(0, g.IbanMode);
    EXPECT_EQ(0, g.OperDate.ToLong());
    EXPECT_STREQ("", g.NatCurrencyISO);
    const Passport p;
    EXPECT_EQ(0, p.MFO);
    EXPECT_EQ(0, p.CurrDate.ToLong());
    EXPECT_STREQ("", p.MailPassword);
    EXPECT_NE(nullptr, GetGlobalData());
    EXPECT_EQ(GetGlobalData(), GetGlobalData());
    EXPECT_EQ(GetPassport(), GetPassport());
}

TEST(ProcessRecords, SetGlobalDataCopiesEveryField) {
    const GlobalData saved = *GetGlobalData();
    GlobalData g;
    g.CurrOfficer = 7;
    g.HostValues41[3] = 9;
    strcpy(g.HostText47, "хвост");
    g.HostDates29[2] = Date(45000L);
    SetGlobalData(g);
    EXPECT_EQ(7, GetGlobalData()->CurrOfficer);
    EXPECT_EQ(9, GetGlobalData()->HostValues41[3]);
    EXPECT_STREQ("хвост", GetGlobalData()->HostText47);
    EXPECT_EQ(45000, GetGlobalData()->HostDates29[2].ToLong());
    SetGlobalData(saved);
}

// The mail password is a secret: no dump of the passport may carry it.
TEST(ProcessRecords, PassportDumpNeverShowsTheMailPassword) {
    Passport p;
    strcpy(p.NameFirma, "ООО \"Демо\"");
    strcpy(p.MailPassword, "s3cr3t-Пароль");
    std::ostringstream os;
    os << p;
    const std::string printed = ::testing::PrintToString(p);
    for (const std::string& text : {os.str(), printed}) {
        EXPECT_EQ(std::string::npos, text.find("s3cr3t")) << text;
        EXPECT_NE(std::string::npos, text.find("MailPassword=\"***\"")) << text;
        EXPECT_NE(std::string::npos, text.find(reinterpret_cast<const char*>(u8"ООО"))) << text;
    }
    p.MailPassword[0] = 0;
    std::ostringstream empty;
    empty << p;
    EXPECT_NE(std::string::npos, empty.str().find("MailPassword=\"\""));
}

} // namespace
