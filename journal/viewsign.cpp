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
#include "showlistsign.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

const char* const kSignColumns[] = {"Col1", "Col2", "Col3", "Col4"};
const int kSignDefaultWidths[] = {25, 250, 50, 100};
const char* const kSignSection = "DialogParameters\\CShowListSign";

} // namespace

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
    MainConnection->ExecProc();
}

void CQueryView::OnListSign() {
    sQuery q;
    if (!CurrentQuery(q)) return;
    CModuleResourceManage resources(JournalModule());
    CShowListSign dialog(q, nullptr);
    dialog.DoModal();
}

// ---------------------------------------------------------------- the signatures list

BEGIN_MESSAGE_MAP(CShowListSign, CDialog)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_SIGN_LIST, OnCustomDraw)
END_MESSAGE_MAP()

CShowListSign::CShowListSign(const sQuery& query, CWnd* parent)
    : CDialog(IDD_SHOW_LIST_SIGN, parent), m_Query(query) {}

CShowListSign::~CShowListSign() = default;

BOOL CShowListSign::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SubclassDlgItem(IDC_SIGN_LIST, this);
    m_Images.Create(16, 16, ILC_COLOR | ILC_MASK, 6, 4);
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_SIGN_PERSON) : nullptr);
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_SIGN_GROUP) : nullptr);
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_SIGN_NONE) : nullptr);
    m_List.SetImageList(&m_Images, LVSIL_SMALL);
    CString title;
    title.Format("Подписи ЭЦП для документа ID=%ld", m_Query.ID);
    SetWindowText(title);
    LoadLines();
    m_List.ModifyStyle(0, LVS_REPORT | LVS_NOSORTHEADER);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const char* titles[] = {"", "Группа (Пользователь)", "Очередность", "Подпись"};
    for (int i = 0; i < 4; ++i)
        m_List.InsertColumn(i, titles[i], LVCFMT_LEFT);
    for (int i = 0; i < 4; ++i) {
        m_Widths[i] = static_cast<int>(orn::profile::GetInt(kSignSection, kSignColumns[i], -1));
        m_List.SetColumnWidth(i, m_Widths[i] == -1 ? kSignDefaultWidths[i] : m_Widths[i]);
    }
    FillList();
    return TRUE;
}

void CShowListSign::LoadLines() {
    CWaitCursor wait;
    long id = m_Query.ID;
    MainConnection->SetProcCmd("OrnShowListSign");
    MainConnection->SetParam("@QueryID", &id);
    MainConnection->Send();
    sSignRow row;
    while (MainConnection->Exec()) {
        if (MainConnection->ResType != 4040) continue;
        MainConnection->Bind(&row.Signer);
        MainConnection->Bind(row.Name, sizeof row.Name);
        MainConnection->Bind(&row.Order);
        MainConnection->Bind(&row.Present);
        MainConnection->Bind(row.Group, sizeof row.Group);
        MainConnection->Bind(&row.GroupNo);
        while (MainConnection->Fetch()) {
            sSignRow line;
            line.Signer = row.Signer, line.Order = row.Order, line.Present = row.Present;
            line.GroupNo = row.GroupNo;
            std::snprintf(line.Name, sizeof line.Name, "%s", row.Name);
            std::snprintf(line.Group, sizeof line.Group, "%s", row.Group);
            m_Lines.push_back(line);
        }
    }
    const long rc = MainConnection->GetReturnValue();
    if (rc != 1) ShowError(rc);
    // Each group gets a line of its own before its first signer.
    CString current = "?????";
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const CString group = m_Lines[i].Group;
        if (group == current || group == " ") continue;
        current = group;
        sSignRow head;
        std::snprintf(head.Group, sizeof head.Group, "%s", m_Lines[i].Group);
        head.Order = m_Lines[i].Order;
        head.GroupNo = m_Lines[i].GroupNo;
        m_Lines.insert(m_Lines.begin() + static_cast<long>(i), head);
        ++i;
    }
}

void CShowListSign::FillList() {
    long groupSigned = 0;
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        sSignRow& l = m_Lines[i];
        if (l.GroupNo == 0) {
            l.Signed = l.Name[0] && l.Present > 0;
        } else if (!l.Name[0]) {
            l.Signed = 0;
            for (size_t j = i + 1; j < m_Lines.size() && m_Lines[j].GroupNo == l.GroupNo; ++j)
                if (m_Lines[j].Present > 0) {
                    l.Signed = 1;
                    l.Present = m_Lines[j].Present;
                    break;
                }
            groupSigned = l.Signed;
        } else {
            l.Signed = l.Present > 0 ? 1 : groupSigned;
        }
    }
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const sSignRow& l = m_Lines[i];
        const int item = static_cast<int>(i);
        const bool groupLine = l.GroupNo != 0 && !l.Name[0];
        CString order;
        order.Format("%ld", l.Order);
        m_List.InsertItem(item, "", groupLine ? 1 : 0);
        if (l.GroupNo == 0 || groupLine) {
            m_List.SetItemText(item, 1, groupLine ? l.Group : l.Name);
            m_List.SetItemText(item, 2, order);
            m_List.SetItemText(item, 3, l.Present > 0 ? "ИМЕЕТСЯ" : "требуется");
        } else {
            m_List.SetItemText(item, 1, CString("        ") + l.Name);
            m_List.SetItemText(item, 3, l.Present > 0 ? "ИМЕЕТСЯ" : "");
        }
    }
    if (m_Lines.empty()) {
        m_List.InsertItem(0, "", 2);
        m_List.SetItemText(0, 1, "Подписи не нужны!");
    }
}

COLORREF CShowListSign::ItemColour(int item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_Lines.size()) return CLR_DEFAULT;
    return m_Lines[static_cast<size_t>(item)].Signed ? RGB(0, 150, 0) : RGB(255, 0, 0);
}

void CShowListSign::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const COLORREF c = ItemColour(static_cast<int>(draw->nmcd.dwItemSpec));
        if (c != CLR_DEFAULT) draw->clrText = c;
    }
}

void CShowListSign::OnOK() {
    for (int i = 0; i < 4; ++i)
        orn::profile::WriteInt(kSignSection, kSignColumns[i], m_List.GetColumnWidth(i));
    CDialog::OnOK();
}
