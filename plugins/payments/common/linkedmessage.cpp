#include "linkedmessage.h"

#include <cstring>

#include "classloader.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/showerror.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/wnd.h"
#include "platform/win/resources/resources.h"
#include "querymng.h"
#include "squery.h"

namespace linkedmsg {

namespace {

// The journal's manager, or null with its loader's reason shown.
CIQueryMng* Manager(CClassLoader& loader, CWnd* owner) {
    CIQueryMng* mng = loader.LoadClass("CQueryMng", "Raventhal.dll") == 1 ? AsQueryMng(loader.GetObject()) : nullptr;
    if (!mng) ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, loader.GetErrorText(), "Ошибка",
                           MB_OK | MB_ICONERROR);
    else
        mng->SetWnd(owner ? owner->GetSafeHwnd() : nullptr);
    return mng;
}

void ShowManagerError(CIQueryMng* mng, CWnd* owner) {
    const char* error = mng->GetErrorText();
    if (error && *error)
        ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, error, "Ошибка", MB_OK | MB_ICONERROR);
}

} // namespace

long EditTextMessage(CWnd* owner, long messageType, long messageId, const Account* account,
                     const std::vector<std::pair<const char*, CString>>& initial, bool reportGone) {
    CClassLoader loader;
    CIQueryMng* mng = Manager(loader, owner);
    if (!mng) return messageId;
    CLIENT_SQUERY::sQuery message;
    message.QueryType = messageType;
    if (account) message.Account = *account;
    if (messageId) {
        message.ID = messageId;
        if (message.Load() == 1 && message.QueryType == messageType)
            mng->Modify(&message, 0);
        else if (reportGone)
            ReportLink({LinkResult::MessageGone, 1}, messageId, owner, "");
    } else {
        CLIENT_SQUERY::sQuery source;
        source.QueryType = messageType;
        if (account) source.Account = *account;
        for (const auto& [name, value] : initial)
            source.InputParams.emplace_back(0, 0, name, value);
        mng->NewCopy(&message, &source, 0);
        if (message.ID != 0) messageId = message.ID;
    }
    ShowManagerError(mng, owner);
    return messageId;
}

LinkResult WriteLink(long messageType, long messageId, long documentId, const CString& number, const CString& date) {
    LinkResult result;
    if (messageId == 0) return result;
    try {
        CLIENT_SQUERY::sQuery message;
        message.ID = messageId;
        if (message.Load() != 1 || message.QueryType != messageType) {
            result.kind = LinkResult::MessageGone;
            return result;
        }
        CString id, info;
        id.Format("%ld", documentId);
        info.Format("№ %s от %s", number.GetString(), date.GetString());
        const std::pair<const char*, CString> values[] = {
            {"PPID", id}, {"PPDate", date}, {"PPNum", number}, {"PP_Info", info}};
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : message.InputParams)
                if (std::strcmp(p.Name, name) == 0) {
                    p.Value = value;
                    found = true;
                }
            if (!found) message.InputParams.emplace_back(message.ID, 0, name, value);
        }
        result.rc = message.Update(1, MainConnection, 1);
        if (result.rc != 1) result.kind = LinkResult::Failed;
    } catch (...) {
        result.kind = LinkResult::Exception;
    }
    return result;
}

void ReportLink(const LinkResult& result, long messageId, CWnd* parent, const char* place) {
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    switch (result.kind) {
    case LinkResult::Written:
        return;
    case LinkResult::MessageGone: {
        // The text is the shared resource library's, which may not be loaded yet.
        CPluginModule shared("Mirandel.dll");
        const char* format = orn::res::FindString(20007);
        CString text;
        text.Format(format ? format : "%ld", messageId);
        ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    case LinkResult::Failed:
        ShowError(result.rc, nullptr, owner);
        return;
    case LinkResult::Exception: {
        CString text;
        text.Format("Исключительная ситуация в %s.\r\nОбратитесь к разработчикам.", place);
        ::MessageBox(owner, text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    }
}

int DeleteLinkedMessage(long messageId, CWnd* parent) {
    if (messageId == 0) return 1;
    CClassLoader loader;
    CIQueryMng* mng = Manager(loader, parent);
    if (!mng) return 0;
    CLIENT_SQUERY::sQuery message;
    message.ID = messageId;
    if (message.Load() != 1) return 1;
    const int rc = mng->Delete(&message, 0);
    if (rc != 1) {
        const char* error = mng->GetErrorText();
        if (error && *error)
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, error, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
    }
    return rc == 1 ? 1 : 0;
}

} // namespace linkedmsg
