/*
 * Finds the help topic of a control in one fixed table, keyed by dialog template and control ID,
 * and passes it with the control's window to ShowHelpTopic.
 */
#include "help.h"

#include <iterator>

#include "platform/win/afx.h"
#include "pluginlib/smallcontrols.h"

namespace ebrinthal {

namespace {

// Both IDs are needed, as control IDs recur between templates: 1509 is topic 7 in dialog 101, 1 in
// 137 and 3 in 138.
struct HelpEntry {
    int dialog, control, topic;
};

// Searched in this order: the first entry of the dialog and control wins.
const HelpEntry kHelp[] = {
    {133, 1113, 1},  {133, 1114, 1},  {133, 1115, 2},  {133, 1116, 19}, {133, 1117, 22}, {135, 1505, 3},
    {136, 1506, 4},  {101, 1510, 21}, {101, 1507, 5},  {101, 1508, 6},  {101, 1509, 7},  {137, 1516, 20},
    {137, 1508, 1},  {137, 1509, 1},  {137, 1510, 2},  {137, 1511, 8},  {137, 1512, 1},  {137, 1513, 1},
    {137, 1514, 2},  {137, 1515, 8},  {138, 1509, 3},  {141, 1510, 9},  {152, 1511, 10}, {152, 1512, 11},
    {147, 1514, 13}, {131, 1528, 20}, {131, 1519, 1},  {131, 1520, 1},  {131, 1521, 2},  {131, 1511, 17},
    {131, 1529, 21}, {142, 1522, 3},  {162, 1565, 20},
};
static_assert(std::size(kHelp) == 33);

} // namespace

int HelpTopic(int dialogId, int controlId) {
    for (const HelpEntry& e : kHelp)
        if (e.dialog == dialogId && e.control == controlId) return e.topic;
    return 0;
}

// A null dialog or an absent control gives a null window, but the topic is still looked up from
// the two IDs.
int ShowFieldHelp(CWnd* dialog, UINT templateId, int controlId) {
    CWnd* control = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    return ShowHelpTopic(control ? control->GetSafeHwnd() : nullptr,
                         HelpTopic(static_cast<int>(templateId), controlId));
}

} // namespace ebrinthal
