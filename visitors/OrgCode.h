#pragma once

#include <QString>

// The nine characters that name an organisation in the tree and the editor's
// menus: parent id, organisation id and the kind digit "0", the ids in four
// digits each.
class OrgCode
{
public:
    static constexpr int kMaxId = 9999;

    static bool fits(int id) { return id >= 0 && id <= kMaxId; }
    // Empty when either id does not fit its four digits.
    static QString make(int parentId, int orgId);
    // Characters 5 to 8 as a number; 0 for a text that is no code.
    static int orgIdOf(const QString &code);
    static bool isOrganization(const QString &code);
};
