/*
 * Loads, edits and saves two kinds of user rights through stored procedures, with 1 as the success
 * result throughout. For query rights, a load fills the working rows and a saved copy; the edit
 * commands touch the working rows, IsChanged compares the two, and a complete save makes them
 * equal again. Account rights are loaded in a fixed sort order, and their save takes check marks
 * matched to the rows by position. Both saves go through InTransaction, which turns any result
 * other than 1 into a rollback.
 */
#include "rights.h"

#include <algorithm>
#include <cstdio>

#include "core/ostrevan/showerror.h"
#include "core/ostrevan/currencydict.h"
#include "pluginlib/namedtrans.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace {

const char* const kTransaction = "QUERY_TRNS";

// Runs the writes in one named transaction: the first failure rolls all back.
template <class F> long InTransaction(MarvoSql& sql, F writeAll) {
    // There are three ways to fail: the transaction does not open, a write answers something other
    // than 1, or the commit itself fails. Each one hands its own result to the caller, so 1 means
    // that the commit succeeded too.
    CNamedTransaction trans(sql, kTransaction);
    if (!trans.IsOpen()) return trans.BeginResult();
    const long rc = writeAll();
    if (rc != 1) {
        trans.Rollback();
        return rc;
    }
    return trans.Commit();
}

} // namespace

// Negative puts a first, positive puts b first, and 0 means equal. With flags of 0 and 1 the
// subtraction gives -1, 0 or 1; an unknown column makes any two rows equal.
int CompareRightRows(const sQueryRightRow& a, const sQueryRightRow& b, int column) {
    switch (column) {
    case 1:
        return a.type < b.type ? -1 : a.type > b.type;
    case 2:
        return CompareBytes(a.name.c_str(), b.name.c_str());
    case 3:
        return static_cast<int>(a.watch - b.watch);
    case 4:
        return static_cast<int>(a.view - b.view);
    case 5:
        return static_cast<int>(a.edit - b.edit);
    default:
        return 0;
    }
}

long CQueryViewDoc::ReadRights(MarvoSql& sql, long userId, std::vector<sQueryRightRow>& out) {
    out.clear();
    long user = userId, all = 0, type = 0, watch = 0, view = 0, edit = 0;
    char name[251] = {};
    sql.SetProcCmd("OrnSelectQueryRight");
    sql.SetParam("@UserID", &user);
    sql.SetParam("@QueryType", &all);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The order of the binds must match the column order of the procedure's result:
            // viewing comes before editing here, although the struct declares them the other way
            // round. Every Fetch refills these same variables, so the values are copied into a new
            // row each time.
            sql.Bind(&type), sql.Bind(name, 251), sql.Bind(&watch), sql.Bind(&view), sql.Bind(&edit);
            while (sql.Fetch()) {
                sQueryRightRow r;
                r.name = name, r.type = type, r.watch = watch, r.view = view, r.edit = edit;
                out.push_back(r);
            }
        }
    return sql.GetReturnValue();
}

void CQueryViewDoc::TakeRows(std::vector<sQueryRightRow> loaded) {
    rows = std::move(loaded);
    // The copy is taken before the sort. That does no harm, because IsChanged pairs rows by type
    // and not by position.
    saved = rows;
    if (!sort.Saved().empty()) {
        // The flag is raised for this one Sort and lowered again, so sorts made later start with
        // it down.
        sort.SetFlag(true);
        Sort();
        sort.SetFlag(false);
    }
}

long CQueryViewDoc::LoadRights(MarvoSql& sql) {
    std::vector<sQueryRightRow> loaded;
    const long rc = ReadRights(sql, userId, loaded);
    if (rc != 1) ShowError(rc, &sql, nullptr);
    // The rows read are taken whatever the result, so rows and saved match after a load and
    // IsChanged answers false.
    TakeRows(std::move(loaded));
    return rc;
}

long CQueryViewDoc::StoreRights(MarvoSql& sql, long userId, const std::vector<sQueryRightRow>& rows) {
    return InTransaction(sql, [&]() -> long {
        for (const auto& r : rows) {
            // SetParam is given addresses of non-const longs, so the const row is copied into
            // locals that live until ExecProc has run.
            long user = userId, type = r.type, watch = r.watch, view = r.view, edit = r.edit;
            sql.SetProcCmd("OrnAddQueryRight");
            sql.SetParam("@UserID", &user);
            sql.SetParam("@QueryType", &type);
            sql.SetParam("@isWatch", &watch);
            sql.SetParam("@isView", &view);
            sql.SetParam("@isEdit", &edit);
            // The first failing write leaves the loop, and its result makes InTransaction roll
            // back the rows written before it.
            if (const long one = sql.ExecProc(); one != 1) return one;
        }
        return 1;
    });
}

long CQueryViewDoc::SaveRights(MarvoSql& sql) {
    const long rc = StoreRights(sql, userId, rows);
    if (rc != 1) {
        ShowError(rc, &sql, nullptr);
        return rc;
    }
    // Reached only after a commit. After a failure saved keeps the old values, so IsChanged still
    // reports the edits and they can be saved again.
    saved = rows;
    return rc;
}

bool CQueryViewDoc::IsChanged() const {
    for (const auto& r : rows) {
        // Rows are matched by type, and a type absent from saved counts as a change. The test
        // compares values, so a flag switched from 1 to 0 and back to 1 is no change.
        auto it = std::find_if(saved.begin(), saved.end(),
                               [&](const sQueryRightRow& s) { return s.type == r.type; });
        if (it == saved.end() || it->watch != r.watch || it->view != r.view || it->edit != r.edit)
            return true;
    }
    return false;
}

void CQueryViewDoc::Sort() {
    SortByKeys(rows, sort.Keys(), CompareRightRows);
}

namespace {
// Maps a grid column to its flag so that Toggle and SetColumn share one mapping; nullptr makes
// them leave the row alone.
long* Flag(sQueryRightRow& r, int column) {
    switch (column) {
    case 3:
        return &r.watch;
    case 4:
        return &r.view;
    case 5:
        return &r.edit;
    default:
        return nullptr;
    }
}
} // namespace

void CQueryViewDoc::Toggle(size_t row, int column) {
    if (row >= rows.size()) return;
    if (long* f = Flag(rows[row], column)) *f = *f ? 0 : 1;
}

void CQueryViewDoc::SetColumn(int column, long value) {
    for (auto& r : rows)
        if (long* f = Flag(r, column)) *f = value;
}

void CQueryViewDoc::SetAll(long value) {
    for (auto& r : rows)
        r.watch = r.view = r.edit = value;
}

bool CQueryViewDoc::ConfirmClose(MarvoSql& sql) {
    // This test comes first so that neither the question nor a save can start while a query is
    // still running.
    if (busy) {
        ::MessageBox(nullptr, "Нельзя закрыть окно, пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return false;
    }
    if (!IsChanged()) return true;
    switch (::MessageBox(nullptr, "Настройки пользователя были изменены. Сохранить?", "Внимание",
                         MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        // A failed save has already shown its error; answering false keeps the window and its
        // edits.
        return SaveRights(sql) == 1;
    case IDNO:
        return true;
    default:
        return false;
    }
}

long CAccsRights::Load(MarvoSql& sql) {
    rows.clear();
    long officer = officerId;
    sAccsRight r;
    char name[51] = {}, iban[51] = {}, extra[51] = {};
    sql.SetProcCmd("OrnAccsList");
    sql.SetParam("@Officer", &officer);
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.balance), sql.Bind(&r.client), sql.Bind(&r.key), sql.Bind(&r.rouble),
                sql.Bind(name, 51);
            sql.Bind(&r.access), sql.Bind(iban, 51), sql.Bind(&r.curr), sql.Bind(extra, 51);
            while (sql.Fetch()) {
                // The text buffers and r are reused by every Fetch, so the strings are copied into
                // the row before it is pushed.
                r.name = name, r.iban = iban, r.officer = officerId;
                rows.push_back(r);
            }
        }
    // Rouble accounts come first, then byte order of the IBAN, then the currency number. A rouble
    // row with IBAN "B" thus precedes a currency row with IBAN "A". Rows equal in all three keep
    // the order in which they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const sAccsRight& a, const sAccsRight& b) {
        if ((a.rouble != 0) != (b.rouble != 0)) return a.rouble != 0;
        if (int c = CompareBytes(a.iban.c_str(), b.iban.c_str()); c != 0) return c < 0;
        return a.curr < b.curr;
    });
    return sql.GetReturnValue();
}

std::string CAccsRights::Line(const sAccsRight& row, int ibanMode) const {
    std::string currency;
    // A currency the dictionary does not know gives no currency part.
    if (row.curr >= 1 && ibanMode == 1)
        if (const char* iso = CCurrencyDictionary::GetISO(row.curr); iso && *iso)
            currency = std::string(" (") + iso + ") ";
    // In IBAN mode, IBAN "X1" with code "USD" and name "Main" gives "  X1 (USD)  - Main"; outside
    // it a currency account gives "  X1 - валюта - Main". An empty name picks the shorter format,
    // and the name argument left over is ignored. A line too long for the buffer is cut.
    char buffer[256];
    const char* kind = row.rouble ? "рубли" : "валюта";
    if (ibanMode == 1)
        std::snprintf(buffer, sizeof buffer, row.name.empty() ? "  %s%s" : "  %s%s - %s", row.iban.c_str(),
                      currency.c_str(), row.name.c_str());
    else
        std::snprintf(buffer, sizeof buffer, row.name.empty() ? "  %s%s - %s" : "  %s%s - %s - %s",
                      row.iban.c_str(), currency.c_str(), kind, row.name.c_str());
    return buffer;
}

long CAccsRights::Save(MarvoSql& sql, const std::vector<bool>& checked) {
    // The marks go into a copy, so a failed save leaves rows as they were. If checked is shorter
    // than rows, the remaining rows keep their present access; surplus marks are ignored.
    std::vector<sAccsRight> next = rows;
    for (size_t i = 0; i < next.size() && i < checked.size(); ++i)
        next[i].access = checked[i] ? 1 : 0;
    const long rc = InTransaction(sql, [&]() -> long {
        // Every row is written, including those whose mark did not change.
        for (const auto& r : next) {
            long bal = r.balance, client = r.client, key = r.key, byb = r.rouble, officer = officerId,
                 access = r.access;
            sql.SetProcCmd("OrnAccsRightsUpd");
            sql.SetParam("@AccBalance", &bal);
            sql.SetParam("@AccClient", &client);
            sql.SetParam("@AccKey", &key);
            sql.SetParam("@IsBYB", &byb);
            sql.SetParam("@Officer", &officer);
            sql.SetParam("@isAccess", &access);
            if (const long one = sql.ExecProc(); one != 1) return one;
        }
        return 1;
    });
    if (rc != 1) {
        ShowError(rc, &sql, nullptr);
        return rc;
    }
    rows = std::move(next);
    return 1;
}
