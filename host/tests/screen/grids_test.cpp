// The grids of the forms and their dialogs on the screen: each form opened
// new from the journal (and the dialog a button of it opens, or the window a
// task opens) shows its grid as a table with its columns' titles, never as
// an empty label; and every grid of every dialog the walk opens is a table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/tests/screen/programscreen.h"
#include "journal/childframe.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/qt/gridview.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "session.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

// A namespace of its own: the screen tests are compiled as one unit.
namespace grids_screen {
namespace {

using screentest::PumpAll;

std::string Utf8(const CString& s) {
    return Cp1251ToUtf8(s);
}

int CautiousAnswer(const test::MessageRecord& m) {
    switch (m.buttons()) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

void CloseDialog(test::Dialog& d) {
    d.close();
    if (!d.ended()) ::SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    d.pump();
    if (!d.ended()) ::EndDialog(d.hwnd(), IDCANCEL);
}

// Where a grid lies: the form of a query type opened new from the journal,
// or the window of a task; the dialog a button of the form (or a command of
// the task's window) opens, when it is there the grid lies.
struct GridWindow {
    int type;           // the query type; 0 for the task
    const char* task;   // the task's entry, when type is 0
    UINT open;          // the button clicked in the form, or the command sent to the task's window
    const char* dialog; // the caption the dialog begins with (nullptr: the form itself)
    int grid;           // the grid's control
    const char* titles; // the columns' titles as the screen shows them, "|" between
};

class GridsScreen : public screentest::ProgramOnScreen {
protected:
    CQueryChildFrame* journal = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogOn());
        ui.onMessage(CautiousAnswer);
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }

    void Look() {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
    }

    // The journal of every query, from the task menu, opened once.
    CQueryChildFrame* Journal() {
        if (!journal) journal = OpenJournal();
        return journal;
    }

    // The titles of the grid's columns (its row numbers left out) as the
    // screen's table shows them; "no table" when the screen draws no table.
    std::string ShownTitles(HWND grid) {
        auto* table = qobject_cast<QTableView*>(presenter.WidgetOf(grid));
        if (!table) return "no table";
        if (!table->isVisible()) return "a hidden table";
        const QAbstractItemModel* m = table->model();
        if (m->rowCount() == 0) return "a table without titles";
        // A title over several columns is read once, as the screen draws it once.
        std::string titles;
        for (int c = 1; c < m->columnCount(); c += std::max(1, table->columnSpan(0, c)))
            titles += (c > 1 ? "|" : "") + m->data(m->index(0, c), Qt::DisplayRole).toString().toStdString();
        return titles;
    }

    // Every grid of the window, at any depth, shows as a table.
    void EveryGridIsATable(HWND h, const std::string& where) {
        for (HWND w = ::GetWindow(h, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (orn::qt::IsGridWindow(w) && ::IsWindowVisible(w)) {
                EXPECT_NE(nullptr, qobject_cast<QTableView*>(presenter.WidgetOf(w)))
                    << "the grid " << ::GetDlgCtrlID(w) << " of " << where << " is not shown as a table";
            }
            EveryGridIsATable(w, where);
        }
    }

    // Opens the grid's window as a user does; what the screen shows of the
    // grid, or why it was not reached.
    std::string Open(const GridWindow& g) {
        std::string shown = "not reached";
        bool taskOpened = false;
        std::function<void(test::Dialog&)> look = [&](test::Dialog& d) {
            // The period the register of documents asks before its window
            // opens, with the type of its documents.
            if (!g.type && !taskOpened) {
                d.choose(1022, "18 - Платежное поручение в валюте");
                d.click(IDOK);
                return;
            }
            Look();
            const std::string where = "\"" + Utf8(d.caption()) + "\"";
            EveryGridIsATable(d.hwnd(), where);
            const bool form = shown == "not reached" && d.caption() != "Добавление нового запроса";
            const bool target = g.dialog ? d.caption().Find(g.dialog) == 0 : form;
            if (target) {
                HWND grid = d.item(g.grid);
                shown = grid ? ShownTitles(grid) : "no control in " + where;
            } else if (form && g.open) {
                shown = "the form opened";
                d.click(static_cast<int>(g.open));
                d.pump();
            }
            CloseDialog(d);
        };
        ui.onAnyDialog(look);
        if (g.type) {
            const CString item = [&] {
                CString s;
                s.Format("%d - ", g.type);
                return s;
            }();
            ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
                auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
                bool found = false;
                for (int i = 0; i < list->GetItemCount(); ++i) {
                    const bool it = list->GetItemText(i, 0).Find(item) == 0;
                    found = found || it;
                    list->SetItemState(i, it ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                       LVIS_SELECTED | LVIS_FOCUSED);
                }
                if (!found) shown = "the type is not offered";
                d.click(found && d.isEnabled(IDOK) ? IDOK : IDCANCEL);
            });
            CQueryChildFrame* j = Journal();
            if (!j) return "no journal";
            j->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        } else {
            const CWnd* journalWindow = frame->MDIGetActive();
            frame->RunTask(hosttest::TaskOf(*frame, g.task));
            PumpAll();
            taskOpened = true;
            CWnd* window = frame->MDIGetActive();
            if (!window || window == journalWindow) return "the task opened no window";
            Look();
            EveryGridIsATable(window->m_hWnd, g.task);
            shown = "the window opened";
            window->SendMessage(WM_COMMAND, g.open, 0);
        }
        PumpAll();
        ui.onAnyDialog(nullptr);
        return shown;
    }
};

TEST_F(GridsScreen, EachFormsGridShowsAsATableWithItsTitles) {
    const GridWindow windows[] = {
        {30, nullptr, 0, nullptr, 1023, "Номер|Дата|Сумма|Исполн. документ|ID"},
        {48, nullptr, 1012, "Дополнительные параметры", 1015, "Дата|Номер|Сумма"},
        {62, nullptr, 3, "Дополнительные параметры", 1015, "Дата|Номер|Сумма"},
        {86, nullptr, 0, nullptr, 1000, "Cумма|Валюта"},
        {86, nullptr, 0, nullptr, 1033, "Cумма|Валюта"},
        {91, nullptr, 0, nullptr, 1013, "Наименование документа|Номер документа|Дата документа|Cумма"},
        {147, nullptr, 0, nullptr, 1005,
         "Код отчетного данного|Цели расходования получаемых наличных белорусских рублей|Сумма|"},
        {165, nullptr, 0, nullptr, 1028, "Марка|Год выпуска|Гос. номер|Шасси №"},
        {173, nullptr, 0, nullptr, 1008, "Вкл.|Наименование платежного поручения"},
        {174, nullptr, 0, nullptr, 1054, "Счет|Валюта|Наименование банка|БИК"},
        {174, nullptr, 0, nullptr, 1055, "Счет|Валюта|Наименование банка|БИК"},
        {197, nullptr, 0, nullptr, 1008,
         "Номер счета|Тип счета|Тип счета|Активные операции (дебет счета) / Пассивные операции (запросы) / "
         "Блокировка доступа к счету|Активные операции (дебет счета) / Пассивные операции (запросы) / "
         "Блокировка доступа к счету|Активные операции (дебет счета) / Пассивные операции (запросы) / "
         "Блокировка доступа к счету"},
        {207, nullptr, 0, nullptr, 1054,
         "Наименование банка|BIC банка|Текущий (расчетный) счет|Текущий (расчетный) счет в формате "
         "IBAN|Валюта счета|Тип счета по ГНК"},
        {208, nullptr, 0, nullptr, 1004, "ФИО (полностью)|Номер счета"},
        {208, nullptr, 1034, "Справочник списков сотрудников", 1004, "Список|Описание"},
        {245, nullptr, 0, nullptr, 1054,
         "ФИО держателя с карты которого переводят средства|Зашифрованный номер карточки RBS, с которой "
         "переводят средства|ФИО держателя на карту которого переводят средства|Зашифрованный номер карточки "
         "RBS, на которую переводят средства|Сумма|Валюта"},
        {246, nullptr, 0, nullptr, 1054, "Документы, обосновывающие отмену авторизации"},
        {260, nullptr, 0, nullptr, 1100, "ФИО|Должность|Паспорт|Адрес"},
        {260, nullptr, 0, nullptr, 1101, "С|ПО"},
        {262, nullptr, 0, nullptr, 1100, "ФИО|Должность|Паспорт|Адрес регистрации"},
        {314, nullptr, 0, nullptr, 1038, "Название документа|Номер документа|Дата|Сумма"},
        {314, nullptr, 1065, "Код ТНВЭД", 1043, "Код|Наименование"},
        {0, "Belvorant", 32773, "Настройка реестра документов", 1050, "Тип запроса|Печатная форма"},
    };
    for (const GridWindow& g : windows) {
        SCOPED_TRACE(std::to_string(g.type) + (g.task ? g.task : "") + ", grid " + std::to_string(g.grid));
        EXPECT_EQ(Cp1251ToUtf8(g.titles), Open(g));
    }
}

} // namespace
} // namespace grids_screen
