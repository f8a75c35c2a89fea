#pragma once

#include <QList>
#include <QWidget>

class QScrollArea;
class RegisterIcon;

// The recent captures of the registration page, newest first, at most 20.
class VisitorRegisterListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxTiles = 20;

    explicit VisitorRegisterListWidget(QWidget *parent = nullptr);

    void addIcon(const QString &time, const QString &picturePath);
    void addIconData(const QString &time, const char *jpegBytes, int length);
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
