// The register guards of a currency payment request: deletion and state
// changes by the register's state and the upgrade version, a register that
// cannot be found, and a deletion taking the request out of its register's
// list, count and links.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../check.h"
#include "core/carbonel/date.h"
#include "passport.h"
#include "plugins/payments/common/payrequest.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace fenwarrow_test {
namespace {

class RequestGuards : public testing::Test {
protected:
    RequestGuards() {
        GetPassport()->UpgradeVersion = 59;
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    static long Store(long type, long status, std::vector<std::pair<const char*, std::string>> params) {
        CLIENT_SQUERY::sQuery r;
        r.QueryType = type;
        r.Account = Account{3012, 12345678, 9};
        r.Err.Status = status;
        for (const auto& [name, value] : params)
            r.InputParams.emplace_back(0, 0, name, CString(value.c_str()));
        EXPECT_EQ(1, r.Insert(nullptr, 1));
        return r.ID;
    }
    static void Link(long reestrId, long requestId) {
        long type = 230, r = reestrId, id = requestId;
        MainConnection->SetProcCmd("OrnReestrInsert");
        MainConnection->SetParam("@QueryType", &type);
        MainConnection->SetParam("@ReestrID", &r);
        MainConnection->SetParam("@QueryID", &id);
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    static long CountLinks(long reestrId) {
        char text[128];
        std::snprintf(text, sizeof text, "SELECT COUNT(*) FROM OrnReestrLinks WHERE ReestrID = %ld", reestrId);
        long n = -1;
        MainConnection->SetLangCmd(text);
        if (MainConnection->Send())
            while (MainConnection->Exec())
                if (MainConnection->ResType == CS_ROW_RESULT) {
                    MainConnection->Flush();
                    MainConnection->Bind(&n);
                    while (MainConnection->Fetch()) {
                    }
                }
        return n;
    }
    // A register of the status listing one stored request, linked; q becomes
    // the request as stored.
    long MakeRegister(long status) {
        const long request = Store(229, 16, {{"N_plt", "12"}});
        const long reestr = Store(230, status,
                                  {{"N_plt", "5"}, {"ListReq", "~" + std::to_string(request) + "~12~01.12.2026~100.00 USD~~~"},
                                   {"CountReq", "1"}});
        Link(reestr, request);
        Request(reestr);
        q.ID = request;
        return reestr;
    }
    void Request(long reestrId) {
        q = CLIENT_SQUERY::sQuery();
        q.QueryType = 229;
        q.InputParams.emplace_back(0, 0, "IDReestr", CString(std::to_string(reestrId).c_str()));
    }

    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

TEST_F(RequestGuards, ASentRegisterHoldsItsRequests) {
    for (long status : {13L, 17L, 18L}) {
        MakeRegister(status);
        EXPECT_EQ(0, fenwarrow::PrefDelRequest(q)) << status;
        EXPECT_EQ(0, q.Err.ErrorText.Find("Удаление данного платежного требования не возможно"));
        EXPECT_EQ(0, fenwarrow::PrefStateRequest(q, 16)) << status;
        EXPECT_EQ(0, q.Err.ErrorText.Find("Смена состояния данного платежного требования"));
        EXPECT_EQ(1, fenwarrow::PrefStateRequest(q, 17)) << status;
    }
    MakeRegister(16);
    EXPECT_EQ(1, fenwarrow::PrefDelRequest(q));
    EXPECT_EQ(1, fenwarrow::PrefStateRequest(q, 16));
    // At upgrade version 58 or less the guards let everything through.
    MakeRegister(17);
    GetPassport()->UpgradeVersion = 58;
    EXPECT_EQ(1, fenwarrow::PrefDelRequest(q));
    EXPECT_EQ(1, fenwarrow::PrefStateRequest(q, 16));
    Request(0);
    EXPECT_EQ(1, fenwarrow::PrefStateRequest(q, 17));
}

// A request whose register is gone can be deleted (and moved back to
// "Подготовлен"): the link leads nowhere, and nothing else would let it go.
TEST_F(RequestGuards, ARequestWhoseRegisterIsGoneCanBeDeleted) {
    const long other = Store(229, 16, {{"N_plt", "7"}}); // a query, but no register
    for (long id : {other, 999999L}) {
        Request(id);
        EXPECT_EQ(1, fenwarrow::PrefDelRequest(q));
        EXPECT_EQ(CString(""), q.Err.ErrorText);
        char text[64];
        std::snprintf(text, sizeof text, "Ошибка загрузки запроса с ID - %ld.", id);
        EXPECT_EQ(1, fenwarrow::PrefStateRequest(q, 16));
        EXPECT_EQ(CString(text), q.Err.ErrorText);
    }
    // Outside any register it never goes to the bank, whatever its date.
    for (const char* none : {"0", "", "abc"}) {
        q = CLIENT_SQUERY::sQuery();
        q.InputParams.emplace_back(0, 0, "IDReestr", CString(none));
        EXPECT_EQ(0, fenwarrow::PrefStateRequest(q, 17)) << none;
        EXPECT_EQ(0, q.Err.ErrorText.Find("Данное платежное требование не помещено ни в один реестр"));
        EXPECT_EQ(1, fenwarrow::PrefDelRequest(q));
    }
}

// Deleted from the journal, such a request goes without a word.
TEST_F(RequestGuards, AJournalDeletesARequestWhoseRegisterIsGone) {
    const long request = Store(229, 16, {{"N_plt", "8"}, {"IDReestr", "999999"}});
    ui.clearMessages();
    EXPECT_EQ(1, session.journal().deleteQuery(request));
    EXPECT_FALSE(test::StoredQuery(request).exists());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RequestGuards, ADeletedRequestLeavesItsRegister) {
    const long reestr = MakeRegister(16);
    EXPECT_EQ(1, CountLinks(reestr));
    EXPECT_EQ(1, fenwarrow::PostDelRequest(q, nullptr));
    CLIENT_SQUERY::sQuery reg;
    reg.ID = reestr;
    ASSERT_EQ(1, reg.Load(nullptr, 1));
    CString list, count;
    reg.GetParam("ListReq", list);
    reg.GetParam("CountReq", count);
    EXPECT_EQ(CString(""), list);
    EXPECT_EQ(CString("0"), count);
    EXPECT_EQ(0, CountLinks(reestr));
}

// A stored request brings its register's item up to date: a plain request
// by its amount and currency, a converted one by its converted amount and
// currency; a currency alone differing is a change too.
TEST_F(RequestGuards, TheRegistersItemFollowsTheListedAmountAndCurrency) {
    const long reestr = MakeRegister(16); // lists 12, 01.12.2026, 100.00 USD
    const struct {
        const char* conv;
        const char* a04;
        const char* iso;
        const char* amConv;
        const char* currConv;
        bool changed;
        const char* listed;
    } cases[] = {
        {"", "100.00", "840", "", "", false, "~12~01.12.2026~100.00 USD~~~"},
        {"", "100.00", "978", "", "", true, "~12~01.12.2026~100.00 EUR~~~"},
        {"1", "", "", "100.00", "978", false, "~12~01.12.2026~100.00 EUR~~~"},
        {"2", "", "", "250.00", "978", true, "~12~01.12.2026~250.00 EUR~~~"},
    };
    for (const auto& c : cases) {
        CLIENT_SQUERY::sQuery r;
        r.ID = q.ID;
        r.QueryType = 229;
        for (auto [n, v] : {std::pair<const char*, const char*>{"N_plt", "12"}, {"DatePlt", "01.12.2026"},
                            {"Conv", c.conv}, {"A04", c.a04}, {"ISO", c.iso}, {"AmConv", c.amConv},
                            {"CurrConv", c.currConv}})
            r.InputParams.emplace_back(0, 0, n, CString(v));
        const payreq::sReestrResult result = payreq::UpdateReestrList(r, 230, reestr);
        EXPECT_EQ(1, result.rc) << c.iso << c.currConv;
        EXPECT_EQ(c.changed, result.changed) << c.iso << c.currConv;
        CLIENT_SQUERY::sQuery reg;
        reg.ID = reestr;
        ASSERT_EQ(1, reg.Load(nullptr, 1));
        CString list;
        reg.GetParam("ListReq", list);
        EXPECT_EQ(("~" + std::to_string(q.ID) + c.listed).c_str(), std::string(list.GetString()))
            << c.iso << c.currConv;
    }
}

} // namespace
} // namespace fenwarrow_test
