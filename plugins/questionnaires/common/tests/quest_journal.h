// The journal of a questionnaire's tests: the window of all queries opened as
// the program opens it, a new questionnaire begun on a register line, and the
// messages the user was shown.
#pragma once
#include <functional>
#include <string>

#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/grid/core.h"
#include "plugins/requests/Lastova/resource.h"

namespace jt {

class QuestJournal : public JournalWindow {
protected:
    // The window of all queries, loaded.
    void OpenAllQueries() {
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        auto runAll = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, runAll);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(runAll(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // New, the query type whose item reads `item` (or begins with it, when
    // `prefix`) from the list, the register's line of that number picked.
    void NewOnLine(const char* item, bool prefix, ROWCOL line) {
        ui.onDialog(IDD_NEW_QUERY, [item, prefix](test::Dialog& d) {
            auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
            int found = -1;
            for (int i = 0; i < list->GetItemCount(); ++i) {
                const CString text = list->GetItemText(i, 0);
                if (prefix ? text.Find(item) == 0 : text == item) found = i;
            }
            ASSERT_NE(-1, found);
            list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            d.click(IDOK);
        });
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
            1, Exec("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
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
    // The texts of the messages shown so far, a line each.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
};

} // namespace jt
