/*
 * Builds and keeps a table of financial indicators over six periods, for two built-in lists that
 * differ in rows and formulas. Parameter text is parsed through a table spec into rows, which the
 * grid window shows, edits through a modal dialog, totals and turns back into text. Rows are found
 * mostly by position, so the order of the built-in lists, the reader and the total formulas depend
 * on one another. In variant 0 user lines are inserted in the middle of the list and shift what
 * follows, which is why the code there goes by row number or name. The six period titles are kept
 * apart from the rows, are saved as parameters of their own, and at least one must be set before a
 * row can be added or edited.
 */
#include "finactivities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "digitedit.h"
#include "pagelayout.h"
#include "platform/grid/control.h"
#include "pluginlib/paramio.h"
#include "rowcells.h"
#include "rowdlg.h"

namespace quest {

namespace {

// One line of a built-in list. Rows that are not editable are the headings and the totals that
// Recalculate fills.
struct BuiltIn {
    const char* name;
    bool editable;
};

// The order is part of the logic: ReadFinActivities assigns values by position and Recalculate
// addresses rows by index. Leading blanks are the indent on screen and also belong to the name
// that MergeRow compares. A change in the number of rows must be repeated in BuiltInFinRows.
const BuiltIn kLegalRows[22] = {
    {"1. Выручка от реализации товаров, продукции, работ, услуг (за минусом НДС, акцизов и иных аналогичных "
     "платежей)",
     true},
    {"2. Затраты на производство продукции, работ, услуг (издержки обращения)", false},
    {"    2.1. Покупная стоимость товаров (только для торговых предприятий)", true},
    {"    2.2. Материальные затраты", true},
    {"    2.3. Расходы на оплату труда и отчисления на социальные нужды", true},
    {"    2.4. Прочие затраты", true},
    {"        2.4.1. Арендная плата", true},
    {"3. Прибыль до уплаты процентов, налогов, амортизации", false},
    {"4. Амортизация основных средств и нематериальных активов", true},
    {"5. Погашение контрактной стоимости по договору лизинга", true},
    {"6. Уплачиваемая лизинговая ставка", true},
    {"7. Проценты по инвестиционным кредитам, включая запрашиваемый", true},
    {"8. Проценты по кредитам на финансирование оборотных активов", true},
    {"9. Налог на прибыль, иные сборы, платежи и расходы, производимые из прибыли", true},
    {"10. Чистая прибыль", false},
    {"Движение денежной наличности", false},
    {"11. Чистая прибыль (п.10)", false},
    {"12. Амортизация (п. 4)", false},
    {"13. Денежные средства, полученные от основной деятельности (п.11+п.12)", false},
    {"14. Погашение основного долга по инвестиционным кредитам", true},
    {"15. Погашение займов", true},
    {"16. Чистые денежные средства после финансирования", false},
};

// No lines are added to this list, so its indexes stay fixed. Recalculate and the bold rows in
// GetString use them directly, counting the heading as index 0.
const BuiltIn kEntrepreneurRows[15] = {
    {"Сведения о доходах/расходах", false},
    {"1. Выручка от реализации товаров, продукции, работ, услуг", true},
    {"2. Переменные затраты  (сырье, материалы, топливо)", true},
    {"3. Расходы на оплату труда (включая подоходный налог) и отчисления на социальные нужды", true},
    {"4. Прочие затраты, в т.ч. арендная плата и другие платежи по эксплуатации (коммунальные, телефонные, "
     "почтовые, и проч.)",
     true},
    {"5. Доход до уплаты процентов, налогов, лизинговых платежей (п.1-п.2-п.3-п.4)", false},
    {"6. Погашение контрактной стоимости по договору лизинга", true},
    {"7. Уплаченная лизинговая ставка", true},
    {"8. Проценты по инвестиционным кредитам, включая запрашиваемый", true},
    {"9. Проценты по кредитам на финансирование оборотных активов", true},
    {"10. Налоги от дохода", true},
    {"11. Доход  до погашения кредитов  (п. 5-п.6-п.7-п.8-п.9-п.10)", false},
    {"12. Погашение основного долга по инвестиционным кредитам", true},
    {"13. Погашение займов (включая проценты по ним)", true},
    {"14. Чистый доход  после финансирования (п.11 -п.12-п.13)", false},
};

// These are compared whole with the row names, so each text must equal its entry in kLegalRows to
// the letter. Names are used because added lines shift the indexes of the rows below them.
const char* const kLegalBold[] = {"3. Прибыль до уплаты процентов, налогов, амортизации",
                                  "10. Чистая прибыль", "Движение денежной наличности",
                                  "13. Денежные средства, полученные от основной деятельности (п.11+п.12)",
                                  "16. Чистые денежные средства после финансирования"};

// Keeps a built key alive until the program ends, because the specs hold bare pointers to it. A
// deque does not move its elements on push_back, so pointers handed out earlier stay valid; in a
// vector, short strings would move with their characters. Each call adds an entry, which is
// harmless while it is called just for the two static specs.
const char* FinKey(const std::string& key) {
    static std::deque<std::string> keys;
    keys.push_back(key);
    return keys.back().c_str();
}

// The name without its first word (the number it was stored with).
CString WithoutNumber(const char* name) {
    // "    2.1. Покупная стоимость" gives "Покупная стоимость": the indent must go first, or the
    // first blank found would be the indent itself. A name of a single word gives an empty text.
    CString text = name;
    text.TrimLeft();
    const int blank = text.Find(' ');
    return blank >= 0 ? text.Mid(blank + 1) : CString();
}

// An empty value counts as 0, as atof finds no number in it.
double ValueOf(const sFinActivitiesRow& r, int period) {
    return std::atof(r.Value[period]);
}

// Rounds to a whole number, so 1234.6 is stored as "1235". Totals computed later read this rounded
// text, not the original double.
void PutValue(sFinActivitiesRow& r, int period, double value) {
    std::snprintf(r.Value[period], sizeof r.Value[period], "%.0f", value);
}

// The position plus one is the quarter's number, so a quarter is looked up as kRoman[quarter - 1].
const char* const kRoman[] = {"I", "II", "III", "IV"};

// Describes how a row is read and written as text. Both specs share the layout and differ in the
// suffix of their keys: the first sum is "Sum1FinActivities" for built-in rows and
// "Sum1FinActivities2" for added ones.
TableSpec<sFinActivitiesRow> MakeFinSpec(bool added) {
    using R = sFinActivitiesRow;
    const std::string sfx = added ? "2" : "";
    TableSpec<R> s;
    s.ClassName = "CFinActivitiesWnd";
    s.FormatMessageId = 18;
    s.KeyList =
        FinKey("IndexFinActivities" + sfx + "=индекс~TagFinActivities" + sfx +
               "=показатель~Sum1FinActivities" + sfx + "=сумма 1~Sum2FinActivities" + sfx +
               "=сумма 2~Sum3FinActivities" + sfx + "=сумма 3~Sum4FinActivities" + sfx +
               "=сумма 4~Sum5FinActivities" + sfx + "=сумма 5~Sum6FinActivities" + sfx + "=сумма 6~...");
    s.StrictOrder = true;
    TableField<R> tag = TextField(FinKey("TagFinActivities" + sfx), &R::Name, "Показатель", true);
    // Written after eight blanks, which the reader takes off again.
    tag.Write = [](const R& r) { return CString("        ") + r.Name; };
    s.Fields = {IntField(FinKey("IndexFinActivities" + sfx), &R::Number, "Индекс", true), tag};
    for (int i = 0; i < 6; ++i) {
        // Sums are numbered from 1 in the keys and from 0 in Value. The lambdas capture i by
        // value, since they outlive the loop.
        TableField<R> sum{FinKey("Sum" + std::to_string(i + 1) + "FinActivities" + sfx), "", 19,
                          [i](const R& r) { return CString(r.Value[i]); },
                          [i](R& r, const std::string& v) {
                              // Nineteen characters and the terminator fill the 20 bytes of a
                              // Value entry exactly. A longer text is refused before the copy, so
                              // the row keeps what it had.
                              if (v.size() > 19) return ValueRead::TooLong;
                              std::memcpy(r.Value[i], v.c_str(), v.size() + 1);
                              return ValueRead::Stored;
                          }};
        s.Fields.push_back(sum);
    }
    return s;
}

} // namespace

// Both specs are built once, on the first call, and the returned reference stays valid afterwards.
// Modes 0 and 1 share the same keys, so the two built-in lists cannot be told apart by their text;
// the caller has to know the variant.
const TableSpec<sFinActivitiesRow>& FinActivitiesSpec(int mode) {
    static const TableSpec<sFinActivitiesRow> builtIn = MakeFinSpec(false);
    static const TableSpec<sFinActivitiesRow> added = MakeFinSpec(true);
    return mode == 2 ? added : builtIn;
}

Rows<sFinActivitiesRow> BuiltInFinRows(int variant) {
    Rows<sFinActivitiesRow> rows;
    const BuiltIn* list = variant == 0 ? kLegalRows : kEntrepreneurRows;
    const int count = variant == 0 ? 22 : 15;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<sFinActivitiesRow>();
        PutText(r->Name, list[i].name);
        r->Editable = list[i].editable ? 1 : 0;
        // Index 6 is "2.4.1.", the one built-in row with a number. InsertionIndex finds it by this
        // number, the first added line counts on from it to 2.4.2, and Recalculate uses zero to
        // recognise the end of the detail lines.
        r->Number = variant == 0 && i == 6 ? 1 : 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Rows parsed before a failure are still merged or appended when ReadTable reports one, so a false
// result does not mean that rows is unchanged.
bool ReadFinActivities(Rows<sFinActivitiesRow>& rows, const char* text, const TableParam& param,
                       CString& error, int mode) {
    Rows<sFinActivitiesRow> read;
    const bool ok = ReadTable(FinActivitiesSpec(mode), read, text, param, error);
    if (mode == 2) {
        for (auto& r : read) {
            // The text carries neither flag, so both are set here; without Added the line could
            // not be deleted, nor would Text(1) write it.
            r->Editable = r->Added = 1;
            rows.push_back(std::move(r));
        }
        return ok;
    }
    const int variant = mode == 0 ? 0 : 1;
    const Rows<sFinActivitiesRow> builtIn = BuiltInFinRows(variant);
    // Rows that already hold at least a full list are updated in place. A shorter list, such as an
    // empty one, gets the parsed rows appended instead, marked as editable and added.
    const bool merge = rows.size() >= builtIn.size();
    for (size_t i = 0; i < read.size(); ++i) {
        // The rows are the list's in its order, whatever names the text gives them.
        if (i >= builtIn.size()) {
            // A text for variant 0 with 23 rows fails here at index 22, after its first 22 rows
            // have been taken.
            error.Format("Параметр \"%s\" (%s) содержит больше строк, чем показателей в таблице (%d).",
                         param.Title.GetString(), param.Name.GetString(), static_cast<int>(builtIn.size()));
            return false;
        }
        sFinActivitiesRow r = *read[i];
        // The name from the list replaces the one in the text, so that MergeRow finds its row by
        // an exact match even if the text spells the indicator differently.
        std::memcpy(r.Name, builtIn[i]->Name, sizeof r.Name);
        if (merge) {
            // MergeRow overwrites the whole row, so the number and flags must be put back from the
            // list first. Otherwise "2.4.1." could lose the number 1 that InsertionIndex looks
            // for.
            r.Number = builtIn[i]->Number;
            r.Added = 0;
            r.Editable = builtIn[i]->Editable;
            CFinActivitiesWnd::MergeRow(rows, r);
        } else {
            r.Editable = r.Added = 1;
            rows.push_back(std::make_unique<sFinActivitiesRow>(r));
        }
    }
    return ok;
}

void CFinActivitiesWnd::MergeRow(Rows<sFinActivitiesRow>& rows, const sFinActivitiesRow& parsed) {
    for (auto& r : rows)
        if (std::strcmp(r->Name, parsed.Name) == 0) *r = parsed;
}

// Fills the titles from the first one, which is either a bare year or a quarter and a year
// separated by a blank. "III 2016" gives "IV 2016", "I 2017" and so on.
void FollowingPeriods(const CString& first, CString (&titles)[6]) {
    titles[0] = first;
    const int blank = first.Find(' ');
    if (blank < 0) {
        for (int i = 1; i < 6; ++i) {
            // An empty first title has no blank and lands here; the emptiness is handed on from
            // title to title, so all six become empty.
            if (titles[i - 1].IsEmpty())
                titles[i].Empty();
            else
                titles[i].Format("%d", std::atoi(titles[i - 1].GetString()) + 1);
        }
        return;
    }
    const CString numeral = first.Left(blank);
    // Zero means the numeral was not recognised. The first title is then kept and the five after
    // it are emptied.
    int quarter = 0;
    for (int q = 0; q < 4; ++q)
        if (numeral == kRoman[q]) quarter = q + 1;
    int year = std::atoi(first.Mid(blank + 1).GetString());
    for (int i = 1; i < 6; ++i) {
        if (quarter == 0) {
            titles[i].Empty();
            continue;
        }
        // The year moves on only when the quarter wraps: after "IV 2016" the quarter becomes 5, is
        // set back to 1, and the title is "I 2017".
        if (++quarter > 4) {
            quarter = 1;
            ++year;
        }
        titles[i].Format("%s %d", kRoman[quarter - 1], year);
    }
}

CString PeriodChoices(const Date& today) {
    // Integer division gives the quarter of the month: March gives 4 - 9 / 3 = 1, April 4 - 8 / 3
    // = 2 and December 4 - 0 = 4. The loop steps back before it writes, so the current quarter is
    // not offered.
    int quarter = 4 - (12 - static_cast<int>(today.GetMonth())) / 3;
    int year = static_cast<int>(today.GetYear());
    CString list;
    for (int k = 0; k < 2; ++k) {
        if (--quarter < 1) {
            quarter = 4;
            --year;
        }
        CString entry;
        entry.Format("%s %d", kRoman[quarter - 1], year);
        list += entry + "\n";
    }
    CString years;
    // By now year belongs to the older of the two quarters listed. In May 2017 the quarters are "I
    // 2017" and "IV 2016", so the years offered are 2016 and 2015.
    years.Format("%d\n%d", year, year - 1);
    return list + years;
}

// The first column holds the indicator and columns 2 to 7 the six periods, so period p stands in
// column p + 2. The rows are filled in here, before a window exists, and values can be read into
// them at once.
CFinActivitiesWnd::CFinActivitiesWnd(int variant)
    : CTableWndBase("CFinActivitiesWnd", "Финансовая деятельность",
                    {{"Показатель", 20, true},
                     {"Факт", 10, true},
                     {"Прогноз", 10, true},
                     {"", 10, true},
                     {"", 10, true},
                     {"", 10, true},
                     {"", 10, true}},
                    false),
      m_variant(variant), m_rows(BuiltInFinRows(variant)) {
    // Only variant 0 takes detail lines, so only it gets the row with the add button and the
    // delete action.
    if (variant == 0) {
        SetRowInTheEndForButton(eRowActAdd);
        SetColButtonFromRight(eRowActDel, eRowActEdit);
    }
}

CFinActivitiesWnd::~CFinActivitiesWnd() = default;

BOOL CFinActivitiesWnd::Create(CWnd* page, UINT id) {
    if (!CTableWndBase::Create(page, id)) return FALSE;
    JoinTitles(2, 7, TRUE);
    // Covers the top title row from column 3 to 7, so that "Прогноз" stands over all five forecast
    // periods.
    SetCoveredCellsRowCol(0, 3, 0, 7);
    m_choices = PeriodChoices(Date());
    // GetTitle refers to the drop-down list by the number 19, so it has to be registered under
    // that number; the check keeps it from being registered twice.
    if (!GetRegisteredControl(19))
        RegisterControl(19, new CGXComboBoxWnd(this, 19, CBS_DROPDOWNLIST | WS_VSCROLL));
    return TRUE;
}

ROWCOL CFinActivitiesWnd::GetRowCount() {
    // The add row stands below the last added line (two title rows above the data).
    if (m_variant == 0) SetAddRow(static_cast<ROWCOL>(InsertionIndex()) + 3);
    return CStdGridWnd::GetRowCount() + static_cast<ROWCOL>(m_rows.size());
}

// Data index 0 is grid row 2, so the line at index i is on row i + 2 and the add row below it on i
// + 3. With no added lines the index is 6 and the add row is 9. It has to be called again whenever
// lines are inserted or removed.
void CFinActivitiesWnd::PlaceAddRow() {
    if (m_variant == 0) SetAddRow(static_cast<ROWCOL>(InsertionIndex()) + 3);
}

// A later match replaces an earlier one, so the last added line wins over "2.4.1.", which stands
// above it. Without a match the result is 6, the place of "2.4.1." in the built-in list.
size_t CFinActivitiesWnd::InsertionIndex() const {
    size_t at = 6;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->Number == 1 && !m_rows[i]->Added) at = i;
        if (m_rows[i]->Added) at = i;
    }
    return at;
}

char* CFinActivitiesWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    // The base class fills the buffer first and the period title then replaces its text. The
    // caller's buffer must hold at least 1024 bytes.
    if (row == 1 && col >= 2 && col <= 7) std::snprintf(buffer, 1024, "%s", m_titles[col - 2].GetString());
    if (row == 1 && col == 2) style.SetControl(19).SetChoiceList(m_choices).SetInterior(RGB(255, 255, 255));
    return buffer;
}

CString CFinActivitiesWnd::CellText(size_t index, ROWCOL col) {
    const sFinActivitiesRow& r = *m_rows[index];
    if (col == 1) {
        if (r.Number <= 0) return r.Name;
        CString text;
        text.Format("        2.4.%d %s", r.Number, WithoutNumber(r.Name).GetString());
        return text;
    }
    if (col >= 2 && col <= 7) return r.Value[col - 2];
    return CString();
}

char* CFinActivitiesWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetString(row, col, buffer, style);
    const int i = RowIndex(row);
    if (i < 0 || IsTitle(row, col)) return buffer;
    const sFinActivitiesRow& r = *m_rows[static_cast<size_t>(i)];
    bool bold = false, italic = false;
    // Variant 0 marks just the name cell and finds its rows by name, as indexes shift there.
    // Variant 1 uses fixed indexes and makes the values bold as well.
    if (m_variant == 0 && col == 1) {
        for (const char* name : kLegalBold)
            bold = bold || std::strcmp(r.Name, name) == 0;
        italic = r.Number > 0;
    }
    if (m_variant == 1) bold = i == 0 || i == 5 || i == 11 || i == 14;
    if (bold || italic) style.SetFont(CGXFont().SetBold(bold).SetItalic(italic));
    return buffer;
}

BOOL CFinActivitiesWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL result = CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1 || IsTitle(row, col)) return result;
    const int i = RowIndex(row);
    // Totals and headings are computed or titles: shown grey.
    if (i >= 0 && !m_rows[static_cast<size_t>(i)]->Added && !m_rows[static_cast<size_t>(i)]->Editable)
        style.SetInterior(RGB(192, 192, 192));
    return result;
}

// Computed rows and headings show no button.
BOOL CFinActivitiesWnd::IsValidPosForButton(ROWCOL row, ROWCOL col) {
    if (!CTableWndBase::IsValidPosForButton(row, col)) return FALSE;
    // The title rows and the add row are accepted before the lookup below, which would judge them
    // by the flags of a data row.
    if (row <= LastHeaderRow() || (m_variant == 0 && row == GetAddRow())) return TRUE;
    const int i = RowIndex(row);
    return i >= 0 && (m_rows[static_cast<size_t>(i)]->Added || m_rows[static_cast<size_t>(i)]->Editable);
}

// An added line offers deletion; any other row, including one that maps to no data, offers
// editing.
eRowAct CFinActivitiesWnd::GetActionForNotActiveRowButton(ROWCOL row) {
    const int i = RowIndex(row);
    return i >= 0 && m_rows[static_cast<size_t>(i)]->Added ? eRowActDel : eRowActEdit;
}

// One title is enough, because the dialog labels its inputs with them. When none is set, the user
// is told and the current cell moves to row 1, column 2, where the period is chosen.
bool CFinActivitiesWnd::PeriodsChosen() {
    for (const CString& t : m_titles)
        if (!t.IsEmpty()) return true;
    MessageBox("Сначала укажите отчетные даты", "Сообщение", MB_OK | MB_ICONINFORMATION);
    SetCurrentCell(1, 2);
    return false;
}

void CFinActivitiesWnd::OnAdd() {
    if (m_variant != 0) return;
    CTableWndBase::OnAdd();
}

bool CFinActivitiesWnd::AddRow() {
    if (!PeriodsChosen()) return false;
    const size_t at = InsertionIndex();
    auto row = std::make_unique<sFinActivitiesRow>();
    // The number continues from the line above: after "2.4.1." at index 6 the new line gets number
    // 2 and goes to index 7. It is thus never 0, which Recalculate relies on to skip it.
    row->Number = m_rows[at]->Number + 1;
    row->Editable = row->Added = 1;
    // The row is edited before it is inserted, so cancelling leaves the list as it was. No totals
    // need computing afterwards, since the formulas do not read the detail lines.
    if (!EditFinActivity(*row, 0, this, m_titles)) return false;
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(row));
    PlaceAddRow();
    return true;
}

void CFinActivitiesWnd::OnEdit() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return;
    const int i = RowIndex(row);
    if (i < 0 || !(m_rows[static_cast<size_t>(i)]->Editable || m_rows[static_cast<size_t>(i)]->Added)) return;
    EditRow(static_cast<size_t>(i));
    Redraw();
}

// Totals are computed again even after a cancel; the result tells whether the dialog was
// confirmed.
bool CFinActivitiesWnd::EditRow(size_t index) {
    if (!PeriodsChosen()) return false;
    const bool changed = EditFinActivity(*m_rows[index], 1, this, m_titles);
    Recalculate();
    return changed;
}

void CFinActivitiesWnd::OnDel() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> added;
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const int i = RowIndex(static_cast<ROWCOL>(selected[k]));
        // Built-in rows in the selection are passed over silently, so the question counts just the
        // lines that will go. If none is left, nothing is asked.
        if (i >= 0 && m_rows[static_cast<size_t>(i)]->Added) added.push_back(static_cast<size_t>(i));
    }
    if (added.empty()) return;
    CString question = "Вы действительно хотите удалить запись?";
    if (added.size() > 1)
        question.Format("Вы действительно хотите удалить %d записи(ей)?", static_cast<int>(added.size()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    RemoveRows(added);
    Redraw();
}

// Rows are marked first and moved afterwards, so the indexes may come in any order or twice, and
// ones out of range are ignored. Built-in rows are kept even when their index is passed.
void CFinActivitiesWnd::RemoveRows(std::vector<size_t> indexes) {
    std::vector<bool> gone(m_rows.size(), false);
    for (size_t i : indexes)
        if (i < gone.size() && m_rows[i]->Added) gone[i] = true;
    Rows<sFinActivitiesRow> kept;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(m_rows[i]));
    m_rows = std::move(kept);
    // The added lines are numbered again from 2.4.2.
    int number = 1;
    // With 2.4.2 deleted out of three added lines, the other two get the numbers 2 and 3. Their
    // stored names keep the old prefix until the line is edited; CellText hides this by showing
    // Number.
    for (auto& r : m_rows)
        if (r->Added) r->Number = ++number;
    PlaceAddRow();
}

void CFinActivitiesWnd::StoreTitle(ROWCOL row, ROWCOL col, const CString& text) {
    if (CanEditTitle(row, col)) SetPeriod(text);
}

void CFinActivitiesWnd::SetPeriod(const CString& first) {
    FollowingPeriods(first, m_titles);
    // The period may be set before the window is created, when there is nothing to redraw yet.
    if (GetSafeHwnd()) Redraw();
}

// Fills the computed rows for every period. Each total is stored before the next formula reads it
// back, so the order of the steps matters. A row beyond the end reads as 0 and is not written.
void CFinActivitiesWnd::Recalculate() {
    auto& r = m_rows;
    auto v = [&r](size_t i, int p) { return i < r.size() ? ValueOf(*r[i], p) : 0.0; };
    auto put = [&r](size_t i, int p, double x) {
        if (i < r.size()) PutValue(*r[i], p, x);
    };
    for (int p = 0; p < 6; ++p) {
        if (m_variant == 0) {
            // Finds "3. Прибыль", the first row from index 7 on whose number is 0. With no added
            // lines k is 7, with two of them 9; the rows below are addressed relative to k.
            size_t k = 7;
            while (k < r.size() && r[k]->Number != 0)
                ++k;
            // Adds 2.1 to 2.4 only. The row 2.4 is typed by the user, and its detail lines are not
            // summed into it.
            put(1, p, v(2, p) + v(3, p) + v(4, p) + v(5, p));
            put(k, p, v(0, p) - v(1, p));
            double costs = 0;
            // These are the six rows 4 to 9 of the list, which lead from row 3 to the net profit
            // at k + 7.
            for (size_t j = k + 1; j <= k + 6; ++j)
                costs += v(j, p);
            put(k + 7, p, v(k, p) - costs);
            // The cash flow part repeats net profit and depreciation as rows 11 and 12, which add
            // up to row 13 at k + 11. Row 16 is what remains after the repayments in rows 14 and
            // 15.
            put(k + 9, p, v(k + 7, p));
            put(k + 10, p, v(k + 1, p));
            put(k + 11, p, v(k + 9, p) + v(k + 10, p));
            put(k + 14, p, v(k + 11, p) - (v(k + 12, p) + v(k + 13, p)));
        } else if (r.size() >= 15) {
            put(5, p, v(1, p) - (v(2, p) + v(3, p) + v(4, p)));
            double costs = 0;
            // Indexes 6 to 10 are the rows 6 to 10 of the list, as the heading takes index 0.
            for (size_t j = 6; j <= 10; ++j)
                costs += v(j, p);
            put(11, p, v(5, p) - costs);
            put(14, p, v(11, p) - (v(12, p) + v(13, p)));
        }
    }
}

// Copies the chosen rows, so the window's own list is untouched. Variant 1 writes all its rows
// whatever the mode; variant 0 splits them between two texts, and the added lines get the keys
// ending in 2. Totals are written as last computed.
CString CFinActivitiesWnd::Text(int mode) const {
    Rows<sFinActivitiesRow> chosen;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const bool added = m_rows[i]->Added != 0;
        if (m_variant == 1 || (mode == 0 && !added) || (mode == 1 && added))
            chosen.push_back(std::make_unique<sFinActivitiesRow>(*m_rows[i]));
    }
    CString text;
    WriteTable(FinActivitiesSpec(m_variant == 0 && mode == 1 ? 2 : 0), chosen, text);
    return text;
}

bool CFinActivitiesWnd::SaveYearParams(std::vector<CParam>& params, CString& error) const {
    for (int i = 0; i < 6; ++i) {
        CString name;
        name.Format("YearFinAct%d", i + 1);
        // A bare year such as "2016" has four characters, so anything shorter is stored as empty.
        // A true result from SetParamValue ends the loop, with the earlier periods already set.
        if (SetParamValue(params, name, m_titles[i].GetLength() < 4 ? CString() : m_titles[i], error))
            return false;
    }
    return error.IsEmpty();
}

bool CFinActivitiesWnd::LoadYearParams(std::vector<CParam>& params, CString& error) {
    for (int i = 0; i < 6; ++i) {
        CString name, value;
        name.Format("YearFinAct%d", i + 1);
        if (GetParamValue(params, name, value, error)) return false;
        // An empty parameter leaves the title as it is. The titles are taken one by one as saved
        // and not derived again from the first.
        if (!value.IsEmpty()) m_titles[i] = value;
    }
    return error.IsEmpty();
}

namespace {

enum { kFinName = 1265 };
// Both arrays run in the order of the periods: entry i is the input or the label of titles[i] and
// Value[i].
const int kFinValues[6] = {1145, 1148, 1056, 1057, 1058, 1059};
const int kFinLabels[6] = {1227, 1229, 1231, 1233, 1235, 1237};

} // namespace

// Edits a row in a modal dialog and changes it only after OK. In mode 1 the fields start with the
// row's contents, in other modes they start empty. Only an added line can have its name changed,
// as a built-in name is needed to find its row.
bool EditFinActivity(sFinActivitiesRow& row, int mode, CWnd* parent, const CString (&titles)[6]) {
    CRowDlg dlg(kFinActivitiesDialog, mode, parent);
    dlg.AddField(kFinName, FieldKind::Text);
    for (int id : kFinValues)
        dlg.AddField(id, FieldKind::Text, std::make_unique<CDigitEdit>());
    if (mode == 1) {
        dlg.Value(kFinName).text = WithoutNumber(row.Name);
        for (int i = 0; i < 6; ++i)
            dlg.Value(kFinValues[i]).text = row.Value[i];
    }
    const bool added = row.Added != 0;
    // The titles are captured by reference, which holds because the dialog runs and ends inside
    // this call.
    dlg.onInit = [&titles, added](CRowDlg& d) {
        d.SendDlgItemMessage(kFinName, EM_LIMITTEXT, 255, 0);
        for (int i = 0; i < 6; ++i) {
            // Nine digits fit easily into the 20 bytes of a stored value.
            d.SendDlgItemMessage(kFinValues[i], EM_LIMITTEXT, 9, 0);
            d.SetDlgItemText(kFinLabels[i], "За " + titles[i] + ":");
        }
        if (!added) d.SendDlgItemMessage(kFinName, EM_SETREADONLY, TRUE, 0);
    };
    dlg.onShown = [added](CRowDlg& d) {
        if (!added)
            if (CWnd* w = d.GetDlgItem(kFinValues[0])) w->SetFocus();
    };
    if (dlg.DoModal() != IDOK) return false;
    if (added) {
        CString name;
        name.Format("2.4.%d. %s", row.Number, dlg.Value(kFinName).text.GetString());
        PutText(row.Name, name);
    }
    // A field left empty becomes "0", so after OK the row has no empty values.
    for (int i = 0; i < 6; ++i)
        PutValue(row, i, std::atof(dlg.Value(kFinValues[i]).text.GetString()));
    return true;
}

// The labels of the six values are created empty, as EditFinActivity writes the period titles into
// them when the dialog opens.
orn::res::DialogTemplate FinActivitiesDialogTemplate() {
    const WORD no = PageLayout::kNoId;
    orn::res::DialogTemplate t{kFinActivitiesDialog, "", kRowDlgStyle, "MS Sans Serif", 8, 0, 0, 330, 150};
    t.items = {{no, "Static", "Показатель:", 0, 7, 9, 60, 8},
               {kFinName, "Edit", "", kRowDlgEdit, 70, 7, 253, 12}};
    for (int i = 0; i < 6; ++i) {
        // The lines are 16 units apart: the first input is at 25 and the last at 105, ending at
        // 117, above the buttons at 128. Another line would run into the buttons.
        const short y = static_cast<short>(25 + 16 * i);
        t.items.push_back(
            {static_cast<WORD>(kFinLabels[i]), "Static", "", 0, 7, static_cast<short>(y + 2), 100, 8});
        t.items.push_back({static_cast<WORD>(kFinValues[i]), "Edit", "", kRowDlgEdit, 110, y, 70, 12});
    }
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 128, 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, 165, 128, 55, 14});
    return t;
}

} // namespace quest
