#include "paylist.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analyticchoice.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "plugins/payments/common/paycommon.h"
#include "querytype.h"
#include "sortchain.h"
#include "squery.h"
#include "platform/win/codepage.h"
#include "platform/win/ini.h"
#include "platform/win/ui/driver.h"

namespace abernyx {

namespace {

int CompareText(const CString& a, const CString& b) {
    return std::strcmp(a.GetString(), b.GetString());
}

int CompareDate(const Date& a, const Date& b) {
    if (a.ToLong() != b.ToLong()) return a.ToLong() < b.ToLong() ? -1 : 1;
    if (a.TimeToLong() != b.TimeToLong()) return a.TimeToLong() < b.TimeToLong() ? -1 : 1;
    return 0;
}

template <CString sPayItem::*Field>
int ByText(const sPayItem& a, const sPayItem& b) {
    return CompareText(a.*Field, b.*Field);
}

template <Date sPayItem::*Field>
int ByDate(const sPayItem& a, const sPayItem& b) {
    return CompareDate(a.*Field, b.*Field);
}

// The register's amount, document type and account columns answer -1 or 1 only.
int ByAmountBefore(const sPayItem& a, const sPayItem& b) {
    return a.Amount.ToDouble() < b.Amount.ToDouble() ? -1 : 1;
}

int ByDocTypeBefore(const sPayItem& a, const sPayItem& b) {
    return a.DocType < b.DocType ? -1 : 1;
}

int ByAccountBefore(const sPayItem& a, const sPayItem& b) {
    return a.Account < b.Account ? -1 : 1;
}

int ByAmount(const sPayItem& a, const sPayItem& b) {
    return CompareAmounts(a.Amount.ToDouble(), b.Amount.ToDouble());
}

// The columns of the register (layout 1) and of the salary list (layout 2), by number.
const ColumnCompare<sPayItem> kRegisterColumns[] = {
    ByAmountBefore,
    ByText<&sPayItem::Client>,
    ByText<&sPayItem::Address>,
    ByText<&sPayItem::AddInfo>,
    ByText<&sPayItem::Operator>,
    ByDate<&sPayItem::PayDate>,
    ByDate<&sPayItem::PayTime>,
    ByText<&sPayItem::PayNum>,
    ByDocTypeBefore,
    ByDate<&sPayItem::DocDate>,
    ByText<&sPayItem::DocOrg>,
    ByText<&sPayItem::DocSeries>,
    ByText<&sPayItem::DocNumber>,
    ByAccountBefore,
    ByText<&sPayItem::UNN>,
};
const ColumnCompare<sPayItem> kListColumns[] = {
    ByText<&sPayItem::Client>,
    ByText<&sPayItem::FaceAcc>,
    ByAmount,
};

bool HasFraction(const Money& m) {
    return m.ToDouble() != std::ceil(m.ToDouble());
}

CString DateText(const Date& d, sDateFormat format) {
    if (d.ToLong() == 0 && d.TimeToLong() == 0) return CString();
    char buf[Date::StrSize] = {};
    return CString(d.ToStr(buf, format));
}

CString TableCaption() {
    sQueryType type;
    type.QueryType = 9;
    type.LoadParams(0, MainConnection, 1);
    const sQueryTypeParam* p = type.FindParamByName("_Table1");
    return p ? CString(p->NameParam) : CString();
}

const char* const kMonthsNom[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                  "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
const char* const kMonthsPrep[] = {"Январе", "Феврале", "Марте",    "Апреле",  "Мае",    "Июне",
                                   "Июле",   "Августе", "Сентябре", "Октябре", "Ноябре", "Декабре"};

} // namespace

int sPayItem::CheckReestr(CString& message, int accountSign) const {
    message.Empty();
    if (!IsPayableAmount(Amount.ToDouble()))
        message = "Поле \"Сумма\" незаполнено либо содержит некорректные данные!";
    if (HasFraction(Amount)) message = "Поле \"Сумма\" должно быть без дробной части!";
    if (Operator.IsEmpty())
        message = "Поле \"Оператор\\подразделение\" незаполнено либо содержит некорректные данные!";
    if (AddInfo.IsEmpty())
        message = "Поле \"Дополнительная информация\" незаполнено либо содержит некорректные данные!";
    if (PayDate.ToLong() == 0)
        message = "Поле \"Дата платежа\" незаполнено либо содержит некорректные данные!";
    if (PayTime.TimeToLong() == 0 && PayTime.ToLong() == 0)
        message = "Поле \"Время платежа\" незаполнено либо содержит некорректные данные!";
    if (PayNum.IsEmpty()) message = "Поле \"Номер платежа\" незаполнено либо содержит некорректные данные!";
    bool noUnn = UNN.IsEmpty() || UNN == "0";
    if (accountSign == 1 && (Account == 0 || noUnn))
        message =
            "Выбрана опция \"Признак счета\" (ReestrAccSign=1). Поля \"Счет клиента\" и \"УНП клиента\" "
            "обязательны к заполнению!";
    if (accountSign == 0 && (Account != 0 || !noUnn))
        message = "Не выбрана опция \"Признак счета\" (ReestrAccSign=0). Поля \"Счет клиента\" и \"УНП "
                  "клиента\" не "
                  "заполняются!";
    if (Client.GetLength() + Address.GetLength() > 70)
        message =
            "Суммарная длина полей \"ФИО клиента\" и \"Адрес клиента\" не должна превышать 70 символов!";
    return message.IsEmpty() ? 1 : 0;
}

int sPayItem::CheckSpisok(CString& message) const {
    message.Empty();
    if (!IsPayableAmount(Amount.ToDouble()))
        message = "Поле \"Сумма\" незаполнено либо содержит некорректные данные!";
    if (HasFraction(Amount)) message = "Поле \"Сумма\" должно быть без дробной части!";
    if (Client.IsEmpty())
        message = "Поле \"Наименование/ФИО клиента\" незаполнено либо содержит некорректные данные!";
    if (FaceAcc.IsEmpty()) message = "Поле \"Лицевой счет\" незаполнено либо содержит некорректные данные!";
    return message.IsEmpty() ? 1 : 0;
}

int sPayItem::Compare(const sPayItem& o, const std::vector<int>& keys, int layout) const {
    if (layout == 2) return CompareByColumns(*this, o, keys, kListColumns, ColumnTie::FirstDecides);
    return CompareByColumns(*this, o, keys, kRegisterColumns, ColumnTie::FirstDecides);
}

CString sPayItem::FindUnstorableField() const {
    const std::pair<const CString*, const char*> texts[] = {
        {&Client, "Наименование/ФИО клиента"},
        {&UNN, "УНП клиента"},
        {&FaceAcc, "Лицевой счет"},
        {&DocOrg, "Кем выдан"},
        {&DocSeries, "Серия и номер паспорта"},
        {&DocNumber, "Личный номер"},
        {&Address, "Адрес клиента"},
        {&Operator, "Оператор/подразделение"},
        {&AddInfo, "Дополнительная информация"},
        {&PayNum, "Номер платежа"},
    };
    for (const auto& [text, caption] : texts)
        if (!IsStorableText(text->GetString())) return CString(caption);
    return CString();
}

int MakeReestrStrFromVector(const PayItems& rows, CString& text, int type, CString* message) {
    text.Empty();
    if (rows.empty()) return 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        CString field = rows[i]->FindUnstorableField();
        if (!field.IsEmpty()) {
            if (message)
                message->Format("Поле \"%s\" платежа %d содержит недопустимый символ '~'.", field.GetString(),
                                static_cast<int>(i + 1));
            return 0;
        }
    }
    std::vector<sAnalytic> docTypes;
    bool docTypesLoaded = false;
    std::string out;
    auto item = [&out](const char* key, const CString& value) {
        out += key;
        out += '=';
        out += value.GetString();
        out += kTableSeparator;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const sPayItem& r = *rows[i];
        CString n, sum;
        n.Format("%d", static_cast<int>(i + 1));
        if (CompareAmounts(r.Amount.ToDouble(), 0.0) != 0) sum.Format("%.2lf", r.Amount.ToDouble());
        if (type == LIST_SALARY) {
            item("P", n);
            item("PSumm", sum);
            item("PClient", r.Client);
            item("PFaceAcc", r.FaceAcc);
            continue;
        }
        if (type != LIST_REGISTER && type != 0) continue;
        char acc[Account::StrSize] = {};
        CString doc, spell;
        if (r.DocType > 0) {
            doc.Format("%02ld", r.DocType);
            if (!docTypesLoaded) {
                LoadAnalyticNames(docTypes, 480, MainConnection, 1);
                docTypesLoaded = true;
            }
            if (const sAnalytic* a = FindRecordByCode(docTypes, r.DocType)) spell = a->Name;
        }
        item("P", n);
        item("PSumm", sum);
        item("PClient", r.Client);
        item("PAcc", r.Account == 0 ? CString() : CString(r.Account.ToStr(acc, 1)));
        item("PUNN", r.UNN == "0" ? CString() : r.UNN);
        item("PDoc", doc);
        item("PDocSpell", spell);
        item("PDocDate", DateText(r.DocDate, Date::GetFormat()));
        item("PDocOrg", r.DocOrg);
        item("PDocSeries", r.DocSeries);
        item("PDocNumber", r.DocNumber);
        item("PAddress", r.Address);
        item("PCassI", r.Operator);
        item("PAddInfo", r.AddInfo);
        item("PDate", DateText(r.PayDate, Date::GetFormat()));
        item("PTime", r.PayTime.TimeToLong() == 0 && r.PayTime.ToLong() == 0
                          ? CString()
                          : DateText(r.PayTime, DATE_HHMMSS));
        item("PNum", r.PayNum);
        if (!r.FaceAcc.IsEmpty()) item("PFaceAcc", r.FaceAcc);
    }
    out += "EndPay";
    out += kTableSeparator;
    text = out.c_str();
    return 1;
}

int MakeReestrVectorFromStr(const char* text, PayItems& rows, CString& message, int type) {
    message.Empty();
    const CString caption = TableCaption();
    auto formatError = [&] {
        message.Format("Формат значения параметра \"%s\" (%s) указан неверно.", caption.GetString(),
                       "_Table1");
        return 0;
    };
    auto missing = [&](const char* field, const char* key) {
        message.Format(
            "В значении параметра \"%s\" (%s) должен быть заполнен обязательный параметр списка/реестра "
            "\"%s\" (%s).",
            caption.GetString(), "_Table1", field, key);
        return 0;
    };
    const bool reg = type == LIST_REGISTER || type == 0;
    const bool list = type == LIST_SALARY;
    static const char* const kRegOrder[] = {
        "P",          "PSumm",      "PClient",  "PAcc",   "PUNN",     "PDoc",  "PDocDate", "PDocOrg",
        "PDocSeries", "PDocNumber", "PAddress", "PCassI", "PAddInfo", "PDate", "PTime",    "PNum"};
    static const char* const kListOrder[] = {"P", "PSumm", "PClient", "PFaceAcc"};
    const char* const* order = reg ? kRegOrder : kListOrder;
    const size_t orderSize = reg ? std::size(kRegOrder) : std::size(kListOrder);

    std::string rest(text ? text : "");
    std::unique_ptr<sPayItem> row;
    size_t next = 0; // position in the order of the key expected next
    while (true) {
        size_t sep = rest.find(kTableSeparator);
        if (sep == std::string::npos) return rest.empty() ? 1 : formatError();
        std::string itemText = rest.substr(0, sep);
        rest.erase(0, sep + 1);
        size_t eq = itemText.find('=');
        if (eq == std::string::npos) {
            if (rest.empty()) return 1;
            return formatError();
        }
        if (!reg && !list) continue;
        std::string key = itemText.substr(0, eq);
        std::string value = itemText.substr(eq + 1);
        value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                         : value.find_first_not_of(' '));
        size_t pos = orderSize;
        for (size_t k = 0; k < orderSize; ++k)
            if (strcasecmp(key.c_str(), order[k]) == 0) pos = k;
        if (pos == orderSize) continue; // not read back
        if (pos == 0) {
            if (row) return formatError();
            if (value.empty()) return missing("Порядковый номер платежа", "P");
            row = std::make_unique<sPayItem>();
            next = 1;
            continue;
        }
        if (!row || pos < next) return formatError();
        next = pos + 1;
        const char* k = order[pos];
        const char* v = value.c_str();
        auto readDate = [&](Date& d, sDateFormat f, const char* field, const char* fieldKey) {
            try {
                d = Date(v, f);
                return true;
            } catch (...) {
                CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "MakeReestrVectorFromStr",
                                    "Ошибка при преобразовании параметра в тип Date");
                missing(field, fieldKey);
                return false;
            }
        };
        if (!std::strcmp(k, "PSumm")) {
            if (value.empty()) return missing("Сумма платежа", "PSumm");
            try {
                row->Amount = Money(v);
            } catch (...) {
                return formatError();
            }
        } else if (!std::strcmp(k, "PClient")) {
            if (value.empty()) return missing("Наименование/ФИО клиента", "PClient");
            row->Client = v;
        } else if (!std::strcmp(k, "PAcc")) {
            try {
                row->Account = value.empty() ? ::Account() : ::Account(v);
            } catch (...) {
                row->Account = ::Account();
            }
        } else if (!std::strcmp(k, "PUNN"))
            row->UNN = v;
        else if (!std::strcmp(k, "PDoc"))
            row->DocType = std::atoi(v);
        else if (!std::strcmp(k, "PDocDate")) {
            if (!value.empty() &&
                !readDate(row->DocDate, Date::GetFormat(), "Дата выдачи документа", "PDocDate"))
                return 0;
        } else if (!std::strcmp(k, "PDocOrg"))
            row->DocOrg = v;
        else if (!std::strcmp(k, "PDocSeries"))
            row->DocSeries = v;
        else if (!std::strcmp(k, "PDocNumber"))
            row->DocNumber = v;
        else if (!std::strcmp(k, "PAddress"))
            row->Address = v;
        else if (!std::strcmp(k, "PCassI")) {
            if (value.empty()) return missing("Номер оператора/подразделения", "PCassInf");
            row->Operator = v;
        } else if (!std::strcmp(k, "PAddInfo")) {
            if (value.empty()) return missing("Дополнительная информация (назначение платежа)", "PAddInfo");
            row->AddInfo = v;
        } else if (!std::strcmp(k, "PDate")) {
            if (value.empty()) return missing("Дата платежа", "PDate");
            if (!readDate(row->PayDate, DATE_DDMMYYYY, "Дата платежа", "Pdate")) return 0;
        } else if (!std::strcmp(k, "PTime")) {
            if (value.empty()) return missing("Время платежа", "Ptime");
            if (!readDate(row->PayTime, DATE_HHMMSS, "Время платежа", "Ptime")) return 0;
        } else if (!std::strcmp(k, "PNum") || !std::strcmp(k, "PFaceAcc")) {
            if (value.empty())
                return !std::strcmp(k, "PNum") ? missing("Номер платежа", "PNum")
                                               : missing("Лицевой счет", "PFaceAcc");
            (!std::strcmp(k, "PNum") ? row->PayNum : row->FaceAcc) = v;
            rows.push_back(std::move(row));
        }
    }
}

CString MonthToPrepositional(const CString& month) {
    std::string lower(month.GetString());
    for (char& c : lower)
        c = Cp1251ToLower(c);
    for (int i = 0; i < 12; ++i)
        if (lower == kMonthsNom[i]) return CString(kMonthsPrep[i]);
    return month;
}

int CheckPayListParams(CLIENT_SQUERY::sQuery& q, CString& message, int* focusControl, int* focusPage) {
    message.Empty();
    int dummyControl = 0, dummyPage = 0;
    int& control = focusControl ? *focusControl : dummyControl;
    int& page = focusPage ? *focusPage : dummyPage;
    auto find = [&q](const char* name) -> sInputParam* {
        sInputParam* found = nullptr;
        for (sInputParam& p : q.InputParams)
            if (!std::strcmp(p.Name, name)) found = &p;
        return found;
    };
    sInputParam* table = find("_Table1");
    sInputParam* sign = find("ReestrSign");
    sInputParam* plat1 = find("Plat1");
    sInputParam* month = find("ReestrMonth");
    CString value;
    q.GetParam("ReestrAccSign", value);
    long accountSign = find("ReestrAccSign") ? std::atol(value.GetString()) : -1;
    CString number, amountText, mfo2, dateText;
    q.GetParam("ReestrNumber", number);
    q.GetParam("004", amountText);
    q.GetParam("MFO2", mfo2);
    q.GetParam("ReestrDate", dateText);
    Date listDate{0L};
    try {
        if (!dateText.IsEmpty()) listDate = Date(dateText.GetString(), Date::GetFormat());
    } catch (...) {
        listDate = Date(0L);
    }
    const bool taxFlag = true;
    long type = sign ? std::atol(sign->Value.GetString()) : -1;
    long code = plat1 ? std::atol(plat1->Value.GetString()) : -1;
    const bool code4701 = code == 4701;
    std::string stored(table ? table->Value.GetString() : "");
    auto contains = [&stored](const char* w) { return stored.find(w) != std::string::npos; };
    const bool registerText = contains("PAcc") || contains("PACC");
    const bool listText = contains("PFaceAcc") || contains("PFACEACC");
    const CString text4701 = "При создании налогового платежного поручения с кодом платежа в бюджет (Plat1) "
                             "= 4701 обязательно должен быть "
                             "сформирован реестр.\r\nДля формирования реестра перейдите в окне "
                             "редактирования платежного поручения на "
                             "вкладку \"Приложение\" и установите в поле \"Тип приложения\" значение "
                             "\"Реестр\"\r\n(сформированный реестр "
                             "должен содержать как минимум одну запись).";
    const CString typeText =
        "Значение параметра \"Признак список/реестр\"(ReestrSign) не соответствует типу приложения!";
    bool listSwitch = code4701 || GetPrivateProfileInt("Options", "ShowReestr", 0,
                                                       GetProgramFolder() + "/INI/Q009B739.ini") != 0;
    if (!listSwitch && !stored.empty() && registerText) {
        ::MessageBox(
            nullptr,
            "У вас выключена возможность прикреплять к платежным поручениям реестры "
            "платежей!\r\nОбнаруженный "
            "в данном платежном поручении реестр платежей будет удален!\r\nОбратитесь к банку для включения "
            "возможности создавать платежные поручения с прикрепленным реестром платежей.",
            "Внимание", MB_OK | MB_ICONWARNING);
        type = LIST_NONE;
        if (sign) sign->Value = "-1";
    }
    if (type != -1 && type != 1 && type != 2) {
        message = "Неизвестное значение параметра \"Признак список/реестр\" (ReestrSign).";
        control = 1133, page = 1;
        return 0;
    }
    if (type == LIST_REGISTER && listText) {
        message = taxFlag && code4701 ? text4701 : typeText;
        return 0;
    }
    if (type == LIST_SALARY) {
        if (taxFlag && code4701) {
            message = text4701;
            return 0;
        }
        if (registerText) {
            message = typeText;
            return 0;
        }
    }
    if (type == LIST_NONE) {
        stored.clear();
        if (table) table->Value.Empty();
    }
    PayItems rows;
    CString parseMessage;
    MakeReestrVectorFromStr(stored.c_str(), rows, parseMessage, static_cast<int>(type));
    if (parseMessage.IsEmpty() && table) {
        CString rebuilt;
        MakeReestrStrFromVector(rows, rebuilt, static_cast<int>(type));
        table->Value = rebuilt;
    }
    if (taxFlag && code4701 && rows.empty()) {
        message = text4701;
        return 0;
    }
    page = 1;
    if (!parseMessage.IsEmpty()) {
        message.Format("Ошибка списка/реестра принятых платежей к платежному поручению!\r\n%s",
                       parseMessage.GetString());
        control = 1151;
        return 0;
    }
    int payerBank = GetBankNoByName(GetPassport()->BankName);
    sChoiceAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = std::atol(mfo2.GetString()) % 1000;
    int payeeBank = bank.Select(0, MainConnection) == 1 ? GetBankNoByName(bank.AnalyticName) : 0;
    bool interbank = payerBank != payeeBank;
    if (type == LIST_SALARY && !interbank) {
        message =
            "Согласно требованию банка, временно установлен запрет формирования платежных инструкций\r\nс "
            "приложением списка физ.лиц в электронном виде для внутренних зарплатных проектов.";
        control = 1151;
        return 0;
    }
    if (type == LIST_REGISTER && interbank && rows.size() > 90) {
        message =
            "В случае осуществления межбанковского платежа максимальное количество записей реестра не должно "
            "превышать 90.";
        control = 1151;
        return 0;
    }
    if (type == LIST_SALARY && interbank && rows.size() > 100) {
        message =
            "В случае осуществления межбанковского платежа максимальное количество записей списка не должно "
            "превышать 100.";
        control = 1151;
        return 0;
    }
    if (!rows.empty() && (number.IsEmpty() || number == "0")) {
        message = "Не указан номер списка/реестра принятых платежей к платежному поручению!";
        control = 1092;
        return 0;
    }
    if (!rows.empty() && listDate.ToLong() == 0) {
        message = "Не указана дата списка/реестра принятых платежей к платежному поручению!";
        control = 1154;
        return 0;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        CString rowMessage;
        int ok = type == LIST_SALARY ? rows[i]->CheckSpisok(rowMessage)
                                     : rows[i]->CheckReestr(rowMessage, static_cast<int>(accountSign));
        if (!ok) {
            message.Format(
                "Ошибка введенных данных списка/реестра принятых платежей к платежному поручению, в платеже "
                "%d! %s",
                static_cast<int>(i + 1), rowMessage.GetString());
            control = 1151;
            return 0;
        }
    }
    if (!rows.empty()) {
        double sum = 0;
        for (const auto& r : rows)
            sum += r->Amount.ToDouble();
        double amount = 0;
        try {
            amount = amountText.IsEmpty() ? 0.0 : Money(amountText.GetString()).ToDouble();
        } catch (...) {
            amount = 0;
        }
        if (CompareAmounts(Money(sum).ToDouble(), amount) != 0) {
            message = "Сумма платежного поручения должна быть равна сумме всех платежей.";
            control = 1009;
            return 0;
        }
    }
    if (month) month->Value = MonthToPrepositional(month->Value);
    return 1;
}

} // namespace abernyx
