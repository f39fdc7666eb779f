// The template dialog and the class that the payment forms create by name.
#include <cstdio>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "korrimond.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

// These numbers tie the template below to the message map and to the handlers that look controls
// up by ID, so a control's number has to be the same in all of them.
#define IDD_NAZN_TEMPLATES 31910
#define IDC_NT_LIST 1001
#define IDC_NT_NAME 1002
#define IDC_NT_TEXT 1003
#define IDC_NT_TEXTLAT 1004
#define IDC_NT_GOODS 1005
#define IDC_NT_NEW 1010
#define IDC_NT_SAVE 1011
#define IDC_NT_DELETE 1012

namespace {

// The kind used when a caller passes 0 or no record; see KindOf.
constexpr long kDefaultKind = 6;
// These limits hold for what the user types. An edit control does not apply them to text set by
// the program, so Show can display a longer stored value.
constexpr int kNameLimit = 100;
constexpr int kTextLimit = 7000;
constexpr int kGoodsLimit = 10;
const char kCaption[] = "Шаблоны назначения платежа";

// Built during static initialization and defined before g_registrar, which needs the finished
// table.
const orn::res::Table g_resources = [] {
    using orn::res::DialogItem;
    orn::res::Table t;
    orn::res::DialogTemplate d{IDD_NAZN_TEMPLATES, kCaption,
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, 380,
                               230};
    const DWORD label = SS_LEFT;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // Without ES_WANTRETURN, Enter in these fields presses the default button, and Ctrl+Enter
    // starts a new line.
    const DWORD multi = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    // The list box has no LBS_SORT, and that matters: its rows must keep the order of m_list,
    // since a row number is used as an index into it.
    d.items = {
        {0xFFFF, "Static", "Шаблоны:", label, 5, 5, 120, 8},
        {IDC_NT_LIST, "ListBox", "", WS_TABSTOP | WS_BORDER | LBS_NOTIFY | WS_VSCROLL, 5, 15, 120, 190},
        {0xFFFF, "Static", "Наименование шаблона:", label, 132, 5, 240, 8},
        {IDC_NT_NAME, "Edit", "", edit, 132, 15, 243, 12},
        {0xFFFF, "Static", "Назначение платежа:", label, 132, 31, 240, 8},
        {IDC_NT_TEXT, "Edit", "", multi, 132, 41, 243, 60},
        {0xFFFF, "Static", "Назначение платежа на английском:", label, 132, 105, 240, 8},
        {IDC_NT_TEXTLAT, "Edit", "", multi, 132, 115, 243, 60},
        {0xFFFF, "Static", "Вид товара (код):", label, 132, 181, 80, 8},
        {IDC_NT_GOODS, "Edit", "", edit | ES_NUMBER, 215, 179, 60, 12},
        {IDC_NT_NEW, "Button", "Создать", WS_TABSTOP | BS_PUSHBUTTON, 5, 210, 55, 14},
        {IDC_NT_SAVE, "Button", "Сохранить", WS_TABSTOP | BS_PUSHBUTTON, 65, 210, 55, 14},
        {IDC_NT_DELETE, "Button", "Удалить", WS_TABSTOP | BS_PUSHBUTTON, 125, 210, 55, 14},
        {IDOK, "Button", "Выбрать", WS_TABSTOP | BS_DEFPUSHBUTTON, 260, 210, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 320, 210, 55, 14},
    };
    t.dialogs.push_back(d);
    return t;
}();
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Extension);

// True for empty text as well, which makes the goods code optional. "12" passes; "-5" and "1a" do
// not.
bool AllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The list of templates of one kind and the fields of the current one (a
// stored template, or a new one with ID 0). What the user changed in the
// fields is never dropped unasked.
class CNaznTemplatesDlg : public CDialog {
public:
    CNaznTemplatesDlg(long kind, CWnd* parent) : CDialog(IDD_NAZN_TEMPLATES, parent), m_kind(kind) {
        m_current.Kind = kind;
    }

    CString m_title;          // the caption, when the caller gives one
    long m_startId = 0;       // the template to open on; 0: the first one
    bool m_startNew = false;  // open on a new template
    sNaznTemplate m_initial;  // values of a new template at the start
    sNaznTemplate m_chosen;   // the result of OK

    // Reads the list before anything is shown, then opens on a new template or a stored one. It
    // returns FALSE because it sets the focus itself.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (!m_title.IsEmpty()) SetWindowText(m_title);
        Edit(IDC_NT_NAME)->LimitText(kNameLimit);
        Edit(IDC_NT_TEXT)->LimitText(kTextLimit);
        Edit(IDC_NT_TEXTLAT)->LimitText(kTextLimit);
        Edit(IDC_NT_GOODS)->LimitText(kGoodsLimit);
        if (!Reload()) {
            // Reload has already shown the error; IDABORT lets Run tell this end from a cancel and
            // return 0.
            EndDialog(IDABORT);
            return FALSE;
        }
        if (m_startNew || m_list.empty()) {
            // The starting values become m_current as well, so they do not count as a change in
            // KeepChanges. OnOK compares with an empty template instead, so prefilled values can
            // still be saved and chosen.
            sNaznTemplate fresh = m_initial;
            fresh.ID = 0;
            fresh.Kind = m_kind;
            Show(fresh, -1);
        } else {
            // The first template is shown when m_startId is 0 or is not in the list.
            int at = 0;
            for (size_t i = 0; i < m_list.size(); ++i)
                if (m_list[i].ID == m_startId) at = static_cast<int>(i);
            Show(m_list[at], at);
        }
        GotoDlgCtrl(GetDlgItem(m_current.ID ? IDC_NT_LIST : IDC_NT_NAME));
        return FALSE;
    }

protected:
    // The list box has already moved its selection when this is called, so staying on the current
    // template means moving the selection back.
    void OnListChange() {
        const int sel = List()->GetCurSel();
        if (sel < 0 || (m_current.ID && sel < static_cast<int>(m_list.size()) && m_list[sel].ID == m_current.ID))
            return;
        if (!KeepChanges()) {
            // For a new template IndexOf(0) gives -1, which leaves no row selected.
            List()->SetCurSel(IndexOf(m_current.ID));
            return;
        }
        const long id = m_list[static_cast<size_t>(sel)].ID;
        if (!Reload()) return;
        const int at = IndexOf(id);
        if (at >= 0) Show(m_list[static_cast<size_t>(at)], at);
    }

    // Nothing is stored here: the new template exists only in the fields, with no row selected,
    // until Save.
    void OnNew() {
        if (!KeepChanges()) return;
        sNaznTemplate fresh;
        fresh.Kind = m_kind;
        Show(fresh, -1);
        GotoDlgCtrl(GetDlgItem(IDC_NT_NAME));
    }

    void OnSave() { Save(); }

    void OnDelete() {
        // A new template is not in the database yet, so there is nothing to delete.
        if (!m_current.ID) return;
        CString question;
        question.Format("Удалить шаблон \"%s\"?", m_current.Name.GetString());
        if (MessageBox(question, "Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        const long rc = DeleteNaznTemplate(m_current.ID);
        if (rc != 1) {
            ShowError(rc, MainConnection, GetSafeHwnd());
            return;
        }
        // The position must be taken before Reload, after which the deleted ID is no longer in the
        // list.
        const int at = IndexOf(m_current.ID);
        if (!Reload()) return;
        if (m_list.empty()) {
            sNaznTemplate fresh;
            fresh.Kind = m_kind;
            Show(fresh, -1);
        } else {
            // The row that moved up into the gap is shown, or the last row when the end was
            // deleted. Of three templates, deleting index 1 shows index 1 of the two left;
            // deleting index 2 shows index 1 too.
            const int next = at < static_cast<int>(m_list.size()) ? at : static_cast<int>(m_list.size()) - 1;
            Show(m_list[static_cast<size_t>(next)], next);
        }
    }

    // An untouched stored template is chosen as it is. A new or changed one is saved first,
    // without a question, and the dialog stays open if that fails.
    void OnOK() override {
        sNaznTemplate shown = Fields();
        if (!m_current.ID && shown.SameValues(sNaznTemplate())) {
            MessageBox("Выберите шаблон или создайте новый.", "Сообщение", MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_NT_LIST));
            return;
        }
        if (!m_current.ID || !shown.SameValues(m_current))
            if (!Save()) return;
        // Taken after Save, which replaces m_current with the template just stored.
        m_chosen = m_current;
        EndDialog(IDOK);
    }

private:
    CEdit* Edit(int id) { return static_cast<CEdit*>(GetDlgItem(id)); }
    CListBox* List() { return static_cast<CListBox*>(GetDlgItem(IDC_NT_LIST)); }

    // Gives -1 for an ID not in the list, which SetCurSel takes as "no selection", so the result
    // can be passed on unchecked.
    int IndexOf(long id) const {
        for (size_t i = 0; i < m_list.size(); ++i)
            if (m_list[i].ID == id) return static_cast<int>(i);
        return -1;
    }

    // The edited state as a template. It carries the ID of m_current, so saving it concerns the
    // same template, and 0 marks a new one.
    sNaznTemplate Fields() const {
        sNaznTemplate t;
        t.ID = m_current.ID;
        t.Kind = m_kind;
        GetDlgItemText(IDC_NT_NAME, t.Name);
        GetDlgItemText(IDC_NT_TEXT, t.Text);
        GetDlgItemText(IDC_NT_TEXTLAT, t.TextLat);
        GetDlgItemText(IDC_NT_GOODS, t.VidTovara);
        // Spaces around the code would fail AllDigits. The name and the texts are returned as
        // typed.
        t.VidTovara.Trim();
        return t;
    }

    // Makes t the current template, the baseline for finding changes, and puts it into the fields.
    // SetCurSel sends no LBN_SELCHANGE, so OnListChange is not entered from here.
    void Show(const sNaznTemplate& t, int index) {
        m_current = t;
        List()->SetCurSel(index);
        SetDlgItemText(IDC_NT_NAME, t.Name);
        SetDlgItemText(IDC_NT_TEXT, t.Text);
        SetDlgItemText(IDC_NT_TEXTLAT, t.TextLat);
        SetDlgItemText(IDC_NT_GOODS, t.VidTovara);
        GetDlgItem(IDC_NT_DELETE)->EnableWindow(t.ID != 0);
    }

    // Rereads m_list and the list box together so that their indexes stay equal. The fields are
    // left alone, and on failure the error is shown and the list box keeps its rows.
    bool Reload() {
        const long rc = LoadNaznTemplates(m_kind, m_list);
        if (rc != 1) {
            ShowError(rc, MainConnection, GetSafeHwnd());
            return false;
        }
        List()->ResetContent();
        for (const sNaznTemplate& t : m_list)
            List()->AddString(t.Name);
        // The selection is found again by ID, since rows may have moved, come or gone.
        List()->SetCurSel(IndexOf(m_current.ID));
        return true;
    }

    // Unchanged fields, or the user's answer: Yes stores them (true when
    // stored), No drops them, Cancel stays.
    bool KeepChanges() {
        // A change is a difference from m_current, so text typed and then put back raises no
        // question.
        const sNaznTemplate shown = Fields();
        if (shown.SameValues(m_current)) return true;
        const int answer = MessageBox("Шаблон изменен. Сохранить изменения?", "Вопрос",
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDNO) return true;
        if (answer == IDYES) return Save();
        return false;
    }

    // Checks and stores the fields as the current template; the field at
    // fault gets the focus.
    bool Save() {
        sNaznTemplate t = Fields();
        auto refuse = [this](const char* text, int id) {
            MessageBox(text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(id));
            return false;
        };
        // Trimmed copies serve the check alone: a name of spaces is refused, but an accepted one
        // is stored with the spaces it was typed with.
        CString name = t.Name;
        name.Trim();
        if (name.IsEmpty()) return refuse("Не задано наименование шаблона.", IDC_NT_NAME);
        CString text = t.Text;
        text.Trim();
        if (text.IsEmpty()) return refuse("Не задан текст назначения платежа.", IDC_NT_TEXT);
        if (!AllDigits(t.VidTovara))
            return refuse("Вид товара задается числом (кодом справочника видов товаров).", IDC_NT_GOODS);
        const long rc = StoreNaznTemplate(t);
        if (rc != 1) {
            ShowError(rc, MainConnection, GetSafeHwnd());
            return false;
        }
        // Set before Reload, which selects the row of m_current. If the reread fails, the stored
        // values already count as unchanged and the user is not asked about them again.
        m_current = t;
        if (!Reload()) return false;
        Show(t, IndexOf(t.ID));
        return true;
    }

    long m_kind;
    std::vector<sNaznTemplate> m_list;
    sNaznTemplate m_current; // as shown last: a change is what differs from it

    DECLARE_MESSAGE_MAP()
};

// OK has no entry here because CDialog routes IDOK to the virtual OnOK.
BEGIN_MESSAGE_MAP(CNaznTemplatesDlg, CDialog)
ON_LBN_SELCHANGE(IDC_NT_LIST, OnListChange)
ON_BN_CLICKED(IDC_NT_NEW, OnNew)
ON_BN_CLICKED(IDC_NT_SAVE, OnSave)
ON_BN_CLICKED(IDC_NT_DELETE, OnDelete)
END_MESSAGE_MAP()

long KindOf(long kind) {
    return kind ? kind : kDefaultKind;
}

// Runs the dialog; 1 with the chosen template, 2 cancelled, 0 when the list
// could not be read (the error has been shown).
long Run(CNaznTemplatesDlg& dlg, sFirm* record, void* idOut) {
    INT_PTR answer;
    {
        // The block limits the switch to this module's resources to the time the dialog runs.
        CModuleResourceManage resources(orn::res::ModuleOfTable(&g_resources));
        answer = dlg.DoModal();
    }
    if (answer == IDABORT) return 0;
    if (answer != IDOK) return 2;
    // Reached after OK only, so on a cancel or an error record and idOut keep their values.
    if (record) FillFirmFromTemplate(dlg.m_chosen, *record);
    // idOut is untyped but must point to a long. SelectFirm passes its reserved argument here; the
    // other callers pass null.
    if (idOut) *static_cast<long*>(idOut) = dlg.m_chosen.ID;
    return 1;
}

} // namespace

IMPLEMENT_DYNCREATE(CTemplNaznFirmFormsEx, CIStdFirmFormsEx)

long CTemplNaznFirmFormsEx::NewFirm(sFirm* record, void*, long* result, CWnd* parent, void*) {
    CNaznTemplatesDlg dlg(KindOf(record ? record->DictType : 0), parent);
    dlg.m_startNew = true;
    const long rc = Run(dlg, record, nullptr);
    if (result) *result = rc;
    return rc;
}

long CTemplNaznFirmFormsEx::EditFirm(sFirm* record, void*, long* result, CWnd* parent, void*) {
    CNaznTemplatesDlg dlg(KindOf(record ? record->DictType : 0), parent);
    // The record's ID selects the template to open on. The user may still move to another, and the
    // record then receives that one.
    dlg.m_startId = record ? record->ID : 0;
    const long rc = Run(dlg, record, nullptr);
    if (result) *result = rc;
    return rc;
}

long CTemplNaznFirmFormsEx::SelectFirm(sFirm* record, const char* caption, long dictType, void* reserved,
                                       CWnd* parent, const char*, const char*) {
    // The kind comes from dictType and not from the record, which may be null and serves for
    // output only.
    CNaznTemplatesDlg dlg(KindOf(dictType), parent);
    if (caption) dlg.m_title = caption;
    return Run(dlg, record, reserved);
}

long CTemplNaznFirmFormsEx::NewFirmWithParams(sFirm* record, std::vector<sExtParam>* initial, void*,
                                              long* result, CWnd* parent, void*) {
    CNaznTemplatesDlg dlg(KindOf(record ? record->DictType : 0), parent);
    dlg.m_startNew = true;
    if (initial)
        for (const sExtParam& p : *initial) {
            // Other parameter IDs are ignored, and of two with the same ID the later wins. The
            // name cannot be given this way, so the user has to enter one before saving.
            if (p.ParamID == "Text") dlg.m_initial.Text = p.Value;
            else if (p.ParamID == "TextLat") dlg.m_initial.TextLat = p.Value;
            else if (p.ParamID == "Vid_tovara") dlg.m_initial.VidTovara = p.Value;
        }
    const long rc = Run(dlg, record, nullptr);
    if (result) *result = rc;
    return rc;
}

long CTemplNaznFirmFormsEx::SelectFirms(sFirm* record, const char* caption, long dictType, void* reserved,
                                        CWnd* parent, const char* settings, const char* filter,
                                        std::vector<sFirm>* selected) {
    // A local record receives the choice, so the caller's record changes only on 1.
    sFirm chosen;
    const long rc = SelectFirm(&chosen, caption, dictType, reserved, parent, settings, filter);
    if (rc == 1) {
        if (record) *record = chosen;
        // The dialog yields one template, so at most one entry is added; entries already in the
        // vector stay.
        if (selected) selected->push_back(chosen);
    }
    return rc;
}

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    // For another class name runtimeClass and description are left untouched.
    if (className == "CTemplNaznFirmFormsEx") {
        runtimeClass = RUNTIME_CLASS(CTemplNaznFirmFormsEx);
        if (description) *description = "Справочник шаблонов назначения платежа";
    }
}
