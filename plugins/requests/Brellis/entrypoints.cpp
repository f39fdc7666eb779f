// Brellis: the acquiring application for points of sale (query type 260).
// The journal calls AddEditQuery for the form and CheckQuery for a stored
// application; the module offers nothing else.
#include "brellischeck.h"
#include "form.h"
#include "plugins/requests/common/acqentries.h"
#include "resource.h"

namespace {

const char* const kAppendixWarning =
    "Внимание! В случае отсутствия заключенного договора эквайринга, просим распечатать и заполнить "
    "Приложение 2 и Приложение 3 "
    "на директора/управляющего и учредителей (доля в уставном фонде от 20% и более) и передать их в любое "
    "отделение \"Марвобанк\" ОАО. "
    "Приложения Вы можете найти в задаче \"Задачи\\Справочники\\Справочник бланков\" файлы \"Приложение №2\" "
    "и "
    "\"Приложение №3\".";

const acquiring::ModuleSetup kModule = {brellis::ResourceModule,     IDD_BRELLIS_HOST,
                                        brellis::kQueryType,         acquiring::MakeFormOf<CBrellisDlg>,
                                        brellis::CheckQueryInternal, kAppendixWarning};

} // namespace

ORN_ACQUIRING_ENTRIES(kModule)
