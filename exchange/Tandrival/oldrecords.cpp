// The record file of rouble payment orders: coded field lines, each record
// ended by a line beginning with "~".
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "exchange/common/uppercase.h"
#include "fieldmaps.h"
#include "importrun.h"
#include "platform/win/codepage.h"

namespace {

struct sOldField {
    const char* Code;
    const char* Param;
    bool Required;
    bool Digits;
    bool ZerosAllowed;
    int Min, Max;
};

const sOldField kFields[] = {
    {"12", "N_plt", true, true, false, 0, 16},       {"41", "IsQuick", true, true, true, 1, 1},
    {"51", "ISO", true, false, false, 3, 3},         {"52", "004", true, true, false, 0, 19},
    {"61", "Acc", true, true, false, 13, 13},        {"81", "MFO2", true, true, false, 9, 9},
    {"91", "KorAcc", true, true, false, 13, 13},     {"92", "UNNRec", true, true, false, 9, 9},
    {"93", "KorName", true, false, false, 0, 105},   {"A1", "NaznText", true, false, false, 0, 140},
    {"A2", "NaznText1", false, false, false, 0, 96}, {"A3", "NaznText2", false, false, false, 0, 96},
    {"A4", "OchPlat", false, true, false, 1, 2},     {"A5", "Plat1", false, true, false, 0, 5},
    {"A6", "Plat1", false, true, false, 0, 5},       {"B1", "E", true, false, false, 3, 3},
    {"ZZ", nullptr, false, false, true, 0, 0},
};

const sOldField* FindField(const CString& code) {
    for (const auto& f : kFields)
        if (code == f.Code) return &f;
    return nullptr;
}

} // namespace

long CImportRun::ImportOldQuery(CLineReader& reader) {
    Account acc;
    const sQueryType* record = FindType(9, Account(), acc);
    if (!record) return -1;
    m_query.Clear();
    auto set = [&](const char* name, const CString& value) {
        if (CParam* p = FindParam(name)) p->Value = value;
    };
    bool started = false;
    for (;;) {
        if (reader.AtEnd()) break;
        CString line;
        if (!reader.Read(line, 32000)) return -2;
        const bool ended = !line.IsEmpty() && (line[line.GetLength() - 1] == '\n');
        if (ended) ++m_line;
        if (!started) {
            if (line.IsEmpty() || line[0] != '1') continue;
            started = true;
        }
        if (line[0] == '~') break;
        line.TrimRight("\r\n");
        CString code = line.Left(2), value = line.Mid(2);
        if (m_ctx.Settings.m_ImpCharset == 1 && !m_utf8)
            value = CString(Cp866ToCp1251(std::string(value.GetString(), value.GetLength())).c_str());
        if (code.IsEmpty()) return -4;
        const sOldField* f = FindField(code);
        if (!f) return -15;
        if (!f->Param) continue;
        const long rc = CheckOldField(value, f->ZerosAllowed, !f->Required, f->Digits, f->Min, f->Max);
        if (rc != 1) {
            m_detail.Format("Поле %s (%s)", code.GetString(), f->Param);
            return rc;
        }
        if (code == "51") {
            bool known = false;
            for (const auto& c : m_currencies)
                if (CString(c.AnalyticName).Left(3) == value) {
                    value.Format("%ld", static_cast<long>(c.AnalyticCode));
                    known = true;
                    break;
                }
            if (!known) {
                m_detail.Format("Поле %s (%s)", code.GetString(), f->Param);
                return IMP_BAD_VALUE;
            }
        } else if (code == "52") {
            // A comma third from the end is the decimal point.
            if (value.GetLength() >= 3 && value[value.GetLength() - 3] == ',')
                value.SetAt(value.GetLength() - 3, '.');
        } else if (code == "61") {
            acc = Account(value);
        } else if (code == "A4" && value.IsEmpty()) {
            value = "12";
        } else if (code == "B1") {
            set("E", value);
            const bool our = value == "OUR", ben = value == "BEN", sha = value == "SHA";
            if (our || ben || sha) {
                set("X", our ? "X" : "");
                set("Y", ben ? "X" : "");
                set("Z", sha ? "X" : "");
            }
            continue;
        }
        if (!value.IsEmpty() || code == "A4") set(f->Param, value);
    }
    if (!started) return -2;
    const GlobalData* g = GetGlobalData();
    const Passport* pass = GetPassport();
    set("DatePlt", g->OperDateStr);
    CString unn, name = pass->NameFirma, mfo;
    unn.Format("%ld", static_cast<long>(pass->NumUNN));
    MakeUpperCyrBel(&name);
    mfo.Format("%ld", static_cast<long>(pass->MFO));
    set("UNN", unn);
    set("Name", name);
    set("MFO1", mfo);
    for (auto& p : m_ctx.Lists->Params)
        if (p.Value != "???") m_maps->ConvertParam(p, 9);
    return CompleteAndStore(9, *record, acc, true);
}

void CImportRun::RunRecords(CLineReader& reader) {
    m_oldFormat = true;
    LoadChoiceAnalytics(m_currencies, 4, &m_sql, 1);
    const sQueryType* record = nullptr;
    for (const auto& t : *m_ctx.Types)
        if (t.QueryType == 9) record = &t;
    const bool readOnly = record && std::strcmp(record->Mode, "ReadOnly") == 0;
    int number = 0;
    while (!m_cancel && !m_stop && !reader.AtEnd()) {
        if (readOnly) {
            // Read to its end, importing nothing.
            CString line;
            while (reader.Read(line, 32000))
                ++m_line;
            break;
        }
        m_detail.Empty();
        const long rc = record ? ImportOldQuery(reader) : -1;
        if (rc == -2 && reader.AtEnd()) break;
        if (m_stop) {
            m_pending.clear();
            break;
        }
        m_ui.Progress(++number);
        if (rc == IMP_PENDING) {
            m_pending.back().Seen = number;
            if (m_pending.size() >= kPendingQueries) FlushPending();
            continue;
        }
        FlushPending();
        if (m_stop) break;
        const Next next = TakeOutcome(rc, number);
        if (next == Next::Stop) break;
        if (next == Next::Failed) {
            ReportFailure(rc);
            if (!record) {
                // Without the type no record can be read: each is passed over.
                CString line;
                while (reader.Read(line, 32000)) {
                    ++m_line;
                    if (!line.IsEmpty() && line[0] == '~') break;
                }
            } else if (rc == -4 || rc == -10 || (rc <= -15 && rc >= -19)) {
                CString line;
                while (reader.Read(line, 32000)) {
                    ++m_line;
                    if (!line.IsEmpty() && line[0] == '~') break;
                }
            }
        }
    }
}
