#include "salaryfiles.h"

#include <vector>

#include "core/carbonel/money.h"
#include "dictionaries/pardoval/stafffile.h"

namespace salary {

namespace {

std::vector<std::string> SalarySplit(const std::string& line, char separator) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = line.find(separator, from);
        out.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

std::string SalaryTrim(const std::string& text) {
    const size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

CString SalaryLineError(int line, const char* reason) {
    CString m;
    m.Format("Ошибка в строке %d файла. %s", line, reason);
    return m;
}

} // namespace

int CheckSalaryRow(const abernyx::sPayItem& row, int line, bool needAmount, CString& message) {
    const CString field = row.FindUnstorableField();
    if (!field.IsEmpty()) {
        CString reason;
        reason.Format("Поле \"%s\" содержит недопустимый символ '~'.", field.GetString());
        message = SalaryLineError(line, reason);
        return 0;
    }
    if (row.Client.IsEmpty() || row.FaceAcc.IsEmpty()) {
        message = SalaryLineError(line, "Не указаны ФИО или лицевой счет.");
        return 0;
    }
    CString check;
    if (needAmount && !row.CheckSpisok(check)) {
        message = SalaryLineError(line, check);
        return 0;
    }
    return 1;
}

int ReadFsznText(const std::string& text, abernyx::PayItems& rows, abernyx::sListHeader& header,
                 CString& message) {
    abernyx::PayItems read;
    abernyx::sListHeader head;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNo;
        if (SalaryTrim(line).empty()) continue;
        std::vector<std::string> f = SalarySplit(line, ';');
        for (std::string& s : f)
            s = SalaryTrim(s);
        if (lineNo == 1 && f[0] == "СПИСОК") {
            f.resize(6);
            head.Number = f[1].c_str();
            if (!f[2].empty()) {
                try {
                    head.ListDate = Date(f[2].c_str(), DATE_DDMMYYYY);
                } catch (...) {
                    message = SalaryLineError(lineNo, "Дата списка указана неверно.");
                    return 0;
                }
            }
            head.Month = f[3].c_str();
            head.Year = f[4].c_str();
            head.Purpose = f[5].c_str();
            continue;
        }
        if (f.size() != 3) {
            message = SalaryLineError(lineNo, "Ожидаются три поля: лицевой счет, ФИО и сумма.");
            return 0;
        }
        auto row = std::make_unique<abernyx::sPayItem>();
        row->FaceAcc = f[0].c_str();
        row->Client = f[1].c_str();
        try {
            row->Amount = Money(f[2].c_str());
        } catch (...) {
            message = SalaryLineError(lineNo, "Сумма указана неверно.");
            return 0;
        }
        if (!CheckSalaryRow(*row, lineNo, true, message)) return 0;
        read.push_back(std::move(row));
    }
    for (auto& r : read)
        rows.push_back(std::move(r));
    header = head;
    return 1;
}

int ReadStaffListText(const std::string& text, abernyx::PayItems& rows, CString& message) {
    std::vector<sStaffLine> lines;
    CString error;
    if (!ParseStaffFile(text, StaffFileKind::Text, lines, error)) {
        message = error;
        return 0;
    }
    abernyx::PayItems read;
    int lineNo = 0;
    for (const sStaffLine& l : lines) {
        ++lineNo;
        auto row = std::make_unique<abernyx::sPayItem>();
        row->Client = l.name;
        row->FaceAcc = l.account;
        if (!CheckSalaryRow(*row, lineNo, false, message)) return 0;
        read.push_back(std::move(row));
    }
    for (auto& r : read)
        rows.push_back(std::move(r));
    return 1;
}

} // namespace salary
