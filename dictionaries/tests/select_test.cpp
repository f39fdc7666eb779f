// The record selection dialog of a user dictionary as document plug-ins open
// it: settings that hide buttons, choose columns and filter accounts; the
// filter row typed into; titles clicked; records created, deleted and chosen.
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "classloader.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "dicttest.h"
#include "extparamdb.h"
#include "firm.h"
#include "forms.h"
#include "platform/grid/gridinput.h"
#include "platform/win/profile.h"
#include "scripted_ui.h"
#include "userdictselect.h"

namespace {

using Texts = std::vector<std::string>;

// Shared ground for the tests below. Each test adds its records, registers a script with
// ui.onDialog and then calls Select, which does not return until the dialog has closed. The script
// therefore has to be registered first, and what it captures by reference must outlive the Select
// call. Checks on the open dialog belong in the script, checks on the outcome after Select.
class Selection : public dicttest::Db {
protected:
    // The base comes first because its SetUp provides the sql connection that firms and params are
    // given here.
    void SetUp() override {
        dicttest::Db::SetUp();
        // A class that cannot be loaded ends the test here, before Select asks the loader for its
        // interface.
        ASSERT_EQ(1, forms.LoadClass("CStdFirmFormsEx", "Pardoval.dll")) << forms.GetErrorText().str();
        firms.SetConnect(sql);
        params.SetConnect(nullptr, sql);
    }
    // A record of the dictionary with parameter values by identifier.
    long Add(long dict, const char* name, const std::map<std::string, std::string>& values = {}) {
        // The parameter list comes from the dictionary's own setup, and values are then matched to
        // it by identifier. An identifier the setup does not have is passed over without a word,
        // so a parameter new to a dictionary has to be added with AddSetup before the record.
        sFirm f;
        f.DictType = dict;
        f.Name = name;
        params.GetSetupList1(f.ExtParams, dict);
        for (auto& p : f.ExtParams) {
            auto it = values.find(p.ParamID.str());
            if (it != values.end()) p.Value = it->second.c_str();
        }
        // EXPECT and not ASSERT: a fatal assertion can stand only in a function returning void,
        // and this one returns the record's ID as Insert left it in f.
        EXPECT_EQ(1, firms.Insert(&f));
        return f.ID;
    }
    // Returns the dialog's result: the tests get 1 when a record was chosen, with chosen filled
    // in, and 2 after Cancel. The arguments are in the order the tests vary them, not the order
    // SelectFirm takes them; null leaves a setting, caption or filter out.
    long Select(sFirm& chosen, long dict, const char* settings = nullptr, const char* caption = nullptr,
                const char* filter = nullptr) {
        return forms.Get<CIStdFirmFormsEx>()->SelectFirm(&chosen, caption, dict, nullptr, nullptr, settings,
                                                         filter);
    }
    // FromHandlePermanent finds only a window object already attached to the handle, and the cast
    // gives null for one of another class. The tests check the result before using it.
    static CClientsWnd* Grid(test::Dialog& d) {
        return dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
    }
    // Waits for the list's load to reach the grid with its rows.
    static void Loaded(test::Dialog& d, size_t rows) {
        // The rows are a lower bound, so surplus rows do not hold up the wait and are left to the
        // test's own comparison. With rows 0 the size condition holds at once, and the end of
        // loading and the enabled window decide alone.
        d.pumpUntil([&] {
            return !Dialog(d)->Loading() && Dialog(d)->m_shown.size() >= rows &&
                   ::IsWindowEnabled(d.hwnd()) != FALSE;
        });
        // One more turn of the message loop, so that what was queued when the wait ended is
        // handled before the test reads the grid.
        d.pump();
    }
    // Gives the tests the dialog's object behind the window, whose m_shown, m_columns and
    // Loading() they read directly and not through the screen.
    static CClientSelectDialog* Dialog(test::Dialog& d) {
        return dynamic_cast<CClientSelectDialog*>(CWnd::FromHandlePermanent(d.hwnd()));
    }
    // The names of the shown records, in the grid's order.
    static Texts Names(test::Dialog& d) {
        // The names are copied out of the rows, so a result stays good after a later filter or
        // sort changes m_shown.
        Texts names;
        for (auto* row : Dialog(d)->m_shown)
            names.push_back(row->record.Name.str());
        return names;
    }
    // The column of a key, from 1.
    static ROWCOL ColumnOf(test::Dialog& d, const char* key) {
        // Grid columns count from 1 because column 0 holds the row headers, while m_columns counts
        // from 0: with the columns @@NameRec and City, the key City gives 2. A key not found gives
        // 0, which would address the headers, so a test that clicks should check for it.
        const auto& columns = Dialog(d)->m_columns;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].desc.m_strField == key) return static_cast<ROWCOL>(i + 1);
        return 0;
    }
    // Types into the filter row's cell of a column, as the user does.
    static void TypeFilter(CClientsWnd& grid, ROWCOL col, const char* text) {
        // Row 0 holds the titles and row 3 the filter cells; the records begin at row 4. The
        // condition takes effect with the closing Enter, so Names can be read straight after the
        // call.
        gx::input::Click(grid, 3, col);
        gx::input::Press('A', 0, true); // the cell's whole text, replaced by what follows
        // Needed for an empty text: Keys then types nothing to replace the selection, and without
        // Delete the old condition would stay in the cell.
        gx::input::Press(VK_DELETE);
        gx::input::Keys(text);
        gx::input::Press(VK_RETURN);
    }
    // Builds the settings text that Select passes on. The name goes in first as a plain field,
    // then each block as a nested text of its own fields. The maps order blocks and fields by key,
    // so the order written in a test is not the order in the text.
    static CString Settings(const std::map<std::string, std::map<std::string, std::string>>& blocks,
                            const char* name = nullptr) {
        CTextExchange text;
        if (name) text.AddField("NameUserDict", name);
        for (const auto& [block, fields] : blocks) {
            CTextExchange inner;
            for (const auto& [field, value] : fields)
                inner.AddField(field.c_str(), value.c_str());
            text.AddOptField(block.c_str(), inner);
        }
        // Returned as a CString of its own because the buffer belongs to the local text, which is
        // gone after the return.
        return text.GetDataBuffer();
    }

    CClassLoader forms;
    CDtConstFirm firms;
    CDtExtParam params;
    // Plays the user: it runs the scripts for the dialogs, gives the queued answers to message
    // boxes and file dialogs, and keeps the messages shown for the checks afterwards.
    test::ScriptedUi ui;
};

TEST_F(Selection, TheFilterRowNarrowsTheListTitlesSortItAndADoubleClickChooses) {
    Add(4, "БАНК АЛЬФА", {{"City", "Минск"}});
    Add(4, "Банк Бета", {{"City", "Гродно"}});
    // The only record with a BIC. Its ID is kept so that the double click at the end can be
    // checked by record and not just by name.
    const long gamma = Add(4, "Гамма", {{"City", "Минск"}, {"BIC", "GAMMABY2X"}});
    ui.onDialog(3712, [&](test::Dialog& d) {
        EXPECT_STREQ("Выбор: Номера RBS", d.caption())
            << "the caller's caption in place of the dictionary's name";
        Loaded(d, 3);
        CClientsWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        // Three records and the three rows above them, the filter row being the third; the title
        // row 0 is not counted. The records thus lie in rows 4 to 6.
        EXPECT_EQ(3u + 3u, grid->GetRowCount());
        const ROWCOL name = ColumnOf(d, "@@NameRec"), city = ColumnOf(d, "City");
        ASSERT_TRUE(name && city);

        TypeFilter(*grid, name, "банк");
        EXPECT_EQ((Texts{"БАНК АЛЬФА", "Банк Бета"}), Names(d)) << "small letters find capitals";
        // Conditions on two columns must both hold. Минск alone would also list Гамма, but the
        // name condition typed before still keeps it out.
        TypeFilter(*grid, city, "минск");
        EXPECT_EQ((Texts{"БАНК АЛЬФА"}), Names(d));
        TypeFilter(*grid, name, "");
        EXPECT_EQ((Texts{"БАНК АЛЬФА", "Гамма"}), Names(d)) << "a cleared cell drops its condition";
        TypeFilter(*grid, city, "");
        EXPECT_EQ(3u, Names(d).size());

        // The city's title, then the name's: by city, then by name.
        gx::input::Click(*grid, 0, city);
        gx::input::Click(*grid, 0, name);
        // The title clicked first is the leading key: Гродно comes before Минск, which puts Банк
        // Бета first, and the two records from Минск follow by name.
        EXPECT_EQ((Texts{"Банк Бета", "БАНК АЛЬФА", "Гамма"}), Names(d));
        // A second click on a title already among the keys neither adds it again nor moves it
        // behind the name, so the keys stay city, name.
        gx::input::Click(*grid, 0, city);
        EXPECT_EQ((std::vector<int>{static_cast<int>(city), static_cast<int>(name)}), grid->m_sortKeys);

        // Row 6 is the third record. Гамма is expected there, so the repeated click on the city
        // must not have turned the order round: with Минск before Гродно, Банк Бета would be last.
        gx::input::DoubleClick(*grid, 6, name);
    });
    sFirm chosen;
    ASSERT_EQ(1, Select(chosen, 4, nullptr, "Номера RBS"));
    EXPECT_EQ(gamma, chosen.ID);
    EXPECT_STREQ("Гамма", chosen.Name);
    // The chosen record comes back with its parameter values, not just its ID and name, so a
    // caller can use them without another read.
    const sExtParam* bic = chosen.GetExtParamByID("BIC");
    ASSERT_NE(nullptr, bic);
    EXPECT_STREQ("GAMMABY2X", bic->Value);
}

// Enter on a record's row chooses it, as a double click does; on the filter
// row it ends the filter's typing and chooses nothing.
TEST_F(Selection, EnterOnARecordsRowChoosesIt) {
    Add(4, "БАНК АЛЬФА");
    // Second in the list, therefore in grid row 5, which is clicked below.
    const long beta = Add(4, "Банк Бета");
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 2);
        CClientsWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        const ROWCOL name = ColumnOf(d, "@@NameRec");
        // An empty text leaves both records listed, but TypeFilter still ends with Enter, and that
        // key press in the filter row is what is being tried here.
        TypeFilter(*grid, name, "");
        // Lets a close that the key might have set off take place before ended() is asked;
        // otherwise the check could pass too early.
        d.pump();
        EXPECT_FALSE(d.ended()) << "Enter in the filter row chose";
        gx::input::Click(*grid, 5, name);
        gx::input::Press(VK_RETURN, '\r');
        d.pump();
        EXPECT_TRUE(d.ended()) << "Enter on a record's row did not choose it";
    });
    sFirm chosen;
    ASSERT_EQ(1, Select(chosen, 4, nullptr, "Номера RBS"));
    EXPECT_EQ(beta, chosen.ID);
}

TEST_F(Selection, SettingsHideButtonsAndChooseColumnsAndAnEmptyListOnlyCreates) {
    // Both lists hold traps. The word is compared with its case, so "disable" hides nothing. Of
    // the four columns named, the repeated @@NameRec and the unknown Nope drop out, which leaves
    // two. The keys have to stay spelt as they are here, double L included, for the settings to be
    // found.
    const CString settings = Settings({{"BUTTONS", {{"BUTTON_DEL", "Disable"}, {"BUTTON_EDIT", "disable"}}},
                                       {"COLLUMNS", {{"ShowCollumn", "@@NameRec,City,@@NameRec,Nope"}}}});
    // This sheet opens from within the selection dialog's script, at the click on 1034, so its own
    // script must be waiting before Select is called. It is found by caption, the selection dialog
    // by number.
    ui.onDialog("Создание: Банки", [](test::Dialog& d) {
        d.type(1006, "Новый банк");
        d.click(IDOK);
    });
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 0);
        EXPECT_FALSE(d.isVisible(1036)) << "\"Disable\" hides";
        EXPECT_TRUE(d.isVisible(1035)) << "\"disable\" is not the word";
        const auto& columns = Dialog(d)->m_columns;
        ASSERT_EQ(2u, columns.size());
        EXPECT_STREQ("@@NameRec", columns[0].desc.m_strField);
        EXPECT_STREQ("City", columns[1].desc.m_strField);
        struct {
            int id;
            bool enabled;
        } empty[] = {{IDOK, false}, {1035, false}, {1009, false}, {1034, true}};
        // With no record there is nothing to confirm, edit or export, and only creating is open.
        // The delete button 1036 is not in the table because the settings have hidden it.
        for (const auto& b : empty)
            EXPECT_EQ(b.enabled, d.isEnabled(b.id)) << b.id;
        // The click runs the whole creation: the sheet opens, its script types and confirms, and
        // only then does the click return. The new record can be read from the list on the next
        // line.
        d.click(1034);
        EXPECT_EQ((Texts{"Новый банк"}), Names(d));
        EXPECT_TRUE(d.isEnabled(1009)) << "a list with a record can be exported";
        d.click(IDCANCEL);
    });
    sFirm chosen;
    EXPECT_EQ(2, Select(chosen, 4, settings));
    // Cancelling the selection does not take back the record created from it; the sheet stored it
    // on its own OK.
    EXPECT_EQ(1u, Open(564).size());
}

// Listed by a few of their values (the banks by their city), records alike
// in every column shown are one choice, listed once; the caller's filter
// lists those of its value at first.
TEST_F(Selection, RecordsAlikeInTheColumnsShownAreListedOnce) {
    Add(4, "Альфа", {{"City", "Минск"}});
    Add(4, "Бета", {{"City", "Минск"}});
    Add(4, "Гамма", {{"City", "Гродно"}});
    // City is the one column shown, so Альфа and Бета, both from Минск, fall together into one row
    // and Гамма makes the second. The caller's filter for Гродно leaves just the row of Гамма.
    const CString settings = Settings({{"COLLUMNS", {{"ShowCollumn", "City"}}}});
    struct {
        const char* filter;
        size_t rows;
    } cases[] = {{nullptr, 2}, {"City=Гродно~", 1}};
    for (const auto& c : cases) {
        ui.onDialog(3712, [&](test::Dialog& d) {
            Loaded(d, c.rows);
            // Loaded lets more rows through than asked for, so this equality is what catches a
            // record listed twice: without the merging there would be three rows against the two
            // expected.
            EXPECT_EQ(c.rows, Dialog(d)->m_shown.size()) << (c.filter ? c.filter : "no filter");
            d.click(IDCANCEL);
        });
        sFirm chosen;
        Select(chosen, 4, settings, nullptr, c.filter);
    }
}

TEST_F(Selection, TheAccountFilterListsBankAccountsByTheirBalanceAccount) {
    Add(1, "Счет 3012", {{"Acc", "3012000000001"}});
    // The balance account stands at the start of a plain number, 3012 here, and after the first
    // eight characters of an IBAN: BY13NBRB is followed by 3600.
    Add(1, "Счет IBAN", {{"Acc", "BY13NBRB3600900000002Z00AB00"}});
    Add(1, "Без счета");
    Add(3, "Получатель", {{"Acc", "BY13NBRB3600900000002Z00AB00"}});
    // Acc2 is missing: Acc3 is not read.
    const CString settings = Settings({{"ACCS", {{"Acc1", "3012"}, {"Acc3", "3600"}}}});
    struct Case {
        long dict;
        Texts names;
    } cases[] = {{1, {"Счет 3012"}}, {3, {"Получатель"}}};
    for (const auto& c : cases) {
        ui.onDialog(3712, [&](test::Dialog& d) {
            Loaded(d, c.names.size());
            EXPECT_EQ(c.names, Names(d)) << c.dict;
            d.click(IDCANCEL);
        });
        sFirm chosen;
        Select(chosen, c.dict, settings);
    }
}

// A list with nothing to choose says why under the grid, which gives it room;
// a list with records shows no note.
TEST_F(Selection, AnEmptyListSaysWhyUnderTheGrid) {
    Add(1, "Счет 3012", {{"Acc", "3012000000001"}});
    // The note depends on why nothing is listed. Dictionary 2 has no records, and the advice to
    // add one is given only while the create button is there. Dictionary 1 has one record, on
    // 3012, which neither 3600 nor 3602 accepts; the note then gives the number of records and the
    // accounts wanted.
    struct Case {
        long dict;
        CString settings;
        const char* why; // nullptr: no note
    } cases[] = {
        {2, CString(), "В справочнике нет записей. Добавьте запись кнопкой \"Создать\"."},
        {2, Settings({{"BUTTONS", {{"BUTTON_ADD", "Disable"}}}}), "В справочнике нет записей."},
        {1, Settings({{"ACCS", {{"Acc1", "3600"}, {"Acc2", "3602"}}}}),
         "Ни один из счетов справочника (1) не подходит: здесь берется счет на балансовом счете 3600, 3602."},
        {1, CString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why ? c.why : "records");
        // Without this flag a dialog that never opened would pass the case, because the checks
        // stand inside the script.
        bool seen = false;
        ui.onDialog(3712, [&](test::Dialog& d) {
            seen = true;
            Loaded(d, c.why ? 0 : 1);
            // The note's window is there in each case and is only shown or hidden, so a null
            // handle is a failure even when no note is expected.
            HWND note = d.item(1044);
            ASSERT_NE(nullptr, note);
            EXPECT_EQ(c.why != nullptr, ::IsWindowVisible(note) != FALSE);
            if (c.why) {
                EXPECT_EQ(CString(c.why), d.text(1044));
                RECT grid{}, under{};
                ::GetWindowRect(d.item(1043), &grid);
                ::GetWindowRect(note, &under);
                EXPECT_LE(grid.bottom, under.top) << "the note lies over the grid";
            }
            d.click(IDCANCEL);
        });
        sFirm chosen;
        // An empty settings text is passed as null, the same as a caller that gives no settings.
        Select(chosen, c.dict, c.settings.IsEmpty() ? nullptr : c.settings.GetString());
        EXPECT_TRUE(seen);
    }
}

TEST_F(Selection, DeletingThreeRecordsKeepsTheOneTheDatabaseRefuses) {
    Add(4, "Первый");
    Add(4, "Второй");
    Add(4, "Третий");
    Add(4, "Четвертый");
    // Deleting a record writes a closed row (IsOpen = 0) to the table and does not remove the old
    // one, so the refusal hangs on an insert. It names one record, which leaves the other
    // deletions free to succeed.
    sql->SetLangCmd(
        "CREATE TRIGGER refuse_close BEFORE INSERT ON AnalyticCodes WHEN NEW.AnalyticType = 564 AND "
        "NEW.IsOpen = 0 AND NEW.AnalyticName = 'Второй' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_EQ(1, sql->ExecProc());
    // The queued IDYES answers the question whether to delete; this handler answers whatever box
    // comes after it. The test thus does not depend on how many notices follow the refusal.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.answer(IDYES);
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 4);
        CClientsWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(4u, Names(d).size());
        gx::input::Click(*grid, 4, 1);
        // Rows 4 to 6 are the first three records, Первый, Второй and Третий. The refused one is
        // in the middle, so the list checked below also shows that the deletion goes on after a
        // refusal: Третий is gone although it came later.
        grid->SelectRange(CGXRange().SetRows(4, 6));
        d.click(1036);
        EXPECT_EQ((Texts{"Второй", "Четвертый"}), Names(d));
        d.click(IDCANCEL);
    });
    sFirm chosen;
    Select(chosen, 4);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_STREQ("Вы действительно хотите удалить 3 записи(ей)?", ui.messages()[0].text);
    EXPECT_STREQ("Подтверждение удаления", ui.messages()[0].caption);
    // The database is compared as well as the grid, so a row dropped only from the screen would be
    // noticed. Sorting frees the check from the order in which Open returns the rows.
    Texts open;
    for (const auto& a : Open(564))
        open.push_back(a.AnalyticName);
    std::sort(open.begin(), open.end());
    EXPECT_EQ((Texts{"Второй", "Четвертый"}), open);
}

TEST_F(Selection, EachDictionaryNameKeepsItsOwnSize) {
    // The cases build on each other and must run in this order: the first widens the window and
    // closes it, the second opens under the same name and expects that width, the third under
    // another name and expects a different one. For the first, restored is not looked at.
    struct Case {
        const char* name;
        int widen; // 0: only look
        bool restored;
    } cases[] = {{"Банки A", 150, false}, {"Банки A", 0, true}, {"Банки B", 0, false}};
    int saved = 0;
    for (const auto& c : cases) {
        ui.onDialog(3712, [&](test::Dialog& d) {
            Loaded(d, 0);
            CRect r;
            ::GetWindowRect(d.hwnd(), &r);
            if (c.widen) {
                ::SetWindowPos(d.hwnd(), nullptr, 0, 0, r.Width() + c.widen, r.Height(),
                               SWP_NOMOVE | SWP_NOZORDER);
                ::GetWindowRect(d.hwnd(), &r);
                // The width is read back from the window and not computed, since the window has
                // the last word on its size.
                saved = r.Width();
            } else {
                EXPECT_EQ(c.restored, r.Width() == saved) << c.name;
            }
            d.click(IDCANCEL);
        });
        sFirm chosen;
        // The temporary settings string lives until the end of this full expression, so its text
        // is valid for as long as the dialog is open.
        Select(chosen, 4, Settings({}, c.name));
    }
}

TEST_F(Selection, TheGridKeepsItsWidthsAndColumnOrderPerDictionary) {
    // DefaultWindow is shared by the whole process, so its value is kept here and put back once
    // both dialogs have closed; later tests would otherwise run with this test's setting.
    const LONG defaultWindow = GetGlobalData()->DefaultWindow;
    GetGlobalData()->DefaultWindow = 0;
    // The last part of the section is the dictionary's name, which must match the NameUserDict
    // passed in the settings below for the stored layout to be found.
    const CString section = "Windows\\Pardoval\\CClientsWnd\\Банки";
    // Column 2 (the name) first; 99 is no column any more; the others follow as built.
    orn::profile::WriteString(section, "Position Column", "2, 99");
    // The sizes start with number 0, the row headers: 30 for them and 200 for the first column.
    orn::profile::WriteString(section, "Size Column", "30, 200");
    orn::profile::WriteString(section, "Size Row", "31, 27, 45");
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 0);
        CClientsWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        const auto& columns = Dialog(d)->m_columns;
        EXPECT_STREQ("@@NameRec", columns[0].desc.m_strField);
        EXPECT_STREQ("@@ID", columns[1].desc.m_strField);
        EXPECT_EQ(30, grid->GetColWidth(0));
        // Widths go by the place on the screen, not by the number a column was built with: the 200
        // goes to the name, which the stored order has moved to the first place, and not to @@ID.
        EXPECT_EQ(200, grid->GetColWidth(1));
        EXPECT_NE(200, grid->GetColWidth(2)) << "a width not stored takes its default";
        EXPECT_EQ(31, grid->GetRowHeight(0));
        EXPECT_EQ(27, grid->GetRowHeight(1));
        EXPECT_NE(45, grid->GetRowHeight(4)) << "the third height is not read back";
        d.click(IDCANCEL);
    });
    sFirm chosen;
    Select(chosen, 4, Settings({}, "Банки"));
    // With the default placement the stored widths are ignored, the order still applies.
    GetGlobalData()->DefaultWindow = 1;
    // Written again because a dialog stores its layout in this section as it closes; without this
    // the second run would not be known to have a 200 to ignore.
    orn::profile::WriteString(section, "Size Column", "30, 200");
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 0);
        EXPECT_STREQ("@@NameRec", Dialog(d)->m_columns[0].desc.m_strField);
        EXPECT_NE(200, Grid(d)->GetColWidth(1));
        d.click(IDCANCEL);
    });
    Select(chosen, 4, Settings({}, "Банки"));
    GetGlobalData()->DefaultWindow = defaultWindow;
    const CString order = orn::profile::GetString(section, "Position Column", "");
    // The dialog wrote the order back without the 99 and with the column it had placed itself.
    // Only the start is compared, as further columns follow.
    EXPECT_EQ(0, order.Find("2, 1")) << order.str();
    EXPECT_FALSE(orn::profile::GetString(section, "Size Row", "").IsEmpty());
}

} // namespace

namespace {

TEST_F(Selection, TheDictionaryIsExportedInItsImportFormatAndReadBack) {
    Add(4, "Склад", {{"BIC", "STOCKBY2X"}});
    Add(4, "Пустой");
    const CString file = inst.path("banks.txt");
    // Another dictionary's record beside one of the banks.
    CTextExchange other, bank, mixed;
    other.AddField("TypeDic", "3");
    other.AddField("NameRec", "Получатель");
    other.AddField("Acc", "BY13NBRB3600900000002Z00AB00");
    bank.AddField("TypeDic", "4");
    bank.AddField("NameRec", "Банк из файла");
    bank.AddField("NoSuchParam", "x"); // not a parameter of the banks: ignored
    // Two fields of the same name REC stay two separate records; TypeDic in each says which
    // dictionary it belongs to.
    mixed.AddOptField("REC", other);
    mixed.AddOptField("REC", bank);
    inst.writeFile("mixed.txt", mixed.GetDataBuffer().str());

    ui.onDialog(132, [](test::Dialog& d) { d.click(IDOK); }); // the import format, the first kind
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 2);
        // Waits until n boxes have been shown since the test began, not since the last call, which
        // is why the calls below count 1, 2, 4. The list must also have finished loading and the
        // window be enabled again, so that the next click is taken.
        auto waitBoxes = [&](size_t n) {
            d.pumpUntil([&] {
                return ui.messages().size() >= n && !Dialog(d)->Loading() && ::IsWindowEnabled(d.hwnd());
            });
            d.pump();
        };
        // The answers are queued before the click because the file dialog and the box it leads to
        // come up while the command runs.
        ui.answerFile(file);
        ui.answer(IDOK);
        d.click(1009);
        waitBoxes(1);
        // Read back: every record once more.
        ui.answerFile(file);
        ui.answer(IDOK);
        d.click(1010);
        waitBoxes(2);
        d.pumpUntil([&] { return Names(d).size() >= 4; });
        // The mixed file: only this dictionary's records.
        ui.answerFile(inst.path("mixed.txt"));
        // A file with another dictionary's records brings up a question first and the result
        // afterwards. The answers are taken in order, so No must come before OK, and this import
        // adds two boxes to the count.
        ui.answer(IDNO);
        ui.answer(IDOK);
        d.click(1010);
        waitBoxes(4);
        d.pumpUntil([&] { return Names(d).size() >= 5; });
        d.click(IDCANCEL);
    });
    sFirm chosen;
    Select(chosen, 4);
    ASSERT_EQ(4u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Сохранено 2 строк")) << ui.messages()[0].text.str();
    EXPECT_NE(-1, ui.messages()[1].text.Find("Успешно сохранено 2 записей"));
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), ui.messages()[2].buttons());
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), ui.messages()[2].defaultButton());
    EXPECT_NE(-1, ui.messages()[3].text.Find("Успешно сохранено 1 записей"));

    // The file: one block per record, the empty value with length 0.
    std::ifstream in(file.str(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, text.find("[REC]\r\n"));
    // A field is its name, the length of its value and the value, each on a line: five letters
    // give 5, and STOCKBY2X gives 9. The file is read as binary so that the line ends can be
    // compared as written.
    EXPECT_NE(std::string::npos, text.find("NameRec\r\n5\r\nСклад\r\n"));
    EXPECT_NE(std::string::npos, text.find("BIC\r\n9\r\nSTOCKBY2X\r\n"));
    EXPECT_NE(std::string::npos, text.find("BIC\r\n0\r\n\r\n"));

    std::vector<sFirm> banks;
    firms.GetList(banks, 4, 1);
    // Two original records, the same two imported again and the one bank from the mixed file.
    ASSERT_EQ(5u, banks.size());
    int stock = 0;
    for (auto& b : banks) {
        if (b.Name == "Склад") {
            ++stock;
            ASSERT_NE(nullptr, b.GetExtParamByID("BIC"));
            EXPECT_STREQ("STOCKBY2X", b.GetExtParamByID("BIC")->Value);
        }
    }
    EXPECT_EQ(2, stock) << "imported again beside the original";
    std::vector<sFirm> recipients;
    firms.GetList(recipients, 3, 0);
    EXPECT_TRUE(recipients.empty()) << "No: the other dictionary's record stays out";
}

// The spreadsheet export: a value that a spreadsheet program would run as a
// formula is written as text; an amount the program shows stays a number.
TEST_F(Selection, TheSpreadsheetExportWritesNoValueAsAFormula) {
    // The parameter has to be in the setup before the record is added, because Add fills only
    // parameters the setup lists.
    sExtParam sum;
    sum.TypeObject = 4;
    sum.ParamID = "Sum";
    sum.ParamName = "Сумма";
    sum.ParamType = 4;
    ASSERT_EQ(1, params.AddSetup(&sum));
    // The name and the first four values each start with a character that can open a formula: an
    // equals sign, an at sign, a plus, a minus and a tab. The sum also starts with a minus but is
    // a plain number and must come out unchanged.
    Add(4, "=HYPERLINK(\"http://x\";\"y\")",
        {{"BIC", "@SUM(A1)"}, {"City", "+7 a"}, {"Acc", "-2+3"}, {"BankName", "\tx"}, {"Sum", "-100.00"}});
    const CString file = inst.path("banks.csv");
    ui.onDialog(132, [](test::Dialog& d) {
        d.choose(1012, "Экспорт в Excel");
        d.click(IDOK);
    });
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 1);
        ui.answerFile(file);
        d.click(1009);
        d.pump();
        d.click(IDCANCEL);
    });
    sFirm chosen;
    Select(chosen, 4);
    EXPECT_TRUE(ui.messages().empty());
    std::ifstream in(file.str(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> cells;
    // Takes the last line, the record, without the titles above it. The search starts before the
    // closing line end and so finds the one ahead of it: in "a\r\nb\r\n", six characters, it
    // starts at 3 and finds 1, and the line is the one character from 3 on.
    const size_t last = text.rfind("\r\n", text.size() - 3);
    ASSERT_NE(std::string::npos, last) << text;
    std::string line = text.substr(last + 2, text.size() - last - 4), cell;
    // Splits the line at semicolons outside quotes and keeps the quotes in the cell. A doubled
    // quote flips the flag twice and so leaves it as it was, which keeps the semicolon in the
    // HYPERLINK text from ending the cell.
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            cells.push_back(cell), cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(cell);
    const std::vector<std::string> shown = {"'@SUM(A1)", "'+7 a", "'-2+3", "'\tx", "-100.00"};
    for (const std::string& want : shown)
        EXPECT_NE(cells.end(), std::find(cells.begin(), cells.end(), want)) << want << " in " << line;
    // The name holds quotes and a semicolon, so its cell is quoted and its inner quotes are
    // doubled. The apostrophe goes inside the quotes, in front of the equals sign, where it is
    // part of the value.
    EXPECT_NE(cells.end(),
              std::find(cells.begin(), cells.end(), "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""))
        << line;
    // Covers the cells not listed above too. A quoted cell begins with its quote and passes here
    // whatever it holds, so the name needs the exact comparison before this.
    for (const std::string& c : cells)
        EXPECT_TRUE(c.empty() || std::string("=+-@\t\r").find(c[0]) == std::string::npos || c == "-100.00")
            << c;
}

} // namespace

namespace {

TEST_F(Selection, TheCodeFilterMatchesDigitsAndTheCurrencyConditionKeepsTheUnset) {
    // Records with the codes the user remembers, straight into the dictionary of accounts.
    struct Rec {
        // Chosen so that 12 stands alone, at the end and at the start of a code; 7 has none of it.
        long code;
        const char* name;
        const char* currency; // null: no such parameter
    } recs[] = {{12, "Двенадцать", "USD"},
                {112, "Сто двенадцать", " "},
                {1205, "Тысяча двести пять", ""},
                {7, "Семь", "EUR"}};
    for (const auto& r : recs) {
        // The rows are written directly because the codes must be these; the fixture's Add takes
        // the ID that Insert gives. The relation to type 562, code 1 is what places a record in
        // dictionary 1.
        sChoiceAnalytic a;
        a.AnalyticType = 564;
        a.AnalyticCode = r.code;
        a.RelationAnType1 = 562;
        a.RelationAnCode1 = 1;
        std::strcpy(a.AnalyticName, r.name);
        ASSERT_EQ(1, a.Add(0, sql));
        sFirm f;
        // Read back as a record with its parameters so that the currency can be set and stored in
        // the ordinary way.
        ASSERT_EQ(1, firms.GetFirm(r.code, &f, 1));
        for (auto& p : f.ExtParams)
            if (p.ParamID == "Val") p.Value = r.currency;
        ASSERT_EQ(1, firms.Update(&f));
    }
    ui.onDialog(3712, [&](test::Dialog& d) {
        Loaded(d, 4);
        CClientsWnd* grid = Grid(d);
        ASSERT_NE(nullptr, grid);
        TypeFilter(*grid, ColumnOf(d, "@@ID"), "12");
        Texts byCode = Names(d);
        std::sort(byCode.begin(), byCode.end());
        EXPECT_EQ((Texts{"Двенадцать", "Сто двенадцать", "Тысяча двести пять"}), byCode);
        // The code condition is dropped first, so that the second result comes from the currency
        // alone. It lists the same three names, but for another reason.
        TypeFilter(*grid, ColumnOf(d, "@@ID"), "");
        TypeFilter(*grid, ColumnOf(d, "Val"), "usd");
        Texts byCurrency = Names(d);
        std::sort(byCurrency.begin(), byCurrency.end());
        EXPECT_EQ((Texts{"Двенадцать", "Сто двенадцать", "Тысяча двести пять"}), byCurrency)
            << "USD, a blank and an empty value stay; EUR goes";
        d.click(IDCANCEL);
    });
    sFirm chosen;
    Select(chosen, 1);
}

} // namespace
