// The journal of a questionnaire's tests: the window of all queries opened as
// the program opens it, a new questionnaire begun on a register line, and the
// messages the user was shown.
#pragma once
#include <functional>
#include <string>

#include "testing/installation_db.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/grid/core.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/entrypoints.h"
#include "plugins/requests/Lastova/resource.h"

namespace jt {

class QuestJournal : public JournalWindow {
protected:
    // The window of all queries, loaded.
    void OpenAllQueries() { OpenAll(); }
    // New, the query type whose item reads `item` (or begins with it, when
    // `prefix`) from the list, the register's line of that number picked.
    void NewOnLine(const char* item, bool prefix, ROWCOL line) {
        ChooseNewType(item, prefix);
        ui.onDialog(IDD_LASTOVA_SELECT, [line](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_SELECT_GRID)));
            ASSERT_NE(nullptr, grid);
            grid->SetCurrentCell(line, 1);
            d.click(IDOK);
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
    }
    // Register 77 waiting for documents of the type, one line (numbered from
    // 1) of each subtype (the form the bank asks for).
    void WaitingRegister(long type, std::initializer_list<int> subtypes) {
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (77, 30, 0, '2026-12-01')"));
        int num = 0;
        for (int subtype : subtypes)
            ASSERT_EQ(1,
                      Exec("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, QueryID) VALUES "
                           "(77, " +
                           std::to_string(++num) + ", " + std::to_string(type) + ", " +
                           std::to_string(subtype) + ", 0)"));
    }
    // The country and the locality the address dialog's answers choose.
    void AddressDictionaries() {
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, test::AdminSql(
                   "INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                   "'', 'Минская', 'Минский')"));
    }
    // The query that answers line `num` of register 77 (-1 when the line is gone).
    long Linked(long num) {
        return test::CountRows(
            ("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = " + std::to_string(num))
                .c_str());
    }
    // The journal's first query opened for editing.
    void EditFirst() {
        frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
        WaitLoaded();
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
    }
    // An impossible date typed into a page's field, then OK, the draft button
    // or Ctrl+Enter: the field's leave tells "Неверное значение даты!", the save
    // stops, the form stays open on that field and nothing is stored. `page`
    // brings the field's page forward; `open` begins the questionnaire.
    void ARefusedDateStopsEverySave(UINT dialog, int draftId,
                                    const std::function<test::Dialog(test::Dialog&)>& page, int field,
                                    const std::function<void()>& open) {
        const char* gestures[] = {"OK", "draft", "Ctrl+Enter"};
        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE(gestures[g]);
            const long before = test::CountRows("SELECT count(*) FROM OrnQuery");
            ui.clearMessages();
            ui.onDialog(dialog, [&](test::Dialog& d) {
                test::Dialog p = page(d);
                p.focus(field);
                p.keys("31022020");
                ui.answer(IDOK);
                if (g == 0) d.click(IDOK);
                if (g == 1) d.click(draftId);
                if (g == 2) p.press(VK_RETURN, test::Ctrl);
                d.pump();
                EXPECT_FALSE(d.ended());
                ASSERT_EQ(1u, ui.messages().size()) << Messages();
                EXPECT_EQ(CString("Неверное значение даты!"), ui.messages()[0].text);
                EXPECT_EQ(p.item(field), ::GetFocus());
                d.click(IDCANCEL);
            });
            open();
            EXPECT_EQ(before, test::CountRows("SELECT count(*) FROM OrnQuery"));
        }
    }
    // Register 77 opened from its query as the journal opens it, and Enter on
    // its line `line`: the line's form (template `form`) opens in mode 3 and
    // `script` works it, as a user makes the line's document from the register.
    void EnterOnRegisterLine(ROWCOL line, UINT form, const std::function<void(test::Dialog&)>& script) {
        const long reg = Store(500, {}, 30);
        ASSERT_EQ(1, Exec("UPDATE OrnCR_Reestr SET QueryID = " + std::to_string(reg) +
                          ", ReestrCategory = 1, ValidTo = '2099-12-31' WHERE ID = 77"));
        HMODULE lastova = LoadLibrary(orn::path::InProgramFolder("Res\\Lastova.dll"));
        ASSERT_NE(nullptr, lastova);
        auto registerScript = [line](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
            ASSERT_NE(nullptr, grid);
            d.focus(IDC_LASTOVA_GRID);
            grid->SetCurrentCell(line, 1);
            d.press(VK_RETURN);
            if (!d.ended()) d.click(IDCANCEL);
        };
        // The register's window and the form may share a template number: told apart by the caption.
        ui.onDialog(form, script);
        if (form == IDD_LASTOVA)
            ui.onDialog(IDD_LASTOVA, [registerScript, script](test::Dialog& d) {
                if (d.caption().Find("Реестр документов для финансирования") == 0)
                    registerScript(d);
                else
                    script(d);
            });
        else
            ui.onDialog(IDD_LASTOVA, registerScript);
        auto open = reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(lastova, "NewEditQuery"));
        ASSERT_NE(nullptr, open);
        std::vector<CParam> params;
        Account account;
        long id = reg, status = 30;
        open(1, &params, &account, &id, &status, nullptr);
        FreeLibrary(lastova);
    }
    // The document made from register line 1 (mode 3) is stored with its
    // line's link in one change: a link that cannot be written is told, the
    // form stays open and nothing is stored; one that can leaves exactly one
    // document, the line's.
    void TheRegistersLineGetsItsDocumentWithItsLinkOrNothing(UINT dialog, int draftId, long type) {
        const std::string count = "SELECT count(*) FROM OrnQuery WHERE QueryType = " + std::to_string(type);
        EnterOnRegisterLine(1, dialog, [&](test::Dialog& d) {
            // The line is renumbered while the form is open: its link finds no line.
            ASSERT_EQ(1, Exec("UPDATE OrnCR_ReestrDoc SET Num = 9 WHERE ReestrID = 77 AND Num = 1"));
            ui.clearMessages();
            ui.answer(IDOK);
            d.click(draftId);
            ASSERT_EQ(1, Exec("UPDATE OrnCR_ReestrDoc SET Num = 1 WHERE ReestrID = 77 AND Num = 9"));
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(1u, ui.messages().size()) << Messages();
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(0, test::CountRows(count.c_str()));
        EXPECT_EQ(0, Linked(1));
        EnterOnRegisterLine(1, dialog, [&](test::Dialog& d) {
            ui.clearMessages();
            d.click(draftId);
            EXPECT_TRUE(d.ended()) << Messages();
            if (!d.ended()) d.click(IDCANCEL);
        });
        ASSERT_EQ(1, test::CountRows(count.c_str()));
        EXPECT_EQ(
            test::CountRows(("SELECT ID FROM OrnQuery WHERE QueryType = " + std::to_string(type)).c_str()),
            Linked(1));
    }
    // Register 77 opened by F4 from the journal, Enter on its line 1 and the
    // line's form (template `form`) kept with its draft button: the journal
    // lists the draft, in its state, while the register is still open.
    void ADraftKeptFromTheRegisterIsListedWhileItIsOpen(UINT form, int draftId) {
        const long reg = Store(500, {}, 30);
        ASSERT_EQ(1, Exec("UPDATE OrnCR_Reestr SET QueryID = " + std::to_string(reg) +
                          ", ReestrCategory = 1, ValidTo = '2099-12-31' WHERE ID = 77"));
        frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
        WaitLoaded();
        const ROWCOL row = view()->RowOfQuery(reg, 0);
        ASSERT_NE(0u, row);
        view()->SetCurrentCell(row, 1);
        long draft = 0;
        bool listed = false;
        std::string state;
        const auto keep = [&](test::Dialog& d) {
            d.click(draftId);
            EXPECT_TRUE(d.ended()) << Messages();
            if (!d.ended()) d.click(IDCANCEL);
        };
        const auto inRegister = [&](test::Dialog& d) {
            auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
            ASSERT_NE(nullptr, grid);
            d.focus(IDC_LASTOVA_GRID);
            grid->SetCurrentCell(1, 1);
            d.press(VK_RETURN);
            draft = Linked(1);
            EXPECT_GT(draft, 0);
            EXPECT_FALSE(::IsWindowEnabled(main->m_hWnd)) << "the register leaves the journal enabled";
            listed = draft > 0 && d.pumpUntil([&] { return Lists(draft); });
            if (listed) state = Cell(view()->RowOfQuery(draft, 0), ColumnOf(9));
            d.click(IDCANCEL);
        };
        // The register's window and the form may share a template number: told apart by the caption.
        ui.onDialog(form, keep);
        ui.onDialog(IDD_LASTOVA, [&](test::Dialog& d) {
            if (d.caption().Find("Реестр документов для финансирования") == 0)
                inRegister(d);
            else
                keep(d);
        });
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
        EXPECT_TRUE(listed) << "the draft waits for the register to close";
        EXPECT_EQ("Черновик", state);
        EXPECT_TRUE(Lists(draft));
    }
    // The texts of the messages shown so far, a line each.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
};

} // namespace jt
