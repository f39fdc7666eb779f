// The form both request plug-ins show in their editor frame: the small
// control helpers, the budget payment code's chooser and the request's
// register (its ID, number and date, shown in the form's three register
// controls and chosen with the journal's chooser).
#pragma once
#include <functional>
#include <span>
#include <vector>

#include "core/carbonel/date.h"
#include "cparam.h"
#include "payrequest.h"
#include "platform/win/mfc/view.h"

class CStdFormDlg;

namespace payreq {

class CRequestFormView : public CFormView {
public:
    // The focus to the next control, as Tab moves it.
    void NextDlgCtrl();

protected:
    // What the form takes of its plug-in: the register type, the form's name
    // in a report of an exception, the plug-in's resources and strings.
    struct sPlugin {
        long reestrType;
        const char* formName;
        HINSTANCE (*instance)();
        StringLoader text;
    };
    CRequestFormView(UINT templateId, CStdFormDlg* frame, const sPlugin& plugin);
    // F1: "029MARVO.chm" beside the application's profile.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CString Text(int id) const;
    void SetText(int id, const CString& text);
    // The control's text with its forbidden characters dropped (the user told).
    void FilterText(int id, bool caret);
    void ChoosePayCode();
    // A parameter and the control its format's length limits.
    struct sFieldLimit {
        const char* name;
        int id;
    };
    // The lengths of the parameters' formats onto the form: a character or
    // number format (not "N13") limits the controls the table names for the
    // parameter; UNN, NaznText, NaznText1 and NaznText2 give m_limitUnn and
    // m_limitPurpose1 to 3, and the purpose control takes the first two
    // together. own sees each parameter first: true when it took it.
    void SetParamLimits(const std::vector<CParam>& params, std::span<const sFieldLimit> table,
                        const std::function<bool(const CParam&)>& own = {});
    // A register's number and date (ReadReestrHeader), the plug-in's resources current.
    void ReadReestrParam(long id, long& number, Date& date);
    void ShowReestr();
    // The journal's chooser of a prepared register for the frame's account.
    void ChooseReestr();

    long m_reestrId = 0, m_reestrNumber = 0;
    Date m_reestrDate{0L};
    int m_limitPurpose1 = 0, m_limitPurpose2 = 0, m_limitPurpose3 = 0, m_limitUnn = 0;

private:
    CStdFormDlg* m_host;
    sPlugin m_plugin;
};

} // namespace payreq
