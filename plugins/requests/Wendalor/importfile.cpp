/*
 * Turns the bank's text file into account records and puts such records into the database.
 * ReadLocalBudgetFile converts each data line to code page 1251 and hands it to
 * ParseLocalBudgetLine, which cuts it at the quotes; a line that does not fit is kept by its
 * number, and SkippedLinesText puts those numbers into words. StoreLocalBudgetAccounts takes the
 * records as a plain vector and knows nothing of the file, so a caller can look at the counts and
 * the skipped lines before anything is deleted.
 */
#include "importfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "namedtrans.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

// Only spaces are cut, tabs stay. A text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Cuts the value to max characters, and to what the array holds beside its closing zero if that is
// less. UNP has 11 bytes but a max of 9, so "6000000012345" is stored as "600000001".
void Copy(char* target, size_t size, const std::string& value, size_t max) {
    std::snprintf(target, size, "%s", value.substr(0, std::min(max, size - 1)).c_str());
}

} // namespace

bool ParseLocalBudgetLine(const std::string& line, sLocalBudgetAccount& record) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t quote = line.find('"', start);
        std::string piece =
            Trim(line.substr(start, quote == std::string::npos ? std::string::npos : quote - start));
        // Cutting at every quote also yields the commas between fields, which are dropped here. An
        // empty field is kept, so it still counts.
        if (piece != ",") pieces.push_back(piece);
        if (quote == std::string::npos) break;
        start = quote + 1;
    }
    // Seven fields give nine pieces, because the empty text before the first quote and after the
    // last one count too. That is why the fields start at pieces[1], which is not stored. Without
    // its last closing quote a line gives eight pieces and is refused, with record untouched.
    if (pieces.size() != 9) return false;
    record = sLocalBudgetAccount();
    Copy(record.Code, sizeof record.Code, pieces[2], 30);
    Copy(record.Account, sizeof record.Account, pieces[3], 100);
    // Text that does not begin with a number, such as "x933", gives 0 and does not refuse the
    // line.
    record.Currency = std::atol(pieces[4].c_str());
    Copy(record.UNP, sizeof record.UNP, pieces[5], 9);
    Copy(record.NameBud, sizeof record.NameBud, pieces[6], 250);
    Copy(record.NameBenef, sizeof record.NameBenef, pieces[7], 250);
    return true;
}

sLocalBudgetFile ReadLocalBudgetFile(const char* path, const std::function<void(size_t)>& read) {
    sLocalBudgetFile file;
    const std::string native = orn::path::NativeString(path);
    std::error_code ec;
    // With the error code given, a bad path does not throw. A folder counts as not found.
    if (!std::filesystem::is_regular_file(native, ec)) return file;
    std::ifstream in(native, std::ios::binary);
    if (!in) return file;
    file.found = true;
    file.records.reserve(400);
    std::string line;
    int number = 0;
    auto next = [&] {
        if (!std::getline(in, line)) return false;
        // The file is opened as binary, so the carriage return of each line end is still there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++number;
        return true;
    };
    // With fewer than eight lines the result has found set and header not.
    while (number < 8)
        if (!next()) return file;
    file.header = true;
    const std::string header = Trim(line);
    const size_t blank = header.find_last_of(' ');
    // "Всего записей: 4" gives 4. A last word that is no number gives 0.
    file.announced = std::atol(header.substr(blank == std::string::npos ? 0 : blank + 1).c_str());
    while (next() && line.find('"') != std::string::npos) {
        sLocalBudgetAccount record;
        // The number counts header lines too, so the first data line is 9.
        if (ParseLocalBudgetLine(Cp866ToCp1251(line), record)) {
            file.records.push_back(record);
            if (read) read(file.records.size());
        } else {
            file.skipped.push_back(number);
        }
    }
    return file;
}

long StoreLocalBudgetAccounts(MarvoSql& sql, const std::vector<sLocalBudgetAccount>& records,
                              const std::function<void(size_t)>& stored) {
    CNamedTransaction transaction(sql, "WENDALOR_IMPORT");
    if (!transaction.IsOpen()) return transaction.BeginResult();
    sql.SetProcCmd("Wendalor_DelAll");
    long rc = sql.ExecProc();
    if (rc != 1) return rc; // the transaction rolls back as it goes
    for (size_t i = 0; i < records.size(); ++i) {
        sLocalBudgetAccount r = records[i];
        sql.SetProcCmd("Wendalor_InsOrUpd");
        sql.SetParam("@Code", r.Code);
        sql.SetParam("@Account", r.Account);
        sql.SetParam("@Currency", &r.Currency);
        sql.SetParam("@UNP", r.UNP);
        sql.SetParam("@NameBud", r.NameBud);
        sql.SetParam("@NameBenef", r.NameBenef);
        rc = sql.ExecProc();
        if (rc != 1) return rc;
        // Called before the commit: accounts reported here are still undone if a later one fails.
        if (stored) stored(i + 1);
    }
    return transaction.Commit();
}

std::string LineList(const std::vector<int>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += i + 1 == lines.size() ? " и " : ", ";
        text += std::to_string(lines[i]);
    }
    return text;
}

std::string SkippedLinesText(const std::vector<int>& lines) {
    if (lines.empty()) return {};
    // A few numbers and the count: a file of thousands of broken lines is not listed whole.
    constexpr size_t kShown = 5;
    std::string text = lines.size() == 1 ? "Не прочитана строка файла " : "Не прочитаны строки файла ";
    if (lines.size() <= kShown) {
        text += LineList(lines);
    } else {
        for (size_t i = 0; i < kShown; ++i)
            text += (i ? ", " : "") + std::to_string(lines[i]);
        text += " и ещё " + std::to_string(lines.size() - kShown) + " (всего " + std::to_string(lines.size()) + ")";
    }
    return text + ": ожидается семь полей в кавычках.";
}
