/*
 * The constructor does all the set-up: it fixes the size, stretches the background picture over it
 * and lays the title strip on top, leaving m_font and buttonStyle() for derived dialogs to share.
 */
#include "VisitorDialogBase.h"

#include "FramelessDrag.h"
#include "Label.h"

#include <QLabel>
#include <QPixmap>

VisitorDialogBase::VisitorDialogBase(const QString &title, const QSize &size, QWidget *parent)
    : QWidget(parent)
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setObjectName(QStringLiteral("accessregisterwidget"));
    // The selector names the object name set just above, so the white ground applies to this
    // widget and does not cascade to its children.
    setStyleSheet(QStringLiteral("QWidget#accessregisterwidget{background-color:white;}"));
    setAutoFillBackground(true);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(size);
    setWindowTitle(title);
    m_font.setPixelSize(14);
    m_background = new QLabel(this);
    // rect() already has the final size because setFixedSize() ran earlier. The label is created
    // before the title, so it lies beneath it.
    m_background->setGeometry(rect());
    m_background->setPixmap(QPixmap(QStringLiteral(":/resourceManage/addpage"))
                                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_title = new Label(title, this);
    m_title->setObjectName(QStringLiteral("m_title_label"));
    m_title->setFont(m_font);
    m_title->setStyleSheet(QStringLiteral(
        "QLabel#m_title_label{color:#373738;background-color:#c0e7ff;border-style:solid;"
        "border-left-width:2px;border-left-color:#0682ec;}"));
    m_title->setGeometry(20, 20, 100, 22);
}

QString VisitorDialogBase::buttonStyle()
{
    return QStringLiteral(
        "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
        "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
        "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}");
}

