/*
 * Takes a bank message from the mail, stores it as a query with answer rows, and ties it to the
 * application it names. Process reads the log settings and hands a query without a number to
 * ProcessMessage. There ReadOpeningBlock sets type, account and parameters, AnswerRows cuts the
 * fields into rows, and CAnswerStore stores them. Link and Notify run after a successful store; a
 * failed Link is written to the log and leaves the message stored. What differs between the
 * plug-ins, such as wording, field name and switches, comes from MessageType.
 */
#include "msgexchange.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/textexchange.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"

using CLIENT_SQUERY::sQuery;

namespace orn::msgs {

// Lets the class be created through the CRuntimeClass that ClassInfo hands out.
IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

namespace {

constexpr int kRowLength = 248;

// A leading slash of either kind or a drive such as "C:" counts as absolute.
bool IsAbsolute(const CString& path) {
    return path.GetLength() > 0 &&
           (path[0] == '/' || path[0] == '\\' || (path.GetLength() > 1 && path[1] == ':'));
}

// The folder part of a path, its closing separator kept; empty without one.
CString FolderOf(const CString& path) {
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return cut < 0 ? CString() : path.Left(cut + 1);
}

// Stops at the first row that fails and returns its result; rows already inserted are left to the
// caller's transaction.
long InsertAnswerRows(MarvoSql& sql, long queryId, const std::vector<CString>& rows) {
    for (const CString& row : rows) {
        long id = queryId;
        sql.SetProcCmd("OrnQueryAnswerInsert");
        sql.SetParam("ID", &id);
        sql.SetParam("@OutputParam", row.GetString());
        if (long rc = sql.ExecProc(); rc != 1) return rc;
    }
    return 1;
}

std::vector<CString> Fields(const CString& text) {
    return orn::plug::CAnswerStore::SplitLines(text);
}

} // namespace

// m_type keeps bare pointers into the three strings built here, so those members must be declared
// before it, and a plain copy of the object would still point into the original's strings. Both
// notices hold two %s, for the text and the attachment note, which is what Notify passes when
// asksToShow is false.
GuaranteeMessageType::GuaranteeMessageType(long queryType, const char* messageField)
    : m_plainNotice("Вами получено новое сообщение по банковской гарантии:\r\n\r\n%s\r\n\r\n%sПросмотреть "
                    "сообщение полностью можно из общего списка запросов " +
                    std::to_string(queryType) + " типа."),
      m_exchangeDescription("Класс обработки входящих сообщений запроса N " + std::to_string(queryType)),
      m_printDescription("Класс печати запроса N " + std::to_string(queryType)),
      m_type{
          .queryType = queryType,
          .messageField = messageField,
          .keepsArchive = true,
          .letterOfCredit = false,
          .plainBlock = false,
          .notFoundLine = "При обработке сообщения не найдено заявление на банковскую гарантию (изменение "
                          "условий банковской гарантии) с ID запроса: %d. Связь установлена не будет.",
          .linkedNotice = "Вами получено новое сообщение по банковской гарантии:\r\n\r\n%s\r\n\r\n%sДля "
                          "просмотра сообщения полностью можно воспользоваться контекстным меню \"Просмотр "
                          "сообщений по гарантии\",\r\nвыбрав соответствующий запрос на банковскую гарантию "
                          "(изменение условий банковской гарантии).",
          .plainNotice = m_plainNotice.c_str(),
          .asksToShow = false,
          .messageChoice = "Сообщение по банковской гарантии",
          .exchangeDescription = m_exchangeDescription.c_str(),
          .printDescription = m_printDescription.c_str(),
      } {}

// Tells whether the application named by a message is of a kind it may be linked to: types 36 and
// 38 for letters of credit, 164 to 169 inclusive for all others.
bool TakesLink(const MessageType& type, long applicationType) {
    if (type.letterOfCredit) return applicationType == 36 || applicationType == 38;
    return applicationType >= 164 && applicationType <= 169;
}

// Appends one line to the log and returns 1, or -1 when that fails; an empty file name means no
// log and also gives 1. Kind 0 writes a file for each day, kind 1 a single file cut back when it
// outgrows maxSize, and any other kind is refused.
int WriteExchangeLog(const LogSettings& log, const char* text, bool withDate) {
    if (log.fileName.IsEmpty()) return 1;
    // A relative name is the program folder's, never the process's current folder.
    CString file = IsAbsolute(log.fileName) ? log.fileName : orn::path::ProgramFolder() + "/" + log.fileName;
    if (log.kind == 0) {
        const CString folder = FolderOf(file);
        CString name = file.Mid(folder.GetLength()), ext;
        // The day goes before the extension: exchange.log becomes exchange_YYYYMMDD.log, and a
        // name without a dot just gets the day at its end.
        if (const int dot = name.ReverseFind('.'); dot >= 0) ext = name.Mid(dot), name = name.Left(dot);
        char day[16] = {};
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(day, sizeof day, "%Y%m%d", &local);
        file = folder + name + "_" + day + ext;
    } else if (log.kind != 1) {
        return -1;
    }
    const CString folder = FolderOf(file);
    if (!folder.IsEmpty()) MakeDirPath(folder);
    const std::string native = orn::path::NativeString(file);
    std::FILE* f = std::fopen(native.c_str(), "a+b");
    if (!f) return -1;
    if (log.kind == 1 && log.maxSize > 0) {
        // maxSize is in megabytes and keptShare in percent of that limit: with 2 and 50, a file
        // over 2097152 bytes keeps its last 1048576.
        const double limit = double(log.maxSize) * 1048576.0;
        std::fseek(f, 0, SEEK_END);
        const long length = std::ftell(f);
        if (length > limit) {
            const long kept = static_cast<long>(double(log.keptShare) * 0.01 * limit);
            // Held between nothing and the whole file, so a negative share or one above 100 cannot
            // ask for bytes that are not there.
            std::string tail(size_t(std::max(0L, std::min(kept, length))), '\0');
            std::fseek(f, length - long(tail.size()), SEEK_SET);
            const bool read = tail.empty() || std::fread(tail.data(), 1, tail.size(), f) == tail.size();
            std::fclose(f);
            if (!read) return -1;
            // Written aside first: a cut that fails leaves the old log whole.
            const std::string fresh = native + ".new";
            std::FILE* out = std::fopen(fresh.c_str(), "wb");
            if (!out) return -1;
            // A row of 49 dots marks the place where older lines were cut off.
            const std::string head(49, '.');
            bool ok = std::fputs((head + "\n").c_str(), out) >= 0 &&
                      (tail.empty() || std::fwrite(tail.data(), 1, tail.size(), out) == tail.size());
            // The file is closed whatever happened before, and its result counts too, because
            // buffered data may fail only then.
            ok = std::fclose(out) == 0 && ok;
            if (!ok || std::rename(fresh.c_str(), native.c_str()) != 0) {
                std::remove(fresh.c_str());
                return -1;
            }
            // The old handle was closed before the cut, so the new line needs the file opened
            // again.
            if (!(f = std::fopen(native.c_str(), "a+b"))) return -1;
        }
    }
    CString line;
    if (withDate) {
        Date now;
        now.SetCurrent();
        char stamp[Date::StrSize] = {};
        now.ToStr(stamp, DATE_DDMMYYYY_HHMMSS);
        line.Format("%s : %s\r\n", stamp, text);
    } else {
        line.Format("%s\r\n", text);
    }
    const bool ok = std::fwrite(line.GetString(), 1, size_t(line.GetLength()), f) == size_t(line.GetLength());
    return std::fclose(f) == 0 && ok ? 1 : -1;
}

// Cuts one field into rows of at most 248 characters, the name repeated in each and numbered from
// the second on. With the name "Mess" and 300 characters, "Mess=" takes 243 and "Mess#1=" the
// other 57. An empty value still gives the row "Mess=". False means the name leaves no room for
// any value; rows may then hold part of the field, so callers drop them.
bool AnswerRows(const CString& name, const CString& value, std::vector<CString>& rows) {
    int pos = 0;
    for (int i = 0;; ++i) {
        CString rowName = name;
        if (i > 0) rowName.Format("%s#%d", name.GetString(), i);
        const int take = kRowLength - 1 - rowName.GetLength();
        if (take <= 0) return false;
        rows.push_back(rowName + "=" + value.Mid(pos, take));
        pos += take;
        if (pos >= value.GetLength()) return true;
    }
}

// Splits off the block a message may open with.
// "^PER_SEND=1^QueryType=5^Acc=1^INPARAM=A=1~PER_SEND=0" gives type 5, account 1 and parameters
// "A=1", and the fields start at "ER_SEND=0". Without the block the whole text is fields and the
// query stays as it was. Returns 0, or 1 with the reason in error.
long ReadOpeningBlock(const MessageType& type, const CString& text, sQuery& query, CString& fields,
                      CString& error, const BlockCheck& checkBlock) {
    if (text.Left(12) != "^PER_SEND=1^") {
        fields = text;
        return 0;
    }
    const char* plainFault = "нарушен формат блока \"PER_SEND=1\".";
    // With plainBlock every fault has the same wording, and the text passed in is ignored.
    auto fault = [&](const char* strict) {
        error = type.plainBlock ? plainFault : strict;
        return 1L;
    };
    const int typeEnd = text.Find('^', 12);
    const CString typeField = typeEnd < 0 ? CString() : text.Mid(12, typeEnd - 12);
    const int typeEq = typeField.Find('=');
    // A missing '^' leaves the field empty, so it fails here before typeEnd is used as a position.
    // With plainBlock any name before the '=' will do; otherwise it must be there by name.
    if (typeEq < 0 || (!type.plainBlock && typeField.Find("QueryType=") < 0))
        return fault("нарушен формат блока \"PER_SEND\": отсутствует параметр QueryType=");
    const int accEnd = text.Find('^', typeEnd + 1);
    const CString accField = accEnd < 0 ? CString() : text.Mid(typeEnd + 1, accEnd - typeEnd - 1);
    const int accEq = accField.Find('=');
    if (accEq < 0 || (!type.plainBlock && accField.Find("Acc=") < 0))
        return fault("нарушен формат блока \"PER_SEND\": отсутствует параметр Acc=");
    const CString rest = text.Mid(accEnd + 1);
    const int restEq = rest.Find('=');
    if (restEq < 0 || (!type.plainBlock && rest.Find("INPARAM=") < 0))
        return fault("нарушен формат блока \"PER_SEND\": отсутствует параметр INPARAM=");
    const int marker = rest.Find("PER_SEND=0", restEq + 1);
    if (marker < 0) return fault("нарушен формат блока \"PER_SEND1\": отсутствует параметр PER_SEND=0");
    const CString params = rest.Mid(restEq + 1, marker - restEq - 1);
    if (type.plainBlock && params.GetLength() > 250) return fault("");
    const ::Account account(accField.Mid(accEq + 1).GetString());
    // The plug-in's own type and an account of the client's: the bank's
    // block never files a message elsewhere.
    switch (checkBlock(std::atol(typeField.Mid(typeEq + 1).GetString()), account)) {
    case orn::plug::kOtherType:
        return fault("нарушен формат блока \"PER_SEND\": отсутствует параметр QueryType=");
    case orn::plug::kNotClientAccount:
        return fault("нарушен формат блока \"PER_SEND\": отсутствует параметр Acc=");
    case orn::plug::kBankQueryOk:
        break;
    }
    // The query is first written here, after the check, and gets the plug-in's own type.
    query.QueryType = type.queryType;
    query.Account = account;
    if (!params.IsEmpty()) {
        query.ClearParams();
        // The character just before the PER_SEND=0 marker is a separator and is cut off: "A=1~" is
        // parsed as "A=1". An empty list skips this and leaves the query's parameters alone.
        if (query.SetParamsFromText(params.Left(params.GetLength() - 1)) != 1)
            return fault("нарушен формат блока \"PER_SEND\": неверный список параметров INPARAM=");
    }
    // The fields start one character into the marker: its "ER_SEND=0" is
    // stored as a field like the others.
    fields = rest.Mid(marker + 1);
    return 0;
}

// Replaces the answer by deleting it and inserting the new rows in one transaction, so a failed
// insert is never committed with the old value gone. Returns 1 when done, 0 when the name is too
// long for a row, else the failing step's result.
long UpdateAnswer(MarvoSql& sql, long queryId, const char* name, const CString& value) {
    std::vector<CString> rows;
    // The rows are built before the transaction opens, so a name that does not fit touches nothing
    // in the database.
    if (!AnswerRows(name, value, rows)) return 0;
    CNamedTransaction trans(sql, "MSG_REFLETTER");
    if (!trans.IsOpen()) return trans.BeginResult();
    long id = queryId;
    sql.SetProcCmd("OrnQueryAnswerDeleteByParam");
    sql.SetParam("@ID", &id);
    sql.SetParam("@OutputParam", name);
    if (long rc = sql.ExecProc(); rc != 1) return rc;
    if (long rc = InsertAnswerRows(sql, queryId, rows); rc != 1) return rc;
    return trans.Commit();
}

EXCH_RETURN CApplExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CApplExchange::InitLibrary", [&]() -> EXCH_RETURN {
        // A null connection is accepted: ProcessMessage then falls back to MainConnection.
        m_Connection = connection;
        return EXCH_OK;
    });
}

CString CApplExchange::GetErrorText(long code) {
    // ProcessMessage returns -1 when storing fails; its text is in m_LastError, so the code itself
    // has none.
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CApplExchange::Fail(const CString& what) {
    // The general error's text serves as the format that takes the particular reason.
    m_LastError.Format(ExchErrorText(EXCH_ERROR), what.GetString());
    return EXCH_ERROR;
}

// Settings that are null or empty leave the log settings as they were. On failure the query
// carries status 21 and the error text.
EXCH_RETURN CApplExchange::Process(sQuery* query, sQueryType*, LPCSTR settings) {
    if (settings && *settings) {
        CTextExchange text(settings);
        text.GetNeedField("LogType", m_log.kind);
        text.GetNeedField("MaxLogSize", m_log.maxSize);
        text.GetNeedField("LogPercent", m_log.keptShare);
        text.GetNeedField("LogFileName", m_log.fileName);
    }
    // A query that already has a number is passed over as a success.
    if (!query || query->ID != 0) return EXCH_OK;
    const EXCH_RETURN rc =
        Guarded("CApplExchange::Process", [&]() -> EXCH_RETURN { return ProcessMessage(*query); });
    if (rc != EXCH_OK) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

EXCH_RETURN CApplExchange::ProcessMessage(sQuery& query) {
    MarvoSql* sql = m_Connection ? m_Connection : MainConnection;
    if (!sql) return Fail("нет соединения с базой данных.");
    // The error type and code as received, put back once the message is stored.
    const COrnError entry = query.Err;
    orn::plug::AnswerStoreOptions options;
    options.countedArchive = m_type.keepsArchive;
    options.textOnly = !m_type.keepsArchive;
    options.logPlace = "CApplExchange::Process";
    orn::plug::CAnswerStore store(sql, options);
    // The text is read out before the erase below drops the parameters that came with the mail.
    if (EXCH_RETURN rc = store.ReadMessage(query, nullptr); rc != EXCH_OK) {
        m_LastError = store.LastError();
        return rc;
    }
    query.Officer = GetGlobalData()->CurrOfficer;
    // The mail's carriage is no parameter of the query.
    std::erase_if(query.InputParams, [](const sInputParam& p) {
        // The first two are compared by their beginning, so names that continue after it go too;
        // "_BodyMsg" must match whole.
        return std::strncmp(p.Name, "_AttachFile", 11) == 0 || std::strncmp(p.Name, "_KeysInfo", 9) == 0 ||
               std::strcmp(p.Name, "_BodyMsg") == 0;
    });
    CString fieldText, fault;
    if (ReadOpeningBlock(m_type, store.Text(), query, fieldText, fault,
                         [this, sql](long named, const Account& a) {
                             return orn::plug::CheckBankQuery(named, m_type.queryType, a, *sql);
                         }) != 0)
        return Fail(fault);

    // Every field as its answer rows; the message text kept for the notice.
    const std::vector<CString> fields = Fields(fieldText);
    std::vector<CString> rows;
    CString message;
    for (const CString& field : fields) {
        const int eq = field.Find('=');
        // Lines without '=' are no fields and are dropped. If the message field comes twice, the
        // last one goes into the notice.
        if (eq < 0) continue;
        const CString name = field.Left(eq), value = field.Mid(eq + 1);
        if (name == m_type.messageField) message = value;
        if (!AnswerRows(name, value, rows))
            return Fail("имя поля сообщения \"" + name.Left(40) + "...\" длиннее строки ответа.");
    }
    // Comes after the opening block, which may have changed both the type and the account used
    // here.
    GetClientInfoParams(query.InputParams, query.QueryType, &query.Account, sql);
    // The query, its rows, its header and its archive: all or nothing.
    if (EXCH_RETURN rc = store.Store(query, rows); rc != EXCH_OK) {
        m_LastError = store.LastError();
        return -1;
    }
    CString ref;
    query.GetParam("RefAkkredID", ref);
    // Linking waits for the store because it writes message.ID, which was still 0 on entry. A
    // reference that is not a number becomes 0, which Link logs as not found.
    if (!ref.IsEmpty()) Link(*sql, query, std::atol(ref.GetString()));
    query.Err.Status = 12;
    query.Err.ErrorType = entry.ErrorType;
    query.Err.Error = entry.Error;
    // Without a parent window the message is stored silently.
    if (m_Parent) Notify(query, message, !ref.IsEmpty(), store.HasArchive(), fields);
    return EXCH_OK;
}

// Adds the message's number to the application's "RefLetterID" answer. Each failure is logged and
// ends the link, with nothing returned to the caller.
void CApplExchange::Link(MarvoSql& sql, const sQuery& message, long applicationId) {
    CString line;
    sQuery application;
    application.ID = applicationId;
    // The loaded number is compared as well, so a load that leaves another query in place is not
    // taken for the application.
    if (applicationId <= 0 || application.Load(&sql) != 1 || application.ID != applicationId ||
        !TakesLink(m_type, application.QueryType)) {
        line.Format(m_type.notFoundLine, static_cast<int>(applicationId));
        WriteExchangeLog(m_log, line, true);
        return;
    }
    CDocShowArray answers;
    if (LoadAnswers(sql, applicationId, answers) != 1) {
        line.Format("Ошибка загрузки выходных параметров запроса с ID: %d. Связь установлена не будет.",
                    static_cast<int>(applicationId));
        WriteExchangeLog(m_log, line, true);
        return;
    }
    const sItemDocShow* listed = answers.GetItemByCodeStr("RefLetterID", 0);
    // An application with no letters yet has no such answer and starts from an empty list.
    const CString text = listed ? listed->strValue : CString();
    std::vector<long> ids = ParseIdList(text);
    for (long id : ids)
        if (id == message.ID) return;
    CString added;
    added.Format("ID=%ld~", message.ID);
    // Only what was read is kept: a damaged tail is not carried over.
    CString list;
    for (long id : ids) {
        CString item;
        item.Format("ID=%ld~", id);
        list += item;
    }
    // The list is written whole: with 5 and 7 listed and message 9 new, it becomes
    // "ID=5~ID=7~ID=9~".
    if (UpdateAnswer(sql, applicationId, "RefLetterID", list + added) != 1) {
        line.Format("Ошибка обновления выходного параметра %s запроса с ID: %d. Связь установлена не будет.",
                    "RefLetterID", static_cast<int>(applicationId));
        WriteExchangeLog(m_log, line, true);
    }
}

void CApplExchange::Notify(const sQuery& query, const CString& text, bool linked, bool archive,
                           const std::vector<CString>& fields) {
    const CString note = archive ? "Сообщение содержит вложенный файл.\r\n" : "";
    CString shown;
    // The notice formats follow this switch: without asking they take the text and the attachment
    // note, with asking the text alone.
    if (!m_type.asksToShow) {
        shown.Format(linked ? m_type.linkedNotice : m_type.plainNotice, text.GetString(), note.GetString());
        ::MessageBox(m_Parent, shown, "Информация", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (linked) {
        shown.Format(m_type.linkedNotice, text.GetString());
        ::MessageBox(m_Parent, shown, "Информация", MB_OK | MB_ICONINFORMATION);
        return;
    }
    shown.Format(m_type.plainNotice, text.GetString());
    if (::MessageBox(m_Parent, shown, "Информация", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    // The message as a document: its print form, its parameters, its fields.
    auto list = std::make_unique<CDocShowArray>();
    MarvoSql* sql = m_Connection ? m_Connection : MainConnection;
    // The print form must be found first, as item -1 names it for the viewer; parameters and
    // fields follow, and an empty name is listed as "000".
    list->Add(sItemDocShow(-1, "", MessagePrintForm(*sql, query)));
    for (const sInputParam& p : query.InputParams)
        list->Add(sItemDocShow(0, p.Name[0] ? CString(p.Name) : CString("000"), p.Value));
    for (const CString& field : fields) {
        const int eq = field.Find('=');
        if (eq < 0) continue;
        const CString name = field.Left(eq);
        list->Add(sItemDocShow(0, name.IsEmpty() ? CString("000") : name, field.Mid(eq + 1)));
    }
    // The viewer is a window: it lives on the window's thread, and takes the list over.
    CDocShowArray* handed = list.release();
    // Copied to a local so that the lambda captures the window handle itself and not this object.
    const HWND parent = m_Parent;
    orn::ui::OnUiThread([handed, parent] { DocShowDialog(handed, CWnd::FromHandle(parent), 1); });
}

} // namespace orn::msgs
