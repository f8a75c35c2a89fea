/*
 * Exports the panel's classes when TASKPANEL_BUILD is defined and imports them otherwise.
 */
#pragma once

#include <QtGlobal>

#if defined(TASKPANEL_BUILD)
#define TASKPANEL_EXPORT Q_DECL_EXPORT
#else
#define TASKPANEL_EXPORT Q_DECL_IMPORT
#endif
