#pragma once

#include <QList>
#include <QWidget>

class QImage;
class QScrollArea;
class RegisterIcon;

// The recent captures of the registration page, newest first, at most 20.
class VisitorRegisterListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxTiles = 20;

    explicit VisitorRegisterListWidget(QWidget *parent = nullptr);

    // A capture already decoded; a null picture gives an empty tile.
    void addIconPicture(const QString &time, const QImage &picture);
    void layoutIcons();

    const QList<RegisterIcon *> &tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addTile(RegisterIcon *tile);

    QScrollArea *m_scroll;
    QWidget *m_inner;
    QList<RegisterIcon *> m_tiles;
};
