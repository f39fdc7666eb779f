/*
 * Reads and writes the text form of the attached-file table. Both readers hand Walker a lambda
 * that keeps a state over the keys of one row, so a key out of order stops the walk and rows are
 * appended as they end. MakeFTableText goes the other way and copies each file before it adds the
 * row that names it. CopyNamedElsewhere asks the database whether another document names such a
 * copy.
 */
#include "ftable.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "database/shared.h"
#include "filefuncs.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "tabletext.h"

// Only the first field of the key is replaced. Without replace a key may stand twice, and GetField
// then answers the earlier one.
void sFTableRow::SetField(const char* key, const char* value, int replace) {
    if (replace)
        for (auto& f : Fields)
            if (f.Key == CString(key)) {
                f.Value = value;
                return;
            }
    Fields.push_back({CString(key), CString(value)});
}

int sFTableRow::GetField(const char* key, CString& value) const {
    value.Empty();
    for (const auto& f : Fields)
        if (f.Key == CString(key)) {
            value = f.Value;
            return 1;
        }
    return 0;
}

namespace {

// The text must hold two %s, filled with the caption first and the name second.
CString Message(const char* text, const char* caption, const char* name) {
    CString s;
    s.Format(text, caption, name);
    return s;
}

const char kFormat[] = "Параметр \"%s\" (%s) - Задан неверный формат данных.";
const char kEmptyName[] =
    "Параметр \"%s\" (%s) - Содержит незаполненное  значение параметра \"Имя файла\" (FTFileName).";
const char kBlankName[] =
    "Параметр \"%s\" (%s) - Имя файла не может начинаться с пробела \"Имя файла\" (FTFileName).";
const char kEmptyPath[] = "Параметр \"%s\" (%s) - Содержит незаполненное  значение параметра \"Путь к "
                          "вложенному файлу\" (FTFilePath).";

// One walk over the items of a table value; the two readers differ in what
// they do with each key.
struct Walker {
    const char* caption;
    const char* name;
    CString& error;

    // Calls item(key, value) for each item; answers 1 at the end of the
    // value, 0 with the format error; item answers false after setting its own error.
    template <class F> int Walk(const char* value, F item) {
        switch (orn::tabletext::Walk(value, item)) {
        case orn::tabletext::WalkResult::Done:
            return 1;
        case orn::tabletext::WalkResult::BadFormat:
            error = Message(kFormat, caption, name);
            return 0;
        // The item has set its own error, which the format text must not replace.
        case orn::tabletext::WalkResult::Stopped:
            break;
        }
        return 0;
    }
    // The constant false lets an item set the error and stop the walk in one return.
    bool Fail(const char* text) {
        error = Message(text, caption, name);
        return false;
    }
};

} // namespace

CString FTableShownNames(const CString& value, const char* between) {
    std::vector<CString> names;
    // Never shown: after a failure the names read so far are dropped too, and the value comes back
    // whole.
    CString error;
    if (value.IsEmpty() || !GetFTableFileList(value, "_FTable", "", names, error, 1) || names.empty())
        return value;
    CString shown;
    for (const CString& name : names) {
        // Cuts after the last separator or drive colon: "C:\docs\a.txt" and "C:a.txt" both give
        // "a.txt". With neither, cut stays -1 and Mid(0) keeps the whole name.
        int cut = -1;
        for (int i = 0; i < name.GetLength(); ++i)
            if (name[i] == '\\' || name[i] == '/' || name[i] == ':') cut = i;
        if (!shown.IsEmpty()) shown += between;
        shown += name.Mid(cut + 1);
    }
    return shown;
}

int GetFTableFileList(const char* value, const char* name, const char* caption, std::vector<CString>& list,
                      CString& error, int names) {
    error.Empty();
    Walker w{caption, name, error};
    // How far the row has come: 0 before it, 1 after the name, 2 after the path, 3 after the user.
    // A further key adds one, so name, path, user, another key and the end run 1, 2, 3, 4, 0. A
    // name is taken only at 0, so a new row cannot begin before FTEndAttach has closed the last.
    int state = 0;
    std::string fileName, filePath;
    return w.Walk(value, [&](const std::string& key, const std::string& v) {
        if (key == "FTFileName") {
            if (state != 0) return w.Fail(kFormat);
            if (v.empty()) return w.Fail(kEmptyName);
            if (v[0] == ' ') return w.Fail(kBlankName);
            fileName = v;
            state = 1;
        } else if (key == "FTFilePath") {
            if (state != 0 && state != 1) return w.Fail(kFormat);
            if (v.empty()) return w.Fail(kEmptyPath);
            filePath = v;
            state = 2;
        } else if (key == "FTUser") {
            if (state != 2) return w.Fail(kFormat);
            state = 3;
        } else if (key == "FTEndAttach") {
            // The list is not cleared at the start, and a failure further on leaves the rows
            // appended up to then in it.
            list.push_back(CString(names ? fileName : filePath));
            fileName.clear(), filePath.clear();
            state = 0;
        } else {
            ++state;
        }
        return true;
    });
}

int ParseFTable(const char* value, const char* name, const char* caption, std::vector<sFTableRow>& rows,
                CString& error) {
    error.Empty();
    Walker w{caption, name, error};
    int state = 0;
    sFTableRow row;
    return w.Walk(value, [&](const std::string& key, const std::string& v) {
        if (key == "FTFileName") {
            if (state != 0) return w.Fail(kFormat);
            if (v.empty()) return w.Fail(kEmptyName);
            if (v[0] == ' ') return w.Fail(kBlankName);
            // The name is checked but not stored; the row keeps the path.
            state = 1;
        } else if (key == "FTFilePath") {
            if (state != 0 && state != 1) return w.Fail(kFormat);
            if (v.empty()) return w.Fail(kEmptyPath);
            // A fresh row, so that no field of the preceding one is carried over.
            row = sFTableRow();
            row.Path = v.c_str();
            state = 2;
        } else if (key == "FTEndAttach") {
            rows.push_back(row);
            state = 0;
        } else {
            // FTUser lands here like any further key, with no demand on its place; a repeated key
            // keeps its last value.
            row.SetField(key.c_str(), v.c_str(), 1);
        }
        return true;
    });
}

int CollectFTablePaths(std::vector<CString>& list, const std::vector<sFTableRow>& rows, int textCopy) {
    list.clear();
    for (const auto& r : rows) {
        if (!textCopy) {
            list.push_back(r.Path);
            continue;
        }
        CString real;
        if (r.GetField("RealTXTPath", real) && !real.IsEmpty()) list.push_back(real);
    }
    return 1;
}

namespace {

// 1 when both files hold the same bytes, 0 when they differ, -1 when the
// second one is not there.
int SameContents(const CString& first, const CString& second) {
    std::ifstream b(orn::path::NativeString(second), std::ios::binary);
    if (!b) return -1;
    std::ifstream a(orn::path::NativeString(first), std::ios::binary);
    // A first file that cannot be read counts as different, which makes the caller refuse the
    // copy.
    if (!a) return 0;
    std::istreambuf_iterator<char> ia(a), ib(b), end;
    for (; ia != end && ib != end; ++ia, ++ib)
        if (*ia != *ib) return 0;
    // Both must end together: a file that is just the beginning of the other differs.
    return ia == end && ib == end ? 1 : 0;
}

} // namespace

int MakeFTableText(CString& text, const char* name, const char* caption, const std::vector<CString>& paths,
                   CString& error) {
    text.Empty();
    for (const auto& path : paths) {
        // Opened only to learn whether the file can be read, so that the error can name the
        // parameter and the full path.
        std::ifstream probe(orn::path::NativeString(path), std::ios::binary);
        if (!probe) {
            error.Format(" - параметр \"%s\" (%s). Нет доступа к файлу %s\r\n", caption, name,
                         path.GetString());
            // The text keeps the rows of the files before this one, and their copies stay in the
            // folder, so the caller must go by the answer.
            return 0;
        }
        // ReverseFind gives -1 for a separator that is absent, so the larger value is the last of
        // either kind, and a bare name is kept whole.
        int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
        CString fileName = path.Mid(cut + 1);
        CString target = orn::path::ProgramFolder() + "/TXT/" + fileName;
        // Another attachment of the same name may be there already (of another
        // query, or of another folder in this list): it is never overwritten.
        if (const int same = SameContents(path, target); same == 0) {
            error.Format(" - в каталоге TXT уже есть другой файл с именем %s, файл не скопирован!\r\n",
                         fileName.GetString());
            return 0;
        }
        // Reached when the target could not be opened (-1) or holds the same bytes already (1).
        if (!CopyFileSafe(path, target, FALSE)) {
            error.Format(" - не могу скопировать файл в каталог TXT: %s!\r\n", fileName.GetString());
            return 0;
        }
        // The row names the source path, not the copy: "FTFileName=a.txt~FTFilePath=C:\in\a.txt~",
        // then the user and the end mark, an order both readers accept.
        text += "FTFileName=" + fileName + "~FTFilePath=" + path + "~";
        text += "FTUser=" + CString(GetGlobalData()->ProgName) + "~";
        text += "FTEndAttach=1~";
    }
    return 1;
}

bool CopyNamedElsewhere(MarvoSql& sql, long id, const CString& name) {
    sql.SetLangCmd(sql.OnDatabaseServer() ? orn::db::shared::kCopyNamedElsewhereServer
                                          : orn::db::shared::kCopyNamedElsewhere);
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Name", name.GetString());
    // The -1 stands until a row overwrites it, so a failed Send or a result without rows answers
    // true; only a fetched 0 answers false.
    long n = -1;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&n);
                // Fetch fills n through the Bind above, so the body has nothing to do.
                while (sql.Fetch()) {
                }
            }
    return n != 0;
}
