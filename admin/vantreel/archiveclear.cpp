// Archive clearing: removes the queries placed in the archive within a period,
// with a running text, and tells how many were removed and how many were kept
// because they are templates.
#include <exception>

#include "admintree.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "servicedialogs.h"
#include "vantreelres.h"

namespace {

// The dialog ends itself only after a run that returned 1; a date field that cannot be read or a
// failed run leaves it open for another try or for Cancel.
class CClearArchiveDialog : public CDialog {
public:
    CClearArchiveDialog() : CDialog(IDD_CLEAR_ARCHIVE, nullptr) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ShowDateField(*this, IDC_CA_END, GetGlobalData()->OperDate);
        SetDlgItemText(IDC_CA_BEGIN, "");
        SetDlgItemText(IDC_CA_STATUS, "");
        return TRUE;
    }

protected:
    void OnOK() override {
        Date begin(0L), end(0L);
        // The end date is not read when the begin date fails, and the return comes before the
        // buttons are disabled, so they stay usable.
        if (!ReadDateField(*this, IDC_CA_BEGIN, begin) || !ReadDateField(*this, IDC_CA_END, end)) return;
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
        long total = 0, refused = 0;
        const long rc = Clear(begin, end, total, refused);
        // The buttons come back before the result is looked at; otherwise a failed run would leave
        // a dialog that can be neither repeated nor cancelled.
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
        // Clear has already shown the error for a negative code.
        if (rc != 1) return;
        CString text;
        UINT icon = MB_ICONINFORMATION;
        if (total == 0) {
            text = "В данном интервале дат архив пустой - нет записей для удаления!";
        } else if (refused > 0) {
            // Refused queries are part of the total, so the number removed is the difference: of
            // 120 announced with 5 refused, 115 are reported as deleted and 5 as kept.
            text.Format("Внимание !!!\n   Очистка архива запросов выполнена не полностью!\n\nУдалено запросов: %ld."
                        "\n\nНе смогли удалить запросов: %ld\nЭти запросы являются ШАБЛОНАМИ, и сначала "
                        "необходимо удалить их из таблицы ШАБЛОНОВ\n( Пункт меню\"Копия из шаблона\\Удаление\" в "
                        "таблице просмотра запросов )!",
                        total - refused, refused);
            icon = MB_ICONEXCLAMATION;
        } else {
            text.Format("Очистка архива запросов завершилась успешно!\n\nУдалено запросов: %ld.", total);
        }
        ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | icon);
        EndDialog(IDOK);
    }

private:
    // Reads the procedure's progress as a stream of single numbers: the first is how many queries
    // will be handled, and each later one is the outcome for one query, where 2 means it was
    // refused. Both counters are filled while the rows arrive; the return value is the procedure's
    // own.
    long Clear(Date& begin, Date& end, long& total, long& refused) {
        CWaitCursor wait;
        SetDlgItemText(IDC_CA_STATUS, "Ждите...");
        MainConnection->SetProcCmd("OrnClearArchive");
        MainConnection->SetParam("@BeginDate", &begin);
        MainConnection->SetParam("@EndDate", &end);
        bool first = true;
        long processed = 0, percent = 0;
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                // Only row results carry these numbers; other kinds are passed over.
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                LONG value = 0;
                MainConnection->Flush();
                MainConnection->Bind(&value);
                while (MainConnection->Fetch()) {
                    CString status;
                    if (first) {
                        first = false;
                        total = value;
                        status.Format("Ждите, будет удалено %ld запросов...", total);
                    } else {
                        ++processed;
                        if (value == 2) ++refused;
                        // The guard keeps an announced total of zero from being a divisor. The
                        // division is done in double, so 1 of 3 gives 33, where integer division
                        // would give 0 until the last row.
                        if (total != 0) percent = static_cast<long>(static_cast<double>(processed) / total * 100);
                        status.Format("Ждите, удаляется запрос %ld из %ld ( %ld%% )...", processed, total, percent);
                    }
                    SetDlgItemText(IDC_CA_STATUS, status);
                }
            }
        const long rc = MainConnection->GetReturnValue();
        if (rc < 0) ShowError(rc);
        SetDlgItemText(IDC_CA_STATUS, "");
        return rc;
    }
};

} // namespace

void RunClearArchive() {
    CModuleResourceManage resources(VantreelInstance());
    CClearArchiveDialog dlg;
    dlg.DoModal();
}
