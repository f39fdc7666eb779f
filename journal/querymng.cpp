#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "dialogs.h"
#include "selectdlg.h"
#include "platform/marvosql/marvosql.h"
#include "paramdlg.h"
#include "queryview.h"
#include "querymngimpl.h"
#include "resource.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/ftable.h"
#include "pluginlib/typelists.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

using CLIENT_SQUERY::sQuery;

IMPLEMENT_DYNCREATE(CQueryMng, CIQueryMng)

namespace {

// A failure raised inside an operation: its text becomes the error text.
struct Failure {
    CString text;
};

// A system error raised inside an operation.
struct SystemFailure {
    unsigned long code;
};

CString LoadText(UINT id) {
    CString s;
    if (!s.LoadString(id)) s.Empty();
    return s;
}

std::vector<CParam> TypeParams(const sInquiry& e) {
    std::vector<CParam> list;
    for (const auto& d : e.Type.Params)
        if (d.Direction == 0) list.emplace_back(d.NameParam, d.IdParam, d.Type);
    return list;
}

// The value of the first input parameter of exactly that name, or empty.
CString ValueOf(const sQuery& q, const CString& name) {
    for (const auto& p : q.InputParams)
        if (name == p.Name) return p.Value;
    return CString();
}

// A query stores its parameters under the part of the form name after the
// group ("Letter.Subject" is stored as "Subject"): a value is found by the
// whole name, else by that part, or edits and copies would come up empty.
void TakeValues(std::vector<CParam>& list, const sQuery& q) {
    for (auto& p : list) {
        bool found = false;
        for (const auto& stored : q.InputParams)
            if (p.Name == stored.Name) {
                p.Value = stored.Value, found = true;
                break;
            }
        if (!found) p.Value = ValueOf(q, p.ShortName());
    }
}

CParam CopyMarker(const CString& value) {
    return CParam("", "_CopyID", "N(9)", value);
}

// The names of the working copies a query's files ("_FTable") left in the
// program's "TXT" folder, where the mail session reads them: the bare names
// of its rows, or of the copies its rows record ("RealTXTPath") lying in
// this installation's folder itself. A name from the database that is no
// bare name of a file (a folder in it, "..") names no copy of its.
std::vector<std::string> TxtCopies(const sQuery& q) {
    CString table;
    q.GetParam("_FTable", table);
    std::vector<std::string> copies;
    if (table.IsEmpty()) return copies;
    std::vector<CString> listed;
    CString error;
    const bool real = table.Find("RealTXTPath") >= 0;
    if (real) {
        std::vector<sFTableRow> rows;
        if (!ParseFTable(table, "_FTable", "", rows, error)) return copies;
        MakeFTableRealPath(listed, rows, 1);
    } else if (!GetFTableFileList(table, "_FTable", "", listed, error, 1)) {
        return copies;
    }
    const std::string folder = orn::path::NativeString(orn::path::InProgramFolder("TXT"));
    for (const CString& one : listed) {
        std::string name = one.str();
        if (real) {
            const size_t cut = name.find_last_of("\\/");
            if (cut == std::string::npos ||
                orn::path::NativeString(CString(name.substr(0, cut).c_str())) != folder)
                continue;
            name = name.substr(cut + 1);
        }
        if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string::npos)
            continue;
        copies.push_back(name);
    }
    return copies;
}

// Removes the working copies of a deleted query's files from the program's
// "TXT" folder once its delete has committed, those no other stored document
// names: only a file lying in that folder itself, never through a link. A
// copy that cannot be removed stays, and the delete stands.
void RemoveTxtCopies(MarvoSql& sql, long id, const std::vector<std::string>& copies) {
    if (copies.empty()) return;
    const std::string folder = orn::path::NativeString(orn::path::InProgramFolder("TXT"));
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    for (const std::string& name : copies) {
        struct stat info {};
        if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (CopyNamedElsewhere(sql, id, CString(name.c_str()))) continue;
        unlinkat(dir, name.c_str(), 0);
    }
    close(dir);
}

} // namespace

CQueryMng::CQueryMng() {
    m_cache.reserve(200);
}

CQueryMng::~CQueryMng() {
    for (auto& [type, entry] : m_cache)
        if (entry->Module) FreeLibrary(entry->Module);
    m_cache.clear();
}

CWnd* CQueryMng::Parent() const {
    return m_wnd ? CWnd::FromHandle(m_wnd) : nullptr;
}

// The frame of every operation: the journal's resources, an empty error
// text, and the three kinds of failure.
template <class R, class Body> R CQueryMng::Guard(const char* operation, R failed, Body body) {
    CModuleResourceManage resources(JournalModule());
    m_error.Empty();
    try {
        return body();
    } catch (const Failure& f) {
        m_error = f.text;
    } catch (const SystemFailure& s) {
        m_error.Format("Произошла системная ошибка:\r\n%s", std::strerror(static_cast<int>(s.code)));
    } catch (...) {
        m_error.Format("Исключительная ситуация в CQueryMng::%s.\r\nОбратитесь к разработчикам.", operation);
        ::MessageBox(m_wnd, m_error, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return failed;
}

sInquiry* CQueryMng::_GetInquiry(long queryType) {
    return Guard<sInquiry*>("_GetInquiry", nullptr, [&] { return LoadInquiry(queryType); });
}

sInquiry* CQueryMng::LoadInquiry(long queryType) {
    if (auto it = m_cache.find(static_cast<DWORD>(queryType)); it != m_cache.end()) return it->second.get();
    const CString folder = orn::path::ProgramFolder();
    auto e = std::make_unique<sInquiry>();
    e->Type.QueryType = queryType;
    e->Type.Load(MainConnection);
    if (e->Type.Name[0] == 0) {
        CString text;
        text.Format(LoadText(IDS_NO_TYPE), static_cast<int>(queryType));
        throw Failure{text};
    }
    e->Type.LoadParams(0, MainConnection, 1);
    const size_t len = strnlen(e->Type.Module, sizeof e->Type.Module);
    const char last = len ? e->Type.Module[len - 1] : 0;
    if (last == 'l' || last == 'L') {
        CString module(e->Type.Module, static_cast<int>(len));
        if (CString refused; !CheckModuleSetting(module, "OrnQueryTypes.Module", refused))
            throw Failure{refused};
        CString path;
        path.Format("%s\\Res\\%s", folder.GetString(), module.GetString());
        e->Module = LoadLibrary(path);
        if (!e->Module) {
            path.Format("%s\\%s", folder.GetString(), module.GetString());
            e->Module = LoadLibrary(path);
        }
        if (!e->Module) {
            CString text;
            text.Format(LoadText(IDS_NO_MODULE), module.GetString());
            throw Failure{text};
        }
        struct Entry {
            const char* name;
            FARPROC* slot;
        };
        const Entry entries[] = {{ENTRY_NEWEDITQUERY, reinterpret_cast<FARPROC*>(&e->NewEdit)},
                                 {ENTRY_PREFDELQUERY, reinterpret_cast<FARPROC*>(&e->PrefDel)},
                                 {ENTRY_POSTDELQUERY, reinterpret_cast<FARPROC*>(&e->PostDel)},
                                 {ENTRY_PREFSTATEQUERY, reinterpret_cast<FARPROC*>(&e->PrefState)},
                                 {ENTRY_POSTSTATEQUERY, reinterpret_cast<FARPROC*>(&e->PostState)}};
        for (const auto& entry : entries) {
            *entry.slot = GetProcAddress(e->Module, entry.name);
            if (!*entry.slot) {
                FreeLibrary(e->Module);
                CString text;
                text.Format(LoadText(IDS_NO_ENTRY), entry.name, static_cast<int>(queryType));
                throw Failure{text};
            }
        }
    }
    sInquiry* made = e.get();
    m_cache[static_cast<DWORD>(queryType)] = std::move(e);
    return made;
}

int CQueryMng::RunForm(sInquiry* e, int mode, std::vector<CParam>& params, sQuery* q) {
    // The form works on copies and the query's ID, whoever opened it (the
    // journal's command, the mail's offer of the queries its answers left
    // waiting): the open journals take what it and the windows it opens store.
    const CQueryView::RowsLetGo rowsLetGo;
    int rc;
    if (e->Module) {
        rc = e->NewEdit(mode, &params, &q->Account, &q->ID, &q->Err.Status, Parent());
    } else {
        CParamDialog form(Parent(), &e->Type, &params, &q->Account, mode, &q->ID, &q->Err.Status);
        rc = static_cast<int>(form.DoModal());
    }
    if (rc == 1) q->SetParams(params);
    return rc;
}

int CQueryMng::New(sQuery* q, int) {
    return Guard("New", 2, [&] {
        if (!q) throw Failure{"Нет запроса"};
        sInquiry* e = LoadInquiry(q->QueryType);
        std::vector<CParam> params = TypeParams(*e);
        FillClientParams(params, q->QueryType, &q->Account);
        return RunForm(e, QUERY_MODE_NEW, params, q);
    });
}

int CQueryMng::Modify(sQuery* q, int) {
    return Guard("Modify", 2, [&] {
        if (!q) throw Failure{"Нет запроса"};
        sInquiry* e = LoadInquiry(q->QueryType);
        std::vector<CParam> params = TypeParams(*e);
        TakeValues(params, *q);
        FillClientParams(params, q->QueryType, &q->Account);
        return RunForm(e, QUERY_MODE_EDIT, params, q);
    });
}

int CQueryMng::NewCopy(sQuery* q, sQuery* source, int) {
    return Guard("NewCopy", 2, [&] {
        if (!q) throw Failure{"Нет запроса"};
        sInquiry* e = LoadInquiry(q->QueryType);
        if (q->Account == Account() && e->Type.AccountKind != 0) {
            CQueryAccSelectDlg choice(&q->Account, &e->Type, Parent());
            if (choice.DoModal() != IDOK) return 2;
        }
        const GlobalData* g = GetGlobalData();
        if (g->IbanMode == 1 && q->Account.GetBalance() != 0) {
            long currency = e->Type.AccountKind == 1 ? g->NatCurrency : e->Type.AccountKind == 2 ? -933 : 0;
            char text[64] = {};
            q->Account.ToStr(text, 0);
            Account found;
            IBAN iban;
            long client = 0, key = 0;
            const int r =
                GetIbanAccBy13Acc(q->Account, currency, iban, client, key, MainConnection, Parent());
            if (r == 0) return -1;
            if (r == 1) {
                found = Account(0, client, key);
                q->Curr = currency;
            } else if (r == -1) {
                CAccDialog dialog(e->Type.AccountKind == 2 ? 'v' : 'r', nullptr);
                if (dialog.DoModal() != IDOK) return -1;
                found = dialog.m_Account;
            }
            if (found == Account()) {
                CString message;
                message.Format("Копия из счета %s не возможна.\r\nНе найден счет соответствия в формате IBAN",
                               text);
                ::MessageBox(m_wnd, message, "Ошибка", MB_OK | MB_ICONWARNING);
                return -1;
            }
            q->Account = found;
        }
        std::vector<CParam> params = TypeParams(*e);
        if (source) {
            TakeValues(params, *source);
            CString id;
            id.Format("%d", static_cast<int>(source->ID));
            params.push_back(CopyMarker(id));
        } else {
            TakeValues(params, *q);
            const CString copied = ValueOf(*q, "_CopyID");
            if (!copied.IsEmpty()) params.push_back(CopyMarker(copied));
        }
        FillClientParams(params, q->QueryType, &q->Account);
        return RunForm(e, QUERY_MODE_COPY, params, q);
    });
}

int CQueryMng::Delete(sQuery* q, int) {
    return Guard("Delete", 0, [&] {
        if (!q) throw Failure{"Нет запроса"};
        if (!IsDelQuery(0, q, 0)) return 0;
        // A connection of its own, so that MainConnection's state stays as it was.
        long rc;
        {
            MarvoSql own;
            own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
            long id = q->ID;
            // The files it names, as stored: the copies they left go with it.
            sQuery stored;
            stored.ID = id;
            const std::vector<std::string> copies =
                stored.Load(&own) == 1 ? TxtCopies(stored) : std::vector<std::string>();
            own.SetProcCmd("OrnQueryDelete");
            own.SetParam("@ID", &id);
            rc = own.ExecProc();
            // Committed: never a file gone for a delete that did not stand.
            if (rc == 1) RemoveTxtCopies(own, id, copies);
            own.ShutConnection();
        }
        if (rc == 1) {
            NotifyDeleted(0, q, 0);
            if (!m_error.IsEmpty()) return 0;
        }
        return static_cast<int>(rc);
    });
}

// The call of one of the type's entry points on a query. A type that cannot
// be loaded, or has no plug-in, allows (a question) or needs nothing (a
// notice); the plug-in's reason for a refusal, or its notice, becomes the
// error text. A question answers the plug-in's answer, a notice 0.
template <class Call> int CQueryMng::RunEntry(const char* operation, sQuery* q, bool notice, Call call) {
    return Guard(operation, 0, [&] {
        if (!q) {
            if (notice) return 0;
            throw Failure{"Нет запроса"};
        }
        sInquiry* e = nullptr;
        try {
            e = LoadInquiry(q->QueryType);
        } catch (const Failure&) {
            return notice ? 0 : 1;
        }
        if (!e->Module) return notice ? 0 : 1;
        q->Err.ErrorText.Empty();
        const int r = call(*e);
        if (notice ? !q->Err.ErrorText.IsEmpty() : r == 0) m_error = q->Err.ErrorText;
        return notice ? 0 : r;
    });
}

int CQueryMng::IsDelQuery(int mode, sQuery* q, int) {
    return RunEntry("IsDelQuery", q, false, [&](sInquiry& e) { return e.PrefDel(mode, q, Parent()); });
}

int CQueryMng::IsChangeState(int mode, sQuery* q, int newState, int) {
    return RunEntry("IsChangeState", q, false,
                    [&](sInquiry& e) { return e.PrefState(mode, q, newState, Parent()); });
}

void CQueryMng::NotifyDeleted(int mode, sQuery* q, int) {
    RunEntry("NotifyDeleted", q, true, [&](sInquiry& e) {
        e.PostDel(mode, q, Parent());
        return 0;
    });
}

void CQueryMng::NotifyChangeState(int mode, sQuery* q, int state, int) {
    RunEntry("NotifyChangeState", q, true, [&](sInquiry& e) {
        e.PostState(mode, q, state, Parent());
        return 0;
    });
}

int CQueryMng::SelectQuery(long queryType, Account account, std::vector<long>* result, char* options) {
    return Guard("SelectQuery", static_cast<int>(IDCANCEL), [&] {
        CQueryPeriodDlg period(Parent());
        const INT_PTR r = period.DoModal();
        if (r != IDOK) return static_cast<int>(r);
        CQueryMngSelectDlg select(queryType, account, period.m_DateFrom, period.m_DateTo, result, options,
                                  Parent());
        return static_cast<int>(select.DoModal());
    });
}
