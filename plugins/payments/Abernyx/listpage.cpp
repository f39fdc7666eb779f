/*
 * Runs the payment order page that holds an attached list of payments: a register, a salary list
 * or nothing. The host's stored parameters become rows and control values when the page is
 * created, and SaveToParams writes them back. In between, rows change through the item dialog, the
 * grid, a text file or Salary.dll. The rows belong to the page's thread; a file worker gets a job
 * with its own copies and posts a message when it ends. Values pass between controls and members
 * through ControlsToValues and ValuesToControls, and a change of rows is followed by CalcSumm to
 * keep the total in step.
 */
#include "listpage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "analyticchoice.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "salarylink.h"
#include "form.h"
#include "paramexpimp.h"
#include "paramio.h"
#include "passport.h"
#include "paygrid.h"
#include "paylistfile.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "resources.h"
#include "platform/win/controls/controls.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/messages.h"

namespace abernyx {

// What a file worker is given and hands back. The worker works on its own
// copies: the page's rows are read and changed on the page's thread only.
struct ListFileJob {
    // The direction: true reads the file into rows, false writes rows to the file.
    bool import = false;
    CString path;
    int type = LIST_NONE;
    // Handed to the reader on import; an export leaves it at 0.
    int accountSign = 0;
    // Import and export each have their own character set setting; the value 1 in the one that
    // applies turns this on.
    bool oem = false;
    PayItems rows; // export: copies of the page's rows; import: the rows read
    // 1 is success in both directions; the page reports anything else as a failure.
    int result = 0;
    // Filled by an export and shown in its closing message.
    int lines = 0;
    CString message;
    // Tells a file that could not be read from one whose content was refused; the latter leaves
    // its reason in message.
    bool accessError = false;
};

namespace {

// Posted by a file worker to the page when its job is done.
constexpr UINT WM_LIST_JOBDONE = WM_APP + 0x219;

const char kExportCaption[] = "Экспорт в файл";
const char kImportCaption[] = "Импорт списка/реестра";
const char kListFilter[] = "Файл импорта (*.txt)|*.txt||";
// A command posing as a list item. It comes first in the box with item data 0, AddIncomeKind knows
// it by its text, and ControlsToValues turns it into an empty purpose so that it is not stored as
// one.
const char kNewIncomeKind[] = "... добавить новый вид дохода в аналитики";
// Scroll lines kept between a control brought into view and the page's edge.
constexpr int kListPageScrollMargin = 7;

// Nominative names in calendar order, as the month box shows them. The stored parameter holds the
// prepositional form, so MonthToNominative and MonthToPrepositional convert on the way in and out.
const char* const kMonthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                   "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

// The controls that each attachment type shows, hides, enables or disables.
const UINT kListPageControls[] = {IDC_LIST_HELP,  IDC_LIST_NUMBER, IDC_LIST_DATE,    IDC_LIST_ACCSIGN,
                                  IDC_LIST_YEAR,  IDC_LIST_MONTH,  IDC_LIST_FORWHAT, IDC_LIST_ADD,
                                  IDC_LIST_EDIT,  IDC_LIST_DELETE, IDC_LIST_IMPORT,  IDC_LIST_EXPORT,
                                  IDC_LIST_STAFF, IDC_LIST_LISTS,  IDC_LIST_ROWS};
// Hidden for a register and shown for a salary list; with no attachment their visibility stays as
// it was. The numeric ids are the labels beside the year, month and purpose boxes.
const UINT kSalaryOnlyControls[] = {
    IDC_LIST_GROUP,   1200,           1201,          1202, IDC_LIST_YEAR, IDC_LIST_MONTH,
    IDC_LIST_FORWHAT, IDC_LIST_STAFF, IDC_LIST_LISTS};
// OnSize keeps these in a column at the page's right edge.
const UINT kSideButtons[] = {IDC_LIST_ADD,    IDC_LIST_EDIT,  IDC_LIST_DELETE, IDC_LIST_IMPORT,
                             IDC_LIST_EXPORT, IDC_LIST_LISTS, IDC_LIST_STAFF};

orn::res::DialogItem ListLabel(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
orn::res::DialogItem ListEdit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
// The height of 100 is that of the box with its list dropped down; the closed box is much lower,
// which is why controls can stand right beneath it.
orn::res::DialogItem ListCombo(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | extra;
    return {id, "ComboBox", "", style, x, y, cx, 100};
}
orn::res::DialogItem ListButton(UINT id, const char* text, short x, short y) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, 70, 14};
}

// Puts the row commands and a separator before the given items. The menu that drops from the
// Import button goes without them. Everything sits in one pop-up, because the callers track
// GetSubMenu(0).
orn::res::MenuTemplate ListMenu(UINT id, std::vector<orn::res::MenuItem> tail) {
    orn::res::MenuTemplate menu;
    menu.id = id;
    std::vector<orn::res::MenuItem> items;
    if (id != IDR_SALARY_IMPORT_MENU) {
        items = {{ID_LIST_ADD, "Добавить\tIns", 0, {}},
                 {ID_LIST_EDIT, "Изменить\tF4", 0, {}},
                 {ID_LIST_DELETE, "Удалить\tDel", 0, {}},
                 {0, "", MF_SEPARATOR, {}}};
    }
    items.insert(items.end(), tail.begin(), tail.end());
    menu.items = {{0, "Меню", MF_POPUP, items}};
    return menu;
}

// Built by a lambda while the module's statics are initialised. The registrar below is given this
// table, so it must stay defined after it: statics of one source file are initialised in the order
// they are written.
const orn::res::Table g_listPageResources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate page{IDD_LIST_PAGE, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0,
                                  420,           290};
    // Labels with id 0xFFFF are not looked up by the code. A label that has to be hidden or
    // rewritten needs an id of its own, as 1200 to 1202 and the list caption have.
    page.items = {
        ListLabel(0xFFFF, "Тип приложения:", 5, 7, 70),
        ListCombo(IDC_LIST_TYPE, 80, 5, 100),
        ListLabel(0xFFFF, "Номер:", 190, 7, 30),
        ListEdit(IDC_LIST_NUMBER, 225, 5, 60),
        ListLabel(0xFFFF, "Дата:", 295, 7, 25),
        ListEdit(IDC_LIST_DATE, 325, 5, 60),
        ListLabel(0xFFFF, "Сумма:", 5, 23, 70),
        ListEdit(IDC_LIST_TOTAL, 80, 21, 100, ES_READONLY),
        {IDC_LIST_ACCSIGN, "Button", "Признак счета", WS_TABSTOP | BS_AUTOCHECKBOX, 190, 21, 80, 12},
        ListLabel(0xFFFF, "Валюта:", 280, 23, 35),
        ListCombo(IDC_LIST_CURRENCY, 325, 21, 60, WS_DISABLED),
        {IDC_LIST_GROUP, "Button", "Реквизиты списка на зачисление", BS_GROUPBOX, 5, 36, 410, 30},
        ListLabel(1200, "Год:", 10, 50, 20),
        ListCombo(IDC_LIST_YEAR, 32, 48, 45),
        ListLabel(1201, "Месяц:", 85, 50, 30),
        ListCombo(IDC_LIST_MONTH, 117, 48, 60),
        ListLabel(1202, "На зачисление:", 185, 50, 55),
        ListCombo(IDC_LIST_FORWHAT, 242, 48, 170),
        ListLabel(IDC_LIST_CAPTION, "Список:", 5, 70, 330),
        {IDC_LIST_ROWS, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 80, 330, 200},
        ListButton(IDC_LIST_ADD, "Добавить", 345, 80),
        ListButton(IDC_LIST_EDIT, "Изменить", 345, 98),
        ListButton(IDC_LIST_DELETE, "Удалить", 345, 116),
        ListButton(IDC_LIST_IMPORT, "Импорт", 345, 140),
        ListButton(IDC_LIST_EXPORT, "Экспорт", 345, 158),
        ListButton(IDC_LIST_LISTS, "Списки", 345, 182),
        ListButton(IDC_LIST_STAFF, "Сотрудники", 345, 200),
        {IDC_LIST_HELP, "Button", "?", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 395, 5, 20, 14},
        {IDOK, "Button", "OK", WS_DISABLED, 0, 0, 1, 1, 0, false},
        {IDCANCEL, "Button", "Cancel", WS_DISABLED, 0, 0, 1, 1, 0, false},
    };
    t.dialogs.push_back(page);
    // The register's menu has export and one import. The two salary menus have two import formats
    // and no export, in line with EnableControls, which hides the Export button for a salary list.
    t.menus.push_back(ListMenu(
        IDR_LIST_MENU, {{ID_LIST_EXPORT, "Экспорт...", 0, {}}, {ID_LIST_IMPORT, "Импорт...", 0, {}}}));
    t.menus.push_back(ListMenu(IDR_SALARY_MENU, {{ID_LIST_IMPORT, "Импорт в формате импорта", 0, {}},
                                                 {ID_LIST_IMPORT_FSZN, "Импорт в формате ФСЗН", 0, {}}}));
    t.menus.push_back(
        ListMenu(IDR_SALARY_IMPORT_MENU, {{ID_LIST_IMPORT, "Импорт файла в формате импорта", 0, {}},
                                          {ID_LIST_IMPORT_FSZN, "Импорт файла в формате ФСЗН", 0, {}}}));
    return t;
}();
const orn::res::Registrar g_listPageRegistrar(g_listPageResources, orn::res::Kind::Extension);

// Text of the selected item, or empty when nothing is selected (CB_GETCURSEL then answers -1). The
// length is asked for first, and the buffer has one byte more for the terminating zero that
// CB_GETLBTEXT writes.
CString ListComboText(CWnd* box) {
    CString text;
    const LRESULT sel = box->SendMessage(CB_GETCURSEL);
    if (sel >= 0) {
        const LRESULT len = box->SendMessage(CB_GETLBTEXTLEN, sel);
        if (len > 0) {
            std::vector<char> buf(static_cast<size_t>(len) + 1);
            box->SendMessage(CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(buf.data()));
            text = buf.data();
        }
    }
    return text;
}

// The data is set at the index CB_ADDSTRING answers rather than at a counted one, so it stays with
// its text even in a box that sorts.
void ListComboAdd(CWnd* box, const char* text, LPARAM data) {
    const LRESULT i = box->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    box->SendMessage(CB_SETITEMDATA, i, data);
}

// Selects the item of that text (any case); none when there is none.
void ListComboSelectText(CWnd* box, const CString& text) {
    const LRESULT count = box->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT len = box->SendMessage(CB_GETLBTEXTLEN, i);
        // CB_GETLBTEXTLEN answers -1 on an error; the clamp to 0 still leaves one byte, so the
        // buffer is a valid empty string.
        std::vector<char> buf(static_cast<size_t>(std::max<LRESULT>(len, 0)) + 1);
        box->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
        // An empty text matches no item, not even an empty one, so an empty member clears the box.
        if (!text.IsEmpty() && text.CompareNoCase(buf.data()) == 0) {
            box->SendMessage(CB_SETCURSEL, i);
            return;
        }
    }
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// Finds the type by its item data, since positions shift: the register item is left out when
// registers are off. Without a match the selection is cleared, which ControlsToValues reads back
// as LIST_NONE.
void ListComboSelectData(CWnd* box, LPARAM data) {
    const LRESULT count = box->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
        if (box->SendMessage(CB_GETITEMDATA, i) == data) {
            box->SendMessage(CB_SETCURSEL, i);
            return;
        }
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
}

// A null list and an unknown name both give an empty string, so callers can pass the result
// straight to atoi or IsEmpty.
CString ListParam(std::vector<CParam>* params, const char* name) {
    CParam* p = params ? FindParamByShortName(*params, name) : nullptr;
    return p ? CString(p->Value) : CString();
}

// The file worker: reads or writes the file and hands the job back to the page.
void RunListFileJob(ListFileJob* job, HWND page) {
    // An exception leaving a thread's function would end the whole program, so it is turned into a
    // failed job here. The message after the block is posted either way; the page needs it to
    // leave its busy state.
    try {
        if (job->import) {
            // Binary mode hands over the bytes as they are in the file, so line ends are left to
            // ReadListFileText.
            std::ifstream in(job->path.GetString(), std::ios::binary);
            std::string text;
            if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // A file that does not open sets the fail bit without the end-of-file bit and ends up
            // here. Reading through stream buffer iterators leaves the stream's state alone, so an
            // empty file goes on to the reader as an empty text.
            if (!in && !in.eof()) {
                job->accessError = true;
            } else {
                job->result =
                    ReadListFileText(text, job->type, job->accountSign, job->oem, job->rows, job->message);
            }
        } else {
            const std::string text = MakeListFileText(job->rows, job->type, job->oem, &job->lines);
            std::ofstream out(job->path.GetString(), std::ios::binary | std::ios::trunc);
            out << text;
            // Closing writes out what is still buffered, and a failure there sets the stream's
            // fail bit. The result must therefore be taken after it, or a full disk could pass for
            // success.
            out.close();
            job->result = out ? 1 : 0;
        }
    } catch (...) {
        job->result = 0;
        // An import cut short by an exception has no message of its own, so it is reported as an
        // access error.
        job->accessError = job->import;
    }
    ::PostMessage(page, WM_LIST_JOBDONE, 0, 0);
}

} // namespace

// Compares the name, in any case, with each month's prepositional and nominative forms, so it
// takes stored values and values from the box alike. An empty or unknown name gives an empty
// string, which selects no month.
CString MonthToNominative(const CString& month) {
    if (month.IsEmpty()) return CString();
    for (const char* name : kMonthNames) {
        const CString nominative(name);
        if (MonthToPrepositional(nominative).CompareNoCase(month) == 0 ||
            nominative.CompareNoCase(month) == 0)
            return nominative;
    }
    return CString();
}

namespace {
// The item dialog is reached through this pointer, so the page needs no knowledge of the dialog's
// class. While it is null, RunPayItemDialog answers IDCANCEL and adding or editing changes
// nothing.
PayItemDialogFn g_payItemDialog = nullptr;
}

void RegisterPayItemDialog(PayItemDialogFn fn) {
    g_payItemDialog = fn;
}

int RunPayItemDialog(CPlatReestr& page, sPayItem& row, bool edit) {
    return g_payItemDialog ? g_payItemDialog(page, row, edit) : IDCANCEL;
}

BEGIN_MESSAGE_MAP(CPlatReestr, CFormView)
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_MESSAGE(WM_LIST_RECALC, OnRecalc)
ON_MESSAGE(WM_LIST_JOBDONE, OnJobDone)
END_MESSAGE_MAP()

CPlatReestr::CPlatReestr(CStdFormDlg* host)
    : CFormView(IDD_LIST_PAGE), m_host(host), m_grid(std::make_unique<CPaymentGrid>()) {
    // A control taking the focus out of sight is scrolled into view.
    SetFocusScrollMargin(kListPageScrollMargin);
}

BOOL CPlatReestr::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, CCreateContext* context) {
    // Has to be in place before the base creates the window, since the page's dialog template is
    // looked up during that call.
    CModuleResourceManage resources(Instance());
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    // An empty rectangle means the caller gave no size; the page then takes the full size of its
    // template instead of staying 0 by 0.
    if (::IsRectEmpty(&rect))
        SetWindowPos(nullptr, 0, 0, GetTotalSize().cx, GetTotalSize().cy, SWP_NOMOVE | SWP_NOZORDER);
    // Comes after the base's Create because it fills controls, which exist from then on.
    InitPage();
    return TRUE;
}

CPlatReestr::~CPlatReestr() {
    // Destroying a std::thread that is still joinable ends the program. OnDestroy normally joins
    // first; this covers a page object that goes without it.
    if (m_worker.joinable()) m_worker.join();
}

void CPlatReestr::OnDestroy() {
    // A worker still running finishes on its own copies before the page goes.
    if (m_worker.joinable()) m_worker.join();
    // The worker's closing message may find no window any more, so OnJobDone cannot be relied on
    // to clear the flag. What the job read is not added to the rows.
    m_busy = false;
    if (m_grid && m_grid->m_hWnd) m_grid->DestroyWindow();
    CFormView::OnDestroy();
}

// The order matters: the type decides the grid's layout, and the boxes must be filled before
// LoadFromParams selects items in them.
void CPlatReestr::InitPage() {
    CModuleResourceManage resources(Instance());
    ValuesToControls();
    // The value 1 switches registers on; a missing entry or any other value counts as off.
    m_showReestr = static_cast<int>(
        GetPrivateProfileInt("Options", "ShowReestr", 0, GetProgramFolder() + "\\INI\\Q009B739.ini"));
    // A missing parameter gives 0. The code 4701 allows a register even when the option is off,
    // here and in FillCombos.
    m_budgetCode = std::atol(ListParam(m_host->m_pParams, "Plat1").GetString());
    // The type of the stored list: its sign, else what its text holds.
    const CString sign = ListParam(m_host->m_pParams, "ReestrSign");
    const CString table = ListParam(m_host->m_pParams, "_Table1");
    // A stored sign wins over the text. Without one, a table that contains "PAcc" or "PACC" is
    // taken for a register and any other non-empty table for a salary list; with neither there is
    // no attachment.
    if (!sign.IsEmpty())
        m_type = std::atoi(sign.GetString());
    else if (!table.IsEmpty())
        m_type = table.Find("PAcc") >= 0 || table.Find("PACC") >= 0 ? LIST_REGISTER : LIST_SALARY;
    else
        m_type = LIST_NONE;
    // A sign of 0, which is also what atoi makes of text without a number, counts as a register.
    if (m_type == 0) m_type = LIST_REGISTER;
    LoadAnalyticNames(m_docTypes, 480, nullptr, 1);
    RecreateGrid();
    FillCombos();
    LimitNumberLength();
    LoadFromParams();
    // A stored register is dropped when registers are off and the budget code is not 4701. This
    // runs after loading, so it also clears the mark of an incomplete load, which would otherwise
    // block SaveToParams. The grid is then set up again for the new type.
    if (m_type == LIST_REGISTER && m_budgetCode != 4701 && m_showReestr != 1) {
        ::MessageBox(
            GetSafeHwnd(),
            "У вас выключена возможность прикреплять к платежным поручениям реестры платежей!\r\n"
            "Обнаруженный в данном платежном поручении реестр платежей будет удален!\r\nОбратитесь к "
            "банку для включения возможности создавать платежные поручения с прикрепленным реестром "
            "платежей.",
            "Внимание", MB_OK | MB_ICONWARNING);
        ClearList();
        m_incomplete = false;
        m_type = LIST_NONE;
        RecreateGrid();
    }
    // Comes before EnableControls, which writes m_total to its box along with the other values.
    CalcSumm();
    EnableControls();
    ValuesToControls();
    // Set last: until then OnSize and OnShowWindow leave the controls alone, as messages may
    // arrive while the page is still being built.
    m_created = true;
}

// Sets the grid up for the current m_type, so it has to follow any change of the type that should
// show.
void CPlatReestr::RecreateGrid() {
    m_grid->Init(this, m_type, IDC_LIST_ROWS);
    RepaintGrid();
}

// Does nothing until the grid has a window. UpdateWindow paints at once instead of waiting for the
// message queue, so the rows are current before, say, a message box opens.
void CPlatReestr::RepaintGrid() {
    if (m_grid && m_grid->m_hWnd) {
        m_grid->Invalidate(FALSE);
        m_grid->UpdateWindow();
    }
}

// Emptying a box loses its selection. A caller on a live page therefore takes the controls into
// the members first and writes them back afterwards, as OnShowWindow does.
void CPlatReestr::FillCombos() {
    CWnd* type = GetDlgItem(IDC_LIST_TYPE);
    type->SendMessage(CB_RESETCONTENT);
    ListComboAdd(type, "Отсутствует", LIST_NONE);
    if (m_showReestr == 1 || m_budgetCode == 4701) ListComboAdd(type, "Реестр", LIST_REGISTER);
    ListComboAdd(type, "Список", LIST_SALARY);
    CWnd* month = GetDlgItem(IDC_LIST_MONTH);
    month->SendMessage(CB_RESETCONTENT);
    for (int i = 0; i < 12; ++i)
        ListComboAdd(month, kMonthNames[i], i + 1);
    CWnd* year = GetDlgItem(IDC_LIST_YEAR);
    year->SendMessage(CB_RESETCONTENT);
    Date today;
    SetCurrentDate(today);
    // Twenty years around the current one: in 2024 the box runs from 2014 to 2033. A year outside
    // that range has no item to select.
    for (long y = today.GetYear() - 10; y <= today.GetYear() + 9; ++y) {
        CString text;
        text.Format("%ld", y);
        ListComboAdd(year, text, y);
    }
    CWnd* forWhat = GetDlgItem(IDC_LIST_FORWHAT);
    forWhat->SendMessage(CB_RESETCONTENT);
    ListComboAdd(forWhat, kNewIncomeKind, 0);
    // Loaded once and then kept, since this runs each time the page is shown; AddIncomeKind clears
    // the names and loads them anew after adding one.
    if (m_incomes.empty()) LoadAnalyticNames(m_incomes, 80, nullptr, 1);
    for (size_t i = 0; i < m_incomes.size(); ++i)
        ListComboAdd(forWhat, m_incomes[i].Name, static_cast<LPARAM>(i + 1));
}

// Limits the number box to the length in the field's declared format. With "C(10)" the bracket is
// at index 1, atoi reads from index 2 and stops at the closing bracket, giving 10. The format
// "N13", other letters, a missing bracket or a length of 0 set no limit.
void CPlatReestr::LimitNumberLength() {
    sQueryType type;
    type.QueryType = 9;
    type.LoadParams(0, MainConnection, 1);
    const sQueryTypeParam* p = type.FindParamByName("ReestrNumber");
    if (!p) return;
    const CString format = p->Type;
    if ((format.Left(1) == "C" || format.Left(1) == "N") && format != "N13") {
        const int open = format.Find('(');
        if (open >= 0) {
            const int limit = std::atoi(format.GetString() + open + 1);
            if (limit > 0) SendDlgItemMessage(IDC_LIST_NUMBER, EM_LIMITTEXT, limit);
        }
    }
}

void CPlatReestr::EndGridEdit() {
    if (m_grid && m_grid->m_hWnd) m_grid->TransferCurrentCell(TRUE);
}

void CPlatReestr::ControlsToValues() {
    // An amount being typed in the grid belongs to its row before rows change.
    EndGridEdit();
    // The type is taken from the item's data, not its position; a box without a selection reads as
    // LIST_NONE.
    const LRESULT sel = SendDlgItemMessage(IDC_LIST_TYPE, CB_GETCURSEL);
    m_type = sel >= 0 ? static_cast<int>(SendDlgItemMessage(IDC_LIST_TYPE, CB_GETITEMDATA, sel)) : LIST_NONE;
    GetDlgItemText(IDC_LIST_NUMBER, m_number);
    GetDlgItemText(IDC_LIST_DATE, m_date);
    m_accSign = IsDlgButtonChecked(IDC_LIST_ACCSIGN) ? 1 : 0;
    m_year = ListComboText(GetDlgItem(IDC_LIST_YEAR));
    m_month = ListComboText(GetDlgItem(IDC_LIST_MONTH));
    m_forWhat = ListComboText(GetDlgItem(IDC_LIST_FORWHAT));
    if (m_forWhat == kNewIncomeKind) m_forWhat.Empty();
}

void CPlatReestr::ValuesToControls() {
    // Setting an edit's text sends EN_CHANGE before the call returns, and the flag makes
    // OnNumberChange ignore it. The boxes need no such guard, as CB_SETCURSEL sends no
    // CBN_SELCHANGE.
    m_settingText = true;
    ListComboSelectData(GetDlgItem(IDC_LIST_TYPE), m_type);
    SetDlgItemText(IDC_LIST_NUMBER, m_number);
    SetDlgItemText(IDC_LIST_DATE, m_date);
    CheckDlgButton(IDC_LIST_ACCSIGN, m_accSign == 1);
    ListComboSelectText(GetDlgItem(IDC_LIST_YEAR), m_year);
    ListComboSelectText(GetDlgItem(IDC_LIST_MONTH), m_month);
    ListComboSelectText(GetDlgItem(IDC_LIST_FORWHAT), m_forWhat);
    CString total;
    total.Format("%.2lf", m_total);
    SetDlgItemText(IDC_LIST_TOTAL, total);
    m_settingText = false;
}

// Answers 1 when everything was read. The first failure shows its message and ends the load with
// 0; what was read up to then stays in the members.
int CPlatReestr::LoadFromParams() {
    std::vector<CParam>* params = m_host->m_pParams;
    if (!params) return 0;
    CString message;
    // Answers 0 so that a failing step can report and leave in one statement. It shares message
    // with the calls below, which fill it before it is shown.
    auto warn = [&] {
        ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
        RepaintGrid();
        return 0;
    };
    CString table;
    // Read before the rows are cleared, so a failure here leaves the present rows in place.
    if (GetParamValue(*params, "_Table1", table, message) != 0) return warn();
    ClearList();
    if (!MakeReestrVectorFromStr(table.GetString(), m_rows, message, m_type)) {
        // What could not be read stays stored as it was: the page will not replace it.
        m_incomplete = true;
        return warn();
    }
    RepaintGrid();
    Date date(0L);
    if (GetParamDate(*params, "ReestrDate", date, message) != 0) return warn();
    m_date.Empty();
    // A zero date means that none is stored, and the box stays empty rather than showing a made-up
    // day.
    if (date.ToLong() != 0) {
        char buf[Date::StrSize] = {};
        m_date = date.ToStr(buf, DATE_DDMMYYYY);
    }
    if (GetParamValue(*params, "ReestrNumber", m_number, message) != 0) return warn();
    CString text;
    if (GetParamValue(*params, "ReestrAccSign", text, message) != 0) return warn();
    m_accSign = std::atoi(text.GetString());
    if (GetParamValue(*params, "ReestrMonth", text, message) != 0) return warn();
    // Stored in the prepositional form, shown in the nominative; SaveToParams converts it back.
    m_month = MonthToNominative(text);
    if (GetParamValue(*params, "ReestrYear", m_year, message) != 0) return warn();
    if (GetParamValue(*params, "ReestrForWhat", m_forWhat, message) != 0) return warn();
    ValuesToControls();
    return 1;
}

// Answers 1 when the values are stored and 0 after telling the user why not. The checks of rows
// and date come before the first write, so a refused list leaves the parameters as they were.
int CPlatReestr::SaveToParams() {
    // Rows a running import has read are not in m_rows yet, so saving now would store the list
    // without them.
    if (m_busy) {
        ::MessageBox(GetSafeHwnd(), "Дождитесь окончания импорта или экспорта списка/реестра.",
                     "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (m_incomplete) {
        ::MessageBox(
            GetSafeHwnd(),
            "Список/реестр платежей не был загружен полностью и не может быть сохранен.\r\nИсправьте "
            "значение параметра \"_Table1\" либо удалите приложение.",
            "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    ControlsToValues();
    // A row without a payable amount (one typed into the grid) would be stored
    // with an empty amount, and the list would never load whole again.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (IsPayableAmount(m_rows[i]->Amount.ToDouble())) continue;
        CString text;
        text.Format("Ошибка введенных данных списка/реестра принятых платежей к платежному поручению, в "
                    "платеже %d! Поле \"Сумма\" незаполнено либо содержит некорректные данные!",
                    static_cast<int>(i + 1));
        ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONWARNING);
        // Leads the user to the amount that stopped the save.
        m_grid->GoToAmount(static_cast<int>(i));
        return 0;
    }
    std::vector<CParam>& params = *m_host->m_pParams;
    CString table, message;
    if (!MakeReestrStrFromVector(m_rows, table, m_type, &message)) {
        ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    Date date(0L);
    // The date matters only with a list to store: without rows it is written empty, so a mistyped
    // one must not hold up the save.
    if (!m_date.IsEmpty() && !table.IsEmpty()) {
        try {
            date = Date(m_date.GetString(), DATE_DDMMYYYY);
        } catch (...) {
            ::MessageBox(GetSafeHwnd(), "Дата списка/реестра указана неверно.", "Предупреждение",
                         MB_OK | MB_ICONWARNING);
            if (CWnd* c = GetDlgItem(IDC_LIST_DATE)) c->SetFocus();
            return 0;
        }
    }
    CString sign, total, accSign;
    sign.Format("%d", m_type);
    total.Format("%.2lf", m_total);
    accSign.Format("%d", m_accSign);
    // Without a table everything but the sign is written empty, and month, year and purpose are
    // stored for a salary list alone. This wipes values left from an earlier list.
    const bool any = !table.IsEmpty();
    const bool salary = any && m_type == LIST_SALARY;
    CString dateText;
    if (any && date.ToLong() != 0) {
        char buf[Date::StrSize] = {};
        dateText = date.ToStr(buf, DATE_DDMMYYYY);
    }
    // The sign is written even when there are no rows, and InitPage looks at it first, so the page
    // opens again with the same type.
    const std::pair<const char*, CString> values[] = {
        {"ReestrSign", sign},
        {"_Table1", table},
        {"ReestrDate", dateText},
        {"ReestrNumber", any ? m_number : CString()},
        {"ReestrSumm", any ? total : CString()},
        {"ReestrAccSign", any ? accSign : CString()},
        {"ReestrMonth", salary ? MonthToPrepositional(m_month) : CString()},
        {"ReestrYear", salary ? m_year : CString()},
        {"ReestrForWhat", salary ? m_forWhat : CString()},
    };
    for (const auto& [name, value] : values) {
        if (SetParamValue(params, name, value.GetString(), message) != 0) {
            ::MessageBox(GetSafeHwnd(), message, "Предупреждение", MB_OK | MB_ICONWARNING);
            return 0;
        }
    }
    return 1;
}

// Adds up as Money and converts to double once at the end. It writes the total's box directly, so
// the other controls keep what is being typed in them.
void CPlatReestr::CalcSumm() {
    Money sum;
    for (const auto& r : m_rows)
        sum = sum + r->Amount;
    m_total = sum.ToDouble();
    CString total;
    total.Format("%.2lf", m_total);
    SetDlgItemText(IDC_LIST_TOTAL, total);
}

// An index outside the list, such as -1 for no current row, is ignored.
void CPlatReestr::SetAmount(int i, const Money& amount) {
    if (i < 0 || i >= static_cast<int>(m_rows.size())) return;
    m_rows[static_cast<size_t>(i)]->Amount = amount;
    CalcSumm();
}

// Drops the rows and nothing else; callers bring the total and the grid up to date themselves.
void CPlatReestr::ClearList() {
    m_rows.clear();
}

// Reorders m_rows itself, so saving and exporting follow the new order too. The sort is stable:
// rows equal under the given keys keep their order.
void CPlatReestr::SortRows(const std::vector<int>& keys, int layout) {
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const auto& a, const auto& b) { return a->Compare(*b, keys, layout) < 0; });
}

void CPlatReestr::SetStatusText(const char* text) {
    if (m_host) m_host->SetDlgItemText(IDC_STATUS, text);
}

// Enables all the listed controls first and then takes away what the type does not use, so the
// result does not depend on the previous type. This also gives back the Import and Export buttons
// that StartJob disabled. It ends by writing the members to the controls.
void CPlatReestr::EnableControls() {
    for (UINT id : kListPageControls)
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(TRUE);
    auto show = [this](UINT id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    if (m_type == LIST_REGISTER) {
        for (UINT id : kSalaryOnlyControls)
            show(id, false);
        show(IDC_LIST_EXPORT, true);
    } else if (m_type == LIST_SALARY) {
        for (UINT id : kSalaryOnlyControls)
            show(id, true);
        GetDlgItem(IDC_LIST_ACCSIGN)->EnableWindow(FALSE);
        // A salary list has a fixed account sign of 1, so its check box is disabled and the member
        // set here.
        m_accSign = 1;
        show(IDC_LIST_EXPORT, false);
    } else {
        // Without an attachment the listed controls are disabled and number, date and sign
        // cleared, so nothing from a former list lingers.
        for (UINT id : kListPageControls)
            if (CWnd* c = GetDlgItem(id)) c->EnableWindow(FALSE);
        show(IDC_LIST_EXPORT, false);
        m_number.Empty();
        m_date.Empty();
        m_accSign = 0;
    }
    // Year, month and purpose belong to a salary list; leaving that type forgets them.
    if (m_type != LIST_SALARY) {
        m_year.Empty();
        m_month.Empty();
        m_forWhat.Empty();
    }
    SetListCaption();
    RepaintGrid();
    ValuesToControls();
}

// Compares the number of the bank named on the form page with the own bank's. When they differ the
// caption states the interbank row limit, 90 for a register and 100 for a salary list. Shown again
// on each opening of the page, as the bank may have been changed on the form meanwhile.
void CPlatReestr::SetListCaption() {
    CString bank;
    if (CWnd* form = m_host ? m_host->GetDlgItem(IDC_FORM_PAGE) : nullptr) form->GetDlgItemText(1012, bank);
    const char* caption = "Список:";
    if (GetBankNoByName(bank) != GetBankNo()) {
        if (m_type == LIST_REGISTER)
            caption = "Список (Межбанковский платеж, максимальное количество записей - 90):";
        else if (m_type == LIST_SALARY)
            caption = "Список (Межбанковский платеж, максимальное количество записей - 100):";
    }
    SetDlgItemText(IDC_LIST_CAPTION, caption);
}

void CPlatReestr::OnTypeChange() {
    // Kept before ControlsToValues overwrites m_type with the new choice; it is needed to notice a
    // change and to go back on it.
    const int previous = m_type;
    ControlsToValues();
    if (m_type == previous) return;
    // Called while the grid is still set up for the previous type, before RecreateGrid changes it.
    m_grid->StoreParam();
    if (!m_rows.empty() &&
        ::MessageBox(GetSafeHwnd(),
                     "Внимание!\r\nПри изменении типа приложения будут удалены все записи в "
                     "таблице.\r\nПродолжить?",
                     "Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // The user keeps the rows, so member and box both return to the old type. Selecting the
        // item by message does not raise another change notification.
        m_type = previous;
        ListComboSelectData(GetDlgItem(IDC_LIST_TYPE), m_type);
        return;
    }
    ClearList();
    // The user has agreed to replace the list, so one that was not read in full no longer blocks
    // saving.
    m_incomplete = false;
    RecreateGrid();
    EnableControls();
    CalcSumm();
}

// Runs on each change of the number box. Unless ValidateSymbols answers 1, the text goes back into
// the box as that call left it.
void CPlatReestr::OnNumberChange() {
    if (m_settingText) return;
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_LIST_NUMBER));
    CString text;
    edit->GetWindowText(text);
    if (ValidateSymbols(text) == 1) return;
    int start = 0, end = 0;
    // Setting the text moves the caret to the start, so the selection is read before and restored
    // after; otherwise typing would jump to the front.
    edit->GetSel(start, end);
    // Keeps the EN_CHANGE caused by the next line from entering this handler again.
    m_settingText = true;
    edit->SetWindowText(text);
    edit->SetSel(start, end);
    m_settingText = false;
}

void CPlatReestr::OnAdd() {
    ControlsToValues();
    if (m_type != LIST_REGISTER && m_type != LIST_SALARY) return;
    // The dialog fills a row that is not in the list yet, so a cancel leaves the list untouched.
    auto row = std::make_unique<sPayItem>();
    if (RunPayItemDialog(*this, *row, false) != IDOK) return;
    m_rows.push_back(std::move(row));
    RepaintGrid();
    CalcSumm();
}

void CPlatReestr::OnEdit() {
    const int i = m_grid->CurrentIndex();
    if (i < 0) {
        ::MessageBox(GetSafeHwnd(), "Выберите запись для редактирования.", "Внимание!",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Ends an edit in the grid first, so the copy below already has an amount still being typed.
    ControlsToValues();
    // The dialog works on a copy, which replaces the row on OK; a cancel drops it.
    sPayItem row = *m_rows[i];
    if (RunPayItemDialog(*this, row, true) != IDOK) return;
    *m_rows[i] = row;
    RepaintGrid();
    CalcSumm();
}

void CPlatReestr::OnDelete() {
    // Ends the edit before rows move, so an amount being typed goes to the row it was typed for.
    EndGridEdit();
    const std::vector<int> selected = m_grid->SelectedIndexes();
    if (selected.empty()) {
        ::MessageBox(GetSafeHwnd(), "Вы не выбрали ни одной записи для удаления.", "Внимание!",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (::MessageBox(GetSafeHwnd(), "Вы действительно желаете удалить выбранные записи?", "Подтверждение",
                     MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    // Each removal shifts the later rows down by one, hence the correction. With 1, 3 and 4
    // selected out of five rows, positions 1, 2 and 2 are erased and the former rows 0 and 2 stay.
    // This needs the indexes in ascending order without repeats.
    int deleted = 0;
    for (int i : selected) {
        m_rows.erase(m_rows.begin() + (i - deleted));
        ++deleted;
    }
    // The selected positions now hold other rows or none.
    m_grid->ClearSelection();
    RepaintGrid();
    CalcSumm();
}

void CPlatReestr::OnImport() {
    ControlsToValues();
    if (m_type == LIST_REGISTER) {
        StartImport(true);
    } else if (m_type == LIST_SALARY) {
        // A salary list has two import formats, offered in a menu just below the button. The
        // choice comes back through OnCommand as ID_LIST_IMPORT or ID_LIST_IMPORT_FSZN.
        CWnd* button = GetDlgItem(IDC_LIST_IMPORT);
        CRect r;
        button->GetWindowRect(&r);
        CMenu menu;
        CModuleResourceManage resources(Instance());
        if (menu.LoadMenu(IDR_SALARY_IMPORT_MENU))
            menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, r.left, r.bottom + 1, this);
    }
}

// The file is chosen on the page's thread; the worker reads and checks it.
void CPlatReestr::StartImport(bool askOverwrite) {
    if (m_busy) return;
    // Answering No does not stop the import: the present rows stay and OnJobDone adds the new ones
    // after them.
    if (askOverwrite && !m_rows.empty() &&
        ::MessageBox(GetSafeHwnd(), "Перезаписать список/реестр? (Существующие записи будут удалены)",
                     "Сообщение", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ClearList();
        RepaintGrid();
        CalcSumm();
    }
    sParamExpImp settings;
    settings.Load(0);
    CFileDialog dlg(TRUE, "txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kListFilter, this);
    dlg.m_ofn.lpstrTitle = "Выбор файла для импорта";
    if (dlg.DoModal() != IDOK) return;
    auto job = std::make_unique<ListFileJob>();
    job->import = true;
    job->path = dlg.GetPathName();
    // The type and sign are copied into the job, so the worker never has to read the page's
    // members.
    job->type = m_type;
    job->accountSign = m_accSign;
    job->oem = settings.m_ImpCharset == 1;
    StartJob(std::move(job));
}

void CPlatReestr::OnExport() {
    if (m_busy) return;
    if (m_rows.empty()) {
        ::MessageBox(GetSafeHwnd(), "Список пуст. Экспорт невозможен.", "Внимание",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Brings an amount still being typed into its row before the rows are copied below.
    ControlsToValues();
    sParamExpImp settings;
    settings.Load(0);
    CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kListFilter, this);
    dlg.m_ofn.lpstrTitle = "Выбор файла для экспорта";
    if (dlg.DoModal() != IDOK) return;
    auto job = std::make_unique<ListFileJob>();
    job->path = dlg.GetPathName();
    job->type = m_type;
    job->oem = settings.m_ExpCharset == 1;
    // Copies of the rows themselves, not of the pointers, so the user can go on editing while the
    // file is written.
    for (const auto& r : m_rows)
        job->rows.push_back(std::make_unique<sPayItem>(*r));
    StartJob(std::move(job));
}

// Answers false when a job is already running or the thread cannot start; the given job is then
// dropped.
bool CPlatReestr::StartJob(std::unique_ptr<ListFileJob> job) {
    bool idle = false;
    // Tests and sets the flag in one step: it goes from false to true here or the call ends.
    if (!m_busy.compare_exchange_strong(idle, true)) return false;
    // Assigning to a std::thread that is still joinable would end the program.
    if (m_worker.joinable()) m_worker.join();
    // The page owns the job while the worker uses a plain pointer to it, so m_job must stay alive
    // until the thread is joined.
    m_job = std::move(job);
    GetDlgItem(IDC_LIST_IMPORT)->EnableWindow(FALSE);
    GetDlgItem(IDC_LIST_EXPORT)->EnableWindow(FALSE);
    SetStatusText(m_job->import ? "Импортирую..." : "Экспортирую...");
    try {
        m_worker = std::thread(RunListFileJob, m_job.get(), GetSafeHwnd());
    } catch (...) {
        // std::thread throws when the system can give no thread. No worker will post a message
        // then, so the busy state is undone here.
        m_busy = false;
        m_job.reset();
        EnableControls();
        return false;
    }
    return true;
}

LRESULT CPlatReestr::OnJobDone(WPARAM, LPARAM) {
    // Posting the message was the worker's last step, so this waits hardly at all. After it
    // nothing else touches the job.
    if (m_worker.joinable()) m_worker.join();
    std::unique_ptr<ListFileJob> job = std::move(m_job);
    // Cleared before the message boxes below, which keep handling messages while open. The job is
    // a local by now, so a new one may start meanwhile.
    m_busy = false;
    SetStatusText("");
    EnableControls();
    if (!job) return 0;
    if (!job->import) {
        if (job->result != 1) {
            ::MessageBox(GetSafeHwnd(),
                         "Произошла ошибка при создании файла.\r\nПроверьте возможность создания файла на "
                         "выбранном устройстве либо связь с базой данных.",
                         kExportCaption, MB_OK | MB_ICONERROR);
            return 0;
        }
        CString done;
        done.Format("Файл экспорта '%s' успешно создан.\r\nСохранено %d строк.", job->path.GetString(),
                    job->lines);
        ::MessageBox(GetSafeHwnd(), done, kExportCaption, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Looked at before the result, as in this case the job carries no message to show.
    if (job->accessError) {
        ::MessageBox(GetSafeHwnd(), "Ошибка доступа к файлу.", "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (job->result != 1) {
        // An unknown error gets the plain error caption; a complaint about the content gets the
        // import's.
        const bool unknown = job->message == kListFileUnknownError;
        ::MessageBox(GetSafeHwnd(), job->message, unknown ? "Ошибка" : kImportCaption, MB_OK | MB_ICONERROR);
        return 0;
    }
    // The rows read join the page's after its own.
    const int count = static_cast<int>(job->rows.size());
    for (auto& r : job->rows)
        m_rows.push_back(std::move(r));
    CalcSumm();
    CString done;
    done.Format("Данные из файла '%s' успешно проимпортированы. \r\nУспешно сохранено %d записей.",
                job->path.GetString(), count);
    ::MessageBox(GetSafeHwnd(), done, kImportCaption, MB_OK | MB_ICONINFORMATION);
    RepaintGrid();
    if (CWnd* total = GetDlgItem(IDC_LIST_TOTAL)) total->SetFocus();
    return 0;
}

// Lets a sender that has changed rows or amounts have the total and the grid brought up to date by
// message.
LRESULT CPlatReestr::OnRecalc(WPARAM, LPARAM) {
    CalcSumm();
    RepaintGrid();
    return 0;
}

void CPlatReestr::OnHelp() {
    // The type selected at this moment decides which help file opens.
    ControlsToValues();
    CString file = GetProgramFolder() + "\\HELP";
    if (m_type == LIST_REGISTER)
        file += "\\Q009_reestr.chm";
    else if (m_type == LIST_SALARY)
        file += "\\Q009_spisok.chm";
    // A text pop-up of topic 901; font, place and colours are the help viewer's.
    HtmlHelp(GetDlgItem(IDC_LIST_HELP)->GetSafeHwnd(), file, HH_DISPLAY_TEXT_POPUP, 901);
}

void CPlatReestr::OnContextMenu(CWnd* wnd, CPoint point) {
    const HWND from = wnd ? wnd->GetSafeHwnd() : nullptr;
    // Right clicks on the page itself and on the grid get the page's menu; those coming from other
    // controls are ignored.
    if (from != GetSafeHwnd() && (!m_grid || from != m_grid->GetSafeHwnd())) return;
    CModuleResourceManage resources(Instance());
    CMenu menu;
    if (!menu.LoadMenu(m_type == LIST_REGISTER ? IDR_LIST_MENU : IDR_SALARY_MENU)) return;
    // Windows reports -1, -1 when the menu was asked for by keyboard; it then opens at the page's
    // top left corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        GetWindowRect(&r);
        point = r.TopLeft();
    }
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CPlatReestr::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    if (!m_created) return;
    // Moves a control sideways: its top is read in screen coordinates and converted to the page's,
    // its size is left alone.
    auto moveLeft = [this](UINT id, int left) {
        CWnd* c = GetDlgItem(id);
        if (!c) return;
        CRect r;
        c->GetWindowRect(&r);
        ScreenToClient(&r);
        c->SetWindowPos(nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    // For a page 800 wide the help button starts at 775, the side buttons at 725 and the grid is
    // 700 wide. On a page narrower than 100 the grid's width is held at 0 instead of going
    // negative.
    moveLeft(IDC_LIST_HELP, cx - 25);
    for (UINT id : kSideButtons)
        moveLeft(id, cx - 75);
    if (m_grid && m_grid->m_hWnd)
        m_grid->SetWindowPos(nullptr, 0, 0, std::max(cx - 100, 0), std::max(cy - 150, 0),
                             SWP_NOMOVE | SWP_NOZORDER);
    Invalidate(FALSE);
}

void CPlatReestr::OnShowWindow(BOOL show, UINT status) {
    CFormView::OnShowWindow(show, status);
    if (!show || !m_created) return;
    // FillCombos empties the boxes, so what is selected is taken into the members first and put
    // back after it.
    ControlsToValues();
    SetListCaption();
    FillCombos();
    ValuesToControls();
}

BOOL CPlatReestr::PreTranslateMessage(MSG* msg) {
    // Plus and minus go straight to the focused window, without the base's handling of dialog
    // keys.
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    // Escape closes nothing: the host dialog would take it as Cancel and lose
    // what was typed, so the page keeps it, as the form page does.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Enter with the modifier held is the page's OK, wherever the focus is.
        if ((GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) {
            OnCommand(IDOK, 0);
            return TRUE;
        }
        CWnd* focus = GetFocus();
        // Only a direct child of the page counts. Focus deeper down, as in a window inside the
        // grid, gives 0 and leaves Enter to the base.
        const int id = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
        switch (id) {
        case IDC_LIST_ADD:
        case IDC_LIST_EDIT:
        case IDC_LIST_IMPORT:
        case IDC_LIST_EXPORT:
        case IDC_LIST_DELETE:
        case IDC_LIST_HELP:
            // The click is posted, while the focus moves on at once by the message sent next. The
            // button's action therefore runs after the focus change and outside this key's
            // handling.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            SendMessage(WM_NEXTDLGCTL, 0, 0);
            return TRUE;
        // In these fields Enter works like Tab.
        case IDC_LIST_NUMBER:
        case IDC_LIST_DATE:
        case IDC_LIST_ACCSIGN:
            SendMessage(WM_NEXTDLGCTL, 0, 0);
            return TRUE;
        default:
            break;
        }
    }
    return CFormView::PreTranslateMessage(msg);
}

BOOL CPlatReestr::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Menu choices and accelerators come with lParam 0 and pass whatever their code. From a
    // control only BN_CLICKED passes, so other button notifications start nothing.
    const bool click = code == BN_CLICKED || lParam == 0;
    switch (id) {
    case IDCANCEL:
        if (m_host) m_host->EndDialog(IDCANCEL);
        return TRUE;
    case IDOK:
        // The page's OK is the host's.
        if (m_host) {
            // Taking the focus off the page lets the control being edited finish before the host
            // handles the posted OK.
            m_host->SetFocus();
            m_host->PostMessage(WM_COMMAND, IDOK, 0);
        }
        return TRUE;
    case IDC_LIST_ADD:
    case ID_LIST_ADD:
        if (click) OnAdd();
        return TRUE;
    case IDC_LIST_EDIT:
    case ID_LIST_EDIT:
        if (click) OnEdit();
        return TRUE;
    case IDC_LIST_DELETE:
    case ID_LIST_DELETE:
        if (click) OnDelete();
        return TRUE;
    case IDC_LIST_IMPORT:
        if (click) OnImport();
        return TRUE;
    case IDC_LIST_EXPORT:
    case ID_LIST_EXPORT:
        if (click) OnExport();
        return TRUE;
    // Both kinds of menu use this command: a register is read by the page's own file import, other
    // types go to Salary.dll in mode 1.
    case ID_LIST_IMPORT:
        ControlsToValues();
        if (m_type == LIST_REGISTER)
            OnImport();
        else
            RunListModule(1);
        return TRUE;
    case ID_LIST_IMPORT_FSZN:
        RunListModule(2);
        return TRUE;
    case IDC_LIST_STAFF:
        if (click) RunListModule(3);
        return TRUE;
    case IDC_LIST_LISTS:
        if (click) RunListModule(4);
        return TRUE;
    // Goes directly to the page's own file import for the current type, without the menu and
    // without Salary.dll.
    case ID_LIST_IMPORT_THREAD:
        ControlsToValues();
        StartImport(true);
        return TRUE;
    case IDC_LIST_HELP:
        if (click) OnHelp();
        return TRUE;
    case IDC_LIST_NUMBER:
        if (code == EN_CHANGE) OnNumberChange();
        break;
    case IDC_LIST_TYPE:
        if (code == CBN_SELCHANGE) OnTypeChange();
        // The box was left with nothing selected while a type is set. OnTypeChange reads that as
        // LIST_NONE and asks before it deletes rows.
        if (code == CBN_KILLFOCUS && m_type != LIST_NONE &&
            SendDlgItemMessage(IDC_LIST_TYPE, CB_GETCURSEL) < 0)
            OnTypeChange();
        break;
    case IDC_LIST_FORWHAT:
        if (code == CBN_SELCHANGE) AddIncomeKind();
        break;
    default:
        break;
    }
    // Notifications of the number, type and purpose boxes reach the base as well; the commands
    // above end with their return.
    return CFormView::OnCommand(wParam, lParam);
}

// The module stays loaded for later calls once found. After a failure the next call starts again
// with a fresh module object, so a DLL put in place meanwhile is picked up.
bool CPlatReestr::LoadSalaryModule() {
    if (m_salary && *m_salary) return true;
    m_salary = std::make_unique<CPluginModule>();
    if (m_salary->Load(GetProgramFolder() + "\\res\\Salary.dll")) return true;
    ::MessageBox(m_host ? m_host->GetSafeHwnd() : GetSafeHwnd(), "Не найдена Salary.dll", "Сообщение",
                 MB_OK | MB_ICONINFORMATION);
    return false;
}

// Hands the page's own rows to Salary.dll, which changes them in place, and takes the list's
// header from it. The mode is passed on as it is: 1 and 2 come from the import commands, 3 from
// the staff button, 4 from the lists button.
void CPlatReestr::RunListModule(int mode) {
    ControlsToValues();
    if (!LoadSalaryModule()) return;
    SetStatusText("Импортирую...");
    sListHeader header;
    int result = 0;
    // Without the entry point the result stays 0 and the page's values are left as they are.
    if (auto import = m_salary->Entry<PFN_LISTIMPORT>("ListImport")) result = import(&m_rows, &header, mode);
    if (result == 1) {
        // Rows the module made become the page's own, so none outlives the module's code.
        for (auto& row : m_rows)
            if (row) row = std::make_unique<sPayItem>(*row);
        // Other code here uses each row's pointer without a test, so empty ones must not stay.
        std::erase(m_rows, nullptr);
        // Header fields the module filled replace the page's; those left empty keep what was
        // there.
        if (!header.Number.IsEmpty()) m_number = header.Number;
        if (header.ListDate.ToLong() != 0) {
            char buf[Date::StrSize] = {};
            m_date = header.ListDate.ToStr(buf, DATE_DDMMYYYY);
        }
        if (!header.Purpose.IsEmpty()) m_forWhat = header.Purpose;
        if (!header.Month.IsEmpty()) m_month = MonthToNominative(header.Month);
        if (!header.Year.IsEmpty()) m_year = header.Year;
        ValuesToControls();
        RepaintGrid();
        // Comes before CalcSumm, so the total counts the rows left after duplicates are removed.
        CheckDoubles();
        CalcSumm();
    }
    SetStatusText("");
    RepaintGrid();
}

void CPlatReestr::AddIncomeKind() {
    ControlsToValues();
    // The box is asked again because ControlsToValues has already emptied m_forWhat for this item.
    // Any other choice ends here.
    if (ListComboText(GetDlgItem(IDC_LIST_FORWHAT)) != kNewIncomeKind) return;
    CWnd* box = GetDlgItem(IDC_LIST_FORWHAT);
    if (!LoadSalaryModule()) return;
    auto add = m_salary->Entry<PFN_ADD_A80>("Add_A80");
    if (!add || add() != 1) {
        // Nothing was added, so the selection is cleared and the command does not stay in the box
        // like a purpose.
        box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
        return;
    }
    box->SendMessage(CB_RESETCONTENT);
    m_incomes.clear();
    ListComboAdd(box, kNewIncomeKind, 0);
    LoadAnalyticNames(m_incomes, 80, nullptr, 1);
    for (size_t i = 0; i < m_incomes.size(); ++i)
        ListComboAdd(box, m_incomes[i].Name, static_cast<LPARAM>(i + 1));
    // Selects the last name loaded. With the command and five names the count is 6 and index 5 is
    // chosen. With no names this is the command itself, which the next line reads as an empty
    // purpose.
    box->SendMessage(CB_SETCURSEL, box->SendMessage(CB_GETCOUNT) - 1);
    ControlsToValues();
}

// Two rows are duplicates when client and account agree in any case; the amounts may differ and
// are shown so that the user can decide. The earlier row of a pair stays and the later one may go.
void CPlatReestr::CheckDoubles() {
    int applyToAll = 0, remembered = IDNO;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The step is left out of the loop's head: after a removal the next row has moved to j and
        // must be compared too. If rows 0, 1 and 2 are alike, removing 1 brings the former row 2
        // to position 1.
        for (size_t j = i + 1; j < m_rows.size();) {
            const sPayItem& a = *m_rows[i];
            const sPayItem& b = *m_rows[j];
            if (a.Client.CompareNoCase(b.Client) != 0 || a.FaceAcc.CompareNoCase(b.FaceAcc) != 0) {
                ++j;
                continue;
            }
            // Once the box is ticked, this pair gets the last answer without a question; until
            // then it is replaced below.
            int answer = remembered;
            if (!applyToAll) {
                CString text;
                // Row numbers count from 1 and follow the list as it stands now, after any earlier
                // removals.
                text.Format(
                    "Обнаружены повторяющиеся записи.\r\nЗапись №%d:\r\n    ФИО: %s \r\n    Номер счета: "
                    "%s\r\n    Сумма к выдаче: %.2f\r\nдублирует запись №%d:\r\n    ФИО: %s \r\n    Номер "
                    "счета: %s.\r\n    Сумма к выдаче: %.2f\r\n\r\nУдалить дублирующую запись №%d?",
                    static_cast<int>(i + 1), a.Client.GetString(), a.FaceAcc.GetString(), a.Amount.ToDouble(),
                    static_cast<int>(j + 1), b.Client.GetString(), b.FaceAcc.GetString(), b.Amount.ToDouble(),
                    static_cast<int>(j + 1));
                answer = StdCheckMessageBox(nullptr, text, "Внимание!", MB_YESNO | MB_ICONEXCLAMATION,
                                            "Применить выбор для всех записей", &applyToAll, -1);
                remembered = answer;
            }
            if (answer == IDYES) {
                m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(j));
                RepaintGrid();
            } else
                ++j;
        }
    }
}

} // namespace abernyx
