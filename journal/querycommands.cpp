// The journal view's commands that change queries: create, edit, copy,
// delete, release for sending or withdraw, and the filter.
#include <algorithm>
#include <map>
#include <set>
#include <cstdio>
#include <cstring>
#include <exception>

#include "childframe.h"
#include "edition.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "dialogs.h"
#include "entrypoints.h"
#include "filtersheet.h"
#include "platform/marvosql/marvosql.h"
#include "paramdlg.h"
#include "querydoc.h"
#include "querymng.h"
#include "queryview.h"
#include "resource.h"
#include "pluginlib/travelcheck.h"
#include "pluginlib/typelists.h"
#include "viewtools.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

using CLIENT_SQUERY::sQuery;

namespace {

CParam CopyMarker(long id) {
    CString v;
    v.Format("%ld", id);
    return CParam("", "_CopyID", "N(9)", v);
}

bool Is13Digit(const Account& a) {
    return a.GetBalance() != 0;
}
bool IsIbanForm(const Account& a) {
    return a != Account() && a.GetBalance() == 0;
}

// The question before deleting queries that wait in the mailbox, by the mail
// module in use: 1 the older module, 2 this system's, 0 none (an empty text).
const char* QueryCommandsMailboxQuestion(long mailModule) {
    if (mailModule == 1)
        return "Внимание!\r\nВы пытаетесь удалить запрос с состоянием \"В почтовом ящике\".\r\nПри "
               "использовании почты CCMail, необходимо обязательно удалить этот запрос ИЗ ПОЧТОВОГО ЯЩИКА, "
               "иначе он будет отправлен в банк.\r\n(Вызов почты - кнопка "
               "\"Пуск\"\\Программы\\Велтрани\\Почта)"
               "\r\n\r\nПродолжить?";
    if (mailModule == 2)
        return "Внимание!\r\nВы пытаетесь удалить запрос с состоянием \"В почтовом ящике\".\r\nБудет "
               "выполнена попытка автоматического удаления письма из локального каталога почты.\r\n\r\n"
               "Продолжить?";
    return "";
}

// Whether the stored text differs: the account or a parameter's value.
bool QueryTextChanged(const sQuery& before, const sQuery& after) {
    if (!(before.Account == after.Account)) return true;
    std::map<std::string, std::string> was, is;
    for (const auto& p : before.InputParams)
        was[p.Name] = p.Value.GetString();
    for (const auto& p : after.InputParams)
        is[p.Name] = p.Value.GetString();
    return was != is;
}

} // namespace

// The ribbon journal's commands of single keys act only while the list has
// the keyboard focus: a key typed into a field of the ribbon leaves it alone.
bool CQueryView::KeysReachList() const {
    return !Edition().ribbon || ::GetFocus() == m_hWnd;
}

void CQueryView::OnAdd() {
    if (!KeysReachList()) return;
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    if (doc->m_AllTypes) {
        CNewQueryDialog dialog(&doc->m_QueryTypes, 'a', nullptr);
        if (dialog.DoModal() != IDOK) return;
        if (!doc->PrepareForQueryType(dialog.m_Type, dialog.m_Account)) return;
    } else if (doc->m_RubAccounts || doc->m_CurAccounts) {
        CAccDialog dialog(doc->m_RubAccounts ? 'r' : 'v', nullptr);
        if (dialog.DoModal() != IDOK) return;
        doc->m_QueryAccount = dialog.m_Account;
    }
    FillClientParams(doc->m_Lists.Params, doc->m_QueryType.QueryType, &doc->m_QueryAccount);
    AddOrEdit(0, 0, FALSE, FALSE);
}

int CQueryView::FillVectorParameters(const sQuery& q) {
    CQueryDocument* doc = GetDoc();
    for (const auto& p : q.InputParams)
        if (CParam* column = doc->FindParamFromID(p.Name)) column->Value = p.Value;
    doc->m_Lists.Params.push_back(CopyMarker(q.ID));
    return 1;
}

void CQueryView::OnEdit() {
    if (!KeysReachList() || !CommandAllowed(Edition().editCommand)) return;
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    sQuery q;
    if (!doc || !row || !doc->GetQuery(RowToIndex(row), &q)) return;
    q.Load(nullptr, 1, 1, 1, nullptr);
    if (IsQueryReadyToSendAndCoding(q)) {
        MessageBox("Нельзя редактировать запрос - активную операцию с состоянием \"Готов к отправке\".\n\n"
                   "Необходимо сначала перевести этот запрос в состояние \"Подготовлен\" и только потом "
                   "редактировать!\n(Для этого нажмите клавишу '-' на этом запросе)",
                   "Ошибка", MB_OK | MB_ICONERROR);
        SelectRange(CGXRange().SetRows(row));
        return;
    }
    if (!doc->PrepareForQueryType(q.QueryType, q.Account)) return;
    if (IsEditableState(q)) {
        FillVectorParameters(q);
        FillClientParams(doc->m_Lists.Params, doc->m_QueryType.QueryType, &q.Account);
        AddOrEdit(1, q.ID, FALSE, FALSE);
        return;
    }
    long first, view, change;
    CheckQueryViewRight(&first, &view, &change, &q);
    if (view == 1) OnPrint();
}

void CQueryView::OnInscopy() {
    if (!KeysReachList() || !CommandAllowed(Edition().copyCommand)) return;
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    sQuery q;
    if (!doc || !row || !doc->GetQuery(RowToIndex(row), &q)) return;
    if (!doc->PrepareForQueryType(q.QueryType, q.Account)) return;
    FillVectorParameters(q);
    FillClientParams(doc->m_Lists.Params, doc->m_QueryType.QueryType, &q.Account);
    AddOrEdit(2, q.ID, FALSE, FALSE);
}

void CQueryView::OnInscopyAcc() {
    if (!KeysReachList() || !CommandAllowed(ID_Q_COPY_ACC)) return;
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    sQuery q;
    if (!doc || !row || !doc->GetQuery(RowToIndex(row), &q)) return;
    const Account remembered = doc->m_QueryAccount;
    Account proposal = q.Account;
    sQueryType* type = doc->FindQueryTypePtr(q.QueryType);
    if (!type) return;
    sQueryType copy = *type;
    CQueryAccSelectDlg choice(&proposal, &copy, this);
    if (choice.DoModal() != IDOK) return;
    doc->PrepareForQueryType(q.QueryType, proposal);
    FillVectorParameters(q);
    FillClientParams(doc->m_Lists.Params, doc->m_QueryType.QueryType, &proposal);
    doc->m_QueryAccount = proposal;
    AddOrEdit(2, q.ID, FALSE, TRUE);
    doc->m_QueryAccount = remembered;
}

void CQueryView::AddOrEdit(long mode, long queryId, BOOL fromTemplate, BOOL otherAccount) {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return;
    doc->Unlock();
    const CString module = QueryTypeModule(doc->m_QueryType);
    const int dot = module.ReverseFind('.');
    const CString name = dot >= 0 ? module.Left(dot) : module;
    CString ext = dot >= 0 ? module.Mid(dot) : CString();
    ext.MakeLower();
    if (name.IsEmpty()) {
        MessageBox("Документ не редактируется.", "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    if (CString refused; !CheckModuleSetting(module, "OrnQueryTypes.Module", refused)) {
        MessageBox(refused, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    const GlobalData* g = GetGlobalData();
    sQuery source;
    long state = 0;
    if ((mode == 1 || mode == 2) && !fromTemplate) {
        const ROWCOL row = CurrentDataRow();
        if (!row || !doc->GetQuery(RowToIndex(row), &source)) return;
        source.Load(nullptr, 1, 1, 1, nullptr);
        state = source.Err.Status;
    }
    // The text as it was before the form (the manager's form changes source).
    const sQuery before = source;
    // The newest query shown before the form: one above it is what the form made.
    long newestBefore = 0;
    if (doc->TryLock()) {
        for (const sJournalRow* r : doc->m_AllRows)
            newestBefore = std::max(newestBefore, r->ID);
        doc->Unlock();
    }
    // The rows were read: the form works on copies and the IDs, so the open
    // journals take what it and the windows it opens store while it is open.
    const RowsLetGo rowsLetGo;
    sQuery record;
    // Whether the record for the online step knows the stored query: a copy
    // made by the plug-in's own form does not tell its new ID.
    bool recordKnown = true;
    bool stored = false;
    long currency = 0;
    CIQueryMng* mng = doc->QueryMng();
    bool fallBack = mng == nullptr;
    if (mng) {
        int rc;
        record.QueryType = doc->m_QueryType.QueryType;
        record.Account = doc->m_QueryAccount;
        record.Err.Status = state;
        if (mode == 0) {
            rc = mng->New(&record, 0);
        } else if (mode == 2 && fromTemplate) {
            if (queryId > 0) {
                bool set = false;
                for (auto& p : doc->m_Lists.Params)
                    if (p.Name == "_CopyID") p.Value.Format("%ld", queryId), set = true;
                if (!set) doc->m_Lists.Params.push_back(CopyMarker(queryId));
            }
            record.SetParams(doc->m_Lists.Params);
            rc = mng->NewCopy(&record, nullptr, 0);
        } else if (mode == 2) {
            if (g->IbanMode == 1 && !otherAccount && IsIbanForm(doc->m_JournalAccount) &&
                Is13Digit(source.Account))
                record.Account = doc->m_JournalAccount;
            rc = mng->NewCopy(&record, &source, 0);
        } else {
            rc = mng->Modify(&source, 0);
            record.ID = queryId;
        }
        const CString error = mng->GetErrorText();
        if (rc == 1 || (rc == 2 && error.IsEmpty())) {
            stored = rc == 1;
        } else if (rc < 0) {
            return;
        } else {
            fallBack = true;
        }
    }
    if (fallBack) {
        if (g->IbanMode == 1 && mode == 2 && !fromTemplate && !otherAccount &&
            IsIbanForm(doc->m_JournalAccount) && Is13Digit(source.Account) && Is13Digit(doc->m_QueryAccount))
            doc->m_QueryAccount = doc->m_JournalAccount;
        if (g->IbanMode == 1 && Is13Digit(doc->m_QueryAccount)) {
            char text[64] = {};
            doc->m_QueryAccount.ToStr(text, 0);
            const long kind = doc->m_QueryType.AccountKind;
            currency = kind == 1 ? g->NatCurrency : kind == 2 ? -933 : 0;
            IBAN iban;
            long client = 0, key = 0;
            const int r =
                GetIbanAccBy13Acc(doc->m_QueryAccount, currency, iban, client, key, MainConnection, this);
            if (r == 0) return;
            doc->m_QueryAccount = r == 1 ? Account(0, client, key) : Account();
            if (doc->m_QueryAccount == Account()) {
                CString message;
                message.Format("Копия из счета %s не возможна.\r\nНе найден счет соответствия в формате IBAN",
                               text);
                MessageBox(message, "Ошибка", MB_OK | MB_ICONWARNING);
                return;
            }
        }
        long id = queryId, status = state;
        if (ext == ".rc") {
            CParamDialog form(this, &doc->m_QueryType, &doc->m_Lists.Params, &doc->m_QueryAccount,
                              static_cast<int>(mode), &id, &status);
            if (form.DoModal() != IDOK) return;
            // The form tells the new query's ID and state.
            record.ID = id;
            state = status;
            stored = true;
        } else if (ext == ".dll") {
            const CString folder = orn::path::ProgramFolder();
            CString path = folder + "\\res\\" + name + ext;
            HMODULE h = LoadLibrary(path);
            if (!h) h = LoadLibrary(folder + "\\" + name + ext);
            if (!h) {
                CString m;
                m.Format("Не могу загрузить модуль %s", path.GetString());
                MessageBox(m, "Ошибка", MB_OK | MB_ICONERROR);
                return;
            }
            if (auto set = reinterpret_cast<PFN_SETQUERYTYPE>(GetProcAddress(h, ENTRY_SETQUERYTYPE)))
                set(doc->m_QueryType.QueryType);
            auto add = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(h, ENTRY_ADDEDITQUERY));
            if (!add) {
                FreeLibrary(h);
                CString m;
                m.Format("В модуле %s%s не найдена функция AddEditQuery.", name.GetString(), ext.GetString());
                MessageBox(m, "Ошибка", MB_OK | MB_ICONERROR);
                return;
            }
            const int rc =
                add(static_cast<int>(mode), &doc->m_Lists.Params, &doc->m_QueryAccount, queryId, state, this);
            // Entries the plug-in put into the list were made by its code, their destructor
            // is the module's: the list takes copies of its own while the module is still there.
            {
                CParamVector own(doc->m_Lists.Params.begin(), doc->m_Lists.Params.end());
                doc->m_Lists.Params.swap(own);
            }
            FreeLibrary(h);
            if (rc != 1) return;
            // The plug-in's own form does not tell the new ID of a copy or a new query.
            recordKnown = mode == 1;
            stored = true;
        } else {
            return;
        }
        record.ID = mode == 1 ? queryId : record.ID;
        record.Curr = currency;
    }
    // A query whose text the form changed no longer carries the signatures
    // of the text as it was: the row shows the signatures it needs.
    if (stored && mode == 1 && queryId > 0 && !fromTemplate) {
        sQuery now;
        now.ID = queryId;
        if (now.Load(nullptr, 1, 1, 1, nullptr) == 1 && QueryTextChanged(before, now)) DeleteSign(now, "");
    }
    record.QueryType = doc->m_QueryType.QueryType;
    record.Account = doc->m_QueryAccount;
    record.Err.Status = stored && mode != 1 && record.ID > 0 ? record.Err.Status : state;
    if (stored && recordKnown && record.ID > 0 && !doc->m_OnlineRunning) {
        sQuery check;
        check.ID = record.ID;
        if (check.Load(nullptr, 1, 1, 0, nullptr) == 1 && check.Err.Status == 17) {
            if (const long code = CheckOnlineMode(check.QueryType); code > 0) {
                check.Err.Status = 50;
                // A store the database refused leaves the query where it was: it is shown, and
                // no online processing starts that nothing would end.
                if (const long rc = check.Update(0, MainConnection, 1); rc != 1) {
                    ShowError(rc);
                } else {
                    doc->m_OnlineQuery = check;
                    doc->m_OnlineRunning = doc->m_OnlineSecond = 1;
                    doc->m_OnlineCode = code;
                }
            }
        }
    }
    if (g->IbanMode == 1) doc->m_QueryAccount = doc->m_JournalAccount;
    // The stored query becomes the current row, so that F4 and "+" act on it;
    // a form that does not tell a new query's ID has made the newest one.
    if (stored && (!doc->IsLoading() || doc->QuietLoad())) {
        if (record.ID > 0 && (recordKnown || mode == 1)) {
            doc->m_CurrentAfterLoad = record.ID;
        } else {
            doc->m_CurrentAfterLoad = -1;
            doc->m_CurrentAbove = newestBefore;
        }
    }
    Refresh();
}

long CQueryView::MainDeleteQuery(long index) {
    CQueryDocument* doc = GetDoc();
    sQuery q;
    if (!doc || !doc->GetQuery(index, &q)) return 0;
    if (CIQueryMng* mng = doc->QueryMng()) {
        const int rc = mng->Delete(&q, 0);
        if (rc == 0 && mng->GetErrorText()[0])
            MessageBox(mng->GetErrorText(), "Сообщение", MB_OK | MB_ICONWARNING);
        return rc;
    }
    long id = q.ID;
    MainConnection->SetProcCmd("OrnQueryDelete");
    MainConnection->SetParam("@ID", &id);
    return MainConnection->ExecProc();
}

void CQueryView::OnDel() {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return;
    doc->Unlock();
    if (!KeysReachList()) return;
    try {
        CWaitCursor wait;
        CRowColArray rows;
        GetSelectedRows(rows);
        const long counted = static_cast<long>(rows.GetSize());
        std::vector<ROWCOL> selection;
        // One row or several, only those his rights let him change.
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            sQuery q;
            long first, view, change;
            if (doc->GetQuery(RowToIndex(rows[i]), &q)) {
                CheckQueryViewRight(&first, &view, &change, &q);
                if (change == 0) continue;
            }
            selection.push_back(rows[i]);
        }
        if (selection.empty()) return;
        CString question;
        if (counted == 1) {
            if (RowToIndex(selection[0]) >= static_cast<long>(doc->m_Rows.size())) return;
            question = "Вы действительно хотите удалить выделенный запрос?";
        } else {
            question.Format("Вы действительно хотите удалить %d выделенных запросов?",
                            static_cast<int>(counted));
        }
        if (MessageBox(question, "Подтверждение", MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING) != IDOK)
            return;
        long type9 = 0, inMailbox = 0, locked = 0;
        std::vector<ROWCOL> keep;
        for (ROWCOL row : selection) {
            if (RowToIndex(row) >= static_cast<long>(doc->m_Rows.size())) continue;
            sQuery q;
            if (!doc->GetQuery(RowToIndex(row), &q)) return;
            if (q.Err.Status == 13 && q.QueryType == 9) {
                ++type9;
                continue;
            }
            if (q.Err.Status == 13) ++inMailbox;
            if (IsQueryReadyToSendAndCoding(q)) {
                ++locked;
                continue;
            }
            keep.push_back(row);
        }
        if (type9)
            MessageBox(
                "Внимание!\r\nВы пытаетесь удалить запрос типа 9 - \"Рублевая платежка\" с состоянием \"В "
                "почтовом ящике\".\r\nЭта операция не доступна для выполнения.",
                "Предупреждение", MB_OK | MB_ICONERROR);
        // The mail module of the task table decides who removes the waiting
        // letter: the user in the older module's mailbox, or this system's
        // mail module's local folder below.
        const long mailModule = inMailbox ? UseMailInSystem() : 0;
        if (inMailbox && MessageBox(QueryCommandsMailboxQuestion(mailModule), "Предупреждение",
                                    MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        if (locked)
            MessageBox(
                "Вы пытаетесь удалить запрос - активную операцию с состоянием \"Готов к отправке\".\n\n"
                "Необходимо сначала перевести этот запрос в состояние \"Подготовлен\" и только потом "
                "удалять!\n(Для этого нажмите клавишу '-' на этом запросе)",
                "Ошибка", MB_OK | MB_ICONWARNING);
        long deleted = 0;
        for (ROWCOL row : keep) {
            sQuery q;
            if (mailModule == 2 && doc->GetQuery(RowToIndex(row), &q) && q.Err.Status == 13) {
                // The letter waiting in the local mail folder goes first, or the query stays.
                const sQueryType* type = doc->FindQueryTypePtr(q.QueryType);
                CString error;
                if (type && !DeleteFromMailBox(q, *type, error)) {
                    MessageBox(error, "Сообщение", MB_OK | MB_ICONERROR);
                    continue;
                }
            }
            const long rc = MainDeleteQuery(RowToIndex(row));
            if (rc < 0) {
                ShowError(rc);
                if (keep.size() > 1 &&
                    MessageBox("Продолжить?", "Подтверждение", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
                    break;
            }
            if (rc == 1) ++deleted;
            CString status;
            status.Format("Удалено %d запросов...", static_cast<int>(deleted));
            if (doc->m_pFrame) doc->m_pFrame->SetStatusText(status);
        }
        CString report;
        report.Format("Удалено запросов: %d из %d", static_cast<int>(deleted), static_cast<int>(keep.size()));
        MessageBox(report, "Отчет удаления",
                   MB_OK | (deleted == static_cast<long>(keep.size()) ? MB_ICONINFORMATION : MB_ICONWARNING));
        if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
        ClearSelection();
        if (deleted > 0) Refresh();
    } catch (...) {
        ShowException("CQueryView::OnDel");
    }
}

long CQueryView::MainEnableDisableQuery(long target, long index) {
    CQueryDocument* doc = GetDoc();
    if (!doc || !doc->TryLock()) return 0;
    if (index < 0 || index >= static_cast<long>(doc->m_Rows.size())) {
        doc->Unlock();
        return 0;
    }
    sJournalRow* row = doc->m_Rows[index];
    sQuery query;
    row->ToQuery(query);
    doc->Unlock();
    sQuery* q = &query;
    // The row shows the query as read back here, whichever way this ends; a
    // list read anew meanwhile holds it as stored already.
    struct PackBack {
        CQueryDocument* doc;
        sJournalRow* row;
        long index;
        const sQuery& query;
        ~PackBack() {
            if (!doc->TryLock()) return;
            if (index < static_cast<long>(doc->m_Rows.size()) && doc->m_Rows[index] == row)
                row->Pack(query, doc->KeepName(query.TypeName));
            doc->Unlock();
            doc->ForgetUsersSignatures(query.ID);
        }
    } packBack{doc, row, index, query};
    q->Load(nullptr, 1, 1, 1, nullptr);
    const long previous = q->Err.Status;
    CIQueryMng* mng = doc->QueryMng();
    if (mng && mng->IsChangeState(0, q, static_cast<int>(target), 0) == 0) {
        MessageBox(mng->GetErrorText(), "Сообщение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // A query that cannot travel is not let go: signed, it would only wait
    // for a session that refuses it.
    if (target == 17)
        if (const sQueryType* type = doc->FindQueryTypePtr(q->QueryType)) {
            const CString problem = QueryTravelProblem(*q, *type);
            if (!problem.IsEmpty()) {
                MessageBox(QueryTravelRefusal(*q, *type, problem), "Сообщение", MB_OK | MB_ICONWARNING);
                return 0;
            }
        }
    const COrnError saved = q->Err;
    long rc = 1;
    bool left28 = false;
    if (target == 17) {
        const long remembered = q->Err.Status;
        q->Err.Status = 16;
        rc = CreateSign(*q);
        left28 = q->Err.Status == 28;
        if (rc != 1) q->Err.Status = remembered;
    }
    if (rc == 1 || (rc == -179 && q->Err.Status == 17)) {
        // A query still lacking a signature is stored as such, never as ready to send.
        q->Err.Status = left28 ? 28 : target;
        q->Err.ErrorType = 0;
        q->Err.Error = 0;
        const long stored = q->Update(0, MainConnection, 1);
        if (stored == 1) {
            if (mng) {
                mng->NotifyChangeState(0, q, static_cast<int>(previous), 0);
                if (mng->GetErrorText()[0])
                    MessageBox(mng->GetErrorText(), "Сообщение", MB_OK | MB_ICONINFORMATION);
            }
        } else {
            q->Err = saved;
            ShowError(stored);
        }
    }
    // The row shows what is stored, also when a failed signing took back the
    // signatures it had.
    q->Load(nullptr, 1, 1, 1, nullptr);
    return rc;
}

void CQueryView::EnableDisableSend(long target) {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CRowColArray rows;
    GetSelectedRows(rows);
    std::vector<ROWCOL> kept;
    std::set<ROWCOL> awaiting; // letting go one that may be at the bank frees it, warned
    bool refused = false;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        sQuery q;
        if (!doc->GetQuery(RowToIndex(rows[i]), &q)) return;
        const long s = q.Err.Status;
        const bool waits = target == 17 && AwaitsBank(q);
        const bool eligible = waits || (target == 17 ? (s == 16 || s == 28) : (s == 17 || s == 28));
        if (!eligible) continue;
        // A query the user's rights keep from him is neither signed nor held back.
        if (!SendSwitchAllowed(target, q)) {
            refused = true;
            continue;
        }
        kept.push_back(rows[i]);
        if (waits) awaiting.insert(rows[i]);
    }
    if (kept.empty() && refused) {
        ShowError(-232);
        return;
    }
    if (kept.empty()) {
        MessageBox(target == 17 ? "Не выделен ни один запрос с состоянием \"Подготовлен\"!"
                                : "Не выделен ни один запрос с состоянием \"Готов к отправке\"!",
                   "Сообщение", MB_OK | MB_ICONWARNING);
        return;
    }
    if (kept.size() > 1) {
        CString q;
        q.Format("Вы действительно хотите %s отправку в банк %d выделенных запросов?",
                 target == 17 ? "разрешить" : "запретить", static_cast<int>(kept.size()));
        if (MessageBox(q, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    }
    CWaitCursor wait;
    for (size_t j = 0; j < kept.size(); ++j) {
        CString status;
        status.Format("Обрабатывается запрос %d из %d...", static_cast<int>(j + 1),
                      static_cast<int>(kept.size()));
        if (doc->m_pFrame) doc->m_pFrame->SetStatusText(status);
        const long rc = awaiting.count(kept[j]) ? FreeAwaitingQuery(RowToIndex(kept[j]))
                                                : MainEnableDisableQuery(target, RowToIndex(kept[j]));
        if (doc->m_BankNo == 2 && target == 17 && j + 1 == kept.size() && m_hInstruction) {
            FreeLibrary(m_hInstruction);
            m_hInstruction = nullptr;
        }
        if (rc != 1 && kept.size() > 1 && j + 1 < kept.size() &&
            MessageBox("Продолжить?", "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Ошибка при обработке запроса");
            Redraw();
            return;
        }
    }
    if (doc->m_pFrame) doc->m_pFrame->SetStatusText("Готово!");
    Redraw();
    ClearSelection();
    if (kept.size() == 1) {
        ROWCOL row = 0, col = 0;
        if (GetCurrentCell(row, col) && row < GetRowCount()) SetCurrentCell(row + 1, col);
    }
}

void CQueryView::OnEnableSend() {
    if (!KeysReachList()) return;
    try {
        EnableDisableSend(17);
    } catch (...) {
        ShowException("CQueryView::OnEnableSend");
    }
}

void CQueryView::OnDisableSend() {
    if (!KeysReachList()) return;
    try {
        EnableDisableSend(16);
    } catch (...) {
        ShowException("CQueryView::OnDisableSend");
    }
}

void CQueryView::OnFilter() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CFiltrPropSheet sheet(doc, this);
    if (sheet.DoModal() != IDOK) return;
    if (sheet.m_NeedReload) {
        doc->m_DateFrom = doc->m_CreateFrom;
        doc->m_DateTo = doc->m_CreateTo;
        doc->m_LoadOfficer = doc->m_FilterOfficer;
        doc->m_LoadQueryID = doc->m_FilterID;
        Refresh();
    } else {
        doc->Remove();
        Redraw();
    }
}
