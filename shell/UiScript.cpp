/*
 * Plays a growing text file of steps against the widgets of the running program. A timer calls
 * poll, which reads the file again and tries the one line that m_done points at; runStep looks up
 * the widget and hands it to the helpers for mouse events, item views and screen grabs. A step
 * that returns false is not an error: m_done stays and the same line is tried at the next tick.
 * There is no time limit, so a step that cannot succeed holds back all lines after it.
 */
#include "UiScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

// Delivers the event directly to target before returning, with no search for the widget under the
// point. The caller must therefore name the widget that handles the mouse, with the point in its
// own coordinates. held is the state after the event: left on a press, none on a release.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void clickAt(QWidget *target, const QPoint &at)
{
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Returns the first item whose text equals the given one, at any depth but only in column 0, where
// the search starts. With duplicates the later ones cannot be reached. An empty model has no start
// index, hence the early return.
QModelIndex findItem(QAbstractItemView *view, const QString &text)
{
    QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() == 0)
        return QModelIndex();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

bool doubleClickItem(QAbstractItemView *view, const QString &text)
{
    const QModelIndex index = findItem(view, text);
    if (!index.isValid())
        return false;
    // An item under a collapsed parent has no rectangle to click, so each ancestor is opened
    // first.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        if (auto *tree = qobject_cast<QTreeView *>(view))
            tree->expand(parent);
    }
    // visualRect depends on the scroll position, so the scrolling has to come before it.
    view->scrollTo(index);
    // Item views take mouse events on their viewport, and visualRect is in its coordinates.
    QWidget *viewport = view->viewport();
    const QPoint at = view->visualRect(index).center();
    // Press, release, double-click, release is the order Qt delivers for a real double-click.
    clickAt(viewport, at);
    sendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return true;
}

// The open/close mark in front of a tree item, on the screen.
QRect branchMark(QTreeView *tree, const QModelIndex &index)
{
    const QRect row = tree->visualRect(index);
    // One indentation wide, directly left of the item: with the item at 40 and an indentation of
    // 20 it covers 20 to 40.
    const QRect mark(row.left() - tree->indentation(), row.top(), tree->indentation(), row.height());
    return QRect(tree->viewport()->mapToGlobal(mark.topLeft()), mark.size());
}

// Presses at the centre, moves once by delta and releases there. The same widget gets all three
// events, even when the end point lies outside it.
bool dragBy(QWidget *widget, const QPoint &delta)
{
    const QPoint from = widget->rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move is not caused by a button, so button is none while held still says left.
    sendMouse(widget, QEvent::MouseMove, from + delta, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, from + delta, Qt::LeftButton, Qt::NoButton);
    return true;
}

// What the X server shows: a window of its own (a video surface) is read by
// its id, anything else as its part of its top-level window.
bool grabTo(QWidget *widget, const QString &file)
{
    QScreen *screen = widget->screen();
    if (!screen)
        return false;
    QPixmap shot;
    // internalWinId is zero for a widget without a native window; winId would create one and so
    // change what is being looked at.
    if (widget->internalWinId()) {
        shot = screen->grabWindow(widget->internalWinId());
    } else {
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
        shot = screen->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(),
                                  widget->height());
    }
    // A failed grab or save gives false, so the step is tried again.
    return !shot.isNull() && shot.save(file, "PNG");
}

} // namespace

// The application object owns the script, so it must exist by now. An unset and an empty variable
// both mean no script.
void UiScript::startWhenRequested()
{
    const QString path = qEnvironmentVariable("TAVREX_UI_SCRIPT");
    if (!path.isEmpty())
        new UiScript(path, qApp);
}

UiScript::UiScript(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    // The dialogs run their own event loops; a timer keeps firing inside them.
    connect(&m_timer, &QTimer::timeout, this, &UiScript::poll);
    m_timer.start(100);
}

void UiScript::poll()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Text after the last newline is the last element, so "a\nb" has one complete line and
    // "a\nb\n" has two. Finished lines are known only by their number; the file may be appended
    // to, but not rewritten.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A last line without its newline may still be written.
    const int complete = lines.size() - 1;
    if (m_done >= complete)
        return;
    const QString step = lines.at(m_done).trimmed();
    // Blank lines count as done without a report.
    if (step.isEmpty() || runStep(step)) {
        ++m_done;
        if (!step.isEmpty()) {
            // Typed texts may be passwords: only the verb and the widget go out.
            const QString done = step.section(QLatin1Char(' '), 0, 1);
            std::fprintf(stderr, "ui-script: %s\n", done.toUtf8().constData());
            std::fflush(stderr);
        }
    }
}

// Returns true when the step is finished and false when it should be tried again. Each verb, even
// wait, first needs its widget to be visible.
bool UiScript::runStep(const QString &step)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    QWidget *widget = findVisible(name);
    if (!widget)
        return false;
    if (verb == QLatin1String("type")) {
        auto *edit = qobject_cast<QLineEdit *>(widget);
        if (!edit)
            return false;
        // Takes all after the second space, so the text may contain spaces; with no text the field
        // is emptied.
        edit->setText(step.section(QLatin1Char(' '), 2));
        return true;
    }
    if (verb == QLatin1String("click")) {
        if (!widget->isEnabled())
            return false;
        // Queued, so that a modal loop the click opens does not run inside
        // this step.
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        } else {
            QPointer<QWidget> target(widget);
            QMetaObject::invokeMethod(
                widget, [target] { if (target) clickAt(target, target->rect().center()); },
                Qt::QueuedConnection);
        }
        return true;
    }
    const QString rest = step.section(QLatin1Char(' '), 2);
    if (verb == QLatin1String("dblclick")) {
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        return view && doubleClickItem(view, rest);
    }
    // A missing or unreadable number counts as 0.
    if (verb == QLatin1String("drag"))
        return dragBy(widget, QPoint(rest.section(QLatin1Char(' '), 0, 0).toInt(),
                                     rest.section(QLatin1Char(' '), 1, 1).toInt()));
    if (verb == QLatin1String("grab"))
        return grabTo(widget, rest);
    if (verb == QLatin1String("enabled"))
        return widget->isEnabled();
    if (verb == QLatin1String("expanded")) {
        auto *tree = qobject_cast<QTreeView *>(widget);
        const QModelIndex index = tree ? findItem(tree, rest) : QModelIndex();
        return index.isValid() && tree->isExpanded(index);
    }
    // Prints the place here; poll then adds its usual line for the finished step.
    if (verb == QLatin1String("where")) {
        // Only what the display shows: the window is mapped and drawn.
        const QWindow *shown = widget->window()->windowHandle();
        if (!shown || !shown->isExposed())
            return false;
        QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        if (!rest.isEmpty()) {
            auto *tree = qobject_cast<QTreeView *>(widget);
            const QModelIndex index = tree ? findItem(tree, rest) : QModelIndex();
            // Where the mark is drawn: an item with something to open.
            if (!index.isValid() || !tree->model()->hasChildren(index))
                return false;
            place = branchMark(tree, index);
        }
        std::fprintf(stderr, "ui-script: at %s %d %d %d %d window 0x%llx\n", name.toUtf8().constData(), place.x(),
                     place.y(), place.width(), place.height(), static_cast<unsigned long long>(shown->winId()));
        std::fflush(stderr);
        return true;
    }
    // For wait, the widget having been found is the whole condition. An unknown verb gives false
    // and holds the script at that line.
    return verb == QLatin1String("wait");
}

// Walks the name part by part, each match becoming the only place to search for the next. There is
// no way back: if the first visible "outer" has no "inner", the result is null even if another
// "outer" has one.
QWidget *UiScript::findVisible(const QString &name)
{
    QList<QWidget *> scope;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible())
            scope << window;
    }
    QWidget *found = nullptr;
    for (const QString &part : name.split(QLatin1Char('/'))) {
        found = findVisibleIn(scope, part);
        if (!found)
            return nullptr;
        scope = {found};
    }
    return found;
}

// Tests each root and then its descendants; the first match wins. The class name must be the
// widget's own, not that of a base class.
QWidget *UiScript::findVisibleIn(const QList<QWidget *> &roots, const QString &name)
{
    for (QWidget *root : roots) {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        for (QWidget *widget : qAsConst(widgets)) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == name
                || QLatin1String(widget->metaObject()->className()) == name)
                return widget;
            auto *button = qobject_cast<QAbstractButton *>(widget);
            // Steps are split at spaces, so a button "Log in" is written Log_in. An "&" that marks
            // a shortcut is part of the text and has to be written too.
            if (button && (button->text() == name || QString(button->text()).replace(QLatin1Char(' '), QLatin1Char('_')) == name))
                return button;
        }
    }
    return nullptr;
}
