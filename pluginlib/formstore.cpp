#include "formstore.h"

#include "platform/marvosql/marvosql.h"
#include "squery.h"

long StoreFormQuery(CLIENT_SQUERY::sQuery& q, int mode, long id, long status, long newStatus) {
    if (mode == 0 || mode == 2) {
        q.Err.Status = newStatus;
        return q.Insert(MainConnection, 1);
    }
    if (mode == 1) {
        q.ID = id;
        q.Err.Status = status;
        return q.Update(1, MainConnection, 1);
    }
    return 0;
}
