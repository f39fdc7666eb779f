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
#include "pluginlib/reqlist.h"
#include "pluginlib/textfuncs.h"

using CLIENT_SQUERY::sQuery;

namespace {

bool IsOneOfType(long type, std::initializer_list<long> list) {
    for (long t : list)
        if (t == type) return true;
    return false;
}

bool InList(const CString& name, std::initializer_list<const char*> list) {
    for (const char* n : list)
        if (name == n) return true;
    return false;
}

constexpr long kDuplicate = -15005;
const char* const kRegisterQueryText = "Запрос с ID=%ld не может быть использован как реестр или требование.";

} // namespace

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
                sql->Bind(line, 255);
                while (sql->Fetch())
                    text = line;
            }
        rc = sql->GetReturnValue();
    }
    if (rc != 1) text = "Неизвестный код ошибки!";
    CString caption;
    caption.Format("Ошибка! Код ошибки = %d", static_cast<int>(code));
    if (MarvoSql::ParentSqlWnd)
        ::SendMessage(MarvoSql::ParentSqlWnd, WM_SQL_ERROR_TEXT, 1,
                      reinterpret_cast<LPARAM>(text.GetString()));
    if (owner) ::MessageBox(owner, text, caption, MB_OK | MB_ICONERROR);
    if (out) *out = text;
    return text;
}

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
    const int cut = std::max(row.Path.ReverseFind('\\'), row.Path.ReverseFind('/'));
    const CString fileName = row.Path.Mid(cut + 1);
    const CString folder = orn::path::ProgramFolder() + "\\TXT\\";
    MakeDirPath(folder);
    CString target = folder + fileName;
    CString copied;
    row.GetField("IsCopy", copied);
    if (copied == "1") {
        CString real;
        if (!row.GetField("RealTXTPath", real)) {
            error = "- ненайден атрибут \"RealTXTPath\"!";
            return 0;
        }
        if (real.IsEmpty()) {
            error = "- неверное значение атрибута \"RealTXTPath\"!";
            return 0;
        }
        target = real;
    } else if (std::filesystem::exists(orn::path::NativeString(target))) {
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
    if (copied != "1") {
        row.SetField("RealTXTPath", target, 1);
        row.SetField("IsCopy", "1", 1);
    }
    group = "FTFileName=" + fileName + "~FTFilePath=" + row.Path + "~";
    for (const auto& f : row.Fields)
        group += f.Key + "=" + f.Value + "~";
    group += "FTEndAttach=1~";
    return 1;
}

void CImportRun::FillClientRows(std::vector<CParam>& params, long type, const Account& account) {
    sClientRows* held = nullptr;
    for (auto& c : m_clientRows)
        if (c.Type == type && c.Acc == account) held = &c;
    if (!held) {
        m_clientRows.push_back({type, account, {}});
        held = &m_clientRows.back();
        FillClientParams(held->Rows, type, &account);
    }
    // As FillClientParams gives them: every parameter of a row's name takes its
    // value ("Version" only where the file gave none), a row no parameter has
    // is added.
    for (const CParam& row : held->Rows) {
        bool used = false;
        for (auto& p : params) {
            if (p.ShortName() != row.Name) continue;
            used = true;
            if (row.Name != "Version")
                p.Value = row.Value;
            else if (p.Value == "???")
                p.Value = "1";
        }
        if (!used) params.push_back(row);
    }
}

long CImportRun::CompleteAndStore(long type, const sQueryType& record, const Account& account, bool old) {
    const sParamExpImp& s = m_ctx.Settings;
    std::vector<CParam>& params = m_ctx.Lists->Params;
    if (!s.m_ImportNoPassport) FillClientRows(params, type, account);
    if (!old && s.m_bSupportOldFormatFor929 && (type == 9 || type == 29))
        m_maps->ApplyConstFields(params, type, m_ui);
    if (CParam* p = FindParam("_IsAutoImport")) p->Value = m_ctx.Mode == 1 ? "1" : "0";
    long version = 1;
    if (CParam* p = FindParam("Version")) {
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
    const int total = static_cast<int>(params.size());
    int given = 0;
    for (auto it = params.begin(); it != params.end();) {
        if (it->Value != "???") {
            ++given;
            ++it;
            continue;
        }
        const CString n = it->ShortName();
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
        if (keep) {
            it->Value.Empty();
            ++it;
        } else {
            it = params.erase(it);
        }
    }
    if (type == 9 || type == 29) {
        const long rc = FixAmountInWords(type, m_run == 1 ? 1 : 0);
        if (rc != 1) return rc;
        FixAmountText();
    }
    if (s.m_ImpOnlyCode == 1 && total > 0 && given * 100 / total < s.m_ImpPercent) return -13;
    if (s.m_ImpOnlyCode == 2 && given != total) return -6;
    return StoreQuery(type, record, account, old);
}

namespace {

CString AmountWords(const Money& amount, long currency, MarvoSql* sql) {
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, sql, 1, 1, ",");
    MakeUpperCyr(words);
    CString text = words;
    text.Trim();
    return text;
}

bool ReadAmount(const CString& text, Money& amount) {
    try {
        amount = Money(NormaliseAmountText(text).GetString());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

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
        words->Value = read ? AmountWords(amount, currency, &m_sql) : CString("НЕВЕРНАЯ СУММА ПЕРЕВОДА");
        return 1;
    }
    if (!words || words->Value.GetLength() > 220) return 1;
    CString blank = words->Value;
    blank.Trim();
    if (strict == 1 && !words->Value.IsEmpty() && blank.IsEmpty()) {
        m_ui.Box("Параметр 'ABW' (Сумма прописью) содержит одни пробелы!", "Ошибка импорта",
                 MB_OK | MB_ICONERROR);
        return IMP_REFUSED;
    }
    words->Value = AmountWords(read ? amount : Money(0.0), currency, &m_sql);
    return 1;
}

void CImportRun::FixAmountText() {
    CParam* sum = FindParam("004");
    CParam* version = FindParam("Version");
    if (!sum || sum->Value.IsEmpty() || (version && version->Value != "1")) return;
    Money amount;
    if (ReadAmount(sum->Value, amount)) sum->Value.Format("%.2f", amount.ToDouble());
}

long CImportRun::CheckOnServer(sQuery& q) {
    long id = q.ID;
    m_sql.SetProcCmd("CheckPlt");
    m_sql.SetParam("@ID", &id);
    m_sql.ExecProc();
    return m_sql.GetReturnValue();
}

long CImportRun::StoreQuery(long type, const sQueryType& record, const Account& account, bool old) {
    const sParamExpImp& s = m_ctx.Settings;
    sQuery q;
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
    const long inserted = q.Insert(&m_sql, 1);
    if (inserted != 1) {
        CString text;
        GetErrorTextByCode(inserted, &text, &m_sql, nullptr);
        m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        return -7;
    }
    if (!old && m_ctx.Mode == 1 && record.Option1) {
        q.Err.Status = 17;
        q.Update(0, &m_sql, 1);
        q.Load(&m_sql);
    }
    bool remove = false, duplicate = false, cancelled = false;
    if (type != 9 || m_run == 1) {
        const long rc = CheckOnServer(q);
        if (rc != 1) {
            CString text;
            MarvoSql::ParentSqlWnd = m_ui.Window();
            GetErrorTextByCode(rc, &text, &m_sql, nullptr);
            MarvoSql::ParentSqlWnd = nullptr;
            Log(text);
            remove = true;
        }
    }
    if (s.m_bCheckDoubling) {
        long rc = CheckDuplicate(q, old, duplicate, cancelled);
        if (duplicate || cancelled) remove = remove || rc != 6;
    }
    if (!remove) {
        if (!old) {
            if (type >= 501 && type <= 509) {
                long zero = 0, id = q.ID, reestr = 0, num = 0;
                CString v;
                q.GetParam("ReestrID", v);
                reestr = std::atol(v);
                q.GetParam("NumDoc", v);
                num = std::atol(v);
                m_sql.SetProcCmd("OrnCR_ReestrDocUpdate");
                m_sql.SetParam("@ID", &zero);
                m_sql.SetParam("@ReestrID", &reestr);
                m_sql.SetParam("@Num", &num);
                m_sql.SetParam("@QueryID", &id);
                m_sql.ExecProc();
            } else if (type == 29) {
                CString reg;
                q.GetParam("IDReestr", reg);
                if (std::atol(reg) != 0) AddRequestToRegister(q, std::atol(reg));
            } else if (type == 30) {
                CString text, number, dateText;
                q.GetParam("ListReq", text);
                q.GetParam("N_plt", number);
                q.GetParam("DatePlt", dateText);
                std::vector<sReqListItem> list;
                GetReqListFromStr(text, list);
                if (SaveReestrLinks(m_sql, type, q.ID, list) != 1) return -1;
                Date date(0L);
                try {
                    date = dateText.GetString();
                } catch (...) {
                }
                CString n;
                n.Format("%ld", std::atol(number));
                if (LinkRegisterRequests(q.ID, n, date, list) != 1) return -1;
            }
        }
        return IMP_OK;
    }
    long id = q.ID;
    if (old) {
        long one = 1;
        m_sql.SetProcCmd("OrnQueryDuplicateCheck");
        m_sql.SetParam("@ID", &id);
        m_sql.SetParam("@DeleteIfFound", &one);
    } else {
        m_sql.SetProcCmd("OrnQueryDeletePerm");
        m_sql.SetParam("@ID", &id);
    }
    m_sql.ExecProc();
    if (cancelled) return IMP_CANCELLED;
    if (duplicate) return IMP_SKIPPED;
    return IMP_REFUSED;
}

// 6 kept, 7 skipped, 2 cancelled; duplicate set when one was found.
long CImportRun::CheckDuplicate(sQuery& q, bool old, bool& duplicate, bool& cancelled) {
    long id = q.ID, zero = 0;
    m_sql.SetProcCmd("OrnQueryDuplicateCheck");
    m_sql.SetParam("@ID", &id);
    m_sql.SetParam("@DeleteIfFound", &zero);
    m_sql.ExecProc();
    const long rc = m_sql.GetReturnValue();
    if (rc == 1) return 6;
    if (rc != kDuplicate) {
        CString text;
        MarvoSql::ParentSqlWnd = m_ui.Window();
        GetErrorTextByCode(rc, &text, &m_sql, nullptr);
        MarvoSql::ParentSqlWnd = nullptr;
        Log(text);
        return 6;
    }
    duplicate = true;
    int& remembered = m_dupAnswer[old ? 1 : 0];
    int answer = remembered;
    if (!answer) {
        int all = 0;
        answer = m_ui.AskDuplicate(all);
        remembered = all && answer != IDCANCEL ? answer : 0;
    }
    if (answer == IDCANCEL) {
        cancelled = true;
        m_stop = true;
        return IDCANCEL;
    }
    if (answer == 6) {
        duplicate = false;
        CString text;
        text.Format("Было проигнорировано предупреждение о дублировании сообщения с ID=%d",
                    static_cast<int>(q.ID));
        Log(text);
        return 6;
    }
    return 7;
}

long CImportRun::AddRequestToRegister(sQuery& request, long registerId) {
    auto fail = [&](long id) {
        CString text;
        text.Format(kRegisterQueryText, id);
        m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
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
    if (HoldsListSeparator(number)) return fail(request.ID);
    std::vector<sReqListItem> list;
    GetReqListFromStr(listText, list);
    sReqListItem item;
    item.ID = request.ID;
    item.Number.Format("%ld", std::atol(number));
    try {
        item.DateReq = dateText.GetString();
        item.Amount = Money(NormaliseAmountText(amountText).GetString());
    } catch (...) {
        return fail(request.ID);
    }
    bool changed = true;
    sReqListItem* found = nullptr;
    for (auto& i : list)
        if (i.ID == item.ID) found = &i;
    if (found) {
        char a[64], b[64];
        std::snprintf(a, sizeof a, "%030.2f", found->Amount.ToDouble());
        std::snprintf(b, sizeof b, "%030.2f", item.Amount.ToDouble());
        changed = found->Number != item.Number || found->DateReq != item.DateReq || std::strcmp(a, b) != 0;
        if (changed) found->Number = item.Number, found->DateReq = item.DateReq, found->Amount = item.Amount;
    } else {
        std::snprintf(item.Curr, sizeof item.Curr, "%s", GetGlobalData()->NatCurrencyISO);
        item.Reserved = GetGlobalData()->NatCurrency;
        list.push_back(item);
    }
    if (!changed) return 1;
    CString text, count;
    FormatReqList(list, text);
    count.Format("%ld", static_cast<long>(list.size()));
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
        CString message;
        GetErrorTextByCode(rc, &message, &m_sql, nullptr);
        m_ui.Box(message, "Ошибка", MB_OK | MB_ICONERROR);
        return rc;
    }
    return SaveReestrLinks(m_sql, 30, reg.ID, list);
}

long CImportRun::LinkRegisterRequests(long registerId, const CString& number, const Date& date,
                                      const std::vector<sReqListItem>& list) {
    char dateText[32] = {};
    date.ToStr(dateText, Date::Format);
    for (const auto& item : list) {
        if (item.ID == 0) continue;
        sQuery request;
        request.ID = item.ID;
        if (request.Load(&m_sql, 1, 1, 1) != 1 || request.QueryType != 29) {
            CString text;
            text.Format(kRegisterQueryText, item.ID);
            m_ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
            return 0;
        }
        CString idText;
        idText.Format("%ld", registerId);
        for (auto [name, value] : {std::pair<const char*, CString>{"IDReestr", idText},
                                   {"NReestr", number},
                                   {"DateReestr", CString(dateText)}}) {
            bool done = false;
            for (auto& p : request.InputParams)
                if (std::strcmp(p.Name, name) == 0) p.Value = value, done = true;
            if (!done) request.AddParam(sInputParam(request.ID, 0, name, value));
        }
        request.Update(1, &m_sql, 1);
    }
    return 1;
}
