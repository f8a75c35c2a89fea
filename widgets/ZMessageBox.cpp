/*
 * Builds a frameless modal box, runs it and turns the way it was closed into a result. showMessage
 * asks the installed responder first and creates a box only when there is none. A button stores
 * its value in m_result and closes the box; Escape and the timer close it without storing, so the
 * initial Ok remains. Without a window frame, the mouse handlers do the moving and the style sheet
 * supplies the border.
 */
#include "ZMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
// The one responder of the process, built at first use, so it can be installed even during static
// initialisation. The reference lets setResponder replace it in place.
ZMessageBox::Responder &responder()
{
    static ZMessageBox::Responder s_responder;
    return s_responder;
}
} // namespace

int ZMessageBox::showMessage(const QString &text, int buttons, const QString &title, int autoCloseMs)
{
    return showMessage(nullptr, text, buttons, title, autoCloseMs);
}

int ZMessageBox::showMessage(QWidget *asking, const QString &text, int buttons, const QString &title,
                             int autoCloseMs)
{
    // The responder sees neither the asking widget nor the auto-close time, and no window is
    // created.
    if (responder())
        return responder()(text, buttons, title);

    // The owner may close while the box waits, and takes the box with it.
    QPointer<ZMessageBox> box(create(text, buttons, title, autoCloseMs, ownerWindow(asking)));
    box->exec();
    // The box was destroyed together with its owner, so there is no result to read. Ok equals
    // neither Yes nor No, so a caller comparing with those takes it as neither.
    if (!box)
        return Ok;
    const int result = box->answer();
    delete box.data();
    return result;
}

QWidget *ZMessageBox::ownerWindow(QWidget *asking)
{
    if (asking)
        return asking->window();
    // A modal dialog blocks the other windows, so it is preferred as owner over the active one.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

ZMessageBox::Responder ZMessageBox::setResponder(Responder next)
{
    // Handing back the previous responder lets the caller put it back later.
    return std::exchange(responder(), std::move(next));
}

ZMessageBox *ZMessageBox::create(const QString &text, int buttons, const QString &title, int autoCloseMs,
                                 QWidget *parent)
{
    auto *box = new ZMessageBox(parent);
    box->setTitle(title);
    box->setText(text);
    // Each bit is tested by itself, so the buttons stand in the order OK, Yes, No. Yes | No |
    // DeleteLinked is 0x10014000 and gives two buttons and the check box.
    if (buttons & Ok)
        box->addButton(Ok, tr("OK"));
    if (buttons & Yes)
        box->addButton(Yes, tr("Yes"));
    if (buttons & No)
        box->addButton(No, tr("No"));
    if (buttons & DeleteLinked)
        box->m_checkBox->show();
    // The time runs from creation, not from showing. With box as context, the timer does nothing
    // once the box is deleted.
    if (autoCloseMs > 0)
        QTimer::singleShot(autoCloseMs, box, &ZMessageBox::onSlotTimeoutToCloseMeFunc);
    return box;
}

ZMessageBox::ZMessageBox(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)
    , m_layout(new QVBoxLayout(this))
    , m_buttonRow(new QHBoxLayout)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_checkBox(new QCheckBox(tr("delete linked info"), this))
{
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(270, 140);
    setStyleSheet(QStringLiteral(
        "ZMessageBox{border-style:solid; border-width:1px;border-color:lightgray;}"));

    m_layout->setContentsMargins(2, 2, 2, 0);
    m_buttonRow->setContentsMargins(12, 12, 12, 6);
    // The stretch comes before the buttons and pushes them to the right.
    m_buttonRow->addStretch();

    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFixedHeight(30);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral(
        "background-color:rgb(235,246,251);border-bottom-color:#dae5ea;border-bottom-width: 1px;"
        "border-bottom-style : solid;"));
    m_text->setObjectName(QStringLiteral("text"));
    m_checkBox->setObjectName(QStringLiteral("deleteLinked"));
    m_checkBox->hide();

    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
    m_layout->addWidget(m_text);
    m_layout->addStretch(1);
    m_layout->addWidget(m_checkBox, 0, Qt::AlignCenter);
    m_layout->addLayout(m_buttonRow);
}

void ZMessageBox::addButton(int value, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setFixedSize(70, 25);
    m_buttonRow->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, value] {
        // Stored before close(), because closing ends exec() and showMessage then reads the
        // answer.
        m_result = value;
        close();
    });
}

int ZMessageBox::answer() const
{
    // Yes with the box ticked gives 0x10004000, which no longer equals Yes, so callers offering
    // DeleteLinked have to test bits.
    return m_checkBox->isChecked() ? (m_result | DeleteLinked) : m_result;
}

void ZMessageBox::setTitle(const QString &title)
{
    m_title->setText(title.isEmpty() ? tr("Notice") : title);
    setWindowTitle(m_title->text());
}

void ZMessageBox::setText(const QString &text)
{
    // Four blanks on each side keep the text off the box's edges and widen the box with it.
    const QString blanks(4, QLatin1Char(' '));
    m_text->setText(blanks + text + blanks);
}

void ZMessageBox::onSlotTimeoutToCloseMeFunc()
{
    qDebug() << "ZMessageBox::onSlotTimeoutToCloseMeFunc------";
    close();
}

void ZMessageBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
        m_dragging = true;
    }
    QDialog::mousePressEvent(event);
}

void ZMessageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void ZMessageBox::mouseMoveEvent(QMouseEvent *event)
{
    // Pressed at (30, 10) with the cursor now at (530, 310) on screen, the box moves to (500,
    // 300), so the grabbed point stays under the cursor. Testing buttons() as well stops the move
    // if the release never arrived.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - QPoint(m_pressX, m_pressY));
    QDialog::mouseMoveEvent(event);
}

void ZMessageBox::paintEvent(QPaintEvent *)
{
    // Only the style sheet's look; without this a dialog subclass shows no border.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
