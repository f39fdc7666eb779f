// The guarantor questionnaire's context help: the topic of "Tessavor.chm"
// for a control of a page or row dialog, from the plug-in's own table.
#pragma once
#include "platform/win/types.h"

class CWnd;

namespace ebrinthal {

// 0 when the control of that dialog template has no topic.
int HelpTopic(int dialogId, int controlId);
// Shows the control's topic as a pop-up (nothing is shown for topic 0
// beyond what the help file holds for it). 1 when it was shown.
int ShowFieldHelp(CWnd* dialog, UINT templateId, int controlId);

} // namespace ebrinthal
