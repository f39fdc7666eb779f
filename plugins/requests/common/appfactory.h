// What an application plug-in hands the application frame, made from its
// dialog's class: the factory of the dialog and the class's check routine.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"

class Account;
class CWnd;

namespace orn::appframe {

class CAppDialog;

template <class Dialog>
CAppDialog* MakeDialogOf(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                         CWnd* parent) {
    return new Dialog(mode, params, account, id, status, parent);
}

template <class Dialog>
long CheckRoutineOf(CLIENT_SQUERY::sQuery* q, CWnd* parent, int* control, int* page, int entry) {
    return Dialog::CheckQueryInternal(q, parent, control, page, entry);
}

} // namespace orn::appframe
