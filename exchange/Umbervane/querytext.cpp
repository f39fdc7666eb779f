// A received query written whole (header, input and answer parameters) as a
// text file: the layout of the journal's query export, one file per query,
// and the older layout of statement queries.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "docview/docshowarray.h"
#include "exports.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/ui/driver.h"
#include "docview/queryprint/answershow.h"
#include "pluginlib/paramexpimp.h"
#include "pluginlib/squery.h"
#include "pluginlib/typelists.h"
#include "querytext.h"

namespace {

// Text that Money refuses by throwing counts as zero, so one malformed parameter does not stop the
// export of the whole query.
double TextAmountOf(const CString& text) {
    try {
        return Money(text.GetString()).ToDouble();
    } catch (...) {
        return 0;
    }
}

// Writes by length and not as a format, so a percent sign in a value reaches the file unchanged.
// The result of the write is not looked at here; callers learn of a failure from Commit.
void Put(std::FILE* f, const CString& text) {
    std::fwrite(text.GetString(), 1, text.GetLength(), f);
}

} // namespace

// A type whose AccountKind is 0 gets a run of zeros as its account: 28 of them when IbanMode is 1,
// otherwise 13. Other types give the query's stored IBAN.
CString QueryAccountText(const CLIENT_SQUERY::sQuery& query, const sQueryType& type) {
    if (type.AccountKind == 0) return CString('0', GetGlobalData()->IbanMode == 1 ? 28 : 13);
    char text[IBAN::TextSize + 1] = {};
    query.IBAN.Get(text, sizeof text, IBAN_STORED);
    return text;
}

// The query is reset first because callers may reuse one object for many ids, and nothing of the
// previous query may show through. Only a Load result of exactly 1 counts as success.
bool LoadExportQuery(long id, CLIENT_SQUERY::sQuery& query) {
    query = CLIENT_SQUERY::sQuery();
    query.ID = id;
    return query.Load(MainConnection, 1, 1, 1, nullptr) == 1;
}

// The type is chosen by query type and account together, but the name comes from the first list
// entry with the same query type, so the two may come from different entries. A name longer than
// the field is cut by snprintf.
bool FindExportType(CLIENT_SQUERY::sQuery& query, const std::vector<sQueryType>& types, sQueryType& type) {
    sTypeLists lists;
    Account account;
    if (!FindQueryType(query.QueryType, query.Account, types, &account, &type, lists)) return false;
    for (const sQueryType& t : types)
        if (t.QueryType == query.QueryType) {
            std::snprintf(query.TypeName, sizeof query.TypeName, "%s", t.Name);
            break;
        }
    return true;
}

// Turns each input parameter into one to three list items, in the order of the query. Items are
// appended, so the caller empties the list beforehand.
void FillDocShowInputParams(const CLIENT_SQUERY::sQuery& query, CDocShowArray* list, int /*mode*/) {
    for (const auto& p : query.InputParams) {
        const CString name = p.Name;
        // The value of 026 is listed twice, first as CurrCode and then under its own code.
        if (name == "026") list->Add(sItemDocShow(0, "CurrCode", p.Value));
        sItemDocShow item(0, name, p.Value);
        // Only names starting with @ are blanked at zero: @BYR with "0.00" gives an empty value
        // and an empty @BYRByWords, while BYR with the same value keeps it and has the zero
        // spelled out.
        const bool zeroAmount = name.Left(1) == "@" && Money(TextAmountOf(item.strValue)) == 0.0;
        if (zeroAmount) item.strValue.Empty();
        list->Add(item);
        // The mark may stand anywhere in the name, position 0 included. If a name holds both, BYR
        // decides how the amount is spelled.
        const bool byr = name.Find("BYR") >= 0, cur = name.Find("CUR") >= 0;
        if (byr || cur) {
            char words[Money::SpellSize] = {};
            if (!zeroAmount)
                Money(TextAmountOf(item.strValue)).Spell(words, sizeof words, byr ? nullptr : " ");
            list->Add(sItemDocShow(0, name + "ByWords", words));
        }
    }
}

int IsExportedItemCode(const CString& code) {
    for (const char* skipped : {"-01", "-02", "101", "ER_SEND", "_CopyID"})
        if (code == skipped) return 0;
    return 1;
}

// Answers 1 only once the file is committed. The query and its type are found before the file is
// opened, so a failure there creates nothing.
int WriteQueryTextFile(const char* fileName, long queryId) {
    sParamExpImp settings;
    settings.Load(1);
    std::vector<sQueryType> types;
    LoadQueryTypeList(types, MainConnection);
    CLIENT_SQUERY::sQuery query;
    if (!LoadExportQuery(queryId, query)) return 0;
    sQueryType type;
    if (!FindExportType(query, types, type)) return 0;
    // The configured symbol encloses each header field; with ^ the header reads "***** ^Type=3^
    // ^Acc=...^ - name".
    const CString limit = settings.m_ExpLimutSymbol;
    CString header;
    header.Format("***** %sType=%d%s %sAcc=%s%s - %s\r\n", limit.GetString(),
                  static_cast<int>(query.QueryType), limit.GetString(), limit.GetString(),
                  QueryAccountText(query, type).GetString(), limit.GetString(), query.TypeName);
    // Only the header is converted here. The section titles are plain ASCII, and the parameter
    // writer receives the settings itself.
    if (settings.m_ExpCharset == 1) header = ToOemText(header);
    // Made anew and put under its name whole: the folder may be shared with
    // the accounting program, and so with others.
    orn::privacy::NewFile file(orn::path::Native(fileName ? fileName : "").GetString(),
                               orn::privacy::NewFile::kAsUmask);
    std::FILE* out = file.Stream();
    if (!out) return 0;
    Put(out, header);
    CDocShowArray list;
    if (settings.m_ExpInParam) {
        Put(out, "[IN_PARAM]\r\n");
        list.SetSize(0);
        FillDocShowInputParams(query, &list, 1);
        WriteQueryParamsText(&list, out, settings);
    }
    if (settings.m_ExpOutParam) {
        // The list is shared by both sections; without emptying it the input parameters would be
        // repeated under OUT_PARAM.
        list.SetSize(0);
        Put(out, "[OUT_PARAM]\r\n");
        FillDocShowAnswers(query, &list, 0, &type, nullptr);
        WriteQueryParamsText(&list, out, settings);
    }
    Put(out, CString('#', 51) + "\r\n");
    return file.Commit() ? 1 : 0;
}

// Writes one file for each listed query of type 3 or 5 and stops at the first failure, leaving the
// files already committed in place. Only a lost file gives 0; other failures show their message
// and still answer 1. Null or empty ids give 1 with nothing written.
int ExportQueriesOldText(const char* folderText, CDWordArray* ids, CString* failedFile) {
    const CString folder = folderText ? folderText : "";
    CLIENT_SQUERY::sQuery query;
    long id = 0;
    // A file that could not be written whole is a statement lost to the
    // accounting program: the run ends with its message and answers 0.
    bool lost = false;
    // Captures by reference, so the message shows the query and id current at the time of the
    // throw. A layout must hold exactly two %d, the type first and the id second.
    auto raise = [&](const char* layout) {
        CString text;
        text.Format(layout, static_cast<int>(query.QueryType), static_cast<int>(id));
        throw text;
    };
    try {
        struct stat st {};
        // The folder must already exist; it is not created here.
        if (folder.IsEmpty() || ::stat(orn::path::Native(folder).GetString(), &st) != 0 ||
            !S_ISDIR(st.st_mode))
            throw CString("Не задан путь выгрузки запросов.");
        std::vector<sQueryType> types;
        LoadQueryTypeList(types, MainConnection);
        for (INT_PTR i = 0; ids && i < ids->GetSize(); ++i) {
            id = static_cast<long>(ids->GetAt(i));
            if (!LoadExportQuery(id, query)) raise("Ошибка при загрузке запроса (тип = %d, id = %d).");
            if (query.QueryType != 3 && query.QueryType != 5) continue;
            sQueryType type;
            if (!FindExportType(query, types, type))
                raise("Ошибка при загрузке параметров запроса (тип = %d, id = %d).");
            // The stored IBAN is used directly, without the zero filling of QueryAccountText, and
            // serves both the file name and the header.
            char iban[IBAN::TextSize + 1] = {};
            query.IBAN.Get(iban, sizeof iban, IBAN_STORED);
            CString path;
            // The id keeps queries of one account apart: ids 17 and 18 end in _17.txt and _18.txt.
            path.Format("%s\\%s_%d.txt", folder.GetString(), iban, static_cast<int>(id));
            orn::privacy::NewFile file(orn::path::Native(path).GetString(), orn::privacy::NewFile::kAsUmask);
            std::FILE* out = file.Stream();
            // Does not return. The flag is set before the throw because the handler below treats
            // all CString failures alike, and the flag alone turns the answer into 0. errno is
            // used only when the file object holds no error of its own.
            const auto fileLost = [&] {
                if (failedFile) *failedFile = path;
                CString text;
                text.Format(
                    "Ошибка при создании файла %s (%s).", path.GetString(),
                    orn::path::FromNative(std::strerror(file.Error() ? file.Error() : errno)).GetString());
                lost = true;
                throw text;
            };
            if (!out) fileLost();
            CString text;
            text.Format("***** ^Type=%d^ ^Acc=%s^ - %s\r\n", static_cast<int>(query.QueryType), iban,
                        query.TypeName);
            Put(out, text);
            // The layout is fixed, with ^ as the delimiter whatever the settings say. Trimming
            // works on a copy and removes only outer blanks, so "  100 " under code 026 becomes
            // ^026=100^.
            auto writeItems = [&](CDocShowArray& list) {
                for (INT_PTR k = 0; k < list.GetSize(); ++k) {
                    const sItemDocShow& item = list.GetAt(k);
                    if (!IsExportedItemCode(item.strCode)) continue;
                    CString value = item.strValue;
                    value.Trim();
                    CString line;
                    line.Format("^%s=%s^\r\n", item.strCode.GetString(), value.GetString());
                    Put(out, line);
                }
            };
            // Running out of memory is rethrown as a message naming the query; other exceptions
            // pass on to the outer handlers. Leaving this way skips Commit.
            try {
                CDocShowArray input;
                input.SetSize(0);
                FillDocShowInputParams(query, &input, 1);
                Put(out, "[IN_PARAM]\r\n");
                writeItems(input);
                CDocShowArray answers;
                answers.SetSize(0);
                FillDocShowAnswers(query, &answers, 0, &type, nullptr);
                Put(out, "[OUT_PARAM]\r\n");
                writeItems(answers);
            } catch (const std::bad_alloc&) {
                raise("Недостаточно ОЗУ для выгрузки запроса (тип = %d, id = %d).");
            }
            Put(out, CString('#', 51) + "\r\n");
            // A write that failed (a full disk) leaves no part of the file and ends the run.
            if (!file.Commit()) fileLost();
        }
    } catch (const CString& text) {
        ::MessageBox(nullptr, text, "Выгрузка прервана", MB_ICONWARNING);
    } catch (...) {
        ::MessageBox(nullptr, "Не перехваченное исключение.", "Выгрузка прервана", MB_ICONERROR);
    }
    return lost ? 0 : 1;
}
