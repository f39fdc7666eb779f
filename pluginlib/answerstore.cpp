#include "answerstore.h"
#include "bankquery.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "filefuncs.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "plugrows.h"

using CLIENT_SQUERY::sQuery;

namespace orn::plug {

namespace {

// The last IBAN a request block named and what the database gave for it: one
// exchange at a time looks it up, but the lock costs nothing.
struct IbanCache {
    std::mutex lock;
    CString text;
    long client = 0, key = 0, currency = 0;
} g_ibanCache;

bool AllZeros(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '0') return false;
    return true;
}

// The attachment's bytes, or null with size 0.
const unsigned char* AttachmentBytes(const sInputParam& param, size_t& size) {
    size = 0;
    if (!param.Data) return nullptr;
    size = param.Data->size();
    return param.Data->data();
}

// The zero-terminated text at the head of the bytes, never beyond them.
CString BytesText(const unsigned char* data, size_t size) {
    if (!data) return CString();
    size_t n = 0;
    while (n < size && data[n])
        ++n;
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(n));
}

} // namespace

bool BankFileName(const char* name, CString& bare) {
    if (!name) {
        bare.Empty();
        return false;
    }
    const char* last = name;
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/') last = p + 1;
    CString n(last);
    bare.Empty();
    if (n.IsEmpty() || n == "." || n == "..") return false;
    for (int i = 0; i < n.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(n[i]);
        if (c < 32 || std::strchr(":*?\"<>|", c)) return false;
    }
    bare = n;
    return true;
}

CString CAnswerStore::DocsFolder() {
    return orn::path::ProgramFolder() + "/Docs/";
}

CAnswerStore::~CAnswerStore() {
    // What was written for an answer that was not stored has no place to go.
    for (const Staged& f : m_staged)
        if (!f.temp.IsEmpty()) std::remove(orn::path::NativeString(f.temp).c_str());
}

EXCH_RETURN CAnswerStore::Fail(const char* text) {
    m_lastError.Format(CIClMsgExchange::ExchErrorText(EXCH_ERROR), text);
    return EXCH_ERROR;
}

void CAnswerStore::ReportFile(const CString& text) {
    if (m_options.logPlace)
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), m_options.logPlace, text);
    else
        ErrorMsg(text);
}

namespace {

// A new empty file of a name of its own in the folder; empty when none can be made.
CString PrivateFile(const CString& folder, const char* suffix) {
    std::string pattern = orn::path::NativeString(folder) + ".answer_XXXXXX" + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0) return CString();
    ::close(fd);
    return orn::path::FromNative(name.data());
}

bool Rename(const CString& from, const CString& to) {
    return std::rename(orn::path::NativeString(from).c_str(), orn::path::NativeString(to).c_str()) == 0;
}

bool Exists(const CString& path) {
    struct stat st;
    return ::lstat(orn::path::NativeString(path).c_str(), &st) == 0;
}

} // namespace

long CAnswerStore::WriteStaged(const unsigned char* data, size_t size, CString& temp) {
    const bool made = !temp.IsEmpty() || !(temp = PrivateFile(m_folder, ".part")).IsEmpty();
    std::FILE* f = made ? std::fopen(orn::path::NativeString(temp).c_str(), "wb") : nullptr;
    bool ok = f && (size == 0 || std::fwrite(data, 1, size, f) == size);
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) return 0;
    return f ? EXCH_FILE_WRITE : EXCH_FILE_OPEN;
}

void CAnswerStore::ReportWrite(long code, const CString& shown) {
    CString text;
    text.Format(CIClMsgExchange::ExchErrorText(code), shown.GetString());
    ReportFile(text);
}

long CAnswerStore::Stage(const CString& path, const unsigned char* data, size_t size, bool required) {
    if (m_folder.IsEmpty()) {
        const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
        m_folder = path.Left(slash + 1);
    }
    Staged f;
    f.place = path;
    f.required = required;
    if (size != 0) {
        if (long code = WriteStaged(data, size, f.temp)) {
            if (!f.temp.IsEmpty()) std::remove(orn::path::NativeString(f.temp).c_str());
            return code;
        }
    }
    m_staged.push_back(f);
    return 0;
}

bool CAnswerStore::StageFile(const CString& path, const unsigned char* data, size_t size) {
    return Stage(path, data, size, true) == 0;
}

bool CAnswerStore::PlaceStaged(long id) {
    for (size_t i = 0; i < m_staged.size(); ++i) {
        Staged& f = m_staged[i];
        const bool archive = i == 0 && m_archiveSeen && f.temp == m_archivePath && !f.temp.IsEmpty();
        if (archive) f.place.Format("%s%ld.zip", m_folder.GetString(), id);
        // What stands at the place waits under a name of its own until the commit.
        bool ok = true;
        if (Exists(f.place)) {
            f.kept = PrivateFile(m_folder, ".keep");
            ok = !f.kept.IsEmpty() && Rename(f.place, f.kept);
            if (!ok && !f.kept.IsEmpty()) std::remove(orn::path::NativeString(f.kept).c_str()), f.kept.Empty();
        }
        if (ok && !f.temp.IsEmpty() && !Rename(f.temp, f.place)) {
            ok = false;
            if (!f.kept.IsEmpty()) Rename(f.kept, f.place), f.kept.Empty();
        }
        if (ok) {
            f.placed = true;
            continue;
        }
        CString text;
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_COPY), f.temp.GetString(), f.place.GetString());
        if (f.required) {
            UnplaceStaged();
            Fail(text);
            return false;
        }
        ReportFile(text);
    }
    return true;
}

void CAnswerStore::UnplaceStaged() {
    for (auto f = m_staged.rbegin(); f != m_staged.rend(); ++f) {
        if (!f->placed) continue;
        if (!f->temp.IsEmpty()) Rename(f->place, f->temp);
        if (!f->kept.IsEmpty()) Rename(f->kept, f->place);
        f->kept.Empty();
        f->placed = false;
    }
}

void CAnswerStore::DropStaged() {
    for (const Staged& f : m_staged) {
        if (!f.kept.IsEmpty()) std::remove(orn::path::NativeString(f.kept).c_str());
        // A document that could not take its place (told already) leaves nothing behind.
        if (!f.placed && !f.temp.IsEmpty()) std::remove(orn::path::NativeString(f.temp).c_str());
    }
    for (const Staged& f : m_staged)
        if (m_archiveSeen && !m_archivePath.IsEmpty() && f.temp == m_archivePath) m_archivePath = f.place;
    m_staged.clear();
}

void CAnswerStore::WriteAttachment(const sQuery& query, const sInputParam& param) {
    size_t size = 0;
    const unsigned char* data = AttachmentBytes(param, size);
    if (!data) return;
    sAttachHeader head;
    bool tagged = size >= 12 && head.Parse(data) == 1;
    auto lengthError = [&] {
        CString text;
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_LENGTH), param.Name);
        ReportFile(text);
    };
    if (tagged && head.Kind == 1) {
        m_archiveSeen = true;
        if (size_t(head.Offset) + head.Size > size) return lengthError();
        // One archive an answer: a later one is written over the first.
        if (m_archivePath.IsEmpty()) {
            Staged f;
            f.required = true;
            if (long code = WriteStaged(data + head.Offset, head.Size, f.temp)) {
                if (!f.temp.IsEmpty()) std::remove(orn::path::NativeString(f.temp).c_str());
                return ReportWrite(code, f.temp.IsEmpty() ? m_folder : f.temp);
            }
            m_archivePath = f.temp;
            m_staged.insert(m_staged.begin(), f);
        } else if (head.Size != 0) {
            if (long code = WriteStaged(data + head.Offset, head.Size, m_archivePath))
                ReportWrite(code, m_archivePath);
        }
        return;
    }
    // A text attachment ends with its name: a fixed number of characters and a zero.
    const size_t nameLength = static_cast<size_t>(m_options.textNameLength);
    if (size < nameLength + 1) return lengthError();
    std::vector<char> raw(nameLength + 1, '\0');
    std::memcpy(raw.data(), data + size - nameLength - 1, nameLength);
    CString bare;
    if (!BankFileName(raw.data(), bare)) {
        CString text;
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_OPEN), raw.data());
        ReportFile(text);
        return;
    }
    CString path = m_folder + bare;
    if (tagged) {
        if (size_t(head.Offset) + head.Size > size) return lengthError();
        if (head.Size > nameLength)
            if (long code = Stage(path, data + head.Offset, head.Size - nameLength, false)) ReportWrite(code, path);
    } else {
        CString text = BytesText(data, size);
        if (text.GetLength() > static_cast<int>(nameLength))
            if (long code = Stage(path, reinterpret_cast<const unsigned char*>(text.GetString()),
                                  text.GetLength() - nameLength, false))
                ReportWrite(code, path);
    }
}

EXCH_RETURN CAnswerStore::WriteCountedArchive(const sInputParam& param) {
    size_t size = 0;
    const unsigned char* data = AttachmentBytes(param, size);
    if (!data) return EXCH_OK;
    CString text;
    if (size < 4) {
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_LENGTH), param.Name);
        m_lastError = text;
        return EXCH_FILE_LENGTH;
    }
    const uint32_t count =
        uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (count == 0) return EXCH_OK;
    // The count is the bank's word; the bytes that came are the fact.
    if (count > size - 4) {
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_LENGTH), param.Name);
        m_lastError = text;
        return EXCH_FILE_LENGTH;
    }
    Staged f;
    f.required = true;
    if (long code = WriteStaged(data + 4, count, f.temp)) {
        if (!f.temp.IsEmpty()) std::remove(orn::path::NativeString(f.temp).c_str());
        text.Format(CIClMsgExchange::ExchErrorText(code), (f.temp.IsEmpty() ? m_folder : f.temp).GetString());
        m_lastError = text;
        return code;
    }
    m_archiveSeen = true;
    m_archivePath = f.temp;
    m_staged.insert(m_staged.begin(), f);
    return EXCH_OK;
}

EXCH_RETURN CAnswerStore::ReadMessage(sQuery& query, const sQueryType* type) {
    m_folder = DocsFolder();
    if (!MakeDirPath(m_folder)) {
        CString text;
        text.Format(CIClMsgExchange::ExchErrorText(EXCH_FILE_OPEN), m_folder.GetString());
        return Fail(text);
    }
    bool bodyAllowed = m_options.bodyMayReplaceText && !(type && type->Option2 != 0);
    long next = 2;
    for (const sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "_BodyMsg") == 0) {
            if (!bodyAllowed) continue;
            CString body = p.Value;
            body.TrimRight();
            if (!body.IsEmpty()) m_text = body;
        } else if (std::strcmp(p.Name, "_AttachFile1") == 0) {
            size_t size = 0;
            const unsigned char* data = AttachmentBytes(p, size);
            m_text = BytesText(data, size);
        } else if (std::strncmp(p.Name, "_AttachFile", 11) == 0 && std::atol(p.Name + 11) == next) {
            if (m_options.textOnly) continue;
            if (!m_options.countedArchive) {
                WriteAttachment(query, p);
            } else if (next == 2) {
                if (EXCH_RETURN rc = WriteCountedArchive(p)) return rc;
            }
            ++next;
        }
    }
    // Items are closed by "^": what follows the last one is no item. A text
    // without any "^" is kept whole.
    int last = m_text.ReverseFind('^');
    if (last >= 0) m_text = m_text.Left(last + 1);
    m_answerStart = 0;
    return EXCH_OK;
}

EXCH_RETURN CAnswerStore::ReadRequestBlock(sQuery& query) {
    const char* badBlock = "нарушен формат блока \"PER_SEND=1\".";
    query.Officer = GetGlobalData()->CurrOfficer;
    const CString& t = m_text;
    static const char kHead[] = "^PER_SEND=1";
    if (t.Left(11) != kHead || (t.GetLength() > 11 && t[11] != '^'))
        return Fail("не найден обязательный блок \"PER_SEND=1\".");
    // The type field and the account field, each closed by "^".
    int typeStart = 12;
    int typeEnd = t.Find('^', typeStart);
    if (typeStart >= t.GetLength() || typeEnd < 0) return Fail(badBlock);
    CString typeField = t.Mid(typeStart, typeEnd - typeStart);
    int eq = typeField.Find('=');
    if (eq < 0) return Fail(badBlock);
    CString typeText = typeField.Mid(eq + 1);
    char* end = nullptr;
    long queryType = std::strtol(typeText, &end, 10);
    if (typeText.IsEmpty() || (end && *end)) return Fail(badBlock);
    int accStart = typeEnd + 1;
    int accEnd = t.Find('^', accStart);
    if (accEnd < 0) return Fail(badBlock);
    CString accField = t.Mid(accStart, accEnd - accStart);
    eq = accField.Find('=');
    if (eq < 0) return Fail(badBlock);
    CString accValue = accField.Mid(eq + 1);
    // The parameters: from the next "=" to the end marker.
    int paramEq = t.Find('=', accEnd + 1);
    int marker = paramEq < 0 ? -1 : t.Find("PER_SEND=0", paramEq + 1);
    if (marker < 0) return Fail(badBlock);
    CString params = t.Mid(paramEq + 1, marker - paramEq - 1);
    if (params.GetLength() > m_options.requestParamLimit) return Fail(badBlock);

    // The type the message came under, by its answer code: the block must name it.
    const long messageType = query.QueryType;
    query.QueryType = queryType;
    CString accText = accValue;
    bool lookedUp = false; // the account comes from the look-up of the client's IBANs
    long accCurrency = 0;
    int cut = accText.Find('_');
    if (cut >= 0) {
        accCurrency = std::atol(accText.Mid(cut + 1));
        accText = accText.Left(cut);
    }
    if (GetGlobalData()->IbanMode) {
        if (m_options.trimIbanAccount) accText.Trim();
        bool lookUp = m_options.trimIbanAccount ? !AllZeros(accText) : accText.GetLength() == 28;
        if (lookUp) {
            const long wanted = m_options.accountCurrency ? accCurrency : 0;
            std::lock_guard<std::mutex> guard(g_ibanCache.lock);
            // A kept look-up serves an account of the same text, and of the
            // same currency when the currency counts.
            const bool kept = !g_ibanCache.text.IsEmpty() && g_ibanCache.text == accText &&
                              (!m_options.accountCurrency || g_ibanCache.currency == wanted);
            if (!kept) {
                long currency = wanted, client = 0, key = 0;
                if (!IBAN::SelectIBAN(accText, currency, client, key, m_sql)) {
                    m_lastError.Format("ERROR: Не найден идентификатор счета %s. Запрос: %ld, ID: %ld\r\n",
                                       accText.GetString(), query.QueryType, query.ID);
                    return EXCH_ERROR;
                }
                g_ibanCache.text = accText, g_ibanCache.client = client, g_ibanCache.key = key;
                g_ibanCache.currency = currency;
            }
            query.Account = ::Account(0, g_ibanCache.client, g_ibanCache.key);
            lookedUp = true;
            if (m_options.accountCurrency) query.Curr = g_ibanCache.currency;
            query.IBAN.Set(accText);
        }
    } else {
        query.Account = ::Account(accText.GetString());
        query.IBAN.Set(accText);
    }
    MarvoSql* sql = m_sql ? m_sql : MainConnection;
    if (!sql) return Fail("нет соединения с базой данных.");
    if (const CString refusal =
            RefuseBankQuery(queryType, messageType, query.Account, *sql, accText, lookedUp);
        !refusal.IsEmpty())
        return Fail((refusal + ".").GetString());
    if (params.GetLength() > 1) {
        if (query.SetParamsFromText(params.Left(params.GetLength() - 1)) != 1) return Fail(badBlock);
    } else {
        query.ClearParams();
    }
    if (m_options.addClientInfo) GetClientInfoParams(query.InputParams, query.QueryType, nullptr, m_sql);
    m_answerStart = marker + 10;
    return EXCH_OK;
}

std::vector<CString> CAnswerStore::SplitLines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    while (start <= text.GetLength()) {
        int caret = text.Find('^', start);
        int end = caret < 0 ? text.GetLength() : caret;
        if (end > start) lines.push_back(text.Mid(start, end - start));
        if (caret < 0) break;
        start = caret + 1;
    }
    return lines;
}

EXCH_RETURN CAnswerStore::Store(sQuery& query, const std::vector<CString>& lines) {
    MarvoSql* sql = m_sql ? m_sql : MainConnection;
    if (!sql) return Fail("нет соединения с базой данных.");
    COrnError entry = query.Err;
    const long idBefore = query.ID;
    auto dbFail = [&](long rc) {
        query.RollbackTrans(sql, 1);
        query.ID = idBefore;
        query.Err = entry;
        char text[kExErrorTextSize] = {};
        GetExErrorMessage(rc, text, *sql);
        return Fail(text);
    };
    long rc = query.BeginTrans(sql, 1);
    if (rc != 1) return dbFail(rc);
    if (query.ID <= 0) {
        query.Err.Status = 13;
        if ((rc = query.Insert(sql, 0)) != 1) return dbFail(rc);
        query.Err.Status = 1;
    }
    auto header = [&](long status, long type, long error) {
        query.Err.Status = status, query.Err.ErrorType = type, query.Err.Error = error;
        return query.Update(0, sql, 0);
    };
    if (!lines.empty()) {
        if ((rc = header(7, 7, 7)) != 1) return dbFail(rc);
        for (const CString& line : lines) {
            long id = query.ID;
            sql->SetProcCmd("OrnQueryAnswerInsert");
            sql->SetParam("ID", &id);
            sql->SetParam("@OutputParam", line.GetString());
            if ((rc = sql->ExecProc()) != 1) return dbFail(rc);
        }
    }
    if ((rc = header(1, 0, 0)) != 1) return dbFail(rc);
    // The files take their places before the answer counts as stored: a
    // query whose archive cannot be named is no stored answer. What they
    // replace is kept until the commit, and comes back when it fails.
    if (!PlaceStaged(query.ID)) {
        query.RollbackTrans(sql, 1);
        query.ID = idBefore;
        query.Err = entry;
        return EXCH_ERROR;
    }
    if ((rc = query.CommitTrans(sql, 1)) != 1) {
        UnplaceStaged();
        return dbFail(rc);
    }
    DropStaged();
    query.Err.Status = entry.Status, query.Err.ErrorType = entry.ErrorType, query.Err.Error = entry.Error;
    return EXCH_OK;
}

} // namespace orn::plug
