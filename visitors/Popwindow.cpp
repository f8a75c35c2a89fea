/*
 * Asks for a name in a frameless window and reports it by signal. OK and the Return key both lead
 * to onSlotOk(), which keeps the window open on empty input and otherwise emits the name and
 * closes; Cancel closes without a signal.
 */
#include "Popwindow.h"

#include "ZMessageBox.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

Popwindow::Popwindow(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Closing also deletes the window, so it has to live on the heap and must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_edit, 0, 0, 1, 2);
    grid->addWidget(m_ok, 1, 0);
    grid->addWidget(m_cancel, 1, 1);
    connect(m_ok, &QPushButton::clicked, this, &Popwindow::onSlotOk);
    connect(m_edit, &QLineEdit::returnPressed, this, &Popwindow::onSlotOk);
    connect(m_cancel, &QPushButton::clicked, this, &Popwindow::close);
}

Popwindow::~Popwindow() = default;

void Popwindow::onSlotOk()
{
    const QString name = m_edit->text();
    if (name.isEmpty()) {
        ZMessageBox::showMessage(this, tr("Name is empty!"), ZMessageBox::Ok);
        return;
    }
    emit signalName(name);
    close();
}

void Popwindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(7, 130, 237));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
