/*
 * Changes or measures the texts that go into fields 59, 70 and 72. ApplyOurOurCode and
 * AppendCountryName edit the caller's string in place and are written for repeated calls as the
 * user changes the form; CheckPurposeJoinLength only measures. Lengths come from the transfer's
 * definition, where 0 means no limit.
 */
#include "swiftfield72.h"

#include "core/ostrevan/choiceanalytic.h"
#include "paycommon.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/controls/controls.h"
#include "querytype.h"
#include "platform/win/mfc/wnd.h"
#include "swiftcheck.h"

namespace swift {

namespace {
constexpr char kOurOur[] = "/OUROUR/";
// The number of characters in the code above; both Left and Mid rely on it, so the two constants
// change together.
constexpr int kOurOurLength = 8;
} // namespace

int ApplyOurOurCode(long currency, long convCurrency, bool conv, bool urgent, bool our, CString& field72) {
    // Account in 978 converted into 840: true. Account in 840 converted into 643: false, because
    // the dollars do not leave as dollars.
    const bool dollars = (currency == 840 && !conv) || (currency != 840 && convCurrency == 840);
    if (urgent && our && dollars) {
        // A code already at the start is left alone, so repeated calls do not stack it.
        if (field72.Left(kOurOurLength) == kOurOur) return 1;
        const CString marked = CString(kOurOur) + " " + field72;
        // A definition without a length sets no limit.
        const int limit = DeclaredLength(Edition::Cindravel, "SenderInfo72");
        // The code and a blank add 9 characters: with a limit of 210, a text of 205 becomes 214
        // and loses its last 4.
        if (limit > 0 && marked.GetLength() > limit) {
            if (::MessageBox(nullptr,
                             "Длина поля 72 превышает допустимую. Значение поля 72 будет усечено до "
                             "разрешенного.\nПродолжить?",
                             "Вопрос", MB_YESNO | MB_ICONQUESTION) != IDYES)
                return 0;
            field72 = marked.Left(limit);
        } else {
            field72 = marked;
        }
        return 1;
    }
    // Removal looks for the code anywhere in the text, not just at the start.
    const int at = field72.Find(kOurOur);
    if (at < 0) return 1;
    if (field72.GetLength() == kOurOurLength) {
        field72.Empty();
        return 1;
    }
    CString after = field72.Mid(at + kOurOurLength);
    // Takes away the one blank that was put in with the code: "/OUROUR/ ABC" becomes "ABC".
    if (!after.IsEmpty() && after[0] == ' ') after = after.Mid(1);
    field72 = field72.Left(at) + after;
    return 1;
}

int CheckPurposeJoinLength(sQueryType* types, const CString& first, const CString& second, const CString& third,
                           CString* message) {
    if (message) message->Empty();
    if (!types) return 0;
    const sQueryTypeParam* purpose = types->FindParam("OrderOfPayment", 0);
    const sQueryTypeParam* latin = types->FindParam("NaznTextLat", 0);
    const sQueryTypeParam* info72 = types->FindParam("SenderInfo72", 0);
    auto length = [](const sQueryTypeParam* p) { return p ? static_cast<int>(GetParamMaxLength(p->Type)) : 0; };
    auto caption = [](const sQueryTypeParam* p) { return p ? CString(p->NameParam) : CString(); };
    // A definition without a length sets no limit, and so none on the join.
    if (length(purpose) <= 0 || length(info72) <= 0) return 1;
    const int limit = length(purpose) + length(info72);
    // With lengths of 140 and 210 the three texts may have 350 characters together, however they
    // are divided.
    const int joined = first.GetLength() + third.GetLength() + second.GetLength();
    if (joined <= limit) return 1;
    if (message)
        message->Format("Параметр \"%s\" формируется путем соединения следующих параметров:\r\n  - %s;\r\n  - "
                        "%s;\r\n  - %s.\r\nДлина сформированного значения не должна превышать %d символов. "
                        "Текущая длина %d символов.",
                        caption(purpose).GetString(), caption(purpose).GetString(), caption(info72).GetString(),
                        caption(latin).GetString(), limit, joined);
    return 0;
}

void AppendCountryName(long country, CString* lastAppended, CString* receiver, int limit) {
    if (!lastAppended || !receiver) return;
    sChoiceAnalytic code;
    code.AnalyticType = 18;
    code.AnalyticCode = country;
    if (code.Select(0, MainConnection) != 1) return;
    char name[sChoiceAnalytic::kContentsPartSize] = {};
    code.GetContentsPart(2, name);
    if (!lastAppended->IsEmpty()) {
        // "FIRM, ITALY" first loses ", ITALY" and then gets the new name. If the user has edited
        // that ending, it is not found and stays.
        const int at = receiver->Find(*lastAppended);
        if (at >= 0) *receiver = receiver->Left(at) + receiver->Mid(at + lastAppended->GetLength());
    }
    *lastAppended = CString(", ") + name;
    if (limit > 0 && receiver->GetLength() + lastAppended->GetLength() > limit) return;
    *receiver += *lastAppended;
}

} // namespace swift
