/*
 * Checks a receipt query and then brings its parameters to one layout. CheckQueryInternal makes a
 * fresh CKilmorantCheck for each query and hands over to the base's Run. OnParam copies what the
 * rules need into members, Rules judges those members against fixed ranges and the database, and
 * LastSteps rewrites the query itself. Rules never looks at the query it is given, so OnParam must
 * have seen the parameters first.
 */
#include "check.h"

#include <cstdlib>
#include <cstring>

#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/passport.h"

using CLIENT_SQUERY::sQuery;

namespace kilmorant {

namespace {

// Names match exactly, case included, and the first match wins. The pointer leads into
// InputParams, so it holds only while that list is not resized.
sInputParam* Find(sQuery& q, const char* name) {
    for (sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) return &p;
    return nullptr;
}

void Empty(sQuery& q, const char* name) {
    if (sInputParam* p = Find(q, name)) p->Value.Empty();
}

// An amount's text as a number: an empty text is 0; false when it is no amount.
bool ReadMoney(sQuery& q, const char* name, double& value) {
    value = 0;
    sInputParam* p = Find(q, name);
    if (!p || p->Value.IsEmpty()) return true;
    try {
        value = Money(p->Value.GetString()).ToDouble();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

sQueryType& QueryTypeRecord() {
    // The check and the form's host dialog both get this same object.
    static sQueryType type;
    return type;
}

CKilmorantCheck::CKilmorantCheck() : CForeignTradeCheck(QueryTypeRecord(), kQueryType, Instance()) {
    m_denomination = IsDenomination(MainConnection) == 1;
}

void CKilmorantCheck::OnParam(sInputParam& p) {
    const char* n = p.Name;
    if (std::strcmp(n, "Version") == 0) {
        p.Value = "3";
    } else if (std::strcmp(n, "SumOutPut") == 0) {
        // "100.00 BYR" becomes "100.00 BYN": the last letter is cut and N added, so the amount
        // stays as it was.
        if (m_denomination && p.Value.GetLength() >= 3 && p.Value.Right(3) == "BYR")
            p.Value = p.Value.Left(p.Value.GetLength() - 1) + "N";
    } else if (std::strcmp(n, "OperType") == 0) {
        m_operType = std::atol(p.Value);
    } else if (std::strcmp(n, "OperCode") == 0) {
        m_operCode = std::atol(p.Value);
    } else if (std::strcmp(n, "RegNum") == 0) {
        m_regNum = p.Value;
    } else if (std::strcmp(n, "vt1") == 0) {
        m_vt1 = p.Value;
    } else if (std::strcmp(n, "ValPost") == 0) {
        m_valPost = p.Value;
    } else if (std::strcmp(n, "RegNumOff") == 0) {
        m_regNumOff = p.Value == "X";
    }
}

// The first broken rule ends the check. The control numbers repeat ids from the form's enum (1058
// is IDC_GOODS, the first radio button), so renumbering there must be repeated here.
bool CKilmorantCheck::Rules(sQuery&, CString& message, int& control) {
    auto fail = [&](const char* name, int id) {
        message = NotSet(name);
        control = id;
        return false;
    };
    if (!m_regNumOff && m_regNum.IsEmpty()) return fail("RegNum", 1037);
    if (m_operType < 1 || m_operType > 3) return fail("OperType", 1058);
    if (m_operCode == -1) return fail("OperCode", 1061);
    sChoiceAnalytic code;
    code.AnalyticType = 212;
    code.AnalyticCode = m_operCode;
    bool found = false;
    if (code.Select(0, MainConnection, &found) != 1 || !found || code.IsOpen != 1) return fail("OperCode", 1061);
    if (m_denomination && m_vt1 == "BYR") return fail("vt1", 1013);
    if (m_denomination && m_valPost == "BYR") return fail("ValPost", 1052);
    return true;
}

void CKilmorantCheck::LastSteps(sQuery& q) {
    if (m_regNumOff) {
        Empty(q, "RegNum");
        Empty(q, "RegNumPred");
    }
    if (sInputParam* total = Find(q, "AmountTotal")) {
        total->Value.Empty();
        double symm = 0, symm2 = 0;
        if (!ReadMoney(q, "Symm", symm) || !ReadMoney(q, "Symm2", symm2)) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CStdFormDlg::CheckQueryInternal",
                                "Ошибка при преобразовании параметра в тип Money");
            // One unreadable amount drops both, so the total stays empty instead of showing half
            // of the sum. The failure is only logged; it does not refuse the query.
            symm = symm2 = 0;
        }
        const Money sum = Money(symm2) + Money(symm);
        // The parts are tested, not the sum: 50 and -50 still write a total, while two zeros leave
        // it empty.
        if (Money(symm).ToDouble() != 0 || Money(symm2).ToDouble() != 0) {
            char buffer[64] = {};
            total->Value = sum.ToStr(buffer);
        }
    }
    for (const char* name : {"Summ2", "Summ3", "Summ4", "Summ5", "vt2", "vt3", "vt4", "vt5", "DogPrilDate",
                             "DogPrilNum", "PSPDate", "PSPNum", "PermissDate", "PermissNum"})
        Empty(q, name);
    sInputParam* prizn = Find(q, "PriznOpl");
    if (prizn && !prizn->Value.IsEmpty()) {
        // The value is copied before PriznOpl is emptied. A second pass finds PriznOpl empty and
        // leaves PriznOpl_String alone.
        const CString value = prizn->Value;
        if (sInputParam* text = Find(q, "PriznOpl_String")) text->Value = value;
        if ((prizn = Find(q, "PriznOpl"))) prizn->Value.Empty();
    }
}

long CheckQueryInternal(sQuery* query, CWnd* parent, int* control, int* page) {
    CKilmorantCheck check;
    return check.Run(query, parent, control, page);
}

} // namespace kilmorant
