// The picker a financing questionnaire binds its new document with: only the
// rows still waiting for a document are offered, an ended campaign cannot be
// taken, a dossier document may go without a register, and nothing to offer
// answers 0 with the reason and no window.
#include "register_world.h"
#include "journal/tests/journal_fixture.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

namespace jt {
namespace {

using PFN_SELECTREESTRDOC = int (*)(long, long, long*, long*, CString*, CWnd*, const char*);

class RegisterPicker : public JournalTest {
protected:
    void SetUp() override {
        module = LoadLibrary(orn::path::InProgramFolder("Res\\Lastova.dll"));
        ASSERT_NE(nullptr, module);
        select = reinterpret_cast<PFN_SELECTREESTRDOC>(GetProcAddress(module, "SelectReestrDoc"));
        ASSERT_NE(nullptr, select);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }
    // A register of that status and date with rows of type 505 linked to queries of those states (0: none).
    void StoreRegister(long id, long status, const char* validTo, const std::vector<long>& states) {
        Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, ValidTo, DateIn) VALUES (" + std::to_string(id) +
             ", " + std::to_string(status) + ", 0, " + (validTo ? "'" + std::string(validTo) + "'" : "NULL") +
             ", '2026-12-01')");
        for (size_t i = 0; i < states.size(); ++i) {
            const long doc = states[i] ? Store(505, {}, states[i]) : 0;
            Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, QueryID) VALUES (" +
                 std::to_string(id) + ", " + std::to_string(i + 1) + ", 505, " + std::to_string(doc) + ")");
        }
    }
    HMODULE module = nullptr;
    PFN_SELECTREESTRDOC select = nullptr;
    long reestr = 5, num = 5;
    CString error;
};

TEST_F(RegisterPicker, NothingToOfferAnswersZeroWithTheReasonAndNoWindow) {
    StoreRegister(1, 12, nullptr, {0});     // a register the client has answered
    StoreRegister(2, 30, nullptr, {17, 4}); // documents already on their way
    EXPECT_EQ(0, select(505, 30, &reestr, &num, &error, nullptr, ""));
    EXPECT_EQ(
        CString("Не найдены доступные документы для связки с создаваемым документом.\r\nНеобходимо, чтобы "
                "банк прислал запрос реестра документов."),
        error);
    EXPECT_EQ(0, reestr);
    EXPECT_EQ(0, num);
}

TEST_F(RegisterPicker, AnOpenRowIsTakenAndAnEndedCampaignIsNot) {
    StoreRegister(7, 30, "2020-01-01", {0});    // ended
    StoreRegister(8, 30, nullptr, {17, 16, 0}); // rows 2 and 3 offered
    int shown = 0;
    ui.onDialog(IDD_LASTOVA_SELECT, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_SELECT_GRID)));
        ASSERT_NE(nullptr, grid);
        shown = static_cast<int>(grid->GetRowCount());
        EXPECT_FALSE(d.isEnabled(IDC_SELECT_NO_REESTR));
        grid->SetCurrentCell(1, 1); // the ended campaign: OK does nothing
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        grid->SetCurrentCell(3, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(1, select(505, 30, &reestr, &num, &error, nullptr, ""));
    EXPECT_EQ(3, shown);
    EXPECT_EQ(8, reestr);
    EXPECT_EQ(3, num);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RegisterPicker, ADossierDocumentMayGoWithoutARegister) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_LASTOVA_SELECT, [&](test::Dialog& d) {
        d.click(IDOK); // nothing chosen yet
        EXPECT_FALSE(d.ended());
        d.check(IDC_SELECT_NO_REESTR);
        d.click(IDOK);
    });
    EXPECT_EQ(1, select(503, 30, &reestr, &num, &error, nullptr, ""));
    EXPECT_EQ(-999, reestr);
    EXPECT_EQ(-999, num);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не выбран документ реестра."), ui.messages()[0].text);

    ui.onDialog(IDD_LASTOVA_SELECT, [](test::Dialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, select(503, 30, &reestr, &num, &error, nullptr, ""));
    EXPECT_EQ(0, reestr);
}

} // namespace
} // namespace jt
