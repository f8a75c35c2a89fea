#pragma once

#include <QMenu>

// A menu that reports a left press inside it with its title and object name
// (the organisation code in the guest editor's organisation menus).
class ZMenu : public QMenu
{
    Q_OBJECT
public:
    ZMenu(const QString &title, QWidget *parent = nullptr);
    explicit ZMenu(QWidget *parent = nullptr);
    ~ZMenu() override;

signals:
    void signalPressed(const QString &title, const QString &objectName);
    void signalClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
