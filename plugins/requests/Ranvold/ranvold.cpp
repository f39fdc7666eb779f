// Ranvold: the order to reserve money on the current account for wages
// within the set minimum, for the months its table lists (query type 65).
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "checkmsg.h"
#include "paramio.h"
#include "passport.h"
#include "periodwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/resources/canvas.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;
using ranvold::PeriodRows;

// Declared ahead because kPlugin takes its address here, while the resource table itself is built
// only near the end of the file.
HINSTANCE Resources();
const PluginInfo kPlugin = {65, "CRanvoldDlg", Resources};

// One literal serves twice: it becomes string 8 of the module's resources and is also handed to
// LoadText next to that number. Its two %s are filled with the parameter's caption and then its
// name, so a new wording must keep both, in that order.
constexpr UINT kTableFormatText = 8;
const char* const kTableFormat =
    "Параметр \"%s\" (%s) - содержит неверную форматную строку.\r\n\r\nФормат значения должен быть:\r\n"
    "nPP=номер_п/п1~Month=месяц1~MonthN=месяц1 (цифровое "
    "знач.)~Year=год1~Amount=~[nPP=номер_п/п2~Month=месяц2~"
    "MonthN=месяц2 (цифровое знач.)~Year=год2~Amount=].";

// What a table text that cannot be read is told with.
CString TableRefusal(const CString& rowMessage) {
    CString text;
    // The row's own message follows on a second line. The dialog on opening and the check both
    // build their text here, so a user reads the same wording in either place. Format is variadic,
    // which is why raw pointers from GetString are passed.
    text.Format("Ошибка при инициализации параметра: \"%s\" (%s).\n%s", ParamCaption("_Table").GetString(),
                "_Table", rowMessage.GetString());
    return text;
}

// The form for query type 65. The months have no copy of their own in the dialog: ReadParams
// parses the table straight into the grid's rows and WriteParams formats it from those same rows.
// The amount and the pay date travel through members by data exchange.
class CRanvoldDlg : public CAppDialog {
public:
    CRanvoldDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent), m_grid(Resources()) {
        m_grid.SetEditable(true);
    }
    // Static, so a query can be checked without a dialog. CheckFromDialog runs the same routine
    // with itself as the parent, which keeps the rules identical on both ways in.
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        // Both controls are attached before any value is exchanged. On the first pass the edit
        // objects must already own windows 1025 and 1027 when the money and the date are put into
        // them.
        DDX_Control(pDX, 1025, m_amountEdit);
        DDX_Control(pDX, 1027, m_salaryDateEdit);
        DDX_Money(pDX, 1025, m_amount);
        DDX_Date(pDX, 1027, m_salaryDate);
    }
    void ReadParams(ParamReader& r) override {
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        CString table;
        r.Text("_Table", table);
        // The reader takes the readers' texts as its own: a refused table tells only what it says.
        if (!ranvold::ParsePeriodTable(table, &m_grid.Rows(), r.ErrorText()))
            r.ErrorText() = TableRefusal(r.ErrorText());
        // Reading goes on after a refused table, so the amount and the date still reach the form
        // and the user has only the months to enter again.
        r.Amount("Amount", m_amount);
        r.DateOf("DateFr", m_salaryDate);
        // The readers' texts are told; the names only when there is none.
        if (!r.ErrorText().IsEmpty())
            MessageBox(r.ErrorText(), "Предупреждение", MB_OK | MB_ICONWARNING);
        else if (!r.Failed().IsEmpty())
            MessageBox("Ошибка при инициализации параметра(ов):" + r.Failed(), "Предупреждение",
                       MB_OK | MB_ICONWARNING);
    }
    // ReadParams has already shown its own message box, so the base class is answered false here.
    bool ReportReadFailures() override { return false; }
    void WriteParams(ParamWriter& w) override {
        // The months live in _Table, so the single Month and Year are written empty; the check
        // clears them again for queries that did not come from this form.
        w.Text("Month", "");
        w.Text("Year", "");
        w.Text("BankAppFace1", m_position);
        w.Text("BankFace1", m_name);
        CString table;
        ranvold::FormatPeriodTable(&m_grid.Rows(), table);
        w.Text("_Table", table);
        w.Amount("Amount", m_amount);
        w.Double("AmountCash", 0);
        w.DateOf("DateFr", m_salaryDate);
    }
    // The grid attaches to control 1030, which exists only once the dialog's window has been
    // created, so this cannot be done in the constructor.
    void AfterInit() override { m_grid.Init(this, 1030); }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    ranvold::CPeriodWnd m_grid;
    Money m_amount;
    Date m_salaryDate;
    MoneyEdit m_amountEdit;
    DateEdit m_salaryDateEdit;
};

long CRanvoldDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    // The tests run in a fixed order and the first refusal ends the check, so moving one changes
    // which message a user sees when several things are wrong.
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date003, salaryDate;
        CString position, name, table;
        double amount = 0;
        // These point at parameters inside the query, so that print values can be written back
        // into it. One that the query lacks stays null, hence the tests before each use.
        sInputParam *tableParam = nullptr, *month = nullptr, *year = nullptr, *period = nullptr,
                    *amountPrint = nullptr, *cashPrint = nullptr;
        // The denomination is asked only of a query that holds an amount.
        const ParamRead wholeAmount("Amount", [&](sInputParam& p) {
            return run.AsWholeAmount("Amount", amount, IsDenomination(MainConnection) == 1, 1025).action(p);
        });
        // Reading comes before the tests for empty values. An amount of 10.50 before the
        // denomination is therefore refused even when the date and the table are missing as well.
        // _Table is named twice: once for its address, once for its text.
        if (const long rc = run.Read(
                {AsDate("003", date003), AsDate("DateFr", salaryDate), AsText("BankAppFace1", position),
                 AsText("BankFace1", name), Kept("Month", month), Kept("Year", year), Kept("Period", period),
                 Kept("AmountPr", amountPrint), Kept("AmountCashPr", cashPrint), Kept("_Table", tableParam),
                 AsText("_Table", table), wholeAmount, Emptied("AmountCash"), SetTo("Version", "3")}))
            return rc;
        if (IsZeroDate(date003)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (table.IsEmpty()) return run.Refuse("_Table", 1030);
        // A reservation of a negative amount is no reservation.
        if (CompareWithZero(amount) <= 0) return run.Refuse("Amount", 1025);
        if (IsZeroDate(salaryDate)) return run.Refuse("DateFr", 1027);

        PeriodRows rows;
        CString message;
        if (!ranvold::ParsePeriodTable(table, &rows, message)) {
            // The parser fails in two ways. With a message, a row was readable but its content is
            // wrong, such as Май with MonthN=6. Without one, the text does not follow the format,
            // such as a last pair left unclosed, and the general format text is shown.
            if (!message.IsEmpty()) return run.RefuseText(TableRefusal(message), -1);
            CString text;
            text.Format(orn::checkmsg::LoadText(kTableFormatText, kTableFormat),
                        ParamCaption("_Table").GetString(), "_Table");
            return run.RefuseText(text, -1);
        }
        // The table is written back from the parsed rows, which brings it to one spelling: МАРТ
        // becomes Март, and an amount of 12.34 in a row is dropped. This stands after the last
        // refusal, so a refused query keeps its table text.
        if (tableParam) ranvold::FormatPeriodTable(&rows, tableParam->Value);
        if (amountPrint)
            amountPrint->Value = AmountInFiguresAndWords(amount, IsDenomination(MainConnection) == 1);
        // Gives the printed list of months, for example "Март, 2024; Апрель, 2024".
        if (period) ranvold::FormatPeriodList(&rows, period->Value);
        for (sInputParam* p : {cashPrint, month, year})
            if (p) p->Value.Empty();
        return kPassed;
    });
}

using namespace orn::appframe::layout;

orn::res::Image AddPicture() {
    orn::res::Canvas c(ranvold::kAddBitmap, 12, 12);
    // Two bars, x 5 to 7 by y 1 to 11 and the same turned round, cross in the middle of the 12 by
    // 12 picture as a green plus.
    c.Fill(5, 1, 7, 11, RGB(0, 128, 0));
    c.Fill(1, 5, 11, 7, RGB(0, 128, 0));
    return c.Done();
}

orn::res::Image DeletePicture() {
    orn::res::Canvas c(ranvold::kDeleteBitmap, 12, 12);
    // Each step draws one point on either diagonal: i = 1 gives (1,1) and (9,1), and at i = 5 both
    // fall on (5,5), where the red cross meets.
    for (int i = 1; i < 11; ++i) {
        c.Fill(i, i, i + 1, i + 1, RGB(192, 0, 0));
        c.Fill(10 - i, i, 11 - i, i + 1, RGB(192, 0, 0));
    }
    return c.Done();
}

// Built once by a lambda called on the spot while the module's statics are initialised. Form 132
// must match the number that the constructor hands to CAppDialog.
const orn::res::Table g_resources = [] {
    FormParts parts{132, "Распоряжение на бронирование денежных средств на заработную плату в пределах "
                         "установленного минимума"};
    parts.title = "Распоряжение на бронирование денежных средств на заработную плату в пределах "
                  "установленного минимума";
    parts.dateLabel = "Дата представления распоряжения в банк:";
    // The numbers tie the layout to the code: 1025 and 1027 are used by the data exchange, 1030 by
    // the grid's Init, and all three by the check's refusals. Change them together.
    parts.after = {
        Group("Бронирование средств", 7, 0, kWidth - 14, 100),
        {1030, "GXWND", "", WS_TABSTOP | WS_BORDER, 14, 12, 196, 82},
        Label("В размере:", 216, 12, 90),
        Edit(1025, 216, 22, 90, ES_RIGHT),
        Label("Cрок выплаты заработной платы в расчете за месяц:", 216, 38, 90, 24),
        Edit(1027, 216, 64, 60),
    };
    parts.afterHeight = 104;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts)};
    t.strings = {{kTableFormatText, kTableFormat}};
    // The text after the tab only displays the key beside the item. A menu does not make Ins or
    // Del work by itself.
    t.menus = {orn::res::MenuTemplate{
        ranvold::kPeriodMenu,
        {orn::res::MenuItem{0,
                            "Период",
                            MF_POPUP,
                            {orn::res::MenuItem{ranvold::kAddCommand, "Добавить\tIns"},
                             orn::res::MenuItem{ranvold::kDeleteCommand, "Удалить\tDel"}}}}}};
    t.bitmaps = {AddPicture(), DeletePicture()};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

// The dialog maker and the check routine are instantiated from the same class, and the NewEdit
// entry below uses the same dialog maker.
ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CRanvoldDlg>, CheckRoutineOf<CRanvoldDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CRanvoldDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
