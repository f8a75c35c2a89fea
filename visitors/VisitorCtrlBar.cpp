/*
 * Draws a bar with two tab buttons and tells its listeners which page to show. A click runs the
 * matching slot, which restyles both buttons through select() and then emits its signal; the bar
 * itself switches no page.
 */
#include "VisitorCtrlBar.h"

#include "TabLook.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {
// Appended to both looks, so the text keeps its distance from the sides whichever tab is chosen.
const char kPadding[] = "padding:0 12px;";
}

VisitorCtrlBar::VisitorCtrlBar(QWidget *parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{ background-color:white;border:none; }"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedHeight(35);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(12);
    setFont(f);
    m_register = new QPushButton(tr("Access registration"), this);
    m_record = new QPushButton(tr("Access record"), this);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(10);
    m_layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {m_register, m_record}) {
        // 120 x 35, wider where the text needs it.
        b->setFixedHeight(35);
        b->setMinimumWidth(120);
        m_layout->addWidget(b);
    }
    // Takes up the spare width, which keeps the tabs at the left.
    m_layout->addStretch();
    // Only sets the look: no signal goes out, so the owner has to start on the registration page
    // itself.
    select(m_register);
    connect(m_register, &QPushButton::clicked, this, &VisitorCtrlBar::showRegisterInOutPage);
    connect(m_record, &QPushButton::clicked, this, &VisitorCtrlBar::showRecordInOutPage);
}

void VisitorCtrlBar::select(QPushButton *chosen)
{
    // Both buttons are restyled on each call, so the previous choice loses its look without being
    // remembered.
    for (QPushButton *b : {m_register, m_record})
        b->setStyleSheet((b == chosen ? TabLook::chosen() : TabLook::other()) + QLatin1String(kPadding));
}

void VisitorCtrlBar::showRegisterInOutPage()
{
    select(m_register);
    emit showRegisterInOutPageSignal();
}

void VisitorCtrlBar::showRecordInOutPage()
{
    select(m_record);
    emit showRecordInOutPageSignal();
}

void VisitorCtrlBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(241, 248, 251));
    painter.setPen(Qt::lightGray);
    // The last pixel row, y = 34 at the fixed height of 35.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
