#include "tables.h"

#include <cstdio>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowdlg.h"
#include "plugins/questionnaires/common/tabletexts.h"

namespace tressal {

namespace {

using quest::FieldKind;
using quest::TableField;
using quest::ValueRead;

enum { kKind = 1192, kAmount = 1193, kDays = 1194 };

// An amount written in whole units, read as an amount; required.
TableField<sOverdraftRow> WholeAmountField() {
    TableField<sOverdraftRow> f{"AmountOverdraft", "Сумма задолженности", 0, {}, {}};
    f.Write = [](const sOverdraftRow& r) {
        CString s;
        s.Format("%.0f", r.AmountOverdraft.ToDouble());
        return s;
    };
    f.Read = [](sOverdraftRow& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        try {
            r.AmountOverdraft = Money(v.c_str());
        } catch (...) {
            return ValueRead::Bad;
        }
        return ValueRead::Stored;
    };
    return f;
}

CString OverdraftCell(const sOverdraftRow& r, ROWCOL col) {
    CString s;
    switch (col) {
    case 1:
        return r.NameOverdraft;
    case 2:
        s.Format("%.0f", r.AmountOverdraft.ToDouble());
        return s;
    case 3:
        s.Format("%d", r.CountDayOverdraft);
        return s;
    default:
        return s;
    }
}

template <class Wnd> TableBinding Bind(std::unique_ptr<Wnd> wnd) {
    Wnd* raw = wnd.get();
    TableBinding b;
    b.load = [raw](const char* text, const quest::TableParam& param, CString& error) {
        return raw->Load(text, param, error);
    };
    b.save = [raw](CString& text, CString* badKey) { return raw->Save(text, badKey); };
    b.wnd = std::move(wnd);
    return b;
}

} // namespace

const quest::TableSpec<sOverdraftRow>& OverdraftSpec() {
    using R = sOverdraftRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "COverdraftWnd";
        s.FormatMessageId = 18;
        s.KeyList = "NameOverdraft=наименование вида задолженности~AmountOverdraft=сумма задолженности~"
                    "CountDayOverdraft=количество дней задолженности~...";
        s.StrictOrder = true;
        s.Fields = {
            quest::TextField("NameOverdraft", &R::NameOverdraft, "Наименование вида задолженности", true),
            WholeAmountField(),
            quest::IntField("CountDayOverdraft", &R::CountDayOverdraft, "Количество дней задолженности",
                            true),
        };
        return s;
    }();
    return spec;
}

COverdraftWnd::COverdraftWnd()
    : quest::CTableWnd<sOverdraftRow>(OverdraftSpec(), "Информация о просроченной задолженности",
                                      {{"Наименование вида задолженности", 30, true},
                                       {"Сумма в валюте задолженности", 30, true},
                                       {"Количество дней просрочки", 30, true}},
                                      OverdraftCell, EditOverdraft, true) {}

bool EditOverdraft(sOverdraftRow& row, int mode, CWnd* parent) {
    quest::CRowDlg dlg(kOverdraftDialog, mode, parent);
    dlg.AddField(kKind, FieldKind::Text);
    dlg.AddField(kAmount, FieldKind::Money, std::make_unique<MoneyEdit>());
    dlg.AddField(kDays, FieldKind::Text);
    dlg.onInit = [](quest::CRowDlg& d) {
        d.SendDlgItemMessage(kKind, EM_LIMITTEXT, 13, 0);
        d.SendDlgItemMessage(kDays, EM_LIMITTEXT, 3, 0);
    };
    if (mode == 1) {
        dlg.Value(kKind).text = row.NameOverdraft;
        dlg.Value(kAmount).money = row.AmountOverdraft;
        dlg.Value(kDays).text.Format("%d", row.CountDayOverdraft);
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kKind).text.IsEmpty()) return {"Введите наименование вида задолженности.", kKind};
        if (d.Value(kKind).text.Find('~') >= 0) return {quest::SeparatorMessage(), kKind};
        if (d.Value(kAmount).money == 0.0) return {"Введите сумму задолженности.", kAmount};
        if (std::atoi(d.Value(kDays).text) <= 0) return {"Введите количество дней просрочки.", kDays};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    std::snprintf(row.NameOverdraft, sizeof row.NameOverdraft, "%s", dlg.Value(kKind).text.GetString());
    row.AmountOverdraft = dlg.Value(kAmount).money;
    row.CountDayOverdraft = std::atoi(dlg.Value(kDays).text);
    return true;
}

orn::res::DialogTemplate OverdraftDialogTemplate() {
    orn::res::DialogTemplate t{kOverdraftDialog,
                               "",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               260,
                               80};
    const WORD no = quest::PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Наименование вида задолженности:", 0, 7, 9, 130, 8},
        {kKind, "Edit", "", edit, 140, 7, 110, 12},
        {no, "Static", "Сумма в валюте задолженности:", 0, 7, 25, 130, 8},
        {kAmount, "Edit", "", edit | ES_RIGHT, 140, 23, 110, 12},
        {no, "Static", "Количество дней просрочки:", 0, 7, 41, 130, 8},
        {kDays, "Edit", "", edit | ES_NUMBER, 140, 39, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 60, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 135, 60, 55, 14},
    };
    return t;
}

// ------------------------------------------------------------ participations

const quest::TableSpec<sOrganizRow>& OrganizSpec(int variant) {
    using R = sOrganizRow;
    auto make = [](bool head) {
        quest::TableSpec<R> s;
        s.ClassName = "COrganizWnd";
        s.FormatMessageId = head ? 4 : 5;
        s.KeyList = head ? "NameOrganizationD=наименование предприятия~BusinessTypeOrganizationD=вид "
                           "деятельности~PositionOrganizationD=должность~..."
                         : "NameOrganizationR=наименование предприятия~BusinessTypeOrganizationR=вид "
                           "деятельности~PositionOrganizationR=должность~...";
        s.StrictOrder = true;
        s.Fields = {
            quest::TextField(head ? "NameOrganizationD" : "NameOrganizationR", &R::Name,
                             "Наименование предприятия", true),
            quest::TextField(head ? "BusinessTypeOrganizationD" : "BusinessTypeOrganizationR",
                             &R::BusinessType, "Вид деятельности", true),
            quest::TextField(head ? "PositionOrganizationD" : "PositionOrganizationR", &R::Position,
                             "Должность", true),
        };
        return s;
    };
    static const quest::TableSpec<R> specs[2] = {make(true), make(false)};
    return specs[variant == 0 ? 0 : 1];
}

COrganizWnd::COrganizWnd(int variant)
    : quest::CTableWnd<sOrganizRow>(
          OrganizSpec(variant), "Участие в других предприятиях (руководитель)",
          {{"Наименование предприятия, адрес", 35, true},
           {"Вид деятельности", 35, true},
           {"Должность", 20, true}},
          [](const sOrganizRow& r, ROWCOL col) {
              return CString(col == 1 ? r.Name : col == 2 ? r.BusinessType : col == 3 ? r.Position : "");
          },
          EditOrganiz, true) {}

namespace {

// A text field of a row dialog: its id, limit, the row's buffer and the
// message when it is empty; checked in order.
struct TextRowField {
    int id;
    int limit;
    char* target;
    size_t size;
    const char* empty;
};

// Runs the dialog over the texts (and whatever it holds besides); the texts
// are written into the row only when every value passed.
bool EditTexts(quest::CRowDlg& dlg, int mode, std::vector<TextRowField> fields) {
    for (const TextRowField& f : fields)
        dlg.AddField(f.id, FieldKind::Text);
    dlg.onInit = [fields](quest::CRowDlg& d) {
        for (const TextRowField& f : fields)
            d.SendDlgItemMessage(f.id, EM_LIMITTEXT, static_cast<WPARAM>(f.limit), 0);
    };
    if (mode == 1)
        for (const TextRowField& f : fields)
            dlg.Value(f.id).text = f.target;
    auto further = dlg.check;
    dlg.check = [fields, further](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        for (const TextRowField& f : fields) {
            if (d.Value(f.id).text.IsEmpty()) return {f.empty, f.id};
            if (d.Value(f.id).text.Find('~') >= 0) return {quest::SeparatorMessage(), f.id};
        }
        return further ? further(d) : quest::CRowDlg::Refusal{};
    };
    if (dlg.DoModal() != IDOK) return false;
    for (const TextRowField& f : fields)
        std::snprintf(f.target, f.size, "%s", dlg.Value(f.id).text.GetString());
    return true;
}

} // namespace

bool EditOrganiz(sOrganizRow& row, int mode, CWnd* parent) {
    quest::CRowDlg dlg(kOrganizDialog, mode, parent);
    dlg.captions[0] = "Добавление записи";
    dlg.captions[1] = "Редактирование записи";
    sOrganizRow edited = row;
    if (!EditTexts(dlg, mode,
                   {{1002, 100, edited.Name, sizeof edited.Name, "Введите информацию о предприятии."},
                    {1092, 120, edited.BusinessType, sizeof edited.BusinessType, "Введите вид деятельности."},
                    {1093, 30, edited.Position, sizeof edited.Position, "Введите занимаемую должность."}}))
        return false;
    row = edited;
    return true;
}

// ------------------------------------------------------------------ licences

const quest::TableSpec<sLicenseRow>& LicenseSpec() {
    using R = sLicenseRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "CLicenseWnd";
        s.FormatMessageId = 7;
        s.KeyList = "NumLicense=номер лицензии~IssuedBy=кем выдана~IssuedDate=дата выдачи~Duration=срок "
                    "действия~KindActivity=виды деятельности~...";
        s.StrictOrder = true;
        s.Fields = {
            quest::TextField("NumLicense", &R::NumLicense, "Номер лицензии", true),
            quest::TextField("IssuedBy", &R::IssuedBy, "Кем выдан", true),
            quest::DateField("IssuedDate", &R::IssuedDate, "Дата выдачи", true),
            quest::DateField("Duration", &R::Duration, "Срок действия", true),
            quest::TextField("KindActivity", &R::KindActivity, "Виды деятельности", true),
        };
        return s;
    }();
    return spec;
}

namespace {

CString DateText(const Date& d) {
    char buffer[Date::StrSize] = {};
    return d.ToLong() == 0 ? CString() : CString(d.ToStr(buffer, DATE_DDMMYYYY));
}

CString LicenseCell(const sLicenseRow& r, ROWCOL col) {
    switch (col) {
    case 1:
        return r.NumLicense;
    case 2:
        return CString(r.IssuedBy) + ", " + DateText(r.IssuedDate);
    case 3:
        return DateText(r.Duration);
    case 4:
        return r.KindActivity;
    default:
        return CString();
    }
}

} // namespace

CLicenseWnd::CLicenseWnd()
    : quest::CTableWnd<sLicenseRow>(LicenseSpec(), "Лицензии предприятия",
                                    {{"Номер лицензии", 15, true},
                                     {"Кем и когда выдана", 30, true},
                                     {"Срок действия", 15, true},
                                     {"На какие виды деятельности", 30, true}},
                                    LicenseCell, EditLicense, true) {}

bool EditLicense(sLicenseRow& row, int mode, CWnd* parent) {
    enum { kIssued = 1130, kValid = 1131 };
    quest::CRowDlg dlg(kLicenseDialog, mode, parent);
    dlg.AddField(kIssued, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kValid, FieldKind::Date, std::make_unique<DateEdit>());
    if (mode == 1) {
        dlg.Value(kIssued).date = row.IssuedDate;
        dlg.Value(kValid).date = row.Duration;
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kIssued).date.ToLong() == 0) return {"Введите дату выдачи лицензии.", kIssued};
        if (d.Value(kValid).date.ToLong() == 0) return {"Введите срок действия лицензии.", kValid};
        return {};
    };
    sLicenseRow edited = row;
    if (!EditTexts(dlg, mode,
                   {{1128, 15, edited.NumLicense, sizeof edited.NumLicense, "Введите номер лицензии."},
                    {1129, 50, edited.IssuedBy, sizeof edited.IssuedBy, "Введите кем выдана лецензия."},
                    {1132, 120, edited.KindActivity, sizeof edited.KindActivity,
                     "Введите на какие виды деятельности выдана лицензия."}}))
        return false;
    edited.IssuedDate = dlg.Value(kIssued).date;
    edited.Duration = dlg.Value(kValid).date;
    row = edited;
    return true;
}

// ------------------------------------------------------------------ dialogs

namespace {

orn::res::DialogTemplate RowDialog(UINT id, std::vector<std::pair<int, const char*>> fields,
                                   short width = 300) {
    orn::res::DialogTemplate t{
        id, "",    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8, 0,
        0,  width, static_cast<short>(fields.size() * 16 + 30)};
    short y = 7;
    for (const auto& [control, label] : fields) {
        t.items.push_back(
            {quest::PageLayout::kNoId, "Static", label, 0, 7, static_cast<short>(y + 2), 130, 8});
        t.items.push_back({static_cast<WORD>(control), "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                           140, y, static_cast<short>(width - 147), 12});
        y = static_cast<short>(y + 16);
    }
    const short mid = static_cast<short>(width / 2);
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, static_cast<short>(mid - 60),
                       static_cast<short>(y + 4), 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, static_cast<short>(mid + 5),
                       static_cast<short>(y + 4), 55, 14});
    return t;
}

} // namespace

std::vector<orn::res::DialogTemplate> TableDialogTemplates() {
    return {OverdraftDialogTemplate(),
            RowDialog(kOrganizDialog, {{1002, "Наименование предприятия, адрес:"},
                                       {1092, "Вид деятельности:"},
                                       {1093, "Должность:"}}),
            RowDialog(kLicenseDialog, {{1128, "Номер лицензии:"},
                                       {1129, "Кем выдан:"},
                                       {1130, "Когда выдан:"},
                                       {1131, "Срок действия:"},
                                       {1132, "Какие виды деятельности:"}})};
}

TableBinding MakeTable(const char* param) {
    const CString name = param;
    if (name == "_TableOverdraft") return Bind(std::make_unique<COverdraftWnd>());
    if (name == "_TableLicense") return Bind(std::make_unique<CLicenseWnd>());
    if (name == "_TableOrganizD") return Bind(std::make_unique<COrganizWnd>(0));
    if (name == "_TableOrganizB") return Bind(std::make_unique<COrganizWnd>(1));
    return {};
}

} // namespace tressal
