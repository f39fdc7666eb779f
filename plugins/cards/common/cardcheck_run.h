// CardCheck::Run, the frame around a check's rules.
#pragma once
#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "waitcursor.h"

namespace orn::cards {

template <class F> long CardCheck::Run(HINSTANCE resources, F rules) {
    CModuleResourceManage switcher(resources);
    orn::plug::WaitCursor wait;
    if (m_control) *m_control = -1;
    return orn::checkmsg::Guard("CStdFormDlg::CheckQueryInternal", -11, [&] { return static_cast<int>(rules()); });
}

} // namespace orn::cards
