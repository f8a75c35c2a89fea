#include "OperateButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

OperateButton::OperateButton(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_label(new QLabel(text, this))
    , m_button(new QPushButton(this))
{
    QFont font;
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("微软雅黑"));

    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->resize(40, 30);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_button->setFixedSize(16, 16);

    // The word keeps a few pixels from its picture.
    m_layout->setSpacing(4);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch(1);
    m_layout->addWidget(m_label, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(m_button, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addStretch(1);

    connect(m_button, &QPushButton::clicked, this, &OperateButton::button_clicked, Qt::QueuedConnection);
    m_label->installEventFilter(this);
}

// The children and the layout go with the widget.
OperateButton::~OperateButton() = default;

void OperateButton::setImage(const QString &path)
{
    // The picture lies on a white plate: drawn on a selected row's colour it
    // read at 1.1:1 to 1.3:1, and a light blue one under 3:1 on the
    // alternate rows.
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{background-color:#ffffff;border-style:hidden;border-radius:3px;"
                       "background-image:url(%1);}"
                       "QPushButton:hover{background-image:url(%2_hover);}"
                       "QPushButton:pressed{background-image:url(%3_press);}")
            .arg(path, path, path));
}

bool OperateButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->pos())) {
            // Queued like the picture button's click: the row may go with it.
            QMetaObject::invokeMethod(this, &OperateButton::button_clicked, Qt::QueuedConnection);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OperateButton::button_clicked()
{
    emit clicked();
}
