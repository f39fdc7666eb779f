#include "dealexchange.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include <cstring>
#include "pluginlib/answerstore.h"
#include "pluginlib/filefuncs.h"

using CLIENT_SQUERY::sQuery;

IMPLEMENT_DYNCREATE(CDealExchange, CIClMsgExchange)

namespace yaldrune {

std::vector<CString> AnswerLines(const CString& text) {
    const int last = text.ReverseFind('^');
    return orn::plug::CAnswerStore::SplitLines(last >= 0 ? text.Left(last + 1) : text);
}

CString DocsFolder() {
    return orn::plug::CAnswerStore::DocsFolder();
}

} // namespace yaldrune

namespace {

// The place and the kind of what was thrown, to the shared log and the user.
template <class F> EXCH_RETURN Guarded(const char* place, F&& body) {
    try {
        return body();
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return EXCH_ERROR;
}

// The bytes of a received parameter: what the engine attached, else its text.
std::string ParamBytes(const sInputParam& p) {
    if (p.Data) return std::string(p.Data->begin(), p.Data->end());
    return std::string(p.Value.GetString(), static_cast<size_t>(p.Value.GetLength()));
}

} // namespace

EXCH_RETURN CDealExchange::Fail(long code, const CString& detail) {
    m_LastError.Format(ExchErrorText(code), detail.GetString());
    return code;
}

EXCH_RETURN CDealExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CDealExchange::InitLibrary", [&] {
        m_LastError.Empty();
        m_Connection = connection;
        return EXCH_OK;
    });
}

EXCH_RETURN CDealExchange::SetParentWnd(HWND) {
    return EXCH_OK;
}

EXCH_RETURN CDealExchange::Prepare(sQuery*, sQueryType*, LPCSTR, long) {
    return Guarded("CDealExchange::Prepare", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::PrepareInParam(sQuery*, sQueryType*, LPCSTR) {
    return Guarded("CDealExchange::PrepareInParam", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::Commit(long) {
    return Guarded("CDealExchange::Commit", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::Rollback(long) {
    return Guarded("CDealExchange::Rollback", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::GetRecipients(std::vector<CString>&) {
    return Guarded("CDealExchange::GetRecipients", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::GetEMailRecipients(std::vector<CString>&) {
    return Guarded("CDealExchange::GetEMailRecipients", [&] { return m_LastError.Empty(), EXCH_OK; });
}

EXCH_RETURN CDealExchange::GetEMailAttachment(long, long, BYTE*, long*) {
    return Guarded("CDealExchange::GetEMailAttachment", [&] { return m_LastError.Empty(), EXCH_OK; });
}

CString CDealExchange::GetErrorText(long code) {
    if (code == -1) return CString();
    return ExchErrorText(code);
}

EXCH_RETURN CDealExchange::Process(sQuery* query, sQueryType*, LPCSTR) {
    return Guarded("CDealExchange::Process", [&] {
        m_LastError.Empty();
        if (!query) return Fail(EXCH_ERROR, "нет записи ответа");
        return ProcessAnswer(*query);
    });
}

EXCH_RETURN CDealExchange::ProcessAnswer(sQuery& query) {
    const CString docs = yaldrune::DocsFolder();
    MakeDirPath(docs);
    CString archive;
    archive.Format("%s%ld.zip", docs.GetString(), query.ID);

    CString text;
    bool archiveSeen = false;
    std::string zip;
    for (const sInputParam& p : query.InputParams) {
        if (std::strcmp(p.Name, "_AttachFile1") == 0) {
            const std::string bytes = ParamBytes(p);
            text = CString(bytes.substr(0, bytes.find('\0')).c_str());
        } else if (std::strcmp(p.Name, "_AttachFile2") == 0) {
            // A 4-byte length, little-endian, then that many bytes: a length
            // the value does not hold is a damaged answer, never read past.
            const std::string bytes = ParamBytes(p);
            if (bytes.size() < 4) return Fail(EXCH_FILE_LENGTH, "_AttachFile2");
            const uint32_t length = static_cast<uint32_t>(static_cast<unsigned char>(bytes[0])) |
                                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[2])) << 16 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[3])) << 24;
            if (length > bytes.size() - 4) return Fail(EXCH_FILE_LENGTH, "_AttachFile2");
            zip = bytes.substr(4, length);
            archiveSeen = true;
        }
    }

    if (query.ID <= 0) return Fail(EXCH_ERROR, "ответ банка не относится ни к одному заявлению");
    // The lines and the header's status in one transaction; the record keeps
    // the status block it came with. The archive is written beside its place
    // first and takes it with the transaction (an empty one removes it), so
    // that a failure leaves neither half and the answer can come again.
    orn::plug::CAnswerStore store(m_Connection, orn::plug::AnswerStoreOptions());
    if (archiveSeen &&
        !store.StageFile(archive, reinterpret_cast<const unsigned char*>(zip.data()), zip.size()))
        return Fail(EXCH_FILE_OPEN, archive);
    if (store.Store(query, yaldrune::AnswerLines(text)) != EXCH_OK) {
        m_LastError = store.LastError();
        return EXCH_ERROR;
    }
    return EXCH_OK;
}
