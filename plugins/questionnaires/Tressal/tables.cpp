/*
 * Defines the questionnaire's row tables: how rows turn into saved text and back, how a grid shows
 * them, and which dialog edits a row. MakeTable picks a grid by its parameter name, and Bind wraps
 * it so that a caller can load and save without knowing the row type. The grid constructors hand a
 * spec, a cell function and an Edit function to quest::CTableWnd. An Edit function returns false
 * on cancel and leaves the row as it was. Control ids are shared between the Edit functions and
 * the dialog templates, so the two must change together.
 */
#include "tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowcells.h"
#include "plugins/questionnaires/common/rowdlg.h"
#include "plugins/questionnaires/common/tabletexts.h"
#include "activitygrids.h"
#include "fields.h"
#include "phoneedit.h"
#include "pluginlib/formtemplate.h"

namespace tressal {

namespace {

using quest::FieldKind;
using quest::TableField;
using quest::ValueRead;

// Controls of the overdraft dialog; the numbers tie EditOverdraft to OverdraftDialogTemplate.
enum { kKind = 1192, kAmount = 1193, kDays = 1194 };

// An amount written in whole units, read as an amount; required, and above
// zero where positive.
template <class Row>
TableField<Row> WholeAmountField(const char* key, Money Row::*member, const char* caption,
                                 bool positive = false) {
    // Empty is returned for a missing text and also, when positive is set, for an amount of zero
    // or less; Bad is kept for a text that Money refuses to convert. The member pointer lets one
    // function serve several amounts in different row types.
    TableField<Row> f{key, caption, 0, {}, {}};
    f.Write = [member](const Row& r) {
        CString s;
        // The fraction is rounded away: 1234.56 is written as "1235".
        s.Format("%.0f", (r.*member).ToDouble());
        return s;
    };
    f.Read = [member, positive](Row& r, const std::string& v) {
        if (v.empty()) return ValueRead::Empty;
        try {
            // The conversion may throw. The catch turns that into a result for the table reader
            // instead of letting the exception escape through Read.
            r.*member = Money(v.c_str());
        } catch (...) {
            return ValueRead::Bad;
        }
        // The amount is already in the row here, so a row reported Empty for "0" or "-5" holds the
        // refused value.
        if (positive && r.*member <= 0.0) return ValueRead::Empty;
        return ValueRead::Stored;
    };
    return f;
}

// A date required while its amount (read before it) is not zero.
TableField<sCardIndexRow> GroupDateField(const char* key, Date sCardIndexRow::*member,
                                         Money sCardIndexRow::*amount, const char* caption) {
    TableField<sCardIndexRow> f = quest::DateField(key, member, caption);
    // The plain date reader is copied before f.Read is replaced. The new reader keeps that copy
    // and hands it whatever it does not refuse itself.
    auto read = f.Read;
    f.Read = [read, amount](sCardIndexRow& r, const std::string& v) {
        // The amount comes from the same row, so its field must stand before this one in Fields.
        // With an amount of 500 an empty date is refused; with 0 the empty text goes on to the
        // plain reader.
        if (v.empty() && !((r.*amount) == 0.0)) return ValueRead::Empty;
        return read(r, v);
    };
    return f;
}

// An amount as a grid shows it: whole units, with the user's thousands delimiter.
CString WholeShown(const Money& m) {
    char text[Money::StrSize] = {};
    return CString(m.ToStrN(text));
}

// Column numbers start at 1 and follow the titles given to COverdraftWnd; a column outside 1 to 3
// gives an empty text.
CString OverdraftCell(const sOverdraftRow& r, ROWCOL col) {
    CString s;
    switch (col) {
    case 1:
        return r.NameOverdraft;
    case 2:
        return WholeShown(r.AmountOverdraft);
    case 3:
        s.Format("%d", r.CountDayOverdraft);
        return s;
    default:
        return s;
    }
}

// Hides the row type behind two functions. It accepts a window class that has Load and Save with
// the parameters used here.
template <class Wnd> TableBinding Bind(std::unique_ptr<Wnd> wnd) {
    // The pointer is taken before the window moves into b.wnd. Moving a unique_ptr leaves the
    // object where it is, so both lambdas stay valid for as long as the binding's window lives.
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

// The spec is built on the first call and kept until the program ends, so the reference given to
// the grid's constructor stays valid. Fields stand in the order in which KeyList names them, and
// StrictOrder is set, so a new key has to go into the same place in both.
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
            WholeAmountField("AmountOverdraft", &R::AmountOverdraft, "Сумма задолженности", true),
            quest::IntField("CountDayOverdraft", &R::CountDayOverdraft, "Количество дней задолженности",
                            true),
        };
        return s;
    }();
    return spec;
}

// Titles and OverdraftCell's column numbers must keep one order: the second title is the amount,
// and the cell function returns the amount for column 2.
COverdraftWnd::COverdraftWnd()
    : quest::CTableWnd<sOverdraftRow>(OverdraftSpec(), "Информация о просроченной задолженности",
                                      {{"Наименование вида задолженности", 30, true},
                                       {"Сумма в валюте задолженности", 30, true},
                                       {"Количество дней просрочки", 30, true}},
                                      OverdraftCell, EditOverdraft, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить запись \"%s\"?";
    m_deleteName = [](const sOverdraftRow& r) { return CString(r.NameOverdraft); };
    m_greyData = false; // a switched-off table greys its titles only
}

// Mode 1 fills the dialog from the row; another mode opens it without the row's values. The check
// holds the refusals, and the first that applies supplies the message and the control it concerns.
// The row is written after DoModal has returned IDOK.
bool EditOverdraft(sOverdraftRow& row, int mode, CWnd* parent) {
    quest::CRowDlg dlg(kOverdraftDialog, mode, parent);
    dlg.AddField(kKind, FieldKind::Text);
    dlg.AddField(kAmount, FieldKind::Money, std::make_unique<MoneyEdit>());
    dlg.AddField(kDays, FieldKind::Long, std::make_unique<NumEdit>());
    dlg.onInit = [](quest::CRowDlg& d) {
        // EM_LIMITTEXT bounds what the user enters, not a text set by the program, so the copy
        // into the row's buffer has a bound of its own.
        d.SendDlgItemMessage(kKind, EM_LIMITTEXT, 13, 0);
        d.SendDlgItemMessage(kDays, EM_LIMITTEXT, 3, 0);
    };
    // A new row starts with 0 days, which the check takes as not entered.
    dlg.Value(kDays).code = 0;
    if (mode == 1) {
        dlg.Value(kKind).text = row.NameOverdraft;
        dlg.Value(kAmount).money = row.AmountOverdraft;
        dlg.Value(kDays).code = row.CountDayOverdraft;
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kKind).text.IsEmpty()) return {"Введите наименование вида задолженности.", kKind};
        // "~" parts one key from the next in the saved text, so a name containing it would split
        // the row when it is read back.
        if (d.Value(kKind).text.Find('~') >= 0) return {quest::SeparatorMessage(), kKind};
        if (d.Value(kAmount).money <= 0.0) return {"Введите сумму задолженности.", kAmount};
        if (d.Value(kDays).code == 0) return {"Введите количество дней просрочки.", kDays};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    // snprintf cuts a text that is too long and still ends it with a zero, so the fixed buffer
    // cannot overflow.
    std::snprintf(row.NameOverdraft, sizeof row.NameOverdraft, "%s", dlg.Value(kKind).text.GetString());
    row.AmountOverdraft = dlg.Value(kAmount).money;
    row.CountDayOverdraft = static_cast<int>(dlg.Value(kDays).code);
    return true;
}

// Labels take kNoId because no code addresses them. A label sits 2 units lower than its edit (9
// against 7 in the first line) so that their texts line up. ES_NUMBER keeps anything but digits
// from being typed as the number of days.
orn::res::DialogTemplate OverdraftDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kOverdraftDialog, "", 260, 80);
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
    // Both variants share the row type and the three fields; head picks the message number and the
    // keys, which end in D or in R. A key renamed here would no longer match texts saved under the
    // old one.
    auto make = [](bool head) {
        quest::TableSpec<R> s;
        s.ClassName = "COrganizWnd";
        s.FormatMessageId = head ? 5 : 6;
        s.KeyList = head ? "NameOrganizationD=наименование организации~BusinessTypeOrganizationD=вид "
                           "деятельности~PositionOrganizationD=должность~..."
                         : "NameOrganizationR=наименование организации~BusinessTypeOrganizationR=вид "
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
    // Variant 0 gets the D keys and any other number the R keys. MakeTable passes 0 for
    // "_TableOrganizD" and 1 for "_TableOrganizB".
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
          EditOrganiz, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить запись \"%s\"?";
    m_deleteName = [](const sOrganizRow& r) { return CString(r.Name); };
}

namespace {

// A text field of a row dialog: its id, limit, the row's buffer and the
// message when it is empty; checked in order.
struct TextRowField {
    int id;
    int limit;
    // Points into a row owned by the caller, which must stay alive until EditTexts returns. It
    // supplies the initial text in mode 1 and receives the new one after OK.
    char* target;
    size_t size;
    const char* empty;
};

// Runs the dialog over the texts (and whatever it holds besides); the texts
// are written into the row only when every value passed.
bool EditTexts(quest::CRowDlg& dlg, int mode, std::vector<TextRowField> fields) {
    // The dialog's onInit is taken over below, so one set by the caller would be lost; a check set
    // by the caller is kept and runs after the texts' own.
    for (const TextRowField& f : fields)
        dlg.AddField(f.id, FieldKind::Text);
    // The callbacks hold their own copy of the list, but the copied entries still point at the
    // caller's buffers.
    dlg.onInit = [fields](quest::CRowDlg& d) {
        for (const TextRowField& f : fields)
            d.SendDlgItemMessage(f.id, EM_LIMITTEXT, static_cast<WPARAM>(f.limit), 0);
    };
    if (mode == 1)
        for (const TextRowField& f : fields)
            dlg.Value(f.id).text = f.target;
    // The caller's check must already be set at this point to be picked up. EditLicense does this
    // for its dates; EditOrganiz sets none, and the saved function is then empty.
    auto further = dlg.check;
    dlg.check = [fields, further](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        for (const TextRowField& f : fields) {
            if (d.Value(f.id).text.IsEmpty()) return {f.empty, f.id};
            if (d.Value(f.id).text.Find('~') >= 0) return {quest::SeparatorMessage(), f.id};
        }
        // Calling an empty std::function would throw, hence the test. A default Refusal means that
        // nothing is refused.
        return further ? further(d) : quest::CRowDlg::Refusal{};
    };
    if (dlg.DoModal() != IDOK) return false;
    for (const TextRowField& f : fields)
        std::snprintf(f.target, f.size, "%s", dlg.Value(f.id).text.GetString());
    return true;
}

} // namespace

// EditTexts writes into a copy, and the row is replaced whole when it succeeds. Ids 1002, 1092 and
// 1093 are the controls that TableDialogTemplates lays out for kOrganizDialog.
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
        // The hint as the bank has always shown it, its last key included.
        s.KeyList = "NumLicense=номер лицензии~IssuedBy=кем выдана~PositionR=должность~...";
        s.StrictOrder = true;
        // Duration holds a date, not a length of time: it is read with DateField and the grid
        // prints it as a date.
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

// A date whose ToLong is 0 counts as not set and gives an empty text instead of a formatted zero
// date.
CString DateText(const Date& d) {
    char buffer[Date::StrSize] = {};
    return d.ToLong() == 0 ? CString() : CString(d.ToStr(buffer, DATE_DDMMYYYY));
}

// Four columns come from five fields, as the second joins the issuer and the date of issue with ",
// ".
CString LicenseCell(const sLicenseRow& r, ROWCOL col) {
    return quest::ColumnText(col, {CString(r.NumLicense), CString(r.IssuedBy) + ", " + DateText(r.IssuedDate),
                                   DateText(r.Duration), CString(r.KindActivity)});
}

} // namespace

CLicenseWnd::CLicenseWnd()
    : quest::CTableWnd<sLicenseRow>(LicenseSpec(), "Лицензии предприятия",
                                    {{"Номер лицензии", 15, true},
                                     {"Кем и когда выдана", 30, true},
                                     {"Срок действия", 15, true},
                                     {"На какие виды деятельности", 30, true}},
                                    LicenseCell, EditLicense, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить лицензию \"%s\"?";
    m_deleteName = [](const sLicenseRow& r) { return CString(r.NumLicense); };
}

// Splits the work with EditTexts: the two dates are added, filled and checked here, the three
// texts there. After OK the texts are already in the copy, the dates are added to it, and then the
// row is replaced in one step.
bool EditLicense(sLicenseRow& row, int mode, CWnd* parent) {
    // The text controls' ids stand in the list passed to EditTexts; all five ids, 1128 to 1132,
    // are laid out in TableDialogTemplates.
    enum { kIssued = 1130, kValid = 1131 };
    quest::CRowDlg dlg(kLicenseDialog, mode, parent);
    dlg.AddField(kIssued, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kValid, FieldKind::Date, std::make_unique<DateEdit>());
    if (mode == 1) {
        dlg.Value(kIssued).date = row.IssuedDate;
        dlg.Value(kValid).date = row.Duration;
    }
    // EditTexts wraps this check and runs it last, so an empty licence number is reported before a
    // missing date.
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

// ------------------------------------------------------------------ founders

bool IsOthersRow(const CString& name) {
    // Two spellings mark the other shareholders' row. The dialog writes the long one and the short
    // one is accepted as well. The match is exact, case included.
    return name == "Прочие акционеры" || name == "Прочие";
}

// Gives the one name used in the grid, in the saved "Funder" key and for the delete question. Type
// 1 joins surname, first name and patronymic: "A", "B" and an empty patronymic make "A B ", and
// the trailing blank is cut. Other types return Funder unchanged.
CString FundName(const sFundRow& r) {
    if (r.TypeFund != 1) return r.Funder;
    CString name;
    name.Format("%s %s %s", r.FirstFund.GetString(), r.SecondFund.GetString(), r.PatronymicFund.GetString());
    name.TrimRight();
    return name;
}

// Returns 1 when the shares are acceptable, else 0 with a message. A share below 5 is refused
// unless it belongs to the other shareholders' row, and the total may not exceed 100. Shares of
// 60, 37 and 3 pass if the 3 is that row's. A total below 100 passes, and so does an empty list.
int CheckFundShares(const std::vector<const sFundRow*>& founders, CString& error) {
    double sum = 0;
    for (const sFundRow* f : founders) {
        sum += f->Percent;
        if (f->Percent < 5 && !IsOthersRow(f->Funder)) {
            error = "Доля в уставном фонде не должна быть меньше 5%.";
            return 0;
        }
    }
    // Fractions held as doubles can add up to a hair more than 100. An excess of up to 1e-9 is let
    // through, while 100.01 is refused.
    if (sum > 100 && std::fabs(sum - 100) > 1e-9) {
        error = "Суммарная доля в уставном фонде не должна превышать 100%.";
        return 0;
    }
    return 1;
}

namespace {

// With requiredUnlessOthers the reader looks at r.Funder, so such a field must come after
// "Funder". CountryVal uses this: empty is refused for a named founder and stored for the other
// shareholders' row.
TableField<sFundRow> StringField(const char* key, CString sFundRow::*member, const char* caption = "",
                                 bool requiredUnlessOthers = false) {
    TableField<sFundRow> f{key, caption, 0, {}, {}};
    f.Write = [member](const sFundRow& r) { return r.*member; };
    f.Read = [member, requiredUnlessOthers](sFundRow& r, const std::string& v) {
        if (requiredUnlessOthers && v.empty() && !IsOthersRow(r.Funder)) return ValueRead::Empty;
        r.*member = v.c_str();
        return ValueRead::Stored;
    };
    return f;
}

} // namespace

// Gives one of two specs with the same keys. Mode 1 is the checking one, which refuses a missing
// type or one outside 0 to 2 and fixes the place of the share; any other mode gets the spec
// without these two demands.
const quest::TableSpec<sFundRow>& FundSpec(int mode) {
    using R = sFundRow;
    auto make = [](bool checking) {
        quest::TableSpec<R> s;
        s.ClassName = "CFundWnd";
        s.FormatMessageId = 2;
        s.KeyList =
            "Funder=учредитель~TypeFund=0-юр.лицо/1-физ.лицо~FirstFund=фамилия~SecondFund=имя~"
            "PatronymicFund=отчество~CountryCode=код страны~CountryVal=наименование страны~UNNFund=УНП~"
            "PersonalFund=личный номер~Percent=процент~...";
        TableField<R> funder{"Funder", "Учредитель", 0, {}, {}};
        funder.Write = [](const R& r) {
            CString name = FundName(r);
            name.TrimRight();
            return name;
        };
        // Funder opens a row, so the whole row is reset here before the other fields arrive. If
        // another field were read first, its value would be wiped.
        funder.Read = [](R& r, const std::string& v) {
            if (v.empty()) return ValueRead::Empty;
            r = R();
            r.Funder = v.c_str();
            return ValueRead::Stored;
        };
        TableField<R> type{"TypeFund", "Тип учредителя", 0, {}, {}};
        type.Write = [](const R& r) {
            CString t;
            t.Format("%d", r.TypeFund);
            return t;
        };
        // atoi gives 0 for an empty text, so without checking a missing type is read as type 0, a
        // legal person.
        type.Read = [checking](R& r, const std::string& v) {
            r.TypeFund = std::atoi(v.c_str());
            if (checking && (v.empty() || r.TypeFund < 0 || r.TypeFund > 2)) return ValueRead::Empty;
            return ValueRead::Stored;
        };
        TableField<R> country{"CountryCode", "Код страны", 0, {}, {}};
        country.Write = [](const R& r) {
            CString t;
            t.Format("%d", r.CountryCode);
            return t;
        };
        // A code must be above zero except in the other shareholders' row, which may have no
        // country. A text that is no number becomes 0 through atoi and is refused the same way.
        country.Read = [](R& r, const std::string& v) {
            r.CountryCode = std::atoi(v.c_str());
            if (r.CountryCode <= 0 && !IsOthersRow(r.Funder)) return ValueRead::Empty;
            return ValueRead::Stored;
        };
        TableField<R> percent{"Percent", "Доля в уставном фонде", 0, {}, {}};
        percent.Write = [](const R& r) {
            CString t;
            // Two decimals are saved: 33.333 goes out as "33.33".
            t.Format("%.2f", r.Percent);
            return t;
        };
        // Only a missing share is refused here; the limits of 5 and 100 belong to CheckFundShares.
        percent.Read = [](R& r, const std::string& v) {
            if (v.empty()) return ValueRead::Empty;
            r.Percent = std::atof(v.c_str());
            return ValueRead::Stored;
        };
        // Checking, a row names every field before its share.
        if (checking) percent.Position = 9;
        // The share is last, at index 9 counted from 0, which is the Position set above for
        // checking. Adding or removing a field before it means changing that number too.
        s.Fields = {funder,
                    type,
                    StringField("FirstFund", &R::FirstFund),
                    StringField("SecondFund", &R::SecondFund),
                    StringField("PatronymicFund", &R::PatronymicFund),
                    country,
                    StringField("CountryVal", &R::CountryVal, "Наименование страны", true),
                    StringField("UNNFund", &R::UNNFund),
                    StringField("PersonalFund", &R::PersonalFund),
                    percent};
        // The other shareholders' row is known by its name, whatever its type said.
        s.RowEnd = [](R& r) {
            // The name is tested first. A row named "Прочие" but saved with type 1 becomes type 2
            // here and so keeps its name, which the next line would otherwise empty. A natural
            // person's joined name is dropped, as FundName rebuilds it from the three parts.
            if (IsOthersRow(r.Funder)) r.TypeFund = 2;
            if (r.TypeFund == 1) r.Funder.Empty();
        };
        // A key of no founder's field changes nothing, not even the count.
        s.UnknownKeyTakesNoPlace = true;
        return s;
    };
    static const quest::TableSpec<R> specs[2] = {make(false), make(true)};
    return specs[mode == 1 ? 1 : 0];
}

CFundWnd::CFundWnd()
    : quest::CTableWnd<sFundRow>(
          FundSpec(), "Распределение уставного фонда",
          {{"Учредитель/участники/акционеры (для юридических лиц указывается полное наименование "
            "предприятия, для "
            "физических лиц - Ф.И.О.)",
            52, true},
           {"Резидентство", 12, true},
           {"Доля в уставном фонде, %", 14, true},
           {"УНП/Личный номер", 14, true}},
          [](const sFundRow& r, ROWCOL col) {
              CString s;
              if (col == 1) s = FundName(r);
              if (col == 2) s = r.CountryVal;
              if (col == 3) s.Format("%0.2f", r.Percent);
              // A natural person shows the personal number, the other types the UNP. EditFund
              // stores "0" for an empty UNP, and that placeholder appears as an empty cell.
              if (col == 4) s = r.TypeFund == 1 ? r.PersonalFund : r.UNNFund == "0" ? CString() : r.UNNFund;
              return s;
          },
          EditFund, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить акционера \"%s\"?";
    m_deleteName = FundName;
}

// The window must exist before a column can be resized, so a failed creation returns at once.
BOOL CFundWnd::Create(CWnd* page, UINT id) {
    if (!quest::CTableWnd<sFundRow>::Create(page, id)) return FALSE;
    SetWidthColumn(0, 3);
    return TRUE;
}

namespace {

// Shared by FundTypeRule, EditFund and FundDialogTemplate. kLegalPerson is the first of three
// radio buttons and carries the choice for the group: 0 for a legal person, 1 for a natural one, 2
// for the other shareholders, and a negative number for no choice.
enum {
    kLegalPerson = 1274,
    kSurname = 1276,
    kFirstName = 1277,
    kPatronymic = 1278,
    kName = 1022,
    kCountry = 1023,
    kShare = 1024,
    kPersonal = 1284,
    kUnn = 1285,
    kOthers = 1305,
};

// Shows the fields of the chosen type: a natural person's names and number,
// or a name and a UNP; the other shareholders' name is set and fixed.
void FundTypeRule(quest::CRowDlg& d) {
    // The controls are read into the dialog's values first and written back at the end. Without
    // the first call the rule would apply the type chosen before the click and lose what has been
    // typed since.
    d.UpdateData(TRUE);
    const int type = d.Value(kLegalPerson).number;
    auto show = [&](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (CWnd* w = d.GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    const bool natural = type == 1;
    // The bare numbers are the labels, which appear and vanish together with their edits. For type
    // 2, or with no type chosen, the name stays visible and the UNP is hidden.
    show({1279, kSurname, 1280, kFirstName, 1281, kPatronymic, 1283, kPersonal}, natural);
    show({1282, kName}, !natural);
    show({1286, kUnn}, type == 0);
    // Fields that do not belong to the type are emptied as well as hidden; otherwise a text typed
    // before the type was changed would go into the row unseen.
    if (natural) {
        d.Value(kName).text.Empty();
        d.Value(kUnn).text.Empty();
    } else {
        for (int id : {int(kSurname), int(kFirstName), int(kPatronymic), int(kPersonal)})
            d.Value(id).text.Empty();
        if (type != 0) d.Value(kUnn).text.Empty();
        // When the user goes from the other shareholders to a legal person, the fixed name would
        // remain in the edit as if it were a company's, so it is cleared.
        if (type == 0 && d.Value(kName).text == "Прочие акционеры") d.Value(kName).text.Empty();
        if (type == 2) d.Value(kName).text = "Прочие акционеры";
    }
    if (CWnd* name = d.GetDlgItem(kName)) name->EnableWindow(type != 2);
    d.UpdateData(FALSE);
}

} // namespace

// The values are set before the dialog opens, FundTypeRule then adapts the visible fields on
// opening and on a click on a type, and the check refuses wrong input. The row is changed after OK
// alone.
bool EditFund(sFundRow& row, int mode, CWnd* parent) {
    // The founders' grid is expected as the parent, because its rows tell whether the other
    // shareholders are already listed. For another parent the cast gives null and that question
    // stays answered with no.
    auto* grid = dynamic_cast<CFundWnd*>(parent);
    bool othersPresent = false;
    if (grid)
        for (const auto& r : grid->GetRows())
            if (IsOthersRow(r->Funder) || r->TypeFund == 2) othersPresent = true;
    quest::CRowDlg dlg(kFundDialog, mode, parent);
    dlg.captions[0] = "Добавление акционера/участника";
    dlg.captions[1] = "Редактирование акционера/участника";
    dlg.AddField(kLegalPerson, FieldKind::Radio);
    for (int id : {int(kSurname), int(kFirstName), int(kPatronymic), int(kName)})
        dlg.AddField(id, FieldKind::Text);
    // A personal number of Latin letters and digits only.
    auto personal = std::make_unique<CRestrStrEdit>();
    personal->SetValidSymbols("qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM1234567890");
    dlg.AddField(kPersonal, FieldKind::Text, std::move(personal));
    dlg.AddField(kUnn, FieldKind::Text, std::make_unique<UNNEdit>());
    dlg.AddField(kCountry, FieldKind::Code, std::make_unique<AnalyticComboBox>(18));
    // The share: three digits and two decimals.
    auto share = std::make_unique<FloatEdit>();
    share->SetFormat(3, 2);
    dlg.AddField(kShare, FieldKind::Text, std::move(share));
    // These values are filled in both modes, so a new row brings its own defaults into the dialog.
    // The share is the exception: it is filled in mode 1 and otherwise starts blank.
    dlg.Value(kLegalPerson).number = row.TypeFund;
    dlg.Value(kSurname).text = row.FirstFund;
    dlg.Value(kFirstName).text = row.SecondFund;
    dlg.Value(kPatronymic).text = row.PatronymicFund;
    dlg.Value(kName).text = row.Funder;
    dlg.Value(kPersonal).text = row.PersonalFund;
    dlg.Value(kUnn).text = row.UNNFund;
    dlg.Value(kCountry).code = row.CountryCode;
    if (mode == 1) dlg.Value(kShare).text.Format("%.2f", row.Percent);
    dlg.onInit = [](quest::CRowDlg& d) {
        const std::pair<int, int> limits[] = {{kSurname, 100}, {kFirstName, 80}, {kPatronymic, 80},
                                              {kName, 250},    {kPersonal, 14},  {kUnn, 9}};
        for (const auto& [id, limit] : limits)
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    };
    dlg.onClick = [](quest::CRowDlg& d, int id) {
        if (id == kLegalPerson || id == 1275 || id == kOthers) FundTypeRule(d);
    };
    // The dialog opens with the fields of the row's type; with none chosen yet
    // Tab reaches each of the three types.
    dlg.onShown = [](quest::CRowDlg& d) {
        if (d.Value(kLegalPerson).number < 0)
            for (int id : {int(kLegalPerson), 1275, int(kOthers)})
                if (CWnd* w = d.GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
        // Must run once the controls exist, since the rule shows, hides and disables windows.
        FundTypeRule(d);
    };
    // The type before editing. The scan above also counts the row being edited, so a row that was
    // already type 2 may be saved as such again, while a new row or one of another type is refused
    // if the list has the other shareholders.
    const int storedType = row.TypeFund;
    // Filled by the check while the dialog's windows still exist and read after DoModal. The check
    // is stored as a copy, and the shared pointer makes that copy and this function use one
    // string.
    auto countryName = std::make_shared<CString>();
    dlg.check = [storedType, othersPresent, countryName](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        const int type = d.Value(kLegalPerson).number;
        const bool others = IsOthersRow(d.Value(kName).text);
        const long country = d.Value(kCountry).code;
        const double share = std::atof(d.Value(kShare).text.GetString());
        CString unn = d.Value(kUnn).text;
        unn.MakeUpper();
        // The UNP edit refuses a wrong number before any check.
        if (type == 0 && !unn.IsEmpty() && !UNNEdit::IsUNN(unn)) return {"Неверный УНП!", kUnn};
        if (type < 0) return {"Выберите тип учредителя/участника/акционера.", kLegalPerson};
        if (type == 0 && d.Value(kName).text.IsEmpty()) return {"Введите наименование.", kName};
        if (type == 1 && d.Value(kSurname).text.IsEmpty()) return {"Введите фамилию.", kSurname};
        if (type == 1 && d.Value(kFirstName).text.IsEmpty()) return {"Введите имя.", kFirstName};
        if (!others && country < 0) return {"Выберите страну.", kCountry};
        // Named founders need 5 to 100, the other shareholders more than 0 and at most 100: a
        // share of 3 passes for the latter and is refused for the former. An empty edit becomes 0
        // through atof and is refused in both cases.
        if (others ? share <= 0 || share > 100 : share < 5 || share > 100)
            return {"Введите корректное значение доли в уставном фонде.", kShare};
        // Country code 112 makes an identifying number compulsory: the UNP for type 0, where "0"
        // counts as empty, and the personal number for type 1. With another country either may be
        // left empty.
        if (!others && type == 0 && country == 112 && (unn.IsEmpty() || unn == "0"))
            return {"Введите УНП.", kUnn};
        if (!others && type == 1 && country == 112 && d.Value(kPersonal).text.IsEmpty())
            return {"Введите личный номер.", kPersonal};
        if (type == 2 && storedType != 2 && othersPresent)
            return {"Прочие акционеры уже добавлены.", kOthers};
        for (int id :
             {int(kSurname), int(kFirstName), int(kPatronymic), int(kName), int(kPersonal), int(kUnn)})
            if (d.Value(id).text.Find('~') >= 0) return {quest::SeparatorMessage(), id};
        CString text;
        if (CWnd* list = d.GetDlgItem(kCountry)) list->GetWindowText(text);
        // A list item reads as a code, " - " and a name. In "112 - Name" the separator is found at
        // index 3, and Mid(6) gives "Name".
        const int dash = text.Find(" - ");
        *countryName = text.IsEmpty() ? CString() : dash >= 0 ? text.Mid(dash + 3) : text.Mid(2);
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    row.TypeFund = dlg.Value(kLegalPerson).number;
    row.Funder = dlg.Value(kName).text;
    row.FirstFund = dlg.Value(kSurname).text;
    row.SecondFund = dlg.Value(kFirstName).text;
    row.PatronymicFund = dlg.Value(kPatronymic).text;
    row.CountryCode = static_cast<int>(dlg.Value(kCountry).code);
    row.Percent = std::atof(dlg.Value(kShare).text.GetString());
    CString unn = dlg.Value(kUnn).text;
    unn.MakeUpper();
    // An empty UNP is stored as "0"; the grid's cell function and the check both treat "0" as
    // empty.
    row.UNNFund = unn.IsEmpty() ? CString("0") : unn;
    row.PersonalFund = dlg.Value(kPersonal).text;
    row.CountryVal = *countryName;
    return true;
}

// The order of the radio buttons gives the types 0, 1 and 2. WS_GROUP on the first button and
// again on the label after the last one bounds the group, so that Windows treats the three as one
// choice. The fields of all types have a place here, and FundTypeRule decides which are seen.
orn::res::DialogTemplate FundDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kFundDialog, "", 300, 170);
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {kLegalPerson, "Button", "Юридическое лицо", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 7, 90,
         12},
        {1275, "Button", "Физическое лицо", BS_AUTORADIOBUTTON, 100, 7, 90, 12},
        {kOthers, "Button", "Прочие", BS_AUTORADIOBUTTON, 195, 7, 80, 12},
        {1279, "Static", "Фамилия:", WS_GROUP, 7, 26, 100, 8},
        {kSurname, "Edit", "", edit, 110, 24, 180, 12},
        {1280, "Static", "Имя:", 0, 7, 42, 100, 8},
        {kFirstName, "Edit", "", edit, 110, 40, 180, 12},
        {1281, "Static", "Отчество:", 0, 7, 58, 100, 8},
        {kPatronymic, "Edit", "", edit, 110, 56, 180, 12},
        {1282, "Static", "Наименование:", 0, 7, 74, 100, 8},
        {kName, "Edit", "", edit, 110, 72, 180, 12},
        {quest::PageLayout::kNoId, "Static", "Резидентство:", 0, 7, 90, 100, 8},
        {kCountry, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 110, 88, 180, 120},
        {quest::PageLayout::kNoId, "Static", "Доля в уставном фонде, %:", 0, 7, 106, 100, 8},
        {kShare, "Edit", "", edit, 110, 104, 60, 12},
        {1283, "Static", "Личный номер:", 0, 7, 122, 100, 8},
        {kPersonal, "Edit", "", edit, 110, 120, 100, 12},
        {1286, "Static", "УНП:", 0, 7, 138, 100, 8},
        {kUnn, "Edit", "", edit | ES_UPPERCASE, 110, 136, 100, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 152, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 155, 152, 55, 14},
    };
    return t;
}

// ------------------------------------------------------------------ sureties

namespace {

// The amount with two decimals, or in whole units for "BYR", then its currency.
CString SponsorAmount(const sSponsorShipRow& r) {
    CString s;
    // 1500.5 in USD is written as "1500.50 USD". The reader of "AmountSponsorship" splits the text
    // at the blank, so the order and the blank must stay.
    s.Format(std::strcmp(r.Currency, "BYR") == 0 ? "%.0f %s" : "%.2f %s", r.AmountSponsorship.ToDouble(),
             r.Currency);
    return s;
}

// The same as the grid shows it, with the user's delimiters.
CString SponsorAmountShown(const sSponsorShipRow& r) {
    char amount[Money::StrSize] = {};
    // The same currency test as in SponsorAmount, so that the grid and the saved text agree on
    // whether decimals appear.
    if (std::strcmp(r.Currency, "BYR") == 0)
        r.AmountSponsorship.ToStrN(amount);
    else
        r.AmountSponsorship.ToStr(amount);
    return CString(amount) + " " + r.Currency;
}

} // namespace

// The amount and the term have readers of their own, because their saved texts hold more than a
// number: a currency follows the amount, and words follow the years.
const quest::TableSpec<sSponsorShipRow>& SponsorShipSpec() {
    using R = sSponsorShipRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "CSponsorShipWnd";
        s.FormatMessageId = 16;
        s.KeyList =
            "NameBank=наименование банка~AmountSponsorship=сумма поручительства~NameSponsorship=за кого "
            "предоставлено поручительство~PeriodYear=срок договора~...";
        s.StrictOrder = true;
        TableField<R> amount{"AmountSponsorship", "Сумма поручительства", 0, SponsorAmount, {}};
        amount.Read = [](R& r, const std::string& v) {
            if (v.empty()) return ValueRead::Empty;
            // In "1500.50 USD" the blank is at index 7: the first 7 characters are the amount, and
            // the rest, " USD", loses its leading blank further down. Without a blank the whole
            // text is the amount and the currency is stored empty.
            const size_t blank = v.find_first_of(" \t");
            try {
                r.AmountSponsorship = Money(v.substr(0, blank).c_str());
            } catch (...) {
                return ValueRead::Bad;
            }
            if (r.AmountSponsorship <= 0.0) return ValueRead::Empty;
            std::string currency = blank == std::string::npos ? std::string() : v.substr(blank);
            currency.erase(0, currency.find_first_not_of(" \t"));
            std::snprintf(r.Currency, sizeof r.Currency, "%s", currency.c_str());
            return ValueRead::Stored;
        };
        TableField<R> term{"PeriodYear", "Срок договора", 0, {}, {}};
        term.Write = [](const R& r) {
            CString t;
            t.Format("%d года (лет)", r.PeriodYear);
            return t;
        };
        term.Read = [](R& r, const std::string& v) {
            if (v.empty()) return ValueRead::Empty;
            // The text "3 года (лет)", as the writer makes it, has its first blank at index 1, so
            // atoi gets "3".
            const size_t blank = v.find(' ');
            r.PeriodYear = blank == std::string::npos ? 0 : std::atoi(v.substr(0, blank).c_str());
            return ValueRead::Stored;
        };
        s.Fields = {
            quest::TextField("NameBank", &R::NameBank, "Наименование банка", true),
            amount,
            quest::TextField("NameSponsorship", &R::NameSponsorship, "За кого предоставлено поручительство",
                             true),
            term,
        };
        return s;
    }();
    return spec;
}

CSponsorShipWnd::CSponsorShipWnd()
    : quest::CTableWnd<sSponsorShipRow>(
          SponsorShipSpec(), "Поручительство за кого-либо",
          {{"Наименование банка/кредитора", 30, true},
           {"Сумма поручительства", 20, true},
           {"За кого предоставлено поручительство", 20, true},
           {"Срок договора", 15, true}},
          [](const sSponsorShipRow& r, ROWCOL col) {
              CString s;
              if (col == 1) s = r.NameBank;
              if (col == 2) s = SponsorAmountShown(r);
              if (col == 3) s = r.NameSponsorship;
              if (col == 4) s.Format("%d", r.PeriodYear);
              return s;
          },
          EditSponsorShip, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить запись \"%s\"?";
    m_deleteName = [](const sSponsorShipRow& r) { return CString(r.NameBank); };
    m_greyData = false; // a switched-off table greys its titles only
}

// The row keeps a currency's letters while the combo box works with codes, and this finds the code
// for the letters. An empty text or one that is not found gives -1. The list is loaded afresh on
// each call; its number, 4, is the one EditSponsorShip uses to turn a code back into letters.
long SponsorCurrencyCode(const char* letters, MarvoSql* connection) {
    std::vector<sChoiceAnalytic> currencies;
    LoadChoiceAnalytics(currencies, 4, connection, 1);
    // Only the letter code is asked for: a filter sets nothing else.
    sChoiceAnalytic filter;
    filter.IsOpen = 0;
    std::snprintf(filter.Measure, sizeof filter.Measure, "%s", letters);
    if (!filter.Measure[0] || !FindChoiceAnalytic(currencies, filter)) return -1;
    // The search takes the filter as question and answer alike, so the code is read from the
    // filter itself.
    return filter.AnalyticCode;
}

// The currency is translated twice: from letters to a code when a row is opened in mode 1, and
// back to letters after OK. The new values are collected in a copy, and the row is replaced when
// the lookup is done.
bool EditSponsorShip(sSponsorShipRow& row, int mode, CWnd* parent) {
    // kAmount hides the file's own kAmount (1193) within this function. kForWhom has the number of
    // a control in the organisation dialog, which is no clash, as ids need to differ just within
    // one dialog.
    enum { kCreditor = 1179, kAmount = 1180, kCurrency = 1270, kForWhom = 1002, kTerm = 1182 };
    quest::CRowDlg dlg(kSponsorShipDialog, mode, parent);
    dlg.AddField(kCreditor, FieldKind::Text);
    dlg.AddField(kAmount, FieldKind::Money, std::make_unique<MoneyEdit>());
    dlg.AddField(kCurrency, FieldKind::Code, std::make_unique<CurrComboBox>());
    dlg.AddField(kForWhom, FieldKind::Text);
    dlg.AddField(kTerm, FieldKind::Long, std::make_unique<NumEdit>());
    dlg.onInit = [](quest::CRowDlg& d) {
        for (const auto& [id, limit] : {std::pair{int(kCreditor), 20}, {int(kForWhom), 20}, {int(kTerm), 2}})
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    };
    dlg.Value(kTerm).code = 0;
    if (mode == 1) {
        dlg.Value(kCreditor).text = row.NameBank;
        dlg.Value(kAmount).money = row.AmountSponsorship;
        dlg.Value(kForWhom).text = row.NameSponsorship;
        dlg.Value(kTerm).code = row.PeriodYear;
        dlg.Value(kCurrency).code = SponsorCurrencyCode(row.Currency, MainConnection);
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kCreditor).text.IsEmpty()) return {"Введите наименование банка/кредитора.", kCreditor};
        if (d.Value(kAmount).money <= 0.0) return {"Введите сумму поручительства.", kAmount};
        // A code of 0 or below means that no currency is chosen. The -1 of SponsorCurrencyCode
        // ends up here too, so a row whose letters were not found has to be given a currency
        // again.
        if (d.Value(kCurrency).code <= 0) return {"Введите валюту суммы поручительства.", kCurrency};
        if (d.Value(kForWhom).text.IsEmpty())
            return {"Введите за кого предоставлено поручительство.", kForWhom};
        for (int id : {int(kCreditor), int(kForWhom)})
            if (d.Value(id).text.Find('~') >= 0) return {quest::SeparatorMessage(), id};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    sSponsorShipRow edited = row;
    std::snprintf(edited.NameBank, sizeof edited.NameBank, "%s", dlg.Value(kCreditor).text.GetString());
    std::snprintf(edited.NameSponsorship, sizeof edited.NameSponsorship, "%s",
                  dlg.Value(kForWhom).text.GetString());
    edited.AmountSponsorship = dlg.Value(kAmount).money;
    const sChoiceAnalytic currency = GetChoiceAnalytic(4, dlg.Value(kCurrency).code, 0, MainConnection);
    // At most three characters are taken, whatever follows them in Measure.
    std::snprintf(edited.Currency, sizeof edited.Currency, "%.3s", currency.Measure);
    edited.PeriodYear = static_cast<int>(dlg.Value(kTerm).code);
    row = edited;
    return true;
}

// ---------------------------------------------------------------- card index

const quest::TableSpec<sCardIndexRow>& CardIndexSpec() {
    using R = sCardIndexRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "CCardIndexWnd";
        s.FormatMessageId = 17;
        s.KeyList =
            "NameBankCard=наименование банка~AmountAllCard=сумма всего~Amount1Card=сумма возникновения "
            "(группа 1)~Date1Card=дата возникновения (группа 1)~Amount2Card=сумма возникновения (группа 2)~"
            "Date2Card=дата возникновения (группа 2)~...";
        s.StrictOrder = true;
        // A group's date stands after its amount because GroupDateField looks at the amount
        // already read into the row. The total must be above zero; a group's amount may be 0, and
        // its date is then not demanded.
        s.Fields = {
            quest::TextField("NameBankCard", &R::NameBankCard, "Наименование банка", true),
            WholeAmountField("AmountAllCard", &R::AmountAllCard, "Сумма всего", true),
            WholeAmountField("Amount1Card", &R::Amount1Card, "Сумма возникновения (группа 1)"),
            GroupDateField("Date1Card", &R::Date1Card, &R::Amount1Card, "Дата возникновения (группа 1)"),
            WholeAmountField("Amount2Card", &R::Amount2Card, "Сумма возникновения (группа 2)"),
            GroupDateField("Date2Card", &R::Date2Card, &R::Amount2Card, "Дата возникновения (группа 2)"),
        };
        return s;
    }();
    return spec;
}

namespace {

CString CardIndexCell(const sCardIndexRow& r, ROWCOL col) {
    // One buffer serves both date columns. The lambda returns a CString holding its own copy, so a
    // later call may overwrite the buffer.
    char date[Date::StrSize] = {};
    auto text = [&](const Date& d) {
        return d.ToLong() == 0 ? CString() : CString(d.ToStr(date, DATE_DDMMYYYY));
    };
    switch (col) {
    case 1:
        return r.NameBankCard;
    case 2:
        return WholeShown(r.AmountAllCard);
    case 3:
        return WholeShown(r.Amount1Card);
    case 4:
        return text(r.Date1Card);
    case 5:
        return WholeShown(r.Amount2Card);
    case 6:
        return text(r.Date2Card);
    default:
        return CString();
    }
}

} // namespace

// The long titles name what the columns hold; GetTitle puts a heading of three levels in place of
// those of columns 2 to 6.
CCardIndexWnd::CCardIndexWnd()
    : quest::CTableWnd<sCardIndexRow>(CardIndexSpec(), "Картотека по счетам в других банках",
                                      {{"Наименование банка", 20, true},
                                       {"Сумма картотеки: всего", 15, true},
                                       {"1 группа: сумма", 15, true},
                                       {"1 группа: дата возникновения", 10, true},
                                       {"2 группа: сумма", 15, true},
                                       {"2 группа: дата возникновения", 10, true}},
                                      CardIndexCell, EditCardIndex, true) {
    UsePlainRows(kGridMenu);
    m_deleteFormat = "Вы действительно хотите удалить запись \"%s\"?";
    m_deleteName = [](const sCardIndexRow& r) { return CString(r.NameBankCard); };
    m_greyData = false; // a switched-off table greys its titles only
}

// Builds the heading after the base window exists: a title joined over columns 2 to 6, a third
// title row, then the merged cells. The merged cells refer to title rows 0 to 2, so the third row
// must be added before they are set.
BOOL CCardIndexWnd::Create(CWnd* page, UINT id) {
    if (!quest::CTableWnd<sCardIndexRow>::Create(page, id)) return FALSE;
    JoinTitles(2, 6, TRUE);
    AddThirdTitleRow();
    // The number and the bank span the three title rows, the total the two
    // under "Сумма картотеки"; each group's amount and date share its name and,
    // under it, one title.
    const ROWCOL spans[][4] = {{0, 0, 2, 0}, {0, 1, 2, 1}, {1, 2, 2, 2}, {1, 3, 1, 4},
                               {1, 5, 1, 6}, {2, 3, 2, 4}, {2, 5, 2, 6}};
    // A span reads top row, left column, bottom row, right column: {1, 3, 1, 4} merges columns 3
    // and 4 of row 1, where GetTitle writes "1 группа".
    for (const auto& c : spans)
        SetCoveredCellsRowCol(c[0], c[1], c[2], c[3]);
    return TRUE;
}

// The base class fills the buffer and the style first, and the text of columns 2 to 6 is then
// overwritten. The caller's buffer must have room for 1024 characters, the bound given to
// snprintf.
char* CCardIndexWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    quest::CTableWnd<sCardIndexRow>::GetTitle(row, col, buffer, style);
    // Only the three title rows are named here.
    if (row > 2 || col < 2 || col > 6) return buffer;
    const char* text = "Сумма картотеки";
    // In row 1 columns 3 and 4 belong to the first group, 5 and 6 to the second; row 0 keeps the
    // common title. Cells merged by Create get the same text here, so a change to the spans needs
    // a matching change in these conditions.
    if (row == 1) text = col == 2 ? "Всего" : col <= 4 ? "1 группа" : "2 группа";
    if (row == 2) text = col == 2 ? "Всего" : "Сумма/дата возникновения";
    std::snprintf(buffer, 1024, "%s", text);
    return buffer;
}

// The dialog applies the same pairing of amount and date as GroupDateField does when a saved text
// is read, so typed and loaded rows follow one rule.
bool EditCardIndex(sCardIndexRow& row, int mode, CWnd* parent) {
    enum { kBank = 1179, kTotal = 1186, kAmount1 = 1187, kDate1 = 1188, kAmount2 = 1189, kDate2 = 1190 };
    quest::CRowDlg dlg(kCardIndexDialog, mode, parent);
    dlg.AddField(kBank, FieldKind::Text);
    for (int id : {kTotal, kAmount1, kAmount2})
        dlg.AddField(id, FieldKind::Money, std::make_unique<MoneyEdit>());
    for (int id : {kDate1, kDate2})
        dlg.AddField(id, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.onInit = [](quest::CRowDlg& d) { d.SendDlgItemMessage(kBank, EM_LIMITTEXT, 20, 0); };
    if (mode == 1) {
        dlg.Value(kBank).text = row.NameBankCard;
        dlg.Value(kTotal).money = row.AmountAllCard;
        dlg.Value(kAmount1).money = row.Amount1Card;
        dlg.Value(kDate1).date = row.Date1Card;
        dlg.Value(kAmount2).money = row.Amount2Card;
        dlg.Value(kDate2).date = row.Date2Card;
    }
    dlg.check = [](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        if (d.Value(kBank).text.IsEmpty()) return {"Введите наименование банка/кредитора.", kBank};
        if (d.Value(kBank).text.Find('~') >= 0) return {quest::SeparatorMessage(), kBank};
        if (d.Value(kTotal).money <= 0.0) return {"Введите сумму картотеки.", kTotal};
        // An amount of 500 with no date is refused at the date's control; with an amount of 0 the
        // date is not asked for.
        if (!(d.Value(kAmount1).money == 0.0) && d.Value(kDate1).date.ToLong() == 0)
            return {"Введите дату группы 1.", kDate1};
        if (!(d.Value(kAmount2).money == 0.0) && d.Value(kDate2).date.ToLong() == 0)
            return {"Введите дату группы 2.", kDate2};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    std::snprintf(row.NameBankCard, sizeof row.NameBankCard, "%s", dlg.Value(kBank).text.GetString());
    row.AmountAllCard = dlg.Value(kTotal).money;
    row.Amount1Card = dlg.Value(kAmount1).money;
    row.Date1Card = dlg.Value(kDate1).date;
    row.Amount2Card = dlg.Value(kAmount2).money;
    row.Date2Card = dlg.Value(kDate2).date;
    return true;
}

// ---------------------------------------------------------- contact persons

CString MakeContactsText(const sContactFaceRow& r) {
    // Serves both the grid's cell and the key meant for printing. Empty parts are skipped and the
    // separator is put before a part that has something ahead of it, so "A" and "B" give "A,\r\n
    // B", one number to a line.
    CString text;
    auto add = [&](const CString& part) {
        if (part.IsEmpty()) return;
        if (!text.IsEmpty()) text += ",\r\n ";
        text += part;
    };
    add(r.Tel1CF);
    add(r.Tel2CF);
    // The first character tells whether the buffer holds a number. The operator is looked up for
    // an existing number alone, so the -1 beside an empty one is never turned into a name here.
    if (r.MobTel1CF[0]) add(CString(r.MobTel1CF) + " " + OperatorName(r.MobOp1CF));
    if (r.MobTel2CF[0]) add(CString(r.MobTel2CF) + " " + OperatorName(r.MobOp2CF));
    add(r.FaxCF);
    return text;
}

CString MakeQuestionsText(const sContactFaceRow& r) {
    // The first marked question begins with a capital letter; those after it follow a comma in
    // lower case, so the result reads as one sentence. With none marked the text is empty.
    CString text;
    if (r.Question1CF) text = "Согласование условий финансирования";
    if (r.Question2CF)
        text += text.IsEmpty() ? "Подготовка документов для организации финансирования"
                               : ", подготовка документов для организации финансирования";
    if (r.Question3CF)
        text += text.IsEmpty() ? "Текущая работа по сопровождению кредитной сделки"
                               : ", текущая работа по сопровождению кредитной сделки";
    return text;
}

namespace {

// A text kept up to its field's size: a longer one loses its end.
template <size_t N>
TableField<sContactFaceRow> KeptField(const char* key, char (sContactFaceRow::*member)[N]) {
    // N is deduced from the member, so the bound follows a change of the buffer's size. At most N
    // - 1 characters are kept and no text is refused, an empty one included.
    TableField<sContactFaceRow> f{key, "", 0, {}, {}};
    f.Write = [member](const sContactFaceRow& r) { return CString(r.*member); };
    f.Read = [member](sContactFaceRow& r, const std::string& v) {
        std::snprintf(r.*member, N, "%s", v.c_str());
        return ValueRead::Stored;
    };
    return f;
}

// A whole number: empty, "-1" or digits only, else the empty-value message.
TableField<sContactFaceRow> CodeField(const char* key, int sContactFaceRow::*member, const char* caption,
                                      bool minusOne) {
    TableField<sContactFaceRow> f{key, caption, 0, {}, {}};
    f.Write = [member](const sContactFaceRow& r) {
        CString s;
        s.Format("%d", r.*member);
        return s;
    };
    f.Read = [member, minusOne](sContactFaceRow& r, const std::string& v) {
        // "-1" must be caught before the digit test, which would refuse its minus sign. Where
        // minusOne is false it is refused for that reason.
        if (minusOne && v == "-1") {
            r.*member = -1;
            return ValueRead::Stored;
        }
        // An empty text has no character to refuse, so it passes the loop and atoi stores 0. "12a"
        // is refused at the "a" and leaves the member unchanged.
        for (char c : v)
            if (c < '0' || c > '9') return ValueRead::Empty;
        r.*member = std::atoi(v.c_str());
        return ValueRead::Stored;
    };
    return f;
}

// A key the print form reads, passed over when read.
TableField<sContactFaceRow> PrintLine(const char* key, CString (*make)(const sContactFaceRow&)) {
    // The text is made from other fields of the row when written. On reading it is accepted and
    // dropped, so an outdated print text cannot alter the row, yet the key keeps its place among
    // the fields.
    TableField<sContactFaceRow> f{key, "", 0, make, {}};
    f.Read = [](sContactFaceRow&, const std::string&) { return ValueRead::Stored; };
    return f;
}

} // namespace

const quest::TableSpec<sContactFaceRow>& ContactFaceSpec() {
    using R = sContactFaceRow;
    static const quest::TableSpec<R> spec = [] {
        quest::TableSpec<R> s;
        s.ClassName = "CContactFaceWnd";
        s.FormatMessageId = 19;
        s.KeyList =
            "TypeCF=тип контактного лица~FioCF=Ф.И.О. контактного лица~PositionCF=должность~Tel1CF=телефон1~"
            "Tel2CF=телефон2~MobTel1CF=мобильный телефон1~MobOp1CF=мобильный оператор1~MobTel2CF=мобильный "
            "телефон2~MobOp2CF=мобильный оператор2~FaxCF=факс~PrintContactsCF=контакты для печати~"
            "EmailCF=электронная почта~Question1CF=решаемый вопрос1~Question2CF=решаемый вопрос2~"
            "Question3CF=решаемый вопрос3~PrintQuestionsCF=строка для печати решаемых вопросов~...";
        s.StrictOrder = true;
        // The two print lines are derived from the fields before them: PrintContactsCF from the
        // phones, operators and fax, PrintQuestionsCF from the three questions. The type and the
        // operators may be -1 for no choice, the questions may not.
        s.Fields = {
            CodeField("TypeCF", &R::TypeCF, "тип контактного лица", true),
            KeptField("FioCF", &R::FioCF),
            KeptField("PositionCF", &R::PositionCF),
            KeptField("Tel1CF", &R::Tel1CF),
            KeptField("Tel2CF", &R::Tel2CF),
            KeptField("MobTel1CF", &R::MobTel1CF),
            CodeField("MobOp1CF", &R::MobOp1CF, "мобильный оператор1", true),
            KeptField("MobTel2CF", &R::MobTel2CF),
            CodeField("MobOp2CF", &R::MobOp2CF, "мобильный оператор2", true),
            KeptField("FaxCF", &R::FaxCF),
            PrintLine("PrintContactsCF", MakeContactsText),
            KeptField("EmailCF", &R::EmailCF),
            CodeField("Question1CF", &R::Question1CF, "решаемый вопрос1", false),
            CodeField("Question2CF", &R::Question2CF, "решаемый вопрос2", false),
            CodeField("Question3CF", &R::Question3CF, "решаемый вопрос3", false),
            PrintLine("PrintQuestionsCF", MakeQuestionsText),
        };
        return s;
    }();
    return spec;
}

CContactFaceWnd::CContactFaceWnd()
    : quest::CTableWnd<sContactFaceRow>(
          ContactFaceSpec(), "Участие в других предприятиях (руководитель)",
          {{"ФИО", 17, true},
           {"Должность", 13, true},
           {"Тел., факс, моб. тел", 20, true},
           {"Email", 10, true},
           {"Решаемые вопросы", 28, true}},
          [](const sContactFaceRow& r, ROWCOL col) {
              // Columns 3 and 5 use the functions that also write the print keys, so the grid and
              // the saved print texts agree.
              switch (col) {
              case 1:
                  return CString(r.FioCF);
              case 2:
                  return CString(r.PositionCF);
              case 3:
                  return MakeContactsText(r);
              case 4:
                  return CString(r.EmailCF);
              case 5:
                  return MakeQuestionsText(r);
              default:
                  return CString();
              }
          },
          EditContactFace, true) {
    UsePlainRows(kGridMenu);
}

BOOL CContactFaceWnd::Create(CWnd* page, UINT id) {
    if (!quest::CTableWnd<sContactFaceRow>::Create(page, id)) return FALSE;
    // The contacts cell can hold five lines (two phones, two mobiles and a fax), so rows 1 to 5
    // are made taller.
    SetRowHeight(1, 5, 70);
    return TRUE;
}

// Sorts three numbers into two city and two mobile places. Operator 4 marks a city number, 0 to 3
// a mobile one, and a number with any other operator is passed over. City A, city A again and
// mobile B of operator 1 give Tel1CF = A, an empty Tel2CF, MobTel1CF = B and MobOp1CF = 1. A
// number that finds both places of its kind taken is dropped.
void FillContactPhones(sContactFaceRow& row, const CString tels[3], const int opers[3]) {
    // Everything is cleared first, because an empty first character is what marks a place as free
    // in the loop below.
    row.Tel1CF[0] = row.Tel2CF[0] = row.MobTel1CF[0] = row.MobTel2CF[0] = 0;
    row.MobOp1CF = row.MobOp2CF = -1;
    for (int i = 0; i < 3; ++i) {
        if (tels[i].IsEmpty()) continue;
        if (opers[i] == 4) {
            if (!row.Tel1CF[0])
                std::snprintf(row.Tel1CF, sizeof row.Tel1CF, "%s", tels[i].GetString());
            else if (!row.Tel2CF[0] && tels[i] != row.Tel1CF)
                std::snprintf(row.Tel2CF, sizeof row.Tel2CF, "%s", tels[i].GetString());
        } else if (opers[i] >= 0 && opers[i] <= 3) {
            if (!row.MobTel1CF[0]) {
                std::snprintf(row.MobTel1CF, sizeof row.MobTel1CF, "%s", tels[i].GetString());
                row.MobOp1CF = opers[i];
            } else if (!row.MobTel2CF[0] && tels[i] != row.MobTel1CF) {
                std::snprintf(row.MobTel2CF, sizeof row.MobTel2CF, "%s", tels[i].GetString());
                row.MobOp2CF = opers[i];
            }
        }
    }
}

// Takes a key person's name, position and phones from the questionnaire's values, which text and
// code fetch by key. Type 0 reads keys ending in D, any other type those ending in B. Fax, e-mail
// and questions are left as they are.
void FillContactFromPerson(sContactFaceRow& row, int type, const std::function<CString(const char*)>& text,
                           const std::function<int(const char*)>& code) {
    const bool head = type == 0;
    const CString name = text(head ? "LastNameD" : "LastNameB") + " " + text(head ? "NameD" : "NameB") + " " +
                         text(head ? "SecondNameD" : "SecondNameB");
    std::snprintf(row.FioCF, sizeof row.FioCF, "%s", name.GetString());
    // The temporary CString behind GetString lives until the end of the statement, so the pointer
    // is still valid while snprintf copies from it.
    std::snprintf(row.PositionCF, sizeof row.PositionCF, "%s",
                  head ? text("PositionD").GetString() : "Главный бухгалтер");
    CString tels[3];
    int opers[3];
    for (int i = 0; i < 3; ++i) {
        CString tel, oper;
        // For the first phone of type 0 the keys become "Tel1D" and "Oper1D".
        tel.Format("Tel%d%c", i + 1, head ? 'D' : 'B');
        oper.Format("Oper%d%c", i + 1, head ? 'D' : 'B');
        tels[i] = text(tel);
        // Blanks are cut so that a value made of blanks alone counts as empty in
        // FillContactPhones.
        tels[i].Trim();
        opers[i] = code(oper);
    }
    FillContactPhones(row, tels, opers);
}

namespace {

// kTypeHead is the first of three radio buttons and carries the type, 0 to 2, for the group.
// kQuestion1 is the first of three check boxes with consecutive ids, so the other two are reached
// as kQuestion1 + 1 and kQuestion1 + 2.
enum {
    kTypeHead = 1205,
    kFio = 1203,
    kPosition = 1204,
    kTel1 = 1206,
    kTel2 = 1207,
    kMob1 = 1208,
    kMob2 = 1209,
    kOp1 = 1210,
    kOp2 = 1211,
    kFax = 1212,
    kEmail = 1213,
    kQuestion1 = 1214,
};

// The dialog's values from the row (the type's radio included).
void ShowRow(quest::CRowDlg& d, const sContactFaceRow& r) {
    // Changes the dialog's values, not its windows: before DoModal that is enough, but in a
    // handler UpdateData(FALSE) has to follow. The operators are absent because their lists are
    // set separately with CB_SETCURSEL.
    d.Value(kTypeHead).number = r.TypeCF;
    d.Value(kFio).text = r.FioCF;
    d.Value(kPosition).text = r.PositionCF;
    d.Value(kTel1).text = r.Tel1CF;
    d.Value(kTel2).text = r.Tel2CF;
    d.Value(kMob1).text = r.MobTel1CF;
    d.Value(kMob2).text = r.MobTel2CF;
    d.Value(kFax).text = r.FaxCF;
    d.Value(kEmail).text = r.EmailCF;
    d.Value(kQuestion1).number = r.Question1CF;
    d.Value(kQuestion1 + 1).number = r.Question2CF;
    d.Value(kQuestion1 + 2).number = r.Question3CF;
}

// Used for types 0 and 1, whose name, position and phones belong to the questionnaire's page. Fax,
// e-mail and the questions are not in the list and stay open. Passing false enables the fields
// again.
void LockPersonFields(quest::CRowDlg& d, bool locked) {
    for (int id : {kFio, kPosition, kTel1, kTel2, kMob1, kMob2, kOp1, kOp2})
        if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(!locked);
}

} // namespace

// The dialog opens with work, a copy of the row that may be refreshed from the page. A click on a
// type replaces the shown values, the check compares phones with operators and notes the chosen
// operators, and the row is written after OK. The grid gives access to the other rows and to the
// page through fillFromPerson; it is null if the parent is another window.
bool EditContactFace(sContactFaceRow& row, int mode, CWnd* parent) {
    auto* grid = dynamic_cast<CContactFaceWnd*>(parent);
    quest::CRowDlg dlg(kContactFaceDialog, mode, parent);
    dlg.AddField(kTypeHead, FieldKind::Radio);
    for (int id : {kFio, kPosition, kFax, kEmail})
        dlg.AddField(id, FieldKind::Text);
    // The phones are the national form's; leaving a mobile one picks its operator.
    for (const auto& [id, list] :
         {std::pair{int(kTel1), 0}, {int(kTel2), 0}, {int(kMob1), int(kOp1)}, {int(kMob2), int(kOp2)}}) {
        // A list id of 0 makes CPhoneEdit pick nothing, which suits the city numbers, as they have
        // no operator list.
        auto phone = std::make_unique<CPhoneEdit>();
        phone->SetOperatorCombo(list);
        dlg.AddField(id, FieldKind::Tel, std::move(phone));
    }
    for (int i = 0; i < 3; ++i)
        dlg.AddField(kQuestion1 + i, FieldKind::Check);
    sContactFaceRow work = row;
    // An existing row of type 0 or 1 is refreshed from the page whenever it is opened, so changes
    // made there since show up here. New rows and rows of type 2 skip this step.
    if (mode == 1 && grid && grid->fillFromPerson && (work.TypeCF == 0 || work.TypeCF == 1)) {
        // Starts as a copy of the row, so what the page's function does not set is carried over.
        sContactFaceRow person = work;
        grid->fillFromPerson(work.TypeCF, person);
        // What the page leaves empty keeps the row's own value.
        auto keep = [](char* target, size_t size, const char* own) {
            if (!target[0]) std::snprintf(target, size, "%s", own);
        };
        keep(person.FioCF, sizeof person.FioCF, work.FioCF);
        keep(person.PositionCF, sizeof person.PositionCF, work.PositionCF);
        keep(person.Tel1CF, sizeof person.Tel1CF, work.Tel1CF);
        keep(person.Tel2CF, sizeof person.Tel2CF, work.Tel2CF);
        keep(person.MobTel1CF, sizeof person.MobTel1CF, work.MobTel1CF);
        keep(person.MobTel2CF, sizeof person.MobTel2CF, work.MobTel2CF);
        // An operator of -1 means that the page supplied none for this place; the row's own
        // operator then goes with the row's own number.
        if (person.MobOp1CF < 0) person.MobOp1CF = work.MobOp1CF;
        if (person.MobOp2CF < 0) person.MobOp2CF = work.MobOp2CF;
        work = person;
    }
    ShowRow(dlg, work);
    dlg.onInit = [work](quest::CRowDlg& d) {
        // Names are added in operator order, so list position i is operator i. This is what lets
        // the stored number serve directly as the position below; -1 selects nothing.
        for (int id : {kOp1, kOp2})
            for (int i = 0; i < 4; ++i)
                d.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(OperatorName(i)));
        const std::pair<int, int> limits[] = {{kFio, 44}, {kPosition, 30}, {kFax, 11}, {kEmail, 30}};
        for (const auto& [id, limit] : limits)
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
        d.SendDlgItemMessage(kOp1, CB_SETCURSEL, static_cast<WPARAM>(work.MobOp1CF), 0);
        d.SendDlgItemMessage(kOp2, CB_SETCURSEL, static_cast<WPARAM>(work.MobOp2CF), 0);
        LockPersonFields(d, work.TypeCF == 0 || work.TypeCF == 1);
    };
    // A type chosen anew: the fields start afresh, a key person's from the page.
    dlg.onClick = [grid](quest::CRowDlg& d, int id) {
        // 1065 and 1166 are the second and third type buttons. Clicks on other controls must not
        // reset the fields.
        if (id != kTypeHead && id != 1065 && id != 1166) return;
        d.UpdateData(TRUE);
        sContactFaceRow fresh;
        fresh.TypeCF = d.Value(kTypeHead).number;
        if ((fresh.TypeCF == 0 || fresh.TypeCF == 1) && grid && grid->fillFromPerson) {
            grid->fillFromPerson(fresh.TypeCF, fresh);
            // A contact of type 0 starts with all three questions marked, one of type 1 with none.
            fresh.Question1CF = fresh.Question2CF = fresh.Question3CF = fresh.TypeCF == 0 ? 1 : 0;
        }
        ShowRow(d, fresh);
        // This brings the new values to the controls. The operator lists are not among the
        // dialog's values, so they are set by message afterwards.
        d.UpdateData(FALSE);
        d.SendDlgItemMessage(kOp1, CB_SETCURSEL, static_cast<WPARAM>(fresh.MobOp1CF), 0);
        d.SendDlgItemMessage(kOp2, CB_SETCURSEL, static_cast<WPARAM>(fresh.MobOp2CF), 0);
        LockPersonFields(d, fresh.TypeCF == 0 || fresh.TypeCF == 1);
    };
    const int ownType = row.TypeCF;
    // The operators' lists are read as the check passes (the lists hold no values of the dialog's).
    auto operators = std::make_shared<std::array<int, 2>>();
    dlg.check = [grid, ownType, mode, operators](quest::CRowDlg& d) -> quest::CRowDlg::Refusal {
        const int type = d.Value(kTypeHead).number;
        if (type < 0 || type > 2) return {"Выберите тип контактного лица.", kTypeHead};
        if ((type == 0 || type == 1) && !(mode == 1 && (ownType == 0 || ownType == 1)) && grid)
            for (const auto& other : grid->GetRows())
                if (other->TypeCF == type)
                    return {"Данный тип контакта уже находится в списке контактов.", kTypeHead};
        if (d.Value(kFio).text.IsEmpty()) return {"Укажите Ф.И.О. контактного лица.", kFio};
        if (d.Value(kPosition).text.IsEmpty())
            return {"Укажите занимаемую должность контактного лица.", kPosition};
        const CString tel1 = d.Value(kTel1).text, tel2 = d.Value(kTel2).text;
        const CString mob[2] = {d.Value(kMob1).text, d.Value(kMob2).text};
        if (tel1.IsEmpty() && tel2.IsEmpty() && mob[0].IsEmpty() && mob[1].IsEmpty())
            return {"Должно быть заполнено хотя бы одно поле с номером телефона.", kTel1};
        // Operator 4 stands for the city network, as in FillContactPhones, so a mobile number
        // entered as a city phone is refused with the number in the message.
        for (const auto& [tel, id] : {std::pair{tel1, int(kTel1)}, {tel2, int(kTel2)}})
            if (!tel.IsEmpty() && GetMobileOperator(tel) != 4) {
                CString text;
                text.Format("Телефон %s не принадлежит городской связи.", tel.GetString());
                return {text, id};
            }
        for (int i = 0; i < 2; ++i) {
            // The position is read by message while the list's window exists. CB_GETCURSEL gives
            // -1 when nothing is chosen, and that is the operator stored beside an empty number.
            const int op = static_cast<int>(d.SendDlgItemMessage(i ? kOp2 : kOp1, CB_GETCURSEL, 0, 0));
            const int opId = i ? kOp2 : kOp1;
            (*operators)[static_cast<size_t>(i)] = op;
            // Number and operator must come together: either one without the other is refused.
            // After that the number has to belong to the chosen operator, so choosing 2 for a
            // number that GetMobileOperator assigns to 1 is refused as well.
            if (mob[i].IsEmpty() && op >= 0 && op <= 3)
                return {i ? "Мобильный телефон №2 не задан." : "Мобильный телефон №1 не задан.",
                        i ? kMob2 : kMob1};
            if (!mob[i].IsEmpty() && (op < 0 || op > 3))
                return {i ? "Оператор №2 не задан." : "Оператор №1 не задан.", opId};
            if (!mob[i].IsEmpty() && GetMobileOperator(mob[i]) != op) {
                CString text;
                text.Format("Телефон %s не принадлежит оператору %s.", mob[i].GetString(), OperatorName(op));
                return {text, opId};
            }
        }
        // All eight texts are examined, as each of them becomes part of the saved row, where "~"
        // separates the keys.
        for (int id : {kFio, kPosition, kTel1, kTel2, kMob1, kMob2, kFax, kEmail})
            if (d.Value(id).text.Find('~') >= 0) return {quest::SeparatorMessage(), id};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    auto copy = [&](char* target, size_t size, int id) {
        std::snprintf(target, size, "%s", dlg.Value(id).text.GetString());
    };
    row.TypeCF = dlg.Value(kTypeHead).number;
    copy(row.FioCF, sizeof row.FioCF, kFio);
    copy(row.PositionCF, sizeof row.PositionCF, kPosition);
    copy(row.Tel1CF, sizeof row.Tel1CF, kTel1);
    copy(row.Tel2CF, sizeof row.Tel2CF, kTel2);
    copy(row.MobTel1CF, sizeof row.MobTel1CF, kMob1);
    copy(row.MobTel2CF, sizeof row.MobTel2CF, kMob2);
    // These positions were noted by the check that let the dialog close; the lists can no longer
    // be asked once DoModal has returned.
    row.MobOp1CF = (*operators)[0];
    row.MobOp2CF = (*operators)[1];
    copy(row.FaxCF, sizeof row.FaxCF, kFax);
    copy(row.EmailCF, sizeof row.EmailCF, kEmail);
    row.Question1CF = dlg.Value(kQuestion1).number;
    row.Question2CF = dlg.Value(kQuestion1 + 1).number;
    row.Question3CF = dlg.Value(kQuestion1 + 2).number;
    return true;
}

// ------------------------------------------------------------------ dialogs

namespace {

// A row dialog laid out a field a line: its label and its edit (a drop-down
// list for the ids in lists).
orn::res::DialogTemplate RowDialog(UINT id, std::vector<std::pair<int, const char*>> fields,
                                   std::vector<int> lists = {}, short width = 300) {
    // The label goes without an id and the control with its own; 'l' asks for a drop-down list and
    // 'e' for an edit. The surety dialog is the one caller here that names a list, its currency
    // 1270.
    std::vector<DialogLine> lines;
    for (const auto& [control, label] : fields)
        lines.push_back({quest::PageLayout::kNoId, label, control,
                         std::find(lists.begin(), lists.end(), control) != lists.end() ? 'l' : 'e'});
    return LinedDialog(id, lines, width, 130);
}

} // namespace

// The radio buttons' order gives the types 0, 1 and 2, and WS_GROUP on the label after them ends
// their group. For the two operator lists the height of 80 includes the part that drops down, so a
// small value would leave no room for the items.
orn::res::DialogTemplate ContactFaceDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kContactFaceDialog, "", 320, 220);
    const WORD no = quest::PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    t.items = {
        {kTypeHead, "Button", "Директор", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 7, 80, 12},
        {1065, "Button", "Главный бухгалтер", BS_AUTORADIOBUTTON, 95, 7, 90, 12},
        {1166, "Button", "Иное лицо", BS_AUTORADIOBUTTON, 195, 7, 80, 12},
        {no, "Static", "Ф. И. О.:", WS_GROUP, 7, 26, 100, 8},
        {kFio, "Edit", "", edit, 110, 24, 200, 12},
        {no, "Static", "Занимаемая должность:", 0, 7, 42, 100, 8},
        {kPosition, "Edit", "", edit, 110, 40, 200, 12},
        {no, "Static", "Тел. №1:", 0, 7, 58, 100, 8},
        {kTel1, "Edit", "", edit, 110, 56, 100, 12},
        {no, "Static", "Тел. №2:", 0, 7, 74, 100, 8},
        {kTel2, "Edit", "", edit, 110, 72, 100, 12},
        {no, "Static", "Факс:", 0, 7, 90, 100, 8},
        {kFax, "Edit", "", edit, 110, 88, 100, 12},
        {no, "Static", "E-mail:", 0, 7, 106, 100, 8},
        {kEmail, "Edit", "", edit, 110, 104, 200, 12},
        {no, "Static", "Мобильный телефон №1:", 0, 7, 122, 100, 8},
        {kMob1, "Edit", "", edit, 110, 120, 100, 12},
        {kOp1, "ComboBox", "", list, 215, 120, 95, 80},
        {no, "Static", "Мобильный телефон №2:", 0, 7, 138, 100, 8},
        {kMob2, "Edit", "", edit, 110, 136, 100, 12},
        {kOp2, "ComboBox", "", list, 215, 136, 95, 80},
        {kQuestion1, "Button", "Согласование условий финансирования", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 154,
         300, 12},
        {kQuestion1 + 1, "Button", "Подготовка документов для организации финансирования",
         WS_TABSTOP | BS_AUTOCHECKBOX, 7, 167, 300, 12},
        {kQuestion1 + 2, "Button", "Текущая работа по сопровождению кредитной сделки",
         WS_TABSTOP | BS_AUTOCHECKBOX, 7, 180, 300, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 200, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 200, 55, 14},
    };
    return t;
}

// The resource table takes its row dialogs from here, so a new one has to be listed before an Edit
// function can open it by id. The taking dialog gets kTakingSums, the same value that
// MakeTakingWnd gives to the grid, so that both address the same controls.
std::vector<orn::res::DialogTemplate> TableDialogTemplates() {
    return {OverdraftDialogTemplate(),
            quest::TakingDialogTemplate(kTakingDialog, kTakingSums),
            RowDialog(kOrganizDialog, {{1002, "Наименование предприятия, адрес:"},
                                       {1092, "Вид деятельности:"},
                                       {1093, "Должность:"}}),
            ContactFaceDialogTemplate(),
            FundDialogTemplate(),
            RowDialog(kSponsorShipDialog,
                      {{1179, "Наименование кредитора:"},
                       {1180, "Сумма поручительства:"},
                       {1270, "Валюта:"},
                       {1002, "За кого предоставлено поручительство:"},
                       {1182, "Срок договора, года (лет):"}},
                      {1270}),
            RowDialog(kCardIndexDialog, {{1179, "Наименование банка:"},
                                         {1186, "Сумма всего:"},
                                         {1187, "Группа 1: сумма возникновения:"},
                                         {1188, "Группа 1: дата возникновения:"},
                                         {1189, "Группа 2: сумма возникновения:"},
                                         {1190, "Группа 2: дата возникновения:"}}),
            RowDialog(kLicenseDialog, {{1128, "Номер лицензии:"},
                                       {1129, "Кем выдан:"},
                                       {1130, "Когда выдан:"},
                                       {1131, "Срок действия:"},
                                       {1132, "Какие виды деятельности:"}})};
}

// Adapts the common takings table to this questionnaire. monthParam is a printf pattern: a number
// replaces %d to form the name of a month's parameter.
std::unique_ptr<quest::CTakingWnd> MakeTakingWnd() {
    quest::TakingNames names;
    names.monthParam = "YearTaking%d";
    names.dialog = kTakingDialog;
    names.sums = kTakingSums;
    names.badMonth = "Введите корректную дату.";
    names.badMonthIcon = MB_ICONINFORMATION;
    names.laterYearRefused = false;
    names.bankTitle = "Код банка";
    return std::make_unique<quest::CTakingWnd>(names);
}

// Presets up to six months that precede the form's date. For 15 June 2024 the start is 15 December
// 2023, moved to the 1st, and the loop sets December to May at places 0 to 5.
void PresetTakingMonths(quest::CTakingWnd& wnd, const Date& formDate) {
    Date month = formDate;
    month.AddMonth(-6);
    // With the day at 1, stepping by a month cannot meet a day that the next month lacks.
    month.SetDay(1);
    // The counter bounds the six places; the date and month tests stop the run before it reaches
    // the form's own month.
    for (int i = 0; i < 6 && month.ToLong() < formDate.ToLong() && month.GetMonth() != formDate.GetMonth();
         ++i) {
        wnd.SetMonth(i, month);
        month.AddMonth(1);
    }
}

// Checks a saved takings text without opening a window. A failed read leaves its error in message.
// After that, haveTaking of 1 demands at least one row, while any other value lets an empty table
// pass, and a nonzero sum demands a month for its column.
bool CheckTaking(const char* text, const CString& caption, long haveTaking, const CString (&months)[6],
                 CString& message) {
    quest::Rows<quest::sTakingRow> rows;
    if (!quest::ReadTable(quest::TakingSpec(), rows, text, {"_TableTaking", caption}, message)) return false;
    // The comma operator stores the message and then makes false the value returned.
    if (haveTaking == 1 && rows.empty())
        return message = "Требуется указать сведения о поступлении на счет", false;
    // Sum[i] belongs to months[i]. A month counts as given when its text is exactly seven
    // characters long; a column whose sums are all zero may go without one.
    for (const auto& row : rows)
        for (int i = 0; i < 6; ++i)
            if (row->Sum[i] != 0 && months[i].GetLength() != 7)
                return message = "Месяцы поступления на счета в другие банки заданы некорректно.", false;
    return true;
}

// The names must match the questionnaire's parameters letter for letter. An unknown name gives a
// default binding without a window, so a caller has to test for that before using it.
TableBinding MakeTable(const char* param) {
    const CString name = param;
    if (name == "_TableTaking") return Bind(MakeTakingWnd());
    if (name == "_TableOverdraft") return Bind(std::make_unique<COverdraftWnd>());
    if (name == "_TableLicense") return Bind(std::make_unique<CLicenseWnd>());
    if (name == "_TableCardIndex") return Bind(std::make_unique<CCardIndexWnd>());
    if (name == "_TableFund") return Bind(std::make_unique<CFundWnd>());
    if (name == "_TableSponsorship") return Bind(std::make_unique<CSponsorShipWnd>());
    if (name == "_TableOrganizD") return Bind(std::make_unique<COrganizWnd>(0));
    if (name == "_TableOrganizB") return Bind(std::make_unique<COrganizWnd>(1));
    if (name == "_TableContactFace") return Bind(std::make_unique<CContactFaceWnd>());
    return {};
}

} // namespace tressal
