#include "founders.h"

#include <cmath>
#include <cstdio>

#include "platform/marvosql/marvosql.h"
#include "rowaddress.h"

namespace quest {

namespace {

using R = sFundRow;

// A field given only where the row's kind asks for it.
template <class F> TableField<R> RequiredWhen(TableField<R> f, F needed) {
    auto read = f.Read;
    f.Read = [read, needed](R& r, const std::string& v) {
        if (v.empty() && needed(r)) return ValueRead::Empty;
        return read(r, v);
    };
    return f;
}

bool OtherPerson(const R& r) {
    return r.TypeFund == 1 && r.TypeFiz == 0;
}

CString Trimmed(const char* text) {
    CString s = text;
    s.Trim();
    return s;
}

CString DateText(const Date& d) {
    char text[Date::StrSize] = {};
    return d.ToStr(text, DATE_DDMMYYYY);
}

// The founder's document line for the print: the UNP of a legal person, a
// natural person's passport data.
CString DocumentText(const R& r) {
    CString text;
    if (r.TypeFund == 0 && std::atol(r.UNNFund) != 0) return r.UNNFund;
    if (r.TypeFund != 1) return text;
    text.Format("%s выдан %s %s", r.SeriesFund, r.IssuedFund, DateText(r.DateGiveFund).GetString());
    if (r.PersonalFund[0]) text += CString(", ") + r.PersonalFund;
    return text;
}

CString ResidentText(int resident) {
    return resident == 0 ? "резидент" : resident == 1 ? "нерезидент" : "";
}

} // namespace

CString FundPrintName(const sFundRow& r) {
    CString name;
    switch (r.TypeFund) {
    case 0:
        name = CString(r.LegalNameFund) + " ";
        if (r.NameFund[0] == '"' || r.NameFund[0] == '\'')
            name += r.NameFund;
        else if (r.NameFund[0])
            name += CString("\"") + r.NameFund + "\"";
        break;
    case 1:
        name = CString(r.FirstFund) + " " + r.SecondFund;
        if (r.PatronymicFund[0]) name += CString(" ") + r.PatronymicFund;
        break;
    case 2:
        name = r.FirstFund;
        break;
    default:
        break;
    }
    return name.Left(200);
}

const RowAddressMembers<sFundRow>& FundAddress() {
    static const RowAddressMembers<R> members{
        &R::CountryFund,  &R::IndexFund,      &R::AreaFund,    &R::RegionFund,  &R::TypeLocalityFund,
        &R::LocalityFund, &R::TypeStreetFund, &R::StreetFund,  &R::HouseFund,   &R::HousingFund,
        &R::TypeFlatFund, &R::FlatFund,       &R::AddressFund, &R::TypeFlatName};
    return members;
}

const TableSpec<sFundRow>& FundSpec() {
    static const TableSpec<R> spec = [] {
        TableSpec<R> s;
        s.ClassName = "CFundWnd";
        s.FormatMessageId = 2;
        s.KeyList =
            "TypeFund=тип учредителя~LegalNameFund=организационно-правовая форма~NameFund=полное "
            "наименование учредителя~FirstFund=фамилия~SecondFund=имя~PatronymicFund=отчество~IndexFund="
            "индекс-адрес~AreaFund=область-адрес~RegionFund=район-адрес~TypeLocalityFund=тип "
            "н.п.-адрес~LocalityFund=наименование н.п.-адрес~TypeStreetFund=тип "
            "улицы-адрес~StreetFund=наименование улицы-адрес~HouseFund=номер дома-адрес~HousingFund="
            "корпус-адрес~FlatFund=номер тквартиры-адрес~AddressFund=полный адрес~UNNFund=УНП~TypeDocFund="
            "тип документа удов. личность~SeriesFund=номер и серия~IssuedFund=орган выдавший "
            "документ~DateGiveFund=дата выдачи~PersonalFund=личный номер~PspFund=УНП либо паспортные "
            "данные~FundPrint=для печати~ResidentFund=резидент или не резидент~WorkPlaceFund=основное "
            "место работы~WorkPlaceOtherFund=наименование иного предприятия~WorkPlacePrint=для печати "
            "места работы~PercentFund=проценты~...";
        TableField<R> type = IntField("TypeFund", &R::TypeFund, "Тип учредителя", true, 0, 2);
        {
            auto read = type.Read;
            type.Read = [read](R& r, const std::string& v) {
                const ValueRead got = read(r, v);
                if (got == ValueRead::Stored) r.TypeFiz = r.TypeFund == 1 ? 0 : -1;
                return got;
            };
        }
        TableField<R> fiz = IntField("TypeFiz", &R::TypeFiz, "Тип физического лица");
        fiz.Read = [](R& r, const std::string& v) {
            if (r.TypeFund != 1 || v.empty()) return ValueRead::Stored;
            const long n = std::atol(v.c_str());
            if (n < 0 || n > 2) return ValueRead::Empty;
            r.TypeFiz = static_cast<int>(n);
            return ValueRead::Stored;
        };
        const auto legal = [](const R& r) { return r.TypeFund == 0; };
        TableField<R> resident{"ResidentFund", "Резидент/нерезидент", 0, {}, {}};
        resident.Write = [](const R& r) { return ResidentText(r.ResidentFund); };
        resident.Read = [](R& r, const std::string& v) {
            r.ResidentFund = v == "резидент" ? 0 : v == "нерезидент" ? 1 : -1;
            return r.TypeFund == 1 && r.ResidentFund < 0 ? ValueRead::Empty : ValueRead::Stored;
        };
        TableField<R> work = IntField("WorkPlaceFund", &R::WorkPlaceFund, "Основное место работы");
        work.Read = [](R& r, const std::string& v) {
            r.WorkPlaceFund = v == "0" ? 0 : v == "1" ? 1 : -1;
            return r.TypeFund == 1 && r.WorkPlaceFund < 0 ? ValueRead::Empty : ValueRead::Stored;
        };
        TableField<R> percent = RequiredRealField("PercentFund", &R::PercentFund, "Доля в уставном фонде");
        percent.Write = [](const R& r) {
            CString text;
            text.Format(r.PercentFund == 100 ? "%.0f" : "%.4f", r.PercentFund);
            return text;
        };
        s.Fields = {
            type,
            fiz,
            RequiredWhen(TextField("LegalNameFund", &R::LegalNameFund, "Организационно-правовая форма"),
                         legal),
            RequiredWhen(TextField("NameFund", &R::NameFund, "Учредитель"), legal),
            RequiredWhen(TextField("FirstFund", &R::FirstFund, "Фамилия"), OtherPerson),
            RequiredWhen(TextField("SecondFund", &R::SecondFund, "Имя"), OtherPerson),
            TextField("PatronymicFund", &R::PatronymicFund),
            TextField("UNNFund", &R::UNNFund),
            IntField("TypeDocFund", &R::TypeDocFund, "Тип документа", true),
            RequiredWhen(TextField("SeriesFund", &R::SeriesFund, "Серия"), OtherPerson),
            RequiredWhen(TextField("IssuedFund", &R::IssuedFund, "Кем выдан"), OtherPerson),
            RequiredWhen(DateField("DateGiveFund", &R::DateGiveFund, "Дата выдачи"), OtherPerson),
            TextField("PersonalFund", &R::PersonalFund),
            PrintField<R>("PspFund", DocumentText),
            PrintField<R>("FundPrint",
                          [](const R& r) {
                              CString text = FundPrintName(r);
                              const CString address = Trimmed(r.AddressFund),
                                            document = Trimmed(DocumentText(r));
                              if (!address.IsEmpty()) text += "; " + address;
                              if (!document.IsEmpty()) text += "; " + document;
                              return text;
                          }),
            resident,
            work,
            RequiredWhen(
                TextField("WorkPlaceOtherFund", &R::WorkPlaceOtherFund, "Наименование иного предприятия"),
                [](const R& r) { return r.TypeFund == 1 && r.WorkPlaceFund == 1; }),
            PrintField<R>("WorkPlacePrint",
                          [](const R& r) {
                              return r.WorkPlaceFund == 0   ? CString("данное предприятие")
                                     : r.WorkPlaceFund == 1 ? CString(r.WorkPlaceOtherFund)
                                                            : CString();
                          }),
            percent,
        };
        PlaceRowAddressFields(s.Fields, "UNNFund", FundAddress(), "Fund");
        s.RowEnd = [](R& r) { CompleteRowAddress(r.CountryFund, r.TypeFlatFund, r.TypeFlatName); };
        return s;
    }();
    return spec;
}

bool CheckFundSharesTotal(const Rows<sFundRow>& rows, CString& message) {
    double sum = 0;
    for (const auto& r : rows)
        sum += r->PercentFund;
    if (sum > 0 && std::fabs(sum - 100) > 1e-6) {
        message = "Сумма долей в уставном фонде должна составлять 100%.";
        return false;
    }
    return true;
}

bool CheckFundMainJob(const Rows<sFundRow>& rows, const TableParam& param, CString& message) {
    for (const auto& r : rows) {
        if (r->TypeFund != 1) continue;
        if (r->WorkPlaceFund == 0 || (r->WorkPlaceFund == 1 && r->WorkPlaceOtherFund[0])) continue;
        message = FormatError(param, FundSpec().KeyList) +
                  "\r\nНеобходимо указать основное место работы для всех учредителей-физических лиц.";
        return false;
    }
    return true;
}

} // namespace quest
