// The class library as the system's modules include it: windows, message
// maps, dialogs, data exchange, controls, the application and resources.
#pragma once
#include "win/controls/controls.h"
#include "win/gdi/dc.h"
#include "win/gdi/geometry.h"
#include "win/mfc/app.h"
#include "win/mfc/ctrls.h"
#include "win/mfc/dialog.h"
#include "win/resources/resources.h"
#include "win/ui/driver.h"
#include "win/mfc/doctemplate.h"
#include "win/mfc/document.h"
#include "win/mfc/frame.h"
#include "win/mfc/imagelist.h"
#include "win/mfc/menu.h"
#include "win/mfc/view.h"
#include "win/mfc/propsheet.h"
#include "win/mfc/tooltip.h"
