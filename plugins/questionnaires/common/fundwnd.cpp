#include "fundwnd.h"

#include <cstdio>

#include "addressdlg.h"
#include "rowaddress.h"
#include "rowcells.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/stredit.h"
#include "digitedit.h"
#include "fieldview.h"
#include "pagelayout.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

void FundPersonOfPage(CFieldFormView& page, const char* suffix, const sAddress& registration, FundPerson& p) {
    auto name = [suffix](const char* base) { return CString(base) + suffix; };
    p.second = page.Text(name("SecondName"));
    p.first = page.Text(name("FirstName"));
    p.patronymic = page.Text(name("Patronymic"));
    p.country = page.Value(name("Country")).code;
    p.address = registration;
    p.docType = page.Value(name("TypeDoc")).code;
    p.series = page.Text(name("Series"));
    p.issued = page.Text(name("Issued"));
    p.personal = page.Text(name("PersonalNumber"));
    p.given = page.Value(name("DateGive")).date;
}

// Named, not anonymous: the kit is compiled as one unit.
namespace fundui {

enum {
    kLegal = 1283,
    kPerson = 1065,
    kPersons = 1074,
    kResident = 1272,
    kNonResident = 1038,
    kFizType = 1486,
    kFizLabel = 1586,
    kGroup = 1472,
    kSurnameLabel = 1427,
    kNameLabel = 1428,
    kPatronymicLabel = 1429,
    kFormLabel = 1474,
    kTitleLabel = 1426,
    kSurname = 1284,
    kFirstName = 1285,
    kPatronymic = 1286,
    kForm = 1473,
    kTitle = 1022,
    kAddress = 1478,
    kAddressButton = 1557,
    kUnp = 1034,
    kDocType = 1464,
    kSeries = 1296,
    kPersonal = 1298,
    kIssued = 1141,
    kGiven = 1299,
    kWorkHere = 1571,
    kWorkElsewhere = 1572,
    kWorkOther = 1573,
    kShare = 1024,
    // The help buttons of the type, the person kind, the number, the personal number and the issuer.
    kTypeHelp = 1116,
    kFizHelp = 1117,
    kSeriesHelp = 1114,
    kPersonalHelp = 1113,
    kIssuedHelp = 1115
};

const char* const kFizTypes[] = {"Иное физ.лицо", "Руководитель", "Главный бухгалтер"};
const char* const kDocTypes[] = {"Паспорт", "Вид на жительство", "Иное"};

template <size_t N> void Put(char (&to)[N], const CString& from) {
    std::snprintf(to, N, "%s", from.GetString());
}

CString Trimmed(const CString& text) {
    CString s = text;
    s.Trim();
    return s;
}

CString DateText(const Date& d) {
    char text[Date::StrSize] = {};
    return d.ToLong() == 0 ? CString() : CString(d.ToStr(text, DATE_DDMMYYYY));
}

// What the dialog holds besides its bound fields.
struct FundState {
    sAddress address;
    const FundPersonSource* persons = nullptr;
};

int FizType(CRowDlg& d) {
    const LRESULT i = d.SendDlgItemMessage(kFizType, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(d.SendDlgItemMessage(kFizType, CB_GETITEMDATA, i, 0));
}

void SetFizType(CRowDlg& d, int type) {
    d.SendDlgItemMessage(kFizType, CB_SETCURSEL, type >= 0 && type <= 2 ? type : static_cast<WPARAM>(-1), 0);
}

void Show(CRowDlg& d, std::initializer_list<int> ids, bool show) {
    for (int id : ids)
        if (CWnd* w = d.GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void Enable(CRowDlg& d, std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(enable);
}

void ClearAddress(CRowDlg& d, FundState& s) {
    s.address.Clear();
    s.address.TypeLocality = s.address.TypeStreet = s.address.TypeFlat = -1;
    s.address.Country = 0;
    d.Value(kAddress).text.Empty();
}

void ClearDocument(CRowDlg& d) {
    for (int id : {kSeries, kIssued, kPersonal})
        d.Value(id).text.Empty();
    d.Value(kDocType).code = -1;
    d.Value(kGiven).date = Date(0L);
}

// A legal person has a taxpayer number unless he is a non-resident.
void EnableUnp(CRowDlg& d) {
    Enable(d, {kUnp}, d.Value(kLegal).number == 0 && d.Value(kResident).number != 1);
}

void MainJobRule(CRowDlg& d) {
    const bool other = d.Value(kWorkHere).number == 1;
    if (!other) d.Value(kWorkOther).text.Empty();
    Enable(d, {kWorkOther}, other);
}

void TypeFounderRule(CRowDlg& d, FundState& s) {
    const int type = d.Value(kLegal).number;
    const std::initializer_list<int> person = {kSurname,      kFirstName, kPatronymic,
                                               kSurnameLabel, kNameLabel, kPatronymicLabel};
    const std::initializer_list<int> legal = {kForm, kTitle, kFormLabel, kTitleLabel, kGroup};
    if (type == 0 || type == 1) {
        if (d.Value(kResident).number < 0) d.Value(kResident).number = 0;
    }
    if (type == 0) {
        for (int id : {kSurname, kFirstName, kPatronymic})
            d.Value(id).text.Empty();
        ClearDocument(d);
        Show(d, person, false);
        Show(d, {kFizType, kFizLabel, kFizHelp}, false);
        SetFizType(d, -1);
        d.SetDlgItemText(kGroup, "Полное наименование");
        d.SetDlgItemText(kFormLabel, "Организационно-правовая форма:");
        d.SetDlgItemText(kTitleLabel, "Название:");
        Show(d, legal, true);
        Enable(d, {kAddress, kAddressButton, kResident, kNonResident}, true);
        Enable(d, {kDocType, kSeries, kIssued, kPersonal, kGiven}, false);
        d.Value(kWorkHere).number = -1;
        d.Value(kWorkOther).text.Empty();
        Enable(d, {kWorkHere, kWorkElsewhere, kWorkOther}, false);
    } else if (type == 1) {
        for (int id : {kForm, kTitle, kUnp})
            d.Value(id).text.Empty();
        Show(d, legal, false);
        Show(d, {kFizType, kFizLabel, kFizHelp}, true);
        Show(d, person, true);
        Enable(d, person, true);
        Enable(d,
               {kAddress, kAddressButton, kDocType, kSeries, kIssued, kPersonal, kGiven, kResident,
                kNonResident, kWorkHere, kWorkElsewhere},
               true);
    } else if (type == 2) {
        for (int id : {kSurname, kFirstName, kPatronymic, kForm, kTitle, kUnp})
            d.Value(id).text.Empty();
        ClearDocument(d);
        ClearAddress(d, s);
        d.Value(kResident).number = -1;
        SetFizType(d, -1);
        Show(d, {kFizType, kFizLabel, kFizHelp}, false);
        Show(d, legal, false);
        Show(d, person, true);
        Enable(d, person, false);
        Enable(d,
               {kAddress, kAddressButton, kDocType, kSeries, kIssued, kPersonal, kGiven, kResident,
                kNonResident},
               false);
        d.Value(kWorkHere).number = -1;
        d.Value(kWorkOther).text.Empty();
        Enable(d, {kWorkHere, kWorkElsewhere, kWorkOther}, false);
    }
    if (type >= 0 && type <= 2) {
        d.SetDlgItemText(kSurnameLabel, "Фамилия:");
        d.SetDlgItemText(kNameLabel, "Имя:");
        d.SetDlgItemText(kPatronymicLabel, "Отчество:");
    }
    EnableUnp(d);
}

const std::initializer_list<int> kPersonFields = {
    kResident, kNonResident, kSurname, kFirstName, kPatronymic, kAddress,  kAddressButton,
    kDocType,  kSeries,      kIssued,  kPersonal,  kGiven,      kWorkHere, kWorkElsewhere};

// The head or the chief accountant is taken from the key persons page and
// locked; another person is typed.
void FizTypeRule(CRowDlg& d, FundState& s, bool start) {
    if (d.Value(kLegal).number != 1) return;
    const int fiz = FizType(d);
    FundPerson p;
    if ((fiz == 1 || fiz == 2) && s.persons && *s.persons && (*s.persons)(fiz, p)) {
        d.Value(kSurname).text = p.second;
        d.Value(kFirstName).text = p.first;
        d.Value(kPatronymic).text = p.patronymic;
        s.address = p.address;
        d.Value(kAddress).text = p.address.Address;
        d.Value(kDocType).code = p.docType;
        d.Value(kSeries).text = p.series;
        d.Value(kIssued).text = p.issued;
        d.Value(kPersonal).text = p.personal;
        d.Value(kGiven).date = p.given;
        d.Value(kResident).number = p.country == 112 || p.country <= 0 ? 0 : 1;
        d.Value(kWorkHere).number = 0;
        Enable(d, kPersonFields, false);
    } else if (fiz == 0 && !start) {
        d.Value(kResident).number = 0;
        for (int id : {kSurname, kFirstName, kPatronymic})
            d.Value(id).text.Empty();
        ClearAddress(d, s);
        ClearDocument(d);
        d.Value(kWorkHere).number = -1;
        Enable(d, kPersonFields, true);
    } else {
        Enable(d, kPersonFields, true);
    }
    MainJobRule(d);
}

CRowDlg::Refusal CheckFund(CRowDlg& d, const FundState& s, sFundRow& r) {
    r = sFundRow();
    const int type = d.Value(kLegal).number, resident = d.Value(kResident).number;
    if (type < 0 || type > 2) return {"Выберите тип учредителя", kLegal};
    r.TypeFund = type;
    r.ResidentFund = resident;
    if (type == 0) {
        if (resident != 0 && resident != 1) return {"Выберите резидент/нерезидент", kResident};
        if (d.Value(kForm).text.IsEmpty()) return {"Введите организационно-правовую форму", kForm};
        if (d.Value(kTitle).text.IsEmpty()) return {"Введите наименование учредителя", kTitle};
        Put(r.LegalNameFund, d.Value(kForm).text);
        Put(r.NameFund, d.Value(kTitle).text);
    }
    if (type == 1) {
        const int fiz = FizType(d);
        if (fiz < 0 || fiz > 2) return {"Выберите тип физического лица", kFizType};
        r.TypeFiz = fiz;
        if (resident != 0 && resident != 1) return {"Выберите резидент/нерезидент", kResident};
        if (fiz == 0) {
            if (d.Value(kSurname).text.IsEmpty()) return {"Введите фамилию учредителя", kSurname};
            if (d.Value(kFirstName).text.IsEmpty()) return {"Введите имя учредителя", kFirstName};
            Put(r.FirstFund, d.Value(kSurname).text);
            Put(r.SecondFund, d.Value(kFirstName).text);
            Put(r.PatronymicFund, d.Value(kPatronymic).text);
        }
    }
    if (type == 2) {
        Put(r.FirstFund, "Физические лица");
        r.ResidentFund = -1;
    }
    const sAddress& a = s.address;
    if (const CString overflow = TerritoryOverflow(a, static_cast<int>(sizeof r.AreaFund) - 1);
        !overflow.IsEmpty())
        return {overflow, kAddressButton};
    WriteRowAddress(r, a, d.Value(kAddress).text, FundAddress());
    if (type == 0 && resident == 0) {
        const CString unp = d.Value(kUnp).text;
        if (unp.IsEmpty() || unp == "0") return {"Введите УНН", kUnp};
        Put(r.UNNFund, unp.Left(9));
    }
    r.TypeDocFund = static_cast<int>(d.Value(kDocType).code);
    Put(r.SeriesFund, d.Value(kSeries).text);
    Put(r.IssuedFund, d.Value(kIssued).text);
    Put(r.PersonalFund, d.Value(kPersonal).text);
    r.DateGiveFund = d.Value(kGiven).date;
    if (type == 1 && r.TypeFiz == 0) {
        if (r.TypeDocFund == -1) return {"Выберите тип документа", kDocType};
        if (!r.SeriesFund[0]) return {"Введите номер паспорта", kSeries};
        if (!r.IssuedFund[0]) return {"Введите кем выдан паспорт", kIssued};
        if (r.DateGiveFund.ToLong() == 0) return {"Введите дату выдачи", kGiven};
        if (r.DateGiveFund > Date()) return {"Дата выдачи не может быть больше текущей даты", kGiven};
    }
    if (type == 1) {
        r.WorkPlaceFund = d.Value(kWorkHere).number;
        if (r.WorkPlaceFund != 0 && r.WorkPlaceFund != 1) return {"Выберите место работы", kWorkHere};
        if (r.WorkPlaceFund == 1 && d.Value(kWorkOther).text.IsEmpty())
            return {"Введите иное предприятие", kWorkOther};
        Put(r.WorkPlaceOtherFund, d.Value(kWorkOther).text);
    }
    const double share = d.Value(kShare).real;
    if (!(share > 0) || share > 100) return {"Введите корректное значение доли в уставном фонде", kShare};
    r.PercentFund = share;
    return {};
}

CString FundCell(const sFundRow& r, ROWCOL col) {
    switch (col) {
    case 1:
        return FundCellText(r);
    case 2:
        return r.ResidentFund == 0 ? "резидент" : r.ResidentFund == 1 ? "нерезидент" : "";
    case 3: {
        CString text;
        text.Format(r.PercentFund == 100 ? "%.0f" : "%.4f", r.PercentFund);
        return text;
    }
    case 4:
        return r.WorkPlaceFund == 0   ? CString("данное предприятие")
               : r.WorkPlaceFund == 1 ? CString(r.WorkPlaceOtherFund)
                                      : CString();
    default:
        return CString();
    }
}

CString CellText(const sFundRow& r) {
    if (r.TypeFund == 1 && r.TypeFiz == 1) return "Руководитель";
    if (r.TypeFund == 1 && r.TypeFiz == 2) return "Главный бухгалтер";
    CString text = FundPrintName(r);
    const CString address = Trimmed(r.AddressFund);
    CString document;
    if (r.TypeFund == 0) document = r.UNNFund;
    if (r.TypeFund == 1) {
        const int doc = r.TypeDocFund;
        document.Format("%s %s выдан %s %s", doc >= 1 && doc <= 3 ? kDocTypes[doc - 1] : "", r.SeriesFund,
                        r.IssuedFund, DateText(r.DateGiveFund).GetString());
        if (r.PersonalFund[0]) document += CString(", ") + r.PersonalFund;
    }
    document = Trimmed(document);
    if (!address.IsEmpty()) text += "; " + address;
    if (!document.IsEmpty()) text += "; " + document;
    return text;
}

bool Edit(sFundRow& row, int mode, CWnd* parent, const FundPersonSource& persons, const FundDialogLook& look);
orn::res::DialogTemplate Template();

} // namespace fundui

CString FundCellText(const sFundRow& r) {
    return fundui::CellText(r);
}

CFundWnd::CFundWnd()
    : CTableWnd<sFundRow>(
          FundSpec(), "Распределение уставного фонда",
          {{"Учредитель (для юридических лиц указывается полное наименование предприятия, юридический адрес, "
            "УНП; для физических лиц - Ф.И.О., паспортные данные, домашний адрес)",
            50, true},
           {"Резидентство", 14},
           {"Доля в уставном фонде, %", 12, true},
           {"Основное место работы (указывается для физических лиц)", 20, true}},
          fundui::FundCell,
          [this](sFundRow& row, int mode, CWnd* parent) {
              return EditFund(row, mode, parent, MainFacesPage, dialogLook);
          },
          true) {
    m_headerHeight = 56; // the founder's title takes four lines
}

bool EditFund(sFundRow& row, int mode, CWnd* parent, const FundPersonSource& persons,
              const FundDialogLook& look) {
    return fundui::Edit(row, mode, parent, persons, look);
}

orn::res::DialogTemplate FundDialogTemplate() {
    return fundui::Template();
}

namespace fundui {

bool Edit(sFundRow& row, int mode, CWnd* parent, const FundPersonSource& persons,
          const FundDialogLook& look) {
    CRowDlg dlg(kFundDialog, mode, parent);
    dlg.icon = MB_ICONEXCLAMATION;
    dlg.AddField(kLegal, FieldKind::Radio);
    dlg.AddField(kResident, FieldKind::Radio);
    for (int id : {kSurname, kFirstName, kPatronymic, kForm, kTitle, kAddress, kIssued, kWorkOther})
        dlg.AddField(id, FieldKind::Text);
    dlg.AddField(kUnp, FieldKind::Text, std::make_unique<UNNEdit>());
    dlg.AddField(kDocType, FieldKind::Code, std::make_unique<CTypeDocumentCombo>());
    dlg.AddField(kSeries, FieldKind::Text, std::make_unique<CLatinUpperEdit>());
    dlg.AddField(kPersonal, FieldKind::Text, std::make_unique<CLatinUpperEdit>());
    dlg.AddField(kGiven, FieldKind::Date, std::make_unique<DateEdit>());
    dlg.AddField(kWorkHere, FieldKind::Radio);
    auto share = std::make_unique<FloatEditM>();
    share->SetDigits(look.shareDigits, 4);
    dlg.AddField(kShare, FieldKind::Number, std::move(share));

    FundState s;
    s.persons = &persons;
    s.address.TypeLocality = s.address.TypeStreet = s.address.TypeFlat = -1;
    dlg.Value(kDocType).code = 1;
    int fiz = -1;
    if (mode == 1) {
        dlg.Value(kLegal).number = row.TypeFund;
        dlg.Value(kResident).number = row.ResidentFund;
        dlg.Value(kSurname).text = row.FirstFund;
        dlg.Value(kFirstName).text = row.SecondFund;
        dlg.Value(kPatronymic).text = row.PatronymicFund;
        dlg.Value(kForm).text = row.LegalNameFund;
        dlg.Value(kTitle).text = row.NameFund;
        dlg.Value(kAddress).text = row.AddressFund;
        dlg.Value(kUnp).text = row.UNNFund;
        dlg.Value(kDocType).code = row.TypeDocFund;
        dlg.Value(kSeries).text = row.SeriesFund;
        dlg.Value(kIssued).text = row.IssuedFund;
        dlg.Value(kPersonal).text = row.PersonalFund;
        dlg.Value(kGiven).date = row.DateGiveFund;
        dlg.Value(kWorkHere).number = row.WorkPlaceFund;
        dlg.Value(kWorkOther).text = row.WorkPlaceOtherFund;
        dlg.Value(kShare).real = row.PercentFund;
        ReadRowAddress(row, s.address, FundAddress());
        fiz = row.TypeFiz;
    }
    dlg.onInit = [fiz](CRowDlg& d) {
        for (const auto& [id, width] : {std::pair{kSurname, 20},
                                        {kFirstName, 20},
                                        {kPatronymic, 20},
                                        {kForm, 150},
                                        {kTitle, 200},
                                        {kSeries, 14},
                                        {kPersonal, 14},
                                        {kIssued, 200},
                                        {kWorkOther, 200}})
            d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(width), 0);
        for (int i = 0; i < 3; ++i) {
            const LRESULT at =
                d.SendDlgItemMessage(kFizType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kFizTypes[i]));
            d.SendDlgItemMessage(kFizType, CB_SETITEMDATA, static_cast<WPARAM>(at), i);
        }
        SetFizType(d, fiz);
    };
    bool started = false;
    dlg.onClick = [&s, &started](CRowDlg& d, int id) {
        if (GetHelpTopic(kFundDialog, id) != 0) {
            ShowFieldHelp(&d, kFundDialog, id);
            return;
        }
        if (!started) return;
        d.UpdateData(TRUE);
        if (id == kLegal || id == kPerson || id == kPersons) {
            TypeFounderRule(d, s);
            d.UpdateData(FALSE);
        }
        if (id == kResident || id == kNonResident) {
            const int type = d.Value(kLegal).number;
            if ((type == 0 && d.Value(kResident).number == 1) || type == 1 || type == 2)
                d.Value(kUnp).text = "0";
            EnableUnp(d);
            d.UpdateData(FALSE);
        }
        if (id == kWorkHere || id == kWorkElsewhere) {
            MainJobRule(d);
            d.UpdateData(FALSE);
        }
        if (id == kAddressButton) {
            sAddress edited = s.address;
            CStructAddressDlg addressDlg(edited, &d);
            addressDlg.refuseCellEnd = true;
            if (addressDlg.DoModal() == IDOK) {
                edited.MakeText(MainConnection);
                s.address = edited;
                d.Value(kAddress).text = edited.Address;
                d.UpdateData(FALSE);
            }
            d.NextDlgCtrl();
        }
    };
    dlg.onCommand = [&s, &started](CRowDlg& d, int id, int code) {
        if (!started || id != kFizType || code != CBN_SELCHANGE) return;
        d.UpdateData(TRUE);
        FizTypeRule(d, s, false);
        d.UpdateData(FALSE);
    };
    sFundRow result;
    dlg.check = [&s, &result](CRowDlg& d) { return CheckFund(d, s, result); };
    // The rules run once the values are shown, as the dialog opens.
    dlg.onShown = [&s, &started, &look](CRowDlg& d) {
        if (!look.linePicture)
            for (int id : {kTypeHelp, kFizHelp, kSeriesHelp, kPersonalHelp, kIssuedHelp})
                ShowHelpPicture(d.GetDlgItem(id));
        d.UpdateData(TRUE);
        TypeFounderRule(d, s);
        FizTypeRule(d, s, true);
        MainJobRule(d);
        d.UpdateData(FALSE);
        started = true;
    };
    if (dlg.DoModal() != IDOK) return false;
    row = result;
    return true;
}

orn::res::DialogTemplate Template() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kFundDialog, "", 340, 262);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Тип учредителя:", 0, 7, 8, 52, 8},
        {kTypeHelp, "Button", "?", WS_TABSTOP, 56, 6, 12, 12},
        {kLegal, "Button", "Юридическое лицо", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 70, 7, 80, 10},
        {kPerson, "Button", "Физическое лицо", BS_AUTORADIOBUTTON, 155, 7, 80, 10},
        {kPersons, "Button", "Физические лица", BS_AUTORADIOBUTTON, 240, 7, 80, 10},
        {kResident, "Button", "резидент /", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 70, 21, 55, 10},
        {kNonResident, "Button", "нерезидент", BS_AUTORADIOBUTTON, 130, 21, 60, 10},
        {kFizLabel, "Static", "Тип:", 0, 200, 22, 20, 8},
        {kFizType, "ComboBox", "", WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, 222, 20, 96, 60},
        {kFizHelp, "Button", "?", WS_TABSTOP, 321, 20, 12, 12},
        {kGroup, "Button", "", BS_GROUPBOX, 7, 34, 326, 56},
        {kSurnameLabel, "Static", "", 0, 13, 47, 70, 8},
        {kSurname, "Edit", "", edit, 90, 45, 236, 12},
        {kNameLabel, "Static", "", 0, 13, 61, 70, 8},
        {kFirstName, "Edit", "", edit, 90, 59, 236, 12},
        {kPatronymicLabel, "Static", "", 0, 13, 75, 70, 8},
        {kPatronymic, "Edit", "", edit, 90, 73, 236, 12},
        {kFormLabel, "Static", "", 0, 13, 47, 120, 8},
        {kForm, "Edit", "", edit, 135, 45, 191, 12},
        {kTitleLabel, "Static", "", 0, 13, 61, 120, 8},
        {kTitle, "Edit", "", edit, 135, 59, 191, 12},
        {no, "Static", "Адрес:", 0, 7, 98, 40, 8},
        {kAddress, "Edit", "", edit | ES_READONLY, 50, 96, 223, 12},
        {kAddressButton, "Button", "Задать...", WS_TABSTOP, 278, 95, 55, 14},
        {no, "Static", "УНП:", 0, 7, 114, 40, 8},
        {kUnp, "Edit", "", edit, 50, 112, 60, 12},
        {no, "Static", "Документ:", 0, 120, 114, 40, 8},
        {kDocType, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 165, 112, 168, 60},
        {no, "Static", "Номер:", 0, 7, 130, 40, 8},
        {kSeries, "Edit", "", edit | ES_UPPERCASE, 50, 128, 70, 12},
        {kSeriesHelp, "Button", "?", WS_TABSTOP, 122, 128, 12, 12},
        {no, "Static", "Личный номер:", 0, 140, 130, 55, 8},
        {kPersonal, "Edit", "", edit | ES_UPPERCASE, 200, 128, 80, 12},
        {kPersonalHelp, "Button", "?", WS_TABSTOP, 283, 128, 12, 12},
        {no, "Static", "Кем выдан:", 0, 7, 146, 40, 8},
        {kIssued, "Edit", "", edit, 50, 144, 268, 12},
        {kIssuedHelp, "Button", "?", WS_TABSTOP, 321, 144, 12, 12},
        {no, "Static", "Дата выдачи:", 0, 7, 162, 45, 8},
        {kGiven, "Edit", "", edit, 55, 160, 60, 12},
        {no, "Button", "Основное место работы", BS_GROUPBOX, 7, 178, 326, 40},
        {kWorkHere, "Button", "данное предприятие", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 13, 190, 90,
         10},
        {kWorkElsewhere, "Button", "иное предприятие", BS_AUTORADIOBUTTON, 110, 190, 80, 10},
        {kWorkOther, "Edit", "", edit, 13, 202, 313, 12},
        {no, "Static", "Доля в уставном фонде, %:", 0, 7, 226, 100, 8},
        {kShare, "Edit", "", edit, 110, 224, 60, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 243, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 175, 243, 55, 14},
    };
    return t;
}

} // namespace fundui

} // namespace quest
