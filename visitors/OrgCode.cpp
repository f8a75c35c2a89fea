/*
 * Packs two ids into fixed columns and reads one back: make(12, 34) gives "001200340", where
 * orgIdOf finds "0034", so 34.
 */
#include "OrgCode.h"

QString OrgCode::make(int parentId, int orgId)
{
    if (!fits(parentId) || !fits(orgId))
        return QString();
    return QString::asprintf("%04d%04d%01d", parentId, orgId, 0);
}

int OrgCode::orgIdOf(const QString &code)
{
    if (code.size() != 9)
        return 0;
    return code.mid(4, 4).toInt();
}

bool OrgCode::isOrganization(const QString &code)
{
    return code.size() == 9 && code.at(8) == QLatin1Char('0');
}
