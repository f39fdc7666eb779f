#include "paylistfile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"

namespace abernyx {

namespace {

std::string FileDateText(const Date& d, sDateFormat format) {
    if (d.ToLong() == 0 && (format != DATE_HHMMSS || d.TimeToLong() == 0)) return std::string();
    char buf[Date::StrSize] = {};
    return d.ToStr(buf, format);
}

struct FieldError {
    CString message;
};

} // namespace

const char kListFileUnknownError[] =
    "Неизвестная ошибка при обработке файла. Проверьте формат файла и наличие "
    "спецсимволов-разделителей(\",\") в значениях параметров!)";

std::string MakeListFileText(const PayItems& rows, int type, bool oem, int* lines) {
    std::string text;
    int count = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        const sPayItem& r = *rows[n];
        std::vector<std::string> f;
        char amount[64] = {};
        if (r.Amount.ToDouble() != 0) r.Amount.ToStr(amount);
        f.push_back(std::to_string(n + 1));
        f.push_back(amount);
        f.push_back(r.Client.GetString());
        if (type == LIST_REGISTER) {
            char doc[24] = {}, acc[Account::StrSize] = {};
            if (r.DocType >= 0) std::snprintf(doc, sizeof doc, "%02ld", r.DocType);
            f.push_back(r.Address.GetString());
            f.push_back(r.AddInfo.GetString());
            f.push_back(r.Operator.GetString());
            f.push_back(FileDateText(r.PayDate, DATE_DDMMYYYY));
            f.push_back(FileDateText(r.PayTime, DATE_HHMMSS));
            f.push_back(r.PayNum.GetString());
            f.push_back(doc);
            f.push_back(FileDateText(r.DocDate, DATE_DDMMYYYY));
            f.push_back(r.DocOrg.GetString());
            f.push_back(r.DocSeries.GetString());
            f.push_back(r.DocNumber.GetString());
            f.push_back(r.Account == 0 ? std::string() : std::string(r.Account.ToStr(acc, 0)));
            f.push_back(r.UNN == "0" ? std::string() : std::string(r.UNN.GetString()));
        } else if (type == LIST_SALARY)
            f.push_back(r.FaceAcc.GetString());
        else
            continue;
        std::string line;
        for (size_t i = 0; i < f.size(); ++i)
            line += (i ? ",\"" : "\"") + f[i] + "\"";
        text += (oem ? Cp1251ToCp866(line) : line) + "\r\n";
        ++count;
    }
    if (lines) *lines = count;
    return text;
}

int ReadListFileText(const std::string& fileText, int type, int accountSign, bool oem, PayItems& rows,
                     CString& message) {
    message.Empty();
    const std::string text = (oem ? Cp866ToCp1251(fileText) : fileText) + "\r\n";
    const size_t needed = type == LIST_REGISTER ? 16 : type == LIST_SALARY ? 4 : 0;
    PayItems read;
    int lineNo = 0;
    try {
        for (size_t pos = 0; pos < text.size();) {
            size_t end = text.find("\r\n", pos);
            if (end == std::string::npos) break;
            std::string line = text.substr(pos, end - pos);
            pos = end + 2;
            ++lineNo;
            if (!needed) continue;
            if (line.empty()) continue;
            line += ",\"";
            std::vector<std::string> f;
            size_t from = 0, sep;
            while ((sep = line.find("\",\"", from)) != std::string::npos) {
                f.push_back(line.substr(from + 1, sep - from - 1));
                from = sep + 2;
            }
            if (f.size() != needed) {
                message.Format(
                    "Ошибка файла импорта. В строке %d задано неверное количество параметров.\r\nПроверьте "
                    "формат файла импорта.",
                    lineNo);
                return 0;
            }
            auto required = [&](size_t i, const char* caption) -> const std::string& {
                if (f[i].empty()) {
                    CString m;
                    m.Format(
                        "Ошибка файла импорта. В строке %d поле \"%s\" отсутствует или содержит некорректные "
                        "данные. Импорт невозможен!",
                        lineNo, caption);
                    throw FieldError{m};
                }
                return f[i];
            };
            auto date = [&](size_t i, sDateFormat format, const char* caption) {
                try {
                    return Date(f[i].c_str(), format);
                } catch (...) {
                    CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CPlatReestr::ThreadImportProc",
                                        "Ошибка при преобразовании параметра в тип Date");
                    CString m;
                    m.Format(
                        "Ошибка файла импорта. В строке %d поле \"%s\" отсутствует или содержит некорректные "
                        "данные. Импорт невозможен!",
                        lineNo, caption);
                    throw FieldError{m};
                }
            };
            auto row = std::make_unique<sPayItem>();
            required(0, "Номер");
            row->Amount = Money(required(1, "Сумма").c_str());
            row->Client = required(2, "Клиент").c_str();
            if (type == LIST_REGISTER) {
                row->Address = f[3].c_str();
                row->AddInfo = required(4, "Дополнительная информация").c_str();
                row->Operator = required(5, "Оператор/подразделение").c_str();
                required(6, "Дата платежа");
                row->PayDate = date(6, DATE_DDMMYYYY, "Дата платежа");
                required(7, "Время платежа");
                row->PayTime = date(7, DATE_HHMMSS, "Время платежа");
                row->PayNum = required(8, "Номер платежа").c_str();
                row->DocType = std::atoi(f[9].c_str());
                if (!f[10].empty()) row->DocDate = date(10, DATE_DDMMYYYY, "Дата выдачи документа");
                row->DocOrg = f[11].c_str();
                row->DocSeries = f[12].c_str();
                row->DocNumber = f[13].c_str();
                try {
                    row->Account = f[14].empty() ? ::Account() : ::Account(f[14].c_str());
                } catch (...) {
                    row->Account = ::Account();
                }
                row->UNN = f[15].c_str();
            } else
                row->FaceAcc = required(3, "Лицевой счет").c_str();
            // The stored list has no escape for its separator: such a value is refused here.
            CString field = row->FindUnstorableField();
            if (!field.IsEmpty()) {
                message.Format(
                    "Ошибка файла импорта в строке %d. Поле \"%s\" содержит недопустимый символ '~'.", lineNo,
                    field.GetString());
                return 0;
            }
            CString check;
            int ok = type == LIST_REGISTER ? row->CheckReestr(check, accountSign) : row->CheckSpisok(check);
            if (!ok) {
                message.Format("Ошибка файла импорта в строке %d. %s", lineNo, check.GetString());
                return 0;
            }
            read.push_back(std::move(row));
        }
    } catch (const FieldError& e) {
        message = e.message;
        return 0;
    } catch (...) {
        message = kListFileUnknownError;
        return 0;
    }
    for (auto& r : read)
        rows.push_back(std::move(r));
    return 1;
}

bool FindRepeatedRows(const PayItems& rows, size_t& i, size_t& j) {
    for (; i < rows.size(); ++i, j = i + 1)
        for (j = std::max(j, i + 1); j < rows.size(); ++j)
            if (rows[i]->Client.CompareNoCase(rows[j]->Client) == 0 &&
                rows[i]->FaceAcc.CompareNoCase(rows[j]->FaceAcc) == 0)
                return true;
    return false;
}

} // namespace abernyx
