#include "service.h"

IMPLEMENT_DYNAMIC(CICryptoService, CObject)
IMPLEMENT_DYNCREATE(CVespiran, CICryptoService)
