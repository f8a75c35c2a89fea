#pragma once

#include "TvWallDBInfo.h"

#include <QLabel>
#include <QList>

class DrawVirtScreen;
class QGridLayout;

// The chosen TV wall as a small map on the task page: its monitor grid as
// lines and its virtual screens as tiles that choose a screen when clicked.
class TvWallDrawVirtScreenWidget : public QLabel
{
    Q_OBJECT
public:
    explicit TvWallDrawVirtScreenWidget(QWidget *parent = nullptr);

    void clearScreens();
    void setTvWall(const TvWallDBInfo &wall);
    void setCurrentScreen(const QString &id);
    void setScreenTaskCount(const QString &id, int count);
    void layoutScreens();

    const QList<DrawVirtScreen *> &tiles() const { return m_tiles; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

signals:
    void signalCurrentScreen(QString vscreenId);

public slots:
    void onSlotCurrentVirtualScreen(const QString &vscreenId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void deleteTiles();

    QList<DrawVirtScreen *> m_tiles;
    int m_rows = 1;
    int m_cols = 1;
    QGridLayout *m_layout;
};
