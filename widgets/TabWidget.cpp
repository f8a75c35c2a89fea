/*
 * Keeps a row of tab buttons in step with a stack of pages and paints the frame around them. Each
 * button carries the stack index of its page, and that index links a click to the page shown. A
 * click goes through setCurrentIndex(), which restyles the buttons and switches the stack
 * silently, and only then is currentChanged() emitted. Tab widths are measured again on show, and
 * on adding or switching tabs while visible. Painting uses fixed vertical positions that match the
 * default tab height of 30.
 */
#include "TabWidget.h"

#include "MyPushButton.h"
#include "TabLook.h"
#include "TabPushButton.h"
#include "TextWidth.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Rectangles of the paint table are given as inclusive corners.
QRect corners(int left, int top, int right, int bottom)
{
    // Both corners count as inside, so corners(5, 0, 677, 4) is 673 wide and 5 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Outline through (4, 4) and (W - 5, H - 5), or (0, 0) and (W - 2, H - 2).
void drawOutline(QPainter &painter, bool shadow, int w, int h)
{
    painter.setPen(QColor(QStringLiteral("#C8C9CC")));
    painter.setBrush(Qt::NoBrush);
    if (shadow)
        painter.drawRect(4, 4, w - 9, h - 9);
    else
        painter.drawRect(0, 0, w - 2, h - 2);
}
} // namespace

TabWidget::TabWidget(QWidget *parent, bool shadow)
    : QWidget(parent)
    , m_shadow(shadow)
    , m_importButton(new MyPushButton(tr("import"), this))
    , m_exportButton(new MyPushButton(tr("export"), this))
    , m_closeButton(new QPushButton(this))
    , m_stack(new QStackedWidget(this))
    , m_tabRow(new QHBoxLayout)
    , m_mainLayout(new QVBoxLayout(this))
    , m_selectedStyle(TabLook::chosen())
    , m_normalStyle(TabLook::other())
    , m_shadowPicture(QStringLiteral(":/resourceManage/addpage"))
{
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);

    m_tabRow->setSpacing(0);
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addLayout(m_tabRow);
    m_mainLayout->addWidget(m_stack);
    m_mainLayout->setSpacing(0);
    // The margin keeps the row and pages off the painted frame: five pixels for the shadow, one
    // for the plain outline.
    const int margin = m_shadow ? 5 : 1;
    m_mainLayout->setContentsMargins(margin, margin, margin, margin);

    m_closeButton->setFixedSize(20, 20);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#EBF6FB;image:url(:/sysButton/exit);color:#cdcdcd;border:none;}"
        "QPushButton:hover{image:url(:/sysButton/exit-hover);color:#cdcdcd;}"));
    m_closeButton->hide();
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_importButton->setFixedSize(70, 22);
    m_exportButton->setFixedSize(70, 22);
    // Both stay out of the row until setImportExportVisible() adds them.
    m_importButton->hide();
    m_exportButton->hide();
    connect(m_importButton, &QPushButton::clicked, this, &TabWidget::signalImportConfig);
    connect(m_exportButton, &QPushButton::clicked, this, &TabWidget::signalExportConfig);
}

TabWidget::~TabWidget() = default;

QWidget *TabWidget::pageParent() const
{
    return m_stack;
}

int TabWidget::addTab(QWidget *page, const QString &title, const QSize &size)
{
    if (!page)
        return -1;
    // The stack takes the page over, and the position it returns becomes the button's index.
    const int index = m_stack->addWidget(page);

    auto *button = new TabPushButton(this);
    button->setText(title);
    button->setToolTip(title);
    button->setIndex(index);
    button->setFixedSize(size);
    // Its own, not inherited: a tab whose sheet changes (chosen, then not)
    // took the application's font again under the client's style sheet, and
    // the row mixed two sizes once a page had been visited.
    button->setFont(font());
    button->setStyleSheet(m_normalStyle);

    // Right after the earlier tabs, before the stretch and whatever follows it.
    if (m_tabs.isEmpty()) {
        m_tabRow->addWidget(button);
        m_tabRow->addStretch(0);
    } else {
        // The row holds the tabs first, so their count is the slot after the last one: with two
        // tabs the third goes in at 2, pushing the stretch along.
        m_tabRow->insertWidget(m_tabs.size(), button);
    }
    m_tabs.append(button);
    // The requested width is kept apart from the button's, so that fitTabs() can go back to it
    // when a title needs less room.
    m_tabWidths.append(size.width());
    if (isVisible())
        fitTabs();

    // The first tab becomes current without a signal; the stack shows its first page by itself.
    if (!m_current) {
        m_current = button;
        button->setStyleSheet(m_selectedStyle);
    }

    // Only a click that changes the tab is reported, and after the switch, so a receiver already
    // sees the new page as current.
    connect(button, &TabPushButton::signalSelected, this, [this](int selected) {
        if (m_current && m_current->index() == selected)
            return;
        setCurrentIndex(selected);
        emit currentChanged(selected);
    });
    return index;
}

void TabWidget::setCurrentIndex(int index)
{
    if (!m_current)
        return;
    if (m_current->index() == index)
        return;
    // With no match m_current stays as it was, and the lines below merely apply the current state
    // again.
    for (TabPushButton *tab : qAsConst(m_tabs)) {
        if (tab->index() == index) {
            m_previous = m_current;
            m_current = tab;
            break;
        }
    }
    m_current->setStyleSheet(m_selectedStyle);
    m_stack->setCurrentIndex(m_current->index());
    if (m_previous && m_previous != m_current)
        m_previous->setStyleSheet(m_normalStyle);
    // The two looks measure their titles each in their own style.
    if (isVisible())
        fitTabs();
    update();
}

int TabWidget::currentIndex() const
{
    return m_current ? m_current->index() : -1;
}

QWidget *TabWidget::currentWidget() const
{
    return m_stack->currentWidget();
}

void TabWidget::setImportExportVisible(bool visible)
{
    if (visible) {
        // Asking for the buttons twice must not add them and their spacings twice.
        if (m_tabRow->indexOf(m_importButton) < 0) {
            m_tabRow->addWidget(m_importButton);
            m_tabRow->addSpacing(10);
            m_tabRow->addWidget(m_exportButton);
            m_tabRow->addSpacing(10);
        }
    } else {
        // Each removal shifts the later items down, so the same position is taken four times. Only
        // the layout items are deleted; the buttons remain children of this widget and can be
        // added again.
        const int at = m_tabRow->indexOf(m_importButton);
        if (at >= 0) {
            // The buttons and the two spacings after each of them.
            for (int i = 0; i < 4; ++i)
                delete m_tabRow->takeAt(at);
        }
    }
    m_importButton->setVisible(visible);
    m_exportButton->setVisible(visible);
}

void TabWidget::fitTabs()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        TabPushButton *tab = m_tabs.at(i);
        // The style sheet has to be applied before measuring, or the hint would come from the
        // wrong font and borders.
        tab->ensurePolished();
        tab->setFixedWidth(qMax(m_tabWidths.at(i), qMax(tab->sizeHint().width(), TextWidth::buttonWidth(tab))));
    }
}

void TabWidget::showEvent(QShowEvent *event)
{
    // Fonts and styles are settled once shown.
    fitTabs();
    QWidget::showEvent(event);
}

void TabWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The close button is in no layout, so it is placed by hand: 20 wide at width() - 30, it
    // leaves 10 pixels on its right.
    m_closeButton->move(width() - 30, 6);
}

void TabWidget::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setClipRect(rect());

    if (m_shadow) {
        // The four sides are stretched to the widget's size, while the 5 by 5 corners drawn after
        // them keep their scale.
        const QPixmap &p = m_shadowPicture;
        painter.drawPixmap(corners(5, 0, w - 6, 4), p, corners(5, 0, 677, 4));
        painter.drawPixmap(corners(5, h - 5, w - 6, h - 1), p, corners(5, 355, 677, 359));
        painter.drawPixmap(corners(0, 5, 4, h - 6), p, corners(0, 5, 4, 355));
        painter.drawPixmap(corners(w - 5, 5, w - 1, h - 6), p, corners(677, 5, 681, 355));
        painter.drawPixmap(corners(0, 0, 4, 4), p, corners(0, 0, 4, 4));
        painter.drawPixmap(corners(w - 5, 0, w - 1, 4), p, corners(678, 0, 682, 4));
        painter.drawPixmap(corners(0, h - 5, 4, h - 1), p, corners(0, 356, 4, 360));
        painter.drawPixmap(corners(w - 5, h - 5, w - 1, h - 1), p, corners(678, 356, 682, 360));
    }

    // Without tabs there is no last button to measure from, so only the outline is drawn.
    if (m_tabs.isEmpty()) {
        drawOutline(painter, m_shadow, w, h);
        return;
    }

    const QRect last = m_tabs.last()->geometry();
    // The last pixel column of the last tab: a tab at x 120 and 120 wide gives 239.
    const int r = last.x() + last.width() - 1;
    const int n = m_tabs.size();

    const QColor strip(QStringLiteral("#ECF5Fb"));
    if (m_shadow)
        painter.fillRect(QRect(r, 4, w - 100 * n - 8, 30), strip);
    else
        painter.fillRect(QRect(r, 1, w - 10, 30), strip);

    if (m_shadow)
        painter.fillRect(QRect(5, 35, w - 10, h - 40), Qt::white);
    else
        painter.fillRect(QRect(1, 31, w - 3, h - 33), Qt::white);

    // Drawn after the fills, since the strip can reach across the right side of the outline.
    drawOutline(painter, m_shadow, w, h);

    // This line lies on the bottom pixel row of a 30-pixel tab: 5 + 30 - 1 = 34 with the shadow, 1
    // + 30 - 1 = 30 without.
    painter.setPen(QColor(QStringLiteral("#DCE4EB")));
    if (m_shadow)
        painter.drawLine(r, 34, w - 6, 34);
    else
        painter.drawLine(r, 30, w - 1, 30);
}
