#pragma once

#include <functional>

class QWidget;

// The TV-wall task page that the plan configuration window hosts. Its library
// is not linked here: the main window registers it at start-up; none
// registered gives an empty page.
class PlanConfigPages
{
public:
    using PageFactory = std::function<QWidget *(QWidget *parent)>;
    // Brings the page up to date when its tab is chosen.
    using PageRefresh = std::function<void(QWidget *page)>;

    // Null functions forget the registration.
    static void setTvWallTaskPage(PageFactory make, PageRefresh refresh);

    static QWidget *makeTvWallTaskPage(QWidget *parent);
    static void refreshTvWallTaskPage(QWidget *page);
};
