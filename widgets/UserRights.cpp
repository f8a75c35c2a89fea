/*
 * Compares the rights held by CCommon with the bits a page asks for, and keeps controls in step
 * with them.
 */
#include "UserRights.h"

#include "CCommon.h"
#include "ZMessageBox.h"

#include <QWidget>

bool UserRights::granted(int right)
{
    // Without the service object nobody is logged in.
    CCommon *common = CCommon::existing();
    // All bits must be held: asking for 0x104 while holding 0x100 gives 0x100, so it is refused.
    return common && (common->GetUserRight() & right) == right;
}

bool UserRights::check(int right)
{
    if (granted(right))
        return true;
    ZMessageBox::showMessage(refusedText(), ZMessageBox::Ok);
    return false;
}

QString UserRights::refusedText()
{
    return tr("Has no enough right!");
}

void UserRights::enableWith(QWidget *control, int right)
{
    if (!control)
        return;
    control->setEnabled(granted(right));
    if (CCommon *common = CCommon::existing()) {
        // With control as context, the connection ends when the control is destroyed.
        QObject::connect(common, &CCommon::signalUserRightChanged, control,
                         [control, right](int rights) { control->setEnabled((rights & right) == right); });
    }
}
