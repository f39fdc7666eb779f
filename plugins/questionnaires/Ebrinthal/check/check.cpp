/*
 * Decides whether a guarantor questionnaire is accepted and, if so, fills in its print texts.
 * CheckQueryInternal reads the parameters, settles the register link and the kind of form, runs
 * the rules of that kind and writes the print texts last. A refusal travels as text, control and
 * tab page, with -1 where there is no control or page to point at. Mode 0 goes straight from
 * reading to the print texts.
 */
#include "check.h"

#include "catalogue.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/Ebrinthal/resource.h"
#include "plugins/questionnaires/common/querydlg.h"
#include "plugins/questionnaires/common/reestrlink.h"
#include "printvalues.h"
#include "rules.h"

namespace ebrinthal {

namespace {

// One record for the whole module. Caption searches it, so LoadQueryType has to run before a
// caption is asked for.
sQueryType g_type;

const char* const kUnboundQuestion =
    "Документ не может быть сохранен, т.к. он не привязан ни к одному запросу реестра документов из "
    "банка.\r\nСоздайте запрос из запроса реестра документов (500 тип) либо выполните импорт запроса с "
    "заданием параметров ReestrID и NumDoc,\r\nуказывающие на номер реестра и номер документа в "
    "реестре.\r\n\r\nЖелаете продолжить с выбором реестра?";

// The register link of a full check: the register document must still ask
// for the questionnaire; without one the user may pick it, and its numbers
// go into the query. False with the refusal (an empty text: the user said no).
bool Linked(Values& v, CWnd* window, long& reestrId, long& numDoc, int& kind, Refusal& refusal) {
    // Both numbers must be at least 1 to count as a link; with either missing the user is asked to
    // pick a document. On this path kind stays as the caller read it, since the numbers do not
    // change.
    if (reestrId >= 1 && numDoc >= 1) {
        const long rc = quest::ReestrDocExists(*MainConnection, reestrId, numDoc, kQueryType);
        if (rc == 1) return true;
        char text[kErrorTextSize] = {};
        GetErrorMessage(rc, text, *MainConnection);
        refusal = {CString(text), -1, -1};
        return false;
    }
    HWND owner = window ? window->GetSafeHwnd() : nullptr;
    if (::MessageBox(owner, kUnboundQuestion, "Сообщение", MB_YESNO | MB_ICONWARNING) != IDYES) {
        // The empty text makes the caller refuse without showing a second message after the user's
        // own No.
        refusal = {CString(), -1, -1};
        return false;
    }
    CString error;
    if (quest::CallSelectReestrDoc(kQueryType, &reestrId, &numDoc, &error, window, nullptr) != 1) {
        refusal = {error.IsEmpty() ? CString(kUnboundQuestion) : error, -1, -1};
        return false;
    }
    v.SetLong("ReestrID", reestrId);
    v.SetLong("NumDoc", numDoc);
    // The caller read the kind with the old numbers, so it is read again for the document just
    // picked; otherwise the rules would run for the wrong form.
    kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
    return true;
}

} // namespace

sQueryType& QueryTypeRecord() {
    return g_type;
}

void LoadQueryType() {
    quest::LoadQueryType(g_type, kQueryType);
}

CString Caption(const char* name) {
    const sQueryTypeParam* def = g_type.FindParamByName(name);
    return def ? CString(def->NameParam) : CString();
}

CString UnknownKindText(long reestrId, long numDoc) {
    CString text;
    // The text names the document before the register, so the arguments go in the reverse of the
    // parameter order.
    text.Format(
        "Не удалось определить вид анкеты поручителя (юридическое лицо или индивидуальный предприниматель), "
        "которую банк запрашивает по документу № %ld реестра № %ld.\r\nАнкету нельзя заполнить и сохранить, "
        "пока банк не уточнит реестр документов.",
        numDoc, reestrId);
    return text;
}

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int mode) {
    CModuleResourceManage resources(ResourceModule());
    return orn::checkmsg::Guard("CCordaviDlg::CheckQueryInternal", -11, [&]() -> int {
        LoadQueryType();
        Values v(*query);
        long reestrId = v.Number("ReestrID"), numDoc = v.Number("NumDoc");
        // Read in mode 0 as well, because the print texts depend on it. A draft whose kind is
        // unknown gets only the texts common to both forms.
        int kind = quest::GetReestrFormKind(kQueryType, reestrId, numDoc);
        if (mode != 0) {
            Refusal refusal;
            bool refused = !Linked(v, window, reestrId, numDoc, kind, refusal);
            // Without its kind the questionnaire would pass with none of its pages' rules.
            if (!refused && kind != quest::kFormOrganisation && kind != quest::kFormEntrepreneur) {
                refusal = {UnknownKindText(reestrId, numDoc), -1, -1};
                refused = true;
            }
            if (!refused) {
                Rules rules(v, kind);
                refused = rules.Refused();
                refusal = rules.refusal;
            }
            if (refused) {
                if (!refusal.text.IsEmpty())
                    orn::checkmsg::Show(window, orn::checkmsg::OnTab(window, refusal.page, refusal.text));
                if (ctrlId) *ctrlId = refusal.ctrl;
                // A refusal without a page, such as one about the register link, leaves the
                // caller's page as it was, while ctrlId above still becomes -1.
                if (page && refusal.page >= 0) *page = refusal.page;
                return -11;
            }
        }
        // Reached only by a draft or an accepted questionnaire; a refusal has returned before
        // this.
        WritePrintValues(v, kind);
        return 1;
    });
}

long CheckQuestionnaire(CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    int ctrlId = -1, page = -1;
    return CheckQueryInternal(query, parent, &ctrlId, &page, 1);
}

} // namespace ebrinthal
