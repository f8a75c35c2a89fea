/*
 * Lays out and paints a frameless dialog: a title and a close button on a tinted band above a
 * white body, edged by ShadowMargin or by a plain line. The title and button are child widgets
 * placed from the current width, while paintEvent() draws the band at fixed offsets, so the two
 * sets of numbers have to be changed together. Return is handed to a ReturnKey made with the
 * dialog.
 */
#include "ShadowPop.h"

#include "ReturnKey.h"
#include "ShadowMargin.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

ShadowPop::ShadowPop(QWidget *parent, bool shadow)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_shadow(shadow)
    , m_closeButton(new QPushButton(this))
    , m_titleLabel(new QLabel(this))
    , m_returnKey(new ReturnKey(this))
{
    if (m_shadow)
        m_margin = new ShadowMargin(this, ShadowMargin::Picture::Panel);

    // Never the default button: Return in a field closed the dialog.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#EBF6FB;image:url(:/sysButton/exit);color:#cdcdcd;border:none;}"
        "QPushButton:hover{image:url(:/sysButton/exit-hover);color:#cdcdcd;}"));
    m_titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    m_titleLabel->setFixedHeight(30);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral("background-color:#EBF6FB"));

    // signalClose first, so that its receivers still find the dialog open.
    connect(m_closeButton, &QPushButton::clicked, this, &ShadowPop::signalClose);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

ShadowPop::~ShadowPop() = default;

void ShadowPop::setMainButton(QAbstractButton *button)
{
    m_returnKey->setMainButton(button);
}

void ShadowPop::setMainAction(std::function<void()> action)
{
    m_returnKey->setMainAction(std::move(action));
}

void ShadowPop::setTitle(const QString &title)
{
    m_titleLabel->setFixedWidth(width() - 60);
    m_titleLabel->setText(title);
    setWindowTitle(title);
    m_titleLabel->move(width() / 2 - m_titleLabel->width() / 2, 7);
}

void ShadowPop::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    // The 60 leaves 30 pixels at each side: at width 400 the label runs from 30 to 370, where the
    // close button begins.
    m_titleLabel->setFixedWidth(w - 60);
    m_titleLabel->move(w / 2 - (w - 60) / 2, m_shadow ? 7 : 2);
    m_closeButton->move(w - 30, 10);
}

void ShadowPop::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);

    if (m_shadow)
        m_margin->paint(painter);

    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawRect(m_shadow ? QRect(5, 5, w - 10, h - 10) : rect());

    const QColor band(QStringLiteral("#EBF6FB"));
    painter.setPen(band);
    painter.setBrush(band);
    // The pen adds one pixel to the height, so the band fills rows 5 to 38 with a shadow and 0 to
    // 33 without. The separator follows directly, at 39 or 34.
    painter.drawRect(m_shadow ? QRect(5, 5, w - 10, 33) : QRect(0, 0, w, 33));

    painter.setPen(QColor(QStringLiteral("#DAE5EA")));
    if (m_shadow)
        painter.drawLine(5, 39, w - 5, 39);
    else
        painter.drawLine(0, 34, w - 5, 34);

    // Drawn last, because without a shadow the body and the band cover the outermost pixels too.
    if (!m_shadow) {
        painter.setPen(ShadowMargin::frameColour());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, w - 1, h - 1);
    }
}
