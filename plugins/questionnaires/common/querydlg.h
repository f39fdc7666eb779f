// What the questionnaires' dialogs do alike: run a step with its errors shown,
// store the query (a new one with its register line's link, in one named
// transaction), bring a failing control forward on its page, and the keys
// that move between the tab strip, the page and OK.
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/checkmsg.h"

class CButton;
class CDialog;
class CTabCtrl;
class CWnd;
class MarvoSql;
class sQueryType;
struct MSG;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace quest {

// Runs a step of the dialog: a text thrown is shown as a warning, anything
// else is reported as the check messages do. False when the step stopped.
template <class F> bool Guarded(CWnd* owner, const char* place, F step);

void ShowWarning(CWnd* owner, const CString& text);

// Tells that a questionnaire whose load stopped is not stored: what its pages
// did not read would be written over the stored answers with their defaults.
void RefuseStoppedLoad(CWnd* owner);

template <class F> bool Guarded(CWnd* owner, const char* place, F step) {
    try {
        step();
        return true;
    } catch (const CString& text) {
        if (!text.IsEmpty()) ShowWarning(owner, text);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, place);
    } catch (...) {
        orn::checkmsg::ReportUnknown(place);
    }
    return false;
}

// Whether Enter pressed OK or the draft button (or came with Ctrl or Alt);
// otherwise the focus moves on to the next control (posted or sent) and the
// save does not happen. Ctrl or Alt first leave the focused field for OK; a
// leave that refused the field's value (an impossible date) stops the save
// and puts the focus back on that field.
bool SavePressed(CDialog& dlg, int draftId, bool postNext);

// Stores the query of a dialog opened in `mode`: mode 1 updates the query
// (id in q.ID) to the draft's status or, from 20 and 60, to 16; any other
// inserts it. A new query (modes 0, 2 and 3, the last from the register's
// line) is linked to its register line, and an edited one when the check
// bound it to another line (its "ReestrID" and "NumDoc" then differ from
// the dialog's), all in the transaction `transName`: a link that fails
// leaves nothing stored. On success *id and *status take the query's.
// Shows the error and returns the database's code when it fails, else 1.
long StoreQuery(MarvoSql& sql, CLIENT_SQUERY::sQuery& q, const char* transName, int mode, bool draft,
                long reestrId, long numDoc, long* id, long* status);

// Selects tab `page` of `tabs` (id `tabsId`) as a click would and focuses
// the control `ctrlId` of `view` when it is enabled and visible.
void ShowOnPage(CDialog& dlg, CTabCtrl& tabs, int tabsId, int page, CWnd* view, int ctrlId);

// Ctrl+Enter presses OK; Tab or Enter on the tab strip goes to the page's
// first control, Shift+Tab on OK to its last. True when the key was taken.
bool TabKeys(CDialog& dlg, MSG* msg, CButton& ok, CTabCtrl& tabs, CWnd* page);

// Moves the child `w` of `parent` by (mx, my) and grows it by (gx, gy).
void MoveChild(CWnd& parent, CWnd& w, int mx, int my, int gx, int gy);
// Fits the page into the display area of its tab control.
void FitPage(CTabCtrl& tabs, CWnd& page);
// Keeps the window's size in the profile's section ("CXSize", "CYSize").
void SaveWindowSize(CWnd& wnd, const char* section);

// Reads the query type's record and its parameters' from the main connection
// into `type`, anything read before forgotten.
void LoadQueryType(sQueryType& type, long queryType);

} // namespace quest
