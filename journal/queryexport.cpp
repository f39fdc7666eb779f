// The exchange file "DemonQuery.txt" of the bank's answers to queries, and
// the run of the user's converter program on an exported file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "paramexpimp.h"
#include "passport.h"
#include "queryexport.h"
#include "squery.h"
#include "pluginlib/typelists.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "platform/win/process.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Owned through a unique_ptr, this closes the export file on the early return and on an exception
// as well as at the normal end.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

} // namespace

// Gives the answer's fields in the order the rows arrive. A null connection gives an empty list,
// and a failing return code is shown to the user while the fields read so far are still returned.
std::vector<std::pair<CString, CString>> ReadAnswers(long queryId, MarvoSql* sql) {
    std::vector<std::pair<CString, CString>> fields;
    if (!sql) return fields;
    long id = queryId;
    char line[256] = {};
    sql->SetProcCmd("OrnQueryAnswerList");
    sql->SetParam("ID", &id);
    if (sql->Send())
        while (sql->Exec()) {
            // Results that carry no rows are passed over; binding and fetching make sense for row
            // results alone.
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(line, 254);
            while (sql->Fetch()) {
                // The bound buffer is reused by the next Fetch, so the text is copied before it is
                // taken apart.
                const CString text = line;
                // The split is at the first '=', so a value may hold more of them: "A=b=c" gives
                // the name "A" and the value "b=c". A line without '=' becomes a name with an
                // empty value.
                const int eq = text.Find('=');
                const CString name = eq >= 0 ? text.Left(eq) : text;
                const CString value = eq >= 0 ? text.Mid(eq + 1) : CString();
                // "name#n" continues the field before it.
                const int hash = name.Find('#');
                // Joins by neighbourhood, so the order of rows matters: "Text=ab" followed by
                // "Text#2=cd" leaves one field "Text" with "abcd". The number after '#' is not
                // looked at, and a name that begins with '#' is an ordinary field.
                if (hash > 0 && !fields.empty() && fields.back().first == name.Left(hash)) {
                    fields.back().second += value;
                    continue;
                }
                fields.emplace_back(name, value);
                if (name == "AppSign" || name == "FIOSign" || name == "KeySign")
                    fields.emplace_back("B" + name, value);
            }
        }
    const long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(rc);
    return fields;
}

// Exported under its plain C name. Writes one block per query: a header line, the answers, and a
// line of 51 '#'. A query that fails to load or has an unknown type is reported and skipped, and
// the run goes on with the next.
extern "C" __attribute__((visibility("default"))) void ExportQuery(CDWordArray* ids, CString folder) {
    try {
        sParamExpImp settings;
        std::vector<sQueryType> types;
        LoadQueryTypeList(types, MainConnection);
        settings.Load(0);
        // The name is joined straight on, so the folder has to bring its own trailing separator.
        // An existing file there is overwritten.
        const CString path = folder + "DemonQuery.txt";
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(orn::path::NativeString(path).c_str(), "wb"));
        if (!file) {
            ::MessageBox(nullptr, "не могу создать временный файл", "", MB_OK);
            return;
        }
        const CString s = settings.m_ExpLimutSymbol;
        // Recoding happens when the caller asks for it and the setting's charset is 1. The section
        // mark and the closing line are plain ASCII, the same bytes in both code pages, and so
        // pass false.
        auto put = [&](const CString& line, bool convert) {
            const std::string bytes =
                convert && settings.m_ExpCharset == 1
                    ? Cp1251ToCp866(std::string_view(line.GetString(), line.GetLength()))
                    : std::string(line.GetString(), line.GetLength());
            std::fwrite(bytes.data(), 1, bytes.size(), file.get());
        };
        for (INT_PTR i = 0; ids && i < ids->GetSize(); ++i) {
            const long id = static_cast<long>((*ids)[i]);
            CString note;
            note.Format("Экспортируем запрос ID - %d", static_cast<int>(id));
            ::MessageBox(nullptr, note, "", MB_OK);
            sQuery q;
            q.ID = id;
            const long rc = q.Load(MainConnection, 1, 1, 1, nullptr);
            if (rc != 1) {
                ShowError(rc);
                continue;
            }
            const sQueryType* type = nullptr;
            for (const auto& t : types)
                if (t.QueryType == q.QueryType) {
                    type = &t;
                    break;
                }
            if (!type) {
                ShowError(-1);
                continue;
            }
            std::snprintf(q.TypeName, sizeof q.TypeName, "%s", type->Name);
            // The sized form: an IBAN of 34 characters never runs past its buffer.
            char iban[37] = {};
            q.IBAN.Get(iban, sizeof iban, 0);
            CString header;
            // With "|" as the limiting symbol and type 9 the line reads "***** |Type=9| |Acc=...|
            // - " and then the type's name.
            header.Format("***** %sType=%d%s %sAcc=%s%s - %s\r\n", s.GetString(),
                          static_cast<int>(q.QueryType), s.GetString(), s.GetString(), iban, s.GetString(),
                          q.TypeName);
            put(header, true);
            put("[OUT_PARAM]\r\n", false);
            // The shared writer trims as the answer's print does (the
            // editions that keep leading blanks keep them here too).
            WriteQueryParamsText(ReadAnswers(id, MainConnection), file.get(), settings);
            put(CString('#', 51) + "\r\n", false);
        }
        CString done;
        done.Format("Экспорт закончен файл - %s", path.GetString());
        ::MessageBox(nullptr, done, "", MB_OK);
        // Closing flushes the last buffered bytes; it must come before the converter starts, which
        // would otherwise find the file incomplete.
        file.reset();
        if (!settings.m_ExpConv.IsEmpty()) {
            CString call;
            call.Format("Вызов конвертора %s %s", settings.m_ExpConv.GetString(), path.GetString());
            ::MessageBox(nullptr, call, "", MB_OK);
            RunConverter(settings.m_ExpConv, path);
        }
    } catch (...) {
        // Nothing leaves the export: the user has seen what happened so far.
    }
}
