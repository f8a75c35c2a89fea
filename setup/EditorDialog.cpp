/*
 * Draws and arranges a dialog frame by hand. The constructor sets up the title, close button,
 * Return handling and style rules once. After that resizeEvent places the title and close button,
 * which sit in no layout, and paintEvent draws the shadow, body and title band beneath them.
 * setTitle runs the same placing code, because a new text changes the width to be centred.
 */
#include "EditorDialog.h"

#include "FramelessDrag.h"
#include "ReturnKey.h"
#include "ShadowMargin.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

EditorDialog::EditorDialog(QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_closeButton(new QPushButton(this))
    , m_returnKey(new ReturnKey(this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_margin = new ShadowMargin(this, ShadowMargin::Picture::Soft);
    setFixedSize(535, 412);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // The label's own sheet outranks the dialog's white background rule below; without it the
    // title would stand on the band as a white box.
    m_title->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/sysButton/exit);}"
        "QPushButton:hover{border-image:url(:/sysButton/exit-hover);}"
        "QPushButton:pressed{border-image:url(:/sysButton/exit-pressed);}"));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The rules reach the editor's own widgets and what they hold, never a
    // window it owns: a message box over the editor looks as anywhere else.
    setStyleSheet(QStringLiteral(
        "EditorDialog,EditorDialog>QWidget:!window{background:#ffffff;color:#343434;font-size:12px;}"
        "EditorDialog>QLineEdit{min-height:24px;border:1px solid #c9c8cd;}"
        // Save and Cancel only: a rule for every button stretched the close
        // cross of the title to 72 x 24.
        "QPushButton#saveButton,QPushButton#cancelButton{min-width:72px;min-height:24px;border:1px solid #c9c8cd;}"
        "QPushButton#saveButton:hover,QPushButton#saveButton:pressed,"
        "QPushButton#cancelButton:hover,QPushButton#cancelButton:pressed{border:1px solid #32b332;}"
        "EditorDialog>QTreeWidget{border:1px solid #c9c8cd;}"
        "EditorDialog>QComboBox{min-height:24px;border:1px solid #c9c8cd;}"
        "EditorDialog>QComboBox::drop-down{width:23px;border:none;}"
        "EditorDialog>QComboBox::down-arrow{image:url(:/common/down-arrow);}"
        "EditorDialog>QComboBox::down-arrow:hover{image:url(:/common/down-arrow_hover);}"));
}

void EditorDialog::setMainButton(QAbstractButton *button)
{
    m_returnKey->setMainButton(button);
}

// The label must take its new width before it is centred. The dialog has a fixed size, so a new
// text brings no resize of the dialog, and the placing is called directly with a null event.
void EditorDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->adjustSize();
    resizeEvent(nullptr);
}

// A null event comes from setTitle and only places the two widgets. At width 535 the 20 pixel
// close button lands at x 510, and a title 95 wide at x 220.
void EditorDialog::resizeEvent(QResizeEvent *event)
{
    if (event)
        QDialog::resizeEvent(event);
    m_closeButton->move(width() - 5 - m_closeButton->width(), 3);
    m_title->move((width() - m_title->width()) / 2, 5);
}

// Paints from back to front. The band fills rows 3 to 32 and overlaps the white body from row 5
// on, so it has to come after it; the line lies on row 33, just below.
void EditorDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_margin->paint(painter);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    painter.fillRect(QRect(5, 3, width() - 10, 30), QColor(QStringLiteral("#ebf6fb")));
    painter.setPen(QColor(QStringLiteral("#dae5ea")));
    painter.drawLine(5, 33, width() - 5, 33);
}
