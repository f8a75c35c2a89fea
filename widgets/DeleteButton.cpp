/*
 * Sets a 16-pixel icon button beside a short text label and turns the button's click into one of
 * two signals. The mode and the id are read at the click, so both can be changed on a button
 * already in use.
 */
#include "DeleteButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

DeleteButton::DeleteButton(QWidget *parent)
    : QWidget(parent)
    , m_button(new QPushButton(this))
    , m_label(new QLabel(this))
    , m_layout(new QHBoxLayout(this))
{
    QFont font;
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("Arial"));
    setFont(font);
    m_label->setFont(font);

    m_button->setFixedSize(16, 16);
    m_label->setFixedSize(20, 16);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:none;background-image:url(:/pointPatro/add_hover);}"
        "QPushButton:hover,QPushButton:pressed{background:transparent;border:none;background-image:url(:/pointPatro/add);}"));

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_button);
    m_layout->addWidget(m_label);

    connect(m_button, &QPushButton::clicked, this, &DeleteButton::del_buttonClicked);
}

void DeleteButton::setDeleteMode(bool on)
{
    m_deleteMode = on;
}

void DeleteButton::setId(int id)
{
    m_id = id;
}

void DeleteButton::setIconPath(const QString &path)
{
    // Replaces the whole style sheet, so the transparent, borderless look is repeated here. The
    // path fills both places: ":/a/b" gives ":/a/b" at rest and ":/a/b_hover" under the pointer.
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;background-image:url(%1);}"
                       "QPushButton:hover,QPushButton:pressed{background:transparent;border:none;background-image:url(%1_hover);}")
            .arg(path));
}

void DeleteButton::setLabelText(const QString &text)
{
    m_label->setText(text);
    // A hidden label also gives up its 20 pixels in the layout.
    m_label->setVisible(!text.isEmpty());
}

void DeleteButton::del_buttonClicked()
{
    if (m_deleteMode)
        emit delBindData(m_id);
    else
        emit addClicked();
}
