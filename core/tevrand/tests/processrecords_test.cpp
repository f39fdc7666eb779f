// The process records: their initial values, their copy, the passport's dump,
// and their filling at start-up from the real database and the profile.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "bankdict.h"
#include "currencydict.h"
#include "dbtest.h"
#include "globaldata.h"
#include "showerror.h"
#include "win/profile.h"

namespace {

using dbtest::DbTest;
using dbtest::Sql;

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

// The start-up of the journal and of the agent, as far as it fills these
// records: the passport, the program record, the profile values, the dictionaries.
long StartUp(MarvoSql& db) {
    Passport& p = *GetPassport();
    GlobalData& g = *GetGlobalData();
    db.SetProcCmd("PassportSelect");
    if (!db.Send()) return -1;
    while (db.Exec()) {
        if (db.ResType != CS_ROW_RESULT) continue;
        db.Flush();
        db.Bind(p.Adress, 250);
        db.Bind(p.BankName, 250);
        db.Bind(&p.CurrDate);
        db.Bind(p.FirstFace, 250);
        db.Bind(p.ID, sizeof(p.ID) - 1);
        db.Bind(&p.MFO);
        db.Bind(p.NameFirma, 250);
        db.Bind(p.SecondFace, 250);
        db.Bind(&p.NumUNN);
        db.Bind(p.CryptDLL, sizeof(p.CryptDLL) - 1);
        db.Bind(&p.UpgradeVersion);
        db.Bind(p.MailPath, 199);
        db.Bind(p.MailPassword, 55);
        db.Bind(&p.ExtrBISLimit);
        db.Bind(&p.IsUseRightsQuery);
        db.Bind(p.UNN, sizeof(p.UNN) - 1);
        while (db.Fetch()) {
            g.MFO = p.MFO;
            strcpy(g.BankName, p.BankName);
        }
    }
    long rc = db.GetReturnValue();
    if (rc != 1) return rc;

    db.SetProcCmd("ProcProgSelect");
    if (!db.Send()) return -1;
    while (db.Exec()) {
        if (db.ResType != CS_ROW_RESULT) continue;
        db.Flush();
        db.Bind(&g.CurrOfficer);
        db.Bind(g.ProgName, sizeof(g.ProgName) - 1);
        db.Bind(&g.IbanMode);
        while (db.Fetch()) {
        }
    }
    rc = db.GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return rc;
    }
    g.NatCurrency = 933;
    strcpy(g.NatCurrencyISO, "BYN");
    g.OperDate = p.CurrDate;
    p.CurrDate.ToStr(g.OperDateStr, sizeof(g.OperDateStr), Date::GetFormat());
    using orn::profile::GetInt;
    g.DefaultWindow = GetInt("Param", "DefaultWindow", 0);
    g.ModeReport = GetInt("Param", "ModeReport", 0);
    g.ShowBrowser = GetInt("Param", "ShowBrowser", 1);
    g.FineReport = GetInt("Param", "FineReport", 0);
    g.NotShowInputFilter = GetInt("Param", "NotShowInputFilter", 0);
    if (g.NotShowInputFilter) g.IntervalDay = GetInt("Param", "IntervalDay", 0);
    g.Options = GetInt("Param", "Option6", 0);
    if (GetInt("Param", "PopupTimeEnable", 1)) g.Options |= kOptionPopupTime;
    rc = CCurrencyDictionary::InitDictionary(&db);
    if (rc == 1) rc = CBankDict::InitDictionary(&db);
    if (rc != 1) ShowError(rc);
    return rc;
}

class StartUpTest : public DbTest {
protected:
    GlobalData savedGlobal = *GetGlobalData();
    Passport savedPassport = *GetPassport();
    void TearDown() override {
        SetGlobalData(savedGlobal);
        *GetPassport() = savedPassport;
        DbTest::TearDown();
    }
};

TEST_F(StartUpTest, FillsTheRecordsAndTheDictionaries) {
    Sql(db, "UPDATE Passport SET CurrDate = ?, MailPassword = ?, NameFirma = ? WHERE PassportNo = 1",
        {std::string("2026-12-16 00:00:00.000"), std::string("pop3-secret"), std::string(300, 'Ы')});
    orn::profile::WriteInt("Param", "NotShowInputFilter", 1);
    orn::profile::WriteInt("Param", "IntervalDay", 14);
    orn::profile::WriteInt("Param", "PopupTimeEnable", 1);
    orn::profile::WriteInt("Param", "Option6", 1);
    ASSERT_EQ(1, StartUp(db));

    const Passport& p = *GetPassport();
    const GlobalData& g = *GetGlobalData();
    EXPECT_EQ(795, p.MFO);
    EXPECT_STREQ("DEMO", p.ID);
    EXPECT_STREQ("pop3-secret", p.MailPassword);
    EXPECT_EQ(std::string(250, 'Ы'), p.NameFirma); // cut to the field
    EXPECT_EQ(795, g.MFO);
    EXPECT_STREQ(p.BankName, g.BankName);
    EXPECT_EQ(Date(16, 12, 2026), g.OperDate);
    char expected[Date::StrSize + 1];
    Date(16, 12, 2026).ToStr(expected, sizeof(expected), Date::GetFormat());
    EXPECT_STREQ(expected, g.OperDateStr);
    EXPECT_STREQ("OrnClient", g.ProgName);
    EXPECT_EQ(1, g.CurrOfficer);
    EXPECT_EQ(1, g.IbanMode);
    EXPECT_EQ(14, g.IntervalDay);
    EXPECT_EQ(1 | kOptionPopupTime, g.Options);
    EXPECT_EQ(0, g.DefaultWindow);
    EXPECT_EQ(1, g.ShowBrowser);
    EXPECT_STREQ("BYN", CCurrencyDictionary::GetISO(933));
    EXPECT_EQ("DEMOBY2X", CBankDict::GetBICByDate(795)); // BIC mode from the program record
    EXPECT_TRUE(ui.boxes.empty());
    // The secret read at start-up still never shows in a dump.
    EXPECT_EQ(std::string::npos, ::testing::PrintToString(p).find("pop3-secret"));
}

} // namespace
