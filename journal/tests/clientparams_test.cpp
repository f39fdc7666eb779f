// The client and account facts a form or a print takes as parameters: the
// rows FillClientParams merges into a list and appends after it.
#include <cstring>
#include <string>
#include <vector>

#include "pluginlib/typelists.h"
#include "core/ostrevan/globaldata.h"
#include "journal_fixture.h"

namespace jt {
namespace {

class ClientParams : public JournalTest {
protected:
    void SetUp() override {
        // The bank-wide settings: a closed position still names it, a closed
        // Latin name is none, the office address loses its trailing blanks.
        ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                          "VALUES (0, 810, 1, 0, 'Президент'), (0, 810, 2, 1, '3012000000001'), "
                          "(0, 810, 21, 0, 'Demo LLC'), (0, 810, 3, 1, 'ЦБУ-3'), (0, 810, 4, 1, 'ул. "
                          "Банковская, 4   '), "
                          "(0, 810, 7, 1, 'Минск')"));
        // A client of its own behind a second account, and an account no office serves.
        ASSERT_EQ(1, Exec("INSERT INTO Clients(ClientCode, Name, UNN, Address) VALUES (2, 'ЗАО Второй', "
                          "'190000033', 'г. Брест, ул. Вторая, 2')"));
        ASSERT_EQ(1,
                  Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                       "ClientCode, Name, DivisionCode, DivisionAddress) VALUES "
                       "(3012, 22222222, 1, 933, '', 1, 2, 'Второй', '796', 'г. Брест, ул. Банковская, 9'), "
                       "(3012, 33333333, 2, 933, '', 1, 1, 'Без офиса', '', '')"));
        std::snprintf(keptBank, sizeof keptBank, "%s", GetGlobalData()->BankName);
    }
    void TearDown() override { std::snprintf(GetGlobalData()->BankName, sizeof keptBank, "%s", keptBank); }
    char keptBank[256] = {};

    static std::string Describe(const std::vector<CParam>& list) {
        std::string out;
        for (const auto& p : list)
            out += std::string(p.Name) + "=" + std::string(p.Value) + "|" + std::string(p.Format) + "\n";
        return out;
    }
};

TEST_F(ClientParams, RowsAreMergedByNameAndTheRestAppendedInOrder) {
    std::vector<CParam> list = {
        CParam("Адрес", "Head._Address", "C(100)", "старый"),
        CParam("Версия", "Version", "C(3)", "2"),
        CParam("Версия", "Other.Version", "C(3)", "???"),
        CParam("Сумма", "Summa", "N(25,2)", "10.00"),
    };
    FillClientParams(list, 25, nullptr);
    const std::string expected = "Head._Address=г. Минск, ул. Примерная, 10|C(100)\n"
                                 "Version=2|C(3)\n"
                                 "Other.Version=1|C(3)\n"
                                 "Summa=10.00|N(25,2)\n"
                                 "_Face1=Иванов И. И.|C(256)\n"
                                 "_Face2=Петрова А. А.|C(256)\n"
                                 "_AppFace1=Президент|C(256)\n"
                                 "_AppFace2=Главный бухгалтер|C(256)\n"
                                 "_AccSettl=3012000000001|C(256)\n"
                                 "_NameLat=|C(256)\n"
                                 "_CBU=ЦБУ-3|C(256)\n"
                                 "_CBUAddress=ул. Банковская, 4|C(256)\n"
                                 "_City=Минск|C(256)\n"
                                 "Name=ООО \"Демо\"|C(256)\n"
                                 "UNN=190000020|C(256)\n"
                                 "_IsAutoImport=0|B\n";
    EXPECT_EQ(expected, Describe(list));
    EXPECT_STREQ("Наименование организации", list[13].Caption);
}

// With an account the office and the client come from the account; the
// payment types carry their own name and UNP; edition 9 names the division.
TEST_F(ClientParams, AnAccountBringsItsOfficeAndClient) {
    struct Case {
        Account account;
        long type;
        const char* bank;
        std::vector<std::string> wanted; // "name=value" rows that must be there
        std::vector<std::string> absent; // names that must not be
    } cases[] = {
        {Account(3012, 22222222, 1),
         25,
         "ОАО \"Демобанк\"",
         {"_CBU=796", "_CBUAddress=г. Брест, ул. Банковская, 9", "Name=ЗАО Второй", "UNN=190000033",
          "_Address=г. Брест, ул. Вторая, 2"},
         {"_DivisionName", "_DivisionCode"}},
        // No office serves the account: no office at all, whatever the settings hold.
        {Account(3012, 33333333, 2), 25, "ОАО \"Демобанк\"", {"_CBU=", "_CBUAddress="}, {}},
        {Account(3012, 12345678, 9), 9, "ОАО \"Демобанк\"", {"_CBU=795", "Name=своё"}, {"UNN"}},
        {Account(3012, 12345678, 9),
         62,
         "ОАО \"Инвестор\"",
         {"_CBU=795", "_DivisionName=ЦБУ № 1 ОАО \"Демобанк\"", "_DivisionCode=795"},
         {"UNN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.bank);
        std::snprintf(GetGlobalData()->BankName, sizeof keptBank, "%s", c.bank);
        std::vector<CParam> list = {CParam("Наименование", "Name", "C(256)", "своё")};
        Account account = c.account;
        FillClientParams(list, c.type, &account);
        const std::string all = Describe(list);
        for (const auto& w : c.wanted)
            EXPECT_NE(std::string::npos, all.find(w + "|")) << w << "\n" << all;
        for (const auto& a : c.absent)
            EXPECT_EQ(std::string::npos, all.find("\n" + a + "=")) << a << "\n" << all;
    }
}

} // namespace
} // namespace jt
