/*
 * Lets the operator choose how many rows and columns the wall is cut into. The two boxes hold the
 * current split: a split button only sets both boxes, and their text changes emit
 * signalSplitWindow. signalSplitChanged is separate and stands for the operator's own choice, so a
 * split set by code through onSlotChangedSplitNum does not announce one.
 */
#include "TvWallPoorCtrBar.h"

#include "TvWallConfigLog.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Cell count of each n x n button, by position n - 1. It is part of the image name: i = 3 gives 16
// and spt16-normal.
const int kSplitPictures[] = {1, 4, 9, 16, 25, 36, 49, 64};

const char kBoxStyle[] =
    "QComboBox{ min-height:24px; border:1px solid #c9c8cd; }"
    "QComboBox::drop-down{ width:23px; border:none; }"
    "QComboBox::down-arrow{ image:url(:/common/down-arrow); }"
    "QComboBox::down-arrow:hover{ image:url(:/common/down-arrow_hover); }";

QComboBox *splitBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setFixedSize(50, 25);
    box->setStyleSheet(QString::fromLatin1(kBoxStyle));
    for (int n = 1; n <= 8; ++n)
        box->addItem(QString::number(n));
    return box;
}

} // namespace

TvWallPoorCtrBar::TvWallPoorCtrBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(30, 0, 30, 0);
    // 20 px between the controls left the row and column captions too little
    // room in a 1024 px window.
    m_layout->setSpacing(12);
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(24, 19);
        button->setCursor(Qt::PointingHandCursor);
        const int pictures = kSplitPictures[i];
        button->setStyleSheet(QStringLiteral("QPushButton{ border:none; border-image:url(:/realCtrlBar/spt%1-normal); }"
                                             "QPushButton:hover,QPushButton:pressed{ "
                                             "border-image:url(:/realCtrlBar/spt%1-hover); }")
                                  .arg(pictures));
        button->setToolTip(QStringLiteral("%1 x %1").arg(i + 1));
        const int n = i + 1;
        // Announced before the boxes change, so the old joins go while the old split still stands.
        // From 1 x 1, button 3 then emits signalSplitWindow(3, 1) and (3, 3), one for each box.
        connect(button, &QPushButton::clicked, this, [this, n]() {
            emit signalSplitChanged();
            onSlotChangedSplitNum(n, n);
        });
        m_splitButtons.append(button);
        m_layout->addWidget(button);
    }
    // Position 6 is 7 x 7. The hidden button stays in the list so that splitButton(8) keeps its
    // place; the boxes still offer 7.
    m_splitButtons.at(6)->hide();
    m_layout->addSpacing(20);

    auto *rowLabel = new QLabel(tr("Row:"), this);
    auto *colLabel = new QLabel(tr("Col:"), this);
    for (QLabel *label : {rowLabel, colLabel})
        label->setStyleSheet(QStringLiteral("QLabel{ color:#ffffff; }"));
    m_rowBox = splitBox(this);
    m_colBox = splitBox(this);
    m_layout->addWidget(rowLabel);
    m_layout->addWidget(m_rowBox);
    m_layout->addWidget(colLabel);
    m_layout->addWidget(m_colBox);
    m_layout->addStretch();

    m_clear = new QPushButton(this);
    m_clear->setToolTip(tr("Clear"));
    m_clear->setFixedSize(24, 24);
    m_clear->setStyleSheet(QStringLiteral("QPushButton{ border:none; background-color:rgb(67,67,67); "
                                          "image:url(:/poorbar/poorbar_clear); }"
                                          "QPushButton:hover{ image:url(:/poorbar/poorbar_clear_over); }"));
    m_layout->addWidget(m_clear);

    // Connected after the boxes are filled, as the first addItem already changes the current text.
    // activated comes from a user's pick alone, currentTextChanged from code as well.
    for (QComboBox *box : {m_rowBox, m_colBox}) {
        connect(box, &QComboBox::currentTextChanged, this,
                &TvWallPoorCtrBar::onSlotMatrixChanged);
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &TvWallPoorCtrBar::onSlotActivedChanged);
    }
    connect(m_clear, &QPushButton::clicked, this, &TvWallPoorCtrBar::signalClear);
}

TvWallPoorCtrBar::~TvWallPoorCtrBar() = default;

// Takes the changed box's value from text and the other one from its box. With any other sender it
// stays at 0 x 0, which is logged and not emitted.
void TvWallPoorCtrBar::onSlotMatrixChanged(const QString &text)
{
    int rows = 0;
    int cols = 0;
    if (sender() == m_rowBox) {
        rows = text.toInt();
        cols = m_colBox->currentText().toInt();
    } else if (sender() == m_colBox) {
        cols = text.toInt();
        rows = m_rowBox->currentText().toInt();
    }
    if (rows >= 1 && rows <= 8 && cols >= 1 && cols <= 8)
        emit signalSplitWindow(rows, cols);
    else
        qCDebug(lcTvWallConfig) << "TvWallPoorCtrBar::onSlotMatrixChanged----" << rows << cols;
}

void TvWallPoorCtrBar::onSlotActivedChanged(int index)
{
    Q_UNUSED(index)
    emit signalSplitChanged();
}

// A value the box does not list leaves that box as it is; a box already at the value emits
// nothing.
void TvWallPoorCtrBar::onSlotChangedSplitNum(int row, int col)
{
    const int r = m_rowBox->findText(QString::number(row));
    if (r >= 0)
        m_rowBox->setCurrentIndex(r);
    const int c = m_colBox->findText(QString::number(col));
    if (c >= 0)
        m_colBox->setCurrentIndex(c);
}
