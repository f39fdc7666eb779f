// Signing from the journal through the payment-instruction module, the
// removal of a failed attempt's signatures, and the signatures list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "querydoc.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/signlist.h"

using CLIENT_SQUERY::sQuery;

long CQueryView::CreateSign(sQuery& query) {
    const CString path = orn::path::ProgramFolder() + "\\Jorrinth.dll";
    try {
        CString message;
        message.Format(
            "Не могу загрузить модуль формирования платежной инструкции %s!\nЗапрос не будет отправлен "
            "в банк!",
            path.GetString());
        // Proves the module can be loaded before anything is signed.
        HMODULE probe = LoadLibrary(path);
        if (!probe) {
            MessageBox(message, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        FreeLibrary(probe);
        if (!m_hInstruction) {
            m_hInstruction = LoadLibrary(path);
            if (!m_hInstruction) {
                MessageBox(message, "Ошибка", MB_OK | MB_ICONERROR);
                return -1;
            }
            m_pfnCreateSign =
                reinterpret_cast<PFN_CREATESIGNQUERY>(GetProcAddress(m_hInstruction, "CreateSignQuery"));
        }
        if (!m_pfnCreateSign) {
            FreeLibrary(m_hInstruction);
            m_hInstruction = nullptr;
            CString missing;
            missing.Format(
                "В модуле %s не найдена функция CreateSignQuery!\nЗапрос не будет отправлен в банк!",
                path.GetString());
            MessageBox(missing, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        void* buffer = nullptr;
        long length = 0;
        char text[1024] = {};
        char right[3] = {};
        const long rc = m_pfnCreateSign(&query, &buffer, &length, text, right, sizeof right);
        text[sizeof text - 1] = 0;
        right[sizeof right - 1] = 0;
        if (buffer && length > 0 && query.Err.Status != 28) query.Err.Status = 17;
        std::free(buffer);
        if (rc == 1) return 1;
        // What the failed signing stored goes: the user's own signature of
        // the right the module names (all his own where it names none); the
        // other officers' signatures stay (OrnDeleteSign).
        if (rc != 50 && rc != -179 && rc != -185) DeleteSign(query, right);
        if (text[0])
            MessageBox(text, "Сообщение сервера, текст", MB_OK | MB_ICONWARNING);
        else if (rc < 0)
            ShowError(rc);
        return rc;
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CQueryView::CreateSign", text);
        e->ReportError();
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", "CQueryView::CreateSign");
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CQueryView::CreateSign", text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return -1;
}

void CQueryView::DeleteSign(const sQuery& query, const char* signRight) {
    long id = query.ID;
    char right[16] = {};
    std::snprintf(right, sizeof right, "%s", signRight ? signRight : "");
    MainConnection->SetProcCmd("OrnDeleteSign");
    MainConnection->SetParam("@ID", &id);
    MainConnection->SetParam("@SignRight", right);
    const long rc = MainConnection->ExecProc();
    // Taking back his own signatures of every right leaves the others' signatures
    // standing, as it should: no failure of his.
    if (rc == 1 || (rc == -232 && !right[0])) return;
    // A refused signature that stays with the query is told, not dropped.
    CString text;
    text.Format("Не удалось удалить подпись запроса ID=%ld (код %ld).", id, rc);
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CQueryView::DeleteSign", text);
    ShowError(rc);
}

void CQueryView::OnListSign() {
    sQuery q;
    if (!CurrentQuery(q)) return;
    CModuleResourceManage resources(JournalModule());
    CShowListSign dialog(q, nullptr, kJournalSignList);
    dialog.DoModal();
}
