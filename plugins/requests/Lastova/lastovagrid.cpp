// The register's grid: the rows' texts and colours, sorting by titles, the
// context menu, and the commands on the rows' documents.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "docview/docshowarray.h"
#include "docview/feldrin.h"
#include "lastovadlg.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/entrypoints.h"
#include "pluginlib/signlist.h"
#include "docview/queryprint/specialtype.h"
#include "pluginlib/typelists.h"
#include "pluginlib/waitcursor.h"
#include "resource.h"
#include "reestrprint.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace {

// A text raised by a command for its box.
struct CommandError {
    CString text;
};

// What a command does with what it catches: the box of its text, or the
// exception logged under the place and reported.
template <class F> void RunCommand(CWnd* owner, const char* place, F&& body) {
    try {
        body();
    } catch (const CommandError& e) {
        if (!e.text.IsEmpty()) owner->MessageBox(e.text, "Ошибка", MB_OK | MB_ICONERROR);
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
}

bool CreatesNew(long state) {
    return state < 1 || state == 7;
}

bool Edits(long state) {
    switch (state) {
    case 9:
    case 14:
    case 16:
    case 17:
    case 20:
    case 30:
    case 60:
        return true;
    default:
        return false;
    }
}

} // namespace

CLastovaGrid::CLastovaGrid() {
    LoadChoiceAnalytics(m_colors, 470, MainConnection, 1);
}

CLastovaGrid::~CLastovaGrid() {
    if (m_instruction) FreeLibrary(m_instruction);
}

void CLastovaGrid::Init(UINT controlId, CLastovaDlg* owner, bool editable) {
    m_owner = owner;
    m_editable = editable;
    SetIdMenu(IDR_LASTOVA_MENU);
    if (!GetSafeHwnd()) {
        SubclassDlgItem(controlId, owner);
        Initialize();
    }
    m_nColCount = 4;
    OnInitialUpdate();
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 40);
    SetWidthColumn(3, 20);
    SetWidthColumn(4, 40);
    FitColumns();
    if (RowCount() > 0) SetCurrentCell(FirstDataRow(), 1);
    Redraw();
}

bool CLastovaGrid::UserWidths() {
    return IsLayoutRestoreAllowed() && quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA()));
}

void CLastovaGrid::FitColumns() {
    // Unless the user set the widths himself, the columns show their titles
    // and the documents' texts whole within the window.
    if (!UserWidths()) quintarel::FitColumnsToWindow(*this, 0, 200);
}

int CLastovaGrid::FittingWidth() {
    return UserWidths() ? 0 : quintarel::FittingWidth(*this, 0, 200);
}

size_t CLastovaGrid::RowCount() const {
    return m_owner ? m_owner->Rows().size() : 0;
}

char* CLastovaGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список запрашиваемых документов");
    return buffer;
}

char* CLastovaGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const titles[] = {"№", "Номер документа", "Тип документа", "Статус", "Примечание"};
    if (row == 0 && col <= 4) {
        std::snprintf(buffer, 1024, "%s", titles[col]);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

ROWCOL CLastovaGrid::GetRowCount() {
    return static_cast<ROWCOL>(RowCount()) + (m_bDoubleTitle ? 1 : 0);
}

char* CLastovaGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (row < FirstDataRow() || col == 0) return buffer;
    const size_t index = row - FirstDataRow();
    if (index >= RowCount()) return buffer;
    try {
        const sReestrDoc& doc = m_owner->Rows()[index];
        CString text;
        switch (col) {
        case 1:
            text.Format("%ld", doc.Num);
            style.SetHorizontalAlignment(DT_CENTER);
            break;
        case 2:
            text = doc.DocName;
            style.SetHorizontalAlignment(DT_LEFT);
            break;
        case 3:
            text = doc.StateName;
            style.SetHorizontalAlignment(DT_LEFT);
            break;
        case 4:
            if (const sReestrDocParam* p = doc.FindParam("DocDosieName")) text = p->Value + " ";
            text += doc.Memo;
            style.SetHorizontalAlignment(DT_LEFT);
            break;
        default:
            break;
        }
        std::snprintf(buffer, 1024, "%s", text.GetString());
        style.SetTextColor(lastova::StateColor(doc.State, m_colors));
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CLastovaGrid::GetString", text);
        e->Delete();
    } catch (...) {
        CString text = "Неизвестное исключение в CLastovaGrid::GetString";
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), "CLastovaGrid::GetString", text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return buffer;
}

int CLastovaGrid::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < FirstDataRow()) return -1;
    const size_t index = row - FirstDataRow();
    return index < RowCount() ? static_cast<int>(index) : -1;
}

BOOL CLastovaGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row < FirstDataRow() && col > 0 && m_owner) {
        if (std::find(m_sortKeys.begin(), m_sortKeys.end(), static_cast<int>(col)) != m_sortKeys.end())
            return TRUE;
        m_sortKeys.push_back(static_cast<int>(col));
        auto& rows = m_owner->Rows();
        std::stable_sort(rows.begin(), rows.end(), [this](const sReestrDoc& a, const sReestrDoc& b) {
            return CompareReestrDoc(a, b, m_sortKeys) < 0;
        });
        Redraw();
        SelectRange(CGXRange().SetCols(col));
        return TRUE;
    }
    m_sortKeys.clear();
    return TRUE;
}

BOOL CLastovaGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row >= FirstDataRow()) CreateEdit();
    return TRUE;
}

BOOL CLastovaGrid::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row >= FirstDataRow() && col > 0) SetCurrentCell(row, col);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowMenu(screen);
    return TRUE;
}

void CLastovaGrid::ShowMenu(CPoint screen) {
    CModuleResourceManage resources(lastova::ResourceModule());
    CMenu menu;
    if (!menu.LoadMenu(IDR_LASTOVA_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const bool row = CurrentIndex() >= 0;
    const UINT grey = MF_BYCOMMAND | MF_GRAYED;
    if (!row || !m_editable) {
        popup->EnableMenuItem(ID_REESTR_CREATE_EDIT, grey);
        popup->EnableMenuItem(ID_REESTR_ALLOW_SEND, grey);
    }
    if (!row) {
        popup->EnableMenuItem(ID_REESTR_FORBID_SEND, grey);
        popup->EnableMenuItem(ID_REESTR_SIGNS, grey);
        popup->EnableMenuItem(ID_REESTR_SHOW, grey);
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

BOOL CLastovaGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_REESTR_CREATE_EDIT:
        CreateEdit();
        return TRUE;
    case ID_REESTR_ALLOW_SEND:
        EnableDisableSend(17);
        return TRUE;
    case ID_REESTR_FORBID_SEND:
        EnableDisableSend(16);
        return TRUE;
    case ID_REESTR_SHOW:
        ShowReestrDoc();
        return TRUE;
    case ID_REESTR_SIGNS:
        ShowSigns();
        return TRUE;
    default:
        return CBaseGridWnd::OnCommand(wParam, lParam);
    }
}

// ---------------------------------------------------------------- making a row's document

bool CLastovaGrid::LineAnswered(long rowId) {
    m_owner->LoadReestrDocs();
    for (const sReestrDoc& r : m_owner->Rows())
        if (r.ID == rowId) return r.QueryID > 0;
    return false;
}

void CLastovaGrid::CreateEdit() {
    RunCommand(this, "CLastovaGrid::CreateEdit", [&] {
        const int index = CurrentIndex();
        if (index < 0 || !m_owner || RowCount() == 0 || !m_editable) return;
        sReestrDoc row = m_owner->Rows()[static_cast<size_t>(index)];
        if (m_owner->ReestrStatus() == 12 || (!CreatesNew(row.State) && !Edits(row.State))) {
            ShowReestrDoc();
            return;
        }
        const int mode = CreatesNew(row.State) ? 3 : 1;
        m_type = sQueryType();
        m_type.QueryType = row.DocType;
        m_type.Load(MainConnection);
        m_type.LoadParams(0, MainConnection, 1);

        if (CString refused; !CheckModuleSetting(m_type.Module, "OrnQueryTypes.Module", refused))
            throw CommandError{refused};
        CString path;
        path.Format("%s\\Res\\%s", orn::path::ProgramFolder().GetString(), m_type.Module);
        HMODULE module = LoadLibrary(path);
        if (!module) {
            CString text;
            text.Format("Не найден модуль %s.", path.GetString());
            throw CommandError{text};
        }
        auto addEdit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(module, "AddEditQuery"));
        if (!addEdit) {
            CString text;
            text.Format("Не могу найти в %s функцию AddEditQuery.", path.GetString());
            throw CommandError{text};
        }

        m_params.clear();
        for (const sQueryTypeParam& d : m_type.Params)
            m_params.emplace_back(d.NameParam, d.IdParam, d.Type);
        if (mode == 3) {
            for (CParam& p : m_params) {
                if (p.Name == "ReestrID") p.Value.Format("%ld", row.ReestrID);
                if (p.Name == "NumDoc") p.Value.Format("%ld", row.Num);
            }
        } else {
            m_query = sQuery();
            m_query.ID = row.QueryID;
            m_query.Load(MainConnection);
            for (const sInputParam& qp : m_query.InputParams)
                for (CParam& p : m_params)
                    if (p.ShortName() == qp.Name) {
                        p.Value = qp.Value;
                        break;
                    }
            if (m_query.Err.Status == 17)
                throw CommandError{
                    "Нельзя редактировать запрос - активную операцию с состоянием \"Готов к "
                    "отправке\".\r\n\r\n"
                    "Необходимо сначала перевести этот запрос в состояние \"Подготовлен\" и только потом "
                    "редактировать!\r\n(Для этого нажмите клавишу '-' на этом запросе)"};
        }
        FillClientParams(m_params, row.DocType, &m_account);

        const int answer = addEdit(mode, &m_params, &m_account, m_query.ID, row.State, this);
        if (answer == 1 && mode == 3 && LineAnswered(row.ID)) {
            // The form linked its new document in the transaction that stored
            // it (the questionnaires do): there is nothing left to write.
            m_owner->LoadReestrDocs();
        } else if (answer == 1) {
            if (mode == 3) {
                long id = 0;
                MainConnection->SetProcCmd("PassportGetQueryID");
                long rc = 0;
                if (MainConnection->Send()) {
                    while (MainConnection->Exec()) {
                        if (MainConnection->ResType != CS_ROW_RESULT) continue;
                        MainConnection->Flush();
                        MainConnection->Bind(&id);
                        while (MainConnection->Fetch()) {
                        }
                    }
                }
                rc = MainConnection->GetReturnValue();
                if (rc != 1 || id < 1) throw CommandError{"Ошибка при получении ID запроса."};
                row.QueryID = id;
            }
            long rowId = row.ID, reestr = row.ReestrID, num = row.Num, queryId = row.QueryID;
            MainConnection->SetProcCmd("OrnCR_ReestrDocUpdate");
            MainConnection->SetParam("@ID", &rowId);
            MainConnection->SetParam("@ReestrID", &reestr);
            MainConnection->SetParam("@Num", &num);
            MainConnection->SetParam("@QueryID", &queryId);
            // The document is stored; a link that cannot be written is told.
            if (const long rc = MainConnection->ExecProc(); rc != 1) ShowError(rc);
            m_owner->LoadReestrDocs();
        }
        Redraw();
    });
}

// ---------------------------------------------------------------- allowing and forbidding sending

void CLastovaGrid::EnableDisableSend(long newState) {
    if (newState != 16 && newState != 17) return;
    RunCommand(this, "CLastovaGrid::EnableDisableSend", [&] {
        if (!m_owner) return;
        if (newState == 17 && !m_editable) return;
        CRowColArray selected;
        GetSelectedRows(selected, FALSE, TRUE);
        std::vector<size_t> kept;
        for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
            const ROWCOL r = selected[i];
            if (r < FirstDataRow() || r - FirstDataRow() >= RowCount()) continue;
            const size_t index = r - FirstDataRow();
            const sReestrDoc& doc = m_owner->Rows()[index];
            bool fits = false;
            if (doc.QueryID != 0) {
                sQuery q;
                q.ID = doc.QueryID;
                if (q.Load(MainConnection) == 1) {
                    const long s = q.Err.Status;
                    fits = newState == 17 ? (s == 16 || s == 28) : (s == 17 || s == 28);
                }
            }
            if (fits)
                kept.push_back(index);
            else
                SelectRange(CGXRange().SetRows(r), FALSE);
        }
        if (kept.empty()) {
            CString text;
            text.Format("Не выделен ни один запрос с состоянием \"%s\"!",
                        newState == 17 ? "Подготовлен" : "Готов к отправке");
            MessageBox(text, "Сообщение", MB_OK | MB_ICONWARNING);
            return;
        }
        if (kept.size() > 1) {
            CString text;
            text.Format("Вы действительно хотите %s отправку в банк %d выделенных запросов?",
                        newState == 17 ? "разрешить" : "запретить", static_cast<int>(kept.size()));
            if (MessageBox(text, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
        }
        bool changed = false;
        {
            orn::plug::WaitCursor wait;
            for (size_t i = 0; i < kept.size(); ++i) {
                m_failureShown = false;
                const long rc = MainEnableDisableQuery(newState, kept[i]);
                if (rc == 1) {
                    changed = true;
                    continue;
                }
                if (rc < 0 && !m_failureShown) ShowError(rc);
                if (kept.size() > 1 && i + 1 < kept.size() &&
                    MessageBox("Продолжить?", "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                    return;
            }
        }
        // Only a changed row moves the cursor on, so that "+" can be pressed
        // down the list; one that failed stays under it.
        ROWCOL row = 0, col = 0;
        const bool current = GetCurrentCell(row, col) != FALSE;
        ClearSelection();
        if (changed) {
            Redraw();
            if (kept.size() == 1 && current && row + 1 < FirstDataRow() + RowCount())
                SetCurrentCell(row + 1, col);
        }
        m_owner->LoadReestrDocs();
        Redraw();
    });
}

long CLastovaGrid::MainEnableDisableQuery(long newState, size_t index) {
    long result = 1;
    RunCommand(this, "CLastovaGrid::MainEnableDisableQuery", [&] {
        sQuery q;
        q.ID = m_owner->Rows()[index].QueryID;
        long rc = q.Load(MainConnection);
        if (rc != 1) {
            result = rc;
            return;
        }
        const COrnError kept = q.Err;
        long answer = 1;
        if (newState == 17) {
            const long noted = q.Err.Status;
            q.Err.Status = 16;
            answer = CreateSignedInstruction(q);
            if (answer == -1) q.Err.Status = noted;
        }
        if (answer == 1 || (answer == -179 && q.Err.Status == 17)) {
            q.Err.Status = newState, q.Err.ErrorType = 0, q.Err.Error = 0;
            rc = q.Update(0, MainConnection, 1);
            if (rc != 1) q.Err = kept;
            result = rc;
            return;
        }
        // Not signed: nothing changes, and the row does not count as changed.
        m_failureShown = true;
        result = answer;
    });
    return result;
}

long CLastovaGrid::CreateSignedInstruction(sQuery& query) {
    const CString path = orn::path::ProgramFolder() + "\\Jorrinth.dll";
    if (!m_instruction) {
        m_instruction = LoadLibrary(path);
        if (!m_instruction) {
            CString text;
            text.Format("Не могу загрузить модуль формирования платежной инструкции %s!\nЗапрос не будет "
                        "отправлен в банк!",
                        path.GetString());
            MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
        m_createSign =
            reinterpret_cast<PFN_LASTOVA_CREATESIGNQUERY>(GetProcAddress(m_instruction, "CreateSignQuery"));
        if (!m_createSign) {
            FreeLibrary(m_instruction);
            m_instruction = nullptr;
            CString text;
            text.Format("В модуле %s не найдена функция CreateSignQuery!\nЗапрос не будет отправлен в банк!",
                        path.GetString());
            MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
            return -1;
        }
    }
    BYTE* data = nullptr;
    // The module writes 32 bits; a long set to 0 reads the same.
    long length = 0;
    char message[1024] = {};
    char right[3] = {};
    const long rc = m_createSign(&query, &data, reinterpret_cast<LONG*>(&length), message, right, 3);
    message[sizeof message - 1] = 0;
    if (data && length > 0 && query.Err.Status != 28) query.Err.Status = 17;
    std::free(data);
    if (rc == 1) return 1;
    if (rc != -179) DeleteSigns(query);
    if (MainConnection && MainConnection->IsADO())
        ShowError(rc);
    else
        MessageBox(message, "Сообщение сервера, текст", MB_OK | MB_ICONWARNING);
    return rc;
}

void CLastovaGrid::DeleteSigns(const sQuery& query) {
    long id = query.ID;
    char right[251] = {};
    MainConnection->SetProcCmd("OrnDeleteSign");
    MainConnection->SetParam("@QueryID", &id);
    MainConnection->SetParam("@SignRight", right);
    MainConnection->ExecProc();
}

// ---------------------------------------------------------------- signatures

bool CLastovaGrid::LoadRowQuery(const sReestrDoc& row) {
    if (row.QueryID == 0) {
        CString text;
        text.Format("Документ № %ld реестра %ld  не найден в базе данных", row.Num, row.ReestrID);
        MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
        return false;
    }
    m_query = sQuery();
    m_query.ID = row.QueryID;
    m_query.Load(MainConnection);
    return true;
}

void CLastovaGrid::ShowSigns() {
    RunCommand(this, "CLastovaGrid::ShowSigns", [&] {
        const int index = CurrentIndex();
        if (index < 0 || !m_owner) return;
        // The signatures are those of the row's own query, not of the row's key.
        if (!LoadRowQuery(m_owner->Rows()[static_cast<size_t>(index)])) return;
        CModuleResourceManage resources(lastova::ResourceModule());
        CShowListSign dialog(m_query, nullptr, lastova::SignListIds());
        dialog.DoModal();
    });
}

// ---------------------------------------------------------------- view and print

void CLastovaGrid::ShowReestrDoc() {
    RunCommand(this, "CLastovaGrid::ShowReestrDoc", [&] {
        const int index = CurrentIndex();
        if (index < 0 || !m_owner) return;
        if (!LoadRowQuery(m_owner->Rows()[static_cast<size_t>(index)])) return;
        std::vector<sQueryType> types;
        LoadQueryTypesList(types, MainConnection);
        sTypeLists lists;
        if (FindQueryType(m_query.QueryType, m_query.Account, types, &m_account, &m_type, lists) != 1) return;
        m_params = lists.Params;

        // The viewer takes the list over and deletes it when it closes.
        auto list = std::make_unique<CDocShowArray>();
        lastova::BuildReestrDocPrint(m_query, m_type, m_params, *list);
        DocShowDialog(list.release(), this, 1);
    });
}
