/*
 * Keeps a row of push buttons and marks the chosen one by its style sheet. Each button carries its
 * index as object name, which select reads back and reports. After a change of count or text,
 * placeButtons lays out the whole row and sets the minimum width that sizeHint returns.
 */
#include "ZTabTitle.h"

#include "TabLook.h"

#include <QPainter>
#include <QPushButton>

namespace {
const int kTabWidth = 100;
const int kTabHeight = 40;
// Room beside a text that is wider than a tab.
const int kTextMargin = 16;
} // namespace

ZTabTitle::ZTabTitle(QWidget *parent)
    : QWidget(parent)
    , m_selectedStyle(TabLook::chosen())
    , m_normalStyle(TabLook::other())
{
    setFixedHeight(kTabHeight);
    m_firstButton = makeButton(0, m_selectedStyle);
    m_firstButton->setText(QStringLiteral("0"));
    m_buttons.append(m_firstButton);
    placeButtons();
}

ZTabTitle::~ZTabTitle() = default;

QPushButton *ZTabTitle::makeButton(int index, const QString &style)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QString::number(index));
    button->setStyleSheet(style);
    button->setGeometry(kTabWidth * index, 0, kTabWidth, kTabHeight);
    connect(button, &QPushButton::clicked, this, [this, button] { select(button); });
    return button;
}

void ZTabTitle::setTabCount(int n)
{
    if (n <= 0)
        return;
    // Removing from the end keeps names and positions equal, and button 0 always stays.
    // deleteLater allows a call from a button's own click.
    while (m_buttons.size() > n)
        m_buttons.takeLast()->deleteLater();
    while (m_buttons.size() < n) {
        QPushButton *button = makeButton(m_buttons.size(), m_normalStyle);
        m_buttons.append(button);
        // A child added to a bar already on screen stays hidden until shown.
        button->show();
    }
    placeButtons();
}

void ZTabTitle::placeButtons()
{
    int x = 0;
    for (QPushButton *button : qAsConst(m_buttons)) {
        // Applies the style sheet's font before the text is measured.
        button->ensurePolished();
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        // A text 70 wide keeps the tab at 100; one 90 wide makes it 106.
        const int width = qMax(kTabWidth, textWidth + kTextMargin);
        button->setGeometry(x, 0, width, kTabHeight);
        x += width;
    }
    setMinimumWidth(x);
}

QSize ZTabTitle::sizeHint() const
{
    return QSize(minimumWidth(), kTabHeight);
}

void ZTabTitle::setTabText(int index, const QString &text)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons.at(index)->setText(text);
    placeButtons();
}

void ZTabTitle::select(QPushButton *button)
{
    // Receivers run before the styles change, and also when the chosen tab is clicked again.
    emit signalCurrentTabChange(button->objectName().toInt());
    for (QPushButton *other : qAsConst(m_buttons))
        other->setStyleSheet(other == button ? m_selectedStyle : m_normalStyle);
}

void ZTabTitle::paintEvent(QPaintEvent *)
{
    const QColor back(241, 245, 251);
    QPainter painter(this);
    painter.setPen(back);
    painter.setBrush(back);
    // The pen's outline adds a pixel at right and bottom, so the colour fills the whole bar.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}
