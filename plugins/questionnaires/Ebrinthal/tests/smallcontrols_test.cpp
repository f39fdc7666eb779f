// The lists of locality and street types as the guarantor questionnaire
// shows them: the codes of each kind by their names alone, and the code
// exchange the plug-in exports.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/questionnaires/common/typelist.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// C++ builds these members in order and destroys them in reverse, so the combo goes before its
// host window and the installation with its database goes last. A new member that uses the
// database or the host belongs below it.
struct GuarantorTypeLists : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    CWnd host;
    CTypeLocalityCombo list;

    void SetUp() override {
        // The global connection points into this fixture's installation, so TearDown sets it back
        // to null before that installation is destroyed.
        MainConnection = &test::database(inst);
        // Beside the installation's 700 "город" and 900 "улица".
        for (const auto& [code, name] :
             {std::tuple{699L, "до"}, std::tuple{799L, "хутор"}, std::tuple{800L, "другое"},
              std::tuple{999L, "тупик"}, std::tuple{1000L, "после"}}) {
            // The added codes stand on both sides of each kind's borders: 699 and 800 lie just
            // outside the localities, 799 is their last code, and 999 and 1000 do the same for the
            // streets.
            sChoiceAnalytic type;
            type.AnalyticType = 89;
            type.AnalyticCode = code;
            std::snprintf(type.AnalyticName, sizeof type.AnalyticName, "%s", name);
            ASSERT_EQ(1, type.Add(0, MainConnection));
        }
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Адрес", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 100), &host, 1001));
    }
    void TearDown() override {
        host.DestroyWindow();
        MainConnection = nullptr;
    }
    // The items, "code name" each, in their order.
    std::vector<std::string> Items() {
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetLBText(i, text);
            items.push_back(std::to_string(list.GetItemData(i)) + " " + text.GetString());
        }
        return items;
    }
    std::vector<std::string> Listed(int mode) {
        // Only the seven codes known to the fixture are kept, so other rows of the installation
        // cannot upset the comparison. The blank after each number makes the prefix exact: "700 "
        // does not match an item of code 7000.
        std::vector<std::string> mine;
        list.SetMode(mode);
        list.Reload();
        for (const std::string& item : Items())
            if (item.rfind("699 ", 0) == 0 || item.rfind("700 ", 0) == 0 || item.rfind("799 ", 0) == 0 ||
                item.rfind("800 ", 0) == 0 || item.rfind("900 ", 0) == 0 || item.rfind("999 ", 0) == 0 ||
                item.rfind("1000 ", 0) == 0)
                mine.push_back(item);
        return mine;
    }
};

TEST_F(GuarantorTypeLists, EachKindListsItsHundredByNameAlone) {
    EXPECT_EQ((std::vector<std::string>{"700 город", "799 хутор"}), Listed(CTypeLocalityCombo::kLocalities));
    EXPECT_EQ((std::vector<std::string>{"900 улица", "999 тупик"}), Listed(CTypeLocalityCombo::kStreets));
    EXPECT_TRUE(Listed(CTypeLocalityCombo::kNone).empty());
    EXPECT_EQ(0, list.GetCount()) << "a list without its kind stays empty";
}

TEST_F(GuarantorTypeLists, TheExportedExchangeFillsOnceSelectsAndReadsTheCode) {
    HMODULE module = LoadLibrary(orn::path::InProgramFolder("Res\\Ebrinthal.dll"));
    ASSERT_NE(nullptr, module);
    using PFN_EXCHANGE = void (*)(CDataExchange*, int, int*);
    auto exchange = reinterpret_cast<PFN_EXCHANGE>(GetProcAddress(module, "_DDX_TypeCode@12"));
    ASSERT_NE(nullptr, exchange);
    EXPECT_EQ(nullptr, GetProcAddress(module, "EbrinthalTypeCodeExchange"))
        << "only under its decorated name";
    list.SetMode(CTypeLocalityCombo::kStreets);
    // FALSE carries the variable into the control, TRUE carries the control back into the
    // variable.
    CDataExchange load(&host, FALSE), save(&host, TRUE);
    int code = 999;
    exchange(&load, 1001, &code);
    const int filled = list.GetCount();
    ASSERT_GT(filled, 0);
    // The variable is cleared first, so the 999 read back can only have come from the list.
    code = 0;
    exchange(&save, 1001, &code);
    EXPECT_EQ(999, code);
    // 800 is no street code, so loading it must drop the earlier selection of 999, and saving
    // without a selection must give -1.
    code = 800; // no item carries it
    exchange(&load, 1001, &code);
    EXPECT_EQ(CB_ERR, list.GetCurSel());
    EXPECT_EQ(filled, list.GetCount()) << "filled once";
    exchange(&save, 1001, &code);
    EXPECT_EQ(-1, code);
    FreeLibrary(module);
}

} // namespace
