// Completing the parameters of an imported query and storing it: the client
// parameters, the form version, the parameters the file did not give, the
// amount in words, the completeness rule, the checks before and after the
// insert, the duplicate question and the links of payment requests and
// their registers.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "controls/plovent/xcontrols_text.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "fieldmaps.h"
#include "importrun.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/filefuncs.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/reqlist.h"
#include "pluginlib/textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace {

bool IsOneOfType(long type, std::initializer_list<long> list) {
    for (long t : list)
        if (t == type) return true;
    return false;
}

bool InList(std::string_view name, std::initializer_list<std::string_view> list) {
    for (std::string_view n : list)
        if (name == n) return true;
    return false;
}

// The return value of OrnQueryDuplicateCheck that StorePending takes as "duplicate found". A
// return value that is neither this nor 1 is logged there, and the storing goes on.
constexpr long kDuplicate = -15005;
// A duplicate the user is to be asked about, the query not stored meanwhile.
constexpr long kAskDuplicate = -1000;
// Both texts take long arguments: this one a query's ID, the next one the document number and then
// the register's ID, in that order.
const char* const kRegisterQueryText = "Запрос с ID=%ld не может быть использован как реестр или требование.";
const char* const kRegisterDocText =
    "Документ № %ld реестра с ID=%ld не найден: запрос не может быть к нему привязан.";

} // namespace

// Reads the text of a result code through ErrorsSelect; the last row fetched wins. Without a
// connection, or when the procedure returns anything but 1, the text becomes the "unknown code"
// one. The text goes to ParentSqlWnd while that is set, to a message box when owner is given, and
// to out when that is given.
CString GetErrorTextByCode(long code, CString* out, MarvoSql* sql, HWND owner) {
    CString text;
    long rc = 0;
    if (sql) {
        long no = code;
        char line[256] = {};
        sql->SetProcCmd("ErrorsSelect");
        sql->SetParam("@ErrNo", &no);
        if (sql->Send())
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                // The bound length is one less than the zeroed buffer, which leaves its last byte
                // as the terminator.
                sql->Bind(line, 255);
                while (sql->Fetch())
                    text = line;
            }
        rc = sql->GetReturnValue();
    }
    if (rc != 1) text = "Неизвестный код ошибки!";
    CString caption;
    caption.Format("Ошибка! Код ошибки = %d", static_cast<int>(code));
    // SendMessage returns after the window has handled the message, so the pointer into the local
    // string stays valid throughout. A posted message would outlive it.
    if (MarvoSql::ParentSqlWnd)
        ::SendMessage(MarvoSql::ParentSqlWnd, WM_SQL_ERROR_TEXT, 1,
                      reinterpret_cast<LPARAM>(text.GetString()));
    if (owner) ::MessageBox(owner, text, caption, MB_OK | MB_ICONERROR);
    if (out) *out = text;
    return text;
}

// Copies the file of an attachment row into the TXT folder under a free name and describes it in
// group. Returns 1 with the group filled, or 0 with the reason in error and the group left empty,
// so the row's fields change only after a successful copy.
int CopyAttachedFileRow(sFTableRow& row, const char* name, const char* caption, CString& group,
                        CString& error) {
    group.Empty();
    if (row.Path.IsEmpty()) {
        error.Format(" - параметр \"%s\" (%s). Пустое значение полного пути к файлу.\r\n", caption, name);
        return 0;
    }
    const std::string source = orn::path::NativeString(row.Path);
    if (!std::filesystem::is_regular_file(source)) {
        error.Format(" - параметр \"%s\" (%s). Нет доступа к файлу %s\r\n", caption, name,
                     row.Path.GetString());
        return 0;
    }
    // Either kind of slash ends the folder part. For "C:\in\a.txt" cut is 5 and the name is
    // "a.txt"; without a slash cut is -1 and the whole path is the name.
    const int cut = std::max(row.Path.ReverseFind('\\'), row.Path.ReverseFind('/'));
    const CString fileName = row.Path.Mid(cut + 1);
    const CString folder = orn::path::ProgramFolder() + "\\TXT\\";
    MakeDirPath(folder);
    // Where the copy goes is the import's own choice, never the file's: a copy
    // named by the file ("IsCopy", "RealTXTPath") would overwrite what the mail
    // later sends. A named copy outside the TXT folder refuses the query.
    CString real;
    if (row.GetField("RealTXTPath", real) && !real.IsEmpty()) {
        std::string native;
        CString shown;
        // The given path is only checked here. The copy goes to target, and RealTXTPath is
        // overwritten with that below.
        if (!ResolveInTxt(real, true, native, shown)) {
            error.Format(" - параметр \"%s\" (%s). Путь копии файла вне каталога TXT: %s\r\n", caption, name,
                         real.GetString());
            return 0;
        }
    }
    CString target = folder + fileName;
    if (std::filesystem::exists(orn::path::NativeString(target))) {
        // The number goes between stem and extension, split at the last dot: "a.b.txt" becomes
        // "a.b_(1).txt", then "a.b_(2).txt", until a name is free. A name without a dot gets the
        // number at its end.
        const int dot = fileName.ReverseFind('.');
        const CString stem = dot >= 0 ? fileName.Left(dot) : fileName,
                      ext = dot >= 0 ? fileName.Mid(dot) : CString();
        for (int n = 1;; ++n) {
            CString numbered;
            numbered.Format("%s%s_(%d)%s", folder.GetString(), stem.GetString(), n, ext.GetString());
            if (!std::filesystem::exists(orn::path::NativeString(numbered))) {
                target = numbered;
                break;
            }
        }
    }
    if (!CopyFileSafe(row.Path, target, FALSE)) {
        error.Format(" - не могу скопировать файл в каталог TXT: %s!\r\n", fileName.GetString());
        return 0;
    }
    // Both fields are set before the group is put together from row.Fields, so they have to stay
    // ahead of that loop.
    row.SetField("RealTXTPath", target, 1);
    row.SetField("IsCopy", "1", 1);
    // The group is a run of "key=value~" pieces: file name and source path first, then the row's
    // fields, and FTEndAttach=1 as the closing piece.
    group = "FTFileName=" + fileName + "~FTFilePath=" + row.Path + "~";
    for (const auto& f : row.Fields)
        group += f.Key + "=" + f.Value + "~";
    group += "FTEndAttach=1~";
    return 1;
}

// Merges the client's own parameters into params. The rows are fetched once for a pair of type and
// account and kept in m_clientRows, so a file with many queries of one account asks
// FillClientParams once.
void CImportRun::FillClientRows(std::vector<CParam>& params, long type, const Account& account) {
    sClientRows* held = nullptr;
    for (auto& c : m_clientRows)
        if (c.Type == type && c.Acc == account) held = &c;
    if (!held) {
        m_clientRows.push_back({type, account, {}});
        // Taken after the push_back, which may move the entries. The pointer is used within this
        // call and not stored.
        held = &m_clientRows.back();
        FillClientParams(held->Rows, type, &account);
    }
    // As FillClientParams gives them: every parameter of a row's name takes its
    // value ("Version" only where the file gave none), a row no parameter has
    // is added.
    // The parameters' short names are views into their names: room for the
    // added rows is made first, so that no name moves while they are read.
    params.reserve(params.size() + held->Rows.size());
    std::vector<std::string_view> shortNames;
    shortNames.reserve(params.size() + held->Rows.size());
    for (const CParam& p : params)
        shortNames.push_back(ShortParamName(p.Name));
    for (const CParam& row : held->Rows) {
        const std::string_view name = TextView(row.Name);
        bool used = false;
        // shortNames[i] belongs to params[i]; the two lists must grow together. The loop does not
        // stop at the first match, because several parameters may share a short name.
        for (size_t i = 0; i < shortNames.size(); ++i) {
            if (shortNames[i] != name) continue;
            used = true;
            CParam& p = params[i];
            // A version given by the file wins over the client's row, and a missing one becomes
            // "1" whatever the row holds.
            if (name != "Version")
                p.Value = row.Value;
            else if (IsNotGiven(p.Value))
                p.Value = "1";
        }
        if (!used) {
            params.push_back(row);
            // The added name joins the search list, so a later row of the same name sets this
            // parameter instead of adding a second one.
            shortNames.push_back(ShortParamName(params.back().Name));
        }
    }
}

// Works in place on the shared parameter list. The order matters: client rows first, since they
// count as given values; then the version, which decides what may stay empty; then the amount
// texts; last the completeness rule. Success is IMP_PENDING from StoreQuery, meaning queued and
// not yet in the database.
long CImportRun::CompleteAndStore(long type, const sQueryType& record, const Account& account, bool old) {
    const sParamExpImp& s = m_ctx.Settings;
    std::vector<CParam>& params = m_ctx.Lists->Params;
    if (!s.m_ImportNoPassport) FillClientRows(params, type, account);
    if (!old && s.m_bSupportOldFormatFor929 && (type == 9 || type == 29))
        m_maps->ApplyConstFields(params, type, m_ui);
    if (CParam* p = FindParam("_IsAutoImport")) p->Value = m_ctx.Mode == 1 ? "1" : "0";
    long version = 1;
    if (CParam* p = FindParam("Version")) {
        // For these four types in the new format the version comes from the type's ini file and
        // replaces the one in the list; without an entry there it is 1. A list without a Version
        // parameter gets none here, and version stays 1.
        if (!old && IsOneOfType(type, {9, 62, 29, 229})) {
            const char* ini = type == 9    ? "Abernyx.ini"
                              : type == 29 ? "Estravon.ini"
                              : type == 62 ? "Lindoval.ini"
                                           : "Fenwarrow.ini";
            p->Value.Format("%d", GetPrivateProfileInt("OPTIONS", "Version", 1,
                                                       orn::path::ProgramFolder() + "\\INI\\" + ini));
        }
        version = std::atol(p->Value);
    }
    // Counted before anything is dropped, so the completeness rule below also measures against the
    // parameters that are left out.
    const int total = static_cast<int>(params.size());
    int given = 0;
    // The parameters kept close up in one pass: erasing each one left out
    // would move all those after it, for every one.
    auto kept = params.begin();
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (!IsNotGiven(it->Value)) {
            ++given;
            // The test keeps an element from being moved onto itself, which could lose its value
            // while nothing has been dropped yet.
            if (kept != it) *kept = std::move(*it);
            ++kept;
            continue;
        }
        const std::string_view n = ShortParamName(it->Name);
        // A parameter without a value stays by default; the branches below narrow that to their
        // lists. New-format queries of other types, and type 62 up to version 2, therefore keep
        // all their empty parameters.
        bool keep = true;
        if (old) {
            keep = InList(n, {"NPI", "CPI", "ABW", "ISO", "ISON", "X", "Y", "Z"});
        } else if (IsOneOfType(type, {9, 29, 229})) {
            keep = InList(n, {"NPI", "CPI", "ABW", "ISON", "X", "Y", "Z", "FORM_R"}) ||
                   (n == "ISO" && version != 3);
        } else if (type == 62 && version > 2) {
            keep = InList(n, {"NPI",       "CPI",       "026N",       "040",    "ABW", "ISO",
                              "ISON",      "AmConvS",   "CurrConvN",  "N_O",    "K_O", "EX_RULE",
                              "X",         "Y",         "Z",          "C1",     "C2",  "OPlt",
                              "PSPField",  "PltDetail", "PSPField2",  "INNRec", "VO",  "NaznText",
                              "NaznText1", "IsMFO2",    "IsCorrBank", "IsFiz"});
        }
        if (!keep) continue;
        // Whatever IsNotGiven accepts as missing is stored as an empty text.
        it->Value.Empty();
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    params.erase(kept, params.end());
    if (type == 9 || type == 29) {
        const long rc = FixAmountInWords(type, m_run == 1 ? 1 : 0);
        if (rc != 1) return rc;
        FixAmountText();
    }
    // Whole-number percentage, rounded down: 7 given of 9 is 700 / 9 = 77, which passes a limit of
    // 77 and fails one of 78. The test of total prevents a division by zero. Words filled in by
    // FixAmountInWords do not raise given, which was counted earlier.
    if (s.m_ImpOnlyCode == 1 && total > 0 && given * 100 / total < s.m_ImpPercent) return -13;
    if (s.m_ImpOnlyCode == 2 && given != total) return -6;
    return StoreQuery(type, record, account, old);
}

namespace {

// Without quantity names the zeroed buffer stays untouched and the result is an empty text.
CString AmountWords(const Money& amount, long currency, const sQuantityNames* names) {
    char words[kSumInWordsSize] = {};
    if (names) SumInWords(amount, words, *names, currency, nullptr, 1, 1, ",");
    MakeUpperCyr(words);
    CString text = words;
    text.Trim();
    return text;
}

// Turns any exception of the conversion into false, so that callers can choose their own
// substitute for an unreadable amount.
bool ReadAmount(const CString& text, Money& amount) {
    try {
        amount = MoneyFromOutside(NormaliseAmountText(text).GetString());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// Loads the names of a currency once and keeps them. They are held by unique_ptr, so a returned
// pointer stays valid when the vector grows. A failed load gives null and is not remembered: the
// next call tries again.
const sQuantityNames* CImportRun::QuantityNames(long currency) {
    for (const auto& [code, names] : m_quantityNames)
        if (code == currency) return names.get();
    auto names = std::make_unique<sQuantityNames>();
    if (names->Load(currency, nullptr, 0, &m_sql) != 1) return nullptr;
    m_quantityNames.emplace_back(currency, std::move(names));
    return m_quantityNames.back().second.get();
}

// Writes the amount in words into ABW from parameter 004. Version "2" replaces the text in every
// case, with a fixed warning text for an unreadable amount; other versions follow the length and
// blank rules below. Returns 1 also when there is nothing to do, and IMP_REFUSED only for a blank
// text under strict.
int CImportRun::FixAmountInWords(long type, int strict) {
    CParam* sum = FindParam("004");
    if (!sum) return 1;
    CParam* words = FindParam("ABW");
    CParam* version = FindParam("Version");
    CParam* iso = FindParam("ISO");
    const long currency = iso ? std::atol(iso->Value) : GetGlobalData()->NatCurrency;
    Money amount;
    const bool read = ReadAmount(sum->Value, amount);
    if (version && version->Value == "2") {
        if (!words) return 1;
        words->Value = read ? AmountWords(amount, currency, QuantityNames(currency))
                            : CString("НЕВЕРНАЯ СУММА ПЕРЕВОДА");
        return 1;
    }
    // A text over 220 characters is left as the file gave it; one of 220 or fewer is replaced by
    // the computed words, even if it was filled in.
    if (!words || words->Value.GetLength() > 220) return 1;
    CString blank = words->Value;
    blank.Trim();
    // Tells blanks from nothing: "   " is refused under strict, while an empty text passes and is
    // filled below.
    if (strict == 1 && !words->Value.IsEmpty() && blank.IsEmpty()) {
        m_ui.Box("Параметр 'ABW' (Сумма прописью) содержит одни пробелы!", "Ошибка импорта",
                 MB_OK | MB_ICONERROR);
        return IMP_REFUSED;
    }
    words->Value = AmountWords(read ? amount : Money(0.0), currency, QuantityNames(currency));
    return 1;
}

// Rewrites the amount with two decimals when Version is absent or "1": an amount of 1234.5 becomes
// "1234.50". An unreadable amount keeps its text.
void CImportRun::FixAmountText() {
    CParam* sum = FindParam("004");
    CParam* version = FindParam("Version");
    if (!sum || sum->Value.IsEmpty() || (version && version->Value != "1")) return;
    Money amount;
    if (ReadAmount(sum->Value, amount)) sum->Value.Format("%.2f", amount.ToDouble());
}

// The procedure gets nothing but the ID, so the query must already be inserted on this connection.
// StorePending therefore calls it inside the open transaction and rolls back on a result other
// than 1.
long CImportRun::CheckOnServer(sQuery& q) {
    long id = q.ID;
    m_sql.SetProcCmd("CheckPlt");
    m_sql.SetParam("@ID", &id);
    m_sql.ExecProc();
    return m_sql.GetReturnValue();
}

// Builds the query from the parameter list, lets it check itself and queues it; FlushPending
// writes it later. Returns IMP_PENDING when queued, -9 when the parameters are not accepted,
// IMP_REFUSED when the check fails.
long CImportRun::StoreQuery(long type, const sQueryType& record, const Account& account, bool old) {
    const sParamExpImp& s = m_ctx.Settings;
    sPending e;
    sQuery& q = e.Query;
    if (!q.SetParams(m_ctx.Lists->Params)) return -9;
    q.ID = -1;
    q.QueryType = type;
    q.Account = account;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = record.Option1 ? 16 : 17;
    if (!old && s.m_bSupportOldFormatFor929 && (type == 9 || type == 29)) m_maps->RunCorrectFields(q, m_ui);
    // The type's own check may open its windows: it runs on the dialog's thread.
    const long checked = m_ui.OnUiThread([&] { return q.Check(m_ui.Parent(), 0, m_modules.get()); });
    if (checked != 1) {
        m_ui.Box("Импортированные данные содержат ошибки! Импорт невозможен.", "Предупреждение",
                 MB_OK | MB_ICONWARNING);
        return IMP_REFUSED;
    }
    e.Type = type;
    e.Option1 = record.Option1 != 0;
    e.Old = old;
    // Run, line and seen are copied because the reader has moved on to other queries by the time
    // this one is stored.
    e.Run = m_run;
    e.Line = m_line;
    e.Seen = m_seen;
    m_pending.push_back(std::move(e));
    return IMP_PENDING;
}

namespace {

// The database's text of a result code, as the window of database errors
// shows it too.
CString DatabaseText(long rc, MarvoSql& sql, HWND window) {
    CString text;
    // A static shared by all connections: set just for this call and cleared after it, so that
    // other lookups of error texts do not send to the window.
    MarvoSql::ParentSqlWnd = window;
    GetErrorTextByCode(rc, &text, &sql, nullptr);
    MarvoSql::ParentSqlWnd = nullptr;
    return text;
}

} // namespace

// Stores one queued query in a transaction of its own inside the batch. Failures come back as a
// code, with a text in box where the user is to see one; nothing is shown here, because the batch
// is still open. A failure undoes this query and leaves the earlier ones of the batch alone.
long CImportRun::StorePending(sPending& e, CString& box) {
    sQuery& q = e.Query;
    // The same entry comes here a second time after an accepted duplicate, and may still carry the
    // ID of the attempt that was rolled back.
    q.ID = -1;
    CNamedTransaction transaction(m_sql, "IMPORT_QUERY");
    if (!transaction.IsOpen()) {
        GetErrorTextByCode(transaction.BeginResult(), &box, &m_sql, nullptr);
        return -7;
    }
    const long inserted = q.Insert(&m_sql, 1);
    if (inserted != 1) {
        transaction.Rollback();
        GetErrorTextByCode(inserted, &box, &m_sql, nullptr);
        return -7;
    }
    // In automatic mode such a query goes in with status 16 from StoreQuery and is raised to 17 by
    // this update, then read back so that q matches the stored row.
    if (!e.Old && m_ctx.Mode == 1 && e.Option1) {
        q.Err.Status = 17;
        const long rc = q.Update(0, &m_sql, 1);
        if (rc != 1) {
            transaction.Rollback();
            GetErrorTextByCode(rc, &box, &m_sql, nullptr);
            return -7;
        }
        q.Load(&m_sql);
    }
    // Type 9 is checked on the server in run 1 only, the other types in every run. The reason goes
    // to the log and box stays empty, so FlushPending shows no message for it.
    if (e.Type != 9 || e.Run == 1) {
        const long rc = CheckOnServer(q);
        if (rc != 1) {
            transaction.Rollback();
            Log(DatabaseText(rc, m_sql, m_ui.Window()));
            return IMP_REFUSED;
        }
    }
    if (m_ctx.Settings.m_bCheckDoubling && !e.DuplicateAccepted) {
        long id = q.ID, zero = 0;
        m_sql.SetProcCmd("OrnQueryDuplicateCheck");
        m_sql.SetParam("@ID", &id);
        m_sql.SetParam("@DeleteIfFound", &zero);
        m_sql.ExecProc();
        const long rc = m_sql.GetReturnValue();
        if (rc == kDuplicate) {
            // Old and new formats remember their answers apart. 6 stores the query despite the
            // duplicate, 7 skips it; anything else, such as 0 for nothing remembered, rolls back
            // and has FlushPending ask.
            const int remembered = m_dupAnswer[e.Old ? 1 : 0];
            if (remembered != 6) {
                transaction.Rollback();
                return remembered == 7 ? IMP_SKIPPED : kAskDuplicate;
            }
            e.DuplicateAccepted = true;
        } else if (rc != 1) {
            Log(DatabaseText(rc, m_sql, m_ui.Window()));
        }
    }
    if (e.DuplicateAccepted) {
        CString text;
        text.Format("Было проигнорировано предупреждение о дублировании сообщения с ID=%d",
                    static_cast<int>(q.ID));
        Log(text);
    }
    if (!e.Old) {
        const long rc = StoreLinks(q, e.Type, box);
        if (rc != 1) {
            transaction.Rollback();
            return rc;
        }
    }
    const long committed = transaction.Commit();
    if (committed != 1) {
        GetErrorTextByCode(committed, &box, &m_sql, nullptr);
        return -7;
    }
    return IMP_OK;
}

// The register links of a stored query: a request of 501 to 509 tied to its
// register's document, a payment request (29) added to its register, a
// register (30) with its requests. 1, or the failure with its text in box.
long CImportRun::StoreLinks(sQuery& q, long type, CString& box) {
    if (type >= 501 && type <= 509) {
        CString v;
        q.GetParam("ReestrID", v);
        // A missing or non-numeric text gives 0.
        long reestr = std::atol(v);
        q.GetParam("NumDoc", v);
        long num = std::atol(v);
        // The document's row is found by the register and its number.
        long row = 0, id = q.ID;
        m_sql.SetProcCmd("OrnCR_ReestrDocUpdate");
        m_sql.SetParam("@ID", &row);
        m_sql.SetParam("@ReestrID", &reestr);
        m_sql.SetParam("@Num", &num);
        m_sql.SetParam("@QueryID", &id);
        const long rc = m_sql.ExecProc();
        if (rc != 1) {
            box.Format(kRegisterDocText, num, reestr);
            return IMP_REFUSED;
        }
        return 1;
    }
    if (type == 29) {
        CString reg;
        q.GetParam("IDReestr", reg);
        if (std::atol(reg) == 0) return 1;
        return AddRequestToRegister(q, std::atol(reg), box) == 1 ? 1L : static_cast<long>(IMP_REFUSED);
    }
    if (type == 30) {
        CString text, number, dateText;
        q.GetParam("ListReq", text);
        q.GetParam("N_plt", number);
        q.GetParam("DatePlt", dateText);
        std::vector<sReqListItem> list;
        GetReqListFromStr(text, list);
        // The register's own link rows come first, then the requests themselves are marked. A
        // failure in either refuses the register, and StorePending rolls back both.
        if (SaveReestrLinks(m_sql, type, q.ID, list, &box) != 1) return IMP_REFUSED;
        Date date(0L);
        try {
            date = dateText.GetString();
        } catch (...) {
        }
        CString n;
        // Passing through a number drops leading zeros: "007" is written to the requests as "7".
        n.Format("%ld", std::atol(number));
        if (LinkRegisterRequests(q.ID, n, date, list, box) != 1) return IMP_REFUSED;
    }
    return 1;
}

void CImportRun::FlushPending() {
    // A call made while a flush is running returns at once; queries queued meanwhile wait in
    // m_pending for a later flush.
    if (m_flushing || m_pending.empty()) return;
    m_flushing = true;
    std::vector<sPending> work;
    work.swap(m_pending);
    // Room for the next ones, so that none is copied as the list grows.
    m_pending.reserve(kPendingQueries);
    // The line and detail of the query being read stay for its own outcome.
    const long line = m_line;
    const CString detail = m_detail;
    // One query's outcome, told as the run tells it; false when the run ends.
    auto take = [&](const sPending& e, long rc) {
        // The run reports by m_line, so it is set to the stored query's line here and put back at
        // the end of the flush.
        m_line = e.Line;
        m_detail.Empty();
        const Next next = TakeOutcome(rc, e.Seen);
        if (next == Next::Failed) ReportFailure(rc);
        if (next == Next::Stop) m_stop = true;
        return next != Next::Stop;
    };
    size_t next = 0;
    while (next < work.size() && !m_stop) {
        // The queries up to the first one not stored share one transaction,
        // each in its own part of it; nothing is shown or asked while it is open.
        std::vector<size_t> kept;
        // work.size() stands for "none failed".
        size_t failedAt = work.size();
        long failed = 0;
        CString box;
        bool committed = false;
        {
            CNamedTransaction batch(m_sql, "IMPORT_BATCH");
            if (!batch.IsOpen()) {
                GetErrorTextByCode(batch.BeginResult(), &box, &m_sql, nullptr);
                failed = -7;
                // The first waiting query takes the blame for a batch that did not open. Stepping
                // past it also keeps the outer loop from repeating forever.
                failedAt = next++;
            }
            for (; batch.IsOpen() && next < work.size(); ++next) {
                const long rc = StorePending(work[next], box);
                if (rc == IMP_OK) {
                    kept.push_back(next);
                    continue;
                }
                failed = rc;
                // The batch ends here and what came before is committed. With five queries and the
                // third failing, 0 and 1 are kept, failedAt is 2 and the next batch starts at 3.
                failedAt = next++;
                break;
            }
            if (batch.IsOpen()) {
                const long rc = batch.Commit();
                committed = rc == 1;
                if (!committed && !kept.empty()) GetErrorTextByCode(rc, &box, &m_sql, nullptr);
            }
        }
        if (!committed && !kept.empty()) {
            // The whole transaction is gone: each of its queries failed.
            m_ui.Box(box, "Ошибка", MB_OK | MB_ICONERROR);
            box.Empty();
        }
        bool go = true;
        // Outcomes are told after the commit, in file order, since until then no query counts as
        // stored. Once the run is stopped the remaining ones are not told.
        for (size_t k : kept)
            if (go) go = take(work[k], committed ? static_cast<long>(IMP_OK) : -7L);
        if (!go || failedAt == work.size()) continue;
        sPending& e = work[failedAt];
        if (failed == kAskDuplicate) {
            int all = 0;
            const int answer = m_ui.AskDuplicate(all);
            // Remembered only if the user chose it for all and did not cancel; otherwise the slot
            // returns to 0 and the next duplicate is asked about again.
            m_dupAnswer[e.Old ? 1 : 0] = all && answer != IDCANCEL ? answer : 0;
            if (answer == 6) {
                // Stored again, the warning ignored.
                e.DuplicateAccepted = true;
                // Steps back so that this query opens the next batch. DuplicateAccepted makes
                // StorePending pass over the duplicate check, so the question does not come twice.
                next = failedAt;
                continue;
            }
            take(e, answer == IDCANCEL ? IMP_CANCELLED : IMP_SKIPPED);
            continue;
        }
        if (!box.IsEmpty()) {
            // Told by its line: the queries around it went on being read.
            CString text;
            text.Format("Строка %d : %s", static_cast<int>(e.Line), box.GetString());
            m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        }
        take(e, failed);
    }
    m_line = line;
    m_detail = detail;
    m_flushing = false;
}

// Enters the request in the ListReq of its register, or refreshes its entry there, and updates the
// register only if something changed. Returns 1 on success; otherwise box holds the reason.
long CImportRun::AddRequestToRegister(sQuery& request, long registerId, CString& box) {
    auto fail = [&](long id) {
        box.Format(kRegisterQueryText, id);
        return 0L;
    };
    sQuery reg;
    reg.ID = registerId;
    if (reg.Load(&m_sql, 1, 1, 1) != 1 || reg.QueryType != 30) return fail(registerId);
    CString number, dateText, amountText, listText;
    request.GetParam("N_plt", number);
    request.GetParam("DatePlt", dateText);
    request.GetParam("004", amountText);
    reg.GetParam("ListReq", listText);
    // A separator inside the number would split the entry when the list text is read back.
    if (HoldsListSeparator(number)) return fail(request.ID);
    std::vector<sReqListItem> list;
    GetReqListFromStr(listText, list);
    sReqListItem item;
    item.ID = request.ID;
    item.Number.Format("%ld", std::atol(number));
    try {
        item.DateReq = dateText.GetString();
        item.Amount = MoneyFromOutside(NormaliseAmountText(amountText).GetString());
    } catch (...) {
        return fail(request.ID);
    }
    bool changed = true;
    sReqListItem* found = nullptr;
    for (auto& i : list)
        if (i.ID == item.ID) found = &i;
    if (found) {
        char a[64], b[64];
        // Amounts are compared as texts of two decimals, so a difference below that does not
        // count: 10.004 and 10.00 both end in "10.00".
        std::snprintf(a, sizeof a, "%030.2f", found->Amount.ToDouble());
        std::snprintf(b, sizeof b, "%030.2f", item.Amount.ToDouble());
        changed = found->Number != item.Number || found->DateReq != item.DateReq || std::strcmp(a, b) != 0;
        if (changed) found->Number = item.Number, found->DateReq = item.DateReq, found->Amount = item.Amount;
    } else {
        // Cut to the field's size less one, which leaves room for the terminator.
        std::snprintf(item.Curr, sizeof item.Curr, "%.*s", static_cast<int>(sizeof item.Curr - 1),
                      GetGlobalData()->NatCurrencyISO);
        item.Reserved = GetGlobalData()->NatCurrency;
        list.push_back(item);
    }
    if (!changed) return 1;
    CString text, count;
    FormatReqList(list, text);
    count.Format("%ld", static_cast<long>(list.size()));
    // Replaces the first parameter of exactly this name, or adds one, so that the list and its
    // count are present in the register before the update.
    auto set = [&](const char* name, const CString& value) {
        for (auto& p : reg.InputParams)
            if (std::strcmp(p.Name, name) == 0) {
                p.Value = value;
                return;
            }
        reg.AddParam(sInputParam(reg.ID, 0, name, value));
    };
    set("ListReq", text);
    set("CountReq", count);
    const long rc = reg.Update(1, &m_sql, 1);
    if (rc != 1) {
        GetErrorTextByCode(rc, &box, &m_sql, nullptr);
        return rc;
    }
    return SaveReestrLinks(m_sql, 30, reg.ID, list, &box);
}

// Writes the register's ID, number and date into each listed request. Entries with ID 0 are passed
// over; an ID that does not load as type 29 ends the loop with 0. Requests updated before that are
// undone by the rollback in StorePending, as they share its connection.
long CImportRun::LinkRegisterRequests(long registerId, const CString& number, const Date& date,
                                      const std::vector<sReqListItem>& list, CString& box) {
    char dateText[32] = {};
    date.ToStr(dateText, Date::Format);
    for (const auto& item : list) {
        if (item.ID == 0) continue;
        sQuery request;
        request.ID = item.ID;
        if (request.Load(&m_sql, 1, 1, 1) != 1 || request.QueryType != 29) {
            box.Format(kRegisterQueryText, item.ID);
            return 0;
        }
        CString idText;
        idText.Format("%ld", registerId);
        for (auto [name, value] : {std::pair<const char*, CString>{"IDReestr", idText},
                                   {"NReestr", number},
                                   {"DateReestr", CString(dateText)}}) {
            // Every parameter of the name takes the value; one is added only when none was found.
            bool done = false;
            for (auto& p : request.InputParams)
                if (std::strcmp(p.Name, name) == 0) p.Value = value, done = true;
            if (!done) request.AddParam(sInputParam(request.ID, 0, name, value));
        }
        const long rc = request.Update(1, &m_sql, 1);
        if (rc != 1) {
            GetErrorTextByCode(rc, &box, &m_sql, nullptr);
            return rc;
        }
    }
    return 1;
}
