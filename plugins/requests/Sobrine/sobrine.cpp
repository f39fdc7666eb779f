// Sobrine: the application to use money for urgent needs to pay the
// settlement documents waiting in the card index, with their list (query
// type 79).
#include <cstring>

#include "appdialog.h"
#include "appres.h"
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "passport.h"
#include "paykartes.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"
#include "plugins/requests/common/appfactory.h"
#include "pluginlib/moduleresources.h"

namespace {

using namespace orn::appframe;
using sobrine::PayDocRows;

// Declared ahead of its definition because kPlugin stores its address, and the row dialogs call it
// to reach this module's templates.
HINSTANCE Resources();
// The one description of the plugin, shared by the dialog's constructor, RunCheck and the export
// macros at the end, so that the form and the check agree on query type 79.
const PluginInfo kPlugin = {79, "CSobrineDlg", Resources};

// The print texts of the kinds of documents 0, 1 and 2.
constexpr UINT kKindTexts = 11;
// The position is the kind, and the string id is kKindTexts plus that position, so kind 1 is
// string 12. The order has to match the radio buttons of the form. Entries 0 and 2 also caption
// their radios, while the middle radio has its own wording.
const char* const kKindText[] = {"расчетные документы, ожидающие акцепта для оплаты",
                                 "расчетных документов, не оплаченных в срок",
                                 "расчетные документы, ожидающие акцепта для оплаты и не оплаченные в срок"};

// The text is taken by value, so the caller's copy keeps its breaks. Both the form and the check
// pass the table through here before parsing, and "a~\r\nb" reaches the parser as "a~b".
CString WithoutLineBreaks(CString text) {
    text.Remove('\r');
    text.Remove('\n');
    return text;
}

// True while Ctrl or Alt is down. GetKeyState sets the high bit for a pressed key; the low bit is
// only the toggle state and is masked out.
bool Held() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
}

// The dialog owns the rows in m_rows, and the grid works on them through the DocumentOwner
// interface. The buttons call the grid, which asks this class to add, edit or delete.
class CSobrineDlg : public CAppDialog, public sobrine::DocumentOwner {
public:
    // The dialog template 132 has to be the id given to FormParts in g_resources.
    CSobrineDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status, CWnd* parent)
        : CAppDialog(kPlugin, 132, mode, params, account, id, status, parent) {}
    static long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int);

    PayDocRows& Documents() override { return m_rows; }
    // The new row is a local one until the user confirms, so closing the row dialog leaves the
    // list as it was. The dialog's result goes back to the caller.
    int AddDocument() override {
        // Has to stay in scope through DoModal, as the row dialog's template belongs to this
        // module's resources.
        CModuleResourceManage resources(Resources());
        sobrine::sPayDocRow row;
        sobrine::CPayKartesEditDlg dlg(row, 30, 16, this);
        const int rc = static_cast<int>(dlg.DoModal());
        if (rc == IDOK) m_rows.push_back(row);
        return rc;
    }
    int EditDocument(int index) override {
        // An index outside the list, such as the -1 the grid uses for no row, answers like a
        // closed dialog, so the caller needs no test of its own.
        if (index < 0 || index >= static_cast<int>(m_rows.size())) return IDCANCEL;
        CModuleResourceManage resources(Resources());
        // The row dialog holds a reference to the element itself, so m_rows must not grow or
        // shrink while it is open.
        sobrine::CPayKartesEditDlg dlg(m_rows[static_cast<size_t>(index)], 30, 16, this);
        return static_cast<int>(dlg.DoModal());
    }
    // The indexes are a copy because the loop renumbers them. They have to be distinct: an equal
    // index is not shifted and would then name the row that moved up. The result is true only
    // after the user has agreed.
    bool DeleteDocuments(std::vector<int> indexes) override {
        if (indexes.empty()) return false;
        CString question;
        if (indexes.size() > 1)
            question.Format("Вы действительно хотите удалить %d документа(ов)?",
                            static_cast<int>(indexes.size()));
        else
            question.Format("Вы действительно хотите удалить документ N %s?",
                            m_rows[static_cast<size_t>(indexes[0])].Number);
        if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONWARNING) != IDYES) return false;
        orn::plug::WaitCursor wait;
        // Each index still names the row chosen once the rows before it are gone.
        for (size_t k = 0; k < indexes.size(); ++k) {
            const int gone = indexes[k];
            if (gone < 0 || gone >= static_cast<int>(m_rows.size())) continue;
            m_rows.erase(m_rows.begin() + gone);
            // With rows A, B, C, D and indexes 0 and 2, erasing A moves C to 1, and the waiting 2
            // is lowered to 1, so C goes next. Indexes below the erased one keep their place.
            for (size_t later = k + 1; later < indexes.size(); ++later)
                if (indexes[later] > gone) --indexes[later];
        }
        return true;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CAppDialog::DoDataExchange(pDX);
        // DDX_Radio takes the first button of the group and counts from 0, so m_kind 1 checks
        // 1028.
        DDX_Radio(pDX, 1027, m_kind);
    }
    void ReadParams(ParamReader& r) override {
        m_rows.clear();
        r.Text("BankAppFace1", m_position);
        r.Text("BankFace1", m_name);
        // The application always asks for documents not paid on time.
        m_kind = 1;
        CString table;
        r.Text("_Table", table);
        CString error;
        // Rows read before the refused place stay in the list, so the user can go on from them
        // after the message.
        m_tableRefused = !sobrine::MakeVectorFromStr(WithoutLineBreaks(table), "отсутствует", m_rows, error);
        if (m_tableRefused) MessageBox(error, "Предупреждение", MB_OK | MB_ICONWARNING);
    }
    // False after a refused table, since ReadParams has already told the user about it.
    bool ReportReadFailures() override { return !m_tableRefused; }
    void WriteParams(ParamWriter& w) override {
        w.String("BankAppFace1", m_position);
        w.String("BankFace1", m_name);
        w.Int("TypeDocs", m_kind);
        CString table;
        sobrine::MakeStrFromVector(m_rows, table);
        w.String("_Table", table);
    }
    void AfterInit() override {
        // The grid takes over control 1013, which exists only once the dialog has been
        // initialised.
        m_grid.Attach(this, this, 1013);
        // Disabling the first and third radios leaves 1028 as the only choice, in step with m_kind
        // being 1.
        for (int id : {1027, 1032})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // BN_CLICKED is 0, a code that menu commands carry too, so the id decides; ids other than
        // these three go on to the base class.
        if (HIWORD(wParam) == BN_CLICKED) {
            switch (LOWORD(wParam)) {
            case 1029:
                m_grid.Add();
                return TRUE;
            case 1030:
                m_grid.Change();
                return TRUE;
            case 1031:
                m_grid.Delete();
                return TRUE;
            default:
                break;
            }
        }
        return CAppDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {
        // Enter on the list changes its current document.
        CWnd* focus = GetFocus();
        // Enter reaches OnOK through the default button even when the list has the focus. IsChild
        // also covers a window inside the grid. With Ctrl or Alt held, Enter submits the
        // application from the list as well.
        if (!Held() && (!focus || focus->GetDlgCtrlID() != IDOK) && focus &&
            (focus->m_hWnd == m_grid.m_hWnd || ::IsChild(m_grid.m_hWnd, focus->m_hWnd))) {
            m_grid.Change();
            return;
        }
        CAppDialog::OnOK();
    }
    long CheckFromDialog(CLIENT_SQUERY::sQuery* query, int* control, int* page) override {
        // The open form is checked by the same routine as a stored query, with the dialog as the
        // parent of the messages.
        return CheckQueryInternal(query, this, control, page, 0);
    }

private:
    int m_kind = 1;
    bool m_tableRefused = false;
    PayDocRows m_rows;
    sobrine::CPayKartesWnd m_grid;
};

// The first loop collects the values and overwrites those the form fixes. The refusals then follow
// one by one, so the user is told of the first problem only. The list and the print text are
// written back last, after the table has been accepted.
long CSobrineDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page,
                                     int) {
    return RunCheck(kPlugin, query, parent, control, page, [](CheckRun& run) {
        Date date;
        CString position, name, table;
        // Stays -1 when the query has no "TypeDocs", which leaves the print text empty.
        int kind = -1;
        // These point into the query's own parameters, so no parameter may be added or removed
        // before they are used.
        sInputParam *tableParam = nullptr, *kindPrint = nullptr;
        for (sInputParam& p : run.Query().InputParams) {
            const char* n = p.Name;
            if (!std::strcmp(n, "003")) {
                date = Date(p.Value.GetString(), Date::Format);
            } else if (!std::strcmp(n, "BankAppFace1")) {
                position = p.Value;
            } else if (!std::strcmp(n, "BankFace1")) {
                name = p.Value;
            } else if (!std::strcmp(n, "TypeDocs")) {
                // Whatever kind was stored, "0" or "2" alike, becomes "1".
                p.Value = "1";
                kind = 1;
            } else if (!std::strcmp(n, "_Table")) {
                tableParam = &p;
                table = p.Value;
            } else if (!std::strcmp(n, "TypeDocsPr")) {
                kindPrint = &p;
            } else if (!std::strcmp(n, "Version")) {
                p.Value = "2";
            }
        }
        // A missing "003" leaves the default date, which passes here; a parameter holding a zero
        // date is refused.
        if (IsZeroDate(date)) return run.Refuse("003", 1014);
        if (position.IsEmpty()) return run.Refuse("BankAppFace1", 1017);
        if (name.IsEmpty()) return run.Refuse("BankFace1", 1018);
        if (table.IsEmpty()) return run.Refuse("_Table", 1013);
        PayDocRows rows;
        CString error;
        if (!sobrine::MakeVectorFromStr(WithoutLineBreaks(table), "отсутствует", rows, error))
            return run.RefuseText(error, -1);
        // The text is built anew from the parsed rows, which puts it in one form: before the
        // denomination "10.00" comes back as "10", and the sums in words are filled in.
        if (tableParam) sobrine::MakeStrFromVector(rows, tableParam->Value);
        if (kindPrint)
            kindPrint->Value =
                kind >= 0 && kind <= 2
                    ? orn::checkmsg::LoadText(kKindTexts + static_cast<UINT>(kind), kKindText[kind])
                    : CString();
        return kPassed;
    });
}

using namespace orn::appframe::layout;

orn::res::DialogTemplate RowTemplate() {
    orn::res::DialogTemplate t{sobrine::kRowDialog,
                               "Реквизиты документа",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               106};
    t.items = {
        Label("Наименование документа:", 7, 9, 90),
        Edit(1022, 100, 7, 153),
        Label("Номер:", 7, 25, 90),
        Edit(1023, 100, 23, 80),
        Label("Дата:", 7, 41, 90),
        Edit(1014, 100, 39, 60),
        Label("Сумма:", 7, 57, 90),
        Edit(1025, 100, 55, 80, ES_RIGHT),
        Label("Сумма оплаты:", 7, 73, 90),
        Edit(1033, 100, 71, 80, ES_RIGHT),
        Button(IDOK, "OK", 146, 89),
        Button(IDCANCEL, "Закрыть", 203, 89),
    };
    // Item 10 is the OK button, counting from 0: five labels and five edits come before it. An
    // item inserted above it shifts this index.
    t.items[10].style |= BS_DEFPUSHBUTTON;
    return t;
}

const orn::res::Table g_resources = [] {
    FormParts parts{132,
                    "Заявление на использование денежных средств в счет неотложных нужд для оплаты картотек"};
    // The radios have to stay together in the order 1027, 1028, 1032, because their place in the
    // group is the value of m_kind.
    parts.after = {
        Group("Расчетные документы к оплате", 7, 0, kWidth - 14, 172),
        Label("типы документов:", 14, 12, 100),
        Radio(1027, kKindText[0], 14, 24, 290, true),
        Radio(1028, "расчетные документы, не оплаченные в срок", 14, 36, 290, false),
        Radio(1032, kKindText[2], 14, 48, 290, false),
        {1013, "GXWND", "", WS_TABSTOP | WS_BORDER, 14, 62, kWidth - 28, 88},
        Button(1029, "Добавить...", 14, 154),
        Button(1030, "Изменить", 70, 154),
        Button(1031, "Удалить", 126, 154),
    };
    parts.afterHeight = 176;
    orn::res::Table t;
    t.dialogs = {FormTemplate(parts), RowTemplate()};
    for (UINT id : {sobrine::kFormatText, sobrine::kEmptyText, sobrine::kOrderText, sobrine::kFractionText,
                    sobrine::kBelowZeroText})
        t.strings[id] = sobrine::TextOf(id);
    // Gives the kinds string ids 11 to 13, where the check looks them up.
    for (UINT k = 0; k < 3; ++k)
        t.strings[kKindTexts + k] = kKindText[k];
    t.menus = {orn::res::MenuTemplate{
        sobrine::kListMenu,
        {orn::res::MenuItem{0,
                            "Список документов",
                            MF_POPUP,
                            {orn::res::MenuItem{sobrine::kAddCommand, "Добавить..."},
                             orn::res::MenuItem{sobrine::kEditCommand, "Изменить\tENTER"},
                             orn::res::MenuItem{sobrine::kDeleteCommand, "Удалить\tDel"}}}}}};
    return t;
}();

ORN_MODULE_RESOURCES(g_resources)

} // namespace

ORN_APPFRAME_BASIC_ENTRIES(kPlugin, MakeDialogOf<CSobrineDlg>, CheckRoutineOf<CSobrineDlg>, false)
ORN_APPFRAME_NEWEDIT_ENTRY(kPlugin, MakeDialogOf<CSobrineDlg>)
ORN_APPFRAME_PREFPOST_ENTRIES()
