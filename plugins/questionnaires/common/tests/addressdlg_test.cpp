// The structured address as a user enters it: the locality chosen by its
// type and the start of its name from the territories found, the street
// typed, the line built from the parts; a street without its type refused.
#include <gtest/gtest.h>

#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "platform/grid/core.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/screentext.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/realty.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "kit_ui.h"
#include "quest_ui.h"

namespace {

struct AddressEntry : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override {
        MainConnection = &test::database(inst);
        // The territories are the administrator's dictionary.
        ASSERT_EQ(1, test::AdminSql("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES "
                                    "(1, 700, 'Минск', '', 'Минская', 'Минский'), "
                                    "(2, 703, 'Минки', '', 'Гомельская', 'Речицкий'), "
                                    "(3, 700, 'Брест', '', 'Брестская', 'Брестский')"));
        MainConnection->SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "VALUES (0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 643, 1, 'РОССИЯ')");
        ASSERT_EQ(1, MainConnection->ExecProc());
        // The type names are read once a process: the types the other tests
        // of this program add are there too, whichever runs first.
        MainConnection->SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
            "Measure) VALUES (0, 89, 705, 1, 'город', 'г'), (0, 89, 800, 1, 'другое', 'др'), "
            "(0, 89, 905, 1, 'улица', 'ул')");
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
};

TEST_F(AddressEntry, TheLocalityIsChosenFromTheTerritoriesAndTheLineBuiltFromTheParts) {
    sAddress address; // no country yet: a resident's
    size_t found = 0;
    ui.onDialog(quest::kLocalityFilterDialog, [&](test::Dialog& d) {
        kit_test::ChooseWith(d, 1543, "город");
        d.type(10119, "Мин");
        d.click(IDOK);
    });
    ui.onDialog(quest::kLocalityListDialog, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(10151)));
        ASSERT_NE(nullptr, grid);
        found = grid->GetRowCount() - 1; // under two title rows
        EXPECT_EQ(CString("Дополнительно"), grid->GetValueRowCol(0, 4));
        EXPECT_EQ(CString("Область"), grid->GetValueRowCol(1, 4));
        EXPECT_EQ(CString("Район"), grid->GetValueRowCol(1, 5));
        EXPECT_EQ(CString("Минская"), grid->GetValueRowCol(2, 4));
        // Each title and text whole in its column, the titles in the header's bold.
        for (ROWCOL c = 1; c <= 5; ++c)
            for (ROWCOL r = 0; r <= grid->GetRowCount(); ++r) {
                const CGXStyle style = grid->LookupStyleRowCol(r, c);
                if (r == 1 && c < 4) continue;  // under the title of both rows
                if (r == 0 && c == 5) continue; // "Дополнительно" spans the two
                const CString text = style.GetValue();
                LOGFONT font = CGXFont(style.GetFont()).SetBold(r <= 1 ? TRUE : FALSE).GetLogFont();
                const LONG needs = orn::gdi::ScreenTextWidth(font, text, text.GetLength());
                EXPECT_LT(needs, static_cast<LONG>(grid->GetColWidth(c)))
                    << "row " << r << ", column " << c << ": " << Cp1251ToUtf8(text.GetString());
            }
        grid->SetCurrentCell(1, 5); // a title is no territory
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        grid->SetCurrentCell(2, 2);
        d.click(IDOK);
    });
    ui.onDialog(quest::kAddressDialog, [&](test::Dialog& d) {
        EXPECT_EQ(BST_CHECKED, d.checked(1554));
        // The help shows its pop-up; the locality's clear button its eraser.
        quest_test::ExpectPictures(d, {1565});
        quest_test::ExpectPictures(d, {1568}, IDB_STD_CLEAR);
        d.click(1565);
        EXPECT_EQ(1u, ui.helpCalls().size());
        d.click(1537);
        EXPECT_EQ(CString("Минск"), d.text(1539));
        EXPECT_EQ(CString("Минская"), d.text(1540));
        d.type(1552, "Независимости");
        ui.answer(IDOK);
        d.click(IDOK); // a street without its type
        EXPECT_FALSE(d.ended());
        kit_test::ChooseWith(d, 1543, "улица");
        d.type(1545, "1");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    quest::CStructAddressDlg dlg(address, nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1u, found) << "the type and the start of the name filter the territories";
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Выберите тип улицы"), ui.messages()[0].text);
    EXPECT_EQ(112, address.Country);
    EXPECT_EQ(700, address.TypeLocality);
    EXPECT_EQ(CString("Минск"), address.Locality);
    EXPECT_EQ(CString("Независимости"), address.Street);
    address.MakeText(MainConnection);
    EXPECT_EQ(CString("Минская обл., Минский р-н, г. Минск, ул. Независимости, д. 1"), address.Address)
        << Cp1251ToUtf8(address.Address.GetString());
}

// A territory whose name is longer than the row's cell is refused where the
// row is accepted, never cut; one that fits is kept whole.
TEST_F(AddressEntry, ATerritoryNameLongerThanTheRowsCellIsRefusedNotCut) {
    const std::string longName(61, 'Ж'), fitting(60, 'Ж');
    ASSERT_EQ(
        1, test::AdminSql("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (4, 700, '" +
                          longName + "', '', 'Минская', 'Минский'), (5, 700, '" + fitting +
                          "', '', 'Минская', 'Минский')"));
    for (const std::string& name : {longName, fitting}) {
        SCOPED_TRACE(name.size());
        ui.clearMessages();
        ui.onDialog(quest::kLocalityFilterDialog, [&](test::Dialog& d) {
            kit_test::ChooseWith(d, 1543, "город");
            d.type(10119, name.c_str());
            d.click(IDOK);
        });
        ui.onDialog(quest::kLocalityListDialog, [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(10151)));
            ASSERT_NE(nullptr, grid);
            for (ROWCOL r = 2; r <= grid->GetRowCount(); ++r)
                if (grid->GetValueRowCol(r, 2) == CString(name.c_str())) grid->SetCurrentCell(r, 2);
            d.click(IDOK);
        });
        ui.onDialog(quest::kAddressDialog, [&](test::Dialog& d) {
            d.click(1537);
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        const bool fits = name.size() == 60;
        quest::sRealtyRow row;
        ui.onDialog(quest::kRealtyDialog, [&](test::Dialog& d) {
            char first[256] = {};
            ::SendMessage(d.item(1479), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
            d.choose(1479, first);
            d.retype(1367, "50000");
            d.retype(1477, "75");
            d.click(1557);
            if (!fits) ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_EQ(fits, d.ended());
            if (!d.ended()) {
                EXPECT_EQ(d.item(1557), ::GetFocus());
                d.click(IDCANCEL);
            }
        });
        EXPECT_EQ(fits, quest::EditRealty(row, 0, nullptr));
        if (fits) {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(CString(name.c_str()), CString(row.Locality));
        } else {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(("Наименование населенного пункта \"" + name +
                               "\" длиннее 60 символов и не помещается в таблицу.")
                                  .c_str()),
                      ui.messages()[0].text);
        }
    }
}

// The list is as large as it was left, for each organisation apart: its
// passport's system name and bank.
TEST_F(AddressEntry, TheTerritoryListKeepsItsSizeForEachOrganisation) {
    auto size = [&](int grow) {
        CSize seen;
        ui.onDialog(quest::kLocalityFilterDialog, [](test::Dialog& d) { d.click(IDOK); });
        ui.onDialog(quest::kLocalityListDialog, [&](test::Dialog& d) {
            CRect r;
            ::GetWindowRect(d.hwnd(), &r);
            seen = CSize(r.Width(), r.Height());
            if (grow)
                ::SetWindowPos(d.hwnd(), nullptr, 0, 0, r.Width() + grow, r.Height() + grow, SWP_NOMOVE);
            d.click(IDCANCEL);
        });
        quest::CDialogTypeCity filter(nullptr, 0, "", 112);
        EXPECT_EQ(IDCANCEL, filter.DoModal()) << "closing the list closes the filter";
        return seen;
    };
    Passport* p = GetPassport();
    const Passport kept = *p;
    std::strcpy(p->ID, "FIRM1");
    const CSize first = size(120);
    EXPECT_EQ(CSize(first.cx + 120, first.cy + 120), size(0));
    std::strcpy(p->ID, "FIRM2"); // another organisation: the dialog's own size
    EXPECT_EQ(first, size(0));
    std::strcpy(p->ID, "FIRM1");
    p->MFO += 1; // the same name at another bank
    EXPECT_EQ(first, size(0));
    *p = kept;
}

} // namespace
