/*
 * Keeps the registered maker function, null until registerMaker sets it.
 */
#include "IPlanLinkPopup.h"

namespace {
IPlanLinkPopup::Maker s_maker = nullptr;
}

void IPlanLinkPopup::registerMaker(Maker maker)
{
    s_maker = maker;
}

IPlanLinkPopup::Maker IPlanLinkPopup::maker()
{
    return s_maker;
}
