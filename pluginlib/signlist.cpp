// The signatures list of a query, shared by the journal and the plug-ins.
#include "pluginlib/signlist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The keys, the default widths and the titles in OnInitDialog are parallel arrays: index i is list
// column i in each, so a new column needs an entry in all of them and in m_Widths.
const char* const kSignColumns[] = {"Col1", "Col2", "Col3", "Col4"};
const int kSignDefaultWidths[] = {25, 250, 50, 100};
const char* const kSignSection = "DialogParameters\\CShowListSign";
// A signer who signed the text only before it was written: his signature
// counts for no rule, and the line stays red till he signs the current text.
const char* const kEarlierText = "подпись прежнего текста";

} // namespace

// The list carries ids.List, the number OnInitDialog subclasses and OnNotify compares; the dialog
// must therefore be built with the same ids as its template.
orn::res::DialogTemplate SignListTemplate(const sSignListIds& ids) {
    orn::res::DialogTemplate t{ids.Dialog,
                               "Подписи ЭЦП",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               300,
                               180};
    t.items = {
        {ids.List, WC_LISTVIEW, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7,
         7, 286, 145},
        {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 243, 159, 50, 14},
    };
    return t;
}

std::vector<orn::res::Image> SignListIcons(const sSignListIds& ids) {
    return {{ids.PersonIcon, 16, 16, {}}, {ids.GroupIcon, 16, 16, {}}, {ids.NoneIcon, 16, 16, {}}};
}

CShowListSign::CShowListSign(const sQuery& query, CWnd* parent, const sSignListIds& ids)
    : CDialog(ids.Dialog, parent), m_Ids(ids), m_Query(query) {}

CShowListSign::~CShowListSign() = default;

BOOL CShowListSign::OnInitDialog() {
    CDialog::OnInitDialog();
    m_List.SubclassDlgItem(static_cast<int>(m_Ids.List), this);
    m_Images.Create(16, 16, ILC_COLOR | ILC_MASK, 6, 4);
    // The order of the three calls fixes the image indexes FillList uses: 0 signer, 1 group, 2
    // nothing to sign.
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(m_Ids.PersonIcon) : nullptr);
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(m_Ids.GroupIcon) : nullptr);
    m_Images.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(m_Ids.NoneIcon) : nullptr);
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
    // Each title whole, whatever width was kept or given (the header's own room either side).
    LOGFONT lf = {};
    if (m_List.GetFont()) m_List.GetFont()->GetLogFont(&lf);
    for (int i = 0; i < 4; ++i) {
        // -1 stands for a width never saved and selects the default. A kept width of 10 is still
        // raised to the title's width plus 16; the first column has no title and keeps its width
        // as it is.
        m_Widths[i] = static_cast<int>(orn::profile::GetInt(kSignSection, kSignColumns[i], -1));
        int width = m_Widths[i] == -1 ? kSignDefaultWidths[i] : m_Widths[i];
        if (titles[i][0])
            width = std::max(width, static_cast<int>(orn::gdi::ScreenTextWidth(lf, titles[i],
                                                                               static_cast<int>(std::strlen(titles[i])))) +
                                        16);
        m_List.SetColumnWidth(i, width);
    }
    // Comes after the columns are inserted, since the texts of columns 1 to 3 need them.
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
        // The columns are bound to one fixed row that every Fetch refills. Each is copied into a
        // new line, because elements of m_Lines can move in memory as the vector grows.
        MainConnection->Bind(&row.Signer);
        MainConnection->Bind(row.Name, sizeof row.Name);
        MainConnection->Bind(&row.Order);
        MainConnection->Bind(&row.Present);
        MainConnection->Bind(row.Group, sizeof row.Group);
        MainConnection->Bind(&row.GroupNo);
        MainConnection->Bind(&row.Earlier);
        while (MainConnection->Fetch()) {
            sSignRow line;
            line.Signer = row.Signer, line.Order = row.Order, line.Present = row.Present;
            line.GroupNo = row.GroupNo, line.Earlier = row.Earlier;
            std::snprintf(line.Name, sizeof line.Name, "%s", row.Name);
            std::snprintf(line.Group, sizeof line.Group, "%s", row.Group);
            m_Lines.push_back(line);
        }
    }
    const long rc = MainConnection->GetReturnValue();
    if (rc != 1) ShowError(rc);
    // Each group gets a line of its own before its first signer.
    CString current = "?????";
    // A heading is inserted wherever the group text changes, so the signers of a group have to
    // arrive next to each other. Signers of groups A, A, B become heading A, two signers, heading
    // B, one signer. A group text of one space means no heading.
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        const CString group = m_Lines[i].Group;
        if (group == current || group == " ") continue;
        current = group;
        sSignRow head;
        std::snprintf(head.Group, sizeof head.Group, "%s", m_Lines[i].Group);
        head.Order = m_Lines[i].Order;
        head.GroupNo = m_Lines[i].GroupNo;
        m_Lines.insert(m_Lines.begin() + static_cast<long>(i), head);
        // The signer now stands at i + 1; this step and the loop's own lead to the line after it.
        ++i;
    }
}

// The first pass settles Signed for all lines, the second adds the items. Item i must stay line i,
// because ItemColour looks the line up by the item's index.
void CShowListSign::FillList() {
    long groupSigned = 0;
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        sSignRow& l = m_Lines[i];
        // Three kinds of line are told apart: GroupNo 0 is a signer on his own, a group number
        // without a name is a heading, and a group number with a name is a member. Only Present
        // counts as a signature; Earlier just changes the text shown.
        if (l.GroupNo == 0) {
            l.Signed = l.Name[0] && l.Present > 0;
        } else if (!l.Name[0]) {
            l.Signed = 0;
            // One signature is enough for the group. The scan stops at the first line with another
            // group number, and the member's Present is copied so that the heading reads as signed
            // in the second pass too.
            for (size_t j = i + 1; j < m_Lines.size() && m_Lines[j].GroupNo == l.GroupNo; ++j)
                if (m_Lines[j].Present > 0) {
                    l.Signed = 1;
                    l.Present = m_Lines[j].Present;
                    break;
                }
            groupSigned = l.Signed;
        } else {
            // Relies on the heading standing before its members. If one of three members signed,
            // all four lines are green, but only the heading and that member show the signature as
            // present.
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
            m_List.SetItemText(item, 3, l.Present > 0 ? "ИМЕЕТСЯ" : l.Earlier > 0 ? kEarlierText : "требуется");
        } else {
            m_List.SetItemText(item, 1, CString("        ") + l.Name);
            // An unsigned member gets no "required" text and no order, since the heading carries
            // both for the whole group.
            m_List.SetItemText(item, 3, l.Present > 0 ? "ИМЕЕТСЯ" : l.Earlier > 0 ? kEarlierText : "");
        }
    }
    // This item has no line behind it; the range check in ItemColour gives it the default colour.
    if (m_Lines.empty()) {
        m_List.InsertItem(0, "", 2);
        m_List.SetItemText(0, 1, "Подписи не нужны!");
    }
}

COLORREF CShowListSign::ItemColour(int item) const {
    if (item < 0 || static_cast<size_t>(item) >= m_Lines.size()) return CLR_DEFAULT;
    return m_Lines[static_cast<size_t>(item)].Signed ? RGB(0, 150, 0) : RGB(255, 0, 0);
}

BOOL CShowListSign::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // TRUE marks the notification as handled, so the value OnCustomDraw puts into result is the
    // reply the list gets.
    if (header && header->idFrom == m_Ids.List && header->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        OnCustomDraw(header, result);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CShowListSign::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // The list sends the item stage only if the first stage asks for it; without that reply no
    // line would be coloured.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const COLORREF c = ItemColour(static_cast<int>(draw->nmcd.dwItemSpec));
        if (c != CLR_DEFAULT) draw->clrText = c;
    }
}

// Widths are kept only when the dialog is closed with OK, and are read before the base class ends
// the dialog.
void CShowListSign::OnOK() {
    for (int i = 0; i < 4; ++i)
        orn::profile::WriteInt(kSignSection, kSignColumns[i], m_List.GetColumnWidth(i));
    CDialog::OnOK();
}
