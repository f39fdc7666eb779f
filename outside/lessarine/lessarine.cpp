/*
 * Writes payment orders as a DBF table, one row for each record that is not null. The exported
 * function asks for the file and passes its name to LessarineWriteDbf, which also works alone with
 * a given path. The rows go into a temporary table that takes the target's name only when every
 * field and row was accepted, so until then an existing file stays as it was.
 */
#include "lessarine.h"

#include <shapefil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "pluginlib/squery.h"

namespace {

std::string Param(const CLIENT_SQUERY::sQuery& q, const char* name) {
    // The first parameter of the name; the record is read, not changed.
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) return p.Value.GetString();
    return "";
}

// Takes a comma or a point as the decimal sign: "1234,56" gives 1234.56. An empty text gives 0.
double Amount(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return std::strtod(text.c_str(), nullptr);
}

struct Field {
    const char* name;
    DBFFieldType type;
    int width, decimals;
};
// WriteRecord addresses these columns by position, from 0 for QUERYID to 10 for STATUS, so a
// column added or moved here must be moved there too.
const Field kFields[] = {
    {"QUERYID", FTInteger, 10, 0},  {"DOCDATE", FTString, 10, 0},  {"DOCNUM", FTString, 20, 0},
    {"RECEIVER", FTString, 140, 0}, {"ACCREC", FTString, 34, 0},   {"BANK", FTString, 140, 0},
    {"AMOUNT", FTDouble, 19, 2},    {"CURRCODE", FTInteger, 3, 0}, {"CURRISO", FTString, 3, 0},
    {"CURRNAME", FTString, 60, 0},  {"STATUS", FTInteger, 4, 0},
};

bool WriteRecord(DBFHandle dbf, int row, const CLIENT_SQUERY::sQuery& q) {
    // Cuts the value to the column's width before it is written.
    auto text = [&](int field, std::string value) {
        return DBFWriteStringAttribute(dbf, row, field, value.substr(0, kFields[field].width).c_str()) != 0;
    };
    std::string bank = Param(q, "KredBankBIC");
    if (bank.empty()) bank = Param(q, "BankCode");
    // The chain stops at the first failed write. The remainders cut longer codes to their last
    // digits so that they fit: a status of 12345 becomes 2345 in a column of width 4.
    return DBFWriteIntegerAttribute(dbf, row, 0, static_cast<int>(q.ID)) && text(1, Param(q, "Date")) &&
           text(2, Param(q, "Number")) && text(3, Param(q, "Receiver")) && text(4, Param(q, "AccRec")) &&
           text(5, bank) && DBFWriteDoubleAttribute(dbf, row, 6, Amount(Param(q, "005"))) &&
           DBFWriteIntegerAttribute(dbf, row, 7, std::atoi(Param(q, "026").c_str()) % 1000) &&
           text(8, Param(q, "_QueryISOVal_")) && text(9, Param(q, "_QueryNameVal_")) &&
           DBFWriteIntegerAttribute(dbf, row, 10, std::atoi(Param(q, "_QueryStatus_").c_str()) % 10000);
}

} // namespace

int LessarineWriteDbf(const std::vector<const CLIENT_SQUERY::sQuery*>& records, const char* path,
                      CString& error) {
    const std::string target = path ? path : "";
    if (target.empty()) {
        error = "Не указан файл для экспорта.";
        return 0;
    }
    // shapelib names the file by its own extension: the part is "<name>.part.dbf".
    const std::filesystem::path t(target);
    // The part lies in the target's own folder, so the rename stays within one file system.
    const std::string temp = (t.parent_path() / (t.stem().string() + ".part.dbf")).string();
    DBFHandle dbf = DBFCreateEx(temp.c_str(), "LDID/201");
    if (!dbf) {
        error.Format("Не могу создать файл %s.", target.c_str());
        return 0;
    }
    bool ok = true;
    for (const Field& f : kFields)
        ok = ok && DBFAddField(dbf, f.name, f.type, f.width, f.decimals) >= 0;
    int row = 0;
    // A null record is skipped without using up a row number, so the table has no gaps.
    for (const CLIENT_SQUERY::sQuery* q : records)
        if (q) ok = ok && WriteRecord(dbf, row++, *q);
    // Closing writes out what shapelib still holds, so it must come before the rename.
    DBFClose(dbf);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        error.Format("Не могу записать файл %s.", target.c_str());
        return 0;
    }
    return 1;
}

extern "C" __attribute__((visibility("default"))) int
OrnExecDbfExport18Pelvor(std::vector<const CLIENT_SQUERY::sQuery*> records, CWnd* owner, CString& error) {
    // No standard exception may leave through the C interface; its text becomes the reason.
    try {
        CFileDialog dialog(FALSE, "dbf", "reestr18.dbf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Файлы DBF (*.dbf)|*.dbf|Все файлы (*.*)|*.*|", owner);
        dialog.m_ofn.lpstrTitle = "Экспорт реестра в DBF-файл";
        if (dialog.DoModal() != IDOK) return -1;
        return LessarineWriteDbf(records, dialog.GetPathName(), error);
    } catch (const std::exception& e) {
        error = e.what();
        return 0;
    }
}
