// The four exports of the module.

#include "ILogicMdl.h"
#include "LogicMdlImpl.h"

extern "C" {

LOGICMDL_EXPORT int InitLogicMdl()
{
    return 0;
}

LOGICMDL_EXPORT ILogicMdl *CreateLogicMdl()
{
    return new LogicMdlImpl;
}

// The pointer must come from CreateLogicMdl, as the cast is unchecked; deleting it also shuts the
// instance down.
LOGICMDL_EXPORT void DestroyLogicMdl(ILogicMdl *mdl)
{
    delete static_cast<LogicMdlImpl *>(mdl);
}

LOGICMDL_EXPORT void UninitLogicMdl()
{
}

}
