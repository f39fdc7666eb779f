// The mail file modules: objects that claim received mail of their own kind
// and send mail of their own through the transport, counted by name for the
// exchange summary.
#include "core/tevrand/textexchange.h"
#include "exchangeholder.h"
#include "maildialog.h"
#include "mailmodule.h"
#include "pluginlib/classloader.h"
#include "querywnd.h"
#include "outside/tollivane/tollivane.h"
#include "outside/wimborant/cryptomailfile.h"

void CQueryWnd::LoadMailFileModule() {
    auto holder = std::make_unique<MailFileHolder>();
    if (!holder->Loader.LoadClass("CCryptoMailFile", "Wimborant.dll") || !holder->Loader.GetObject()) return;
    holder->Object()->Init(m_pDlg, m_pDlg ? &m_pDlg->m_Sql : nullptr);
    CString name = holder->Name();
    m_SentByModule[name] = 0;
    m_ReceivedByModule[name] = 0;
    m_MailFiles.push_back(std::move(holder));
}

void CQueryWnd::ReleaseMailFileModules() {
    m_MailFiles.clear();
}

CQueryWnd::MailFileHolder* CQueryWnd::FindMailFileModule(CMailMessage& message) {
    for (auto& m : m_MailFiles)
        if (m->Object()->IsOwnMessage(&message, 0)) return m.get();
    return nullptr;
}

CString CQueryWnd::MailFileCryptoText() const {
    CTextExchange text;
    text.AddField("OfficerKeyName", m_sOfficerKeyName);
    return text.GetDataBuffer();
}

CString CQueryWnd::MailFileTransportText() const {
    CTextExchange rec, names, text;
    rec.AddField("SendName", "BANK");
    rec.AddField("MailTo", m_sEMailBank);
    names.AddField("SendRec", rec.GetDataBuffer());
    text.AddField("EMailClient", m_sEMailClient);
    text.AddOptField("SENDNAMES", names.GetDataBuffer());
    return text.GetDataBuffer();
}

void CQueryWnd::ProcessByMailFileModule(CMailMessage& message, MailFileHolder* module) {
    CCryptoMailFile* object = module->Object();
    object->Init(m_pDlg, m_pDlg ? &m_pDlg->m_Sql : nullptr);
    object->SetCryptoFunctions(reinterpret_cast<void*>(m_pSign), reinterpret_cast<void*>(m_pCoding),
                               reinterpret_cast<void*>(m_pDeCoding), reinterpret_cast<void*>(m_pCheckSign),
                               MailFileCryptoText());
    object->SetTransport(&brennox::Transport(), MailFileTransportText());
    object->ProcessMessage(&message, 0);
    auto it = m_ReceivedByModule.find(module->Name());
    if (it != m_ReceivedByModule.end()) ++it->second;
}

void CQueryWnd::SendByMailFileModules() {
    for (auto& m : m_MailFiles) {
        CCryptoMailFile* object = m->Object();
        object->Init(m_pDlg, m_pDlg ? &m_pDlg->m_Sql : nullptr);
        object->SetCryptoFunctions(reinterpret_cast<void*>(m_pSign), reinterpret_cast<void*>(m_pCoding),
                                   reinterpret_cast<void*>(m_pDeCoding),
                                   reinterpret_cast<void*>(m_pCheckSign), MailFileCryptoText());
        object->SetTransport(&brennox::Transport(), MailFileTransportText());
        long count = 0;
        char text[1024] = {};
        object->SendMessages(0, &count, text);
        auto it = m_SentByModule.find(m->Name());
        if (it != m_SentByModule.end()) it->second = count;
    }
}
