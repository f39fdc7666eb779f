/*
 * Reads a query's parameters, refuses at the first one that fails and rewrites others in the same
 * query object. CheckQueryInternal passes Check to the shared RunStoredCheck, and Check answers
 * through its result, 1 when accepted, and through control, the id of the form field at fault.
 * BIC, bank name and Res get their final values last, after the last test that can refuse. A null
 * parent is allowed: the list is then cut to one document and renamed without a question or
 * notice.
 */
#include "tamborelcheck.h"

#include <cstdlib>

#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/cardindex/common/appcheck.h"
#include "plugins/cardindex/common/docrow.h"
#include "plugins/cardindex/common/recallapp.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"

namespace tamborel {

using namespace cardindex;

namespace {

constexpr const char* kPlace = "CTamborelDlg::CheckQueryInternal";
constexpr const char* kDemandName = "Платежное требование";

long Check(CLIENT_SQUERY::sQuery& q, CWnd* parent, long* control) {
    const sQueryType& type = AppQueryType(94, AppQueryType(94).Params.empty());
    auto caption = [&](const char* id) { return GetQueryParamCaption(id, type); };
    auto notSet = [&](const char* name, long id) {
        *control = id;
        return Refuse(parent, orn::checkmsg::ParamNotSet(caption(name), name, "отсутствует"));
    };

    const CString dateText = QueryParamText(q, "003");
    // An empty text leaves the date at zero, which is refused below. A text such as 32.13.2024
    // throws in the assignment instead, before any refusal, and ends as an exception message
    // naming kPlace.
    Date date(0L);
    if (!dateText.IsEmpty()) date = dateText.GetString();
    const sInputParam* mfo = FindQueryParam(q, "MFO");
    // A missing MFO gives -1 and a text without leading digits gives 0, so the one test bank <= 0
    // catches both.
    const long bank = mfo ? std::atol(mfo->Value) : -1;
    SetQueryParamText(q, "BIC", "");
    SetQueryParamText(q, "BankName", "");
    SetQueryParamText(q, "Version", "2");
    const bool ibanMode = GetGlobalData()->IbanMode == 1;
    const CString payerText = QueryParamText(q, "AccPlat");
    IBAN payer(payerText.GetString());

    if (date.ToLong() == 0) return notSet("003", 1014);
    if (QueryParamText(q, "Acc").IsEmpty()) return notSet("Acc", 1000);
    if (bank <= 0) return notSet("MFO", 1002);
    if (payerText.IsEmpty() || (ibanMode && !payer.IsValid(1))) return notSet("AccPlat", 1003);
    if (ibanMode) {
        payer.SetNativeBank(bank);
        const std::string bic = CBankDict::GetBICByDate(bank);
        // The first IsValid looked at the account alone; this one also holds it against the BIC of
        // the sending bank. With MFO 795 an account of DEMO passes and one of OTHR stops here.
        if (!payer.IsValid(1, bic.c_str())) {
            *control = 1003;
            return Refuse(parent, "Счет плательщика не соответствует банку-отправителю");
        }
    }
    if (QueryParamText(q, "NamePlat").IsEmpty()) return notSet("NamePlat", 1004);
    if (QueryParamText(q, "_Table").IsEmpty()) return notSet("_Table", 1013);

    DocRows rows;
    CString message;
    if (!MakeVectorFromStr(Layout::Tamborel, QueryParamText(q, "_Table"), rows, message, nullptr) ||
        rows.empty())
        return notSet("_Table", 1013);
    if (rows.size() > 1) {
        if (parent) {
            CString question;
            question.Format(
                "Запрос содержит %d расчетных документа(ов).\r\nДопускается прикреплять только один "
                "документ.\r\nОставить первый документ, удалив все последующие?",
                static_cast<int>(rows.size()));
            // Any answer but OK ends the check with -11 and leaves _Table as it came, since the
            // list is written back further down.
            if (::MessageBox(parent->GetSafeHwnd(), question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) !=
                IDOK) {
                *control = 1013;
                return -11;
            }
        }
        rows.resize(1);
    }
    CString note;
    CString upper = rows[0].Name;
    upper.MakeUpper();
    // Compared in upper case, so a name that differs only in letter case stays as it was;
    // "требование" is replaced and noted.
    if (upper != "ПЛАТЕЖНОЕ ТРЕБОВАНИЕ") {
        note.Format("%sс \"%s\" на \"%s\"\r\n", "", rows[0].Name.GetString(), kDemandName);
        rows[0].Name = kDemandName;
    }
    // The list goes back before the bank is looked up, so a bank code refused below still leaves
    // one renamed document in _Table.
    SetQueryParamText(q, "_Table",
                      WriteDocTable(Layout::Tamborel, rows, IsDenomination(MainConnection) != 0));
    note.TrimRight(" \r\n");
    if (!note.IsEmpty() && parent) {
        CString text;
        text.Format("%s%s%s", "Наименование следующего документа было изменено:\r\n\r\n", note.GetString(),
                    ".");
        ::MessageBox(parent->GetSafeHwnd(), text, "Внимание", MB_OK | MB_ICONEXCLAMATION);
    }
    if (!CBankDict::GetAnalytic(bank)) {
        *control = 1002;
        return Refuse(parent, orn::checkmsg::CodeNotInAnalytic(caption("MFO"), "MFO", 3, "отсутствует"));
    }
    SetQueryParamText(q, "BIC", CBankDict::GetRealBICByDate(bank).c_str());
    SetQueryParamText(q, "BankName", CBankDict::GetNameByCode(bank, 0).c_str());
    SetQueryParamText(q, "Res", "");
    return 1;
}

} // namespace

long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, long* control, long* page) {
    return cardindex::RunStoredCheck(Resources(), kPlace, Check, query, parent, control, page);
}

} // namespace tamborel
