/*
 * Builds a column of split buttons from one list of window counts and turns a click back into its
 * count. The button list is filled in the order of counts(), so a button's index in m_buttons is
 * also the index of its count; the two must stay in step.
 */
#include "WindowSplitWidget.h"

#include "DrawnMask.h"

#include <QPushButton>
#include <QVBoxLayout>

const QList<int> &WindowSplitWidget::counts()
{
    static const QList<int> values{1, 4, 9, 16, 25, 36};
    return values;
}

WindowSplitWidget::WindowSplitWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout)
{
    // The height has to hold the whole column: six buttons of 19 pixels and five gaps of 4 take
    // 134 of the 140.
    setFixedSize(24, 140);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The first button has no background of its own: it gets the others'.
    (new DrawnMask(this))->setUnderChildren(QColor(QStringLiteral("gray")));
    m_layout->setSpacing(4);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    for (int count : counts()) {
        auto *button = new QPushButton(this);
        const QString background = count == 1 ? QStringLiteral("background:transparent;")
                                              : QStringLiteral("background-color:gray;");
        button->setStyleSheet(QStringLiteral("QPushButton{ %1background-image:url(:/realCtrlBar/spt%2-normal);"
                                             "border:none; }QPushButton:hover{background-image:url("
                                             ":/realCtrlBar/spt%2-hover); }")
                                  .arg(background, QString::number(count)));
        button->setFixedSize(24, 19);
        // Queued: the count leaves after the click has been handled.
        connect(button, &QPushButton::clicked, this, &WindowSplitWidget::onSlotButtonClicked,
                Qt::QueuedConnection);
        m_layout->addWidget(button);
        m_buttons.append(button);
    }
    setLayout(m_layout);
}

void WindowSplitWidget::onSlotButtonClicked()
{
    // sender() is null when the slot is called directly and not by a signal.
    QObject *from = sender();
    if (!from)
        return;
    // The third button has index 2 and reports 9; a sender that is not in the list reports 1.
    const int index = m_buttons.indexOf(qobject_cast<QPushButton *>(from));
    emit signalSplitWnd(index >= 0 ? counts().at(index) : 1);
}
