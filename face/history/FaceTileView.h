#pragma once

#include <QList>
#include <QWidget>

class CPicLabel;
class PageBar;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

// The frame of the picture and detail views of the face history: a scroll
// area with a grid of four equal columns of tiles over the page bar.
class FaceTileView : public QWidget
{
    Q_OBJECT
public:
    explicit FaceTileView(QWidget *parent = nullptr);
    ~FaceTileView() override;

    PageBar *pageBar() const { return m_bar; }
    const QList<CPicLabel *> &tiles() const { return m_tiles; }

protected:
    // A new tile at grid place k of the page, with its tile text; extraHeight
    // is added to w x 3 / 4 for its first size.
    CPicLabel *addTile(int k, const QString &tileText, int extraHeight);
    // Every tile out of the grid and deleted later.
    void removeTiles();
    QVBoxLayout *barRow() const { return m_outer; }
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_inner;
    QGridLayout *m_grid;
    QVBoxLayout *m_outer;
    PageBar *m_bar;
    QList<CPicLabel *> m_tiles;
};
