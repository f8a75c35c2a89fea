#pragma once

#include "KeepDBInfo.h"

#include <QList>
#include <QWidget>

class KeepOperatorWidget;
class QLabel;
class QPushButton;
class QTableWidget;
class ShadowMargin;
class VideoDisplayWidget;

// The kept clips: the rows of the log store's kept-file table, each with
// play, show-folder and remove buttons, and "clean all". A frameless modal
// window that any empty spot drags; closing only hides it.
class VideoKeepToWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoKeepToWidget(QWidget *parent = nullptr);
    ~VideoKeepToWidget() override;

    void addRow(int row, const KeepDBInfo &record);
    void clearRows();

    QTableWidget *table() const { return m_table; }
    QLabel *countLabel() const { return m_count; }
    QPushButton *cleanAllButton() const { return m_cleanAll; }
    QPushButton *closeButton() const { return m_close; }
    VideoDisplayWidget *player() const { return m_player; }
    int keptCount() const { return m_kept.size(); }
    KeepOperatorWidget *rowButtons(int row) const;

public slots:
    void freshData();
    void onSlotClearAllDownloaded();
    void onSlotToolPlayButtonClicked();
    void onSlotToolOpenDirButtonClicked();
    void onSlotToolClearButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The row of the sending buttons, selected; -1 when they are in none.
    int senderRow();
    static void removeClip(const KeepDBInfo &record);

    QPushButton *m_close;
    QLabel *m_count;
    QPushButton *m_cleanAll;
    QTableWidget *m_table;
    VideoDisplayWidget *m_player;
    QList<KeepDBInfo *> m_kept;
    ShadowMargin *m_margin = nullptr;
};
