/*
 * Puts a guarantee amendment on screen, lets the user edit it, checks it and stores it as a query.
 * CAmendForm works from a field table: the table, the values and the control objects share one
 * index, so their order must stay the same while the form lives. Values come from the parameter
 * list through LoadFromParams and go back through SaveToParams, while UpdateData moves them to and
 * from the window. CAmendDialog owns the choice of list, which is the caller's own or a copy
 * carrying the bank's answers. Its OnOK saves the form, builds a query from the current list, runs
 * the plugin's check and then stores or returns it. The free functions supply the shared table
 * rows, the value checks, and the amount and date arithmetic.
 */
#include "amendframe.h"

#include <utility>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <tuple>

#include "banktext.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/xcontrols_text.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "formstore.h"
#include "guaranteeedits.h"
#include "formstate.h"
#include "namedtrans.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/profile.h"
#include "smallcontrols.h"
#include "textfuncs.h"

namespace guarantees {

using orn::appframe::CheckRun;
using orn::appframe::ParamReader;
using orn::appframe::ParamWriter;

namespace {

constexpr int kSwitchButton = 1156;
constexpr int kCtrlRNote = 1141;
constexpr int kFormId = 130;
// Height kept free under the form for the buttons: 12 pixels above them, 24 for the buttons, 8
// below.
constexpr int kButtonStrip = 44;

// The high bit of GetKeyState is the "down" state; the low bit is only the toggle, so it has to be
// masked out.
bool KeyHeld(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// ---- the bank's version ----

std::pair<CString, CString> SplitAnswerRow(const CString& row) {
    // Only the first '=' splits, so a value may hold more of them: "A=b=c" gives "A" and "b=c". A
    // row without '=' becomes a name with an empty value.
    const int eq = row.Find('=');
    if (eq < 0) return {row, CString()};
    return {row.Left(eq), row.Mid(eq + 1)};
}

// Overlays the bank's answers on the parameter list. A long value arrives in pieces named Name,
// Name#1, Name#2 and so on, which are joined until a number is absent: "Comments" = "ab" and
// "Comments#1" = "cd" give "abcd". Parameters without an answer keep their value, and answers
// without a parameter are ignored.
void MergeBankAnswers(std::vector<CParam>& list, const std::vector<std::pair<CString, CString>>& answers,
                      const std::function<void(const char*, const char*, const char*)>& mark) {
    auto find = [&](const CString& name) -> const CString* {
        // The first match wins, so a second answer with the same name has no effect.
        for (const auto& [n, v] : answers)
            if (n == name) return &v;
        return nullptr;
    };
    for (CParam& p : list) {
        const CString* first = find(p.Name);
        if (!first) continue;
        // Must run before the value is replaced, because the callback receives the client's old
        // text as its third argument. The bank's text passed here is the first piece, not the
        // joined value.
        if (mark) mark(p.Name, *first, p.Value);
        CString value = *first;
        for (int n = 1;; ++n) {
            CString next;
            next.Format("%s#%d", p.Name.GetString(), n);
            const CString* more = find(next);
            if (!more) break;
            value += *more;
        }
        p.Value = value;
    }
}

// Appends the answer rows stored for one query and returns the procedure's return value;
// LoadBankVersion takes 1 as success. The vector is not cleared, so the caller passes an empty
// one.
long LoadAnswerRows(MarvoSql& sql, long id, std::vector<std::pair<CString, CString>>& answers) {
    long wanted = id;
    sql.SetProcCmd("OrnQueryAnswerList");
    sql.SetParam("@ID", &wanted);
    if (!sql.Send()) return sql.GetReturnValue();
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        char row[255] = {};
        sql.Flush();
        // The bound length is one byte short of the buffer, which leaves the final zero in place
        // for the conversion to CString.
        sql.Bind(row, 254);
        while (sql.Fetch()) {
            answers.push_back(SplitAnswerRow(row));
            // Clears the buffer so that a short row cannot keep the tail of a longer one before
            // it.
            std::memset(row, 0, sizeof row);
        }
    }
    return sql.GetReturnValue();
}

// Moves the earlier query to its new state and inserts the edited one in a single transaction on a
// connection of its own. The result is 1 on success; any step that returns something else ends the
// function before Commit is reached.
long StoreBankEditedQuery(CLIENT_SQUERY::sQuery& query, long earlierId) {
    MarvoSql own;
    // A failed connection that reports 0 is returned as -1, so the caller still gets an error
    // value to show.
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return own.GetReturnValue() ? own.GetReturnValue() : -1;
    CNamedTransaction trans(own, "QUERY_TRNS_71");
    if (!trans.IsOpen()) return trans.BeginResult();
    // Only the earlier query's state changes: its header is its own.
    CLIENT_SQUERY::sQuery earlier;
    // The earlier query is loaded in full before its state is changed, since Update is called on
    // the whole object.
    earlier.ID = earlierId;
    long rc = earlier.Load(&own, 1, 1, 1);
    if (rc != 1) return rc;
    earlier.Err.Status = 12;
    rc = earlier.Update(0, &own, 0);
    if (rc != 1) return rc;
    query.Err.Status = 16;
    rc = query.Insert(&own, 0);
    if (rc != 1) return rc;
    return trans.Commit();
}

// ---- the parts every amendment has ----

void AddTailFields(std::vector<FieldSpec>& f, const TailIds& ids) {
    // Appends the rows for conditions, delivery, commissions and comments. The names are the
    // parameter names, so they must match those in TailValues::Take, and modeFirst has to be the
    // first button of its radio group.
    const std::vector<FieldSpec> conditions = {
        {"D1", ids.d1, Field::Mark},
        {"D2", ids.d2, Field::Mark},
        {"D3", ids.d3, Field::LoneRadio},
        {"ConditionOld", ids.conditionOld, Field::Text},
        {"ConditionNew", ids.conditionNew, Field::Text},
        {"ModeTransfer", ids.modeFirst, Field::Radio},
        {"ModeTransferSwift", ids.swift, Field::Text},
        {"ModeTransferHandFio", ids.fio, Field::Text},
        {"ModeTransferHandDoc", ids.doc, Field::Text},
        {"ModeTransferOther", ids.other, Field::Text},
    };
    f.insert(f.end(), conditions.begin(), conditions.end());
    static const char* const prncpl[] = {"CommisPrncpl1", "CommisPrncpl2", "CommisPrncpl3", "CommisPrncpl4",
                                         "CommisPrncpl5", "CommisPrncpl6", "CommisPrncpl7"};
    static const char* const benef[] = {"CommisBenef1", "CommisBenef2", "CommisBenef3", "CommisBenef4",
                                        "CommisBenef5", "CommisBenef6", "CommisBenef7"};
    // The seven marks need consecutive control numbers: CommisPrncpl1 is prncplFirst and
    // CommisPrncpl7 is prncplFirst + 6. The beneficiary's marks below follow the same rule.
    for (int i = 0; i < 7; ++i)
        f.push_back({prncpl[i], ids.prncplFirst + i, Field::Mark});
    f.push_back({"CommisPrncplOther", ids.prncplOther, Field::Text});
    for (int i = 0; i < 7; ++i)
        f.push_back({benef[i], ids.benefFirst + i, Field::Mark});
    f.push_back({"CommisBenefOther", ids.benefOther, Field::Text});
    f.push_back({"Comments", ids.comments, Field::Text});
}

// Lists the tail's nine free-text fields for SetInputLimits. A text row added to AddTailFields
// needs an entry here too, or its input gets no limit from this table.
void AddTailLimits(std::vector<LimitEntry>& limits, const TailIds& ids) {
    const std::vector<LimitEntry> tail = {
        {"ConditionOld", ids.conditionOld},  {"ConditionNew", ids.conditionNew},
        {"ModeTransferSwift", ids.swift},    {"ModeTransferHandFio", ids.fio},
        {"ModeTransferHandDoc", ids.doc},    {"ModeTransferOther", ids.other},
        {"CommisPrncplOther", ids.prncplOther}, {"CommisBenefOther", ids.benefOther},
        {"Comments", ids.comments}};
    limits.insert(limits.end(), tail.begin(), tail.end());
}

RadioMarks DeliveryMarks(const TailIds& ids) {
    // Ties the stored values "0" to "5" to six consecutive buttons, so "4" means modeFirst + 4.
    // The range must agree with the limit of 5 that TailValues::Take gives to RadioValue.
    const int b = ids.modeFirst;
    return {"ModeTransfer", {{"0", b}, {"1", b + 1}, {"2", b + 2}, {"3", b + 3}, {"4", b + 4}, {"5", b + 5}}};
}

// Offers a parameter to the tail first, then to the change groups, then to the caller's own names,
// whose value goes to the text slot with the same index. False means that nobody knew the name.
bool TakeAmendParam(sInputParam& p, TailValues& tail, ChangeValues& changes, const ChangeIds& ids,
                    const char* const* names, CString* text, int count) {
    if (tail.Take(p) || changes.Take(p, ids)) return true;
    const CString n = p.Name;
    // "0" is the form's way of writing "no UNP". It is emptied in the parameter itself, so the
    // check and whoever reads the query afterwards see it as not given.
    if (n == "BenefUNP" && p.Value == "0") p.Value.Empty();
    bool known = false;
    for (int i = 0; i < count; ++i)
        if (n == names[i]) {
            text[i] = p.Value;
            known = true;
        }
    return known;
}

// Stores a parameter by name and returns true if the name belongs to the tail. Comments is not
// among them, as the check places no demand on it.
bool TailValues::Take(sInputParam& p) {
    const CString n = p.Name;
    const struct {
        const char* name;
        CString* value;
    } texts[] = {{"D1", &d1},
                 {"D2", &d2},
                 {"D3", &d3},
                 {"ConditionOld", &conditionOld},
                 {"ConditionNew", &conditionNew},
                 {"ModeTransferSwift", &swift},
                 {"ModeTransferHandFio", &fio},
                 {"ModeTransferHandDoc", &doc},
                 {"ModeTransferOther", &other},
                 {"CommisPrncplOther", &prncplOther},
                 {"CommisBenefOther", &benefOther}};
    for (const auto& t : texts)
        if (n == t.name) {
            *t.value = p.Value;
            return true;
        }
    if (n == "ModeTransfer") {
        mode = RadioValue(p, 5);
        return true;
    }
    // The exact length keeps "CommisPrncplOther" out of this branch. The digit is used directly as
    // the index, so "CommisPrncpl3" goes to prncpl[3]; slot 0 is not filled, and Check finds the
    // "other" mark in slot 7.
    if (n.GetLength() == 13 && n.Left(12) == "CommisPrncpl" && n[12] >= '1' && n[12] <= '7') {
        prncpl[n[12] - '0'] = p.Value;
        return true;
    }
    if (n.GetLength() == 12 && n.Left(11) == "CommisBenef" && n[11] >= '1' && n[11] <= '7') {
        benef[n[11] - '0'] = p.Value;
        return true;
    }
    return false;
}

// Returns 0 when the values pass, otherwise the result of the refusal. Control numbers are needed
// so the dialog can put the focus on the offending field.
long TailValues::Check(CheckRun& run, const TailIds& ids) const {
    if (d1.IsEmpty() && d2.IsEmpty() && d3.IsEmpty())
        return run.RefuseText("Не выбран ни один вариант изменения других условий из:\n - прежние (D1)\n - новые "
                              "(D2)\n - не требуется (D3)",
                              ids.d1);
    // The first failing row is the one reported, so the order of the rows decides which field the
    // user is sent to. A text is demanded only with its option: mode 1 needs the Swift text, mode
    // 4 both hand-over texts, mode 5 the other text, while modes 0, 2 and 3 need nothing more. A
    // mode of -1 means no choice was made.
    const struct {
        bool fails;
        const char* name;
        int control;
    } rules[] = {
        {d1 == "X" && conditionOld.IsEmpty(), "ConditionOld", ids.conditionOld},
        {d2 == "X" && conditionNew.IsEmpty(), "ConditionNew", ids.conditionNew},
        {mode == -1, "ModeTransfer", ids.modeFirst},
        {mode == 1 && swift.IsEmpty(), "ModeTransferSwift", ids.swift},
        {mode == 4 && fio.IsEmpty(), "ModeTransferHandFio", ids.fio},
        {mode == 4 && doc.IsEmpty(), "ModeTransferHandDoc", ids.doc},
        {mode == 5 && other.IsEmpty(), "ModeTransferOther", ids.other},
        {prncpl[7] == "X" && prncplOther.IsEmpty(), "CommisPrncplOther", ids.prncplOther},
        {benef[7] == "X" && benefOther.IsEmpty(), "CommisBenefOther", ids.benefOther},
    };
    for (const auto& r : rules)
        if (r.fails) return RefuseParam(run, r.name, r.control);
    return 0;
}

// Appends the four groups that can change: validity, amount, currency and period. The period group
// takes its parameter names from ids.period, so "Books" yields BooksOldS, BooksOldPO, BooksNewS
// and BooksNewPO.
void AddChangeFields(std::vector<FieldSpec>& f, const ChangeIds& ids) {
    const CString p = ids.period;
    // The period's names live as long as the tables that point at them.
    static std::deque<CString> names;
    // FieldSpec rows point at these strings. A deque leaves its existing elements in place when it
    // grows, so tables built by earlier calls keep valid pointers.
    for (const char* tail : {"OldS", "OldPO", "NewS", "NewPO"})
        names.push_back(p + tail);
    // Index of the first of the four names just added: on the second call the deque holds eight,
    // so at is 4 and names[4] is that call's OldS.
    const size_t at = names.size() - 4;
    const std::vector<FieldSpec> groups = {
        {"Exp", ids.expFirst, Field::Radio},
        {"ExpDateOld", ids.expOld, Field::Date},
        {"ExpDateNew", ids.expNew, Field::Date},
        {"Amount", ids.amountFirst, Field::Radio},
        {"AmountOld", ids.amountOld, Field::Amount},
        {"AmountNew", ids.amountNew, Field::Amount},
        {"Curr", ids.currFirst, Field::Radio},
        {"CurrOldCode", ids.currOld, Field::Currency},
        {"CurrNewCode", ids.currNew, Field::Currency},
        {ids.period, ids.periodFirst, Field::Radio},
        {names[at], ids.oldS, Field::Date},
        {names[at + 1], ids.oldPO, Field::Date},
        {names[at + 2], ids.newS, Field::Date},
        {names[at + 3], ids.newPO, Field::Date},
    };
    f.insert(f.end(), groups.begin(), groups.end());
}

void AddGuarantyFields(std::vector<FieldSpec>& f) {
    // These control numbers are fixed, so a template that uses the rows must number its controls
    // the same way. A row without a control is passed over on screen but still takes part in
    // loading and saving.
    f.insert(f.end(), {{"NumGuaranty", 1013, Field::Text},
                       {"DateGuaranty", 1016, Field::Date},
                       {"CurrCode", 1030, Field::Currency},
                       {"AmountCifr", 1031, Field::Amount},
                       {"AmountStr", 1032, Field::Text, false, true}});
}

std::vector<RadioMarks> ChangeMarks(const ChangeIds& ids) {
    // In these groups "0" is the button that declares a change and "1" the one that declares none.
    // The same numbers are tested in ChangeValues::Check and OptionFields.
    return {{"Exp", {{"0", ids.expFirst}, {"1", ids.expNone}}},
            {"Amount", {{"0", ids.amountFirst}, {"1", ids.amountNone}}},
            {"Curr", {{"0", ids.currFirst}, {"1", ids.currNone}}},
            {ids.period, {{"0", ids.periodFirst}, {"1", ids.periodNone}}}};
}

// Takes the parameters of the change groups. The period names are rebuilt here with the same
// prefix as in AddChangeFields, and both must use the same ids.period.
bool ChangeValues::Take(sInputParam& p, const ChangeIds& ids) {
    const CString n = p.Name;
    const CString period = ids.period;
    using orn::appframe::ReadDate;
    const struct {
        CString name;
        Date* value;
    } dates[] = {{"ExpDateOld", &expOld},     {"ExpDateNew", &expNew},       {period + "OldS", &oldS},
                 {period + "OldPO", &oldPO}, {period + "NewS", &newS},     {period + "NewPO", &newPO}};
    for (const auto& d : dates)
        if (n == d.name) {
            *d.value = ReadDate(p.Value);
            return true;
        }
    const struct {
        CString name;
        long* value;
    } options[] = {{"Exp", &exp}, {"Amount", &amount}, {"Curr", &curr}, {period, &this->period}};
    // Options accept 0 and 1; RadioValue turns an empty or out-of-range value into -1, which Check
    // then refuses.
    for (const auto& o : options)
        if (n == o.name) {
            *o.value = RadioValue(p, 1);
            return true;
        }
    // Text that is not a number becomes 0 in these four branches, and Check refuses 0 for an
    // amount or currency that is said to change.
    if (n == "AmountOld") amountOld = ReadAmount(p.Value);
    else if (n == "AmountNew") amountNew = ReadAmount(p.Value);
    else if (n == "CurrOldCode") currOld = std::atol(p.Value);
    else if (n == "CurrNewCode") currNew = std::atol(p.Value);
    else return false;
    return true;
}

// Requires a choice in each group and, where that choice is 0, both the old and the new value.
// Choice 1 asks for nothing further. The order of the rows decides which problem is reported
// first.
long ChangeValues::Check(CheckRun& run, const ChangeIds& ids) const {
    using orn::appframe::IsZeroDate;
    const CString period = ids.period;
    // The name is a CString rather than a pointer because the period names are joined on the spot;
    // a pointer to such a temporary would be dead before the loop reads it.
    const struct {
        bool fails;
        CString name;
        int control;
    } rules[] = {
        {amount == -1, "Amount", ids.amountFirst},
        {amount == 0 && NotAboveZero(amountOld), "AmountOld", ids.amountOld},
        {amount == 0 && NotAboveZero(amountNew), "AmountNew", ids.amountNew},
        {curr == -1, "Curr", ids.currFirst},
        {curr == 0 && currOld < 1, "CurrOldCode", ids.currOld},
        {curr == 0 && currNew < 1, "CurrNewCode", ids.currNew},
        {this->period == -1, period, ids.periodFirst},
        {this->period == 0 && IsZeroDate(oldS), period + "OldS", ids.oldS},
        {this->period == 0 && IsZeroDate(oldPO), period + "OldPO", ids.oldPO},
        {this->period == 0 && IsZeroDate(newS), period + "NewS", ids.newS},
        {this->period == 0 && IsZeroDate(newPO), period + "NewPO", ids.newPO},
        {exp == -1, "Exp", ids.expFirst},
        {exp == 0 && IsZeroDate(expOld), "ExpDateOld", ids.expOld},
        {exp == 0 && IsZeroDate(expNew), "ExpDateNew", ids.expNew},
    };
    for (const auto& r : rules)
        if (r.fails) return RefuseParam(run, r.name, r.control);
    return 0;
}

// Empty or unreadable text gives zero instead of an exception, so a bad amount ends up in the
// ordinary "not above zero" refusal.
Money ReadAmount(const CString& text) {
    try {
        // Trim changes the string it is called on, hence the copy.
        return CString(text).Trim().IsEmpty() ? Money(0.0) : Money(text.GetString());
    } catch (...) {
        return Money(0.0);
    }
}

void WriteDraftValues(CheckRun& run, bool draft) {
    // Comments belong to a draft, so a final document is printed without them even if the
    // parameter still holds text. OnIsDraft applies the same rule on screen.
    if (!draft) run.Put("Comments", "");
    run.Put("TypeOfDoc", draft ? "ПРОЕКТ" : "Копия");
}

// ---- the form ----

BEGIN_MESSAGE_MAP(CAmendForm, CFormView)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAmendForm::CAmendForm(CAmendDialog* dialog, UINT templateId) : CFormView(templateId), m_dialog(dialog) {}

CAmendForm::~CAmendForm() = default;

CChangeAmendForm::CChangeAmendForm(CAmendDialog* dialog, const ChangeIds& changes, const TailIds& tail,
                                   std::vector<FieldSpec> fields, std::vector<LimitEntry> limits,
                                   Date (*validity)(const Date&))
    : CAmendForm(dialog, 130), m_changes(changes), m_validity(validity), m_tail(tail), m_fields(std::move(fields)),
      m_groups(ChangeMarks(changes)), m_limits(std::move(limits)) {
    // The caller's own rows stay first, then come the change rows, then the tail. The tables have
    // to be complete when the constructor ends: EnsureValues builds the values and controls once,
    // and a row added later would have neither.
    AddChangeFields(m_fields, changes);
    AddTailFields(m_fields, tail);
    m_groups.push_back(DeliveryMarks(tail));
    AddTailLimits(m_limits, tail);
}

void CChangeAmendForm::OnAmount() {
    OptionFields("Amount", {m_changes.amountOld, m_changes.amountNew}, {"AmountOld", "AmountNew"});
}

void CChangeAmendForm::OnPeriod() {
    // The new start date is left out of the controls to open, because OnChange fills it from the
    // old start date.
    PeriodRule(m_changes.period, {m_changes.oldS, m_changes.oldPO, m_changes.newPO}, m_validity);
}

// Reacts to clicks on the option groups and to leaving the period's date fields. A true result
// tells the caller that the event is used up.
bool CChangeAmendForm::OnChange(int id, int code) {
    const ChangeIds& c = m_changes;
    if (code == BN_CLICKED) {
        if (id == c.expFirst || id == c.expNone) {
            // Both buttons of a group lead to the same rule, which reads the chosen state itself.
            // That also covers a group cleared with Ctrl+R, where no button is set.
            OptionFields("Exp", {c.expOld, c.expNew}, {"ExpDateOld", "ExpDateNew"});
        } else if (id == c.amountFirst || id == c.amountNone) {
            OnAmount();
        } else if (id == c.currFirst || id == c.currNone) {
            OptionFields("Curr", {c.currOld, c.currNew}, {"CurrOldCode", "CurrNewCode"});
        } else if (id == c.periodFirst || id == c.periodNone) {
            OnPeriod();
        } else {
            return false;
        }
        return true;
    }
    // The focus branches below return false even after doing their work, so the normal handling of
    // the notification still follows.
    if (code != EN_KILLFOCUS) return false;
    const CString period = c.period;
    if (id == c.oldS) {
        Read();
        // An amendment keeps the start of the period, so the new start repeats the old one.
        V(period + "NewS").date = V(period + "OldS").date;
        Show();
    }
    if (id == c.oldPO || id == c.newPO) {
        Read();
        const bool old = id == c.oldPO;
        // The expiry date is derived from the end of the period. With FiveYearsAfter as the rule,
        // a new end of 10.05.2024 puts 10.05.2029 into ExpDateNew.
        V(old ? "ExpDateOld" : "ExpDateNew").date = m_validity(V(period + (old ? "OldPO" : "NewPO")).date);
        Show();
    }
    return false;
}

// Writes the derived print parameters: a pair of marks per group, the amounts as text and the
// currency codes. Flag 0 marks the first of a pair, 1 the second, and -1 neither.
void CChangeAmendForm::WriteChanges(ParamWriter& w, const char* periodMark) {
    WriteMarks(w, "A", 2, V("Exp").flag);
    WriteMarks(w, "B", 2, V("Amount").flag);
    WriteChangedAmounts(w);
    WriteMarks(w, "C", 2, V("Curr").flag);
    // Reads the text shown in the combo box, so the window must exist and the currency must
    // already be displayed.
    w.Text("CurrOldISO", ShownIso(m_changes.currOld));
    w.Text("CurrNewISO", ShownIso(m_changes.currNew));
    WriteMarks(w, periodMark, 2, V(m_changes.period).flag);
}

// Builds one value and one control slot per table row, on first use. It cannot run in the base
// constructor, where the derived form and its field table do not exist yet. Later calls return at
// once.
void CAmendForm::EnsureValues() {
    if (!m_values.empty()) return;
    for (const FieldSpec& f : Fields()) {
        FieldValue v;
        // -1 is how DDX_Radio expresses "no button chosen". A LoneRadio is a group of one button,
        // so its 0 means that the button is set, and this is how it starts.
        if (f.kind == Field::Radio || f.kind == Field::RadioPlus1) v.flag = -1;
        if (f.kind == Field::LoneRadio) v.flag = 0;
        // An empty UNP field is "0" (no UNP), as its exchange takes it.
        if (f.kind == Field::Unn) v.text = "0";
        m_values.emplace_back(f.name, v);
        std::unique_ptr<CWnd> control;
        switch (f.kind) {
        case Field::Text: control = std::make_unique<CLeftCaretEdit>(); break;
        case Field::PlainText: control = std::make_unique<StrEdit>(); break;
        case Field::Swift: control = std::make_unique<CSwiftCodeEdit>(); break;
        case Field::Unn: control = std::make_unique<UNNEdit>(); break;
        case Field::Date: control = std::make_unique<DateEdit>(); break;
        case Field::Amount: control = std::make_unique<MoneyEdit>(); break;
        case Field::Currency: control = std::make_unique<CurrComboBox>(); break;
        case Field::Country: control = std::make_unique<AnalyticComboBox>(18); break;
        default: break;
        }
        // Kinds without a control class add a null here too. Skipping them would shift the index
        // that m_values, m_controls and the field table share.
        m_controls.push_back(std::move(control));
    }
    // Comes after the loop because V finds its values in the filled list; by then its own call to
    // EnsureValues has nothing to do.
    Defaults();
}

// Finds a value by parameter name. The reference stays good because the list does not grow after
// EnsureValues.
FieldValue& CAmendForm::V(const char* name) {
    EnsureValues();
    for (auto& [n, v] : m_values)
        if (n == name) return v;
    // An unknown name gets a blank scratch value, reset at each such call, so whatever is written
    // there is lost. A misspelt name therefore fails silently, and two unknown names share the
    // same object.
    static FieldValue none;
    none = FieldValue();
    return none;
}

// Creates the window and fills it. Parameters are loaded once the window exists, so a load warning
// has an owner, and the UpdateData after that shows the values and attaches the control objects to
// their windows.
BOOL CAmendForm::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context) {
    EnsureValues();
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    LoadFromParams();
    UpdateData(FALSE);
    SetBold({1000});
    InitOwn();
    SetInputLimits(this, m_dialog->Current(), Limits(), false);
    const CSize total = GetTotalSize();
    // The dialog computes its own width from this, adding room for the scroll bar and frame.
    m_formWidth = total.cx;
    return TRUE;
}

void CAmendForm::SetBold(std::initializer_list<int> ids) {
    // One bold copy of the form's font is made on first use and shared. It is a member because
    // SetFont does not take ownership: the font must live as long as the controls that use it.
    if (!m_bold.GetSafeHandle()) {
        LOGFONT lf{};
        if (CFont* font = GetFont()) font->GetLogFont(&lf);
        lf.lfWeight = 700;
        m_bold.CreateFontIndirect(&lf);
    }
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->SetFont(&m_bold);
}

// Moves values between the table and the window in either direction. Row i always uses value i and
// control i, and ExchangeOwn comes last, when the table's values have already been moved.
void CAmendForm::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    EnsureValues();
    const auto& fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& f = fields[i];
        // A template may omit a control; its value then simply stays as it was.
        if (!GetDlgItem(f.control)) continue;
        FieldValue& v = m_values[i].second;
        // Attaching happens on the first pass only. Later passes find the object already bound to
        // its window.
        if (m_controls[i] && !m_controls[i]->GetSafeHwnd()) DDX_Control(pDX, f.control, *m_controls[i]);
        switch (f.kind) {
        case Field::Check:
        case Field::Mark: DDX_Check(pDX, f.control, v.flag); break;
        // DDX_Radio works with the position inside the group, so the row must name the group's
        // first button, the one with WS_GROUP.
        case Field::LoneRadio:
        case Field::Radio:
        case Field::RadioPlus1: DDX_Radio(pDX, f.control, v.flag); break;
        case Field::Text:
        case Field::PlainText:
        case Field::Swift: DDX_Text(pDX, f.control, v.text); break;
        case Field::Unn: DDX_UNN(pDX, f.control, v.text); break;
        case Field::ComboText: DDX_CBString(pDX, f.control, v.text); break;
        case Field::Date: DDX_Date(pDX, f.control, v.date); break;
        case Field::Amount: DDX_Money(pDX, f.control, v.money); break;
        case Field::Currency: DDX_CurrCode(pDX, f.control, v.code); break;
        case Field::Country: DDX_AnalyticCode(pDX, f.control, v.code); break;
        }
    }
    ExchangeOwn(pDX);
}

// Fills the values from the current list when editing (1) or copying (2); in other modes the
// defaults stay. OnSwitchVersion calls it again after changing the list, so a load has to
// overwrite whatever the other version left behind. The window is not touched: the caller follows
// with UpdateData(FALSE).
void CAmendForm::LoadFromParams() {
    EnsureValues();
    const int mode = m_dialog->Mode();
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& list = m_dialog->Current();
    ParamReader reader(list);
    // The member is used because LoadText adds to the same text while LoadOwn runs. Clearing it
    // here keeps names from an earlier load out of the warning.
    CString& failed = m_failed;
    failed.Empty();
    const auto& fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& f = fields[i];
        FieldValue& v = m_values[i].second;
        if (!Loads(f)) continue;
        // Only the name shown in the warning differs; the lookup still uses the table's spelling.
        const char* label = std::strcmp(f.name, "BankBenefSwift") == 0 ? "BankBenefSWIFT" : f.name;
        CParam* p = FindParamByShortName(list, f.name);
        if (!p) {
            failed += CString(label) + " ";
            // A missing mark keeps what the form had; anything else is empty.
            switch (f.kind) {
            case Field::Mark:
            case Field::LoneRadio: break;
            case Field::Check:
            case Field::Radio: v.flag = 0; break;
            case Field::RadioPlus1: v.flag = -1; break;
            case Field::Date: v.date = Date(0L); break;
            case Field::Amount: v.money = Money(0.0); break;
            case Field::Currency:
            case Field::Country: v.code = 0; break;
            case Field::Unn: v.text = "0"; break;
            default: v.text.Empty(); break;
            }
            continue;
        }
        switch (f.kind) {
        // A mark and a lone radio are both stored as "X", but their flags differ: a set mark is 1,
        // while a set lone radio is 0 and a cleared one -1.
        case Field::Mark: v.flag = p->Value == "X" ? 1 : 0; break;
        case Field::LoneRadio: v.flag = p->Value == "X" ? 0 : -1; break;
        case Field::Check:
        case Field::Radio: v.flag = std::atoi(p->Value); break;
        // These groups are stored counting from 1, so "3" selects position 2. An empty value reads
        // as 0 and becomes -1, no button.
        case Field::RadioPlus1: v.flag = std::atoi(p->Value) - 1; break;
        case Field::Currency:
        case Field::Country: v.code = std::atol(p->Value); break;
        case Field::Date:
            // A date that does not read shows empty and is named in the warning.
            try {
                // The zero date is set first, so blank text leaves an empty field without counting
                // as a failure.
                v.date = Date(0L);
                if (!CString(p->Value).Trim().IsEmpty()) v.date = Date(p->Value.GetString(), DATE_DDMMYYYY);
            } catch (...) {
                v.date = Date(0L);
                failed += CString(label) + " ";
            }
            break;
        case Field::Amount:
            try {
                v.money = Money(0.0);
                if (!CString(p->Value).Trim().IsEmpty()) v.money = Money(p->Value.GetString());
            } catch (...) {
                v.money = Money(0.0);
                failed += CString(label) + " ";
            }
            break;
        case Field::Unn: v.text = p->Value.IsEmpty() ? CString("0") : p->Value; break;
        default: v.text = p->Value; break;
        }
    }
    // The form's own values are read before the warning is put together, so one message can name
    // the failures of the table, LoadText and the reader.
    LoadOwn(reader);
    failed += reader.Failed();
    if (!failed.IsEmpty())
        ::MessageBox(GetSafeHwnd(), "Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                     MB_OK | MB_ICONWARNING);
}

// Writes the values, not the window's contents, so UpdateData(TRUE) has to come first. Returns 1
// if the writer finished without failure, otherwise 0, on which the dialog stops.
int CAmendForm::SaveToParams() {
    EnsureValues();
    ParamWriter w(m_dialog->Current(), ParamWriter::Variant::FirstFailure, this);
    const auto& fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSpec& f = fields[i];
        // Such rows are left to SaveOwn.
        if (f.ownSave) continue;
        const FieldValue& v = m_values[i].second;
        switch (f.kind) {
        case Field::Check:
        case Field::Radio: w.Int(f.name, v.flag); break;
        case Field::RadioPlus1: {
            CString t;
            // The reverse of the load: position 2 is stored as "3", and no choice is stored as
            // empty text.
            if (v.flag >= 0) t.Format("%d", v.flag + 1);
            w.Text(f.name, t);
            break;
        }
        case Field::Mark: w.Text(f.name, MarkText(v.flag == 1)); break;
        case Field::LoneRadio: w.Text(f.name, MarkText(v.flag == 0)); break;
        case Field::Date: w.DateOf(f.name, v.date); break;
        case Field::Amount: w.Amount(f.name, v.money); break;
        case Field::Currency:
        case Field::Country: w.Int(f.name, static_cast<int>(v.code)); break;
        default: w.Text(f.name, v.text); break;
        }
    }
    // SaveOwn writes through the same writer and must precede Finish, so that its failures count
    // in the result.
    SaveOwn(w);
    return w.Finish() ? 1 : 0;
}

// Writes numbered marks with at most one set: prefix "B", count 2 and chosen 1 clear B1 and set
// B2. A chosen value of -1 clears them all.
void CAmendForm::WriteMarks(ParamWriter& w, const char* prefix, int count, int chosen) {
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format("%s%d", prefix, i + 1);
        w.Text(name, MarkText(i == chosen));
    }
}

CString CAmendForm::ShownIso(int id) {
    CString iso;
    GetDlgItemText(id, iso);
    // The first three characters after leading blanks are taken as the code, so the combo box text
    // must begin with it.
    iso.TrimLeft();
    return iso.Left(3);
}

// Writes both amounts as print text, formatted for their currency. A zero amount is printed as
// nothing rather than as a zero.
void CAmendForm::WriteChangedAmounts(ParamWriter& w) {
    for (const auto& [amount, currency, text] : {std::tuple{"AmountOld", "CurrOldCode", "AmountOldStr"},
                                                 std::tuple{"AmountNew", "CurrNewCode", "AmountNewStr"}}) {
        const Money& m = V(amount).money;
        w.Text(text, IsZero(m) ? CString() : AmountPrintText(m, V(currency).code));
    }
}

// Helper for LoadOwn. If the parameter is absent, the value is left as it was and the label, or
// the name if there is none, joins the warning of the running LoadFromParams.
bool CAmendForm::LoadText(const char* name, CString& value, const char* label) {
    CParam* p = FindParamByShortName(m_dialog->Current(), name);
    if (!p) {
        m_failed += CString(label ? label : name) + " ";
        return false;
    }
    value = p->Value;
    return true;
}

void CAmendForm::WriteCopyDraft(ParamWriter& w) {
    // Kind 2 records the number of the query being edited, and a new or copied request is written
    // with no such number. In the remaining cases the stored value is left alone.
    if (m_dialog->EditKind() == 2) {
        CString id;
        id.Format("%ld", m_dialog->QueryId());
        w.Text("IDCopyDraft", id);
    } else if (m_dialog->EditKind() == 0 && (m_dialog->Mode() == 0 || m_dialog->Mode() == 2)) {
        w.Text("IDCopyDraft", "");
    }
}

// Remembers which controls to frame for a parameter the bank answered. It may run before the
// window exists, as it does from LoadBankVersion, so it only collects numbers and repaints if
// there is something to repaint.
void CAmendForm::MarkBankChange(const char* name, const char* bankValue, const char* clientValue) {
    auto add = [&](int id) { m_marks.emplace_back(name, id); };
    for (const RadioMarks& g : RadioGroups()) {
        if (std::strcmp(g.name, name)) continue;
        auto button = [&](const char* value) -> int {
            for (const auto& [v, id] : g.buttons)
                if (std::strcmp(v, value) == 0) return id;
            return 0;
        };
        int id = button(bankValue);
        if (!id) {
            // If the bank cleared the choice, there is no button for its value, so the client's
            // former button is framed instead. For Exp with bank "-1" and client "1", that is the
            // "none" button. Groups counted from 1 treat zero and below as cleared.
            const bool useClient = g.plus1 ? std::atol(bankValue) <= 0 : std::strcmp(bankValue, "-1") == 0;
            if (useClient) id = button(clientValue);
        }
        if (id) add(id);
        if (GetSafeHwnd()) Invalidate();
        // A radio group ends the search, even when no button was found; otherwise the field row of
        // the same name would add its first button.
        return;
    }
    for (const FieldSpec& f : Fields())
        if (std::strcmp(f.name, name) == 0) {
            if (!f.noMark) add(f.control);
            break;
        }
    // Extra controls are added whether or not the name has a row in the table.
    for (int id : ExtraMarks(name))
        add(id);
    if (GetSafeHwnd()) Invalidate();
}

// Draws a red frame one pixel outside the marked controls. Positions are taken from the windows at
// each paint, so the frames follow scrolling and no scroll offset has to be applied.
void CAmendForm::OnPaint() {
    CPaintDC dc(this);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    for (const auto& [name, id] : m_marks) {
        CWnd* w = GetDlgItem(id);
        if (!w) continue;
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        dc.MoveTo(r.left - 1, r.top - 1);
        dc.LineTo(r.right + 1, r.top - 1);
        dc.LineTo(r.right + 1, r.bottom + 1);
        dc.LineTo(r.left - 1, r.bottom + 1);
        dc.LineTo(r.left - 1, r.top - 1);
    }
    // The pen must be out of the device context before it is destroyed at the end of the function.
    dc.SelectObject(old);
}

void CAmendForm::Enable(int id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
}

void CAmendForm::Enable(std::initializer_list<int> ids, bool on) {
    for (int id : ids)
        Enable(id, on);
}

// Like the handlers below, it reads the window first so that typed text is not lost, changes the
// values, and shows them at the end.
void CAmendForm::OnIsDraft() {
    Read();
    const bool draft = V("IsDraft").flag != 0;
    Enable(Ids().comments, draft);
    if (!draft) V("Comments").text.Empty();
    Show();
}

void CAmendForm::OnConditionNone() {
    Read();
    // The button may just have been cleared with Ctrl+R, which leaves -1; then there is nothing to
    // reset.
    if (V("D3").flag != 0) return;
    V("D1").flag = V("D2").flag = 0;
    V("ConditionOld").text.Empty();
    V("ConditionNew").text.Empty();
    Enable({Ids().conditionOld, Ids().conditionNew}, false);
    Show();
}

// Keeps the three condition options consistent: D1 and D2 may both be set, while D3 stands for
// neither. With both set, clearing D1 empties ConditionOld and leaves D3 off; clearing D2 as well
// sets D3.
void CAmendForm::OnCondition(bool old) {
    Read();
    const char* own = old ? "D1" : "D2";
    const char* other = old ? "D2" : "D1";
    const int text = old ? Ids().conditionOld : Ids().conditionNew;
    if (V(own).flag) {
        Enable(text, true);
        V("D3").flag = -1;
    } else {
        V(old ? "ConditionOld" : "ConditionNew").text.Empty();
        Enable(text, false);
        if (!V(other).flag) V("D3").flag = 0;
    }
    Show();
}

// Opens the texts that belong to the chosen delivery mode, the same pairs that TailValues::Check
// demands. The others are emptied as well as disabled, so text typed for an earlier choice is not
// saved.
void CAmendForm::OnModeTransfer() {
    Read();
    const int mode = V("ModeTransfer").flag;
    const TailIds& ids = Ids();
    const struct {
        int control;
        const char* name;
        bool on;
    } texts[] = {{ids.swift, "ModeTransferSwift", mode == 1},
                 {ids.fio, "ModeTransferHandFio", mode == 4},
                 {ids.doc, "ModeTransferHandDoc", mode == 4},
                 {ids.other, "ModeTransferOther", mode == 5}};
    for (const auto& t : texts) {
        Enable(t.control, t.on);
        if (!t.on) V(t.name).text.Empty();
    }
    Show();
}

void CAmendForm::OnCommisOther(bool principal) {
    Read();
    // The seventh mark is the "other" one and governs the free text beside it.
    const bool on = V(principal ? "CommisPrncpl7" : "CommisBenef7").flag != 0;
    Enable(principal ? Ids().prncplOther : Ids().benefOther, on);
    if (!on) V(principal ? "CommisPrncplOther" : "CommisBenefOther").text.Empty();
    Show();
}

// Fills the words from the amount and currency. For 974 the amount itself is replaced through the
// reference, so the field, the words and the stored value agree.
void CAmendForm::OnAmountWords(const char* amount, const char* currency, const char* words, bool fraction) {
    Read();
    Money& value = V(amount).money;
    const long code = V(currency).code;
    if (code == 974) value = WholeAmount(value);
    const CString text = AmountWords(value, code);
    V(words).text = fraction ? FractionWords(text, value) : text;
    Show();
}

// Opens the fields of an option while its first button is chosen. With the second button, or none,
// they are closed and cleared.
void CAmendForm::OptionFields(const char* option, std::initializer_list<int> ids,
                              std::initializer_list<const char*> names) {
    Read();
    const bool open = V(option).flag == 0;
    Enable(ids, open);
    if (!open) {
        const auto& fields = Fields();
        for (const char* name : names)
            for (size_t i = 0; i < fields.size(); ++i)
                if (std::strcmp(fields[i].name, name) == 0) {
                    FieldValue& v = m_values[i].second;
                    // All three kinds of value are reset without asking which one the row uses;
                    // the unused ones have no effect.
                    v.date = Date(0L);
                    v.money = Money(0.0);
                    v.code = -1;
                }
    }
    Show();
}

// Ties validity to the period. Choosing 0 opens the given dates and derives both expiry dates; any
// other state clears the period's dates and the expiry dates.
void CAmendForm::PeriodRule(const char* option, std::initializer_list<int> ids, Date (*validity)(const Date&)) {
    Read();
    // The option's name decides the prefix of the date parameters: "Books" has its own, and any
    // other option uses "Period".
    const char* prefix = std::strcmp(option, "Books") == 0 ? "Books" : "Period";
    auto name = [&](const char* tail) { return CString(prefix) + tail; };
    const int chosen = V(option).flag;
    Enable(ids, chosen == 0);
    if (chosen == 0) {
        V("ExpDateOld").date = validity(V(name("OldPO")).date);
        V("ExpDateNew").date = validity(V(name("NewPO")).date);
    } else {
        for (const char* tail : {"OldS", "OldPO", "NewS", "NewPO"})
            V(name(tail)).date = Date(0L);
        V("ExpDateOld").date = Date(0L);
        V("ExpDateNew").date = Date(0L);
    }
    // Validity follows the period's choice, including -1, so the two groups cannot contradict each
    // other after this rule has run.
    V("Exp").flag = chosen;
    Show();
}

BOOL CAmendForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // A nonzero lParam marks a notification from a control. A control reached with Tab may lie
    // outside the visible part of a scrolled form, so it is brought into view.
    if (lParam && (code == CBN_SETFOCUS || code == BN_SETFOCUS || code == EN_SETFOCUS))
        ScrollChildIntoView(reinterpret_cast<HWND>(lParam), 7);
    if (id == IDOK) {
        // Enter inside the form arrives here as IDOK. It is passed to the dialog, which does the
        // saving, and is posted so that this handler has returned before the dialog may close.
        if (LeaveForSave(&m_dialog->OkButton())) m_dialog->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (code == BN_CLICKED)
        for (const auto& [button, text] : Hints())
            if (button == id) {
                ShowTextPopup(GetDlgItem(id), text);
                return TRUE;
            }
    if (OnField(id, code)) return TRUE;
    return CFormView::OnCommand(wParam, lParam);
}

// Handles keys before the dialog machinery sees them. A focus outside the form counts as control
// 0, and neither special key applies then.
BOOL CAmendForm::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        CWnd* focus = GetFocus();
        const int focusId = focus && IsChild(focus) ? focus->GetDlgCtrlID() : 0;
        // Without this, Enter would press the default button instead of starting a new line.
        if (msg->wParam == VK_RETURN && focusId && Contains(MultiLineFields(), focusId)) {
            InsertLineBreak(focus);
            return TRUE;
        }
        // Ctrl+R clears a radio button, which a mouse click cannot do. Groups that must keep a
        // choice are exempt through KeptRadios.
        if (msg->wParam == 'R' && KeyHeld(VK_CONTROL) && focusId &&
            (focus->GetStyle() & 0x0F) == BS_AUTORADIOBUTTON && !Contains(KeptRadios(), focusId)) {
            focus->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
            // BM_SETCHECK sends no notification, so a click is posted for the field rules to run
            // on the now empty group.
            PostMessage(WM_COMMAND, MAKEWPARAM(focusId, BN_CLICKED), reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            return TRUE;
        }
    }
    // "-" and "+" reach the field as typed (a date steps its day).
    if (msg->message == WM_CHAR && (msg->wParam == '-' || msg->wParam == '+')) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CAmendDialog, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAmendDialog::CAmendDialog(const AmendPlugin& plugin, int mode, std::vector<CParam>* params, long* id,
                           long* status, CWnd* parent)
    : CDialog(129, parent), m_plugin(plugin), m_mode(mode), m_params(params), m_current(params) {
    // The number and status are copied, and a null pointer counts as 0; the caller's variables are
    // not written through.
    m_id = id ? *id : 0;
    m_status = status ? *status : 0;
    // Kind 2 compares the client's request with the bank's edit and arises from status 71 when
    // editing. Kind 1, the bank's own editing, is set from outside through SetEditKind. Kind 0 is
    // an ordinary request.
    m_kind = m_status == 71 && mode == 1 ? 2 : 0;
    // Last, because the form receives this dialog and may ask for its mode and list. The form's
    // window is created later, in OnInitDialog.
    m_form = plugin.makeForm(this);
}

// An MFC view frees itself when its window is destroyed, so deleting it here as well would free it
// twice.
CAmendDialog::~CAmendDialog() {
    // Once its window was made the form goes with it.
    if (!m_formWindow) delete m_form;
}

void CAmendDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Control(pDX, kSwitchButton, m_switch);
}

// For kind 2, builds the bank's version in m_own and makes it current. The caller's list stays as
// it was, to be shown as the version before the bank's edit.
void CAmendDialog::LoadBankVersion() {
    if (m_kind != 2) {
        m_switch.ShowWindow(SW_HIDE);
        return;
    }
    m_ok.SetWindowText("Создать");
    m_own = *m_params;
    std::vector<std::pair<CString, CString>> answers;
    MarvoSql own;
    long rc = own.CreateConnect(nullptr, nullptr, nullptr, nullptr) ? 1 : own.GetReturnValue();
    if (rc == 1) rc = LoadAnswerRows(own, m_id, answers);
    if (rc != 1) {
        ShowError(rc);
        // Without the bank's version there is nothing to create from: the
        // client's values are never stored as the bank's.
        m_ok.EnableWindow(FALSE);
        m_switch.ShowWindow(SW_HIDE);
        return;
    }
    // The form object exists but has no window yet, so the marks are only collected and appear at
    // the first paint.
    MergeBankAnswers(m_own, answers, [this](const char* name, const char* bank, const char* client) {
        m_form->MarkBankChange(name, bank, client);
    });
    // Switched only after a successful merge. On the failure path above, the client's list stays
    // current for viewing, with OK disabled.
    m_current = &m_own;
}

BOOL CAmendDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Must follow the base call, which attaches the buttons used here, and precede the form's
    // Create, which loads its values from the current list.
    LoadBankVersion();
    orn::appframe::ReloadType(m_plugin.info.queryType);
    static const char* const suffixes[] = {" : Добавление", " : Редактирование", " : Копия"};
    CString title = orn::appframe::TypeRecord().Name;
    if (m_mode >= 0 && m_mode <= 2) title += suffixes[m_mode];
    SetWindowText(title);
    {
        // The form's template is looked up in the plugin's resources, and this object is confined
        // to the block around Create.
        CModuleResourceManage resources(m_plugin.info.resources());
        m_formWindow = m_form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                                      kFormId) != FALSE;
    }
    if (!m_formWindow) {
        // -1 is also what RunAmendDialog returns for an exception, so callers see one failure
        // value.
        EndDialog(-1);
        return TRUE;
    }
    m_form->UpdateData(FALSE);
    if (m_kind == 1) {
        // The bank's side may not change the draft mark.
        if (CWnd* draft = m_form->GetDlgItem(1000)) draft->EnableWindow(FALSE);
        m_ok.SetWindowText("Сохранить");
    }
    CRect window;
    GetWindowRect(&window);
    // The width follows from the form's template plus scroll bar and frames, while the height is
    // the one stored at the last closing, or the template's if there is none.
    const int width = m_form->FormWidth() + ::GetSystemMetrics(SM_CYVTHUMB) + ::GetSystemMetrics(SM_CXVSCROLL) +
                      2 * ::GetSystemMetrics(SM_CXFRAME);
    const int height =
        static_cast<int>(orn::profile::GetInt(m_plugin.placementKey, "YSize", window.Height()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    GetClientRect(&client);
    m_form->MoveWindow(0, 0, client.Width(), client.Height() - kButtonStrip);
    const int y = client.Height() - kButtonStrip + 12;
    const int mid = client.Width() / 2;
    // The row is centred with gaps of 20 pixels. In a client area 600 wide, OK spans 130 to 230,
    // Cancel 250 to 350 and the switch button 370 to 570.
    m_ok.MoveWindow(mid - 170, y, 100, 24);
    m_cancel.MoveWindow(mid - 50, y, 100, 24);
    m_switch.MoveWindow(mid + 70, y, 200, 24);
    // The note ends at mid - 182, 12 pixels short of the OK button.
    if (CWnd* note = GetDlgItem(kCtrlRNote)) note->MoveWindow(8, y + 4, mid - 190, 16);
    // OnSize measures changes against this size, so it has to match the layout just made.
    m_cx = client.Width();
    m_cy = client.Height();
    GetWindowRect(&window);
    m_width = window.Width();
    m_height = window.Height();
    // The form comes first in the tab order, then OK, Cancel and 1156.
    ::SetWindowPos(m_form->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_form->SetFocus();
    // Taken once the form is fully shown; OnCancel compares against it to detect unsaved changes.
    // FALSE is returned because the focus was set here.
    m_opened = FormState(m_form);
    return FALSE;
}

void CAmendDialog::OnCancel() {
    if (m_formWindow && !MayCloseUnsaved(this, m_form, m_edited ? CString() : m_opened)) return;
    CDialog::OnCancel();
}

BOOL CAmendDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kSwitchButton && HIWORD(wParam) == BN_CLICKED) {
        OnSwitchVersion();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Swaps the two versions on screen for comparison. The button's text names the version it leads
// to, and OK is open for the bank's version alone.
void CAmendDialog::OnSwitchVersion() {
    if (m_kind != 2) return;
    // Edits are remembered across switches, because m_opened is taken anew at the end and would
    // otherwise hide them.
    m_edited = m_edited || FormState(m_form) != m_opened;
    if (m_current == m_params) {
        m_current = &m_own;
        m_switch.SetWindowText("До редактирования банком");
        m_ok.EnableWindow(TRUE);
    } else {
        // The bank's version is saved before it leaves the screen, so edits survive the round
        // trip. SaveToParams writes to the current list, so m_current may change only afterwards;
        // if saving fails, the version stays. The other direction saves nothing, since the
        // client's values are for viewing.
        m_form->UpdateData(TRUE);
        if (!m_form->SaveToParams()) return;
        m_current = m_params;
        m_switch.SetWindowText("После редактирования банком");
        m_ok.EnableWindow(FALSE);
    }
    m_form->LoadFromParams();
    m_form->UpdateData(FALSE);
    m_opened = FormState(m_form);
}

void CAmendDialog::OnOK() {
    if (!KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
        CWnd* focus = GetFocus();
        // Enter moves to the next field unless the focus is on OK. With Ctrl or Alt held, the
        // command goes through from any field.
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            PostMessage(WM_NEXTDLGCTL, 0, 0);
            return;
        }
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(&OkButton())) return;
    // The client's values before the bank's edit are for comparing only.
    if (m_kind == 2 && m_current != &m_own) return;
    // The order matters: window to values, values to the current list, list to query. The check
    // and the storing see only the query.
    m_form->UpdateData(TRUE);
    if (!m_form->SaveToParams()) return;
    CLIENT_SQUERY::sQuery query;
    query.QueryType = m_plugin.info.queryType;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.SetParams(*m_current);
    int control = -1;
    if (RunAmendCheck(m_plugin, &query, this, &control, m_plugin.checkBody) != orn::appframe::kPassed) {
        CWnd* w = control > 0 ? m_form->GetDlgItem(control) : nullptr;
        // Focus cannot go to a disabled or hidden control, so in that case it stays where it is.
        if (w && w->IsWindowEnabled() && w->IsWindowVisible()) w->SetFocus();
        return;
    }
    if (m_kind == 1) {
        // The check may alter the query's values, for example by emptying an option that is out of
        // range. They are copied back because the caller builds its answer from the list.
        for (const sInputParam& p : query.InputParams)
            for (CParam& entry : *m_current)
                if (entry.Name == p.Name) {
                    entry.Value = p.Value;
                    break;
                }
        if (MessageBox("Запрос отредактирован и будет переведен в нередактируемое состояние.\r\n\r\n"
                       "Сохранить изменения и отправить ответ клиенту?",
                       "Редактирование", MB_YESNO | MB_ICONQUESTION) == IDYES)
            EndDialog(IDOK);
        // Answering No keeps the dialog open for further editing.
        return;
    }
    if (m_kind == 2) {
        const long rc = StoreBankEditedQuery(query, m_id);
        if (rc != 1) {
            ShowError(rc);
            return;
        }
        EndDialog(IDOK);
        return;
    }
    // Modes that store nothing end here; the caller finds the new values in its own list, which
    // the form has already written.
    if (!FormModeStores(m_mode)) {
        EndDialog(IDOK);
        return;
    }
    // A copy is a request of its own and must not carry the source's draft number.
    if (m_mode == 2)
        for (sInputParam& p : query.InputParams)
            if (std::strcmp(p.Name, "IDCopyDraft") == 0) p.Value.Empty();
    // Status 20 is passed on as 16; other statuses go unchanged.
    const long rc = StoreFormQuery(query, m_mode, m_id, m_status == 20 ? 16 : m_status, 16);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

void CAmendDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Until a size has been recorded there is nothing to measure a change against.
    if (m_cx || m_cy) {
        const int dx = cx - m_cx, dy = cy - m_cy;
        for (CWnd* b : {static_cast<CWnd*>(&m_ok), static_cast<CWnd*>(&m_cancel), static_cast<CWnd*>(&m_switch)})
            if (b->GetSafeHwnd()) {
                CRect r;
                b->GetWindowRect(&r);
                ScreenToClient(&r);
                // The buttons move by half the change in width, which keeps them centred, and by
                // all of the change in height: 40 pixels wider moves them 20 to the right.
                b->MoveWindow(r.left + dx / 2, r.top + dy, r.Width(), r.Height());
            }
        if (CWnd* note = GetDlgItem(kCtrlRNote)) {
            CRect r;
            note->GetWindowRect(&r);
            ScreenToClient(&r);
            note->MoveWindow(r.left, r.top + dy, r.Width(), r.Height());
        }
        if (m_formWindow && m_form->GetSafeHwnd()) {
            CRect r;
            m_form->GetWindowRect(&r);
            ScreenToClient(&r);
            // The form takes up the whole change, so the strip under it keeps its height.
            m_form->MoveWindow(r.left, r.top, r.Width() + dx, r.Height() + dy);
            m_form->Invalidate();
        }
        Invalidate();
    }
    if (cx || cy) {
        m_cx = cx;
        m_cy = cy;
        CRect window;
        GetWindowRect(&window);
        m_width = window.Width();
        m_height = window.Height();
    }
}

void CAmendDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 700;
    info->ptMinTrackSize.y = 400;
}

void CAmendDialog::OnDestroy() {
    // Sizes of zero mean that the window was never measured, and the stored placement is then left
    // alone.
    if (m_width && m_height) {
        orn::profile::WriteInt(m_plugin.placementKey, "XSize", m_width);
        orn::profile::WriteInt(m_plugin.placementKey, "YSize", m_height);
    }
    CDialog::OnDestroy();
}

// ---- the check ----

long RunAmendCheck(const AmendPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control,
                   const std::function<long(CheckRun&)>& body) {
    return orn::appframe::RunCheck(plugin.info, query, parent, control, nullptr, body);
}

long RefuseParam(CheckRun& run, const char* name, int control) {
    // Names the parameter both by its caption and by its own name, and returns what RefuseText
    // gives, which the checks pass on as their result.
    CString text;
    text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                orn::appframe::ParamCaption(name).GetString(), name);
    return run.RefuseText(text, control);
}

// Reads an option number from 0 to last; -1 means no choice. With last = 1, "0" gives 0, while "2"
// gives -1 and also empties the parameter, so an impossible value does not stay in the query.
long RadioValue(sInputParam& p, long last) {
    if (p.Value.IsEmpty()) return -1;
    const long n = std::atol(p.Value);
    if (n < -1 || n > last) {
        p.Value.Empty();
        return -1;
    }
    return n;
}

CString CurrencyIso(long code) {
    sCurrencyISO iso;
    iso.Select(code);
    return iso.ISO;
}

CString AmountPrintText(const Money& amount, long currency) {
    // The separators apply while this object lives, so it has to be declared before the conversion
    // below.
    MoneyDelimScope delims('.', ',');
    char text[Money::StrSize];
    // 974 takes the same conversion as WholeAmount, so the printed figure matches the amount kept
    // in the form.
    return currency == 974 ? amount.ToStrN(text) : amount.ToStr(text);
}

Money WholeAmount(const Money& amount) {
    char text[Money::StrSize];
    return Money(amount.ToStrN(text));
}

CString AmountWords(const Money& amount, long currency) {
    char words[kSumInWordsSize] = {};
    SumInWords(amount, words, currency, nullptr, 0, MainConnection, 1, 1, "");
    return words;
}

// Rewrites the minor units in the words as a fraction: for 10.50, "ten dollars 50 cents" becomes
// "ten dollars, 50/100 cents".
CString FractionWords(const CString& words, const Money& amount) {
    const double value = amount.ToDouble();
    const double fraction = value - static_cast<double>(static_cast<long long>(value));
    char figure[32];
    // Rounding is needed because the fraction is binary: 0.29 * 100 comes out just under 29, and
    // cutting it off would give 28.
    std::snprintf(figure, sizeof figure, "%.0f", fraction * 100);
    char minor[32];
    // Two digits, as 5 must be looked for as "05".
    std::snprintf(minor, sizeof minor, "%02d", std::atoi(figure));
    const int at = words.Find(minor);
    // The figure is missing or opens the text, so there is no blank before it to drop; the words
    // are returned as they are.
    if (at < 1) return words;
    CString result = words.Left(at - 1);
    result.AppendFormat(", %s/100", minor);
    result += words.Mid(at + static_cast<int>(std::strlen(minor)));
    return result;
}

// Adds the country's name unless the address already mentions it in any letter case: "Main st 1"
// becomes "Main st 1, France", while "Main st 1, france" stays. Without a country, or if the
// lookup finds none, the address is returned unchanged.
CString AddressWithCountry(const CString& address, long country) {
    CString result = address;
    sChoiceAnalytic code;
    code.AnalyticType = 18;
    code.AnalyticCode = country;
    bool found = false;
    if (country > 0 && code.Select(0, MainConnection, &found) == 1 && found && code.AnalyticName[0]) {
        CString upper = address, name = code.AnalyticName;
        // MakeUpperCyr works in place, so it gets copies including the closing zero; the result
        // keeps the original letters.
        std::vector<char> a(upper.GetString(), upper.GetString() + upper.GetLength() + 1);
        std::vector<char> n(name.GetString(), name.GetString() + name.GetLength() + 1);
        MakeUpperCyr(a.data());
        MakeUpperCyr(n.data());
        if (!std::strstr(a.data(), n.data())) result += ", " + name;
    }
    return result;
}

// A zero date stays zero, so an empty period gives an empty expiry date.
Date FiveYearsAfter(const Date& end) {
    if (orn::appframe::IsZeroDate(end)) return Date(0L);
    Date d = end;
    // Five years after a leap year is never a leap year, so 29.02.2020 has to become 28.02.2025.
    if (d.GetDay() == 29 && d.GetMonth() == 2) d.SetDay(28);
    // The day number is kept: SetYear moves the date within its month and day.
    d.SetYear(d.GetYear() + 5);
    return d;
}

Date TwentySevenMonthsAfter(const Date& end) {
    if (orn::appframe::IsZeroDate(end)) return Date(0L);
    Date d = end;
    d.AddMonth(27);
    // Where the target month is shorter, the result is its last day. For 30.11.2020 the target is
    // February 2023, so a day below 30 is set to 28.
    if (end.GetDay() > d.GetDay()) d.SetDay(static_cast<unsigned char>(Date::DaysInMonth(static_cast<unsigned char>(d.GetMonth()), d.IsLeapYear())));
    return d;
}

bool IsZero(const Money& amount) {
    return orn::appframe::CompareWithZero(amount.ToDouble()) == 0;
}

bool NotAboveZero(const Money& amount) {
    return orn::appframe::CompareWithZero(amount.ToDouble()) <= 0;
}

// ---- resources and entry points ----

orn::res::DialogTemplate AmendDialogTemplate() {
    // The number must match the one CAmendDialog passes to CDialog. The positions are provisional,
    // since OnInitDialog lays the buttons out again in pixels.
    orn::res::DialogTemplate t{129, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                               "MS Sans Serif", 8, 0, 0, 520, 360};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 340, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 220, 340, 60, 14},
        {kSwitchButton, "Button", "До редактирования банком", WS_TABSTOP | BS_PUSHBUTTON, 290, 340, 110, 14},
        {kCtrlRNote, "Static", "Ctrl+R - Снятие выделения опций", 0, 7, 342, 130, 10},
    };
    return t;
}

orn::res::Table AmendTable(orn::res::DialogTemplate form) {
    orn::res::Table t;
    // The plugin's form template has to carry the number its view asks for, which is 130 for
    // CChangeAmendForm.
    t.dialogs = {AmendDialogTemplate(), std::move(form)};
    t.strings = {{1, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}

int RunAmendDialog(const AmendPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
                   CWnd* parent, long kind) {
    try {
        // Declared before the dialog so that it outlives it: the dialog's template is looked up
        // while DoModal runs.
        CModuleResourceManage resources(plugin.info.resources());
        CAmendDialog dialog(plugin, mode, params, id, status, parent);
        // A given kind overrides the one the constructor worked out; 0 leaves that choice in
        // place.
        if (kind) dialog.SetEditKind(kind);
        return static_cast<int>(dialog.DoModal());
    } catch (...) {
        return -1;
    }
}

// Runs the dialog for the bank on an exchange text. The text is unpacked into a list and rewritten
// only after OK, so a cancelled or failed edit leaves it as it was.
int RunAmendBank(const AmendPlugin& plugin, int mode, CTextExchange* text, long id, long status, CWnd* parent) {
    if (!text) return -1;
    std::vector<CParam> list = ParamsFromBankText(*text);
    const int rc = RunAmendDialog(plugin, mode, &list, &id, &status, parent, 1);
    if (rc == IDOK) ParamsToBankText(list, *text);
    return rc;
}

long AmendCheckEntry(const AmendPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int control = 0;
    try {
        return RunAmendCheck(plugin, query, parent, &control, plugin.checkBody);
    } catch (...) {
        // An exception counts as a refusal, so a check that breaks off cannot let the query pass.
        return orn::appframe::kRefused;
    }
}

} // namespace guarantees
