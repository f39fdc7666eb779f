// Signing a query before it may be sent: the payment-instruction module signs
// it; a failed attempt takes back the signatures it placed.
#include <cstdlib>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/stdlog.h"
#include "maildialog.h"
#include "platform/marvosql/marvosql.h"
#include "querywnd.h"
#include "platform/win/exceptions.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

// Loads the signing module on demand, keeps its handle and entry point in members for later calls,
// and has it sign the query. The result is 1 on success, the module's own code when it refuses,
// and -1 when the module or its function can't be had or an exception is caught. The query's
// Err.Status may change even when the result is not 1.
long CQueryWnd::CreateSign(sQuery& query) {
    const char* place = "CQueryWnd::CreateSign";
    try {
        const CString path = orn::path::InProgramFolder("Jorrinth.dll");
        CString text;
        // The module must still be there, whatever was loaded before.
        HMODULE probe = LoadLibrary(path);
        if (!probe) {
            text.Format("Не могу загрузить модуль формирования платежной инструкции %s!\nЗапрос не будет "
                        "отправлен в банк!",
                        path.GetString());
            ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        // Gives back only the reference the probe took; the one behind m_hJorrinth, if held, still
        // keeps the module mapped.
        FreeLibrary(probe);
        if (!m_hJorrinth) {
            m_hJorrinth = LoadLibrary(path);
            if (!m_hJorrinth) {
                text.Format("Не могу загрузить модуль формирования платежной инструкции %s!\nЗапрос не будет "
                            "отправлен в банк!",
                            path.GetString());
                ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
                return -1;
            }
        }
        if (!m_pCreateSignQuery) {
            m_pCreateSignQuery =
                reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(m_hJorrinth, "CreateSignQuery"));
            if (!m_pCreateSignQuery) {
                // Addresses taken from a module are invalid once it is unloaded, so the pointers
                // are cleared along with the handle. The null handle also makes the next call load
                // the module again.
                FreeLibrary(m_hJorrinth);
                m_hJorrinth = nullptr;
                m_pJorrinth = nullptr, m_pJorrinthEx = nullptr, m_pCreateBuffer = nullptr;
                m_pJorrinthSendFileName = nullptr;
                m_pJorrinthRemoveLeft = nullptr;
                m_pJorrinthSendData = nullptr;
                text.Format(
                    "В модуле %s не найдена функция CreateSignQuery!\nЗапрос не будет отправлен в банк!",
                    path.GetString());
                ::MessageBox(m_hWnd, text, "Ошибка", MB_OK | MB_ICONERROR);
                return -1;
            }
        }
        BYTE* buffer = nullptr;
        LONG length = 0;
        char error[1024] = {}, right[3] = {};
        long rc = m_pCreateSignQuery(&query, &buffer, &length, error, right, sizeof right);
        // Termination is forced because the module fills both arrays and might use them to the
        // last byte; right then carries at most two characters.
        error[sizeof error - 1] = 0;
        right[sizeof right - 1] = 0;
        // The buffer's content is not used here, only the fact that there is some: a status of 5
        // becomes 17, while 28 stays 28. This comes before rc is examined, so it applies to
        // failures too.
        if (buffer && length > 0) {
            std::free(buffer);
            if (query.Err.Status != 28) query.Err.Status = 17;
        }
        if (rc == 1) return 1;
        // With rc = -5 the signature is deleted by query ID and the right the module reported;
        // with -179 or -185 the stored signatures are left alone and only the message follows.
        if (rc != -179 && rc != -185 && m_pDlg) {
            MarvoSql& sql = m_pDlg->m_Sql;
            long id = query.ID;
            sql.SetProcCmd("OrnDeleteSign");
            sql.SetParam("@ID", &id);
            sql.SetParam("@SignRight", right);
            sql.ExecProc();
        }
        // Over ADO the message is derived from the code; otherwise the text the module wrote into
        // error is shown.
        if (MainConnection && MainConnection->IsADO())
            ShowError(rc);
        else
            ::MessageBox(m_hWnd, error, "Сообщение сервера, текст", MB_OK | MB_ICONWARNING);
        return rc;
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        // An MFC exception caught by pointer must be released by its handler, and only after its
        // last use.
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    // Reached only from the handlers, since each path through the try block returns by itself.
    return -1;
}
