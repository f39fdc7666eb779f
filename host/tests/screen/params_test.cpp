// A query's parameters window on the screen: every name and value whole, a
// long value (the sum in words) in the room the window has beside the others.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include <string>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "host/tests/screen/cutcells.h"
#include "host/tests/screen/programscreen.h"
#include "journal/childframe.h"
#include "journal/inoutparams.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "pluginlib/squery.h"
#include "session.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

// A namespace of its own: the screen tests are compiled as one unit.
namespace params_screen {

using screentest::PumpAll;

// Logs on and opens the main window before each test; the base fixture's TearDown destroys the
// frame and pumps the loaders once more.
class ParamsScreen : public screentest::ProgramOnScreen {
protected:
    void SetUp() override {
        // An ASSERT inside LogOn returns from LogOn alone; the wrapper makes SetUp return too, so
        // no main window is opened without a started session.
        ASSERT_NO_FATAL_FAILURE(LogOn());
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    }
};

TEST_F(ParamsScreen, TheParametersWindowShowsEveryNameAndValueWhole) {
    CLIENT_SQUERY::sQuery q = screentest::DemoOrder();
    // DemoOrder already carries N_plt = 101, so the table gets a short value beside this long one.
    q.AddParam(sInputParam(0, 0, "ABW",
                           "Двенадцать тысяч триста сорок пять белорусских рублей шестьдесят семь копеек"));
    // Stored before the journal opens, so that its load finds the order as row 1.
    ASSERT_EQ(1, q.Insert(MainConnection, 1));

    CQueryChildFrame* journal = OpenJournal();
    ASSERT_NE(nullptr, journal);
    ASSERT_EQ(1u, journal->m_pDocument->m_pView->GetRowCount());
    journal->m_pDocument->m_pView->SetCurrentCell(1, 1);
    journal->SendMessage(WM_COMMAND, ID_Q_INOUT_PARAMS, 0);
    PumpAll();
    auto* params = dynamic_cast<CFrameWnd*>(frame->MDIGetActive());
    ASSERT_NE(nullptr, params);
    auto* view = dynamic_cast<CInOutParamsView*>(params->GetActiveView());
    ASSERT_NE(nullptr, view);
    // The document may still be busy after the first pump; its table is read only once that ends.
    while (view->Doc()->IsBusy())
        ::WaitMessage();
    PumpAll();
    // Model first, then Qt's events, then the sync: the widget is looked up only after all three.
    presenter.PumpModel();
    QCoreApplication::processEvents();
    presenter.Sync();

    auto* table = qobject_cast<QTableView*>(presenter.WidgetOf(view->m_hWnd));
    ASSERT_NE(nullptr, table) << "the parameters are not shown as a table";
    // The model returns a text in full even where its cell is too narrow, so this search proves
    // only that the value is present; CutCells checks the fit.
    bool words = false;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        for (int c = 0; c < table->model()->columnCount(); ++c)
            words = words || table->model()
                                 ->data(table->model()->index(r, c))
                                 .toString()
                                 .startsWith(QString::fromStdString(Cp1251ToUtf8("Двенадцать тысяч")));
    EXPECT_TRUE(words) << "the sum in words is not shown";
    // ADD_FAILURE does not stop the test, so every fault found is reported in one run.
    for (const std::string& fault : screentest::CutCells(table))
        ADD_FAILURE() << fault;
}

} // namespace params_screen
