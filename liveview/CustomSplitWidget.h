#pragma once

#include "WndSplit.h"

#include <QDialog>
#include <QModelIndex>
#include <QPixmap>

class CustomSplitDrawWidget;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class ShadowMargin;

// The custom split editor of a grid page: nine layout slots (named after the
// window counts 1, 4, 6, 8, 9, 16, 25, 36 and 64), each a built-in template
// until the operator stores an edited layout for it. "save" stores all nine
// slots of the page at once; "apply" saves and hands the current layout to
// the page.
class CustomSplitWidget : public QDialog
{
    Q_OBJECT
public:
    explicit CustomSplitWidget(QWidget *parent = nullptr);
    ~CustomSplitWidget() override;

    // The slots in list order.
    static const QList<int> &slotNumbers();
    // The built-in layout of a slot for the page; an unknown slot gives an
    // empty layout (0 rows, 0 columns, no cells).
    static WndSplit makeTemplate(int slot, int page);
    // 24 x 20, every window outlined.
    static QPixmap miniature(const WndSplit &split);

    void setPage(int page) { m_page = page; }
    int page() const { return m_page; }
    // Loads the nine slots of the page and handles row index as clicked.
    void openAt(int index);
    int currentIndex() const { return m_currentIndex; }
    // The layout of list row index; empty when there is none.
    WndSplit layoutAt(int index) const;

    QListWidget *templateList() const { return m_list; }
    CustomSplitDrawWidget *drawArea() const { return m_draw; }
    QSpinBox *rowBox() const { return m_rowBox; }
    QSpinBox *colBox() const { return m_colBox; }
    QPushButton *joinButton() const { return m_joinBtn; }
    QPushButton *resetButton() const { return m_resetBtn; }
    QPushButton *saveButton() const { return m_saveBtn; }
    QPushButton *applyButton() const { return m_applyBtn; }
    QPushButton *closeButton() const { return m_closeBtn; }

signals:
    void signalApplyWndSplit(WndSplit split);

public slots:
    void onSlotSaveSplitFunc();
    void onSlotApplySplitFunc();
    void onSlotJoinSplitFunc();
    void onSlotResetSplitFunc();
    void onSlotSelectTempletFunc(QModelIndex index);
    void onSlotChangeSplitNumFunc(int value);
    void onSlotRowColClickedFunc();

private slots:
    void onSlotChangedSplitInfoFunc(WndSplit split);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidgetItem *currentItem() const;
    void showInItem(QListWidgetItem *item, const WndSplit &split);
    // Writes all nine slots of the page in one go; tells the operator when
    // the store refuses.
    bool saveAll();

    int m_page = 0;
    int m_currentIndex = 0;
    ShadowMargin *m_margin = nullptr;
    QListWidget *m_list;
    CustomSplitDrawWidget *m_draw;
    QSpinBox *m_rowBox;
    QSpinBox *m_colBox;
    QPushButton *m_joinBtn;
    QPushButton *m_resetBtn;
    QPushButton *m_saveBtn;
    QPushButton *m_applyBtn;
    QPushButton *m_closeBtn;
};
