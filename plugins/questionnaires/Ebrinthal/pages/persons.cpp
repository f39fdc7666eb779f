// The key persons page and the contact persons page, which copies the head
// and the chief accountant from it.
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "plugins/questionnaires/common/leavedate.h"
#include "controls/plovent/dictcombo.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/common/addressnames.h"
#include "plugins/questionnaires/common/digitedit.h"
#include "pageids.h"
#include "pages.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "plugins/questionnaires/Ebrinthal/cordavidlg.h"
#include "personids.h"

namespace ebrinthal {

using quest::FieldKind;

namespace {

template <class T> std::unique_ptr<CWnd> MakePersonControl() {
    return std::make_unique<T>();
}
std::unique_ptr<CWnd> PersonCountryList() {
    return std::make_unique<AnalyticComboBox>(18);
}

// "TelMob" and "B" give "TelMobB". The result is a temporary, so a field that keeps the pointer
// needs a longer-lived copy.
CString PersonParam(const char* name, const char* suffix) {
    return CString(name) + suffix;
}

// The accountant's block that his presence switches.
const int kAccountantBlock[] = {1128, 1129, 1130, 1131, 1085, 1115, 1275, 1453, 1091, 1117, 1119, 1118,
                                1563, 1564, 1140, 1565, 1566, 1149, 1150, 1151, 1152, 1153, 1039, 1066,
                                1154, 1155, 1504, 1074, 1532, 1533, 1534, 1535, 1161, 1162, 1163};

} // namespace

// ---------------------------------------------------------------- "Ключевые лица предприятия"

CMainFacesView::CMainFacesView(CCordaviDlg* dlg)
    : CEbrinthalPage(IDD_MAINFACES, dlg),
      m_addresses{{quest::kPersonAddresses[0], kHead.registration, kHead.registration + 1, {}},
                  {quest::kPersonAddresses[1], kHead.residence, kHead.residence + 1, {}},
                  {quest::kPersonAddresses[2], kAccountant.registration, kAccountant.registration + 1, {}},
                  {quest::kPersonAddresses[3], kAccountant.residence, kAccountant.residence + 1, {}}} {
    // A field added in this loop exists for both persons unless it is guarded by i. FounderPerson
    // and the contact persons page build the same names from the same suffixes.
    const quest::KeyPersonIds* persons[] = {&kHead, &kAccountant};
    for (int i = 0; i < 2; ++i) {
        const quest::KeyPersonIds& p = *persons[i];
        const char* s = p.suffix;
        // AddField gets a bare pointer, so the text is first stored in m_names, which belongs to
        // the page. A deque does not move its elements when it grows at the end, so the earlier
        // pointers stay good.
        auto name = [&](const char* base) { return m_names.emplace_back(PersonParam(base, s)).GetString(); };
        // 0 means the accountant is present and 1 that there is none; with the default 1 a new
        // questionnaire starts with the block emptied and locked by AccountantRule.
        if (i == 1) AddField("HaveB", 1505, FieldKind::YesNoSet, nullptr, 1);
        AddField(name("SecondName"), p.second, FieldKind::Text);
        AddField(name("FirstName"), p.first, FieldKind::Text);
        AddField(name("Patronymic"), p.patronymic, FieldKind::Text);
        AddField(name("Birthday"), p.birthday, FieldKind::Date, MakePersonControl<quest::CLeaveDateEdit>());
        AddField(name("Country"), p.country, FieldKind::Code, PersonCountryList(), 112);
        AddField(name("PlaceBirthday"), p.place, FieldKind::Code, PersonCountryList(), -1);
        AddField(name("Place"), p.placeText, FieldKind::Text);
        AddField(name("TypeDoc"), p.docType, FieldKind::Code, MakePersonControl<CTypeDocumentCombo>(), 1);
        AddField(name("Series"), p.series, FieldKind::Text, MakePersonControl<CLatinUpperEdit>());
        AddField(name("PersonalNumber"), p.personal, FieldKind::Text, MakePersonControl<CLatinUpperEdit>());
        AddField(name("DateGive"), p.given, FieldKind::Date, MakePersonControl<quest::CLeaveDateEdit>());
        AddField(name("Issued"), p.issued, FieldKind::Text);
        AddField(name("SameAddrReg"), p.same, FieldKind::Check);
        AddField(name("TelHouse"), p.tels[0], FieldKind::Tel, MakePersonControl<TelEdit>());
        AddField(name("TelMob"), p.tels[1], FieldKind::Tel, MakePersonControl<TelEdit>());
        AddField(name("TelWork"), p.tels[2], FieldKind::Tel, MakePersonControl<TelEdit>());
        AddField(name("TelOther"), p.tels[3], FieldKind::Tel, MakePersonControl<TelEdit>());
        AddField(name("Email"), p.email, FieldKind::Text);
        AddField(name("Education"), p.education[0], FieldKind::Radio, nullptr, -1);
        AddField(name("YearRelease"), p.year, FieldKind::Text);
        AddField(name("HaveOrganiz"), p.organiz[0], FieldKind::YesNoSet, nullptr, 1);
        // Only the head has a typed position, which is why the contact persons page puts a fixed
        // title for the accountant.
        if (i == 0) {
            AddField("PositionD", 1089, FieldKind::Text);
            AddField("DateAppointmentD", 1120, FieldKind::Date, MakePersonControl<quest::CLeaveDateEdit>());
        }
        AddField(name("TotalExpY"), p.exp[0], FieldKind::Int, MakePersonControl<CDigitEdit>());
        AddField(name("TotalExpM"), p.exp[1], FieldKind::Item);
        AddField(name("CurrentExpY"), p.exp[2], FieldKind::Int, MakePersonControl<CDigitEdit>());
        AddField(name("CurrentExpM"), p.exp[3], FieldKind::Item);
        AddField(name("ExpOrganiz"), p.expOrg[0], FieldKind::Radio, nullptr, -1);
    }
    AddField("DesisionToForm", 1157, FieldKind::Text);
    AddField("OrderToJoinPost", 1158, FieldKind::Text);
    AddField("LaborContract", 1164, FieldKind::Text);
}

CMainFacesView::~CMainFacesView() = default;

void CMainFacesView::InitPage() {
    m_organiz[0] = NewOrganizationWnd(true);
    m_organiz[0]->Create(this, kHead.table);
    m_organiz[1] = NewOrganizationWnd(false);
    m_organiz[1]->Create(this, kAccountant.table);
    FillMonthLists({1529, 1531, 1533, 1535});
    CEbrinthalPage::InitPage();
    for (int id : {1528, 1530, 1532, 1534})
        if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_LIMITTEXT, 2);
    Bold({1076});
    SetDlgItemText(1076, "Ключевые лица предприятия");
}

void CMainFacesView::UpdateControls() {
    for (int id : {1084, 1112, 1154, 1161})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
}

void CMainFacesView::AfterShow() {
    UpdateControls();
}

void CMainFacesView::LoadFromParams() {
    CString unread; // the tables' texts that could not be read, told once the page is set
    if (Owner()->ReadsParams()) {
        ReadFields();
        // An unanswered presence counts as present when a name part is there.
        CString have, error;
        // A failed read leaves HaveB as ReadFields set it. An empty stored answer is settled from
        // the names: with only FirstNameB filled the value is 0, present; with all three empty it
        // is 1, and AccountantRule then empties the block.
        if (!GetParamValue(Owner()->GetParams(), "HaveB", have, error) && have.IsEmpty())
            Number("HaveB") =
                Text("SecondNameB").IsEmpty() && Text("FirstNameB").IsEmpty() && Text("PatronymicB").IsEmpty()
                    ? 1
                    : 0;
        LoadAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
        for (int i = 0; i < 2; ++i)
            quest::LoadTableNoted(*m_organiz[i], m_organizSlots[i], Owner()->GetParams(), unread);
    }
    // OrganizRules and AccountantRule begin with TakeControls, so the loaded values have to be
    // shown first; otherwise the controls' old contents would overwrite them.
    ShowValues();
    SameAddressRule(kHead.same, m_addresses[0], m_addresses[1]);
    SameAddressRule(kAccountant.same, m_addresses[2], m_addresses[3]);
    OrganizRules();
    AccountantRule();
    if (!unread.IsEmpty()) throw unread;
}

void CMainFacesView::SaveToParams() {
    WriteFields();
    // SaveAddresses has to run before the blanking below, or it would write the lines again. Slots
    // 2 and 3 are the accountant's; a country of 0 or less is treated as resident, while a foreign
    // address keeps its line.
    SaveAddresses({&m_addresses[0], &m_addresses[1], &m_addresses[2], &m_addresses[3]});
    // A resident accountant's lines are made by the print from their parts.
    for (int k : {2, 3})
        if (m_addresses[k].address.Country <= 0 || m_addresses[k].address.Country == sAddress::kResident)
            WriteEmpty({m_addresses[k].names.address});
    for (int i = 0; i < 2; ++i)
        SaveTable(*m_organiz[i], m_organizSlots[i], Owner()->GetParams());
    // The experience and registration spans are the print values' own.
    WriteEmpty(
        {"TotalExpD", "CurrentExpD", "TotalExpB", "CurrentExpB", "Boss1RegTimeSpan", "Boss2RegTimeSpan"});
}

bool CMainFacesView::FounderPerson(int typeFiz, quest::FundPerson& p) {
    // Any other kind is refused before p is touched. For 1 and 2 the controls are taken first, so
    // the founder gets what is on the page now, saved or not.
    if (typeFiz != 1 && typeFiz != 2) return false;
    TakeControls();
    const char* s = typeFiz == 1 ? "D" : "B";
    p.second = Text(PersonParam("SecondName", s));
    p.first = Text(PersonParam("FirstName", s));
    p.patronymic = Text(PersonParam("Patronymic", s));
    p.country = Value(PersonParam("Country", s)).code;
    // Slots 0 and 2 are the registration addresses; the residences in 1 and 3 are not passed on.
    p.address = m_addresses[typeFiz == 1 ? 0 : 2].address;
    p.docType = Value(PersonParam("TypeDoc", s)).code;
    p.series = Text(PersonParam("Series", s));
    p.issued = Text(PersonParam("Issued", s));
    p.personal = Text(PersonParam("PersonalNumber", s));
    p.given = Value(PersonParam("DateGive", s)).date;
    return true;
}

// A participation table holds rows only while its answer is "Да".
void CMainFacesView::OrganizRules() {
    TakeControls();
    const char* answers[] = {"HaveOrganizD", "HaveOrganizB"};
    for (int i = 0; i < 2; ++i) {
        quest::COrganizationWnd& table = *m_organiz[i];
        // 0 is "Да"; any other value, -1 included, deletes the rows, so answering "Да" again
        // starts with an empty table.
        const bool on = Number(answers[i]) == 0;
        if (!on) table.DeleteAllRows();
        table.EnableWindow(on);
        if (table.GetSafeHwnd()) table.Redraw();
    }
    ShowValues();
}

// The chief accountant's block follows his presence: absent, it is emptied
// and locked; unanswered, it stays as it is.
void CMainFacesView::AccountantRule() {
    TakeControls();
    const int have = Number("HaveB");
    // An unanswered -1 passes by both conditions, so the accountant's fields are neither switched
    // nor emptied until the question is answered.
    if (have == 0 || have == 1) {
        for (int id : kAccountantBlock)
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(have == 0);
    }
    if (have == 1) {
        EmptyPerson({&m_addresses[2], &m_addresses[3]}, "B", "HaveB", FieldKind::YesNoSet);
    }
    // The emptied values go to the controls now, because OrganizRules takes the controls again at
    // its start and would bring the old texts back.
    ShowValues();
    // The residence stays locked while it is the registration address.
    if (have == 0) SameAddressRule(kAccountant.same, m_addresses[2], m_addresses[3]);
    OrganizRules();
}

BOOL CMainFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    HelpButton(wParam);
    const BOOL handled = CEbrinthalPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == 1505 || id == 1075) AccountantRule();
        if (id == 1506 || id == 1077 || id == 1504 || id == 1074) OrganizRules();
        AddressPairClicked(id, kHead.same, m_addresses[0], m_addresses[1]);
        AddressPairClicked(id, kAccountant.same, m_addresses[2], m_addresses[3]);
    }
    return handled;
}

// Enter in a participation table edits the table instead of moving on.
BOOL CMainFacesView::PreTranslateMessage(MSG* msg) {
    if (EnterInGrid(msg, {kHead.table, kAccountant.table})) return TRUE;
    return CEbrinthalPage::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- "Контактные лица"

namespace {

// The format has to hold exactly one %d, filled with the person's number: "Tel1Face%d" and 2 give
// "Tel1Face2".
CString ContactKey(const char* format, int n) {
    CString s;
    s.Format(format, n);
    return s;
}

const char* const kContactTexts[] = {"FIO%dSur",   "FIO%dName",  "FIO%dSec",      "Position%d",
                                     "Tel1Face%d", "Tel2Face%d", "MobTel1Face%d", "MobTel2Face%d",
                                     "Fax%d",      "Email%d"};

} // namespace

BEGIN_MESSAGE_MAP(CContactFacesView, CEbrinthalPage)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CContactFacesView::CContactFacesView(CCordaviDlg* dlg) : CEbrinthalPage(IDD_CONTACTFACES, dlg) {
    // The place in a row decides the control: 0 is the kind, 1 to 4 the plain texts, 5 to 9 the
    // telephones, 10 the e-mail and 11 to 13 the check boxes. Both rows must keep this order, and
    // the names must match what ContactKey builds.
    static const char* const names[2][14] = {
        {"Type1", "FIO1Sur", "FIO1Name", "FIO1Sec", "Position1", "Tel1Face1", "Tel2Face1", "MobTel1Face1",
         "MobTel2Face1", "Fax1", "Email1", "Quest1Face1", "Quest2Face1", "Quest3Face1"},
        {"Type2", "FIO2Sur", "FIO2Name", "FIO2Sec", "Position2", "Tel1Face2", "Tel2Face2", "MobTel1Face2",
         "MobTel2Face2", "Fax2", "Email2", "Quest1Face2", "Quest2Face2", "Quest3Face2"}};
    for (int i = 0; i < 2; ++i) {
        const quest::ContactIds& p = kContacts[i];
        const char* const* n = names[i];
        AddField(n[0], p.kinds[0], FieldKind::Radio, nullptr, -1);
        const WORD texts[] = {p.sur, p.name, p.sec, p.position};
        for (int k = 0; k < 4; ++k)
            AddField(n[1 + k], texts[k], FieldKind::Text);
        const WORD tels[] = {p.tel1, p.tel2, p.mob1, p.mob2, p.fax};
        for (int k = 0; k < 5; ++k)
            AddField(n[5 + k], tels[k], FieldKind::Tel, MakePersonControl<TelEdit>());
        AddField(n[10], p.email, FieldKind::Text);
        for (int q = 0; q < 3; ++q)
            AddField(n[11 + q], p.quests[q], FieldKind::Check);
    }
}

void CContactFacesView::InitPage() {
    CEbrinthalPage::InitPage();
    Bold({1116});
    SetDlgItemText(1116, "Контактные лица");
}

void CContactFacesView::UpdateControls() {
    for (int id : {1121, 1133})
        if (CWnd* w = GetDlgItem(id)) w->ModifyStyle(0, WS_TABSTOP);
    if (CWnd* w = GetDlgItem(1133); w && !w->IsWindowEnabled())
        if (CWnd* other = GetDlgItem(1075)) other->ModifyStyle(0, WS_TABSTOP);
}

void CContactFacesView::LoadFromParams() {
    if (Owner()->ReadsParams()) ReadFields();
    ShowValues();
    // If the stored data gives both persons the same kind 0 or 1, this first call lets person 1
    // keep it and empties person 2.
    EnablePerson(1);
    EnablePerson(2);
}

// A kind chosen for person n: the head's or the chief accountant's data
// copied from the key persons page, the rest emptied when the kind changed.
void CContactFacesView::KindChosen(int n, int oldKind) {
    TakeControls();
    const int kind = Number(ContactKey("Type%d", n));
    auto clearQuests = [&] {
        for (const char* f : {"Quest1Face%d", "Quest2Face%d", "Quest3Face%d"})
            Number(ContactKey(f, n)) = 0;
    };
    if ((kind == 0 || kind == 1) && m_faces) {
        // The key persons page may hold edits its values do not have yet, so it takes its controls
        // before the copying.
        m_faces->TakeForContacts();
        const char* s = kind == 0 ? "D" : "B";
        const std::pair<const char*, const char*> copies[] = {
            {"FIO%dSur", "SecondName"},    {"FIO%dName", "FirstName"}, {"FIO%dSec", "Patronymic"},
            {"Tel1Face%d", "TelHouse"},    {"Tel2Face%d", "TelWork"},  {"MobTel1Face%d", "TelMob"},
            {"MobTel2Face%d", "TelOther"}, {"Email%d", "Email"}};
        for (const auto& [to, from] : copies)
            Text(ContactKey(to, n)) = m_faces->Text(PersonParam(from, s));
        Text(ContactKey("Position%d", n)) =
            kind == 0 ? m_faces->Text("PositionD") : CString("Главный бухгалтер");
    }
    // With the kind unchanged this part is skipped, so a repeated copy, as OnShowWindow makes,
    // keeps the typed fax and the check boxes. A negative kind clears even when it was negative
    // before. For kinds 0 and 1 just the fax is emptied, the other texts being those copied above.
    if (kind != oldKind || kind < 0) {
        if (kind == 0 || kind == 1) {
            Text(ContactKey("Fax%d", n)).Empty();
        } else {
            for (const char* f : kContactTexts)
                Text(ContactKey(f, n)).Empty();
        }
        clearQuests();
        // EnablePerson returns early for a negative kind and so would not reopen the other
        // person's button that this kind had locked. n is the person losing the kind, so
        // kContacts[2 - n] is the other one: for n = 2 it is the first person.
        if (kind < 0 && oldKind >= 0 && oldKind <= 2)
            if (CWnd* w = GetDlgItem(kContacts[2 - n].kinds[oldKind])) w->EnableWindow(TRUE);
    }
    ShowValues();
    EnablePerson(n);
}

// The person's fields by the kind; the other person cannot keep a head's or
// a chief accountant's kind taken here.
void CContactFacesView::EnablePerson(int n) {
    const quest::ContactIds& p = kContacts[n - 1];
    const quest::ContactIds& o = kContacts[2 - n];
    const int kind = Number(ContactKey("Type%d", n));
    // Without a kind nothing can be filled in. The return also ends the mutual calls: the person
    // who loses a kind arrives here with -1.
    if (kind < 0 || kind > 2) {
        EnableIds({p.sur, p.name, p.sec, p.position, p.tel1, p.tel2, p.mob1, p.mob2, p.email, p.fax,
                   p.quests[0], p.quests[1], p.quests[2]},
                  false);
        return;
    }
    // Kinds 0 and 1 show copied data, so these fields open for kind 2 alone; the fax and the check
    // boxes are the contact's own under all three kinds.
    EnableIds({p.sur, p.name, p.sec, p.position, p.tel1, p.tel2, p.mob1, p.mob2, p.email}, kind == 2);
    EnableIds({p.fax, p.quests[0], p.quests[1], p.quests[2]}, true);
    const int other = 3 - n;
    int& otherKind = Number(ContactKey("Type%d", other));
    if (kind != 2 && otherKind == kind) {
        otherKind = -1;
        // KindChosen begins with TakeControls, so the -1 has to be in the controls first or the
        // old kind would be read back. Say person 1 takes kind 0 while person 2 has it: person 2
        // goes to -1, is emptied and disabled by the nested call, and the loop below then locks
        // his button 0.
        ShowValues();
        KindChosen(other, kind);
    }
    // Both persons may have kind 2, so its button stays open. With kind 1 the other person's
    // button 1 is locked while 0 and 2 are opened, which also releases a button locked by an
    // earlier choice.
    for (int k = 0; k < 3; ++k)
        EnableIds({o.kinds[k]}, k == 2 || k != kind);
}

BOOL CContactFacesView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL handled = CEbrinthalPage::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
        for (int n = 1; n <= 2; ++n) {
            // Any of the three kind buttons leads to KindChosen. The kind passed is the stored
            // one, read before KindChosen takes the controls, and so it serves as the old kind.
            const quest::ContactIds& p = kContacts[n - 1];
            if (id == p.kinds[0] || id == p.kinds[1] || id == p.kinds[2])
                KindChosen(n, Number(ContactKey("Type%d", n)));
        }
    return handled;
}

// Every showing after the first takes the key persons' data again.
void CContactFacesView::OnShowWindow(BOOL show, UINT status) {
    CEbrinthalPage::OnShowWindow(show, status);
    // The first showing keeps what LoadFromParams has set. Later the stored kind is passed as the
    // old one, so with no new choice kinds 0 and 1 are copied anew, kind 2 keeps its typed texts
    // and a person without a kind stays empty.
    if (show && m_shownBefore) {
        KindChosen(1, Number("Type1"));
        KindChosen(2, Number("Type2"));
    }
    m_shownBefore = true;
}

} // namespace ebrinthal
