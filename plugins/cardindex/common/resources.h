// The resources of the recall applications: the form (132), the document
// dialog (130), the payment-demand picker (131), the documents' menu (129)
// and Selvaric's texts of the list (5, 6, 8, 10, 11, 12).
#pragma once
#include "docrow.h"
#include "platform/win/resources/resources.h"

namespace cardindex {

orn::res::Table AppResources(Layout layout);

} // namespace cardindex
