#include "requestformview.h"

#include <cstring>

#include "core/tevrand/moduleresource.h"
#include "formdlg.h"
#include "paycommon.h"
#include "platform/win/window/messages.h"

namespace payreq {

CRequestFormView::CRequestFormView(UINT templateId, CStdFormDlg* frame, const sPlugin& plugin)
    : CFormView(templateId), m_host(frame), m_plugin(plugin) {}

LRESULT CRequestFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) return ShowRequestHelp(*this, lParam);
    return CFormView::WindowProc(message, wParam, lParam);
}

void CRequestFormView::NextDlgCtrl() {
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

CString CRequestFormView::Text(int id) const {
    return ItemText(*this, id);
}

void CRequestFormView::SetText(int id, const CString& text) {
    SetItemText(*this, id, text);
}

void CRequestFormView::FilterText(int id, bool caret) {
    payreq::FilterText(*this, id, caret);
}

void CRequestFormView::ChoosePayCode() {
    payreq::ChoosePayCode(*this, form::IDC_PAY_CODE);
    NextDlgCtrl();
}

void CRequestFormView::SetParamLimits(const std::vector<CParam>& params, std::span<const sFieldLimit> table,
                                      const std::function<bool(const CParam&)>& own) {
    for (const CParam& p : params) {
        if (own && own(p)) continue;
        const char* format = p.Format.GetString();
        if ((*format != 'C' && *format != 'N') || std::strcmp(format, "N13") == 0) continue;
        const int limit = static_cast<int>(GetParamMaxLength(format));
        if (std::strcmp(p.Name, "UNN") == 0) m_limitUnn = limit;
        if (std::strcmp(p.Name, "NaznText") == 0) m_limitPurpose1 = limit;
        if (std::strcmp(p.Name, "NaznText1") == 0) m_limitPurpose2 = limit;
        if (std::strcmp(p.Name, "NaznText2") == 0) m_limitPurpose3 = limit;
        for (const sFieldLimit& l : table)
            if (std::strcmp(p.Name, l.name) == 0) SendDlgItemMessage(l.id, EM_LIMITTEXT, static_cast<WPARAM>(limit));
    }
    if (m_limitPurpose1 + m_limitPurpose2 > 0)
        SendDlgItemMessage(form::IDC_PURPOSE, EM_LIMITTEXT, static_cast<WPARAM>(m_limitPurpose1 + m_limitPurpose2));
}

void CRequestFormView::ReadReestrParam(long id, long& number, Date& date) {
    CModuleResourceManage resources(m_plugin.instance());
    ReadReestrHeader(*this, m_plugin.reestrType, id, number, date, m_plugin.text);
}

void CRequestFormView::ShowReestr() {
    payreq::ShowReestr(*this, form::IDC_REESTR_ID, form::IDC_REESTR_NUMBER, form::IDC_REESTR_DATE, m_reestrId,
                       m_reestrNumber, m_reestrDate);
}

void CRequestFormView::ChooseReestr() {
    CModuleResourceManage resources(m_plugin.instance());
    if (payreq::ChooseReestr(*this, m_plugin.reestrType, m_host->m_pAccount, m_plugin.text, m_plugin.formName,
                             m_reestrId, m_reestrNumber, m_reestrDate))
        ShowReestr();
}

} // namespace payreq
