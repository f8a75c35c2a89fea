/*
 * Keeps one process-wide pair of functions that make and refresh the page, so they have to be
 * registered before the page is first asked for.
 */
#include "PlanConfigPages.h"

#include <QWidget>

namespace {
struct Registry
{
    PlanConfigPages::PageFactory make;
    PlanConfigPages::PageRefresh refresh;
};

Registry &registry()
{
    // Built on first use, so registering does not depend on the initialisation order of globals.
    static Registry r;
    return r;
}
} // namespace

void PlanConfigPages::setTvWallTaskPage(PageFactory make, PageRefresh refresh)
{
    registry().make = std::move(make);
    registry().refresh = std::move(refresh);
}

QWidget *PlanConfigPages::makeTvWallTaskPage(QWidget *parent)
{
    if (registry().make)
        return registry().make(parent);
    return new QWidget(parent);
}

void PlanConfigPages::refreshTvWallTaskPage(QWidget *page)
{
    if (registry().refresh && page)
        registry().refresh(page);
}
