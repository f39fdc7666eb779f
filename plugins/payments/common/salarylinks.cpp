#include "salarylinks.h"

#include <cstdlib>
#include <cstring>

#include "squery.h"
#include "platform/win/mfc/wnd.h"

using CLIENT_SQUERY::sQuery;

namespace {

constexpr long kSalaryListType = 61;

CString NotFoundText(long id) {
    CString t;
    t.Format("Невозможно получить данные о запросе с идентификатором ID = %d.\r\nВозможно, данный запрос был "
             "удален "
             "либо не существует.",
             static_cast<int>(id));
    return t;
}

bool ListEdition(int edition) {
    return edition == 1 || edition == 17;
}

bool LinkEdition(int edition, const sSalaryLinkOptions& o) {
    return edition == 7 || (edition == 2 && o.accrualSheetsInEditionTwo);
}

} // namespace

CString SalaryLinkParam(const sQuery& q, const char* name, bool last) {
    CString value;
    for (const sInputParam& p : q.InputParams)
        if (std::strcmp(p.Name, name) == 0) {
            value = p.Value;
            if (!last) break;
        }
    return value;
}

long SalaryLinkNumber(const sQuery& q, const char* name, bool last) {
    return std::strtol(SalaryLinkParam(q, name, last).GetString(), nullptr, 10);
}

sSalaryLinkOptions PaymentOrderSalaryLinks(const char* listSentText) {
    sSalaryLinkOptions o;
    o.listSentText = listSentText;
    return o;
}

sSalaryLinkOptions CurrencyOrderSalaryLinks() {
    sSalaryLinkOptions o;
    o.listSentText = "Удаление данного документа не возможно, т.к. список на зачисления, ссылающийся на данный "
                     "платеж, уже подготовлен к отправке либо отправлен.\r\n\r\nПереведите список в состояние "
                     "\"Подготовлен\" и повторите попытку.";
    o.accrualSheetsInEditionTwo = false;
    o.questionNamesList = false;
    o.noEmptiesError = false;
    return o;
}

int SalaryLinkPrefDel(sQuery& q, int edition, const sSalaryLinkOptions& o) {
    if (ListEdition(edition)) {
        long listId = SalaryLinkNumber(q, "RefSalaryID", true);
        if (listId == 0) return 1;
        sQuery list;
        list.ID = listId;
        if (list.Load(nullptr, 1, 1, 1, nullptr) != 1 || list.QueryType != kSalaryListType) {
            q.Err.ErrorText = NotFoundText(listId);
            return 0;
        }
        long s = list.Err.Status;
        if (s == 13 || s == 17 || s == 18) {
            q.Err.ErrorText = o.listSentText;
            return 0;
        }
        return 1;
    }
    if (LinkEdition(edition, o)) {
        long listId = SalaryLinkNumber(q, "RefSalaryID", false);
        if (listId == 0) return 1;
        CString ask;
        if (!o.questionNamesList)
            ask.Format("Запрос (ID = %d) связан со списком зачисления.\r\nПри удалении данного запроса удалятся "
                       "и ссылки на него.\r\n\r\nПродолжить?",
                       static_cast<int>(q.ID));
        else
            ask.Format(edition == 7
                           ? "Запрос (ID = %d) связан со списком зачисления (ID = %d).\r\nПри удалении данного "
                             "запроса удалятся и ссылки на него.\r\n\r\nПродолжить?"
                           : "Запрос (ID = %d) связан с ведомостью начисленных выплат (ID = %d).\r\nПри удалении "
                             "данного запроса удалятся и ссылки на него.\r\n\r\nПродолжить?",
                       static_cast<int>(q.ID), static_cast<int>(listId));
        if (::MessageBox(nullptr, ask, "Предупреждение", MB_YESNO | MB_ICONWARNING) != IDYES) {
            if (o.noEmptiesError) q.Err.ErrorText.Empty();
            return 0;
        }
        sQuery list;
        list.ID = listId;
        if (list.Load(nullptr, 1, 1, 1, nullptr) == 1 && list.QueryType != 0 && list.Err.Status == 16)
            return 1;
        q.Err.ErrorText.Format(edition == 7
                                   ? "Невозможно удалить ссылки, т.к. список зачисления (ID = %d)\r\nне "
                                     "находится в статусе 16 - \"Подготовлен\" либо удален."
                                   : "Невозможно удалить ссылки, т.к. ведомость начисленных выплат (ID = "
                                     "%d)\r\nне находится в статусе 16 - \"Отложен\" либо удалена.",
                               static_cast<int>(listId));
        return 0;
    }
    return 1;
}

void SalaryLinkPostDel(sQuery& q, int edition, const sSalaryLinkOptions& o) {
    // After a deletion in editions 1 and 17 the list forgets the order (in 17
    // with the order's date and number): a link to a deleted order would stay.
    if (edition == 17 || edition == 1) {
        long listId = SalaryLinkNumber(q, "RefSalaryID", true);
        if (listId == 0) return;
        sQuery list;
        list.ID = listId;
        if (list.Load(nullptr, 1, 1, 1, nullptr) != 1 || list.QueryType != kSalaryListType) return;
        int side = 0;
        bool changed = false;
        for (sInputParam& p : list.InputParams) {
            int s = !std::strcmp(p.Name, "RefPltID1") ? 1 : !std::strcmp(p.Name, "RefPltID2") ? 2 : 0;
            if (s && std::strtol(p.Value.GetString(), nullptr, 10) == q.ID) {
                p.Value.Empty();
                side = s;
                changed = true;
            }
        }
        if (edition == 17 && side)
            for (sInputParam& p : list.InputParams) {
                const char* a = side == 1 ? "DatePP" : "CommisPPDate";
                const char* b = side == 1 ? "N_poruch" : "CommisPPNum";
                if (!std::strcmp(p.Name, a) || !std::strcmp(p.Name, b)) p.Value.Empty();
            }
        if (changed) list.Update(1, nullptr, 1);
    } else if (LinkEdition(edition, o)) {
        long listId = SalaryLinkNumber(q, "RefSalaryID", false);
        if (listId == 0) return;
        sQuery list;
        list.ID = listId;
        if (list.Load(nullptr, 1, 1, 1, nullptr) != 1) return;
        for (sInputParam& p : list.InputParams)
            if (!std::strcmp(p.Name, "ID_PP") && std::strtol(p.Value.GetString(), nullptr, 10) == q.ID) {
                p.Value.Empty();
                list.Update(1, nullptr, 1);
                return;
            }
    }
}
