#pragma once

// Takes over the drags the trees start: each drag's data is kept, and can be
// dropped on a view through its viewport's drag and drop handling.

#include "TreeDrag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

#include <memory>
#include <vector>

class DragCapture
{
public:
    DragCapture()
    {
        m_previous = TreeDrag::setRunner([this](QDrag *drag) {
            auto copy = std::make_unique<QMimeData>();
            for (const QString &format : drag->mimeData()->formats())
                copy->setData(format, drag->mimeData()->data(format));
            m_mimes.push_back(std::move(copy));
            pixmaps.push_back(drag->pixmap());
            return Qt::MoveAction;
        });
    }
    ~DragCapture() { TreeDrag::setRunner(m_previous); }
    DragCapture(const DragCapture &) = delete;
    DragCapture &operator=(const DragCapture &) = delete;

    int count() const { return int(m_mimes.size()); }
    const QMimeData *last() const { return m_mimes.empty() ? nullptr : m_mimes.back().get(); }

    // Enter, move and drop at pos in the view's viewport; true when the drop
    // was accepted.
    static bool dropOn(QAbstractItemView *view, const QMimeData *mime, QPoint pos = QPoint(20, 20))
    {
        QWidget *target = view->viewport();
        QDragEnterEvent enter(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    std::vector<QPixmap> pixmaps;

private:
    TreeDrag::Runner m_previous;
    std::vector<std::unique_ptr<QMimeData>> m_mimes;
};
