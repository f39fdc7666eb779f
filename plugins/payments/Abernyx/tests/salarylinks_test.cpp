// The salary list rules as the currency order takes them: the same hooks as
// the payment order's, with no clean-up in edition 1, no accrual sheets in
// edition 2 and its own question in edition 7.
#include "orderfixture.h"
#include "plugins/payments/common/salarylinks.h"

using namespace abernyx_test;

namespace {

class CurrencySalaryLinks : public OrderFixture {
protected:
    CurrencySalaryLinks() { q.ID = 700; }

    long StoreList(long type, long status, std::initializer_list<std::pair<const char*, const char*>> params) {
        CLIENT_SQUERY::sQuery list;
        list.QueryType = type;
        list.Err.Status = status;
        for (const auto& [name, value] : params)
            list.InputParams.emplace_back(0, 0, name, CString(value));
        EXPECT_EQ(1, list.Insert(nullptr, 1));
        return list.ID;
    }
    // A type 61 list naming the order on both sides, with both dates and numbers.
    long StoreBothSides(long status) {
        return StoreList(61, status,
                         {{"RefPltID1", "700"}, {"DatePP", "01.03.2017"}, {"N_poruch", "12"}, {"RefPltID2", "700"},
                          {"CommisPPDate", "02.03.2017"}, {"CommisPPNum", "13"}});
    }
    void LinkTo(long listId) { Set({{"RefSalaryID", std::to_string(listId).c_str()}}); }

    const sSalaryLinkOptions currency = CurrencyOrderSalaryLinks();
};

TEST_F(CurrencySalaryLinks, EditionsOneAndSeventeenRefuseWhileTheListIsSent) {
    const struct {
        int edition;
        long type, status;
        int allowed;
        const char* text; // part of the reason
    } cases[] = {
        {17, 61, 13, 0, "уже подготовлен к отправке либо отправлен."},
        {17, 61, 18, 0, "уже подготовлен к отправке"},
        {1, 61, 17, 0, "уже подготовлен к отправке"},
        {17, 61, 16, 1, ""},
        {1, 61, 20, 1, ""},
        {17, 9, 16, 0, "Невозможно получить данные о запросе"}, // not a salary list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edition) + "/" + std::to_string(c.status));
        q.Err.ErrorText.Empty();
        LinkTo(StoreList(c.type, c.status, {}));
        EXPECT_EQ(c.allowed, SalaryLinkPrefDel(q, c.edition, currency));
        EXPECT_NE(-1, q.Err.ErrorText.Find(c.text)) << q.Err.ErrorText.GetString();
    }
    EXPECT_TRUE(ui.messages().empty()) << "no question in these editions";
}

TEST_F(CurrencySalaryLinks, EditionsOneAndSeventeenCleanTheListAfterADeletion) {
    const long seventeen = StoreBothSides(16);
    LinkTo(seventeen);
    SalaryLinkPostDel(q, 17, currency);
    test::StoredQuery cleaned(seventeen);
    EXPECT_EQ(16, cleaned.status());
    for (const char* name : {"RefPltID1", "RefPltID2", "CommisPPDate", "CommisPPNum"})
        EXPECT_EQ("", cleaned.param(name)) << name;
    // The last side found counts: the first side's date and number stay.
    EXPECT_EQ("01.03.2017", cleaned.param("DatePP"));
    EXPECT_EQ("12", cleaned.param("N_poruch"));

    // Edition 1 cleans both sides too, for the currency order as for the
    // payment order, and keeps the order's date and number.
    for (const sSalaryLinkOptions& options : {currency, PaymentOrderSalaryLinks("")}) {
        const long one = StoreBothSides(16);
        LinkTo(one);
        SalaryLinkPostDel(q, 1, options);
        test::StoredQuery list(one);
        EXPECT_EQ("", list.param("RefPltID1"));
        EXPECT_EQ("", list.param("RefPltID2"));
        EXPECT_EQ("12", list.param("N_poruch"));
    }
}

TEST_F(CurrencySalaryLinks, EditionSevenAsksNamingTheOrderAlone) {
    const long prepared = StoreList(61, 16, {{"ID_PP", "5"}, {"ID_PP", "700"}});
    LinkTo(prepared);

    ui.answer(IDNO);
    q.Err.ErrorText = "earlier text";
    EXPECT_EQ(0, SalaryLinkPrefDel(q, 7, currency));
    EXPECT_EQ("earlier text", std::string(q.Err.ErrorText.GetString())) << "No leaves the text as it was";
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("Запрос (ID = 700) связан со списком зачисления.\r\nПри удалении данного запроса удалятся и ссылки "
              "на него.\r\n\r\nПродолжить?",
              LastMessage());
    EXPECT_EQ("Предупреждение", std::string(ui.messages().back().caption.GetString()));

    ui.answer(IDYES);
    EXPECT_EQ(1, SalaryLinkPrefDel(q, 7, currency));
    SalaryLinkPostDel(q, 7, currency);
    test::StoredQuery list(prepared);
    ASSERT_EQ(2u, list.record().InputParams.size());
    EXPECT_EQ("5", std::string(list.record().InputParams[0].Value.GetString()));
    EXPECT_EQ("", std::string(list.record().InputParams[1].Value.GetString()));

    LinkTo(StoreList(61, 17, {}));
    ui.answer(IDYES);
    EXPECT_EQ(0, SalaryLinkPrefDel(q, 7, currency));
    EXPECT_NE(-1, q.Err.ErrorText.Find("Невозможно удалить ссылки, т.к. список зачисления"));
}

TEST_F(CurrencySalaryLinks, EditionTwoHasNoAccrualSheets) {
    const long sheet = StoreList(61, 17, {{"ID_PP", "700"}});
    LinkTo(sheet);
    EXPECT_EQ(1, SalaryLinkPrefDel(q, 2, currency));
    SalaryLinkPostDel(q, 2, currency);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ("700", test::StoredQuery(sheet).param("ID_PP"));

    // Without a link, or another edition, the order always goes.
    Set({{"RefSalaryID", "0"}});
    for (int edition : {1, 7, 17})
        EXPECT_EQ(1, SalaryLinkPrefDel(q, edition, currency)) << edition;
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
