#include "EditorDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

EditorDialog::EditorDialog(QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_closeButton(new QPushButton(this))
    , m_shadow(QStringLiteral(":/background/shadow"))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(535, 412);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/sysButton/exit);}"
        "QPushButton:hover{border-image:url(:/sysButton/exit-hover);}"
        "QPushButton:pressed{border-image:url(:/sysButton/exit-pressed);}"));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    setStyleSheet(QStringLiteral(
        "QWidget{background:#ffffff;color:#343434;font-size:12px;}"
        "QLineEdit{min-height:24px;border:1px solid #c9c8cd;}"
        "QPushButton{min-width:72px;min-height:24px;border:1px solid #c9c8cd;}"
        "QPushButton:hover,QPushButton:pressed{border:1px solid #32b332;}"
        "QTreeWidget{border:1px solid #c9c8cd;}"
        "QComboBox{min-height:24px;border:1px solid #c9c8cd;}"
        "QComboBox::drop-down{width:23px;border:none;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow);}"
        "QComboBox::down-arrow:hover{image:url(:/common/down-arrow_hover);}"));
}

void EditorDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->adjustSize();
    resizeEvent(nullptr);
}

void EditorDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->pos();
    }
    QDialog::mousePressEvent(event);
}

void EditorDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_pressPos);
    QDialog::mouseMoveEvent(event);
}

void EditorDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void EditorDialog::resizeEvent(QResizeEvent *event)
{
    if (event)
        QDialog::resizeEvent(event);
    m_closeButton->move(width() - 5 - m_closeButton->width(), 3);
    m_title->move((width() - m_title->width()) / 2, 5);
}

void EditorDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (!m_shadow.isNull()) {
        // Eight pieces: the corners kept, the edges stretched.
        const int s = 5;
        const int w = width();
        const int h = height();
        const int pw = m_shadow.width();
        const int ph = m_shadow.height();
        painter.drawPixmap(0, 0, s, s, m_shadow, 0, 0, s, s);
        painter.drawPixmap(w - s, 0, s, s, m_shadow, pw - s, 0, s, s);
        painter.drawPixmap(0, h - s, s, s, m_shadow, 0, ph - s, s, s);
        painter.drawPixmap(w - s, h - s, s, s, m_shadow, pw - s, ph - s, s, s);
        painter.drawPixmap(s, 0, w - 2 * s, s, m_shadow, s, 0, pw - 2 * s, s);
        painter.drawPixmap(s, h - s, w - 2 * s, s, m_shadow, s, ph - s, pw - 2 * s, s);
        painter.drawPixmap(0, s, s, h - 2 * s, m_shadow, 0, s, s, ph - 2 * s);
        painter.drawPixmap(w - s, s, s, h - 2 * s, m_shadow, pw - s, s, s, ph - 2 * s);
    }
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    painter.fillRect(QRect(5, 3, width() - 10, 30), QColor(QStringLiteral("#ebf6fb")));
    painter.setPen(QColor(QStringLiteral("#dae5ea")));
    painter.drawLine(5, 33, width() - 5, 33);
}
